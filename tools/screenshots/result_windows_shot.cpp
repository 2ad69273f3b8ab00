// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves pictures of the model's score
// window with its 5 % Hotelling's T2 ellipse and of its predicted-against-
// reference window, each with the "Plot" page on top. Used by
// scripts/result-windows-screenshot.sh.
#include "GasolineShot.h"
#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString scoresOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("result-scores.png");
    const QString predictedOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("result-predicted.png");
    const QString fixture = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("result-windows.vlt");
    const QString dataDir = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    if (!GasolineShot::writeFixture(fixture, GasolineShot::plsProject(dataDir)))
        return 1;

    MainWindow window(fixture);
    window.resize(1280, 900);
    window.show();
    int failed = 0;
    QTimer::singleShot(1500, [&] {
        // The score window opens on a fresh node: components 1 and 2, both sets, the 5 % ellipse.
        if (!GasolineShot::open(window, NodeBase::NT_NodePLSScores))
            failed = 1;
        QTimer::singleShot(700, [&] {
            failed |= window.grab().save(scoresOut) ? 0 : 1;
            if (!GasolineShot::open(window, NodeBase::NT_NodePLSPredictedReference))
                failed = 1;
            QTimer::singleShot(700, [&] {
                failed |= window.grab().save(predictedOut) ? 0 : 1;
                app.quit();
            });
        });
    });
    app.exec();
    if (failed)
        std::printf("could not save the pictures\n");
    return failed;
}
