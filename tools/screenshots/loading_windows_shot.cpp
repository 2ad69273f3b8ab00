// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves pictures of the model's biplot
// with lines from the origin to the loadings and the two origin axes, and of
// its loading line with the variable names on the horizontal axis. Used by
// scripts/loading-windows-screenshot.sh.
#include "GasolineShot.h"
#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "results/MdiModelBiPlot.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString biplotOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("loading-biplot.png");
    const QString loadingOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("loading-line.png");
    const QString fixture = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("loading-windows.vlt");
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
        auto* biplot = qobject_cast<MdiModelBiPlotBase*>(GasolineShot::open(window, NodeBase::NT_NodePLSBiPlot));
        if (biplot && biplot->loadingsToOriginAction() && biplot->originalXAction() && biplot->originalYAction()) {
            biplot->loadingsToOriginAction()->trigger();
            biplot->originalXAction()->trigger();
            biplot->originalYAction()->trigger();
        } else {
            failed = 1;
        }
        QTimer::singleShot(700, [&] {
            failed |= window.grab().save(biplotOut) ? 0 : 1;
            if (!GasolineShot::open(window, NodeBase::NT_NodePLSLoading))
                failed = 1;
            QTimer::singleShot(700, [&] {
                failed |= window.grab().save(loadingOut) ? 0 : 1;
                app.quit();
            });
        });
    });
    app.exec();
    if (failed)
        std::printf("could not save the pictures\n");
    return failed;
}
