/*
 * Drives find, range find and replace through a FreezeTabeView on a small matrix and checks both
 * what is shown and what the matrix holds afterwards. Frame builds the node, the three models and
 * the view; a test then picks the active table and current cell with use(), fills a dialog with
 * find() or range(), and clicks a button by its label. Results are read back from the current
 * cell, the result list, the selection and the node. Message boxes go to one shared responder,
 * which Boxes installs, so a Boxes object must exist before a click that raises one.
 */
#include "tables/FindDialogs.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableSearch.h"
#include "tables/TableViews.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <limits>

using VLT::Interfaces::NodeMatrix;

namespace {

using Cell = std::pair<int, int>;
using Cells = std::vector<Cell>;
// No model cell has these coordinates, so the value serves both as "start without a current cell"
// and as the answer of current() when there is none.
const Cell none{-1, -1};

// 4 x 5 with a name row (ABC, abd, v3, v4, v5), an X row (400 ... 440), a name
// column (s1, abc, s3, 0.5x) and a Y column (0.5, 1.5, 2.5, 3.5).
std::unique_ptr<NodeMatrix> searchMatrix()
{
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("M"));
    // The expected cells in the tests are read off these values, so a change here moves them. For
    // example, 1 stands at (0, 2) and (2, 1), and ten cells have a text that begins with "1".
    const arma::mat data = {{6, 12.5, 1, 3, 4},
                            {2.51, 7, 8, 1.234567, 2.5e-05},
                            {2.5, 1, 9, 99, 10},
                            {11, 13, 14, 15, 17}};
    // EXPECT is needed here: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(node->resetData(QStringLiteral("M"), data, {QStringList{"s1", "abc", "s3", "0.5x"}},
                                {QStringList{"ABC", "abd", "v3", "v4", "v5"}}, {"id"}, {"name"}, {},
                                arma::mat(arma::colvec{0.5, 1.5, 2.5, 3.5}), {"y1"},
                                arma::mat{{400, 410, 420, 430, 440}}, {"nm"}, nullptr, false));
    return node;
}

// Members are destroyed in reverse order: the view first, then the models it points to, and the
// project with its node last. Keep the declarations in this order.
struct Frame
{
    VLT::Interfaces::NodeProject project{QStringLiteral("P")};
    NodeMatrix* node = nullptr;
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel cols;
    MatrixFixedHTableViewModel rows;
    std::unique_ptr<FreezeTabeView> view;

    Frame()
    {
        // The raw pointer is kept for reading values back after the unique_ptr has let go and the
        // node has been handed to the project as a child.
        node = searchMatrix().release();
        project.PushBackChildNode(node);
        centre.setNodeMatrix(node);
        cols.setNodeMatrix(node);
        rows.setNodeMatrix(node);
        view = std::make_unique<FreezeTabeView>(&centre, &cols, &rows);
        view->resize(700, 400);
        view->show();
    }
    tableView* table(int which) const
    {
        return which == 0 ? view->centreTable() : which == 1 ? view->fixRowTable() : view->fixColTable();
    }
    // Makes the table active with the given current cell (none: no current cell).
    tableView* use(int which, Cell current) const
    {
        // The focus event is sent straight to the table, so it arrives before the next line runs
        // and does not depend on the window system giving the window real focus.
        tableView* t = table(which);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(t, &in);
        // For none the model is asked for index(-1, -1), which is invalid and leaves the table
        // without a current cell.
        t->setCurrentIndex(t->model()->index(current.first, current.second));
        return t;
    }
    Cell current(int which) const
    {
        const QModelIndex i = table(which)->currentIndex();
        return i.isValid() ? Cell{i.row(), i.column()} : none;
    }
    // Opens the dialog through the view's own command and fetches it afterwards, since
    // findDialog() is null while none is open. The two tabs have separate search boxes, so the
    // text goes into the one of the chosen tab; the replacement is set in replace mode only.
    findAndReplaceTabDlg* find(bool findMode, const QString& what, const QString& with = QString())
    {
        findMode ? view->CentFind() : view->CentReplace();
        findAndReplaceTabDlg* d = view->findDialog();
        (findMode ? d->findBox() : d->replaceFindBox())->setCurrentText(what);
        if (!findMode)
            d->replaceBox()->setCurrentText(with);
        return d;
    }
    // Sets the bounds exactly as given, including a lower bound above the upper one, which the
    // failure cases depend on.
    rangeFindDlg* range(double lower, double upper)
    {
        view->CentRangeFind();
        rangeFindDlg* d = view->rangeDialog();
        d->lowerBox()->setValue(lower);
        d->upperBox()->setValue(upper);
        return d;
    }
};

