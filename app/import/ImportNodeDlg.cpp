/*
 * Lists the top-level nodes of a parsed file, lets the user collect some of them by name, and on
 * Ok reads those from the XML and hands them to the project root. The chosen list holds only
 * names, so slot_okClicked walks the XML again and matches each node by the name it reads. Reading
 * a node takes over its GUID's entry in the shared registry, so the paths that drop a clashing or
 * failing node register the project's nodes again. Accepted nodes wait in a local list and join
 * the project only after the whole file has been walked.
 */
#include "ImportNodeDlg.h"

#include "widgets/Prompt.h"
#include "import/ImportMessages.h"
#include "tree/ProjectTreeModel.h"

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"

#include <QDialogButtonBox>
#include <QDomElement>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include <QHash>
#include <QVersionNumber>

#include <exception>
#include <memory>
#include <new>
#include <vector>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeFactrory;
using VLT::Interfaces::NodeHashMap;

namespace {

// Makes an empty node of the type the element names, owned by the caller. A missing or non-numeric
// NodeType reads as 0. Callers test the result for null before using it.
std::unique_ptr<NodeBase> nodeFor(const QDomElement& element)
{
    const int type = element.attribute(QStringLiteral("NodeType")).toInt();
    return std::unique_ptr<NodeBase>(NodeFactrory::CreateNode(static_cast<NodeBase::NodeType>(type)));
}

// Puts every node of a tree back into the GUID registry, for entries that
// file nodes read under the same GUIDs took over.
void registerTree(NodeBase* node)
{
    if (node == nullptr)
        return;
    NodeHashMap::Append(node->GetGUID(), node);
    for (NodeBase* child : node->GetChildren())
        registerTree(child);
}

// Lists a tree with each parent before its children. The pointers are borrowed, so they are good
// only while the owner of the tree keeps it alive.
void collectTree(NodeBase* node, std::vector<NodeBase*>& out)
{
    if (node == nullptr)
        return;
    out.push_back(node);
    for (NodeBase* child : node->GetChildren())
        collectTree(child, out);
}

// The first node element below (and with) element that a newer program wrote:
// its stored version is above the one this program gives its type.
struct NewerNode
{
    bool found = false;
    QString name, stored, own;
};

// Works on the XML alone, depth first and parent before children, so a newer node deep in a
// subtree is found before that subtree is read. An element whose type yields no node is not
// compared, but its children still are.
NewerNode newerNodeIn(const QDomElement& element)
{
    if (std::unique_ptr<NodeBase> probe = nodeFor(element)) {
        // Versions compare number by number: stored 2.10 is newer than own 2.9, which a comparison
        // of strings would get wrong. A missing or unreadable version gives a null number and does
        // not count as newer.
        const QVersionNumber stored = QVersionNumber::fromString(element.attribute(QStringLiteral("Version")));
        const QVersionNumber own = QVersionNumber::fromString(probe->getVersion());
        if (!stored.isNull() && stored > own)
            return {true, element.attribute(QStringLiteral("Name")), stored.toString(), own.toString()};
    }
    const QDomElement children = element.firstChildElement(QStringLiteral("Children"));
    for (QDomElement e = children.firstChildElement(QStringLiteral("Child")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Child"))) {
        NewerNode newer = newerNodeIn(e);
        if (newer.found)
            return newer;
    }
    return {};
}

} // namespace

// The three pointers are borrowed and must outlive the dialog. The widgets are made without a
// parent and get one when they join the splitter or a layout, which then deletes them with the
// dialog.
ImportNodeDlg::ImportNodeDlg(QDomElement* fileRoot, NodeBase* projectRoot, QAbstractItemModel* treeModel,
                             QWidget* parent)
    : QDialog(parent), m_fileRoot(fileRoot), m_projectRoot(projectRoot), m_treeModel(treeModel)
{
    m_fileTree = new QTreeWidget;
    m_fileTree->setColumnCount(1);
    m_fileTree->setHeaderHidden(true);
    m_chosenList = new QListWidget;
    m_addButton = new QPushButton(QIcon(QStringLiteral(":/res/add_Btn.png")), tr("Add"));
    m_removeButton = new QPushButton(QIcon(QStringLiteral(":/res/delete_Btn.png")), tr("Remove"));
    m_removeButton->setEnabled(false);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* splitter = new QSplitter(Qt::Horizontal);
    auto* group = new QGroupBox;
    splitter->addWidget(m_fileTree);
    splitter->addWidget(group);
    // Stretch 0 against 1 gives added width to the right side, so the file tree keeps its size
    // when the dialog grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({40, 580});
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_addButton, 0, 0);
    grid->addWidget(m_removeButton, 1, 0);
    grid->addWidget(m_chosenList, 0, 1, 3, 3);
    grid->addWidget(m_buttonBox, 3, 3);
    auto* layout = new QGridLayout(this);
    layout->addWidget(splitter);

