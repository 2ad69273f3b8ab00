// Find, replace and range find of the editable matrix table.

#include "FindDialogs.h"
#include "FreezeTabeView.h"
#include "MatrixTableModels.h"
#include "TableSearch.h"
#include "TableViews.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QItemSelectionModel>

namespace {

// Supplies the matrix name that goes with a result list. A null model, a model of another type and
// a model without a matrix all give an empty string.
QString nodeName(QAbstractItemModel* model)
{
    auto* matrix = qobject_cast<MatrixTableModelBase*>(model);
    return matrix != nullptr && matrix->nodeMatrix() != nullptr ? matrix->nodeMatrix()->GetName() : QString();
}

} // namespace

findAndReplaceTabDlg* FreezeTabeView::findDialog() const
{
    return m_findDlg;
}

rangeFindDlg* FreezeTabeView::rangeDialog() const
{
    return m_rangeFindDlg;
}

void FreezeTabeView::showKeepingActiveTable(QWidget* dialog)
{
    // Showing the window re-activates the frame's tables; the search is meant
    // for the table the user was in.
    QTableView* active = m_activeTab;
    dialog->show();
    m_activeTab = active;
}

void FreezeTabeView::CentFind()
{
    openFindDialog(true);
}

void FreezeTabeView::CentReplace()
{
    openFindDialog(false);
}

// Keeps one window for both commands. While it is open, CentFind and CentReplace only switch its
// mode and bring it to the front.
void FreezeTabeView::openFindDialog(bool findMode)
{
    if (m_findDlg != nullptr) {
        m_findDlg->setFindMode(findMode);
        m_findDlg->raise();
        return;
    }
    m_findDlg = new findAndReplaceTabDlg(this, findMode, true);
    // The overload with a model is chosen because the hits can come from the centre or from a
    // fixed table, and the model tells which.
    connect(m_findDlg, &findAndReplaceTabDlg::selectedRowChanged, this,
            qOverload<QAbstractItemModel*, const QList<int>&, const QList<int>&>(&FreezeTabeView::selectFindIndex));
    showKeepingActiveTable(m_findDlg);
}

void FreezeTabeView::CentRangeFind()
{
    // One range window at a time: a repeated request leaves the open one as it is.
    if (m_rangeFindDlg != nullptr)
        return;
    m_rangeFindDlg = new rangeFindDlg(this);
    // This window sends rows and columns without a model. The matching overload applies them to
    // the centre, the table that slot_rangeFindAll searches.
    connect(m_rangeFindDlg, &rangeFindDlg::selectedRowChanged, this,
            qOverload<const QList<int>&, const QList<int>&>(&FreezeTabeView::selectFindIndex));
    showKeepingActiveTable(m_rangeFindDlg);
}

// The dialogs ask for their own closing: they go once their signal has returned.
void FreezeTabeView::slot_closeFindAndReplaceDlg()
{
    if (m_findDlg == nullptr)
        return;
    m_findDlg->hide();
    m_findDlg->deleteLater();
    // Cleared at once, although the object lives on until the event loop deletes it. From here the
    // search slots see no window and the next request builds a new one.
    m_findDlg = nullptr;
}

void FreezeTabeView::slot_closeRangeFindDlg()
{
    if (m_rangeFindDlg == nullptr)
        return;
    m_rangeFindDlg->hide();
    m_rangeFindDlg->deleteLater();
    m_rangeFindDlg = nullptr;
}

// Besides showing a hit, this sets where the next search starts, since the search slots pass the
// table's current cell. Repeated calls of slot_findNext therefore go on from the last hit.
void FreezeTabeView::goTo(QTableView* table, const QModelIndex& cell)
{
    table->setFocus();
    table->setCurrentIndex(cell);
}

void FreezeTabeView::slot_findNext()
{
    const QString text = m_findDlg != nullptr ? m_findDlg->findText() : QString();
    if (text.isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Please Input the Content to be Found!"));
        return;
    }
    QTableView* table = activeTable();
    if (table == nullptr)
        return;
    const QModelIndex found = findNextText(table->model(), table->currentIndex(), text);
    if (!found.isValid()) {
        Prompt::critical(nullptr, tr("Find"), tr("No Found!"));
        return;
    }
    goTo(table, found);
}

