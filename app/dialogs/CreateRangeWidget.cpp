/*
 * Lets the user pick matrices in the project tree and, on OK, divides the rows or columns of each
 * by the marks of one plot. acceptable() decides what may be picked, for the Add button and for
 * addMatrix() alike; the choice is kept as GUIDs in m_matrices, in step with the visible list.
 * okClicked() looks the GUIDs up again, lets items() divide them and passes the result to
 * createSet(), which files the new node and announces it by signal. The marks are read from the
 * plot when they are used, not when the dialog opens.
 */
#include "CreateRangeWidget.h"

#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeModelBiplotBase;

namespace {

// Same value as Qt::UserRole, the first role Qt leaves to applications; addMatrix() stores under
// it and deleteMatrix() reads it back.
constexpr int GuidRole = 256;

QSet<QString> asSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

// False when either side is empty, so a plot without marks accepts no matrix.
bool anyIn(const QStringList& guids, const QSet<QString>& in)
{
    for (const QString& g : guids)
        if (in.contains(g))
            return true;
    return false;
}

} // namespace

CreateRangeWidget::CreateRangeWidget(QAbstractItemModel* treeModel, VLT::Interfaces::NodeMatrixSubSetPlot* plot)
    : QDialog(nullptr)
    , m_treeModel(treeModel)
    , m_plot(plot)
{
    // The widgets are made without a parent; the layouts and the splitter below adopt them.
    m_tree = new QTreeView;
    m_tree->setMinimumWidth(10);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setModel(treeModel);
    m_list = new QListWidget;
    m_add = new QPushButton(QIcon(QStringLiteral(":/res/add_Btn.png")), tr("Add"));
    m_remove = new QPushButton(QIcon(QStringLiteral(":/res/delete_Btn.png")), tr("Remove"));
    m_remove->setEnabled(false);
    m_useMarked = new QCheckBox(tr("using Marked Samples"));
    m_useMarked->setChecked(true);
    m_markedName = new QLineEdit(tr("Outliers"));
    m_useUnmarked = new QCheckBox(tr("using Unmarked Samples"));
    m_unmarkedName = new QLineEdit(tr("Training."));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* data = new QGroupBox(tr("Applied Data Selection"));
    auto* dataGrid = new QGridLayout(data);
    auto* addRemove = new QVBoxLayout;
    addRemove->addWidget(m_add);
    addRemove->addWidget(m_remove);
    dataGrid->addLayout(addRemove, 0, 0);
    dataGrid->addWidget(m_list, 0, 1);
    auto* methods = new QGroupBox(tr("Methods to Create New Subsets"));
    auto* methodGrid = new QGridLayout(methods);
    methodGrid->addWidget(m_useMarked, 0, 0);
    methodGrid->addWidget(m_markedName, 0, 1);
    methodGrid->addWidget(m_useUnmarked, 1, 0);
    methodGrid->addWidget(m_unmarkedName, 1, 1);
    auto* right = new QWidget;
    auto* rightGrid = new QGridLayout(right);
    rightGrid->addWidget(data, 0, 0);
    rightGrid->addWidget(methods, 1, 0);
    rightGrid->addWidget(m_buttons, 2, 0);

    auto* splitter = new QSplitter;
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 350});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    setWindowTitle(tr("Create New Subsets using Marked Samples"));

    connect(m_add, &QPushButton::clicked, this, &CreateRangeWidget::addMatrix);
    connect(m_remove, &QPushButton::clicked, this, &CreateRangeWidget::deleteMatrix);
    // The sets are made before the dialog closes.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CreateRangeWidget::okClicked);
    // Qt calls slots in the order of connection, which keeps this one second.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // setModel() creates the selection model, so this has to follow it; a model set later would
    // bring a new one without this connection.
    if (m_tree->selectionModel() != nullptr)
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &CreateRangeWidget::enableOrDisableAddBtn);
    enableOrDisableAddBtn();
}

// Relies on the tree model keeping a NodeBase pointer in its indexes; a proxy model in between
// would break the cast.
NodeBase* CreateRangeWidget::currentNode() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? static_cast<NodeBase*>(current.internalPointer()) : nullptr;
}

// Empty without a plot, so okClicked() then makes no sets.
QList<QStringList> CreateRangeWidget::markLists() const
{
    QList<QStringList> lists;
    if (m_plot == nullptr)
        return lists;
    lists << m_plot->m_markedDataGUIDs;
    if (auto* biplot = qobject_cast<NodeModelBiplotBase*>(m_plot))
        lists << biplot->m_markedScoreGUIDs;
    return lists;
}

