/*
 * Displays the project tree and turns what the user does in it into signals, dialogs and changes
 * of the model. Expansion lives in the nodes as m_bExpanded, written by the collapse and expand
 * slots and read back by collapse_expand_item() after a reset. Around a reset, rememberPlace() and
 * restorePlace() carry the current row and the scroll position over, while m_resetting and
 * m_quietCurrent keep the steps in between from being taken for user choices. A right click builds
 * a menu to fit the current node; plots and batches are handed on by signal.
 */
#include "ProjectTreeView.h"
#include "ModelModifyDialog.h"
#include "ProjectTreeModel.h"
#include "SaveModelToFileDlg.h"
#include "SearchNodeDlg.h"

#include "tree/MethodMenuSource.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeBase.h"
#include "core/ReportMsg.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModel.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProject.h"
#include "project/NodeProjectFavorites.h"

#include <QApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

using VLT::Interfaces::NodeBase;

ProjectTreeView::ProjectTreeView(QWidget* parent)
    : QTreeView(parent)
{
    // No click or key opens an editor by itself; renaming starts from edit().
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeView::clicked, this, &ProjectTreeView::on_clicked);
    connect(this, &QTreeView::collapsed, this, &ProjectTreeView::on_collapsed);
    connect(this, &QTreeView::expanded, this, &ProjectTreeView::on_expanded);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProjectTreeView::trackTop);
}

NodeBase* ProjectTreeView::currentNode() const
{
    return ProjectTreeModel::nodeOf(currentIndex());
}

