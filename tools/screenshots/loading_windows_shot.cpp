// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves pictures of the model's biplot
// with lines from the origin to the loadings and the two origin axes, and of
// its loading line with the variable names on the horizontal axis. Entry
// "loading-windows" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "results/MdiModelBiPlot.h"

#include <QAction>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("loading-windows.vlt")), GasolineShot::plsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool ok = true;
        auto* biplot = qobject_cast<MdiModelBiPlotBase*>(GasolineShot::open(*window, NodeBase::NT_NodePLSBiPlot));
        if (biplot && biplot->loadingsToOriginAction() && biplot->originalXAction() && biplot->originalYAction()) {
            biplot->loadingsToOriginAction()->trigger();
            biplot->originalXAction()->trigger();
            biplot->originalYAction()->trigger();
        } else {
            ok = false;
        }
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("loading-biplot.png")));
        ok &= GasolineShot::open(*window, NodeBase::NT_NodePLSLoading) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("loading-line.png")));
        return ok;
    });
}