    // The import runs before the dialog closes.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ImportNodeDlg::slot_okClicked);
    // Slots run in the order they were connected, so this line must stay below the one for
    // slot_okClicked. The dialog closes with Accepted even when that slot returned early or added
    // nothing.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &ImportNodeDlg::slot_addItemBtn);
    connect(m_removeButton, &QPushButton::clicked, this, &ImportNodeDlg::slot_deleteItemBtn);
    connect(m_chosenList, &QListWidget::itemPressed, this, &ImportNodeDlg::slot_updateBtnState);
    connect(m_fileTree, &QTreeWidget::itemPressed, this, &ImportNodeDlg::slot_updateBtnState);

    setWindowTitle(tr("Import Node"));
    setMinimumSize(600, 400);
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    fillFileTree();
}

ImportNodeDlg::~ImportNodeDlg() = default;

// Shows one entry for each direct Child of the file's root and does not go deeper, since a node is
// imported with its whole subtree. The probe node serves only to learn the type and icon and is
// dropped after each turn.
void ImportNodeDlg::fillFileTree()
{
    if (m_fileRoot == nullptr)
        return;
    const QDomElement children = m_fileRoot->firstChildElement(QStringLiteral("Children"));
    for (QDomElement e = children.firstChildElement(QStringLiteral("Child")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Child"))) {
        std::unique_ptr<NodeBase> probe = nodeFor(e);
        // Elements of a type that yields no node are left out, and so is the favourites folder.
        if (!probe || probe->GetNodeType() == NodeBase::NT_NodeFoldProjectFavorites)
            continue;
        auto* item = new QTreeWidgetItem(m_fileTree);
        const QIcon* icon = probe->GetIcon();
        if (icon != nullptr)
            item->setIcon(0, *icon);
        item->setText(0, e.attribute(QStringLiteral("Name"), QStringLiteral("Unknown")));
        // The first entry becomes current, so Add has a target before the user clicks in the tree.
        if (m_fileTree->topLevelItemCount() == 1)
            m_fileTree->setCurrentItem(item);
    }
}

QStringList ImportNodeDlg::getSelectedNames() const
{
    QStringList names;
    for (int i = 0; i < m_chosenList->count(); ++i)
        names << m_chosenList->item(i)->text();
    return names;
}

// Add is enabled while the current file node's name is not yet in the chosen list, Remove while
// that list has entries. With no current node the text is empty, and slot_addItemBtn stops on its
// own check.
void ImportNodeDlg::slot_updateBtnState()
{
    const QTreeWidgetItem* current = m_fileTree->currentItem();
    const QString text = current != nullptr ? current->text(0) : QString();
    m_addButton->setEnabled(!getSelectedNames().contains(text));
    m_removeButton->setEnabled(m_chosenList->count() > 0);
}

void ImportNodeDlg::slot_addItemBtn()
{
    slot_updateBtnState();
    const QTreeWidgetItem* current = m_fileTree->currentItem();
    if (current == nullptr)
        return;
    if (m_projectRoot != nullptr) {
        // Only the names of the root's direct children are compared here. GUIDs are known once the
        // node is read, so slot_okClicked checks those.
        for (const NodeBase* child : m_projectRoot->GetChildren()) {
            if (child != nullptr && child->GetName() == current->text(0)) {
                Prompt::information(this, tr("information"),
                                    tr("This Node [  ") + child->GetName() + tr("  ] Exists already!"));
                return;
            }
        }
    }
    auto* item = new QListWidgetItem(current->icon(0), current->text(0), m_chosenList);
    m_chosenList->setCurrentItem(item);
    slot_updateBtnState();
}

void ImportNodeDlg::slot_deleteItemBtn()
{
    slot_updateBtnState();
    // takeItem only detaches the item and leaves it to the caller, hence the delete.
    if (QListWidgetItem* current = m_chosenList->currentItem())
        delete m_chosenList->takeItem(m_chosenList->row(current));
    // The list may now be empty, which disables Remove, and the removed name may be added again.
    slot_updateBtnState();
}

// Works in two phases: the loop reads and checks into read, then the nodes move into the project.
// Without a file root or project root it does nothing.
void ImportNodeDlg::slot_okClicked()
{
    if (m_fileRoot == nullptr || m_projectRoot == nullptr)
        return;
    const QStringList chosen = getSelectedNames();
    const QDomElement children = m_fileRoot->firstChildElement(QStringLiteral("Children"));

    // Every chosen node is read whole before any joins the project, so a
    // damaged file adds nothing.
    std::vector<std::unique_ptr<NodeBase>> read;
    QHash<QString, const NodeBase*> takenGuids;  // of the nodes in read
    try {
        for (QDomElement e = children.firstChildElement(QStringLiteral("Child")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("Child"))) {
            std::unique_ptr<NodeBase> node = nodeFor(e);
            if (!node)
                continue;
            // Content is read even for nodes nobody chose, because the name and GUID tested below
            // come from it.
            node->ReadFromXML_Content(e);
            const bool wanted = chosen.contains(node->GetName());
            if (NodeBase* existing = m_projectRoot->FindNodeInWholeTree(node->GetGUID())) {
                // The name is copied because the node is gone by the time the message is built.
                // The registry entry is restored after the node is destroyed, so the project's
                // node has the last word.
                const QString name = node->GetName();
                // Reading took over the registry entry of the project's node.
                node.reset();
                NodeHashMap::Append(existing->GetGUID(), existing);
                if (wanted)
                    Prompt::information(this, tr("information"),
                                        tr("Ignored to Import the Node since it Exists in the Navigation List.")
                                            + "\n" + "[ " + existing->GetName() + " ] " + tr(" Same with") + " [ "
                                            + name + " ]" + ".");
                continue;
            }
            if (!wanted)
                continue;
            // A node a newer program wrote may hold what this one cannot read.
            const NewerNode newer = newerNodeIn(e);
            if (newer.found) {
                node.reset();
                registerTree(m_projectRoot);
                Prompt::warning(this, tr("Warning!"),
                                tr("The node [ %1 ] was saved by a newer version of the program (%2; this one reads "
                                   "%3 and older), so [ %4 ] is not imported.")
                                    .arg(newer.name, newer.stored, newer.own, e.attribute(QStringLiteral("Name"))));
                continue;
            }
            // Children are read only after the version check, so a subtree holding newer nodes is
            // never parsed.
            node->ReadFromXML_Children(e);
            // Every node of the subtree, not only its top, must be new to the
            // project and to the nodes imported with it.
            std::vector<NodeBase*> subtree;
            collectTree(node.get(), subtree);
            const NodeBase* clash = nullptr;
            const NodeBase* existing = nullptr;
            // The first clash ends the search and drops the whole node. Example: the file has A
            // with child X, and B with a child of the same GUID as X. A is accepted and puts both
            // GUIDs in takenGuids; B's child then finds X there, so B is left out although its own
            // GUID is new.
            for (const NodeBase* n : subtree) {
                existing = m_projectRoot->FindNodeInWholeTree(n->GetGUID());
                if (existing == nullptr)
                    existing = takenGuids.value(n->GetGUID(), nullptr);
                if (existing != nullptr) {
                    clash = n;
                    break;
                }
            }
            if (clash != nullptr) {
                // Both names are copied first, since clash points into the subtree that
                // node.reset() deletes.
                const QString clashName = clash->GetName();
                const QString existingName = existing->GetName();
                node.reset();
                // Reading took over the registry entries of the nodes it clashed with.
                registerTree(m_projectRoot);
                for (const std::unique_ptr<NodeBase>& kept : read)
                    registerTree(kept.get());
                Prompt::information(this, tr("information"),
                                    tr("Ignored to Import the Node since it Exists in the Navigation List.") + "\n"
                                        + "[ " + existingName + " ] " + tr(" Same with") + " [ " + clashName + " ]"
                                        + ".");
                continue;
            }
            // Only accepted subtrees are recorded. The pointers stay valid after the move below,
            // which passes on ownership but leaves the nodes where they are.
            for (NodeBase* n : subtree)
                takenGuids.insert(n->GetGUID(), n);
            read.push_back(std::move(node));
        }
    } catch (const std::bad_alloc&) {
        // The nodes read so far are deleted before the project is registered again, so the
        // registry ends up pointing at the project's nodes. The node being read was already
        // destroyed when the exception left the loop.
        read.clear();
        registerTree(m_projectRoot);
        Prompt::warning(this, tr("Error"), ImportMessages::needsMoreMemory());
        return;
    } catch (...) {
        read.clear();
        registerTree(m_projectRoot);
        Prompt::warning(this, tr("Error"), tr("Invalid File Format"));
        return;
    }
    // With nothing to add, the model is spared a reset.
    if (read.empty())
        return;

    // QAbstractItemModel keeps beginResetModel and endResetModel protected, so the concrete type
    // is needed to call them. With another model, or none, the nodes are added without notice to a
    // view.
    auto* treeModel = qobject_cast<ProjectTreeModel*>(m_treeModel);
    if (treeModel != nullptr)
        treeModel->beginResetModel();
    for (std::unique_ptr<NodeBase>& node : read) {
        // From here the project root owns the node. The nodes arrive in the order of the file, not
        // in the order they were chosen.
        NodeBase* added = node.release();
        m_projectRoot->PushBackChildNode(added);
        // Views and favourites find their targets by GUID once the node is in the tree.
        added->UpdateNodeGUID2NodePtr();
    }
    if (treeModel != nullptr)
        treeModel->endResetModel();
}
