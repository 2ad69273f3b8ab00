#include "tree/DataTreeStart.h"

#include "tree/ProjectTreeModel.h"

#include <QHeaderView>
#include <QTreeView>

namespace DataTreeStart {

void apply(QTreeView& view)
{
    view.header()->setStretchLastSection(false);
    view.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* model = qobject_cast<ProjectTreeModel*>(view.model());
    if (model == nullptr || model->rowCount() == 0 || view.selectionModel() == nullptr)
        return;
    QModelIndex start = model->indexOf(model->pickedNode());
    if (!start.isValid())
        start = model->index(0, 0);
    for (QModelIndex up = start.parent(); up.isValid(); up = up.parent())
        view.expand(up);
    view.selectionModel()->setCurrentIndex(start, QItemSelectionModel::SelectCurrent);
    view.scrollTo(start);
}

} // namespace DataTreeStart
