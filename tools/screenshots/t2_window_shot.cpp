// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves a picture of the model's
// Hotelling's T2 window with the limit line of the 5 % level, the "Plot"
// page on top. Used by scripts/t2-window-screenshot.sh.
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
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("result-t2.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("result-t2.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    if (!GasolineShot::writeFixture(fixture, GasolineShot::plsProject(dataDir)))
        return 1;

    MainWindow window(fixture);
    window.resize(1280, 900);
    window.show();
    int failed = 0;
    QTimer::singleShot(1500, [&] {
        // A fresh node: T2 values at the suggested size, the 5 % limit.
        if (!GasolineShot::open(window, NodeBase::NT_NodePLSLeverageHotellingT2))
            failed = 1;
        QTimer::singleShot(700, [&] {
            failed |= window.grab().save(out) ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    if (failed)
        std::printf("could not save the picture\n");
    return failed;
}
