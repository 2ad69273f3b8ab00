/*
 * Builds a custom plot from curves the user defines, one group box per curve, and writes them into
 * an external or an internal plot node. An external curve takes one matrix, an internal one an X
 * and a Y that agree in rows or columns. A box notes its choice from the shared project tree as
 * GUIDs; on OK its writeToNode() copies the data and hands it to the node under the curve's own
 * GUID. The dialog holds boxes of one kind at a time, and switching the kind discards them. OK and
 * Cancel report through a signal, while finish() closes the dialog.
 */
#include "CustomerPlotWidget.h"

#include "tree/DataTreeStart.h"
#include "widgets/MemoryGuard.h"

#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Heights in pixels. The scroll content is kept at the base height plus the heights of its items,
// so two external curves give 50 + 2 * 150 = 350.
constexpr int kExternalItemHeight = 150;
constexpr int kInternalItemHeight = 200;
constexpr int kItemAreaBaseHeight = 50;

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// Null without a view or a current index. The cast holds as long as the model keeps NodeBase
// pointers in its indexes.
NodeBase* currentTreeNode(const QTreeView* view)
{
    const QModelIndex index = view ? view->currentIndex() : QModelIndex();
    return index.isValid() ? static_cast<NodeBase*>(index.internalPointer()) : nullptr;
}

// First gate for the Add buttons, by node type alone. customPlotMatrixSize() and storedMatrix()
// still cast the node and can turn down one that passes here.
bool isMatrixType(const NodeBase* node)
{
    if (!node)
        return false;
    switch (node->GetNodeType()) {
    case NodeBase::NT_NodeMatrix:
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSet:
    case NodeBase::NT_NodeMatrixDataRef:
        return true;
    default:
        return false;
    }
}

// The order of the entries matters: writeToNode() and matchesChosenMatrix() read index 0 as
// plotting each row, so moving an entry means changing them too.
QComboBox* newPriorityCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItem(QObject::tr("Plot each Row"));
    combo->addItem(QObject::tr("Plot each Column"));
    combo->setCurrentIndex(0);
    return combo;
}

// Adds the node as the list's only entry: name shown, GUID as user data.
void appendNode(QListWidget* list, QList<QString>& guids, NodeBase* node)
{
    auto* entry = new QListWidgetItem(node->GetName(), list);
    entry->setData(Qt::UserRole, node->GetGUID());
    // The widget and the GUID list hold the same entries, and takeCurrent() removes from both.
    // Making the entry current lets Remove work without a click on it first.
    guids.append(node->GetGUID());
    list->setCurrentItem(entry);
}

// Does nothing when no entry is current. takeItem() passes ownership to the caller, hence the
// delete, and the GUID has to be read before it.
void takeCurrent(QListWidget* list, QList<QString>& guids)
{
    QListWidgetItem* entry = list->currentItem();
    if (!entry)
        return;
    guids.removeOne(entry->data(Qt::UserRole).toString());
    delete list->takeItem(list->row(entry));
}

// The matrix a curve keeps: a copy of a matrix, a subset as a new matrix.
std::unique_ptr<NodeMatrix> storedMatrix(NodeBase* node, bool withHistory)
{
    // A null node fails both casts and ends at the null result, which
    // ExternalItemWidget::writeToNode() relies on.
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        // The clone is owned from the start, so one that is not a NodeMatrix is freed when the
        // check fails; release() comes after the check.
        std::unique_ptr<NodeBase> copy(matrix->Clone());
        if (qobject_cast<NodeMatrix*>(copy.get()))
            return std::unique_ptr<NodeMatrix>(static_cast<NodeMatrix*>(copy.release()));
        return nullptr;
    }
    // withHistory matters for a subset alone; the clone above does not use it.
    if (auto* subset = qobject_cast<NodeMatrixSubSet*>(node))
        return std::unique_ptr<NodeMatrix>(subset->Convert2Matrix(withHistory));
    return nullptr;
}

// Counts GUIDs: 3 rows and 5 columns read "(3 X 5)".
QString sizeText(const NodeMatrix* matrix)
{
    return QStringLiteral("(%1 X %2)").arg(matrix->getRowGUIDs().size()).arg(matrix->getColGUIDs().size());
}

// Gives "M / " for a subset of a matrix named M; other nodes, and a subset without a parent, get
// no prefix.
QString sourcePrefix(NodeBase* node)
{
    auto* subset = qobject_cast<NodeMatrixSubSet*>(node);
    NodeMatrix* parent = subset ? subset->getParentMatrix() : nullptr;
    return parent ? parent->GetName() + QStringLiteral(" / ") : QString();
}

