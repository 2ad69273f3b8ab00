// The import grid's editing tools and context menus, each case run on the grid
// as read and on the same grid read across with "Data Transpose" on.
#include "import/LoadDataFromExcelDlg2.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"
#include "widgets/Prompt.h"

#include "ImportTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

using Rows = QVector<QStringList>;

// The cases fill this by position, rows before columns, and leave out trailing lists, which are
// then empty. Equality compares the lists as sequences, so the order of the indices counts as well
// as their values.
struct Roles
{
    QVector<int> nameRows{}, axisRows{}, excludeRows{}, nameCols{}, yCols{}, excludeCols{};
    bool operator==(const Roles& o) const
    {
        return nameRows == o.nameRows && axisRows == o.axisRows && excludeRows == o.excludeRows
               && nameCols == o.nameCols && yCols == o.yCols && excludeCols == o.excludeCols;
    }
};

// GoogleTest finds this by argument-dependent lookup and calls it when a comparison of Roles
// fails. It has to stay in the namespace of Roles, or the failure shows raw bytes instead of the
// lists.
void PrintTo(const Roles& r, std::ostream* os)
{
    auto list = [](const QVector<int>& l) {
        QStringList s;
        for (int i : l)
            s << QString::number(i);
        return "[" + s.join(',').toStdString() + "]";
    };
    *os << "names " << list(r.nameRows) << " axis " << list(r.axisRows) << " excluded " << list(r.excludeRows)
        << " | names " << list(r.nameCols) << " y " << list(r.yCols) << " excluded " << list(r.excludeCols);
}

