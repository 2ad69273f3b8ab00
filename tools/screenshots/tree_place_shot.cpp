// The project tree keeps the user's place through a model run: the demo
// sets with some folders open, the tree scrolled down and a row set picked;
// then the main window's SIMCA slot (no ribbon entry reaches it) builds three
// class models and a SIMCA model from the demonstration spectra. Pictures
// before and after the run, and the SIMCA model's result folder opened.
// Entry "tree-place" of scripts/screenshot.sh.
#include "Shot.h"

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include "core/NodeBase.h"
#include "project/NodeProject.h"

#include <QScrollBar>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(900);
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        auto* tree = window->findChild<ProjectTreeView*>();
        auto* model = qobject_cast<ProjectTreeModel*>(tree->model());
        if (tree == nullptr || model == nullptr)
            return false;
        // Every demo set and its folders open, so the tree is longer than its pane.
        Shot::expandTree(tree, [](NodeBase* node, const QModelIndex&) {
            return node->GetNodeType() != NodeBase::NT_NodeFoldPlots;
        });
        NodeBase* row2 = nullptr;
        for (NodeBase* top : window->getProject()->GetChildren())
            if (top->GetName() == QStringLiteral("m5specNIR"))
                if (NodeBase* sets = top->GetSubNode(NodeBase::NT_NodeFoldRowSets, false))
                    row2 = sets->GetSubNodeByName(NodeBase::NT_NodeMatrixRowSet, QStringLiteral("Row2"), false);
        if (row2 == nullptr)
            return false;
        tree->setCurrentIndex(model->indexOf(row2));
        tree->scrollTo(model->indexOf(row2), QAbstractItemView::PositionAtTop);
        // The page the command is on.
        Qtitan::RibbonBar* bar = window->ribbonBar();
        for (int i = 0; i < bar->getPageCount(); ++i)
            if (bar->getPage(i)->title() == QObject::tr("Modeling"))
                bar->setCurrentPage(i);
        Shot::settle(500);
        if (!Shot::save(*window, paths.out(QStringLiteral("tree-place-before.png"))))
            return false;

        const int before = tree->verticalScrollBar()->value();
        window->test_Model_SIMCA();
        Shot::settle(700);
        const bool kept = tree->verticalScrollBar()->value() == before && tree->currentNode() == row2;
        if (!Shot::save(*window, paths.out(QStringLiteral("tree-place-after.png"))) || !kept)
            return false;

        // The SIMCA model, last in the project, with its result tables.
        NodeBase* last = window->getProject()->GetChildren().last();
        Shot::expandTree(tree, [last](NodeBase* node, const QModelIndex&) {
            return node == last || (node->GetParent() == last && node->GetNodeType() == NodeBase::NT_NodeFoldResult);
        });
        if (NodeBase* results = last->GetSubNode(NodeBase::NT_NodeFoldResult, false))
            if (!results->GetChildren().isEmpty())
                tree->setCurrentIndex(model->indexOf(results->GetChildren().first()));
        tree->scrollTo(model->indexOf(last), QAbstractItemView::PositionAtTop);
        Shot::maximizeNewest(*window);
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("simca-model.png")));
    });
}
