/*
 * Turns an editable matrix window into a picker by cutting its editing, menu and freezing
 * connections, then translates between the centre table's selection and range text. A pick by the
 * user reaches the handler of the current mode, which stores the text and emits
 * updateLineEditContents. In the other direction selectRows and selectCols set the selection
 * without that signal, so a text edit and the table can drive each other without a loop.
 */
#include "DataTableForSelect.h"

#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPushButton>
#include <QRegExpValidator>

#include <set>

// Without a freeze table the constructor stops early; getTableView then returns null, and the
// selection methods do nothing.
DataTableForSelect::DataTableForSelect(VLT::Interfaces::NodeBase* node, bool rowMode)
    : MdiChildMatrix(node)
{
    // Closing the dialog frees the table with it, not a close of its own.
    setAttribute(Qt::WA_DeleteOnClose, false);
    FreezeTabeView* frame = freezeTable();
    if (frame == nullptr)
        return;
    // A double click on these headers would otherwise still run the frame's slots for fixed
    // columns and rows.
    disconnect(frame->fixColTable()->horizontalHeader(), &QHeaderView::sectionDoubleClicked, frame,
               &FreezeTabeView::on_addFixColHeader);
    disconnect(frame->fixRowTable()->verticalHeader(), &QHeaderView::sectionDoubleClicked, frame,
               &FreezeTabeView::on_addFixRowHeader);
    for (tableView* t : {frame->fixColTable(), frame->fixRowTable(), frame->centreTable()}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view and its two headers are separate widgets, each with a menu policy of its own.
        for (QWidget* w : {static_cast<QWidget*>(t), static_cast<QWidget*>(t->horizontalHeader()),
                           static_cast<QWidget*>(t->verticalHeader())})
            w->setContextMenuPolicy(Qt::NoContextMenu);
        // The keys that write into the matrix are cut off as well as the menus.
        for (const char* request : {SIGNAL(signal_paste()), SIGNAL(signal_cut()), SIGNAL(signal_replace()),
                                    SIGNAL(signal_check())})
            disconnect(t, request, frame, nullptr);
    }
    // The button found inside the centre view is its own corner button, distinct from the frame's
    // cornerButton below.
    if (auto* ownCorner = frame->centreTable()->findChild<QAbstractButton*>())
        ownCorner->setContextMenuPolicy(Qt::NoContextMenu);
    frame->cornerButton()->setContextMenuPolicy(Qt::NoContextMenu);
    // Picks are read from the centre's selection model, so the fixed tables take none themselves.
    frame->fixColTable()->setSelectionMode(QAbstractItemView::NoSelection);
    frame->fixRowTable()->setSelectionMode(QAbstractItemView::NoSelection);
    setRowSelectMode(rowMode);
}

QTableView* DataTableForSelect::getTableView() const
{
    return freezeTable() != nullptr ? freezeTable()->centreTable() : nullptr;
}

// Both handlers are disconnected first, so repeated calls never stack connections and one mode
// reports at a time. The connection belongs to the centre's present selection model; setting
// another model on the view would need a new call.
void DataTableForSelect::setRowSelectMode(bool rows)
{
    QTableView* centre = getTableView();
    if (centre == nullptr)
        return;
    centre->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns);
    QItemSelectionModel* selection = centre->selectionModel();
    disconnect(selection, &QItemSelectionModel::selectionChanged, this, &DataTableForSelect::getUserSelectedRows);
    disconnect(selection, &QItemSelectionModel::selectionChanged, this, &DataTableForSelect::getUserSelectedCols);
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            rows ? &DataTableForSelect::getUserSelectedRows : &DataTableForSelect::getUserSelectedCols);
}

// "3,,5" gives 3, 0, 5, and an empty text gives a single 0.
QList<int> DataTableForSelect::rangeNumbers(const QString& text)
{
    QList<int> numbers;
    for (const QString& piece : text.split(QLatin1Char(',')))
        numbers << piece.toInt();
    return numbers;
}

void DataTableForSelect::selectRows(const QList<int>& rows)
{
    select(rows, true);
}

void DataTableForSelect::selectCols(const QList<int>& cols)
{
    select(cols, false);
}

void DataTableForSelect::select(const QList<int>& numbers, bool rows)
{
    QTableView* centre = getTableView();
    if (centre == nullptr)
        return;
    QItemSelectionModel* selection = centre->selectionModel();
    // Only the clearing reaches the handler, which drops it; the selecting
    // below happens while it is disconnected.
    (rows ? m_ignoreRowSelection : m_ignoreColSelection) = true;
    selection->clearSelection();
    (rows ? m_ignoreRowSelection : m_ignoreColSelection) = false;
    // Emptying and refilling would otherwise report a partial text for each number selected.
    const auto handler = rows ? &DataTableForSelect::getUserSelectedRows : &DataTableForSelect::getUserSelectedCols;
    // The result tells whether this mode's handler was active; reconnecting regardless would add
    // the handler of the other mode.
    const bool wasConnected = disconnect(selection, &QItemSelectionModel::selectionChanged, this, handler);
    QAbstractItemModel* model = centre->model();
    for (int n : numbers) {
        // Number 3 becomes index 2. Number 0 becomes -1 and, like one past the end, gives an
        // invalid index that is skipped.
        const QModelIndex at = rows ? model->index(n - 1, 0) : model->index(0, n - 1);
        if (at.isValid())
            selection->select(at, QItemSelectionModel::Select
                                      | (rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
    }
    if (wasConnected)
        connect(selection, &QItemSelectionModel::selectionChanged, this, handler);
}

// Needs a centre table; the handlers that call this are connected after one was found. The set
// sorts the numbers and drops repeats: indexes 4, 0, 2 give "1,3,5".
QString DataTableForSelect::selectionText(bool rows) const
{
    QItemSelectionModel* selection = getTableView()->selectionModel();
    std::set<int> numbers;
    // Qt lists here just the rows selected across all columns, or the columns selected across all
    // rows.
    for (const QModelIndex& i : rows ? selection->selectedRows(0) : selection->selectedColumns(0))
        numbers.insert(rows ? i.row() : i.column());
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n + 1);
    return texts.join(QLatin1Char(','));
}

void DataTableForSelect::getUserSelectedRows(const QItemSelection&, const QItemSelection&)
{
    // select raises this flag around its clearing, so that the emptied selection does not
    // overwrite the stored text.
    if (m_ignoreRowSelection) {
        m_ignoreRowSelection = false;
        return;
    }
    m_rowsText = selectionText(true);
    emit updateLineEditContents();
}

void DataTableForSelect::getUserSelectedCols(const QItemSelection&, const QItemSelection&)
{
    if (m_ignoreColSelection) {
        m_ignoreColSelection = false;
        return;
    }
    m_colsText = selectionText(false);
    emit updateLineEditContents();
}

// The empty text passes, as do "1,,3" and a trailing comma; rangeNumbers turns the empty pieces
// into 0, which selects nothing.
QValidator* rangeTextValidator(QObject* parent)
{
    return new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")), parent);
}
