// Runs a batch with a PLS command on the gasoline spectra (octane as the
// response), saves the project as a fixture file, opens that file in the main
// window with the model's result folders expanded and saves a picture of the
// window. Entry "pls-model" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "tree/ProjectTreeView.h"

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("pls-model.vlt")), GasolineShot::plsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model and its Overview, Modeling and Plots folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS || overview
                   || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots;
        });
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pls-model.png")));
    });
}
