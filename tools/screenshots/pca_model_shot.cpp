// Runs a batch with a PCA command on a made-up 50 x 200 matrix, validates the
// calibration samples, saves the project as a fixture file, opens that file in
// the main window with the model's folders expanded and saves a picture of
// the window. Entry "pca-model" of scripts/screenshot.sh.
#include "Shot.h"
#include "commands/NodeCommandModelPCA.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCA.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"
#include "validation/NodeModelPCAValidation.h"

#include <armadillo>

#include <memory>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> pcaProject()
{
    arma::arma_rng::set_seed(7);
    const arma::mat data = 4.0 * arma::randn(50, 3) * arma::randn(3, 200) + 0.1 * arma::randn(50, 200) + 2.0;
    auto* cal = new NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    NodeMatrix copy(QStringLiteral("Spectra"), data, true, true);

    auto* command = new NodeCommandModelPCA();
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 5, VLT::CV_Systematic123123, 5, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto* model = qobject_cast<NodeModelPCA*>(Shot::batchOutput(command, cal, QStringList()));
    if (!model)
        return nullptr;
    VLT_VeltraneDLL_Control_Data control;
    auto validation = std::make_unique<NodeModelPCAValidation>(QStringLiteral("New Data Validation"));
    if (validation->Apply2Matrix(&copy, nullptr, *model, control) == 0)
        model->PushBackChildNode(validation.release());

    return Shot::project(QStringLiteral("PCA demo"), model);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860, paths.out(QStringLiteral("pca-model.vlt")), pcaProject().get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model and its result folders open, the long table
        // folder of the cross-validation closed.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool open = type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCA
                              || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots
                              || type == NodeBase::NT_NodeModelPCAValidation;
            return open
                   && !(type == NodeBase::NT_NodeFoldResult && node->GetParent()
                        && node->GetParent()->GetNodeType() == NodeBase::NT_NodeModelPCAValidation);
        });
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pca-model.png")));
    });
}
