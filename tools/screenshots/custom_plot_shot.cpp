// Saves a picture of the "Custom Plot" dialog with two curves chosen and one
// of the multi-curve window it makes, drawn as bars. Entry "custom-plot" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/CustomerPlotWidget.h"
#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"

#include <QTreeView>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Makes the top-level row called name current and then has the item take over the selection. The
// loop does not stop at a hit, so of two equal names the last one wins, and with no hit the row
// that was current before is used. Names in the project should therefore be present and distinct.
void chooseNamed(CustomerPlotWidget& builder, ExternalItemWidget* item, const QString& name)
{
    QAbstractItemModel* model = builder.m_treeView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The cast holds only while the view's model keeps node pointers in its indexes; a proxy
        // model between the two would break it.
        if (static_cast<NodeBase*>(index.internalPointer())->GetName() == name)
            builder.m_treeView->setCurrentIndex(index);
    }
    item->addMatrix();
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Serves only to be saved; the window reads the file into a project of its own, and that one
    // gets the custom plot node later.
    NodeProject project(QStringLiteral("Custom plot demo"));
    project.PushBackChildNode(Shot::bandSpectra(QStringLiteral("Batch A"), 6, 12, 0.0));
    project.PushBackChildNode(Shot::bandSpectra(QStringLiteral("Batch B"), 6, 12, 1.2));
    const auto window = Shot::mainWindow(900, paths.out(QStringLiteral("custom-plot.vlt")), &project);
    if (!window)
        return 1;
    // The braces matter: with round ones this would declare a function. Both objects are declared
    // before the builder that is given their addresses, so they outlive it.
    SuperNodeMatrixSubSetPlotExternal external{QString()};
    SuperNodeMatrixSubSetPlotInternal internal{QString()};
    auto builder = std::make_unique<CustomerPlotWidget>(window->projectTreeModel(), &external, &internal, window.get());
    // The builder has the window as its parent but is owned by the unique_ptr. Declared after the
    // window, it is destroyed first and leaves its parent's child list, so it is not deleted
    // twice.
    return Shot::whenLoaded([&] {
        builder->slot_addCurveBtn();
        // Items 0 and 1 are both used after a single call of the slot, so the builder must hold
        // two items by now.
        chooseNamed(*builder, builder->m_externalItems[0], QStringLiteral("Batch A"));
        chooseNamed(*builder, builder->m_externalItems[1], QStringLiteral("Batch B"));
        builder->resize(680, 520);
        builder->show();
        Shot::settle(700);
        bool ok = Shot::save(*builder, paths.out(QStringLiteral("custom-plot-dialog.png")));
        // Must come before the loop below, which reads the chosen curves out of external.
        builder->okClicked();
        builder->hide();
        auto* node = new SuperNodeMatrixSubSetPlotExternal(QStringLiteral("Custom Plot"));
        for (const QString& guid : external.curveGuidVec()) {
            node->setName(guid, external.name(guid));
            node->setIsPlotEachRow(guid, true);
            // The node gets a clone, so the plot does not share its matrix with the project tree.
            node->setNodeMatrix(guid, static_cast<NodeMatrix*>(external.nodeMatrix(guid)->Clone()));
        }
        window->getProject()->GetSubNode(NodeBase::NT_NodeFoldCustomPlot, true)->PushBackChildNode(node);
        auto* child = qobject_cast<SuperMdiMatrixSubSetPlotExternal*>(window->createMdiChild(node, false));
        if (!child) {
            std::printf("no custom plot window\n");
            return false;
        }
        Shot::maximizeNewest(*window);
        child->slot_plotBar();
        Shot::showPlotPage(*window);
        Shot::settle(700);
        // Saving stands before ok so that this picture is written even when the dialog's picture
        // failed.
        return Shot::save(*window, paths.out(QStringLiteral("custom-plot-bars.png"))) && ok;
    });
}