// The dialog over a text file of these rows. Transposed, the file holds them
// across and "Data Transpose" is on, so the grid shows the same either way.
struct Grid
{
    // The first row sets the width, so rows must not be empty. Fields are joined without quoting,
    // so a cell with a comma would split in two; such cells come into the grid by pasting only.
    // The numbers() grid gives 4 lines of 3 fields, or 3 lines of 4 when transposed.
    Grid(const Rows& rows, bool transposed, const Roles& roles = {})
    {
        QByteArray text;
        const int width = rows.first().size();
        const int lines = transposed ? width : rows.size();
        for (int i = 0; i < lines; ++i) {
            QStringList line;
            if (transposed)
                for (const QStringList& row : rows)
                    line << row.value(i);
            else
                line = rows[i];
            text += line.join(',').toUtf8() + "\n";
        }
        path = dir.filePath("grid.csv");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        // The dialog is made here and not in an initialiser because its file must be written and
        // closed first. The roles follow last, after the transpose switch, so they count rows and
        // columns as shown.
        dlg = std::make_unique<loadDataFromExcelDlg2>(path, &root);
        if (transposed)
            dlg->findChild<QCheckBox*>()->setChecked(true);
        setRoles(roles);
    }
    // Writes the dialog's lists directly, past its buttons. Without refreshTable() the model would
    // go on showing the earlier marks.
    void setRoles(const Roles& r)
    {
        dlg->m_colNameRows = r.nameRows;
        dlg->m_xAxisRows = r.axisRows;
        dlg->m_excludeRows = r.excludeRows;
        dlg->m_rowNameCols = r.nameCols;
        dlg->m_yCols = r.yCols;
        dlg->m_excludeCols = r.excludeCols;
        dlg->refreshTable();
    }
    // The braces fill Roles by position, so this order must match the order of its fields.
    Roles roles() const
    {
        return {dlg->m_colNameRows, dlg->m_xAxisRows, dlg->m_excludeRows,
                dlg->m_rowNameCols, dlg->m_yCols,     dlg->m_excludeCols};
    }
    // Goes through the model, so the result has the orientation on screen. A grid without rows
    // gives an empty list, which the callers read with value() to get an empty row instead of an
    // assertion.
    Rows shown() const
    {
        Rows out;
        auto* model = dlg->gridModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->data(model->index(r, c), Qt::DisplayRole).toString();
            out << row;
        }
        return out;
    }
    QStringList shownColumn(int c) const
    {
        QStringList out;
        for (const QStringList& row : shown())
            out << row.value(c);
        return out;
    }
    QItemSelectionModel* selection() const { return dlg->table()->selectionModel(); }
    // A QPoint here holds the row in x and the column in y, the reverse of a screen position. The
    // cells are selected singly, so in a grid wider and higher than the selection they make up no
    // whole row or column.
    void selectCells(const QVector<QPoint>& cells) const
    {
        selection()->clearSelection();
        for (const QPoint& p : cells)
            selection()->select(dlg->gridModel()->index(p.x(), p.y()), QItemSelectionModel::Select);
    }
    void selectRows(const QVector<int>& rows) const
    {
        selection()->clearSelection();
        for (int r : rows)
            selection()->select(dlg->gridModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void selectColumns(const QVector<int>& cols) const
    {
        selection()->clearSelection();
        for (int c : cols)
            selection()->select(dlg->gridModel()->index(0, c),
                                QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    // Qt reports a row here when all its cells are selected, so loose cells leave the result
    // empty. The list is sorted because the selection model promises no order.
    QVector<int> selectedRows() const
    {
        QVector<int> rows;
        for (const QModelIndex& i : selection()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The counterpart for columns: one with a gap in its selection is not reported.
    QVector<int> selectedColumns() const
    {
        QVector<int> cols;
        for (const QModelIndex& i : selection()->selectedColumns())
            cols << i.column();
        std::sort(cols.begin(), cols.end());
        return cols;
    }
    // The result follows the order of this list, not the order of enabling. A text without a
    // button is passed over, so a renamed button shows up as a missing entry rather than as a
    // crash.
    QStringList enabledTools() const
    {
        QStringList out;
        for (const char* text : {"Names", "X", "Y", "Axis", "Samples", "Exclude", "Delete Row/Col",
                                 "Insert Sample Index", "Insert Variable Index", "Insert Row", "Insert Col", "Copy",
                                 "Cut", "Paste", "Ascending", "Descending", "Up", "Down", "Average"})
            if (QPushButton* b = dlg->toolButton(text); b && b->isEnabled())
                out << text;
        return out;
    }
    // Clicks the tool; an input dialog it opens gets count, or Cancel for 0.
    void click(const QString& tool, int count = 0)
    {
        // Emptied first, so that a tool which opens no input dialog leaves it empty and a test can
        // tell that nothing was asked.
        asked.clear();
        Prompt::setResponder([this, count](QDialog& d) {
            if (auto* input = qobject_cast<QInputDialog*>(&d)) {
                asked = input->windowTitle() + " | " + input->labelText();
                input->setIntValue(count);
            }
            // The answer goes to every dialog the responder gets, not just to input dialogs. With
            // the default count of 0 they are all rejected.
            return int(count > 0 ? QDialog::Accepted : QDialog::Rejected);
        });
        QPushButton* b = dlg->toolButton(tool);
        EXPECT_NE(b, nullptr) << tool.toStdString();
        if (b) {
            // A disabled button ignores click(). Enabling it by force runs the tool on selections
            // for which the dialog would lock it, such as Paste with nothing selected, and so
            // tests the tool's own checks.
            b->setEnabled(true);
            b->click();
        }
        Prompt::setResponder({});
    }

    // Members are destroyed in reverse order: the dialog goes first, then the project it was
    // given, and the directory with the file last. Moving dlg further up would let it outlive the
    // project.
    QTemporaryDir dir;
    QString path;
    // Title and label of the last count dialog.
    QString asked;
    NodeProject root{QStringLiteral("P")};
    std::unique_ptr<loadDataFromExcelDlg2> dlg;
};

// Cell r, c of the 4 x 3 grid below is "r c" in numbers 1..12, with 3.5 at (1, 1).
Rows numbers()
{
    return {{"1", "2", "3"}, {"4", "3.5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}};
}

// Column 0 names the row, the others count r, 10 r, 100 r, ...
Rows labelled(int rows, int columns = 4)
{
    // With 4 columns row 3 reads r3, 3, 30, 300, so a shown value tells both its row and its
    // column. Row 0 is r0, 0, 0, 0, which is why its cells look alike in the expected lists.
    Rows out;
    for (int r = 0; r < rows; ++r) {
        QStringList row{QString("r%1").arg(r)};
        for (int c = 1, scale = 1; c < columns; ++c, scale *= 10)
            row << QString::number(scale * r);
        out << row;
    }
    return out;
}

} // namespace

TEST(ImportGridTools, CopyCutAndPasteThroughTheClipboard)
{
    struct Case
    {
        const char* what;
        const char* tool;
        QVector<QPoint> cells; // (row, column)
        QString clipboardBefore;
        QString clipboardAfter;
        Rows grid;
    };
    const Rows same = numbers();
    // In the copy of two cells the first line is 1 with its tab and then the tab for the
    // unselected (0, 1); the second is the tab for (1, 0) and then 3.5. Pasting starts at the top
    // left selected cell: "p q" at (2, 1) fills (2, 1) and (2, 2), and r lands in (3, 1). Of two
    // closing line breaks one remains as an empty line, which empties (2, 0).
    const std::vector<Case> cases = {
        {"copy of one cell", "Copy", {{1, 1}}, "", "3.5", same},
        {"copy of (0,0) and (1,1): a tab per unselected cell", "Copy", {{0, 0}, {1, 1}}, "", "1\t\t\r\n\t3.5", same},
        {"cut empties the cells it copies", "Cut", {{0, 0}, {1, 1}}, "", "1\t\t\r\n\t3.5",
         {{"", "2", "3"}, {"4", "", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}},
        {"1;2;3 in the last column writes only 1", "Paste", {{2, 2}}, "1;2;3", "1;2;3",
         {{"1", "2", "3"}, {"4", "3.5", "6"}, {"7", "8", "1"}, {"10", "11", "12"}}},
        {"the tab goes before the comma", "Paste", {{0, 0}, {0, 1}}, "a,b\t7", "a,b\t7",
         {{"a,b", "7", "3"}, {"4", "3.5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}},
        {"a closing line break leaves the row below", "Paste", {{1, 0}}, "x\n", "x\n",
         {{"1", "2", "3"}, {"x", "3.5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}},
        {"only one closing line break is dropped", "Paste", {{1, 0}}, "x\r\n\r\n", "x\r\n\r\n",
         {{"1", "2", "3"}, {"x", "3.5", "6"}, {"", "8", "9"}, {"10", "11", "12"}}},
        {"CR LF line ends leave no CR in the cells", "Paste", {{2, 1}}, "p q\r\nr\r\n", "p q\r\nr\r\n",
         {{"1", "2", "3"}, {"4", "3.5", "6"}, {"7", "p", "q"}, {"10", "r", "12"}}},
        {"lines beyond the last row are dropped", "Paste", {{3, 0}}, "5\n6\n7", "5\n6\n7",
         {{"1", "2", "3"}, {"4", "3.5", "6"}, {"7", "8", "9"}, {"5", "11", "12"}}},
        {"nothing selected: nothing pasted", "Paste", {}, "5", "5", same},
    };
    for (bool transposed : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (transposed ? " (transposed)" : "");
            Grid g(numbers(), transposed);
            // The clipboard belongs to the whole program, so each case sets its own start.
            // Otherwise a paste could pass on the text left by the case before.
            QApplication::clipboard()->setText(c.clipboardBefore);
            g.selectCells(c.cells);
            g.click(c.tool);
            // The clipboard is checked for the pastes too: pasting has to leave it as it was.
            EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter) << what;
            EXPECT_EQ(g.shown(), c.grid) << what;
        }
    }
}

TEST(ImportGridTools, DeleteInsertAndIndexNumbersKeepTheMarkings)
{
    struct Case
    {
        const char* what;
        Roles before;
        // The selection is a function because its indices belong to a model that exists once the
        // case's Grid has been built.
        std::function<void(Grid&)> select;
        const char* tool;
        int count; // answer of the count dialog; 0 cancels
        Roles after;
        QStringList column0;
        QStringList row0;
    };
    const QStringList names{"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
    // Marks beyond an edit shift with their rows. Deleting row 2 turns name rows 0 and 5 into 0
    // and 4; three rows put in before row 2 leave axis row 1 and move 2 and 6 to 5 and 9. A sample
    // index becomes a new column 0 marked as names, so the old name column moves to 1 and Y from 2
    // to 3. Its numbers skip the name and axis rows but count the excluded row 4, which gets 3.
    const std::vector<Case> cases = {
        {"row 2 of name rows [0, 5]", {{0, 5}}, [](Grid& g) { g.selectRows({2}); }, "Delete Row/Col", 0,
         {{0, 4}}, {"r0", "r1", "r3", "r4", "r5", "r6"}, {"r0", "0", "0", "0"}},
        {"column 1 moves the column marks", {{}, {}, {}, {0}, {2}, {3}}, [](Grid& g) { g.selectColumns({1}); },
         "Delete Row/Col", 0, {{}, {}, {}, {0}, {1}, {2}}, names, {"r0", "0", "0"}},
        {"rows and columns together: only the rows go", {{1}, {}, {}, {0}, {}, {}},
         [](Grid& g) { g.dlg->table()->selectAll(); }, "Delete Row/Col", 0, {{}, {}, {}, {0}, {}, {}}, {}, {}},
        {"3 rows at row 2 over axis rows [1, 2, 6]", {{}, {1, 2, 6}}, [](Grid& g) { g.selectCells({{2, 1}}); },
         "Insert Row", 3, {{}, {1, 5, 9}}, {"r0", "r1", "", "", "", "r2", "r3", "r4", "r5", "r6"},
         {"r0", "0", "0", "0"}},
        {"Cancel inserts nothing", {{}, {1, 2, 6}}, [](Grid& g) { g.selectCells({{2, 1}}); }, "Insert Row", 0,
         {{}, {1, 2, 6}}, names, {"r0", "0", "0", "0"}},
        {"2 columns at column 1 over Y columns [1, 3]", {{}, {}, {}, {}, {1, 3}}, [](Grid& g) { g.selectCells({{4, 1}}); },
         "Insert Col", 2, {{}, {}, {}, {}, {3, 5}}, names, {"r0", "", "", "0", "0", "0"}},
        {"sample index skips name and axis rows", {{0}, {1}, {4}, {0}, {2}}, [](Grid&) {}, "Insert Sample Index", 0,
         {{0}, {1}, {4}, {0, 1}, {3}}, {"", "", "1", "2", "3", "4", "5"}, {"", "r0", "0", "0", "0"}},
        {"variable index skips name and Y columns", {{0}, {}, {}, {0}, {2}}, [](Grid&) {}, "Insert Variable Index", 0,
         {{0, 1}, {}, {}, {0}, {2}}, {"", "r0", "r1", "r2", "r3", "r4", "r5", "r6"}, {"", "1", "", "2"}},
    };
    for (bool transposed : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (transposed ? " (transposed)" : "");
            Grid g(labelled(7), transposed, c.before);
            c.select(g);
            g.click(c.tool, c.count);
            EXPECT_EQ(g.roles(), c.after) << what;
            EXPECT_EQ(g.shownColumn(0), c.column0) << what;
            EXPECT_EQ(g.shown().value(0), c.row0) << what;
            // The model has a list of name rows of its own. A tool that changed the dialog's list
            // without refreshing the model would pass the roles check above and fail here.
            EXPECT_EQ(g.dlg->gridModel()->nameRows, c.after.nameRows) << what;
            // As a QString the name is compared by its text; comparing the char pointers would
            // compare addresses.
            const QString tool = c.tool;
            // The question is expected in the cancelled case too, since the dialog opens before it
            // is refused. For the other tools an empty text shows that no number was asked for.
            EXPECT_EQ(g.asked, tool == "Insert Row"   ? "Insert rows | The number of rows to insert:"
                               : tool == "Insert Col" ? "Insert columns | The number of columns to insert:"
                                                      : "")
                << what;
        }
    }
}

TEST(ImportGridTools, SortingOrdersTheDataRowsByOneColumn)
{
    struct Case
    {
        const char* what;
        QStringList keys; // column 1, rows 0..4
        Roles before;
        const char* tool;
        QStringList order;
        Roles after;
    };
    // In the first case the data rows 2, 3 and 4 have the keys 3, 1, 3. Ascending gives r3, then
    // r4 before r2, as the later of two equal keys comes first; descending turns this round to r2,
    // r4, r3. In the third case r0 has the smallest key, 0, yet ends last because it is excluded,
    // and the marks end up at rows 0, 1 and 4.
    const std::vector<Case> cases = {
        {"equal keys latest first", {"n", "a", "3", "1", "3"}, {{0}, {1}}, "Ascending",
         {"r0", "r1", "r3", "r4", "r2"}, {{0}, {1}}},
        {"descending is the exact reverse", {"n", "a", "3", "1", "3"}, {{0}, {1}}, "Descending",
         {"r0", "r1", "r2", "r4", "r3"}, {{0}, {1}}},
        {"names and axes to the top, excluded to the bottom", {"0", "5", "n", "a", "2"}, {{2}, {3}, {0}},
         "Ascending", {"r2", "r3", "r4", "r1", "r0"}, {{0}, {1}, {4}}},
        {"numbers, then texts, then empty cells", {"b", "", "2", "a", "1"}, {}, "Ascending",
         {"r4", "r2", "r3", "r0", "r1"}, {}},
    };
    for (bool transposed : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (transposed ? " (transposed)" : "");
            Rows rows;
            for (int r = 0; r < 5; ++r)
                rows << QStringList{QString("r%1").arg(r), c.keys[r]};
            Grid g(rows, transposed, c.before);
            g.selectColumns({1});
            g.click(c.tool);
            // The order is read from the labels in column 0, because rows with equal keys could
            // not be told apart by the sorted column.
            EXPECT_EQ(g.shownColumn(0), c.order) << what;
            EXPECT_EQ(g.roles(), c.after) << what;
        }
    }
}

TEST(ImportGridTools, UpAndDownMoveRowBlocksWithTheirMarkings)
{
    struct Case
    {
        const char* what;
        QVector<int> rows;
        Roles before;
        const char* tool;
        QStringList order;
        Roles after;
        QVector<int> selectedAfter;
    };
    // Moving rows 3 and 4 up carries row 2 past the whole block, so its axis mark goes to 4. A row
    // already at the edge stays and drops out of the selection: of rows 2 and 5 moved down, 3
    // alone is selected afterwards. When both rows are marked, the marks change places, axis 1 to
    // 2 and excluded 2 to 1.
    const std::vector<Case> cases = {
        {"rows 3 and 4 up past an axis row", {3, 4}, {{}, {2}}, "Up", {"r0", "r1", "r3", "r4", "r2", "r5"},
         {{}, {4}}, {2, 3}},
        {"rows 1 and 2 down past a name row", {1, 2}, {{3}}, "Down", {"r0", "r3", "r1", "r2", "r4", "r5"}, {{1}},
         {2, 3}},
        {"down leaves the last row", {2, 5}, {}, "Down", {"r0", "r1", "r3", "r2", "r4", "r5"}, {}, {3}},
        {"up leaves the first row", {0, 2}, {{0}}, "Up", {"r0", "r2", "r1", "r3", "r4", "r5"}, {{0}}, {1}},
        {"a marked row moving onto a marked row", {2}, {{}, {1}, {2}}, "Up", {"r0", "r2", "r1", "r3", "r4", "r5"},
         {{}, {2}, {1}}, {1}},
    };
    for (bool transposed : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (transposed ? " (transposed)" : "");
            Grid g(labelled(6), transposed, c.before);
            g.selectRows(c.rows);
            g.click(c.tool);
            EXPECT_EQ(g.shownColumn(0), c.order) << what;
            EXPECT_EQ(g.roles(), c.after) << what;
            // The moved rows are selected again at their new place, so the tool can be clicked
            // repeatedly to carry the same block further.
            EXPECT_EQ(g.selectedRows(), c.selectedAfter) << what;
        }
    }

    // Exchanging 2 and 3 replaces one by the other when the list holds just one of them. A list
    // with both keeps its contents and its order, so 2, 3 does not become 3, 2, and indices other
    // than these two are left alone.
    const struct
    {
        QVector<int> list;
        QVector<int> after;
    } exchanges[] = {{{2}, {3}}, {{3}, {2}}, {{2, 3}, {2, 3}}, {{1, 5}, {1, 5}}};
    for (const auto& e : exchanges) {
        QVector<int> list = e.list;
        loadDataFromExcelDlg2::exchangeRoleIndex(list, 2, 3);
        EXPECT_EQ(list, e.after);
    }
}

TEST(ImportGridTools, ButtonsFollowTheSelection)
{
    const QStringList cellTools{"Insert Row", "Insert Col", "Copy", "Cut", "Paste"};
    // These two need no selection and so belong to every expected list, also to the one with
    // nothing selected.
    const QStringList index{"Insert Sample Index", "Insert Variable Index"};
    auto with = [&](QStringList tools) {
        tools << index << cellTools;
        return tools;
    };
    struct Case
    {
        const char* what;
        std::function<void(Grid&)> select;
        QStringList enabled; // in tool box order
    };
    // A current cell is enough for the cell tools, even when NoUpdate leaves it unselected. Rows 1
    // and 5 lose Down because 5 is the last row, although row 1 could still move, and gain Average
    // as there are two of them. Sorting needs exactly one column, so two columns lose it.
    const std::vector<Case> cases = {
        {"nothing selected", [](Grid&) {}, index},
        {"one cell", [](Grid& g) { g.selectCells({{2, 1}}); }, with({})},
        {"a current cell alone", [](Grid& g) { g.selection()->setCurrentIndex(g.dlg->gridModel()->index(1, 1), QItemSelectionModel::NoUpdate); },
         with({})},
        {"a middle row", [](Grid& g) { g.selectRows({2}); },
         with({"Names", "Axis", "Samples", "Exclude", "Delete Row/Col", "Up", "Down"})},
        {"the first row", [](Grid& g) { g.selectRows({0}); },
         with({"Names", "Axis", "Samples", "Exclude", "Delete Row/Col", "Down"})},
        {"two rows with the last", [](Grid& g) { g.selectRows({1, 5}); },
         with({"Names", "Axis", "Samples", "Exclude", "Delete Row/Col", "Up", "Average"})},
        {"one column", [](Grid& g) { g.selectColumns({1}); },
         with({"Names", "X", "Y", "Exclude", "Delete Row/Col", "Ascending", "Descending"})},
        {"two columns", [](Grid& g) { g.selectColumns({1, 2}); },
         with({"Names", "X", "Y", "Exclude", "Delete Row/Col"})},
    };
    // The expected lists are put together with the common tools at the end, so they have to be
    // reordered before they can equal enabledTools(). Both lists of texts must be kept alike: a
    // tool missing from this one would be dropped from what is expected.
    auto inBoxOrder = [](const QStringList& tools) {
        QStringList out;
        for (const char* text : {"Names", "X", "Y", "Axis", "Samples", "Exclude", "Delete Row/Col",
                                 "Insert Sample Index", "Insert Variable Index", "Insert Row", "Insert Col", "Copy",
                                 "Cut", "Paste", "Ascending", "Descending", "Up", "Down", "Average"})
            if (tools.contains(text))
                out << text;
        return out;
    };
    for (const Case& c : cases) {
        Grid g(labelled(6), false);
        c.select(g);
        EXPECT_EQ(g.enabledTools(), inBoxOrder(c.enabled)) << c.what;
        // A tool that refreshes the grid takes the selection and the selection tools with it.
        g.click("Insert Sample Index");
        // The same result holds for all cases, whatever was selected before. It covers the current
        // cell too, which would otherwise keep the cell tools enabled.
        EXPECT_EQ(g.enabledTools(), index) << c.what;
    }
}

namespace {

// The texts keep the order of the menu; the map sorts by its keys and so cannot show it.
struct MenuSeen
{
    QStringList texts;
    QMap<QString, bool> enabled;
};

// Reads the context menu that the next call opens and closes it, after
// choosing the entry chosen (if any).
void answerNextMenu(MenuSeen* seen, const QString& chosen = {})
{
    // The menu call blocks in an event loop of its own, and a timer started beforehand fires
    // inside that loop. The call therefore has to come before the menu is opened, and seen must
    // live until the timer has fired.
    QTimer::singleShot(0, [seen, chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu seen stays empty, and the comparison of the entries in the test
        // reports it.
        if (!menu)
            return;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            seen->texts << a->text();
            seen->enabled[a->text()] = a->isEnabled();
            if (a->text() == chosen)
                pick = a;
        }
        // The entry is triggered after the loop, so all texts and states are recorded before its
        // action can change the grid. Closing the menu then lets the blocked call return.
        if (pick)
            pick->trigger();
        menu->close();
    });
}

// Header handlers take positions in the header's viewport. Five pixels past the section's start
// lies inside the column and clear of its border with the one before.
QPoint overColumn(const Grid& g, int c)
{
    return {g.dlg->table()->horizontalHeader()->sectionViewportPosition(c) + 5, 5};
}

QPoint overRow(const Grid& g, int r)
{
    return {5, g.dlg->table()->verticalHeader()->sectionViewportPosition(r) + 5};
}

} // namespace

TEST(ImportGridMenus, HeaderMenusChooseTheSelectionAndTheirEntries)
{
    const QStringList columnEntries{"Sample Names", "Y Variable", "X Variable", "Exclude", "Delete column",
                                    "Insert column", "Insert Sample Index", "Sort Ascending", "Sort Descending",
                                    "Cut", "Copy", "Paste"};
    const QStringList rowEntries{"Variable Names", "Axis", "Samples", "Exclude", "Delete row", "Insert row",
                                 "Insert Variable Index", "Shift Up", "Shift Down", "Average Samples", "Cut",
                                 "Copy", "Paste"};
    // The underscore keeps this name from hiding the Rows alias for the grid's contents.
    enum Menu { Cell, Columns, Rows_ };
    struct Case
    {
        const char* what;
        std::function<void(Grid&)> select;
        Menu menu;
        std::function<QPoint(Grid&)> at;
        QStringList entries;
        QVector<int> columnsAfter, rowsAfter;
        QStringList disabled;
    };
    // The grid has 10 rows and 6 columns, so row 9 and column 5 are the last. A click on a section
    // outside the whole rows or columns selected replaces the selection; a click on one of them
    // keeps it, and with columns 2 and 5 that disables sorting. The point 40 pixels past the
    // header's length lies over no column, so nothing gets selected and sorting is disabled there
    // as well.
    const std::vector<Case> cases = {
        {"a block not spanning the rows gives way to the clicked column",
         [](Grid& g) { g.selectCells({{0, 1}, {4, 2}, {2, 1}}); }, Columns, [](Grid& g) { return overColumn(g, 3); },
         columnEntries, {3}, {}, {}},
        {"the clicked column among whole columns keeps them", [](Grid& g) { g.selectColumns({2, 5}); }, Columns,
         [](Grid& g) { return overColumn(g, 5); }, columnEntries, {2, 5}, {}, {"Sort Ascending", "Sort Descending"}},
        {"nothing selected: the clicked column", [](Grid&) {}, Columns, [](Grid& g) { return overColumn(g, 2); },
         columnEntries, {2}, {}, {}},
        {"beyond the last column: no change, the menu opens", [](Grid&) {}, Columns,
         [](Grid& g) { return QPoint(g.dlg->table()->horizontalHeader()->length() + 40, 5); }, columnEntries, {}, {},
         {"Sort Ascending", "Sort Descending"}},
        {"nothing selected: row 0", [](Grid&) {}, Rows_, [](Grid& g) { return overRow(g, 0); }, rowEntries, {}, {0},
         {"Shift Up", "Average Samples"}},
        {"the last of two rows", [](Grid& g) { g.selectRows({3, 9}); }, Rows_, [](Grid& g) { return overRow(g, 9); },
         rowEntries, {}, {3, 9}, {"Shift Down"}},
        {"a cell under whole rows gives the row menu", [](Grid& g) { g.selectRows({3, 4}); }, Cell,
         [](Grid& g) {
             // Cell (4, 2) in the coordinates of the table's viewport. It lies in the selected row
             // 4, so the menu for whole rows is expected.
             return QPoint(g.dlg->table()->columnViewportPosition(2) + 5, g.dlg->table()->rowViewportPosition(4) + 5);
         },
         rowEntries, {}, {3, 4}, {}},
        {"a cell under whole columns gives the column menu", [](Grid& g) { g.selectColumns({1}); }, Cell,
         [](Grid& g) {
             return QPoint(g.dlg->table()->columnViewportPosition(1) + 5, g.dlg->table()->rowViewportPosition(4) + 5);
         },
         columnEntries, {1}, {}, {}},
        {"a plain cell", [](Grid& g) { g.selectCells({{1, 1}}); }, Cell, [](Grid&) { return QPoint(5, 5); },
         {"Cut", "Copy", "Paste"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Grid g(labelled(10, 6), false);
        // The dialog has to be visible for its sections to be laid out, since the clicked points
        // are computed from their positions.
        g.dlg->show();
        c.select(g);
        MenuSeen seen;
        // This comes before the handler is called, because the handler returns only once the menu
        // is closed.
        answerNextMenu(&seen);
        const QPoint at = c.at(g);
        if (c.menu == Columns)
            g.dlg->on_dataPreviewHHeaderTabMenu(at);
        else if (c.menu == Rows_)
            g.dlg->on_dataPreviewVHeaderTabMenu(at);
        else
            g.dlg->on_dataPreviewTabMenu(at);
        EXPECT_EQ(seen.texts, c.entries) << c.what;
        // Collected in menu order, as the cases list them, not in the sorted order of the map.
        QStringList disabled;
        for (const QString& text : seen.texts)
            if (!seen.enabled[text])
                disabled << text;
        EXPECT_EQ(disabled, c.disabled) << c.what;
        EXPECT_EQ(g.selectedColumns(), c.columnsAfter) << c.what;
        EXPECT_EQ(g.selectedRows(), c.rowsAfter) << c.what;
    }
}

TEST(ImportGridMenus, DeleteFromEitherHeaderWithEverythingSelectedRemovesTheRows)
{
    for (const QString& entry : {QStringLiteral("Delete column"), QStringLiteral("Delete row")}) {
        Grid g(labelled(4), false);
        g.dlg->show();
        // With everything selected the clicked section is part of the selection under either
        // header, so the right click keeps all cells. Rows win over columns in deleting, which
        // leaves 0 rows and all 4 columns even for "Delete column".
        g.dlg->table()->selectAll();
        MenuSeen seen;
        answerNextMenu(&seen, entry);
        if (entry == "Delete column")
            g.dlg->on_dataPreviewHHeaderTabMenu(overColumn(g, 1));
        else
            g.dlg->on_dataPreviewVHeaderTabMenu(overRow(g, 1));
        EXPECT_EQ(g.dlg->gridModel()->rowCount(), 0) << entry.toStdString();
        EXPECT_EQ(g.dlg->gridModel()->columnCount(), 4) << entry.toStdString();
    }
}

TEST(ImportGridTools, EditedGridBecomesTheMatrix)
{
    for (bool transposed : {false, true}) {
        // Sorting by y gives s2 (10), s3 (20), s1 (30). Dropping column 2 moves the Y mark from 3
        // to 2. The paste at (1, 0) then renames s2 to t1 and sets its a to 9, and the last step
        // lifts s1 from row 3 over s3.
        Grid g({{"id", "a", "b", "y"}, {"s1", "1", "2", "30"}, {"s2", "3", "4", "10"}, {"s3", "5", "6", "20"}},
               transposed, {{0}, {}, {}, {0}, {3}});
        // Sort by y, drop column b, paste a value and a name, move the last sample up.
        g.selectColumns({3});
        g.click("Ascending");
        g.selectColumns({2});
        g.click("Delete Row/Col");
        QApplication::clipboard()->setText("t1\t9");
        g.selectCells({{1, 0}});
        g.click("Paste");
        g.selectRows({3});
        g.click("Up");
        g.dlg->slot_ok();
        // Asserted before first() is called, which needs a list that is not empty.
        ASSERT_EQ(g.root.GetChildren().size(), 1);
        auto* node = qobject_cast<NodeMatrix*>(g.root.GetChildren().first());
        ASSERT_NE(node, nullptr);
        // Rows: s2 (y 10) pasted as t1 with a = 9, then s1 (30) moved above s3 (20).
        EXPECT_TRUE(arma::approx_equal(*node->getMat(), arma::mat{9.0, 1.0, 5.0}.t(), "absdiff", 0.0));
        // The Y values follow their rows through sorting and moving, and they are still found
        // although their column shifted when b was deleted. Both layouts of the file have to give
        // the same column vector.
        EXPECT_TRUE(arma::approx_equal(*node->getY(), arma::mat{10.0, 30.0, 20.0}.t(), "absdiff", 0.0));
        EXPECT_EQ(node->getRowNames(), QVector<QStringList>{QStringList({"t1", "s1", "s3"})});
    }
}

TEST(ImportGridTools, ShortTextLinesStayRefusedUntilTheyAreRemoved)
{
    WarningRecorder warnings;
    QTemporaryDir dir;
    const QString path = dir.filePath("short.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b,c\n1,2,3\n4,5\n6,7,8\n");
    file.close();
    NodeProject root(QStringLiteral("P"));
    loadDataFromExcelDlg2 dlg(path, &root);
    // Only the header row gets a role. No row or column is excluded, so the short line counts as a
    // sample and cannot slip by as an excluded one.
    dlg.m_colNameRows = {0};
    dlg.m_rowNameCols.clear();
    dlg.m_excludeCols.clear();
    dlg.m_excludeRows.clear();
    dlg.refreshTable();
    auto select = [&](int r) {
        dlg.table()->clearSelection();
        dlg.table()->selectionModel()->select(dlg.gridModel()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // The recorded texts are cleared first, so the result holds the warnings of this one attempt.
    // An empty text means that the import was accepted.
    auto refusal = [&] {
        WarningRecorder::texts().clear();
        dlg.slot_ok();
        return WarningRecorder::texts().join('|');
    };
    // Moved down, and with a row above it deleted, the short line is still refused.
    select(2);
    // The short line starts as row 2 and goes to row 3; deleting row 1 brings it back to row 2.
    // The refusal has to follow the line itself, not the row number it had when the file was read.
    // These clicks do not enable the button by force, so each needs a fresh selection before it.
    dlg.toolButton("Down")->click();
    EXPECT_TRUE(refusal().contains("different lengths"));
    select(1);
    dlg.toolButton("Delete Row/Col")->click();
    EXPECT_TRUE(refusal().contains("different lengths"));
    // Neither refused attempt may leave a node behind, or the final count of 1 would prove
    // nothing.
    EXPECT_TRUE(root.GetChildren().isEmpty());
    // Without it the grid goes through.
    select(2);
    dlg.toolButton("Delete Row/Col")->click();
    EXPECT_EQ(refusal(), QString());
    EXPECT_EQ(root.GetChildren().size(), 1);
}

TEST(ImportGridTools, EmptyCustomSeparatorWarnsAndKeepsTheGrid)
{
    WarningRecorder warnings;
    Grid g(numbers(), false);
    QRadioButton* other = nullptr;
    // The button is looked up by its text, and the assertion below stops the test if no button
    // bears it.
    for (QRadioButton* r : g.dlg->findChildren<QRadioButton*>())
        if (r->text() == "Other")
            other = r;
    ASSERT_NE(other, nullptr);
    other->click();
    auto* edit = g.dlg->findChild<QLineEdit*>();
    ASSERT_TRUE(edit->isEnabled());
    edit->setText(";");
    // Taken after the semicolon was set, so the comparison is with the grid as shown for that
    // separator and not with the one first read.
    const Rows before = g.shown();
    edit->setText("");
    // The list covers everything since the recorder was made, so exactly one warning also means
    // that neither choosing "Other" nor setting the semicolon gave one.
    EXPECT_EQ(WarningRecorder::texts(), QStringList{"Please input the Separator at first."});
    EXPECT_EQ(g.shown(), before);
}