// Compares the whole label, so "Replace" does not pick up "Replace all". A missing button records
// a failure without ending the test and yields nullptr.
QPushButton* button(QDialog* d, const QString& text)
{
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Answers every box with OK and keeps "kind|title|text" of each.
struct Boxes
{
    QStringList shown;
    Boxes()
    {
        // The lambda captures this, so the object must stay where it is while the responder is
        // installed.
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            const char* kind = box == nullptr                             ? "?"
                               : box->icon() == QMessageBox::Warning      ? "warning"
                               : box->icon() == QMessageBox::Critical     ? "critical"
                               : box->icon() == QMessageBox::Information ? "information"
                                                                          : "other";
            shown << QString("%1|%2|%3").arg(kind, d.windowTitle(), box != nullptr ? box->text() : QString());
            return QMessageBox::Ok;
        });
    }
    // Clearing the responder keeps a later box from calling a lambda whose object is gone. In the
    // tests Boxes is declared after Frame and is thus destroyed before it.
    ~Boxes() { Prompt::setResponder({}); }
};

// Columns 1 and 2 of the list hold row and column counted from 1, so the texts "2" and "5" become
// the cell (1, 4). The list order is kept because tests compare it with the scan order. A text
// that is no number reads as 0 and gives -1, which matches no cell.
Cells listed(QTableWidget* list)
{
    Cells out;
    for (int i = 0; i < list->rowCount(); ++i)
        out.push_back({list->item(i, 1)->text().toInt() - 1, list->item(i, 2)->text().toInt() - 1});
    return out;
}

