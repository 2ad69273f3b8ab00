// Runs a batch with one variable-selection command on the gasoline spectra
// named "Data" (octane as the response), saves the project as a fixture file,
// opens that file in the main window with the reduced matrix's history
// expanded down to its "Selected Variables" node, shows the reduced matrix's
// table and saves a picture of the window; once for VIP(PLS), UVE(PLS) and
// moving-window PLS. Entry "varsel-result" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "tree/ProjectTreeView.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> selectionProject(const Shot::Paths& paths, NodeCommandVarSel* command)
{
    std::unique_ptr<NodeCommandVarSel> owned(command);
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return nullptr;
    auto* data = new GasolineShot::Gasoline(QStringLiteral("Data"), spectra, octane);
    return Shot::project(QStringLiteral("Variable selection demo"),
                         Shot::batchOutput(owned.release(), data, {QStringLiteral("Octane")}));
}

// The picture of one selection; false when the run or the window fails.
bool shoot(const Shot::Paths& paths, NodeCommandVarSel* command, const QString& suffix, const QString& picture)
{
    const NodeBase::NodeType commandType = command->GetNodeType();
    const auto window = Shot::mainWindow(900, paths.out(picture + QStringLiteral(".vlt")),
                                         selectionProject(paths, command).get());
    if (!window)
        return false;
    return Shot::whenLoaded([&] {
               auto* view = window->findChild<ProjectTreeView*>();
               NodeBase* reduced = nullptr;
               NodeBase* selected = nullptr;
               Shot::expandTree(view, [&](NodeBase* node, const QModelIndex& index) {
                   const NodeBase::NodeType type = node->GetNodeType();
                   if (type == NodeBase::NT_NodeMatrix && node->GetName().endsWith(suffix))
                       reduced = node;
                   if (node->GetTag() == QStringLiteral("SelectedVariable")) {
                       selected = node;
                       view->setCurrentIndex(index);
                   }
                   return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeMatrix
                          || type == NodeBase::NT_NodeBatchTreatment || type == commandType;
               });
               if (!reduced || !selected) {
                   std::printf("the reduced matrix or its Selected Variables node is missing (%s)\n",
                               qPrintable(picture));
                   return false;
               }
               if (!window->findMdiChild(reduced))
                   window->createMdiChild(reduced, false);
               Shot::maximizeNewest(*window);
               Shot::settle(700);
               return Shot::save(*window, paths.out(picture + QStringLiteral(".png")));
           })
           == 0;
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
