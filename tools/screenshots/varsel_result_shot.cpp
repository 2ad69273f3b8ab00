// Runs a batch with a VIP(PLS) selection on the gasoline spectra named "Data"
// (octane as the response, the ten best variables), saves the project as a
// fixture file, opens that file in the main window with the reduced matrix's
// history expanded down to its "Selected Variables" node, shows the reduced
// matrix's table and saves a picture of the window. Entry "varsel-result" of
// scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "tree/ProjectTreeView.h"
#include "varsel/NodeCommandVarSelVIP.h"

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> vipProject(const Shot::Paths& paths)
{
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return nullptr;
    auto command = std::make_unique<NodeCommandVarSelVIPPLS>();
    command->setParm0(1.0, 10, {}, {});
    command->setParm(VLT::PLS1::PLS_NIPALS, 10, arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    auto* data = new GasolineShot::Gasoline(QStringLiteral("Data"), spectra, octane);
    return Shot::project(QStringLiteral("VIP demo"),
                         Shot::batchOutput(command.release(), data, {QStringLiteral("Octane")}));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("varsel-result.vlt")), vipProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        auto* view = window->findChild<ProjectTreeView*>();
        NodeBase* reduced = nullptr;
        NodeBase* selected = nullptr;
        Shot::expandTree(view, [&](NodeBase* node, const QModelIndex& index) {
            const NodeBase::NodeType type = node->GetNodeType();
            if (type == NodeBase::NT_NodeMatrix && node->GetName().endsWith(QStringLiteral("VarSelVIPPLS")))
                reduced = node;
            if (node->GetTag() == QStringLiteral("SelectedVariable")) {
                selected = node;
                view->setCurrentIndex(index);
            }
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeMatrix
                   || type == NodeBase::NT_NodeBatchTreatment || type == NodeBase::NT_NodeCommandVarSelVIPPLS;
        });
        if (!reduced || !selected) {
            std::printf("the reduced matrix or its Selected Variables node is missing\n");
            return false;
        }
        if (!window->findMdiChild(reduced))
            window->createMdiChild(reduced, false);
        Shot::maximizeNewest(*window);
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("varsel-result.png")));
    });
}