// The plot info keeps its count as text. "2" becomes "3"; text that is not a number counts as 0
// and becomes "1".
QString raisedCounter(const QString& counter)
{
    return QString::number(counter.toInt() + 1);
}

// A block takes two grid rows, with the list spanning both. The internal item therefore puts its
// blocks at rows 0 and 2 and goes on at row 4.
void gridButtons(QGridLayout* grid, int row, QPushButton* add, QPushButton* remove, QListWidget* list)
{
    grid->addWidget(add, row, 0);
    grid->addWidget(remove, row + 1, 0);
    grid->addWidget(list, row, 1, 2, 1);
}

} // namespace

// Use rows and cols only after a true result: some failures leave them untouched, while an empty
// subset sets them and still returns false. A matrix is measured by its data, a subset by its GUID
// lists.
bool customPlotMatrixSize(NodeBase* node, int& rows, int& cols)
{
    if (!isMatrixType(node))
        return false;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        const arma::Mat<double>* data = matrix->getMat();
        if (!data || data->n_elem == 0)
            return false;
        rows = int(data->n_rows);
        cols = int(data->n_cols);
        return true;
    }
    if (auto* subset = qobject_cast<NodeMatrixSubSet*>(node)) {
        rows = subset->getRowGUIDs().size();
        cols = subset->getColGUIDs().size();
        return rows > 0 && cols > 0;
    }
    return false;
}

// ---- ExternalItemWidget ----

ExternalItemWidget::ExternalItemWidget(QTreeView* treeView, SuperNodeMatrixSubSetPlotExternal* node,
                                       QWidget* parent)
    : QGroupBox(tr("Data Selection and Plot Setting."), parent), m_treeView(treeView), m_plotNode(node)
{
    // The check box serves as the delete control: CustomerPlotWidget removes the item once it is
    // unchecked.
    setCheckable(true);
    setChecked(true);
    // A fixed height makes height() right even before the item is shown; the dialog adds and
    // subtracts that value.
    setFixedHeight(kExternalItemHeight);
    // The key under which writeToNode() stores name, direction and data. The name would not do,
    // since the user can give two curves the same one.
    m_curveGuid = QUuid::createUuid().toString();

    m_nameEdit = new QLineEdit(this);
    m_matrixList = new QListWidget(this);
    m_addMatrixButton = new QPushButton(resIcon("add_Btn.png"), tr("Add"), this);
    m_removeMatrixButton = new QPushButton(resIcon("delete_Btn.png"), tr("Remove"), this);
    m_removeMatrixButton->setEnabled(false);
    m_priorityCombo = newPriorityCombo(this);

    auto* grid = new QGridLayout(this);
    gridButtons(grid, 0, m_addMatrixButton, m_removeMatrixButton, m_matrixList);
    grid->addWidget(new QLabel(tr("Plot Name"), this), 2, 0);
    grid->addWidget(m_nameEdit, 2, 1);
    grid->addWidget(new QLabel(tr("Priority"), this), 3, 0);
    grid->addWidget(m_priorityCombo, 3, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);

    connect(m_addMatrixButton, &QPushButton::clicked, this, &ExternalItemWidget::addMatrix);
    connect(m_removeMatrixButton, &QPushButton::clicked, this, &ExternalItemWidget::deleteMatrix);
    if (m_treeView && m_treeView->selectionModel())
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ExternalItemWidget::enableOrDisableAddBtn);
}

QString ExternalItemWidget::plotName() const
{
    return m_nameEdit->text();
}

void ExternalItemWidget::setPlotName(const QString& name)
{
    m_nameEdit->setText(name);
}

// One matrix per curve: a filled list turns down a second until the first is removed.
bool ExternalItemWidget::canAddMatrix() const
{
    return isMatrixType(currentTreeNode(m_treeView)) && m_matrixList->count() == 0;
}

// Tests again, as the button's state is refreshed just when the tree's current node or the list
// changes.
void ExternalItemWidget::addMatrix()
{
    if (canAddMatrix())
        appendNode(m_matrixList, m_matrixGuids, currentTreeNode(m_treeView));
    enableOrDisableAddBtn();
}

void ExternalItemWidget::deleteMatrix()
{
    takeCurrent(m_matrixList, m_matrixGuids);
    enableOrDisableAddBtn();
}

