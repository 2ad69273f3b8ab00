// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves pictures of the model's score
// window with its 5 % Hotelling's T2 ellipse, of its predicted-against-
// reference window and of its influence window with both sets, each with the
// "Plot" page on top. Entry "result-windows" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "results/MdiModelInfluence.h"

#include <QAction>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("result-windows.vlt")), GasolineShot::plsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The score window opens on a fresh node: components 1 and 2, both sets, the 5 % ellipse.
        bool ok = GasolineShot::open(*window, NodeBase::NT_NodePLSScores) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("result-scores.png")));
        ok &= GasolineShot::open(*window, NodeBase::NT_NodePLSPredictedReference) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("result-predicted.png")));
        // Hotelling's T2 against Q residuals, each set on its own samples' residuals.
        auto* influence =
            qobject_cast<MdiModelInfluence2Base*>(GasolineShot::open(*window, NodeBase::NT_NodePLSInfluence2));
        ok &= influence != nullptr;
        if (influence && !influence->valSetAction()->isChecked())
            influence->valSetAction()->trigger();
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("result-influence.png")));
        return ok;
    });
}
