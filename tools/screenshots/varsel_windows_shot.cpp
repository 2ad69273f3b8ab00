// Runs a batch with one variable-selection command on the gasoline spectra
// named "Data" (octane as the response), opens the saved project in the main
// window, opens its "Selected Variables" node from the project tree and
// saves a picture of the result window with the "Plot" page on top; once for
// UVE(PLS) and for the S-plot of O-PLS, each with a variable forced in and
// one forced out. Entry "varsel-windows" of scripts/screenshot.sh.
#include "VarSelShot.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelUVE.h"

using namespace VLT::Interfaces;

namespace {

bool shoot(const Shot::Paths& paths, NodeCommandVarSel* command, const QString& suffix, const QString& picture)
{
    // Made current in the tree, the node has opened its window.
    return VarSelShot::withSelection(paths, command, suffix, picture,
                                     [&](MainWindow& window, NodeBase*, NodeBase* selected) {
                                         return VarSelShot::saveWindowOf(window, selected, paths, picture, true);
                                     });
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);

    const arma::Col<unsigned int> forcedIn{40};
    const arma::Col<unsigned int> forcedOut{250};
    // Variables whose coefficients are steadier than twice their spread.
    auto* uve = new NodeCommandVarSelPLSUVE;
    uve->setParm0(2.0, 30, forcedIn, forcedOut);
    // The variables of the largest predictive loadings.
    auto* splot = new NodeCommandVarSelOplsSPlot;
    splot->setParm0(0.05, 40, forcedIn, forcedOut);

    const bool ok = shoot(paths, uve, QStringLiteral("VarSelPLSUVE"), QStringLiteral("varsel-uve-window"))
                    && shoot(paths, splot, QStringLiteral("VarSelOplsSPlot"), QStringLiteral("varsel-splot-window"));
    return ok ? 0 : 1;
}