void ExternalItemWidget::enableOrDisableAddBtn()
{
    m_addMatrixButton->setEnabled(canAddMatrix());
    m_removeMatrixButton->setEnabled(m_matrixList->count() > 0);
}

// Returns false without touching the plot node if nothing was chosen or the copy fails, so the
// node gets a whole curve or none.
bool ExternalItemWidget::writeToNode()
{
    if (!m_plotNode || m_matrixGuids.isEmpty())
        return false;
    NodeBase* source = NodeHashMap::FindNode(m_matrixGuids.first());
    std::unique_ptr<NodeMatrix> matrix = storedMatrix(source, true);
    // Also covers a source that was not found, so source can be used below.
    if (!matrix)
        return false;
    // Taken now, because release() below empties the pointer when the plot node receives the
    // matrix.
    const QString size = sizeText(matrix.get());
    m_plotNode->setName(m_curveGuid, plotName());
    m_plotNode->setIsPlotEachRow(m_curveGuid, m_priorityCombo->currentIndex() == 0);
    m_plotNode->setNodeMatrix(m_curveGuid, matrix.release());

    const QString description = tr("Plot Name:") + plotName() + QStringLiteral("\n") + tr("Data Source:")
        + sourcePrefix(source) + source->GetName() + size + QStringLiteral("\n") + tr("Plot each Row/Column:")
        + m_priorityCombo->currentText() + QStringLiteral("\n");
    SuperNodeMatrixSubSetPlotExternalInfo& info = m_plotNode->superInfo();
    // Count and descriptions grow together, by one for each curve written.
    info.m_plotNumber = raisedCounter(info.m_plotNumber);
    info.m_plotDescriptions.append(description);
    return true;
}

// ---- InternalItemWidget ----

InternalItemWidget::InternalItemWidget(QTreeView* treeView, SuperNodeMatrixSubSetPlotInternal* node,
                                       QWidget* parent)
    : QGroupBox(tr("Data Selection and Plot Setting."), parent), m_treeView(treeView), m_plotNode(node)
{
    setCheckable(true);
    setChecked(true);
    setFixedHeight(kInternalItemHeight);
    m_curveGuid = QUuid::createUuid().toString();

    m_nameEdit = new QLineEdit(this);
    m_priorityCombo = newPriorityCombo(this);
    m_xList = new QListWidget(this);
    m_addXButton = new QPushButton(resIcon("add_Btn.png"), tr("Add X"), this);
    m_removeXButton = new QPushButton(resIcon("delete_Btn.png"), tr("Remove X"), this);
    m_removeXButton->setEnabled(false);
    m_yList = new QListWidget(this);
    m_addYButton = new QPushButton(resIcon("add_Btn.png"), tr("Add Y"), this);
    m_removeYButton = new QPushButton(resIcon("delete_Btn.png"), tr("Remove Y"), this);
    m_removeYButton->setEnabled(false);

    auto* grid = new QGridLayout(this);
    gridButtons(grid, 0, m_addXButton, m_removeXButton, m_xList);
    gridButtons(grid, 2, m_addYButton, m_removeYButton, m_yList);
    grid->addWidget(new QLabel(tr("Plot Name"), this), 4, 0);
    grid->addWidget(m_nameEdit, 4, 1);
    grid->addWidget(new QLabel(tr("Priority"), this), 5, 0);
    grid->addWidget(m_priorityCombo, 5, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);

    connect(m_addXButton, &QPushButton::clicked, this, &InternalItemWidget::addMatrixX);
    connect(m_removeXButton, &QPushButton::clicked, this, &InternalItemWidget::deleteMatrixX);
    connect(m_addYButton, &QPushButton::clicked, this, &InternalItemWidget::addMatrixY);
    connect(m_removeYButton, &QPushButton::clicked, this, &InternalItemWidget::deleteMatrixY);
    // The tree's current node is a candidate for X and for Y alike, so both buttons follow it.
    if (m_treeView && m_treeView->selectionModel()) {
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &InternalItemWidget::enableOrDisableAddBtnX);
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &InternalItemWidget::enableOrDisableAddBtnY);
    }
    // Connected after the combo got its first index, so construction does not trigger the slot.
    connect(m_priorityCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InternalItemWidget::slot_rowOrColCombobox);
}

QString InternalItemWidget::plotName() const
{
    return m_nameEdit->text();
}

void InternalItemWidget::setPlotName(const QString& name)
{
    m_nameEdit->setText(name);
}