Cells selectedCells(QTableView* table)
{
    Cells out;
    for (const QModelIndex& i : table->selectionModel()->selectedIndexes())
        out.push_back({i.row(), i.column()});
    // A selection model promises no order for its indexes; sorting by row, then column, makes the
    // result comparable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Each case starts a search from a known cell and names the cells it must reach. The scan runs row
// by row from the cell after the current one, wraps at the end and looks at the start cell last. A
// text matches where a cell's text begins with it.
TEST(FreezeTabeViewFind, SearchesFollowTheScanOrder)
{
    enum Kind { Next, All, RangeNext, RangeAll };
    struct Case
    {
        const char* what;
        int table; // 0 centre, 1 fixed rows, 2 fixed columns
        Kind kind;
        Cell current;
        // The text is used by Next and All, the bounds by the two range kinds; the other fields
        // are placeholders in each case.
        QString text;
        double lower, upper;
        Cells found; // Next: the new current cell; All: the listed cells
    };
    // Without a current cell the scan behaves as if it stood on (0, 0): "2.5" gives (1, 0), while
    // "6", which occurs only at (0, 0), is found after a full round. In the fixed rows, "AB" from
    // (0, 4) passes the X row, wraps and stops at ABC. In the fixed columns "0.5" hits the Y value
    // at (0, 1) and the name 0.5x at (3, 0).
    const std::vector<Case> cases = {
        {"no current cell: the top-left cell when it is the only match", 0, Next, none, "6", 0, 0, {{0, 0}}},
        {"no current cell: the first match after the top-left cell", 0, Next, none, "2.5", 0, 0, {{1, 0}}},
        {"the only match wraps round to itself", 0, Next, {2, 3}, "99", 0, 0, {{2, 3}}},
        {"2.5 finds 2.51, 2.5e-05 and 2.5, not 12.5", 0, All, {0, 0}, "2.5", 0, 0, {{1, 0}, {1, 4}, {2, 0}}},
        {"the start cell is listed last", 0, All, {2, 0}, "2.5", 0, 0, {{1, 0}, {1, 4}, {2, 0}}},
        {"the text of the double, not a rounded one", 0, Next, {0, 0}, "1.23457", 0, 0, {{0, 0}}},
        {"names compare with letter case", 1, Next, {0, 4}, "AB", 0, 0, {{0, 0}}},
        {"names compare with letter case (lower)", 1, All, {0, 4}, "ab", 0, 0, {{0, 1}}},
        {"fixed columns: names and Y values", 2, All, {0, 0}, "0.5", 0, 0, {{0, 1}, {3, 0}}},
        {"range 1 to 1", 0, RangeAll, {0, 0}, "", 1, 1, {{0, 2}, {2, 1}}},
        {"range find next from the current cell", 0, RangeNext, {0, 2}, "", 1, 1, {{2, 1}}},
        {"range in the fixed columns: a name that is no number never matches", 2, RangeNext, {0, 1}, "", 0.4, 0.6,
         {{0, 1}}},
        {"range in the X row", 1, RangeNext, {0, 0}, "", 405, 415, {{1, 1}}},
    };
    for (const Case& c : cases) {
        // A new frame for each case keeps dialogs, current cells and selections from carrying
        // over.
        Frame f;
        Boxes boxes;
        tableView* t = f.use(c.table, c.current);
        if (c.kind == Next || c.kind == All) {
            findAndReplaceTabDlg* d = f.find(true, c.text);
            button(d, c.kind == Next ? "Find next" : "Find all")->click();
            if (c.kind == All) {
                EXPECT_FALSE(d->resultList()->isHidden()) << c.what;
                EXPECT_EQ(listed(d->resultList()), c.found) << c.what;
                // The dialog remembers which model its results came from; here that must be the
                // model of the table made active above.
                EXPECT_EQ(d->resultModel(), t->model()) << c.what;
            }
        } else {
            rangeFindDlg* d = f.range(c.lower, c.upper);
            button(d, c.kind == RangeNext ? "Find next" : "Find all")->click();
            if (c.kind == RangeAll) {
                EXPECT_EQ(listed(d->resultList()), c.found) << c.what;
            }
        }
        // A found list equal to the start cell has two meanings: the match wrapped round to it
        // ("99"), or nothing matched and the current cell stayed put. Only "1.23457" is the second
        // kind, because the cell's text is 1.234567, so the text has to be part of the test.
        const bool notFound = c.found == Cells{c.current} && c.kind == Next && c.text == "1.23457";
        EXPECT_EQ(boxes.shown, notFound ? QStringList{"critical|Find|No Found!"} : QStringList()) << c.what;
        // Holds for the "Find all" kinds too: the first listed cell becomes current. The list must
        // not be empty, so the case without a match names its start cell.
        EXPECT_EQ(f.current(c.table), c.found.front()) << c.what;
    }
}

TEST(FreezeTabeViewFind, ResultListShowsNameRowColumnAndValue)
{
    Frame f;
    f.use(0, {0, 0});
    findAndReplaceTabDlg* d = f.find(true, "2.5");
    button(d, "Find all")->click();
    QTableWidget* list = d->resultList();
    // ASSERT, because the item(1, c) calls further down need that line to exist.
    ASSERT_EQ(list->rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < 4; ++c)
        titles << list->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{"Data Name", "Row", "Column", "Value"}));
    QStringList second;
    for (int c = 0; c < 4; ++c)
        second << list->item(1, c)->text();
    EXPECT_EQ(second, (QStringList{"M", "2", "5", "2.5e-05"}));

    // The range dialog heads its first column differently from the find dialog, so the two titles
    // are checked apart.
    rangeFindDlg* r = f.range(1, 1);
    button(r, "Find all")->click();
    EXPECT_EQ(r->resultList()->horizontalHeaderItem(0)->text(), "Table Name");
    EXPECT_EQ(r->resultList()->item(0, 3)->text(), "1");
}

