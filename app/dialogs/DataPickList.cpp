/*
 * Keeps the widgets of a pick list and its GUIDs in step: append and removeCurrent change the
 * visible list and guids together. buildTreePage supplies the tree and buildGroup the buttons and
 * the list; both run before the methods that use them, since those pointers start out null. The
 * tree's current node decides the state of Add, and resolve turns the gathered GUIDs into one
 * matrix.
 */
#include "DataPickList.h"

#include "tree/DataChoice.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

using namespace VLT::Interfaces;

// The cast relies on the tree's model storing a NodeBase pointer in its indexes; a proxy model set
// on the tree would break it.
NodeBase* DataPickList::currentNode() const
{
    const QModelIndex index = tree->currentIndex();
    return index.isValid() ? static_cast<NodeBase*>(index.internalPointer()) : nullptr;
}

// append and removeCurrent change guids without touching Add, so the button reflects the list as
// it was at the last call here.
void DataPickList::updateAdd(NodeBase* root)
{
    if (NodeBase* node = currentNode())
        add->setEnabled(DataChoice::canAdd(node, guids, root));
}

void DataPickList::append(NodeBase* node)
{
    auto* item = new QListWidgetItem(node->GetName(), list);
    if (const QIcon* icon = node->GetIcon())
        item->setIcon(*icon);
    // removeCurrent finds the entry in guids through this value, not through its row.
    item->setData(Qt::UserRole, node->GetGUID());
    list->setCurrentItem(item);
    guids << node->GetGUID();
    remove->setEnabled(true);
}

bool DataPickList::removeCurrent()
{
    QListWidgetItem* item = list->currentItem();
    if (item == nullptr)
        return false;
    guids.removeOne(item->data(Qt::UserRole).toString());
    // takeItem hands the item over to the caller, hence the delete; the GUID has to be read before
    // it.
    delete list->takeItem(list->row(item));
    if (list->count() == 0)
        remove->setEnabled(false);
    return true;
}

bool DataPickList::resolve(NodeBase* root)
{
    DataChoice::Matrix choice;
    if (!DataChoice::resolve(guids, root, choice) || choice.matrix == nullptr)
        return false;
    // Assigning frees a matrix owned since an earlier call, so matrix must be replaced right
    // after. On failure above, both keep their previous values.
    ownedMatrix = std::move(choice.owned);
    matrix = choice.matrix;
    return true;
}

// With suffix X the names are pushButton_AddX, pushButton_DeleteX and listWidget_X.
QGroupBox* DataPickList::buildGroup(QWidget* parent, const QString& title, const QString& suffix)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    add = new QPushButton(QIcon(QStringLiteral(":/res/add_Btn.png")), QObject::tr("Add"), box);
    add->setObjectName(QStringLiteral("pushButton_Add") + suffix);
    add->setEnabled(false);
    remove = new QPushButton(QIcon(QStringLiteral(":/res/delete_Btn.png")), QObject::tr("Remove"), box);
    remove->setObjectName(QStringLiteral("pushButton_Delete") + suffix);
    remove->setEnabled(false);
    list = new QListWidget(box);
    list->setObjectName(QStringLiteral("listWidget_") + suffix);
    list->setMinimumHeight(50);
    grid->addWidget(add, 0, 0);
    grid->addWidget(remove, 1, 0);
    grid->addWidget(list, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* buildTreePage(QWidget* parent, DataPickList& data, QAbstractItemModel* treeModel,
                       const QString& treeName, QFrame** rightFrame)
{
    auto* page = new QWidget(parent);
    auto* layout = new QHBoxLayout(page);
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setChildrenCollapsible(false);
    data.tree = new QTreeView(splitter);
    data.tree->setObjectName(treeName);
    data.tree->setModel(treeModel);
    data.tree->setExpandsOnDoubleClick(true);
    data.tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    data.tree->setHeaderHidden(true);
    auto* right = new QFrame(splitter);
    right->setFrameShape(QFrame::StyledPanel);
    // Both widgets joined the splitter through their parent already; adding them again moves each
    // to the end, which leaves the tree left and the frame right.
    splitter->addWidget(data.tree);
    splitter->addWidget(right);
    splitter->setSizes({180, 400});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    *rightFrame = right;
    return page;
}