// Tests the tree's current node against the matrix already chosen, X if there is one, else Y; with
// neither, a node that has data will do. Plotting rows needs equal column counts, plotting columns
// equal row counts. With an X of 10 X 4, plotting rows admits 7 X 4 but not 10 X 5; plotting
// columns admits 10 X 5 but not 7 X 4.
bool InternalItemWidget::matchesChosenMatrix() const
{
    int rows = 0, cols = 0;
    if (!customPlotMatrixSize(currentTreeNode(m_treeView), rows, cols))
        return false;
    const QString reference = !m_xGuids.isEmpty() ? m_xGuids.first()
                                                  : (!m_yGuids.isEmpty() ? m_yGuids.first() : QString());
    if (reference.isEmpty())
        return true;
    int refRows = 0, refCols = 0;
    // If the chosen node can no longer be measured, nothing can be matched to it and the candidate
    // is turned down.
    if (!customPlotMatrixSize(NodeHashMap::FindNode(reference), refRows, refCols))
        return false;
    return m_priorityCombo->currentIndex() == 0 ? cols == refCols : rows == refRows;
}

// X is empty whenever the size test counts here, so the reference is a Y chosen earlier; the two
// can be picked in either order.
bool InternalItemWidget::canAddMatrixX() const
{
    return isMatrixType(currentTreeNode(m_treeView)) && m_xList->count() == 0 && matchesChosenMatrix();
}

bool InternalItemWidget::canAddMatrixY() const
{
    return isMatrixType(currentTreeNode(m_treeView)) && m_yList->count() == 0 && matchesChosenMatrix();
}

void InternalItemWidget::addMatrixX()
{
    if (canAddMatrixX())
        appendNode(m_xList, m_xGuids, currentTreeNode(m_treeView));
    // Both buttons are refreshed, because the first choice sets the size the other has to match.
    enableOrDisableAddBtnX();
    enableOrDisableAddBtnY();
}

// With X gone, a remaining Y becomes the reference; with both lists empty the size limit is
// lifted.
void InternalItemWidget::deleteMatrixX()
{
    takeCurrent(m_xList, m_xGuids);
    enableOrDisableAddBtnX();
    enableOrDisableAddBtnY();
}

void InternalItemWidget::enableOrDisableAddBtnX()
{
    m_addXButton->setEnabled(canAddMatrixX());
    m_removeXButton->setEnabled(m_xList->count() > 0);
}

void InternalItemWidget::addMatrixY()
{
    if (canAddMatrixY())
        appendNode(m_yList, m_yGuids, currentTreeNode(m_treeView));
    enableOrDisableAddBtnX();
    enableOrDisableAddBtnY();
}

void InternalItemWidget::deleteMatrixY()
{
    takeCurrent(m_yList, m_yGuids);
    enableOrDisableAddBtnX();
    enableOrDisableAddBtnY();
}

void InternalItemWidget::enableOrDisableAddBtnY()
{
    m_addYButton->setEnabled(canAddMatrixY());
    m_removeYButton->setEnabled(m_yList->count() > 0);
}

// A new direction compares the other dimension, so the Y matched under the old one is dropped and
// has to be picked again. X stays as the reference.
void InternalItemWidget::slot_rowOrColCombobox()
{
    deleteMatrixY();
}

bool InternalItemWidget::writeToNode()
{
    if (!m_plotNode || m_xGuids.isEmpty() || m_yGuids.isEmpty())
        return false;
    NodeBase* xSource = NodeHashMap::FindNode(m_xGuids.first());
    NodeBase* ySource = NodeHashMap::FindNode(m_yGuids.first());
    if (!xSource || !ySource)
        return false;
    // Both copies are made before the node is changed. Should one fail, the other is freed by its
    // unique_ptr and the node stays as it was.
    std::unique_ptr<NodeMatrix> x = storedMatrix(xSource, false);
    std::unique_ptr<NodeMatrix> y = storedMatrix(ySource, false);
    if (!x || !y)
        return false;
    const QString xSize = sizeText(x.get());
    const QString ySize = sizeText(y.get());
    m_plotNode->setName(m_curveGuid, plotName());
    m_plotNode->setIsPlotEachRow(m_curveGuid, m_priorityCombo->currentIndex() == 0);
    m_plotNode->setNodeMatrixX(m_curveGuid, x.release());
    m_plotNode->setNodeMatrixY(m_curveGuid, y.release());

    const QString description = tr("Plot Name:") + plotName() + QStringLiteral("\n") + tr("Data Source:")
        + QStringLiteral("X  ") + sourcePrefix(xSource) + xSource->GetName() + xSize + QStringLiteral("  Y   ")
        + sourcePrefix(ySource) + ySource->GetName() + ySize + QStringLiteral("\n") + tr("Plot each Row/Column:")
        + m_priorityCombo->currentText() + QStringLiteral("\n");
    SuperNodeMatrixSubSetPlotInternalInfo& info = m_plotNode->superInfo();
    info.m_plotNumber = raisedCounter(info.m_plotNumber);
    info.m_plotDescriptions.append(description);
    return true;
}