void FreezeTabeView::slot_findAll()
{
    // A missing window reads as empty text and ends in the warning below, so past that check
    // m_findDlg is known to be set.
    const QString text = m_findDlg != nullptr ? m_findDlg->findText() : QString();
    if (text.isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Please Input the Content to be Found!"));
        return;
    }
    QTableView* table = activeTable();
    if (table == nullptr)
        return;
    const QModelIndexList found = findAllText(table->model(), table->currentIndex(), text);
    if (found.isEmpty()) {
        Prompt::critical(nullptr, tr("Find"), tr("No Found!"));
        return;
    }
    goTo(table, found.first());
    // The model goes along with the hits, so that a pick in the list can come back through
    // selectedRowChanged and be matched to its table.
    m_findDlg->showResults(found, table->model(), nodeName(table->model()));
}

void FreezeTabeView::refuseReplacement()
{
    Prompt::warning(nullptr, tr("Replace"), tr("The Replaced Content is Illegal."));
}

// Replaces a single hit, searched from the current cell. The move to the hit comes before the
// replacement is checked, so the user sees the cell in question even when the replacement is empty
// or refused.
void FreezeTabeView::slot_replace()
{
    const QString text = m_findDlg != nullptr ? m_findDlg->findText() : QString();
    if (text.isEmpty()) {
        Prompt::warning(nullptr, tr("Replace"), tr("Please Input the Text to be Found."));
        return;
    }
    QTableView* table = activeTable();
    if (table == nullptr)
        return;
    const QModelIndex found = findNextText(table->model(), table->currentIndex(), text);
    if (!found.isValid()) {
        Prompt::critical(nullptr, tr("Replace"), tr("No Found!"));
        return;
    }
    goTo(table, found);
    const QString replacement = m_findDlg->replaceText();
    if (replacement.isEmpty()) {
        Prompt::warning(nullptr, tr("Replace"), tr("Please Input the Text to be Replaced."));
        return;
    }
    // A word never goes into a number cell (centre, X row, Y column): the cell keeps its value.
    bool isNumber = false;
    const double number = replacement.toDouble(&isNumber);
    bool written = false;
    if (table == m_centTab) {
        MatrixFixedCTableViewModel* centre = centreModel();
        // A centre cell is given the whole replacement as its value, not an edited text. Searching
        // for 2 and replacing with 7 passes 7 for a cell that shows 12, not 17.
        written = isNumber && centre != nullptr && centre->replaceCellValue(found, number);
    } else if (auto* model = qobject_cast<MatrixTableModelBase*>(table->model())) {
        // The fixed tables can hold words, so their model gets both texts and decides for itself.
        // False from it leads to the refusal message.
        written = model->replaceCellText(found, text, replacement);
    }
    if (!written) {
        refuseReplacement();
        return;
    }
    goTo(table, found);
}

// The checks run in a fixed order: a text to find, an active table, at least one hit, then a
// replacement. Nothing is written before all of them have passed.
void FreezeTabeView::slot_replaceAll()
{
    const QString text = m_findDlg != nullptr ? m_findDlg->findText() : QString();
    if (text.isEmpty()) {
        Prompt::critical(nullptr, tr("Replace"), tr("Please Input the Text to be Found."));
        return;
    }
    QTableView* table = activeTable();
    if (table == nullptr)
        return;
    // Remembered so that the user can be taken back to this cell at the end.
    const QModelIndex start = table->currentIndex();
    const QModelIndexList found = findAllText(table->model(), start, text);
    if (found.isEmpty()) {
        Prompt::warning(nullptr, tr("Replace"), tr("No Found!"));
        return;
    }
    const QString replacement = m_findDlg->replaceText();
    if (replacement.isEmpty()) {
        Prompt::warning(nullptr, tr("Replace"), tr("Please Input the Text to be Replaced."));
        return;
    }
    bool isNumber = false;
    const double number = replacement.toDouble(&isNumber);
    if (table == m_centTab) {
        MatrixFixedCTableViewModel* centre = centreModel();
        // The replacement is the same for every hit, so one test settles them all, and a word is
        // refused before the first cell is touched.
        if (!isNumber || centre == nullptr) {
            refuseReplacement();
            return;
        }
        centre->setCellsValue(found, number);
        Prompt::information(nullptr, tr("Replace"), tr("Replace Success."));
    } else if (auto* model = qobject_cast<MatrixTableModelBase*>(table->model())) {
        // The model gets the two texts, not the hits. For a fixed table the list found above only
        // shows that there is something to replace.
        if (!model->replaceAllText(text, replacement)) {
            refuseReplacement();
            return;
        }
    }
    // The index is built afresh from its row and column, because a QModelIndex kept from before an
    // edit may no longer be valid.
    goTo(table, table->model()->index(start.row(), start.column()));
}

