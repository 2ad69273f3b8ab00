/*
 * Drives a table dialog in which samples are reordered, averaged and given Y values, and checks
 * what it writes back. Editor owns the names, X matrix, Y matrix and titles and passes the dialog
 * pointers to them. Moving, sorting and averaging change names and X at once, whereas the tests
 * read Y and its titles after Ok. Slots are mostly called directly, and a responder answers any
 * prompt so that no test waits for a user. In the table, column 0 is the loading number, column 1
 * the name, and Y columns start at 2.
 */
#include "dataedit/inputYdlg.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A Y editor over one name column and a spectrum row per sample (row i of X
// holds i), with boxes recorded and the average asked answered with n.
struct Editor
{
    explicit Editor(const QStringList& samples)
        : names{samples}, x(arma::linspace<arma::vec>(0, double(samples.size() - 1), arma::uword(samples.size())))
    {
        // Two equal columns make each row a small spectrum; column 0 alone tells which sample a
        // row came from.
        x = arma::repmat(arma::mat(x.col(0)), 1, 2);
        // Set before the dialog is built, so prompts from its constructor are answered too. The
        // responder captures this Editor, hence the reset in the destructor.
        Prompt::setResponder([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                boxes << box->text();
                return int(QMessageBox::Ok);
            }
            if (auto* ask = qobject_cast<QInputDialog*>(&dialog)) {
                ask->setIntValue(groupSize);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        dlg = std::make_unique<inputYdlg>(QStringList{"Sample Name"}, &names, &yTitles, &x, &y);
    }
    ~Editor() { Prompt::setResponder({}); }

    QTableWidget* table() const { return dlg->Tabwidget; }
    // The table takes ownership of the new item and deletes the one it replaces.
    void setY(int row, int column, const QString& text) { table()->setItem(row, column, new QTableWidgetItem(text)); }
    // A cell without an item and a cell with empty text read the same.
    QString text(int row, int column) const
    {
        const QTableWidgetItem* item = table()->item(row, column);
        return item ? item->data(Qt::DisplayRole).toString() : QString();
    }
    QStringList headers() const
    {
        QStringList h;
        for (int c = 0; c < table()->columnCount(); ++c)
            h << table()->horizontalHeaderItem(c)->text();
        return h;
    }
    // Selecting through the model needs no mouse events; the Rows flag extends each index to its
    // full row, and clearing first keeps earlier selections out.
    void selectRows(std::initializer_list<int> rows)
    {
        table()->clearSelection();
        for (int r : rows)
            table()->selectionModel()->select(table()->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void selectColumn(int column)
    {
        table()->clearSelection();
        table()->selectionModel()->select(table()->model()->index(0, column),
                                          QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    // The current cell is where the top left field of the pasted block goes. Uses the
    // application's clipboard, so its former text is replaced.
    void paste(const QString& text, int row, int column)
    {
        QApplication::clipboard()->setText(text);
        table()->setCurrentCell(row, column);
        dlg->on_btn_pasteY_clicked();
    }

    QVector<QStringList> names;
    QStringList yTitles;
    arma::mat x;
    arma::mat y;
    QStringList boxes;
    int groupSize = 2;
    std::unique_ptr<inputYdlg> dlg;
};

} // namespace

TEST(InputYDialog, PastedValuesBecomeYOnOk)
{
    Editor e({"a", "b", "c"});
    EXPECT_EQ(e.dlg->windowTitle(), "Adjust the sample order and input Y values");
    EXPECT_EQ(e.headers(), (QStringList{"#", "Sample Name", "y"}));
    EXPECT_EQ(e.text(2, 0), "3");
    // No cell is current yet, so there is no place to paste to; setting one in paste enables the
    // button.
    EXPECT_FALSE(e.dlg->btn_pasteY->isEnabled());
    EXPECT_TRUE(e.dlg->btn_appendY->isEnabled());

    e.paste("1.5\r\n2\r\n3.25", 0, 2);
    EXPECT_TRUE(e.dlg->btn_pasteY->isEnabled());
    e.dlg->on_btn_ok_clicked();
    EXPECT_TRUE(e.boxes.isEmpty()) << e.boxes.join('|').toStdString();
    EXPECT_EQ(e.dlg->result(), QDialog::Accepted);
    // One column with a row per sample, hence the transposed row.
    EXPECT_TRUE(arma::approx_equal(e.y, arma::mat{1.5, 2, 3.25}.t(), "absdiff", 0.0));
    EXPECT_EQ(e.yTitles, QStringList{"y"});
}

TEST(InputYDialog, PasteSplitsByTheFirstSeparatorAndStaysInsideTheYColumns)
{
    const struct {
        const char* clip;
        int column;
        QStringList yRow0;
    } cases[] = {
        {"1;2;3", 2, {"1", "2"}},    // the third field has no column
        {"4\t5", 1, {"5", ""}},      // the name column is skipped
        {"1,5", 2, {"1", "5"}},      // a decimal comma is two fields
        {"7 8;9", 2, {"7 8", "9"}},  // ";" comes before " "
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        Editor e({"a", "b"});
        // A second Y column gives the fields columns 2 and 3 to land in.
        e.dlg->on_btn_appendY_clicked();
        // In the second case the paste starts at the name column: 4 falls on it and is dropped, 5
        // lands in the first Y column.
        e.paste(c.clip, 0, c.column);
        EXPECT_EQ((QStringList{e.text(0, 2), e.text(0, 3)}), c.yRow0);
        EXPECT_EQ(e.text(0, 1), "a");
        EXPECT_EQ(e.text(1, 2), "");
    }
}

// A block copied from a spreadsheet ends in a line break; the row below the
// block keeps its value.
TEST(InputYDialog, AClosingLineBreakLeavesTheRowBelowThePastedBlock)
{
    for (const char* clip : {"1\n", "1\r\n"}) {
        SCOPED_TRACE(clip);
        Editor e({"a", "b", "c"});
        e.paste("7\n8\n9", 0, 2);
        // The break after 1 could be taken for a second, empty line that would blank the 8 below.
        e.paste(clip, 0, 2);
        EXPECT_EQ((QStringList{e.text(0, 2).trimmed(), e.text(1, 2), e.text(2, 2)}), (QStringList{"1", "8", "9"}));
    }
}

TEST(InputYDialog, YColumnsAreNamedOnceAndRenamedByTheirHeader)
{
    Editor e({"a", "b"});
    e.dlg->on_btn_appendY_clicked();
    e.dlg->on_btn_appendY_clicked();
    e.selectColumn(3);
    EXPECT_TRUE(e.dlg->btn_deleteY->isEnabled());
    // Column 3 goes, and the column appended next is y4: numbers are not used again after a
    // deletion, so titles stay distinct.
    e.dlg->on_btn_deleteY_clicked();
    e.dlg->on_btn_appendY_clicked();
    EXPECT_EQ(e.headers(), (QStringList{"#", "Sample Name", "y", "y3", "y4"}));

    // Blank keeps the title; blanks around a new one are dropped.
    e.dlg->on_horizontalHeaderDoubleClicked(1);
    // The name column's header cannot be edited, so no editor is opened.
    EXPECT_EQ(e.dlg->m_headerEditor, nullptr);
    e.dlg->on_horizontalHeaderDoubleClicked(2);
    ASSERT_NE(e.dlg->m_headerEditor, nullptr);
    EXPECT_EQ(e.dlg->m_headerEditor->text(), "y");
    e.dlg->m_headerEditor->setText("   ");
    e.dlg->onHHeaderModified();
    EXPECT_EQ(e.headers().at(2), "y");
    e.dlg->on_horizontalHeaderDoubleClicked(2);
    e.dlg->m_headerEditor->setText("  protein ");
    e.dlg->onHHeaderModified();
    // Cell values r + c give rows 2, 3, 4 and 3, 4, 5, so a swapped row or column would show.
    for (int r = 0; r < 2; ++r)
        for (int c = 2; c < 5; ++c)
            e.setY(r, c, QString::number(r + c));
    e.dlg->on_btn_ok_clicked();
    EXPECT_EQ(e.yTitles, (QStringList{"protein", "y3", "y4"}));
    EXPECT_TRUE(arma::approx_equal(e.y, arma::mat{{2, 3, 4}, {3, 4, 5}}, "absdiff", 0.0));
}

TEST(InputYDialog, UpMovesSelectedRowsWithTheirNamesAndSpectra)
{
    Editor e({"a", "b", "c", "d"});
    e.setY(1, 2, "10");
    e.selectRows({1, 2});
    EXPECT_TRUE(e.dlg->btn_Up->isEnabled());
    EXPECT_TRUE(e.dlg->btn_Average->isEnabled());
    e.dlg->on_btn_Up_clicked();
    // Rows 1 and 2 move as a block past the row above them: a, b, c, d becomes b, c, a, d. Number,
    // Y value and X row move along.
    EXPECT_EQ(e.names.first(), (QStringList{"b", "c", "a", "d"}));
    EXPECT_EQ(e.text(0, 0), "2");
    EXPECT_EQ(e.text(0, 2), "10");
    EXPECT_TRUE(arma::approx_equal(e.x.col(0), arma::vec{1, 2, 0, 3}, "absdiff", 0.0));
    QList<int> selected;
    for (const QModelIndex& i : e.table()->selectionModel()->selectedRows())
        selected << i.row();
    // The order in which selectedRows reports rows is not relied on.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{0, 1}));
    // The block touches the top and cannot go further. The selection moved with it, so Down brings
    // back the first order without selecting again.
    EXPECT_FALSE(e.dlg->btn_Up->isEnabled());
    e.dlg->on_btn_Down_clicked();
    EXPECT_EQ(e.names.first(), (QStringList{"a", "b", "c", "d"}));
}

TEST(InputYDialog, SortingIsByColumnKindWithTheOrderOfEqualKeys)
{
    const struct {
        QStringList names;
        QStringList y;
        int column;
        bool ascending;
        QStringList order;
    } cases[] = {
        {{"a", "b", "c"}, {"2", "1", "2"}, 2, true, {"b", "c", "a"}},
        {{"a", "b", "c"}, {"2", "1", "2"}, 2, false, {"a", "c", "b"}},
        {{"b", "C", "a"}, {"1", "2", "3"}, 1, true, {"C", "a", "b"}},
        {{"a", "b", "c"}, {"x", "-1", ""}, 2, true, {"b", "c", "a"}},  // no number sorts as 0
    };
    for (const auto& c : cases) {
        Editor e(c.names);
        for (int r = 0; r < c.y.size(); ++r)
            e.setY(r, 2, c.y.at(r));
        e.selectColumn(c.column);
        ASSERT_TRUE(e.dlg->btn_oderAscending->isEnabled());
        // Equal keys keep their order when descending and are reversed when ascending: with Y of
        // 2, 1, 2 for a, b, c, descending gives a, c, b and ascending b, c, a. Names compare by
        // case, so C comes before a.
        c.ascending ? e.dlg->on_btn_oderAscending_clicked() : e.dlg->on_btn_oderDescending_clicked();
        EXPECT_EQ(e.names.first(), c.order);
        // X follows: its rows held the old positions.
        for (int r = 0; r < c.order.size(); ++r)
            EXPECT_EQ(e.x(r, 0), double(c.names.indexOf(c.order.at(r))));
        // "#" ascending restores the loading order.
        e.selectColumn(0);
        e.dlg->on_btn_oderAscending_clicked();
        EXPECT_EQ(e.names.first(), c.names);
    }
}

TEST(InputYDialog, AverageCutsTheSelectionIntoGroupsOfN)
{
    const struct {
        int rows;
        int n;
        QStringList y;
        QStringList kept;
        QStringList yAfter;
    } cases[] = {
        {4, 3, {"1", "2", "3", "7"}, {"s0", "s3"}, {"2", "7"}},
        {5, 3, {"1", "2", "3", "4", "8"}, {"s0", "s3"}, {"2", "6"}},
        {3, 3, {"1", "", "3"}, {"s0"}, {"2"}},
        {2, 2, {"", "x"}, {"s0"}, {""}},
    };
    for (const auto& c : cases) {
        QStringList names;
        for (int r = 0; r < c.rows; ++r)
            names << QStringLiteral("s%1").arg(r);
        Editor e(names);
        e.groupSize = c.n;
        for (int r = 0; r < c.rows; ++r)
            e.setY(r, 2, c.y.at(r));
        e.table()->selectAll();
        // Selected rows are cut into runs of n and the last run may be shorter: five rows with n =
        // 3 give 1, 2, 3 and 4, 8, so Y becomes 2 and 6. Each run keeps its first name. Cells
        // without a number are left out of the mean, and a run with none stays blank.
        e.dlg->on_btn_Average_clicked();
        EXPECT_EQ(e.names.first(), c.kept);
        ASSERT_EQ(e.table()->rowCount(), c.kept.size());
        for (int r = 0; r < c.kept.size(); ++r)
            EXPECT_EQ(e.text(r, 2), c.yAfter.at(r));
        ASSERT_EQ(e.x.n_rows, arma::uword(c.kept.size()));
        // Rows 0..n-1 average to (n-1)/2.
        EXPECT_DOUBLE_EQ(e.x(0, 0), (c.n - 1) / 2.0);
        EXPECT_TRUE(e.table()->selectionModel()->selectedIndexes().isEmpty());
    }
}

TEST(InputYDialog, OkRefusesCellsThatHoldNoNumber)
{
    Editor e({"a", "b"});
    e.setY(0, 2, "1");
    e.setY(1, 2, "1,5");
    e.dlg->on_btn_ok_clicked();
    // The box counts rows from 1, so row index 1 is reported as 2, while column index 2 stays 2.
    // The decimal comma is refused, and so is the empty cell below.
    EXPECT_EQ(e.boxes, QStringList{"Invalid Y value at cell(2, 2)."});
    EXPECT_NE(e.dlg->result(), QDialog::Accepted);
    e.setY(1, 2, "");
    e.dlg->on_btn_ok_clicked();
    EXPECT_EQ(e.boxes.last(), "Invalid Y value at cell(2, 2).");
    // Blanks around a number and an exponent are accepted, giving 20.
    e.setY(1, 2, " 2e1 ");
    e.dlg->on_btn_ok_clicked();
    EXPECT_EQ(e.dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(arma::approx_equal(e.y, arma::mat{1, 20}.t(), "absdiff", 0.0));

    // Without Y columns: an empty Y and no titles.
    Editor none({"a"});
    none.selectColumn(2);
    // Removes the one Y column. With no cells left to check, Ok still accepts.
    none.dlg->on_btn_deleteY_clicked();
    none.dlg->on_btn_ok_clicked();
    EXPECT_TRUE(none.y.is_empty());
    EXPECT_TRUE(none.yTitles.isEmpty());
    EXPECT_EQ(none.dlg->result(), QDialog::Accepted);
}

TEST(InputYDialog, NamesThatDoNotFitLeaveTheTableEmpty)
{
    QStringList boxes;
    // Both boxes appear while the dialogs are being built, so the responder comes first. It refers
    // to the local list and is removed before that goes out of scope.
    Prompt::setResponder([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    QStringList titles;
    arma::mat y;
    // Two titles and two name columns, but the columns hold 2 and 1 names and so cannot form rows.
    // X is passed as null in both dialogs.
    QVector<QStringList> two{{"a", "b"}, {"c"}};
    inputYdlg mismatch({"one", "two"}, &two, &titles, nullptr, &y);
    QVector<QStringList> empty;
    inputYdlg nothing({}, &empty, &titles, nullptr, &y);
    Prompt::setResponder({});
    EXPECT_EQ(boxes, (QStringList{"The size Sample Names doesn't match", "The size Sample Names is empty"}));
    EXPECT_EQ(mismatch.Tabwidget->rowCount(), 0);
    EXPECT_EQ(nothing.Tabwidget->rowCount(), 0);
}
