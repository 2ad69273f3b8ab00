// Fits an OPLS model on gasoline samples 1..50 (octane as the response) with
// samples 51..60 as validation matrix, saves the project as a fixture file,
// opens that file in the main window with the validation child and its
// folders expanded, opens its "Prediction Diagnostics" table and saves a
// picture of the window. Entry "opls-validation" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "commands/NodeCommandModelOPLS.h"
#include "models/NodeModelOPLS.h"
#include "tree/ProjectTreeView.h"

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths)
{
    auto* command = new NodeCommandModelOPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return GasolineShot::validationProject(paths, std::make_unique<NodeModelOPLS>(QStringLiteral("Gasoline_OPLS")),
                                           command, QStringLiteral("OPLS validation demo"));
}

bool underValidation(const NodeBase* node)
{
    for (const NodeBase* up = node; up; up = up->GetParent())
        if (up->GetNodeType() == NodeBase::NT_NodeModelOPLSValidation)
            return true;
    return false;
}

NodeBase* diagnosticsOf(NodeBase* root)
{
    auto* model = root ? root->GetFirstChildOfClass<NodeModelOPLS>() : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelOPLSValidation, false) : nullptr;
    NodeBase* overview =
        validation ? validation->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false) : nullptr;
    return overview ? overview->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef,
                                                QStringLiteral("Prediction Diagnostics"), false)
                    : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("opls-validation.vlt")), validationProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model, its validation child and the child's Overview, Orthogonal and Plots folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool overview = type == NodeBase::NT_NodeFold
                                  && (node->GetTag() == QStringLiteral("Overview")
                                      || node->GetTag() == QStringLiteral("Orthogonal"));
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelOPLS
                   || type == NodeBase::NT_NodeModelOPLSValidation
                   || (underValidation(node) && (overview || type == NodeBase::NT_NodeFoldPlots));
        });
        NodeBase* diagnostics = diagnosticsOf(window->getProject());
        if (!diagnostics || !window->createMdiChild(diagnostics, false)) {
            std::printf("no \"Prediction Diagnostics\" window\n");
            return false;
        }
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("opls-validation.png")));
    });
}
