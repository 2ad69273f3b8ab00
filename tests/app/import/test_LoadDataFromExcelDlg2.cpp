/*
 * Drives the spreadsheet and text import dialog the way a user would: open a file, let the dialog
 * guess the roles of rows and columns, correct them through a selection and a Convert slot, then
 * press OK. Constructing the dialog already reads the file and makes the guess, so the tests look
 * at its role lists and cells straight away. slot_ok() either adds one matrix node to the project
 * or records a warning and adds none; buildMatrixParts() gives the converted parts without a node.
 * Role lists hold 0-based indexes of the grid as shown, while messages count cells from 1.
 */
#include "import/LoadDataFromExcelDlg2.h"

#include "core/VeltraneDLL.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "ImportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// Keeps the commas of a list inside parentheses; a bare QVector<int>{0, 1} would be split into two
// arguments by the EXPECT macros.
QVector<int> V(std::initializer_list<int> l) { return QVector<int>(l); }

// Selects whole columns as clicks on their headers would, ready for a Convert slot to act on.
void selectColumns(loadDataFromExcelDlg2& dlg, std::initializer_list<int> cols)
{
    // Select only adds to a selection, so without clearing, the rows or columns of an earlier step
    // would take the next role too.
    dlg.table()->clearSelection();
    for (int c : cols)
        dlg.table()->selectionModel()->select(
            dlg.gridModel()->index(0, c),
            QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

// The counterpart for rows: one index in column 0 is widened to its whole row by the Rows flag.
void selectRows(loadDataFromExcelDlg2& dlg, std::initializer_list<int> rows)
{
    dlg.table()->clearSelection();
    for (int r : rows)
        dlg.table()->selectionModel()->select(
            dlg.gridModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Null unless the project has exactly one child and it is a matrix, so a doubled import fails the
// caller's check as well as a missing one.
NodeMatrix* onlyMatrix(NodeProject& root)
{
    if (root.GetChildren().size() != 1)
        return nullptr;
    return qobject_cast<NodeMatrix*>(root.GetChildren().first());
}

// Exact equality with NaN equal to NaN.
bool sameValues(const arma::mat& a, const arma::mat& b)
{
    // The shapes must agree before the loop, which walks b with the element count of a.
    if (a.n_rows != b.n_rows || a.n_cols != b.n_cols)
        return false;
    for (arma::uword i = 0; i < a.n_elem; ++i)
        if (!(a(i) == b(i) || (std::isnan(a(i)) && std::isnan(b(i)))))
            return false;
    return true;
}

// Writes small input files to a directory that is removed together with the object, so it has to
// outlive the dialogs that read from it.
class TextFiles
{
public:
    // Returns the full path. The file is closed when f goes out of scope, so the bytes are on disk
    // before a dialog opens it; a second write under the same name replaces the first.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

// The same table written by openpyxl and by xlwt imports to the same matrix.
class WorkbookImport : public ::testing::TestWithParam<const char*>
{
};

// Runs once for each workbook format, with one set of expected values for both.
TEST_P(WorkbookImport, GivesTheValuesNamesAndResponsesOfTheSheet)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(importFixture(GetParam()), &root);
    ASSERT_TRUE(dlg.isExcelMode());
    EXPECT_EQ(dlg.windowTitle(), "Load Excel Data File");
    // Header row and name column are guessed; the response column is numeric.
    EXPECT_EQ(dlg.m_colNameRows, V({0}));
    EXPECT_EQ(dlg.m_rowNameCols, V({0}));

    // The responses are numbers like the data, so the guess cannot tell them apart, and column 1
    // has to be marked by hand.
    selectColumns(dlg, {1});
    dlg.ConvertY();
    EXPECT_EQ(dlg.m_yCols, V({1}));
    // The signal comes out during slot_ok(), so the spy must be listening before that call.
    QSignalSpy spy(&dlg, &loadDataFromExcelDlg2::signal_selectedNode);
    dlg.slot_ok();
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();

    NodeMatrix* m = onlyMatrix(root);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName(), QString::fromLatin1(GetParam()));
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the GUID of the new node, not its name.
    EXPECT_EQ(spy.first().first().toString(), m->GetGUID());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    const arma::mat X{{0.125, -1.5, 2.0e-3},
                      {0.1234567890123, 3.0, 1.0e5},
                      {7.0, -0.0625, 12.5},
                      {1.0, 2.0, 3.0}};
    // Compared without tolerance: 0.1234567890123 has to arrive as the same double from both
    // formats.
    EXPECT_TRUE(sameValues(*m->getMat(), X));
    // The braces make a row of four, and t() turns it into the column that the responses form.
    EXPECT_TRUE(sameValues(*m->getY(), arma::mat{9.5, 10.25, 8.75, 11.0}.t()));
    EXPECT_EQ(m->getY_Title(), QVector<QString>{"Protein"});
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"S1", "S2", "S3", "S4"})});
    EXPECT_EQ(m->getRowNamesTitles(), QVector<QString>{"Name"});
    EXPECT_EQ(m->getColNames(), QVector<QStringList>{QStringList({"w1100", "w1102", "w1104"})});
    // The title of a name row is the cell left of the first variable column.
    EXPECT_EQ(m->getColNamesTitles(), QVector<QString>{"Protein"});
    // No row was marked as axis, so the matrix carries no axis values.
    EXPECT_EQ(m->getX()->n_elem, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, WorkbookImport, ::testing::Values("spectra.xlsx", "spectra.xls"));

