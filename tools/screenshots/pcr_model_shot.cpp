// Runs a batch with a PCR command on the gasoline spectra (octane as the
// response), saves the project as a fixture file, opens that file in the main
// window with the model's result folders expanded and its "Beta Coefficients"
// table open, and saves a picture of the window. Entry "pcr-model" of
// scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "commands/NodeCommandModelPCR.h"
#include "tree/ProjectTreeView.h"

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> pcrProject(const Shot::Paths& paths)
{
    auto command = std::make_unique<NodeCommandModelPCR>();
    command->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return GasolineShot::project(paths, std::move(command), QStringLiteral("PCR demo"));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(1040, paths.out(QStringLiteral("pcr-model.vlt")), pcrProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model and its Overview, Modeling and Plots folders,
        // the model's "Beta Coefficients" table selected.
        auto* view = window->findChild<ProjectTreeView*>();
        NodeBase* beta = nullptr;
        Shot::expandTree(view, [&](NodeBase* node, const QModelIndex& index) {
            const NodeBase::NodeType type = node->GetNodeType();
            if (type == NodeBase::NT_NodeMatrixDataRef && node->GetTag() == QStringLiteral("Beta Coefficients")
                && node->GetParent() && node->GetParent()->GetNodeType() == NodeBase::NT_NodeFoldResult) {
                beta = node;
                view->setCurrentIndex(index);
            }
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCR || overview
                   || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots;
        });
        // Selecting the node usually opens its window already.
        if (beta && !window->findMdiChild(beta))
            window->createMdiChild(beta, false);
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pcr-model.png")));
    });
}
