/*
 * Searches below a node for nodes whose modified name contains the typed text and lists them in a
 * table. A change of the text or the check box runs search(), which stores the text for the next
 * dialog, collects the matches and hands them to the model in one reset. The model keeps plain
 * pointers and reads names, paths and icons from the nodes when the view asks, so the nodes must
 * live as long as the table shows them. Choosing rows closes the dialog and passes the chosen
 * nodes to the parent tree view.
 */
#include "SearchNodeDlg.h"
#include "ProjectTreeView.h"

#include "core/NodeBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using VLT::Interfaces::NodeBase;

namespace {

// Outlives the dialogs: a new dialog starts with the text of the last search.
QString& lastText()
{
    static QString text;
    return text;
}

// Drops white space inside the text as well as at its ends: "PLS 1 a" is searched as "PLS1a".
QString withoutSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out.append(c);
    return out;
}

} // namespace

// ---------------------------------------------------------------- model

SearchNodeModel::SearchNodeModel(QObject* parent) : QStandardItemModel(parent) {}

// The reset makes attached views read rows and columns afresh, which they need because columnCount
// switches between 0 and 3 with the list.
void SearchNodeModel::setNodes(const QList<NodeBase*>& nodes)
{
    beginResetModel();
    m_nodes = nodes;
    endResetModel();
}

// A row outside the list gives null instead of an out-of-range access; the callers test for it.
NodeBase* SearchNodeModel::nodeAt(int row) const
{
    return row >= 0 && row < m_nodes.size() ? m_nodes.at(row) : nullptr;
}

// Builds indexes without an item behind them. hasIndex checks against rowCount and columnCount,
// which are 0 below a valid parent, so the table stays flat.
QModelIndex SearchNodeModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

// The base's sibling looks for standard items, which this model has none of.
QModelIndex SearchNodeModel::sibling(int row, int column, const QModelIndex& index) const
{
    return index.isValid() ? this->index(row, column) : QModelIndex();
}

QModelIndex SearchNodeModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int SearchNodeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nodes.size();
}

int SearchNodeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_nodes.isEmpty() ? 0 : 3;
}

QVariant SearchNodeModel::data(const QModelIndex& index, int role) const
{
    // A row or column beyond the present table leads to null here and so to an empty value.
    NodeBase* node = index.isValid() && index.column() < 3 ? nodeAt(index.row()) : nullptr;
    if (node == nullptr)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return node->GetName();
        case 1:
            return node->GetCurrentRootNode()->GetName();
        default:
            return node->GetPath();
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0) {
        const QIcon* icon = node->GetIcon();
        return icon != nullptr ? QVariant(*icon) : QVariant();
    }
    return QVariant();
}

QVariant SearchNodeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        static const char* const labels[] = {"Node Name", "Root Name", "Node Path"};
        return QString::fromLatin1(labels[section]);
    }
    // The base's own header items do not exist for these rows: number them plainly.
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags SearchNodeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------- dialog

SearchNodeDlg::SearchNodeDlg(NodeBase* currentNode, NodeBase* rootNode, QWidget* parent)
    : QDialog(parent), m_currentNode(currentNode), m_rootNode(rootNode)
{
    // Leaves the widget pointers and the model null. search() and slot_gotoMdi() test for this,
    // and deleting a null table in the destructor does nothing.
    if (currentNode == nullptr || rootNode == nullptr)
        return;

    m_okButton = new QPushButton(tr("OK"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_subNodeOnlyBox = new QCheckBox(tr("Show [") + currentNode->GetName() + tr("] Sub-node only"), this);
    // Filled before textChanged is connected, so this text starts no search by itself; the call at
    // the end of the constructor does the first one.
    m_searchEdit = new QLineEdit(lastText(), this);
    for (QWidget* w : {static_cast<QWidget*>(m_okButton), static_cast<QWidget*>(m_cancelButton),
                       static_cast<QWidget*>(m_subNodeOnlyBox), static_cast<QWidget*>(m_searchEdit)})
        w->setMinimumSize(40, 30);

    m_model = std::make_unique<SearchNodeModel>();
    m_table = new QTableView(this);
    m_table->horizontalHeader()->setDefaultSectionSize(200);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->installEventFilter(this);
    m_table->setModel(m_model.get());

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_table, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_searchEdit);
    row->addWidget(m_subNodeOnlyBox);
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    layout->addLayout(row, 1, 0);

    connect(m_searchEdit, &QLineEdit::textChanged, this, &SearchNodeDlg::slot_lineEdit);
    connect(m_subNodeOnlyBox, &QCheckBox::stateChanged, this, &SearchNodeDlg::slot_showCurrentSubNodeOnly);
    connect(m_okButton, &QPushButton::clicked, this, &SearchNodeDlg::slot_ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &SearchNodeDlg::slot_cancel);
    connect(m_table, &QTableView::doubleClicked, this, &SearchNodeDlg::slot_gotoMdi);

    setWindowTitle(tr("Search Project"));
    setMinimumSize(1200, 400);
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    search(m_rootNode, lastText());
}

// The table goes before the model it shows.
SearchNodeDlg::~SearchNodeDlg()
{
    delete m_table;
}

QString SearchNodeDlg::lastSearchText()
{
    return lastText();
}

// An empty pattern lists every node below the scope. The text is stored before the checks, so it
// is kept even when there is nothing to search. The argument may be lastText() itself, in which
// case the assignment changes nothing.
void SearchNodeDlg::search(NodeBase* scope, const QString& text)
{
    lastText() = text;
    const QString pattern = withoutSpaces(text);
    if (scope == nullptr || !m_model)
        return;
    QList<NodeBase*> found;
    for (NodeBase* node : scope->GetChildrenAll())
        if (pattern.isEmpty() || node->GetModifiedName().contains(pattern, Qt::CaseInsensitive))
            found.append(node);
    m_model->setNodes(found);
}

void SearchNodeDlg::slot_lineEdit(const QString& text)
{
    search(m_rootNode, text);
}

// Repeats the stored search, below the current node when the box is checked and below the root
// node otherwise.
void SearchNodeDlg::slot_showCurrentSubNodeOnly(int state)
{
    search(state == Qt::Checked ? m_currentNode : m_rootNode, lastText());
}

// Needs a ProjectTreeView as parent and at least one selected row; otherwise it returns and leaves
// the dialog open. selectedRows gives one index per row, so a node is not announced once for each
// of its three cells.
void SearchNodeDlg::slot_gotoMdi()
{
    auto* view = qobject_cast<ProjectTreeView*>(parentWidget());
    if (view == nullptr || m_table == nullptr)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    accept();
    for (const QModelIndex& row : rows) {
        if (NodeBase* node = m_model->nodeAt(row.row())) {
            emit view->currentNodeChanged(node);
            view->expand_item(node->GetGUID());
        }
    }
}

// slot_gotoMdi returns without closing when nothing is selected; this accept() closes the dialog
// in that case too.
void SearchNodeDlg::slot_ok()
{
    slot_gotoMdi();
    accept();
}

// The caller ignores the result: both buttons end the dialog the same way.
void SearchNodeDlg::slot_cancel()
{
    accept();
}

bool SearchNodeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        // The cast holds only after the type check above. Return is the main key, Enter the one on
        // the keypad.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            slot_gotoMdi();
    }
    return QDialog::eventFilter(watched, event);
}