// ---- CustomerPlotWidget ----

CustomerPlotWidget::CustomerPlotWidget(QAbstractItemModel* treeModel, SuperNodeMatrixSubSetPlotExternal* external,
                                       SuperNodeMatrixSubSetPlotInternal* internal, QWidget* parent)
    : QDialog(parent), m_treeModel(treeModel), m_externalNode(external), m_internalNode(internal)
{
    m_treeView = new QTreeView(this);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to come before the first curve is made: the items connect to the tree's selection model,
    // which exists once the model is set.
    m_treeView->setModel(m_treeModel);
    DataTreeStart::apply(*m_treeView);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_addButton = new QPushButton(tr("Add"), this);
    m_internalRadio = new QRadioButton(tr("Internal Plot"), this);
    m_internalRadio->setCheckable(true);
    m_internalRadio->setChecked(false);
    m_externalRadio = new QRadioButton(tr("External Plot"), this);
    m_externalRadio->setCheckable(true);
    m_externalRadio->setChecked(true);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_itemArea = new QWidget;
    m_itemArea->setFixedHeight(kItemAreaBaseHeight);
    // The layout goes in before setWidget(), as QScrollArea asks of its content.
    m_itemLayout = new QVBoxLayout(m_itemArea);
    m_scrollArea->setWidget(m_itemArea);
    m_scrollArea->setWidgetResizable(true);
    m_isInternal = false;
    // Needs the tree, the area and its layout from above. The radio buttons are not connected yet,
    // so their initial checks have not run the mode slots.
    slot_addCurveBtn();

    auto* splitter = new QSplitter(this);
    auto* right = new QWidget(splitter);
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 5);
    splitter->setSizes({40, 580});
    splitter->setChildrenCollapsible(false);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(splitter);

    auto* modeBox = new QGroupBox(tr("Internal/External Plot Selection"), right);
    auto* modeRow = new QHBoxLayout(modeBox);
    modeRow->addWidget(m_internalRadio);
    modeRow->addWidget(m_externalRadio);
    modeRow->addWidget(m_addButton);
    auto* grid = new QGridLayout(right);
    grid->addWidget(modeBox, 0, 0);
    grid->addWidget(m_scrollArea, 1, 0);
    grid->addWidget(m_buttonBox, 2, 0);

    connect(m_addButton, &QPushButton::clicked, this, &CustomerPlotWidget::slot_addCurveBtn);
    // OK copies every curve's data into the plot.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this,
            MemoryGuard::guarded(this, &CustomerPlotWidget::okClicked));
    // Goes to cancelClicked() and not to reject(), so the button sends the answer but does not
    // close the dialog itself.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &CustomerPlotWidget::cancelClicked);
    // A change of mode toggles both buttons; each slot returns unless its own button is now on.
    connect(m_internalRadio, &QRadioButton::toggled, this, &CustomerPlotWidget::slot_internalRadio);
    connect(m_externalRadio, &QRadioButton::toggled, this, &CustomerPlotWidget::slot_externalRadio);

    setWindowTitle(tr("Custom Plot"));
    resize(680, height());
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

CustomerPlotWidget::~CustomerPlotWidget() = default;

// Finds the lowest number among the names handed out, whatever the user typed since. A removed
// curve keeps its name in the list, so after Plot_1 and Plot_2 comes Plot_3 even if Plot_2 is
// gone; a change of mode starts again at Plot_1.
QString CustomerPlotWidget::nextDefaultName()
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Plot_%1").arg(n);
        if (!m_usedNames.contains(name))
            return name;
    }
}