TEST(SpreadsheetImport, CsvWithQuotesCrLfBomAndEmptyCells)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(importFixture("quoted.csv"), &root);
    ASSERT_FALSE(dlg.isExcelMode());
    ASSERT_EQ(dlg.gridModel()->rowCount(), 5);
    ASSERT_EQ(dlg.gridModel()->columnCount(), 5);
    EXPECT_EQ(dlg.cells()(0, 0), QVariant(QStringLiteral("Sample"))); // no byte-order mark
    // Holds both a quote and a comma, the two characters that only a quoted field can carry as
    // text in this file.
    EXPECT_EQ(dlg.cells()(1, 0), QVariant(QStringLiteral("Corn \"A\", lot 1")));
    EXPECT_EQ(dlg.cells()(0, 1), QVariant(QStringLiteral("Fat, %")));
    EXPECT_EQ(dlg.cells()(4, 0), QVariant(QStringLiteral("D;E")));
    EXPECT_EQ(dlg.cells()(3, 0), QVariant(QString::fromUtf8("Ma\xc3\xafs C")));
    EXPECT_EQ(dlg.cells()(1, 4), QVariant(1.25)); // CR gone from the line end

    // The guess counts empty cells as non-numeric: correct it as a user would.
    selectRows(dlg, {1});
    // Makes row 1 a sample again; its empty cell had counted against it in the guess.
    dlg.ConvertSample();
    selectColumns(dlg, {1});
    dlg.ConvertY();
    // The two corrections leave the other guessed roles as they were.
    EXPECT_EQ(dlg.m_colNameRows, V({0}));
    EXPECT_EQ(dlg.m_rowNameCols, V({0}));
    // The empty cells are no numbers: the first of the responses is named.
    dlg.slot_ok();
    // cell(4, 2) is index (3, 1). The data has an empty cell in an earlier row, at index (1, 3),
    // but the responses are checked before the data, so this one is named.
    EXPECT_EQ(warnings.texts(), QStringList{"Invalid Y value at cell(4, 2)."});
    EXPECT_TRUE(root.GetChildren().isEmpty());
    // Filled in as a user would.
    for (const auto& cell : {std::make_tuple(3, 1, 4.75), std::make_tuple(1, 3, 0.75), std::make_tuple(4, 4, 3.5)})
        ASSERT_TRUE(dlg.gridModel()->setData(dlg.gridModel()->index(std::get<0>(cell), std::get<1>(cell)),
                                             std::get<2>(cell), Qt::EditRole));
    // texts() gives access to the recorder's own list, so clearing it leaves only what the second
    // OK reports.
    warnings.texts().clear();
    dlg.slot_ok();
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();

    NodeMatrix* m = onlyMatrix(root);
    ASSERT_NE(m, nullptr);
    // 0.75 and 3.5 are the values typed into the grid, so the conversion reads the edited cells
    // and not the file again.
    EXPECT_TRUE(sameValues(*m->getMat(), arma::mat{{0.5, 0.75, 1.25},
                                                   {-2, 0.25, 3},
                                                   {10, 20, 30},
                                                   {1, 2, 3.5}}));
    EXPECT_TRUE(sameValues(*m->getY(), arma::mat{3.5, 4, 4.75, 5.5}.t()));
    EXPECT_EQ(m->getY_Title(), QVector<QString>{"Fat, %"});
    EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList(
                                    {"Corn \"A\", lot 1", "Corn B", QString::fromUtf8("Ma\xc3\xafs C"), "D;E"})});
    EXPECT_EQ(m->getRowNamesTitles(), QVector<QString>{"Sample"});
    EXPECT_EQ(m->getColNames(), QVector<QStringList>{QStringList({"1000", "1001", "1002"})});
}