TEST(FreezeTabeViewFind, FailuresShowTheirBoxAndWriteNothing)
{
    // The first four values index the label array in the test body, so their order must match it;
    // the range kinds come after them and take another branch.
    enum Button { FindNext, FindAll, Replace, ReplaceAll, RangeNext, RangeAll };
    struct Case
    {
        const char* what;
        int table;
        Button press;
        QString text, with;
        double lower, upper;
        QString box;
    };
    const QString empty = "warning|Warning!|Please Input the Content to be Found!";
    const QString illegal = "warning|Replace|The Replaced Content is Illegal.";
    // Icon and title are part of the expectation because they differ between buttons for the same
    // text: with nothing found, "Replace" shows a critical box and "Replace all" a warning. A
    // lower bound of 2 with an upper of 1 is refused, whereas equal bounds are a legal range in
    // the scan order test.
    const std::vector<Case> cases = {
        {"find next, empty text", 0, FindNext, "", "", 0, 0, empty},
        {"find all, empty text", 0, FindAll, "", "", 0, 0, empty},
        {"find next, nothing", 0, FindNext, "zz", "", 0, 0, "critical|Find|No Found!"},
        {"find all, nothing", 0, FindAll, "zz", "", 0, 0, "critical|Find|No Found!"},
        {"replace, empty text", 0, Replace, "", "1", 0, 0, "warning|Replace|Please Input the Text to be Found."},
        {"replace all, empty text", 0, ReplaceAll, "", "1", 0, 0,
         "critical|Replace|Please Input the Text to be Found."},
        {"replace, nothing", 0, Replace, "zz", "1", 0, 0, "critical|Replace|No Found!"},
        {"replace all, nothing", 0, ReplaceAll, "zz", "1", 0, 0, "warning|Replace|No Found!"},
        {"replace, empty replacement", 0, Replace, "2.5", "", 0, 0,
         "warning|Replace|Please Input the Text to be Replaced."},
        {"replace all, empty replacement", 0, ReplaceAll, "2.5", "", 0, 0,
         "warning|Replace|Please Input the Text to be Replaced."},
        {"replace in the centre with a word", 0, Replace, "2.5", "abc", 0, 0, illegal},
        {"replace all in the centre with a word", 0, ReplaceAll, "2.5", "abc", 0, 0, illegal},
        {"replace in a Y column with a word", 2, Replace, "1.5", "abc", 0, 0, illegal},
        {"replace all in the X row with a word", 1, ReplaceAll, "4", "abc", 0, 0, illegal},
        {"range with lower above upper", 0, RangeNext, "", "", 2, 1,
         "warning|Warning!|The Latter Value must be Larger than the Former One for Range Search."},
        {"range find all with lower above upper", 0, RangeAll, "", "", 2, 1,
         "warning|Warning!|The Latter Value must be Larger than the Former One for Range Search."},
        {"range, nothing", 0, RangeNext, "", "", -5, -1, "critical|Find|No Found!"},
        {"range find all, nothing", 0, RangeAll, "", "", -5, -1, "critical|Find|No Found!"},
    };
    for (const Case& c : cases) {
        Frame f;
        // These are copies, not references, so they still hold the old values if a replace writes
        // to the node.
        const arma::mat data = *f.node->getMat();
        const arma::mat x = *f.node->getX();
        const arma::mat y = *f.node->getY();
        Boxes boxes;
        f.use(c.table, {0, 0});
        if (c.press == RangeNext || c.press == RangeAll) {
            button(f.range(c.lower, c.upper), c.press == RangeNext ? "Find next" : "Find all")->click();
        } else {
            const bool findTab = c.press == FindNext || c.press == FindAll;
            findAndReplaceTabDlg* d = f.find(findTab, c.text, c.with);
            const char* names[] = {"Find next", "Find all", "Replace", "Replace all"};
            button(d, names[c.press])->click();
            if (c.press == FindAll) {
                // A successful "Find all" shows the list; after a failed one it has to stay
                // hidden.
                EXPECT_TRUE(d->resultList()->isHidden()) << c.what;
            }
        }
        // The whole list is compared, so a second box after the expected one fails the case as
        // well.
        EXPECT_EQ(boxes.shown, QStringList{c.box}) << c.what;
        // A tolerance of 0 demands equal values; matrices of different size also compare as
        // unequal.
        EXPECT_TRUE(arma::approx_equal(*f.node->getMat(), data, "absdiff", 0)) << c.what;
        EXPECT_TRUE(arma::approx_equal(*f.node->getX(), x, "absdiff", 0)) << c.what;
        EXPECT_TRUE(arma::approx_equal(*f.node->getY(), y, "absdiff", 0)) << c.what;
    }
}

