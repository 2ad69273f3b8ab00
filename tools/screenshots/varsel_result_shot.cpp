// Runs a batch with one variable-selection command on the gasoline spectra
// named "Data" (octane as the response), saves the project as a fixture file,
// opens that file in the main window with the reduced matrix's history
// expanded down to its "Selected Variables" node, shows the reduced matrix's
// table and saves a picture of the window; once for VIP(PLS), UVE(PLS) and
// moving-window PLS. Entry "varsel-result" of scripts/screenshot.sh.
#include "VarSelShot.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

using namespace VLT::Interfaces;

namespace {

// The picture of one selection; false when the run or the window fails.
bool shoot(const Shot::Paths& paths, NodeCommandVarSel* command, const QString& suffix, const QString& picture)
{
    return VarSelShot::withSelection(paths, command, suffix, picture,
                                     [&](MainWindow& window, NodeBase* reduced, NodeBase*) {
                                         return VarSelShot::saveWindowOf(window, reduced, paths, picture, false);
                                     });
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);

    auto* vip = new NodeCommandVarSelVIPPLS;
    vip->setParm0(1.0, 10, {}, {});
    vip->setParm(VLT::PLS1::PLS_NIPALS, 10, arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                 VLT::CDataPretreat::Scale_None);
    // Variables whose coefficients are steadier than twice their spread.
    auto* uve = new NodeCommandVarSelPLSUVE;
    uve->setParm0(2.0, 20, {}, {});
    // The twenty windows of the smallest fit error.
    auto* window = new NodeCommandVarSelMWPLS;
    window->setParm0(1e9, 20, {}, {});

    const bool ok = shoot(paths, vip, QStringLiteral("VarSelVIPPLS"), QStringLiteral("varsel-result"))
                    && shoot(paths, uve, QStringLiteral("VarSelPLSUVE"), QStringLiteral("varsel-uve"))
                    && shoot(paths, window, QStringLiteral("VarSelMWPLS"), QStringLiteral("varsel-mwpls"));
    return ok ? 0 : 1;
}