// The plot decides where a mark has to lie in the candidate: for a biplot in its rows or columns,
// for a prediction plot in its rows, and otherwise on the side the marks have in the plotted
// matrix.
bool CreateRangeWidget::acceptable(NodeBase* node) const
{
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    if (matrix == nullptr || node->GetNodeType() != NodeBase::NT_NodeMatrix || m_matrices.contains(node->GetGUID())
        || m_plot == nullptr)
        return false;
    const QSet<QString> rows = asSet(matrix->getRowGUIDs());
    const QSet<QString> cols = asSet(matrix->getColGUIDs());
    if (qobject_cast<NodeModelBiplotBase*>(m_plot) != nullptr) {
        for (const QStringList& marks : markLists())
            if (anyIn(marks, rows) || anyIn(marks, cols))
                return true;
        return false;
    }
    const QStringList& marks = m_plot->m_markedDataGUIDs;
    if (m_plot->bIsPredictionPlot)
        return anyIn(marks, rows);
    NodeMatrix* shown = m_plot->currentPlotNodeMatrix();
    if (shown == nullptr || marks.isEmpty())
        return false;
    // The last mark found in the plotted matrix says whether marks are rows or columns.
    const QSet<QString> shownRows = asSet(shown->getRowGUIDs());
    const QSet<QString> shownCols = asSet(shown->getColGUIDs());
    // -1 stands for no mark found, 1 for rows, 0 for columns. If the marks r1 and r2 are rows of
    // the plotted matrix this ends at 1, and a candidate needs r1 or r2 among its rows; having
    // them as columns is not enough.
    int byRows = -1;
    for (const QString& g : marks) {
        if (shownRows.contains(g))
            byRows = 1;
        else if (shownCols.contains(g))
            byRows = 0;
    }
    if (byRows < 0)
        return false;
    return anyIn(marks, byRows == 1 ? rows : cols);
}

// Also runs after an add or remove, because a chosen matrix stops being acceptable and becomes so
// again once removed.
void CreateRangeWidget::enableOrDisableAddBtn()
{
    m_add->setEnabled(acceptable(currentNode()));
    m_remove->setEnabled(m_list->count() > 0);
}

void CreateRangeWidget::addMatrix()
{
    NodeBase* node = currentNode();
    if (acceptable(node)) {
        auto* item = new QListWidgetItem(node->GetName(), m_list);
        item->setData(GuidRole, node->GetGUID());
        m_list->setCurrentItem(item);
        // m_list and m_matrices must change together: the user sees the first, okClicked() works
        // on the second.
        m_matrices << node->GetGUID();
    }
    enableOrDisableAddBtn();
}

void CreateRangeWidget::deleteMatrix()
{
    QListWidgetItem* item = m_list->currentItem();
    if (item != nullptr) {
        // The GUID is read before the item goes. takeItem() gives up the list's ownership, so the
        // item has to be deleted here.
        m_matrices.removeOne(item->data(GuidRole).toString());
        delete m_list->takeItem(m_list->row(item));
    }
    enableOrDisableAddBtn();
}

// Puts the fallback into the field as well, so that field and result agree. Blanks count as a
// name.
QString CreateRangeWidget::nameOf(QLineEdit* field, const QString& fallback)
{
    if (field->text().isEmpty())
        field->setText(fallback);
    return field->text();
}

// Splits one side of the matrix, keeping the matrix's order. With rows r1, r2, r3 and the mark r2,
// marked gives r2 and unmarked gives r1 and r3.
QStringList CreateRangeWidget::items(const NodeMatrix& matrix, const QStringList& marks, bool marked)
{
    if (marks.isEmpty())
        return {};
    const QStringList& colGUIDs = matrix.getColGUIDs();
    // The first mark alone picks the side, so one list is taken to hold marks of one kind.
    const QStringList& all = colGUIDs.contains(marks.first()) ? colGUIDs : matrix.getRowGUIDs();
    const QSet<QString> in = asSet(marks);
    // Marks of another matrix leave this one without sets, rather than an
    // "unmarked" set of all its rows.
    if (!anyIn(all, in))
        return {};
    QStringList out;
    for (const QString& g : all)
        if (in.contains(g) == marked)
            out << g;
    return out;
}

// The first GUID tells a column set from a row set, so guids must come from one side, as items()
// delivers them. An empty list makes no set, for instance the unmarked one when all rows are
// marked.
void CreateRangeWidget::createSet(NodeMatrix& matrix, const QStringList& guids, const QString& name)
{
    if (guids.isEmpty())
        return;
    const bool columns = matrix.getColGUIDs().contains(guids.first());
    NodeBase* folder = matrix.GetSubNode(columns ? NodeBase::NT_NodeFoldColSets : NodeBase::NT_NodeFoldRowSets, true);
    if (folder == nullptr)
        return;
    // The same name can be asked for twice, as by the two mark lists of a biplot; the set takes
    // the name the folder hands back.
    const QString unique = folder->AssignNewChildName(name);
    NodeBase* set = columns ? static_cast<NodeBase*>(new NodeMatrixColSet(unique, &matrix, guids, nullptr))
                            : static_cast<NodeBase*>(new NodeMatrixRowSet(unique, &matrix, guids, nullptr));
    folder->PushBackChildNode(set);
    // Sent last, so that a receiver meets the set already in its folder.
    emit updata_project(set->GetGUID());
}

// With both boxes ticked, the two mark lists of a biplot can give one matrix up to four sets.
void CreateRangeWidget::okClicked()
{
    const QString markedName = nameOf(m_markedName, tr("Outliers"));
    const QString unmarkedName = nameOf(m_unmarkedName, tr("Training."));
    for (const QString& guid : m_matrices) {
        // A GUID that no longer leads to a matrix is skipped, and the others are still handled.
        auto* matrix = qobject_cast<NodeMatrix*>(VLT::Interfaces::NodeHashMap::FindNode(guid));
        if (matrix == nullptr)
            continue;
        for (const QStringList& marks : markLists()) {
            if (m_useMarked->isChecked())
                createSet(*matrix, items(*matrix, marks, true), markedName);
            if (m_useUnmarked->isChecked())
                createSet(*matrix, items(*matrix, marks, false), unmarkedName);
        }
    }
}