// Covers the writing side in each table: "Replace" changes one cell and moves to it, "Replace all"
// changes the matches and leaves the current cell alone. The new text takes the place of the whole
// cell, not just of the matched part.
TEST(FreezeTabeViewFind, ReplaceWritesTheNextMatchAndReplaceAllEveryMatch)
{
    {
        // Replace takes the match after the current cell, whole, and leaves it current.
        Frame f;
        Boxes boxes;
        f.use(0, {0, 0});
        button(f.find(false, "2.5", "3"), "Replace")->click();
        EXPECT_EQ(f.node->getMat(1, 0), 3.0);
        // This cell matches "2.5" as well, but comes later in the scan, so it must be untouched.
        EXPECT_EQ(f.node->getMat(2, 0), 2.5);
        EXPECT_EQ(f.current(0), Cell(1, 0));
        EXPECT_TRUE(boxes.shown.isEmpty());
        // A word: the next match becomes current, then the warning; the cell keeps its value.
        button(f.find(false, "2.5", "abc"), "Replace")->click();
        // The search goes on from (1, 0), which now holds 3, and the next text beginning with
        // "2.5" is 2.5e-05.
        EXPECT_EQ(f.current(0), Cell(1, 4));
        EXPECT_EQ(f.node->getMat(1, 4), 2.5e-05);
        EXPECT_EQ(boxes.shown, QStringList{"warning|Replace|The Replaced Content is Illegal."});
    }
    {
        Frame f;
        Boxes boxes;
        f.use(0, {2, 2});
        button(f.find(false, "2.5", "0"), "Replace all")->click();
        EXPECT_EQ(boxes.shown, QStringList{"information|Replace|Replace Success."});
        EXPECT_EQ(f.node->getMat(1, 0), 0.0);
        EXPECT_EQ(f.node->getMat(1, 4), 0.0);
        EXPECT_EQ(f.node->getMat(2, 0), 0.0);
        // 12.5 contains the search text but does not begin with it.
        EXPECT_EQ(f.node->getMat(0, 1), 12.5);
        EXPECT_EQ(f.current(0), Cell(2, 2));
    }
    {
        // Fixed rows: also the matches before the current cell; no message.
        Frame f;
        Boxes boxes;
        f.use(1, {0, 4});
        button(f.find(false, "v", "w"), "Replace all")->click();
        // "v3" turns into "w", not "w3".
        EXPECT_EQ(f.node->getColNames().at(0), (QStringList{"ABC", "abd", "w", "w", "w"}));
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(f.current(1), Cell(0, 4));
        f.use(1, {0, 0});
        button(f.find(false, "4", "5"), "Replace all")->click();
        // No name begins with "4" but all five X values do, so each of 400 to 440 becomes 5 as a
        // whole.
        EXPECT_TRUE(arma::approx_equal(*f.node->getX(), arma::mat{{5, 5, 5, 5, 5}}, "absdiff", 0));
    }
    {
        // Fixed columns: a name takes any text, a Y value a number.
        Frame f;
        Boxes boxes;
        f.use(2, {0, 0});
        button(f.find(false, "ab", "xyz"), "Replace")->click();
        EXPECT_EQ(f.node->getRowNames().at(0).at(1), "xyz");
        // The replace before this left the current cell on its match, so the start is set again.
        f.use(2, {0, 0});
        button(f.find(false, "1.5", "-2"), "Replace")->click();
        EXPECT_EQ(f.node->getY(1, 0), -2.0);
        EXPECT_EQ(f.current(2), Cell(1, 1));
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST(FreezeTabeViewFind, ChosenResultsAreSelectedInTheirTable)
{
    Frame f;
    Boxes boxes;
    tableView* centre = f.use(0, {3, 4});
    findAndReplaceTabDlg* d = f.find(true, "1");
    button(d, "Find all")->click();
    const Cells all = listed(d->resultList());
    ASSERT_GE(all.size(), 5u);
    const Cell first = f.current(0);
    EXPECT_EQ(first, all.front());
    QItemSelectionModel* lines = d->resultList()->selectionModel();
    // Select without Clear adds to the lines already chosen. From (3, 4) the scan wraps at once,
    // so the list begins (0, 1), (0, 2), (1, 3), (2, 1), (2, 4), and the chosen lines stand for
    // (0, 2), (2, 1) and (2, 4).
    for (int i : {1, 3, 4})
        lines->select(d->resultList()->model()->index(i, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Cells expected{all[1], all[3], all[4]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selectedCells(centre), expected);
    // Choosing lines changes the selection but must not move the current cell.
    EXPECT_EQ(f.current(0), first);

    // Fixed rows: the cells go to the table that was searched.
    tableView* rows = f.use(1, {0, 0});
    d->findBox()->setCurrentText("4");
    button(d, "Find all")->click();
    d->resultList()->selectionModel()->select(d->resultList()->model()->index(2, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(selectedCells(rows), (Cells{{1, 2}}));

    // Range results always belong to the centre.
    f.use(1, {0, 0});
    rangeFindDlg* r = f.range(13, 15);
    // The fixed rows are active, yet the hits are the centre's 13, 14 and 15.
    button(r, "Find all")->click();
    EXPECT_EQ(listed(r->resultList()), (Cells{{3, 1}, {3, 2}, {3, 3}}));
    r->resultList()->selectionModel()->select(r->resultList()->model()->index(2, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(selectedCells(centre), (Cells{{3, 3}}));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Checks the life of the dialogs: a shortcut in any of the tables opens or reuses one, closing it
// makes the view forget it, and a later opening starts empty.
TEST(FreezeTabeViewFind, KeysAndMenusOpenOneDialogEach)
{
    Frame f;
    tableView* centre = f.use(0, {0, 0});
    QTest::keyClick(centre, Qt::Key_R, Qt::ControlModifier);
    findAndReplaceTabDlg* d = f.view->findDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tabs()->currentIndex(), 1);
    EXPECT_EQ(d->windowTitle(), "Replace");
    // isHidden() reports the button's own state, so the answer does not depend on whether its
    // parents are on screen.
    EXPECT_FALSE(button(d, "Replace all")->isHidden());
    d->replaceFindBox()->setCurrentText("7");
    // Ctrl+F on the open dialog switches it to the Find tab.
    QTest::keyClick(f.view->fixColTable(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f.view->findDialog(), d);
    EXPECT_EQ(d->tabs()->currentIndex(), 0);
    EXPECT_EQ(d->windowTitle(), "Find");
    EXPECT_TRUE(button(d, "Replace")->isHidden());
    // Leaves text in both search boxes and results for 9 and 99 in the list, so that the checks
    // after reopening have something to find gone.
    d->findBox()->setCurrentText("9");
    Boxes boxes;
    button(d, "Find all")->click();
    button(d, "Close")->click();
    EXPECT_EQ(f.view->findDialog(), nullptr);
    QTest::keyClick(centre, Qt::Key_F, Qt::ControlModifier);
    // The old pointer must not be used after Close; the dialog is fetched anew.
    d = f.view->findDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tabs()->currentIndex(), 0);
    EXPECT_TRUE(d->findBox()->currentText().isEmpty());
    EXPECT_TRUE(d->replaceFindBox()->currentText().isEmpty());
    EXPECT_TRUE(d->resultList()->isHidden());
    d->reject();
    EXPECT_EQ(f.view->findDialog(), nullptr);

    QTest::keyClick(f.view->fixRowTable(), Qt::Key_F2, Qt::ControlModifier);
    // QPointer turns null when its object is destroyed, which is what the check after the view's
    // reset relies on.
    QPointer<rangeFindDlg> range = f.view->rangeDialog();
    ASSERT_FALSE(range.isNull());
    EXPECT_EQ(range->parent(), nullptr);
    f.view->CentRangeFind();
    EXPECT_EQ(f.view->rangeDialog(), range.data());
    // The range dialog has no parent: it goes with its frame.
    f.view.reset();
    EXPECT_TRUE(range.isNull());

    // The first frame has no view any more, so the menus need a second one.
    Frame g;
    // Takes the menu by value, so it is deleted on return. Counts the enabled search entries; 3
    // means that all of them can be used.
    auto searchEntries = [](std::unique_ptr<QMenu> menu) {
        int enabled = 0;
        for (QAction* a : menu->actions())
            if (a->text() == "Find" || a->text() == "Range Find" || a->text() == "Replace")
                enabled += a->isEnabled() ? 1 : 0;
        return enabled;
    };
    EXPECT_EQ(searchEntries(g.view->buildCentMenu()), 3);
    EXPECT_EQ(searchEntries(g.view->buildFixRowMenu()), 3);
    EXPECT_EQ(searchEntries(g.view->buildFixColMenu()), 3);
    // The menu has to outlive the loop because it holds the actions being triggered.
    const std::unique_ptr<QMenu> menu = g.view->buildCentMenu();
    for (QAction* a : menu->actions())
        if (a->text() == "Range Find")
            a->trigger();
    EXPECT_NE(g.view->rangeDialog(), nullptr);
}

TEST(TableSearch, RangeSkipsNaNAndText)
{
    Frame f;
    f.node->setMat(0, 2, std::numeric_limits<double>::quiet_NaN());
    // NaN has replaced the 1 at (0, 2), so the 1 at (2, 1) is the single hit left.
    EXPECT_EQ(findAllInRange(&f.centre, QModelIndex(), 1, 1).size(), 1);
    // The range takes in all four Y values, and the name 0.5x must not be read as 0.5; hence four
    // hits, all in column 1.
    const QModelIndexList inCols = findAllInRange(&f.cols, QModelIndex(), -1e5, 1e5);
    ASSERT_EQ(inCols.size(), 4);
    for (const QModelIndex& i : inCols)
        EXPECT_EQ(i.column(), 1);
    EXPECT_TRUE(findAllText(nullptr, QModelIndex(), "1").isEmpty());
}