TEST(SpreadsheetImport, RefusedFilesGiveAMessageAndNoNode)
{
    {
        SCOPED_TRACE("truncated workbook");
        WarningRecorder warnings;
        NodeProject root("Project");
        loadDataFromExcelDlg2 dlg(importFixture("truncated.xlsx"), &root);
        // The message comes from the constructor, before anything is pressed.
        ASSERT_EQ(warnings.texts().size(), 1);
        EXPECT_TRUE(warnings.texts().first().contains("cannot be read as an Excel workbook"));
        // OK without a readable workbook must be harmless and leave the project empty.
        dlg.slot_ok();
        EXPECT_TRUE(root.GetChildren().isEmpty());
    }
    {
        SCOPED_TRACE("ragged rows");
        WarningRecorder warnings;
        NodeProject root("Project");
        loadDataFromExcelDlg2 dlg(importFixture("ragged.csv"), &root);
        // The grid is as wide as the longest line; shorter lines leave cells unset at their right
        // end.
        ASSERT_EQ(dlg.gridModel()->columnCount(), 4);
        // Rows and columns are both given their roles outright, so the short line counts as a
        // sample whatever the guess made of it.
        selectRows(dlg, {1, 2, 3});
        dlg.ConvertSample();
        selectColumns(dlg, {1, 2, 3});
        dlg.ConvertX();
        dlg.slot_ok();
        ASSERT_EQ(warnings.texts().size(), 1);
        EXPECT_EQ(warnings.texts().first(),
                  "Line 3 of the file has 3 fields where the longest line has 4; the rows of the "
                  "file have different lengths (cell(3, 4)).");
        EXPECT_TRUE(root.GetChildren().isEmpty());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // Leaving the short line out imports the rest.
        selectRows(dlg, {2});
        // With row 2 out, the samples are rows 1 and 3, the two rows of the expected matrix.
        dlg.Exclude();
        dlg.slot_ok();
        NodeMatrix* m = onlyMatrix(root);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(sameValues(*m->getMat(), arma::mat{{1, 2, 3}, {6, 7, 8}}));
    }
}

TEST(SpreadsheetImport, DeleteRowColShowsTheColumnDeletionIcon)
{
    NodeProject root("Project");
    TextFiles files;
    loadDataFromExcelDlg2 dlg(files.write("a.csv", "1,2\n3,4\n"), &root);
    QPushButton* button = dlg.toolButton("Delete Row/Col");
    ASSERT_NE(button, nullptr);
    // QIcon has no comparison of its own, so the icons are drawn at one size and compared as
    // images.
    auto image = [](const QIcon& icon) { return icon.pixmap(QSize(32, 32)).toImage(); };
    const QImage shown = image(button->icon());
    // Two null images compare equal, so a missing icon would otherwise pass the next check.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, image(QIcon(":/res/deleteCol.png")));
    EXPECT_NE(shown, image(QIcon(":/res/delete.png")));
}