// The vectors hold plain pointers; the items belong to their parent, m_itemArea. The area grows by
// the item's fixed height, from 50 to 200 with the first external curve.
template<typename Item>
void CustomerPlotWidget::addItem(std::vector<Item*>& items, Item* item)
{
    const QString name = nextDefaultName();
    m_usedNames.append(name);
    item->setPlotName(name);
    connect(item, &QGroupBox::toggled, this, &CustomerPlotWidget::slot_deleteCurveBtn);
    m_itemArea->setFixedHeight(m_itemArea->height() + item->height());
    items.push_back(item);
    m_itemLayout->addWidget(item);
}

void CustomerPlotWidget::slot_addCurveBtn()
{
    if (m_isInternal)
        addItem(m_internalItems, new InternalItemWidget(m_treeView, m_internalNode, m_itemArea));
    else
        addItem(m_externalItems, new ExternalItemWidget(m_treeView, m_externalNode, m_itemArea));
}

void CustomerPlotWidget::relayoutItems()
{
    // A widget can have one layout, so the old one must go before the new one is set. Deleting a
    // layout leaves its widgets alive.
    delete m_itemLayout;
    m_itemLayout = new QVBoxLayout(m_itemArea);
    for (ExternalItemWidget* item : m_externalItems)
        m_itemLayout->addWidget(item);
    for (InternalItemWidget* item : m_internalItems)
        m_itemLayout->addWidget(item);
}

// Finds the item through sender(), so it has to be reached by the item's toggled() signal and not
// by a direct call. Checking a box removes nothing.
void CustomerPlotWidget::slot_deleteCurveBtn()
{
    if (auto* box = qobject_cast<QGroupBox*>(sender()); box && box->isChecked())
        return;
    auto take = [this](auto& items) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (*it != sender())
                continue;
            auto* item = *it;
            m_itemArea->setFixedHeight(m_itemArea->height() - item->height());
            // erase() invalidates the iterator, so the pointer was copied first and the loop is
            // left by the return below.
            items.erase(it);
            // Deleted later: the sender is still inside its own toggled().
            item->hide();
            item->deleteLater();
            return;
        }
    };
    if (m_isInternal)
        take(m_internalItems);
    else
        take(m_externalItems);
    // The removed item is out of its vector by now, so the new layout leaves it out while it waits
    // for deletion.
    relayoutItems();
}

// Discards the internal curves with their choices. Three of them bring the area from 650 back to
// 50, and the fresh external curve makes it 200.
void CustomerPlotWidget::slot_externalRadio()
{
    if (!m_externalRadio->isChecked())
        return;
    m_isInternal = false;
    for (InternalItemWidget* item : m_internalItems) {
        m_itemArea->setFixedHeight(m_itemArea->height() - item->height());
        // Can be deleted at once, unlike in slot_deleteCurveBtn(): the signal comes from the radio
        // button, not from the item.
        delete item;
    }
    m_internalItems.clear();
    m_usedNames.clear();
    slot_addCurveBtn();
}

void CustomerPlotWidget::slot_internalRadio()
{
    if (!m_internalRadio->isChecked())
        return;
    // Must be set before slot_addCurveBtn(), which picks the kind of the new item by it.
    m_isInternal = true;
    for (ExternalItemWidget* item : m_externalItems) {
        m_itemArea->setFixedHeight(m_itemArea->height() - item->height());
        delete item;
    }
    m_externalItems.clear();
    m_usedNames.clear();
    slot_addCurveBtn();
}

// One written curve is enough to answer true; curves that are incomplete are passed over.
void CustomerPlotWidget::okClicked()
{
    bool written = false;
    if (m_isInternal) {
        // writeToNode() stands left of || so that it runs for each item. The other way round, the
        // first success would keep later curves from being written.
        for (InternalItemWidget* item : m_internalItems)
            written = item->writeToNode() || written;
    } else {
        for (ExternalItemWidget* item : m_externalItems)
            written = item->writeToNode() || written;
    }
    answer(written);
}

void CustomerPlotWidget::cancelClicked()
{
    answer(false);
}

// Records and signals the answer but leaves the dialog open; finish() turns m_keep into the result
// code.
void CustomerPlotWidget::answer(bool keep)
{
    if (m_finished)
        return;
    m_keep = keep;
    emit signal_deleteCustomerPlotWidget(keep);
}

void CustomerPlotWidget::finish()
{
    // Set before done(), so that an answer raised during or after closing sends no further signal.
    m_finished = true;
    done(m_keep ? QDialog::Accepted : QDialog::Rejected);
}

// Escape and the window's close button arrive here without passing through Cancel, so the answer
// is sent first for them as well.
void CustomerPlotWidget::reject()
{
    cancelClicked();
    QDialog::reject();
}
