// The row, column and row-column range dialogs and their selection table.
#include "dialogs/DataTableForSelect.h"
#include "dialogs/DefineRowColRangeDlg.h"
#include "dialogs/DefineRowRangeDlg.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrix.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

// The 10 rows and 4 columns set the limits that the expected ranges below rely on. The values are
// random, so tests may compare them only with themselves. The caller must keep the node alive
// longer than the dialog built on it.
std::unique_ptr<NodeMatrix> tenByFour()
{
    return std::make_unique<NodeMatrix>(QStringLiteral("M"), arma::mat(10, 4, arma::fill::randu), true, true);
}

QTableView* centreOf(DataTableForSelect* table)
{
    return table->getTableView();
}

// 0-based rows (columns) wholly selected in the centre, ascending.
std::vector<int> selectedLines(DataTableForSelect* table, bool rows)
{
    QItemSelectionModel* s = centreOf(table)->selectionModel();
    std::vector<int> out;
    for (const QModelIndex& i : rows ? s->selectedRows(0) : s->selectedColumns(0))
        out.push_back(rows ? i.row() : i.column());
    // The selection model promises no order, so the result is sorted before it is compared with a
    // fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

// A user's own choice of rows in the centre.
void pickRows(DataTableForSelect* table, std::initializer_list<int> rows)
{
    QTableView* centre = centreOf(table);
    // Select without Clear adds each row to those already chosen. This goes through the selection
    // model, so it needs no visible table.
    for (int r : rows)
        centre->selectionModel()->select(centre->model()->index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void clickRow(DataTableForSelect* table, int row)
{
    // A real click, unlike pickRows: it passes through the view's own selection rules and replaces
    // the earlier choice. The dialog must be shown first, because the click position comes from
    // the laid-out row.
    QTableView* centre = centreOf(table);
    QTest::mouseClick(centre->viewport(), Qt::LeftButton, Qt::NoModifier,
                      centre->visualRect(centre->model()->index(row, 0)).center());
}

} // namespace

// The text counts lines from 1, the selection from 0. Typed text is kept as it is, with its order
// and repeats, while a choice made in the table rewrites it in ascending order.
TEST(DefineRangeDlgs, RowTextAndSelectionFollowEachOther)
{
    struct Case
    {
        const char* what;
        QString initial;
        std::function<void(DefineRowRangeDlg&)> act;
        QString text;
        std::vector<int> rows;
    };
    // Keys are sent one by one, so each partial text meets the same input checks as a user's
    // typing; setText() would go round a validator. Only the pointer is captured, so keys must be
    // a string literal or live as long as the returned function.
    const auto type = [](const char* keys) {
        return [keys](DefineRowRangeDlg& d) { QTest::keyClicks(d.m_rangeLineEdit, keys); };
    };
    // Partial texts matter in these cases. Typing 12 passes through 1, which is a valid row, but
    // 12 exceeds the 10 rows, so nothing may stay selected. In 2a the letter is dropped and the 2
    // still selects index 1.
    const std::vector<Case> cases = {
        {"typed text selects its rows and stays as typed", "", type("3,1,3"), "3,1,3", {0, 2}},
        {"rows chosen by hand give ascending text", "", [](DefineRowRangeDlg& d) { pickRows(d.table(), {4, 1, 8}); },
         "2,5,9", {1, 4, 8}},
        {"clearing the choice empties the text", "", [](DefineRowRangeDlg& d) {
             pickRows(d.table(), {4, 1});
             centreOf(d.table())->clearSelection();
         },
         "", {}},
        {"a click replaces what was typed", "", [](DefineRowRangeDlg& d) {
             QTest::keyClicks(d.m_rangeLineEdit, "1,3");
             clickRow(d.table(), 4);
         },
         "5", {4}},
        {"a leading 0 is refused", "", type("0"), "", {}},
        {"a leading comma is refused", "", type(","), "", {}},
        {"1,0 is taken; 0 selects nothing", "", type("1,0"), "1,0", {0}},
        {"a number beyond the rows selects nothing and stays", "", type("12"), "12", {}},
        {"letters are refused", "", type("2a"), "2", {1}},
        {"the initial text is shown as the selection", "7,2", [](DefineRowRangeDlg&) {}, "7,2", {1, 6}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh node and dialog, so no text or selection carries over from the
        // case before.
        auto node = tenByFour();
        DefineRowRangeDlg d(node.get(), c.initial);
        d.show();
        c.act(d);
        EXPECT_EQ(d.m_rangeLineEdit->text(), c.text) << c.what;
        EXPECT_EQ(selectedLines(d.table(), true), c.rows) << c.what;
    }
}

TEST(DefineRangeDlgs, ColumnDialogWorksOnColumns)
{
    auto node = tenByFour();
    DefineColRangeDlg d(node.get(), "4,2");
    EXPECT_EQ(d.windowTitle(), "Column Range Definition");
    EXPECT_EQ(selectedLines(d.table(), false), (std::vector<int>{1, 3}));
    QTableView* centre = centreOf(d.table());
    // Adding index 2 to the selected 1 and 3 rewrites the whole text from the selection, so the
    // initial order 4,2 is lost and 2,3,4 results.
    centre->selectionModel()->select(centre->model()->index(0, 2),
                                     QItemSelectionModel::Select | QItemSelectionModel::Columns);
    EXPECT_EQ(d.m_rangeLineEdit->text(), "2,3,4");
    EXPECT_EQ(d.sizeHint(), QSize(1200, 800));
}

TEST(DefineRangeDlgs, SelectionTableIsReadOnly)
{
    auto node = tenByFour();
    DefineRowRangeDlg d(node.get(), "");
    d.show();
    FreezeTabeView* frame = d.table()->freezeTable();
    // The frozen view consists of several tables, and each table and header has its own context
    // menu policy, so all are checked one by one.
    for (tableView* t : {frame->centreTable(), frame->fixColTable(), frame->fixRowTable()}) {
        EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (QWidget* w : {static_cast<QWidget*>(t), static_cast<QWidget*>(t->horizontalHeader()),
                           static_cast<QWidget*>(t->verticalHeader())})
            EXPECT_EQ(w->contextMenuPolicy(), Qt::NoContextMenu);
    }
    EXPECT_EQ(frame->cornerButton()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(frame->fixColTable()->selectionMode(), QAbstractItemView::NoSelection);
    // The double clicks are emitted as signals, with no need to hit a header by mouse. The null
    // titleEditor() afterwards shows that no title can be edited here.
    emit frame->fixColTable()->horizontalHeader()->sectionDoubleClicked(0);
    emit frame->fixRowTable()->verticalHeader()->sectionDoubleClicked(0);
    EXPECT_EQ(frame->titleEditor(), nullptr);
    // The keys that write are cut off: pasting changes nothing.
    const double before = node->getMat(0, 0);
    QTest::keyClick(frame->centreTable(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(frame->centreTable(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(node->getMat(0, 0), before);
}

TEST(DefineRangeDlgs, RowColDialogStepsAndSwitchesType)
{
    auto node = tenByFour();
    DefineRowColRangeDlg d(node.get(), "");
    d.show();
    EXPECT_EQ(d.windowTitle(), "Row Col Range Definition");
    EXPECT_EQ(d.m_nameLineEdit->text(), "New Matrix");
    EXPECT_TRUE(d.m_rowRangeRadio->isChecked());
    // The dialog starts as a RowSet, where only rows can be chosen, so the radio is checked but
    // locked.
    EXPECT_FALSE(d.m_rowRangeRadio->isEnabled());
    EXPECT_FALSE(d.m_colsLineEdit->isEnabled());

    struct Step
    {
        int every;
        QString text;
    };
    // A step of n lists row 1 and then every n-th row up to 10: 3 gives 1,4,7,10, and 4 gives
    // 1,5,9 because 13 is too far. A step of 20 leaves row 1 alone. After it, 1 and 0 still show 1
    // and do not list every row.
    for (const Step& s : std::vector<Step>{{3, "1,4,7,10"}, {20, "1"}, {1, "1"}, {0, "1"}, {4, "1,5,9"}}) {
        d.m_rowEverySpinBox->setValue(s.every);
        EXPECT_EQ(d.m_rowsLineEdit->text(), s.text) << s.every;
    }
    EXPECT_EQ(selectedLines(d.m_table, true), (std::vector<int>{0, 4, 8}));

    // To ColSet: the rows text goes, the table picks columns.
    d.m_typeComboBox->setCurrentText("ColSet");
    EXPECT_TRUE(d.m_rowsLineEdit->text().isEmpty());
    EXPECT_TRUE(d.m_colRangeRadio->isChecked());
    EXPECT_TRUE(d.m_colsLineEdit->isEnabled());
    EXPECT_FALSE(d.m_rowsLineEdit->isEnabled());
    EXPECT_EQ(d.m_rowEverySpinBox->value(), 0);
    d.m_colEverySpinBox->setValue(2);
    EXPECT_EQ(d.m_colsLineEdit->text(), "1,3");
    // Fetched once and used again after later type changes, so the dialog has to keep this view
    // and change only its selection behaviour.
    QTableView* centre = centreOf(d.m_table);
    EXPECT_EQ(centre->selectionBehavior(), QAbstractItemView::SelectColumns);
    centre->selectionModel()->select(centre->model()->index(0, 3),
                                     QItemSelectionModel::Select | QItemSelectionModel::Columns);
    // The picked column joins those set by the step, so the text no longer has to follow the spin
    // box.
    EXPECT_EQ(d.m_colsLineEdit->text(), "1,3,4");
    d.m_typeComboBox->setCurrentText("RowSet");
    EXPECT_TRUE(d.m_colsLineEdit->text().isEmpty());
    EXPECT_EQ(centre->selectionBehavior(), QAbstractItemView::SelectRows);

    // SubSet: the radio decides which text the table fills; the other keeps its own.
    d.m_typeComboBox->setCurrentText("SubSet");
    EXPECT_TRUE(d.m_rowRangeRadio->isEnabled());
    EXPECT_TRUE(d.m_colEveryLabel->isEnabled());
    EXPECT_FALSE(d.m_colEverySpinBox->isEnabled());
    QTest::keyClicks(d.m_rowsLineEdit, "2,6");
    d.m_colRangeRadio->setChecked(true);
    EXPECT_FALSE(d.m_rowsLineEdit->isEnabled());
    EXPECT_TRUE(d.m_colEverySpinBox->isEnabled());
    // The column radio is on by now, so clearing the table may touch only the columns text; the
    // typed 2,6 has to survive.
    centre->clearSelection();
    centre->selectionModel()->select(centre->model()->index(0, 1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Columns);
    EXPECT_EQ(d.m_colsLineEdit->text(), "2");
    EXPECT_EQ(d.m_rowsLineEdit->text(), "2,6");

    // A new dialog starts as a RowSet, so its initial text is read as rows: 3,5 selects indexes 2
    // and 4.
    DefineRowColRangeDlg withText(node.get(), "3,5");
    EXPECT_EQ(selectedLines(withText.m_table, true), (std::vector<int>{2, 4}));
}