TEST(SpreadsheetImport, DelimiterDetectionAndSplitting)
{
    WarningRecorder warnings;
    TextFiles files;
    struct Case
    {
        const char* name;
        QByteArray text;
        int rows, cols;
        const char* checked; // radio button that is on, or none
    };
    // In first.csv the first line has no delimiter, and the second has two semicolons against one
    // comma. In tie.csv the first line has one of each, and the second line decides. The .tsv file
    // is split at tabs alone, keeps "b c" whole and turns no radio button on. Two blanks in
    // spaces.txt enclose an empty field, hence three columns. The grid of short.txt takes the five
    // columns of its longest line.
    const Case cases[] = {
        {"first.csv", "Sample\n1,2;3;4\n", 2, 3, "Semicolon"},
        {"tie.csv", "a,b;c\n1;2;3\n", 2, 3, "Semicolon"},
        {"never.tsv", "a\tb c\n1\t2 3\n", 2, 2, nullptr},
        {"spaces.txt", "1  2\n", 1, 3, "Space"},
        {"short.txt", "1,2,3\n1,2,3,4,5\n1,2,3,4\n", 3, 5, "Comma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeProject root("Project");
        loadDataFromExcelDlg2 dlg(files.write(c.name, c.text), &root);
        EXPECT_EQ(dlg.gridModel()->rowCount(), c.rows);
        EXPECT_EQ(dlg.gridModel()->columnCount(), c.cols);
        // Stays empty when no button is on, which matches a case whose checked is null.
        QString on;
        for (QRadioButton* b : dlg.findChildren<QRadioButton*>())
            if (b->isChecked())
                on = b->text();
        EXPECT_EQ(on, QString::fromLatin1(c.checked ? c.checked : ""));
    }
    NodeProject root("Project");
    loadDataFromExcelDlg2 tie(files.write("tie.csv", "a,b;c\n1;2;3\n"), &root);
    EXPECT_EQ(tie.cells()(0, 1), QVariant(QStringLiteral("b;c"))); // undecided line split at the comma
    loadDataFromExcelDlg2 spaces(files.write("sp.txt", "1  2\n"), &root);
    EXPECT_EQ(spaces.cells()(0, 1), QVariant(QString(""))); // empty part kept as empty text
    loadDataFromExcelDlg2 numbers(files.write("n.txt", " 1.5 ;1,5;1e-3\n"), &root);
    // The blanks around 1.5 do not keep it from being a number.
    EXPECT_EQ(numbers.cells()(0, 0), QVariant(1.5));
    EXPECT_EQ(numbers.cells()(0, 1), QVariant(QStringLiteral("1,5")));
    EXPECT_EQ(numbers.cells()(0, 2), QVariant(0.001));
    // A quoted field may span lines; a stray quote inside a field is only text.
    loadDataFromExcelDlg2 multi(files.write("m.csv", "\"two\nlines\",1\n5\" disk,2\n3,4\n"), &root);
    // Four line feeds but three rows, as the one inside the quotes belongs to the field.
    ASSERT_EQ(multi.cells().n_rows, 3u);
    EXPECT_EQ(multi.cells()(0, 0), QVariant(QStringLiteral("two\nlines")));
    EXPECT_EQ(multi.cells()(1, 0), QVariant(QStringLiteral("5\" disk")));
    EXPECT_EQ(multi.cells()(2, 1), QVariant(4.0));
    loadDataFromExcelDlg2 shortLines(files.write("s.txt", "1,2,3\n1,2,3,4,5\n"), &root);
    // A field that the line does not have is an invalid QVariant, unlike the empty text of a field
    // that is there but blank.
    EXPECT_FALSE(shortLines.cells()(0, 4).isValid());
}

TEST(SpreadsheetImport, RoleGuessSharesOfEmptyAndNumericCells)
{
    WarningRecorder warnings;
    TextFiles files;
    NodeProject root("Project");
    // Row 1 has 4 of 5 cells empty (excluded), row 2 has 3 (kept).
    loadDataFromExcelDlg2 empties(files.write("e.csv", "1,2,3,4,5\n1,,,,\n1,2,,,\n1,2,3,4,5\n1,2,3,4,5\n1,2,3,4,5\n"), &root);
    // 4 empty cells of 5 are a share of 80 percent and exclude the row; 3 of 5, or 60 percent, do
    // not.
    EXPECT_EQ(empties.m_excludeRows, V({1}));
    // 'Name',1,2,3 is 3 of 4 numeric: a name row; 'S1',1,2,3,4 is 4 of 5: numeric.
    loadDataFromExcelDlg2 names(files.write("n.csv", "Name,1,2,3\n1,2,3,4\n"), &root);
    // 75 percent of numbers is too few for a data row, while the 80 percent of the next file is
    // enough.
    EXPECT_EQ(names.m_colNameRows, V({0}));
    loadDataFromExcelDlg2 numeric(files.write("s.csv", "S1,1,2,3,4\n1,2,3,4,5\n"), &root);
    EXPECT_TRUE(numeric.m_colNameRows.isEmpty());
    // Text only: every row a name row, and OK reports that there are no samples.
    loadDataFromExcelDlg2 text(files.write("t.csv", "a,b\nc,d\n"), &root);
    EXPECT_EQ(text.m_colNameRows, V({0, 1}));
    // With every row a name row there is nothing left to import, and OK says so without adding a
    // node.
    text.slot_ok();
    ASSERT_EQ(warnings.texts().size(), 1);
    EXPECT_TRUE(warnings.texts().first().startsWith("No sample data needs to be imported"));
    EXPECT_TRUE(root.GetChildren().isEmpty());
}

TEST(SpreadsheetImport, ConversionNamesTitlesAndFirstBadCell)
{
    TextFiles files;
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(files.write("data.csv", "1,2,3,4\n5,6,7,8\n9,10,11,12\n"), &root);
    // The guess must have found no names here, or the generated ones checked below would not
    // appear.
    ASSERT_TRUE(dlg.m_colNameRows.isEmpty());
    ASSERT_TRUE(dlg.m_rowNameCols.isEmpty());

    ImportedMatrix parts;
    // Builds the parts without touching the project, so one dialog can be converted again after
    // each change of roles.
    ASSERT_TRUE(dlg.buildMatrixParts(parts));
    // Without a name row or column, the names are a letter or "#" and the position, under default
    // titles.
    EXPECT_EQ(parts.colNames, QVector<QStringList>{QStringList({"V1", "V2", "V3", "V4"})});
    EXPECT_EQ(parts.colNameTitles, QVector<QString>{"Var. Name"});
    EXPECT_EQ(parts.rowNames, QVector<QStringList>{QStringList({"#1", "#2", "#3"})});
    EXPECT_EQ(parts.rowNameTitles, QVector<QString>{"Sam. Name"});

    // Two responses without header cells, an axis row whose title comes from column 0.
    selectColumns(dlg, {2, 3});
    dlg.ConvertY();
    selectRows(dlg, {0});
    dlg.ConvertXAxis();
    ASSERT_TRUE(dlg.buildMatrixParts(parts));
    EXPECT_EQ(parts.yTitles, (QVector<QString>{"3", "4"})); // cells above the first sample row
    EXPECT_TRUE(sameValues(parts.axis, arma::mat{{1, 2}}));
    EXPECT_EQ(parts.axisTitles, QVector<QString>{"Axis"}); // no cell left of column 0
    EXPECT_TRUE(parts.colNames.isEmpty()); // an axis row and no name row: no variable names
    EXPECT_TRUE(parts.rowNames.isEmpty()); // responses and no name column: no sample names
    // Row 0 is the axis now, which leaves rows 1 and 2 as samples; columns 2 and 3 go to the
    // responses and columns 0 and 1 to the data.
    EXPECT_TRUE(sameValues(parts.y, arma::mat{{7, 8}, {11, 12}}));
    EXPECT_TRUE(sameValues(parts.data, arma::mat{{5, 6}, {9, 10}}));

    // Transposing carries the marks with their cells.
    dlg.slot_Trs(Qt::Checked);
    EXPECT_EQ(dlg.m_excludeCols, V({}));
    // The lists trade places: axis row 0 becomes response column 0, and response columns 2 and 3
    // become axis rows 2 and 3. Transposing back restores both.
    EXPECT_EQ(dlg.m_yCols, V({0}));
    EXPECT_EQ(dlg.m_xAxisRows, V({2, 3}));
    dlg.slot_Trs(Qt::Unchecked);
    EXPECT_EQ(dlg.m_yCols, V({2, 3}));
    EXPECT_EQ(dlg.m_xAxisRows, V({0}));

    // The first cell that is no number is named, 1-based.
    loadDataFromExcelDlg2 bad(files.write("bad.csv", "1,2,3,4,5,6\n1,x,3,4,5,6\n1,2,3,4,5,6\n1,2,3,4,5,6\n1,2,3,4,5,6\n1,2,3,4,5,6\n"), &root);
    // Clears the recorder so that only the message of the conversion is left to compare.
    warnings.texts().clear();
    // The "x" leaves its row and its column with 5 numbers of 6, about 83 percent, so the guess
    // keeps both as data and the conversion meets the bad cell.
    EXPECT_FALSE(bad.buildMatrixParts(parts));
    EXPECT_EQ(warnings.texts(), QStringList{"Invalid X value at cell(2, 2)."});
}

// An empty cell of a name row or column takes a generated name; one of the
// axis, the responses or the data is no number and stops the import there.
TEST(SpreadsheetImport, EmptyCellsNameGeneratedNamesAndStopValues)
{
    TextFiles files;
    WarningRecorder warnings;
    // The axis rows and response columns decide under which role an empty cell falls, and so which
    // word the message uses.
    struct Case
    {
        const char* name;
        QByteArray text;
        QVector<int> axisRows, yCols;
        const char* warning; // null: imported
    } cases[] = {
        {"names", "id,a,,c\ns1,1,2,3\n,4,5,6\ns3,7,8,9\n", {}, {}, nullptr},
        {"data", "id,a,,c\ns1,1,,3\n,4,5,6\ns3,7,8,9\n", {}, {}, "Invalid X value at cell(2, 3)."},
        {"last data cell", "id,a,,c\ns1,1,2,3\n,4,5,6\ns3,7,8,\n", {}, {}, "Invalid X value at cell(4, 4)."},
        {"response", "id,a,,c\ns1,1,2,3\n,4,5,6\ns3,7,8,\n", {}, {3}, "Invalid Y value at cell(4, 4)."},
        {"axis", "id,a,,c\ns1,1,,3\n,4,5,6\ns3,7,8,9\n", {1}, {}, "Invalid Axis value at cell(2, 3)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeProject root("Project");
        loadDataFromExcelDlg2 dlg(files.write(QStringLiteral("%1.csv").arg(c.name), c.text), &root);
        // The guess is replaced outright, since the empty cells would sway it and each case needs
        // fixed roles.
        dlg.m_excludeRows.clear();
        dlg.m_excludeCols.clear();
        dlg.m_colNameRows = V({0});
        dlg.m_rowNameCols = V({0});
        dlg.m_xAxisRows = c.axisRows;
        dlg.m_yCols = c.yCols;
        // The lists were written directly and not through a Convert slot, so the table has to be
        // brought up to date before OK.
        dlg.refreshTable();
        // Drops anything reported while the dialog was opened; only the answer to OK counts.
        warnings.texts().clear();
        dlg.slot_ok();
        if (c.warning) {
            EXPECT_EQ(warnings.texts(), QStringList{QLatin1String(c.warning)});
            // A conversion that stops part of the way leaves no node behind.
            EXPECT_TRUE(root.GetChildren().isEmpty());
            continue;
        }
        EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
        NodeMatrix* m = onlyMatrix(root);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(sameValues(*m->getMat(), arma::mat{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
        // The generated name takes the position of the column among the variables, so the gap
        // between "a" and "c" is "V_2"; the sample between "s1" and "s3" becomes "S_2" in the same
        // way.
        EXPECT_EQ(m->getColNames(), QVector<QStringList>{QStringList({"a", "V_2", "c"})});
        EXPECT_EQ(m->getRowNames(), QVector<QStringList>{QStringList({"s1", "S_2", "s3"})});
    }
}

TEST(SpreadsheetImport, RoleSlotsAndIndexBookkeeping)
{
    WarningRecorder warnings;
    TextFiles files;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(files.write("g.csv", "1,2,3\n4,5,6\n7,8,9\n"), &root);
    // Whole rows and columns selected together: names go to the rows only.
    dlg.table()->selectionModel()->select(dlg.gridModel()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dlg.table()->selectionModel()->select(dlg.gridModel()->index(0, 2),
                                          QItemSelectionModel::Select | QItemSelectionModel::Columns);
    // Row 1 and column 2 are both fully selected at this point.
    dlg.ConvertNames();
    EXPECT_EQ(dlg.m_colNameRows, V({1}));
    EXPECT_TRUE(dlg.m_rowNameCols.isEmpty());
    // The slot hands its result on to the grid model, from which the header text and the colours
    // come.
    EXPECT_EQ(dlg.gridModel()->nameRows, V({1}));
    EXPECT_EQ(dlg.gridModel()->headerData(1, Qt::Vertical).toString(), "2: Name");

    selectRows(dlg, {1});
    // A row has one role at a time: becoming an axis row takes it off the name list.
    dlg.ConvertXAxis();
    EXPECT_TRUE(dlg.m_colNameRows.isEmpty());
    EXPECT_EQ(dlg.m_xAxisRows, V({1}));
    selectRows(dlg, {1});
    // A sample row is one without a role, so this only takes the row off the lists.
    dlg.ConvertSample();
    EXPECT_TRUE(dlg.m_xAxisRows.isEmpty());

    QVector<int> list{1, 2, 5};
    // Follows the deletion of row or column 2: its own entry goes, and 5 moves down to 4.
    loadDataFromExcelDlg2::removeRoleIndex(list, 2);
    EXPECT_EQ(list, V({1, 4}));
    list = {1, 2, 5};
    // Follows an insertion at 2: entries from 2 on move up by one, so 2 and 5 become 3 and 6,
    // while 1 stays.
    loadDataFromExcelDlg2::shiftRoleIndexes(list, 2);
    EXPECT_EQ(list, V({1, 3, 6}));
}

TEST(SpreadsheetImport, SecondImportOfOneFileGetsAFreeName)
{
    TextFiles files;
    WarningRecorder warnings;
    const QString path = files.write("data.csv", "1,2\n3,4\n");
    NodeProject root("Project");
    for (int i = 0; i < 2; ++i) {
        // A new dialog for each pass on the same project, so the second finds the file's name
        // taken.
        loadDataFromExcelDlg2 dlg(path, &root);
        dlg.slot_ok();
    }
    ASSERT_EQ(root.GetChildren().size(), 2);
    EXPECT_EQ(root.GetChildren()[0]->GetName(), "data.csv");
    EXPECT_EQ(root.GetChildren()[1]->GetName(), "data.csv_1");
    EXPECT_TRUE(warnings.texts().isEmpty());
}

TEST(SpreadsheetImport, SwitchingTheSheetRereadsAndGuessesAgain)
{
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(importFixture("spectra.xlsx"), &root);
    auto* combo = dlg.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // Marks a response column, so that the checks below can tell whether a switch of sheets drops
    // it.
    selectColumns(dlg, {1});
    dlg.ConvertY();

    combo->setCurrentIndex(1); // "Shifted": data from C3, so two empty leading rows and columns
    EXPECT_EQ(dlg.gridModel()->rowCount(), 4);
    EXPECT_EQ(dlg.gridModel()->columnCount(), 4);
    EXPECT_FALSE(dlg.cells()(0, 0).isValid());
    EXPECT_EQ(dlg.cells()(2, 3), QVariant(42.0));
    EXPECT_EQ(dlg.cells()(3, 2), QVariant(QDate(2024, 3, 15)));
    EXPECT_TRUE(dlg.m_yCols.isEmpty());
    // The two leading rows are wholly empty, which puts them over the share of empty cells that
    // excludes a row.
    EXPECT_EQ(dlg.m_excludeRows, V({0, 1}));

    combo->setCurrentIndex(0);
    EXPECT_EQ(dlg.gridModel()->rowCount(), 5);
    // Going back does not bring the old mark back: the roles are guessed anew on each switch, and
    // the guess marks no responses.
    EXPECT_TRUE(dlg.m_yCols.isEmpty());
    EXPECT_EQ(dlg.m_colNameRows, V({0}));
    EXPECT_TRUE(warnings.texts().isEmpty());
}

TEST(SpreadsheetImport, WideAndTransposedGridsConvertCellByCell)
{
    // Every block of columns on a thread of its own, so that they end in any order.
    const double workPerThread = VLT::gWorkPerThread.exchange(0.0);
    // Puts the global setting back on every way out, including the early return of a failed
    // ASSERT; otherwise later tests would run with the changed value.
    struct Restore
    {
        double work;
        ~Restore() { VLT::gWorkPerThread = work; }
    } restore{workPerThread};
    TextFiles files;
    WarningRecorder warnings;
    NodeProject root("Project");
    // 6 x 40 numbers 100 i + j; the conversion reads blocks of columns, yet
    // names the first bad cell in reading order: row 2 before row 6.
    auto table = [](int badRow, int badCol, int badRow2, int badCol2) {
        QByteArray text;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 40; ++j) {
                if (j > 0)
                    text += ',';
                // The arguments are 0-based; -1 matches no cell and gives a table without a bad
                // one.
                const bool bad = (i == badRow && j == badCol) || (i == badRow2 && j == badCol2);
                text += bad ? QByteArray("x") : QByteArray::number(100 * i + j);
            }
            text += '\n';
        }
        return text;
    };
    // Each cell's value tells its place, such as 539 for row 5, column 39, so a block written to
    // the wrong columns would show.
    arma::mat expected(6, 40);
    for (arma::uword i = 0; i < 6; ++i)
        for (arma::uword j = 0; j < 40; ++j)
            expected(i, j) = double(100 * i + j);

    // The bad cells are (5, 1) and (1, 35). The first lies in an early column and may well be
    // found first, but the message must name the second, as cell(2, 36).
    loadDataFromExcelDlg2 bad(files.write("bad.csv", table(5, 1, 1, 35)), &root);
    ImportedMatrix parts;
    EXPECT_FALSE(bad.buildMatrixParts(parts));
    EXPECT_EQ(warnings.texts(), QStringList{"Invalid X value at cell(2, 36)."});

    loadDataFromExcelDlg2 dlg(files.write("good.csv", table(-1, -1, -1, -1)), &root);
    ASSERT_TRUE(dlg.buildMatrixParts(parts));
    EXPECT_TRUE(sameValues(parts.data, expected));
    // Finds the check box by its label, and gives null if none has it.
    auto transposeBox = [](loadDataFromExcelDlg2& d) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("Data Transpose"))
                return box;
        return static_cast<QCheckBox*>(nullptr);
    };
    ASSERT_NE(transposeBox(dlg), nullptr);
    // Switching the box is enough to transpose the grid, as the next conversion shows.
    transposeBox(dlg)->setChecked(true);
    ASSERT_TRUE(dlg.buildMatrixParts(parts));
    EXPECT_TRUE(sameValues(parts.data, expected.t()));

    // The guess over a transposed grid: the header row of the file is the
    // first column shown.
    const QByteArray headerRow = "a,b,c,d,e\n";
    loadDataFromExcelDlg2 header(files.write("header.csv", headerRow + QByteArray("1,2,3,4,5\n").repeated(5)), &root);
    // Each column has 5 numbers of 6, so only the header row is taken for names.
    EXPECT_EQ(header.m_colNameRows, V({0}));
    EXPECT_TRUE(header.m_rowNameCols.isEmpty());
    transposeBox(header)->setChecked(true);
    // Reads the text again with the box checked, so the guess runs on the transposed grid and
    // finds the names in column 0.
    header.asciiSheetPreview(QStringLiteral(","));
    EXPECT_TRUE(header.m_colNameRows.isEmpty());
    EXPECT_EQ(header.m_rowNameCols, V({0}));
    // The only message is the one about bad.csv; the later conversions and guesses added none.
    EXPECT_EQ(warnings.texts().size(), 1);
}
