// Context menus of the import grid: the cells and both headers offer the
// role and editing tools that fit them.

#include "import/LoadDataFromExcelDlg2.h"

#include "import/ImportMessages.h"

#include "tables/ImportTableModels.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace {

// Header menus act on the clicked section, unless it already belongs to a
// selection that spans the whole other axis.
void selectForHeader(QTableView* view, Qt::Orientation orientation, int clicked)
{
    // A view has no selection model until a model is set; that case is treated as an empty
    // selection.
    const QModelIndexList indexes = view->selectionModel() ? view->selectionModel()->selectedIndexes()
                                                           : QModelIndexList();
    const bool columns = orientation == Qt::Horizontal;
    auto select = [&] {
        // logicalIndexAt gives -1 for a click beyond the last section; the current selection then
        // stays untouched.
        if (clicked < 0)
            return;
        if (columns)
            view->selectColumn(clicked);
        else
            view->selectRow(clicked);
    };
    if (indexes.isEmpty()) {
        select();
        return;
    }
    // low and high collect the extent of the selection across the clicked axis: the rows reached
    // when a column header was clicked, the columns reached for a row header.
    int low = std::numeric_limits<int>::max();
    int high = -1;
    bool inSelection = false;
    for (const QModelIndex& index : indexes) {
        const int across = columns ? index.row() : index.column();
        low = std::min(low, across);
        high = std::max(high, across);
        inSelection = inSelection || (columns ? index.column() : index.row()) == clicked;
    }
    // With 10 rows, a selection reaching from row 0 to row 9 gives 9 - 0 + 1 = 10 and is kept if
    // it includes the clicked column, so a menu command can act on several columns at once. A
    // block over rows 2 to 5 gives 4 and is replaced by the clicked column alone.
    const int span = columns ? view->model()->rowCount() : view->model()->columnCount();
    if (high - low + 1 == span && inSelection)
        return;
    select();
}

} // namespace

// The menu owns the action, so the entry and its connection go away with the menu. The slot is
// connected through ImportMessages::guarded rather than directly, and a disabled entry stays
// visible but can't be triggered.
void loadDataFromExcelDlg2::addMenuEntry(QMenu& menu, const QString& icon, const QString& text,
                                         void (loadDataFromExcelDlg2::*slot)(), bool enabled)
{
    QAction* action = menu.addAction(QIcon(QStringLiteral(":/res/") + icon), text);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, ImportMessages::guarded(this, slot));
}

void loadDataFromExcelDlg2::addClipboardEntries(QMenu& menu)
{
    addMenuEntry(menu, QStringLiteral("cut.png"), tr("Cut"), &loadDataFromExcelDlg2::on_btn_cut_clicked);
    addMenuEntry(menu, QStringLiteral("copy.png"), tr("Copy"), &loadDataFromExcelDlg2::on_btn_copy_clicked);
    addMenuEntry(menu, QStringLiteral("paste.png"), tr("Paste"), &loadDataFromExcelDlg2::on_btn_paste_clicked);
}

// Reads the selection while building, so the header handler has to settle the selection before
// calling this. The caller owns the returned menu.
std::unique_ptr<QMenu> loadDataFromExcelDlg2::columnMenu()
{
    const bool oneColumn = selectedColumns().size() == 1;
    auto menu = std::make_unique<QMenu>();
    // The names of samples stand in a column, one per row, which is why this entry runs
    // ConvertRowNames; the row menu has the mirror case with ConvertColNames.
    addMenuEntry(*menu, QStringLiteral("Names.png"), tr("Sample Names"), &loadDataFromExcelDlg2::ConvertRowNames);
    addMenuEntry(*menu, QStringLiteral("Y.png"), tr("Y Variable"), &loadDataFromExcelDlg2::ConvertY);
    addMenuEntry(*menu, QStringLiteral("X.png"), tr("X Variable"), &loadDataFromExcelDlg2::ConvertX);
    addMenuEntry(*menu, QStringLiteral("exclude_Btn.png"), tr("Exclude"), &loadDataFromExcelDlg2::ExcludeCols);
    menu->addSeparator();
    addMenuEntry(*menu, QStringLiteral("deleteCol.png"), tr("Delete column"),
                 &loadDataFromExcelDlg2::on_btn_delete_clicked);
    addMenuEntry(*menu, QStringLiteral("InsertFixCol.png"), tr("Insert column"),
                 &loadDataFromExcelDlg2::on_btn_insertCol_clicked);
    addMenuEntry(*menu, QStringLiteral("index123.png"), tr("Insert Sample Index"),
                 &loadDataFromExcelDlg2::on_btn_insertSampleIndex_clicked);
    // Sorting is offered only for a single selected column, which supplies the sort key.
    addMenuEntry(*menu, QStringLiteral("incsort.png"), tr("Sort Ascending"),
                 &loadDataFromExcelDlg2::on_btn_oderAscending_clicked, oneColumn);
    addMenuEntry(*menu, QStringLiteral("decsort.png"), tr("Sort Descending"),
                 &loadDataFromExcelDlg2::on_btn_oderDescending_clicked, oneColumn);
    menu->addSeparator();
    addClipboardEntries(*menu);
    return menu;
}

