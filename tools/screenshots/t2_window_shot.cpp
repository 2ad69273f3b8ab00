// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves a picture of the model's
// Hotelling's T2 window with the limit line of the 5 % level, the "Plot"
// page on top. Entry "t2-window" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("result-t2.vlt")), GasolineShot::plsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // A fresh node: T2 values at the suggested size, the 5 % limit.
        const bool opened = GasolineShot::open(*window, NodeBase::NT_NodePLSLeverageHotellingT2) != nullptr;
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("result-t2.png"))) && opened;
    });
}
