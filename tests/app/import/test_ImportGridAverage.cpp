// Averaging groups of sample rows in the import grid, shown plain and transposed.
#include "import/LoadDataFromExcelDlg2.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"
#include "widgets/Prompt.h"

#include "ImportTestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VLT::Interfaces::NodeProject;

namespace {

// 11 rows: a name row "id,a,b,c", then s1..s10 with a = r, b = 10 r; c holds
// 1 in row 1 and abc in row 3, else nothing. Transposed: the same as columns.
QByteArray gridText(bool transposed)
{
    // The rows are built once, as shown, and written out either way, so both files hold the same
    // cells. As read that makes 11 lines of 4 fields; transposed it makes 4 lines of 11, the first
    // being id,s1,...,s10.
    QVector<QStringList> rows;
    rows << QStringList{"id", "a", "b", "c"};
    for (int r = 1; r <= 10; ++r)
        rows << QStringList{QString("s%1").arg(r), QString::number(r), QString::number(10 * r),
                            r == 1 ? "1" : r == 3 ? "abc" : ""};
    QByteArray text;
    if (!transposed) {
        for (const QStringList& row : rows)
            text += row.join(',').toUtf8() + "\n";
    } else {
        for (int c = 0; c < 4; ++c) {
            QStringList line;
            for (const QStringList& row : rows)
                line << row.at(c);
            text += line.join(',').toUtf8() + "\n";
        }
    }
    return text;
}

// Reads through the model's display text rather than dlg.cells(), so the same column number works
// whether or not the grid is transposed. The name row comes first in the result.
QStringList shownColumn(loadDataFromExcelDlg2& dlg, int column)
{
    QStringList out;
    for (int r = 0; r < dlg.gridModel()->rowCount(); ++r)
        out << dlg.gridModel()->data(dlg.gridModel()->index(r, column), Qt::DisplayRole).toString();
    return out;
}

// The Rows flag widens the index in column 0 to the whole row. Rows are selected in the order
// given, which lets a case pass 7, 2, 5 and check that the grouping goes by position in the grid.
void selectRows(loadDataFromExcelDlg2& dlg, const QList<int>& rows)
{
    dlg.table()->clearSelection();
    for (int r : rows)
        dlg.table()->selectionModel()->select(dlg.gridModel()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

TEST(ImportGridAverage, GroupsOfSelectedRowsBecomeTheirMeans)
{
    struct Case
    {
        const char* what;
        QList<int> rows;
        int n;
        QStringList a;     // column a afterwards
        QStringList names; // the name column afterwards (empty: not checked)
        QString c1;        // column c of row 1 afterwards
        QVector<int> axis; // the axis rows afterwards (row 10 before)
        QString warning;
    };
    // With rows 4 to 9 and N = 2 the means are 4.5, 6.5 and 8.5; three rows go, so the axis row
    // moves from 10 to 7. For rows 7, 2, 5 the first group is 2 and 5, whose mean 3.5 stands in
    // row 2 under the name s2, while 7 is left over and stays. In column c the mean of 1, empty
    // and abc is 1, because cells without a number do not count towards the divisor.
    const std::vector<Case> cases = {
        {"six rows, N = 2", {4, 5, 6, 7, 8, 9}, 2, {"a", "1", "2", "3", "4.5", "6.5", "8.5", "10"}, {}, "1", {7}, ""},
        {"seven rows, N = 3: the last stays", {1, 2, 3, 4, 5, 6, 7}, 3, {"a", "2", "5", "7", "8", "9", "10"}, {},
         "1", {6}, ""},
        {"eight rows, N = 3: the last two averaged", {1, 2, 3, 4, 5, 6, 7, 8}, 3, {"a", "2", "5", "7.5", "9", "10"},
         {}, "1", {5}, ""},
        {"N equal to the count", {2, 3, 4, 5}, 4, {"a", "1", "3.5", "6", "7", "8", "9", "10"}, {}, "1", {7}, ""},
        {"rows apart: unselected rows between stay", {7, 2, 5}, 2,
         {"a", "1", "3.5", "3", "4", "6", "7", "8", "9", "10"},
         {"id", "s1", "s2", "s3", "s4", "s6", "s7", "s8", "s9", "s10"}, "1", {9}, ""},
        {"a column of 1, empty and abc gives 1", {1, 2, 3}, 3, {"a", "2", "4", "5", "6", "7", "8", "9", "10"}, {},
         "1", {8}, ""},
        {"a name row refuses", {3, 0}, 2, {"a", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {}, "1", {10},
         "Row 1 is name row, can't be averaged."},
        {"an axis row refuses", {2, 10}, 2, {"a", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {}, "1", {10},
         "Row 11 is axis row, can't be averaged."},
    };
    for (bool transposed : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (transposed ? " (transposed)" : "");
            QTemporaryDir dir;
            const QString path = dir.filePath("grid.csv");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(gridText(transposed));
            // Closing writes out what is still buffered; the dialog below reads the file by its
            // path.
            file.close();
            NodeProject root(QStringLiteral("P"));
            WarningRecorder warnings;
            loadDataFromExcelDlg2 dlg(path, &root);
            if (transposed)
                dlg.findChild<QCheckBox*>()->setChecked(true);
            // The roles are set by hand in place of whatever the dialog holds after reading the
            // file, so the expected indices do not hang on its choice. The grid takes them over in
            // refreshTable().
            dlg.m_colNameRows = {0};
            dlg.m_rowNameCols = {0};
            dlg.m_xAxisRows = {10};
            dlg.m_excludeRows.clear();
            dlg.m_excludeCols.clear();
            dlg.m_yCols.clear();
            dlg.refreshTable();
            ASSERT_EQ(dlg.gridModel()->rowCount(), 11) << what;

            selectRows(dlg, c.rows);
            // The button is enabled for the refused cases too: it looks at how many rows are
            // selected, and a name or axis row is turned down after the click.
            EXPECT_TRUE(dlg.averageButton()->isEnabled()) << what;
            // The responder must be in place before the click, since the dialog is answered while
            // click() runs. The upper limit of N is the number of selected rows, so one group can
            // hold them all but no more.
            Prompt::setResponder([&](QDialog& d) {
                if (auto* input = qobject_cast<QInputDialog*>(&d)) {
                    EXPECT_EQ(input->intMaximum(), c.rows.size());
                    input->setIntValue(c.n);
                }
                return int(QDialog::Accepted);
            });
            dlg.averageButton()->click();
            // The responder refers to this round's case and must not outlive it.
            Prompt::setResponder({});
            EXPECT_EQ(WarningRecorder::texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning}) << what;
            EXPECT_EQ(shownColumn(dlg, 1), c.a) << what;
            if (!c.names.isEmpty()) {
                EXPECT_EQ(shownColumn(dlg, 0), c.names) << what;
            }
            EXPECT_EQ(shownColumn(dlg, 3).value(1), c.c1) << what;
            EXPECT_EQ(dlg.m_xAxisRows, c.axis) << what;
            EXPECT_EQ(dlg.m_colNameRows, QVector<int>{0}) << what;
            // The cells keep the layout of the file, so in a transposed grid the samples are
            // columns there and it is n_cols that shrinks. Six rows averaged in pairs leave 8 of
            // 11, name row included.
            EXPECT_EQ(int(transposed ? dlg.cells().n_cols : dlg.cells().n_rows), c.a.size()) << what;
        }
    }
}

TEST(ImportGridAverage, ButtonNeedsTwoRowsAndCancelKeepsTheGrid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gridText(false));
    file.close();
    NodeProject root(QStringLiteral("P"));
    loadDataFromExcelDlg2 dlg(path, &root);
    EXPECT_FALSE(dlg.averageButton()->isEnabled());
    selectRows(dlg, {4});
    EXPECT_FALSE(dlg.averageButton()->isEnabled());
    selectRows(dlg, {4, 6});
    EXPECT_TRUE(dlg.averageButton()->isEnabled());
    // The refused dialog has to leave both selected rows alone; averaging 4 and 6 as a pair would
    // leave 10 rows.
    Prompt::setResponder([](QDialog&) { return int(QDialog::Rejected); });
    dlg.averageButton()->click();
    Prompt::setResponder({});
    EXPECT_EQ(dlg.gridModel()->rowCount(), 11);
}