// Like columnMenu, this takes its enabled states from the selection at the time of the call, so
// the selection must be final by then.
std::unique_ptr<QMenu> loadDataFromExcelDlg2::rowMenu()
{
    const QList<int> rows = selectedRows();
    // Without a model this is -1, which matches no real row.
    const int last = m_model ? m_model->rowCount() - 1 : -1;
    auto menu = std::make_unique<QMenu>();
    addMenuEntry(*menu, QStringLiteral("Names.png"), tr("Variable Names"), &loadDataFromExcelDlg2::ConvertColNames);
    addMenuEntry(*menu, QStringLiteral("xAxis.png"), tr("Axis"), &loadDataFromExcelDlg2::ConvertXAxis);
    addMenuEntry(*menu, QStringLiteral("Samples.png"), tr("Samples"), &loadDataFromExcelDlg2::ConvertSample);
    addMenuEntry(*menu, QStringLiteral("exclude_Btn.png"), tr("Exclude"), &loadDataFromExcelDlg2::ExcludeRows);
    menu->addSeparator();
    addMenuEntry(*menu, QStringLiteral("delete.png"), tr("Delete row"), &loadDataFromExcelDlg2::on_btn_delete_clicked);
    addMenuEntry(*menu, QStringLiteral("InsertFixRow.png"), tr("Insert row"),
                 &loadDataFromExcelDlg2::on_btn_insertRow_clicked);
    addMenuEntry(*menu, QStringLiteral("index123H.png"), tr("Insert Variable Index"),
                 &loadDataFromExcelDlg2::on_btn_insertVariableIndex_clicked);
    // A selection that includes the top row has no room to move up; the entry below applies the
    // same rule to the last row.
    addMenuEntry(*menu, QStringLiteral("up.png"), tr("Shift Up"), &loadDataFromExcelDlg2::on_btn_Up_clicked,
                 !rows.contains(0));
    addMenuEntry(*menu, QStringLiteral("down.png"), tr("Shift Down"), &loadDataFromExcelDlg2::on_btn_Down_clicked,
                 !rows.contains(last));
    // Needs two rows or more, in line with on_btn_Average_clicked, which returns without asking
    // for fewer than two.
    addMenuEntry(*menu, QStringLiteral("average-sample.png"), tr("Average Samples"),
                 &loadDataFromExcelDlg2::on_btn_Average_clicked, rows.size() > 1);
    menu->addSeparator();
    addClipboardEntries(*menu);
    return menu;
}

// Whole columns are tested first, so they win if both lists are filled. Without whole columns or
// rows only the clipboard entries are offered, as the role tools work on complete rows or columns.
void loadDataFromExcelDlg2::on_dataPreviewTabMenu(const QPoint& pos)
{
    if (!selectedColumns().isEmpty()) {
        on_dataPreviewHHeaderTabMenu(pos);
        return;
    }
    if (!selectedRows().isEmpty()) {
        on_dataPreviewVHeaderTabMenu(pos);
        return;
    }
    QMenu menu;
    addClipboardEntries(menu);
    // exec expects global coordinates, while pos is relative to a widget, so the cursor position
    // is used.
    menu.exec(QCursor::pos());
}

void loadDataFromExcelDlg2::on_dataPreviewHHeaderTabMenu(const QPoint& pos)
{
    if (!m_model)
        return;
    // This must come before columnMenu, whose enabled states and slots depend on the resulting
    // selection.
    selectForHeader(Tabview, Qt::Horizontal, Tabview->horizontalHeader()->logicalIndexAt(pos));
    // exec blocks until the menu closes, and the temporary pointer lives to the end of this
    // statement, so the menu outlasts the user's choice and is then deleted.
    columnMenu()->exec(QCursor::pos());
}

void loadDataFromExcelDlg2::on_dataPreviewVHeaderTabMenu(const QPoint& pos)
{
    if (!m_model)
        return;
    // The same order as for columns: settle the selected rows first, then build the menu from
    // them.
    selectForHeader(Tabview, Qt::Vertical, Tabview->verticalHeader()->logicalIndexAt(pos));
    rowMenu()->exec(QCursor::pos());
}