void FreezeTabeView::slot_rangeFindNext()
{
    if (m_rangeFindDlg == nullptr)
        return;
    const double lower = m_rangeFindDlg->lower();
    const double upper = m_rangeFindDlg->upper();
    // Only reversed bounds are turned away. Equal ones, such as 5 and 5, go on to the search.
    if (lower > upper) {
        Prompt::warning(nullptr, tr("Warning!"),
                        tr("The Latter Value must be Larger than the Former One for Range Search."));
        return;
    }
    QTableView* table = activeTable();
    if (table == nullptr)
        return;
    const QModelIndex found = findNextInRange(table->model(), table->currentIndex(), lower, upper);
    if (!found.isValid()) {
        Prompt::critical(nullptr, tr("Find"), tr("No Found!"));
        return;
    }
    goTo(table, found);
}

void FreezeTabeView::slot_rangeFindAll()
{
    if (m_rangeFindDlg == nullptr)
        return;
    const double lower = m_rangeFindDlg->lower();
    const double upper = m_rangeFindDlg->upper();
    if (lower > upper) {
        Prompt::warning(nullptr, tr("Warning!"),
                        tr("The Latter Value must be Larger than the Former One for Range Search."));
        return;
    }
    // Searches the centre whichever table is active, unlike slot_rangeFindNext. Picks from this
    // result list arrive without a model and are applied to the centre, so hits from another table
    // would mark the wrong cells.
    const QModelIndexList found = findAllInRange(m_centTab->model(), m_centTab->currentIndex(), lower, upper);
    if (found.isEmpty()) {
        Prompt::critical(nullptr, tr("Find"), tr("No Found!"));
        return;
    }
    goTo(m_centTab, found.first());
    m_rangeFindDlg->showResults(found, m_centTab->model(), nodeName(m_centTab->model()));
}

// Marks the cells picked in a result list. The two lists run in parallel: rows 1, 4 with columns
// 0, 2 mean the cells (1, 0) and (4, 2). Lists of different lengths are refused, as some entry
// would have no partner.
void FreezeTabeView::selectFindIndex(QAbstractItemModel* model, const QList<int>& rows, const QList<int>& columns)
{
    if (model == nullptr || rows.isEmpty() || rows.size() != columns.size())
        return;
    QTableView* table = nullptr;
    // The table is recognised by its model. If none of the three shows that model any longer,
    // nothing is selected.
    for (QTableView* t : {static_cast<QTableView*>(m_centTab), static_cast<QTableView*>(m_fixColTab),
                          static_cast<QTableView*>(m_fixRowTab)})
        if (table == nullptr && t->model() == model)
            table = t;
    if (table == nullptr)
        return;
    QItemSelectionModel* selection = table->selectionModel();
    // Cleared once before the loop. Each Select then adds to the cells already marked, so all the
    // picks stay visible together.
    selection->clearSelection();
    for (int i = 0; i < rows.size(); ++i) {
        const QModelIndex cell = model->index(rows.at(i), columns.at(i));
        selection->select(cell, QItemSelectionModel::Select);
        // Every pick scrolls the view, which therefore ends at the last one.
        table->scrollTo(cell);
    }
}

void FreezeTabeView::selectFindIndex(const QList<int>& rows, const QList<int>& columns)
{
    selectFindIndex(m_centTab->model(), rows, columns);
}
