/*
 * Puts a dialog's project tree on its starting node. apply and applyAtData differ only in the test
 * they hand to startOn, which picks the node, opens its ancestors, makes it current and scrolls to
 * it.
 */
#include "tree/DataTreeStart.h"

#include "tree/DataChoice.h"
#include "tree/ProjectTreeModel.h"

#include <QHeaderView>
#include <QTreeView>

namespace DataTreeStart {

namespace {

void startOn(QTreeView& view, const std::function<bool(VLT::Interfaces::NodeBase*)>& takes)
{
    view.header()->setStretchLastSection(false);
    view.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* model = qobject_cast<ProjectTreeModel*>(view.model());
    if (model == nullptr || model->rowCount() == 0 || view.selectionModel() == nullptr)
        return;
    VLT::Interfaces::NodeBase* picked = model->pickedNode();
    // An empty takes accepts whatever node is picked.
    QModelIndex start = picked != nullptr && (!takes || takes(picked)) ? model->indexOf(picked) : QModelIndex();
    // Also covers a picked node for which the model has no index.
    if (!start.isValid())
        start = model->index(0, 0);
    for (QModelIndex up = start.parent(); up.isValid(); up = up.parent())
        view.expand(up);
    view.selectionModel()->setCurrentIndex(start, QItemSelectionModel::SelectCurrent);
    view.scrollTo(start);
}

} // namespace

void apply(QTreeView& view)
{
    startOn(view, {});
}

void applyAtData(QTreeView& view, const std::function<bool(VLT::Interfaces::NodeBase*)>& alsoTakes)
{
    // Capturing by reference is enough, as startOn calls the test only before it returns. With an
    // empty list canAdd never looks up the root, so null will do.
    startOn(view, [&alsoTakes](VLT::Interfaces::NodeBase* node) {
        // With nothing chosen yet, whatever a data list may take first.
        return DataChoice::canAdd(node, {}, nullptr) || (alsoTakes && alsoTakes(node));
    });
}

} // namespace DataTreeStart
