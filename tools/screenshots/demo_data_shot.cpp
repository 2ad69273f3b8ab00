// Starts the main window without a project, as a new user does, so that the
// corn demo sets are loaded from the "dataset" folder beside the program; opens
// the first one's set folders and saves a picture of the window. Entry
// "demo-data" of scripts/screenshot.sh.
#include "Shot.h"
#include "core/NodeBase.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"

using VLT::Interfaces::NodeBase;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        // The project, the demo nodes and the row- and column-set folders of the first.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool firstDemo = node->GetParent() && node->GetParent()->GetName() == QLatin1String("m5specNIR");
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeMatrix
                   || (firstDemo && type != NodeBase::NT_NodeFoldSubSets);
        });
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("demo-data.png")));
    });
}