void ProjectTreeView::setModel(QAbstractItemModel* newModel)
{
    // Without this the old model's resets would go on saving and restoring the place of a view
    // that shows another model.
    for (const QMetaObject::Connection& c : qAsConst(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    QTreeView::setModel(newModel);
    if (newModel == nullptr)
        return;
    // Connected after the view's own reset handling, so the place is put back
    // on the view as the reset left it.
    m_modelConnections << connect(newModel, &QAbstractItemModel::modelAboutToBeReset, this,
                                  &ProjectTreeView::rememberPlace)
                       << connect(newModel, &QAbstractItemModel::modelReset, this, &ProjectTreeView::restorePlace);
}

void ProjectTreeView::rememberPlace()
{
    // Only numbers here: a caller may have changed the tree already, so the
    // view's indexes may name nodes that went. The nodes of the place are
    // followed as they change (currentChanged, trackTop) and forget
    // themselves when they go.
    m_resetting = true;
    m_placeVertical = verticalScrollBar()->value();
    m_placeHorizontal = horizontalScrollBar()->value();
}

void ProjectTreeView::trackTop()
{
    // A reset can move the scroll bar as well; without the test that would replace the remembered
    // top node by whatever lies there for the moment. An empty spot gives null.
    if (!m_resetting)
        m_placeTop = ProjectTreeModel::nodeOf(indexAt(QPoint(1, 1)));
}

void ProjectTreeView::restorePlace()
{
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (treeModel == nullptr) {
        m_resetting = false;
        return;
    }
    // Rows come first: a reset closes the whole tree, and the place can only be found again once
    // the rows around it are open.
    collapse_expand_item();
    const QModelIndex current = treeModel->indexOf(m_placeCurrent);
    if (current.isValid() && selectionModel() != nullptr) {
        // Putting the old row back is no choice of the user, so currentChanged() must neither
        // record a pick nor emit currentNodeChanged().
        m_quietCurrent = true;
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        m_quietCurrent = false;
    }
    // A layout may still be pending. It is done now, because visualRect() and the scroll bar's
    // range depend on it.
    executeDelayedItemsLayout();
    const QModelIndex top = treeModel->indexOf(m_placeTop);
    // A top node that now lies under a closed parent has no rectangle; then, as when it is gone,
    // the plain scroll value has to do.
    if (top.isValid() && visualRect(top).isValid())
        scrollTo(top, QAbstractItemView::PositionAtTop);
    else
        verticalScrollBar()->setValue(m_placeVertical);
    horizontalScrollBar()->setValue(m_placeHorizontal);
    // The flag goes down before trackTop(), which does nothing while it is up.
    m_resetting = false;
    trackTop();
}

void ProjectTreeView::focusInEvent(QFocusEvent* event)
{
    // Qt makes a row current when a view without one gets the focus. That is kept quiet, then
    // undone, so that tabbing into the tree picks no node.
    const bool hadCurrent = currentIndex().isValid();
    m_quietCurrent = !hadCurrent;
    QTreeView::focusInEvent(event);
    m_quietCurrent = false;
    // The row the base class chose stays unchosen.
    if (!hadCurrent && currentIndex().isValid() && selectionModel() != nullptr)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ProjectTreeView::collapse_expand_item()
{
    if (model() == nullptr)
        return;
    // indexBelow() walks the visible rows, so each row must be opened or closed before the next is
    // asked for. With A open above its child A1, and B after it, the walk is A, A1, B; with A
    // closed it is A, B, and the rows inside A keep their flags.
    QModelIndex index = model()->index(0, 0);
    while (index.isValid()) {
        NodeBase* node = ProjectTreeModel::nodeOf(index);
        // Expanding writes the flag back through on_expanded; keep the stored value.
        if (node != nullptr && node->m_bExpanded)
            expand(index);
        else
            collapse(index);
        index = indexBelow(index);
    }
}

void ProjectTreeView::reveal(const QModelIndex& target)
{
    for (QModelIndex i = target; i.isValid(); i = i.parent()) {
        expand(i);
        // expand() sends no signal for a row already open, so the flag is set here too; left
        // false, it would make collapse_expand_item() close the path again.
        if (NodeBase* node = ProjectTreeModel::nodeOf(i))
            node->m_bExpanded = true;
    }
    scrollTo(target, QAbstractItemView::EnsureVisible);
    // Runs through currentChanged(), so listeners of currentNodeChanged() follow to the revealed
    // node.
    setCurrentIndex(target);
}

bool ProjectTreeView::revealInSubtree(NodeBase* node, const QModelIndex& nodeIndex, const QString& guid)
{
    // All children are compared before one is entered, so with a GUID present twice a direct child
    // wins over a deeper one. The index is built on the way down from nodeIndex, so no row has to
    // be searched for again.
    const QList<NodeBase*>& children = node->GetChildren();
    for (int row = 0; row < children.size(); ++row) {
        if (children.at(row) != nullptr && children.at(row)->GetGUID() == guid) {
            reveal(model()->index(row, 0, nodeIndex));
            return true;
        }
    }
    for (int row = 0; row < children.size(); ++row) {
        NodeBase* child = children.at(row);
        if (child != nullptr && !child->GetChildren().isEmpty()
            && revealInSubtree(child, model()->index(row, 0, nodeIndex), guid))
            return true;
    }
    return false;
}

void ProjectTreeView::expand_item(QString guid)
{
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (treeModel == nullptr || treeModel->m_root == nullptr)
        return;
    // The root has no index to start from, so its children are tested here, with the invalid
    // parent, and then serve as starts for the subtree search.
    const QList<NodeBase*>& top = treeModel->m_root->GetChildren();
    for (int row = 0; row < top.size(); ++row) {
        if (top.at(row) != nullptr && top.at(row)->GetGUID() == guid) {
            reveal(treeModel->index(row, 0));
            return;
        }
    }
    for (int row = 0; row < top.size(); ++row) {
        if (top.at(row) != nullptr && revealInSubtree(top.at(row), treeModel->index(row, 0), guid))
            return;
    }
}

void ProjectTreeView::on_collapsed(const QModelIndex& index)
{
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        node->m_bExpanded = false;
}

void ProjectTreeView::on_expanded(const QModelIndex& index)
{
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        node->m_bExpanded = true;
}

void ProjectTreeView::edit(const QModelIndex& index)
{
    // AllEditTriggers forces the editor open in spite of NoEditTriggers; Qt still refuses an item
    // whose flags() lack ItemIsEditable.
    QTreeView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void ProjectTreeView::on_clicked(const QModelIndex& index)
{
    // A click on the row that is already current does not reach currentChanged(), so this brings
    // its node up again.
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        emit currentNodeChanged(node);
}

void ProjectTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    NodeBase* node = ProjectTreeModel::nodeOf(current);
    // During a reset Qt clears the current row; storing that would lose the node that
    // restorePlace() is to return to.
    if (!m_resetting)
        m_placeCurrent = node;
    if (m_quietCurrent)
        return;
    if (auto* treeModel = qobject_cast<ProjectTreeModel*>(model()); treeModel != nullptr && node != nullptr)
        treeModel->setPickedNode(node);
    if (node != nullptr)
        emit currentNodeChanged(node);
}

void ProjectTreeView::mousePressEvent(QMouseEvent* event)
{
    // The base class makes the row under the pointer current first, and the menu is built for the
    // current row.
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    emit signal_leftMouseClicked();
    // A press on empty space can leave an earlier row current; indexAt() keeps the menu from
    // opening for it.
    if (!currentIndex().isValid() || !indexAt(event->pos()).isValid() || currentNode() == nullptr)
        return;
    std::unique_ptr<QMenu> menu(buildContextMenu());
    menu->exec(QCursor::pos());
}

namespace {

using namespace VLT::Interfaces;

// A direct child of the project root.
bool isProjectTopLevel(NodeBase* node)
{
    return node->GetCurrentRootNode() == node;
}

void addActionsOf(QMenu* menu, const QList<QObject*>& list)
{
    // The menu does not become the owner of these actions and submenus, so its deletion leaves
    // them alive for the next time. An object of another type is passed over.
    for (QObject* o : list) {
        if (auto* action = qobject_cast<QAction*>(o))
            menu->addAction(action);
        else if (auto* sub = qobject_cast<QMenu*>(o))
            menu->addMenu(sub);
    }
}

} // namespace

QMenu* ProjectTreeView::buildContextMenu()
{
    // Made without a parent: the caller owns the menu and has to delete it. Without a current node
    // it is returned empty.
    auto* menu = new QMenu;
    NodeBase* node = currentNode();
    if (node == nullptr)
        return menu;
    // The slot is given as a SLOT() string, which Qt resolves at run time; a wrong name would
    // compile and leave the entry dead. The action is returned so that an icon, data or the
    // enabled state can be set on it.
    auto entry = [&](QMenu* m, const QString& text, const char* slot) {
        QAction* a = m->addAction(text);
        connect(a, SIGNAL(triggered()), this, slot);
        return a;
    };
    auto plotMenu = [&] {
        QMenu* plot = menu->addMenu(tr("Plot"));
        const struct { const char* text; const char* icon; const char* slot; } rows[] = {
            {"Line", "plot_Line.png", SLOT(slot_PlotLine())},
            {"Scatter", "plot_Scatter.png", SLOT(slot_PlotScatter())},
            {"Stick", "plot_Stick.png", SLOT(slot_PlotStick())},
            {"Area", "plot_Area.png", SLOT(slot_PlotArea())},
            {"Bar", "plot_Bar.png", SLOT(slot_PlotBar())},
            {"3D Scatter", "plot_3DScatter.png", SLOT(slot_Plot3DScatter())},
        };
        for (const auto& r : rows)
            entry(plot, tr(r.text), r.slot)->setIcon(QIcon(QStringLiteral(":/res/") + QLatin1String(r.icon)));
    };

    entry(menu, tr("Delete"), SLOT(on_action_delete()))->setEnabled(node->GetDeleteEditAble());
    const bool favourite = qobject_cast<NodeProjectFavorites*>(node) != nullptr
                           || qobject_cast<NodeFoldProjectFavorites*>(node) != nullptr;
    if (!favourite)
        entry(menu, tr("Rename"), SLOT(on_action_rename()))->setEnabled(node->GetNameEditAble());
    entry(menu, tr("Search Node"), SLOT(on_action_SearchNode()));

    auto* plot2D = qobject_cast<NodeMatrixSubSetPlot*>(node);
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    auto* view = qobject_cast<NodeMatrixSubSet*>(node);
    // The first test that fits decides the rest of the menu, so the order matters for a node that
    // passes more than one.
    if (qobject_cast<NodeModel*>(node) != nullptr) {
        if (isProjectTopLevel(node))
            entry(menu, tr("Save"), SLOT(on_action_SaveThisNode()));
        entry(menu, tr("Modify Model"), SLOT(on_action_modifyModel()));
    } else if (qobject_cast<NodeFoldProjectFavorites*>(node) != nullptr) {
        // Both entries call one slot; the string in the action's data is what tells them apart.
        entry(menu, tr("Sorted by Name"), SLOT(slot_sortFavoriteNode()))->setData(QStringLiteral("Sort With Name"));
        entry(menu, tr("Sorted by Time"), SLOT(slot_sortFavoriteNode()))
            ->setData(QStringLiteral("Sort With Create Time"));
    } else if (plot2D != nullptr) {
        entry(menu, tr("Add to Favorites"), SLOT(slot_addToFavorites()));
        entry(menu, tr("Save as PDF File"), SLOT(slot_plotExportToPDF()));
        // Results of a model or a prediction are no data of their own to plot.
        if (!plot2D->bIsAlgorithmPlot && !plot2D->bIsPredictionPlot)
            plotMenu();
    } else if (qobject_cast<NodeMatrixSubSetPlot_3D*>(node) != nullptr) {
        entry(menu, tr("Add to Favorites"), SLOT(slot_addToFavorites()));
        plotMenu();
    } else if (qobject_cast<NodeBatchTreatment*>(node) != nullptr) {
        entry(menu, tr("Modify Batch"), SLOT(on_action_modifyBatch()));
        entry(menu, tr("Apply Batch"), SLOT(on_action_applyBatch()));
    } else if (matrix != nullptr || view != nullptr) {
        if (isProjectTopLevel(node))
            entry(menu, tr("Save"), SLOT(on_action_SaveThisNode()));
        entry(menu, tr("Add to Favorites"), SLOT(slot_addToFavorites()));
        // The method lists come through an interface of the window. If the window does not offer
        // it, or is not set, just these four submenus are missing.
        if (auto* window = dynamic_cast<MethodMenuSource*>(m_mainWindow)) {
            addActionsOf(menu->addMenu(tr("Sample Partition")), window->getSamplePartitionActionList());
            addActionsOf(menu->addMenu(tr("Data Pre-processing")), window->getPretreatActionList());
            addActionsOf(menu->addMenu(tr("Variable Selection")), window->getVarSelActionList());
            addActionsOf(menu->addMenu(tr("Modeling")), window->getModelActionList());
        }
        plotMenu();
        if (matrix != nullptr)
            entry(menu, tr("Add Data"), SLOT(slot_addData()));
        entry(menu, tr("Check Data Invalidity"), SLOT(slot_checkData()));
        entry(menu, tr("Duplicate Data"), SLOT(slot_duplicateMatrix()));
        entry(menu, tr("Save as txt File"), SLOT(slot_exportToASCII()));
        entry(menu, tr("Save as csv File"), SLOT(slot_exportToCSV()));
        entry(menu, tr("Add to Database"), SLOT(slot_importToDatabase()));
        entry(menu, tr("Copy Range"), SLOT(slot_getRowsColumnsRange()));
        if (matrix != nullptr) {
            entry(menu, tr("Paste Range"), SLOT(slot_setRowsColumnsRange()));
            entry(menu, tr("Range Define"), SLOT(slot_RangeDefine()));
        }
    }
    return menu;
}

void ProjectTreeView::on_action_delete()
{
    NodeBase* node = currentNode();
    if (node == nullptr)
        return;
    if (!node->GetDeleteEditAble()) {
        Prompt::information(nullptr, QStringLiteral(" "), tr("This Node Cannot be Deleted!"));
        return;
    }
    if (Prompt::information(nullptr, tr("Warning!"), tr("Are You Sure to Delete Node ") + node->GetName() + " ?",
                            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (treeModel == nullptr)
        return;
    // Opened before the node goes, so that rememberPlace() notes the scroll position and
    // isChanging() warns others off until endResetModel().
    treeModel->beginResetModel();
    NodeBase* parent = node->GetParent();
    if (parent != nullptr) {
        parent->RemoveChildNode(node);
        emit treeModel->updateNodeInfoDisplayRightNow(nullptr);
        // A folder of these types goes with its last child: deleting the only child of a
        // NT_NodeFoldPlots folder takes the folder away too, while a folder of another type stays,
        // empty.
        static const QList<NodeBase::NodeType> emptiedFolders = {
            NodeBase::NT_NodeFoldColSets, NodeBase::NT_NodeFoldRowSets, NodeBase::NT_NodeFoldSubSets,
            NodeBase::NT_NodeFoldPlots, NodeBase::NT_NodeFoldCustomPlot, NodeBase::NT_NodeFoldBatchTreatment,
            NodeBase::NT_NodeFoldProjectFavorites};
        if (parent->GetChildren().isEmpty() && emptiedFolders.contains(parent->GetNodeType())
            && parent->GetParent() != nullptr)
            parent->GetParent()->RemoveChildNode(parent);
    } else if (node != treeModel->m_root) {
        delete node;
        emit treeModel->updateNodeInfoDisplayRightNow(nullptr);
    }
    treeModel->endResetModel();
    collapse_expand_item();
}

void ProjectTreeView::on_action_rename()
{
    if (currentIndex().isValid())
        edit(currentIndex());
}

void ProjectTreeView::on_action_SaveThisNode()
{
    NodeBase* node = currentNode();
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (node == nullptr || treeModel == nullptr || treeModel->m_root == nullptr)
        return;
    auto& prefs = nodePreferenceValue::Instance()->getBasicSet();
    // The suggested path is the stored folder plus the node's name: "/data" and "A" give
    // "/data/A.vlt".
    const QString path = Prompt::getSaveFileName(this, tr("Save File"),
                                                 prefs.getSavePath() + "/" + node->GetName() + ".vlt",
                                                 tr("Project File (*.vlt *.VLT)"));
    if (path.isEmpty())
        return;
    // The choice of sub-nodes comes before anything is written, so a cancel
    // leaves an existing file as it was.
    std::unique_ptr<SaveModelToFileDlg> choice;
    if (qobject_cast<NodeModel*>(node) != nullptr && !SaveModelToFileDlg::candidateNodes(node).isEmpty()) {
        choice = std::make_unique<SaveModelToFileDlg>(node);
        if (Prompt::exec(*choice) != QDialog::Accepted)
            return;
    }
    // Events are processed once so that closed dialogs can vanish and the wait cursor can show
    // before the write holds up the window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    // The callback holds choice by reference, which lives until the end of this function. Without
    // a dialog no callback is passed.
    const ProjectFile::Outcome outcome
        = choice ? ProjectFile::saveNode(path, *treeModel->m_root, *node,
                                         [&choice](QDomDocument& doc, QDomElement& e) { choice->saveToXML(doc, e); })
                 : ProjectFile::saveNode(path, *treeModel->m_root, *node);
    // Restored before any message box, which would otherwise come up under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!outcome.ok()) {
        QString text = tr("File Created in Failure.");
        if (!outcome.reason.isEmpty())
            text += QStringLiteral("\n\n") + outcome.reason;
        Prompt::information(this, tr("Errors"), text);
        return;
    }
    // Reached only after a successful write, so a failed one leaves the suggested folder as it
    // was.
    prefs.setSavePath(QFileInfo(path).absolutePath());
    ReportMsg::msg(Msg(node->GetName() + tr("File Saved Success."), Msg::Information, 0));
}

void ProjectTreeView::on_action_SearchNode()
{
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    SearchNodeDlg dialog(currentNode(), treeModel != nullptr ? treeModel->m_root : nullptr, this);
    Prompt::exec(dialog);
    dialog.hide();
}

void ProjectTreeView::on_action_modifyBatch()
{
    if (auto* batch = qobject_cast<NodeBatchTreatment*>(currentNode()))
        emit signal_modifyBatch(batch);
}

void ProjectTreeView::on_action_applyBatch()
{
    if (auto* batch = qobject_cast<NodeBatchTreatment*>(currentNode()))
        emit signal_applyBatch(batch);
}

void ProjectTreeView::on_action_modifyModel()
{
    NodeBase* top = currentNode();
    // Climbs to the node without a parent; the dialog opens only when that is a NodeProject. With
    // no current node top stays null and the cast fails as well.
    while (top != nullptr && top->GetParent() != nullptr)
        top = top->GetParent();
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (qobject_cast<VLT::Interfaces::NodeProject*>(top) == nullptr || treeModel == nullptr)
        return;
    ModelModifyDialog dialog(treeModel, top, this);
    Prompt::exec(dialog);
}

// The main window draws the plots.
void ProjectTreeView::slot_PlotLine() { emit PlotLine(0); }
// One signal serves all kinds of plot and its number alone tells them apart, so it must fit what
// the receiver expects. The numbers do not follow the menu: Stick sends 4 and Area 3.
void ProjectTreeView::slot_PlotScatter() { emit PlotLine(1); }
void ProjectTreeView::slot_PlotStick() { emit PlotLine(4); }
void ProjectTreeView::slot_PlotArea() { emit PlotLine(3); }
void ProjectTreeView::slot_PlotBar() { emit PlotLine(5); }
void ProjectTreeView::slot_Plot3DScatter() { emit PlotLine(6); }
void ProjectTreeView::slot_Plot3DSurface() { emit PlotLine(7); }
void ProjectTreeView::slot_PlotSpectrogram() { emit PlotLine(8); }

void ProjectTreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeView::keyPressEvent(event);
}
