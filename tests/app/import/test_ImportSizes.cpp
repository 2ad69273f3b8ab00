// Sheets whose reading once cost their cells squared, or the squares of the
// empty rows they claim: each is read many times faster than that cost would
// allow. The bounds are generous for a loaded parallel run (a minute each);
// what the squared cost took on a quiet machine stands beside each case, and
// bench_spreadsheet_import gives the figures.

#include "FolderDialogSupport.h"
#include "GeneratedWorkbooks.h"
#include "ImportTestSupport.h"
#include "ResourceProbe.h"

#include "import/GridLimits.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "import/PreviewTables.h"
#include "import/XlsSheet.h"
#include "import/loadFileFromFoldDlg.h"
#include "sampledb/databaseLoadFromFile.h"
#include "tables/ImportTableModels.h"
#include "xlsx/XlsxDocument.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

constexpr double kGenerousSeconds = 60.0;

} // namespace

// 250,000 cells: some 700 s when the sheet's extent was recomputed for every
// cell read (40,000 took 17 s); a few tenths of a second now.
TEST(ImportSizes, WorkbookCellsAreReadInTimeLinearInTheirNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxGrid(path, 500, 500));
    {
        WarningRecorder warnings;
        NodeProject root(QStringLiteral("Project"));
        ResourceProbe probe;
        loadDataFromExcelDlg2 dlg(path, &root);
        EXPECT_LT(probe.seconds(), kGenerousSeconds);
        EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
        ASSERT_EQ(dlg.cells().n_rows, 500u);
        ASSERT_EQ(dlg.cells().n_cols, 500u);
        EXPECT_EQ(dlg.cells()(0, 499), QVariant(QStringLiteral("v500")));
        // Row 500, column 500 of the sheet: (500 * 7 + 500) % 1000 + 0.5.
        EXPECT_EQ(dlg.cells()(499, 499), QVariant(0.5));
        EXPECT_EQ(dlg.cells()(1, 0), QVariant(15.5));
        EXPECT_EQ(dlg.m_colNameRows, QVector<int>{0});
    }
    {
        // The folder loader reads every cell of its preview, as its Apply does.
        ResourceProbe probe;
        QXlsx::Document book(path);
        QXlsx::Worksheet* sheet = book.sheet(QStringLiteral("S"));
        ASSERT_NE(sheet, nullptr);
        std::unique_ptr<QAbstractItemModel> model(PreviewTables::xlsxSheet(sheet, false));
        double sum = 0;
        for (int i = 1; i < model->rowCount(); ++i)
            for (int j = 0; j < model->columnCount(); ++j)
                sum += model->index(i, j).data().toDouble();
        EXPECT_LT(probe.seconds(), kGenerousSeconds);
        EXPECT_GT(sum, 0.0);
    }
}

// The role guess once cost the square of the empty rows a sheet claims.
TEST(ImportSizes, ClaimedEmptyRowsCostNoMoreThanTheCellsTheFileHolds)
{
    QTemporaryDir dir;
    using namespace GeneratedWorkbooks;
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
        arma::uword rows, cols; // the grid
        int excludedRows;
    } cases[] = {
        // Past 300 s; a sheet without cells is refused, its grid empty.
        {"noCells.xls", [](const QString& p) { return writeXls(p, 4194304, 1, {}); }, 0, 0, 0},
        // 157 s.
        {"fiveColumns.xls", [](const QString& p) { return writeXls(p, 838860, 5, {{0, 0}, {0, 1}}); }, 838860, 5,
         838859},
        // Past 200 s: four numbers in A1:B2 and one in D1048576.
        {"far.xlsx",
         [](const QString& p) {
             return writeXlsx(p, std::vector<XlsxCell>{{1, 1, "1", {}},
                                                       {1, 2, "2", {}},
                                                       {2, 1, "3", {}},
                                                       {2, 2, "4", {}},
                                                       {1048576, 4, "5", {}}});
         },
         1048576, 4, 1048573},
        // 400,000 empty lines took 28 s; a million some 170 s.
        {"emptyLines.csv",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray(1000000, '\n') + "1,2\n3,4\n") > 0;
         },
         1000002, 2, 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(c.write(path));
        WarningRecorder warnings;
        NodeProject root(QStringLiteral("Project"));
        ResourceProbe probe;
        loadDataFromExcelDlg2 dlg(path, &root);
        EXPECT_LT(probe.seconds(), kGenerousSeconds);
        EXPECT_EQ(dlg.cells().n_rows, c.rows);
        EXPECT_EQ(dlg.cells().n_cols, c.cols);
        EXPECT_EQ(dlg.m_excludeRows.size(), c.excludedRows);
    }
}

// The reader process once counted the four thousand million empty rows
// (15-24 s) before the program heard of them; the program refuses such a
// sheet as soon as it hears its extent, within a second of the reader's time.
TEST(ImportSizes, ASheetOfNoColumnsIsRefusedBeforeItsRowsAreCounted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.xls"));
    ASSERT_TRUE(GeneratedWorkbooks::writeXls(path, 0xFFFFFFFFu, 0, {}));
    XlsSheet::Limits limits = XlsSheet::limits();
    limits.cpuSeconds = 1;
    XlsSheet::setLimits(limits);
    CellGrid cells;
    QString why;
    const XlsSheet::Status status = XlsSheet::read(path, 0, cells, why);
    XlsSheet::setLimits(XlsSheet::Limits());
    EXPECT_EQ(status, XlsSheet::Status::Failed);
    EXPECT_EQ(why.toStdString(), GridLimits::refusal(0xFFFFFFFFu, 0, 0).toStdString());
}

// The text previews of the folder loader and of the sample database's import
// were as large as the lines times the longest line: one line of 100,000
// fields and 3,000 of one field (206 KB) asked for 2.4 GB before anything
// showed. Such a file is refused as the import grid refuses it, with the
// reason, and its preview allocates no cell.
TEST(ImportSizes, TextPreviewsAreBoundedByTheCellsTheFileHolds)
{
    QTemporaryDir dir;
    {
        // 301 lines, 20,300 fields: six million cells for the old table.
        QFile file(dir.filePath(QStringLiteral("long.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("1") + QByteArray(",1").repeated(19999) + "\n" + QByteArray("2\n").repeated(300));
    }
    const QString why = GridLimits::refusal(301, 20000, 20300);
    ASSERT_EQ(why.toStdString(),
              "It spans 301 rows and 20000 columns but holds only 20300 cells; a grid that size cannot be previewed.");
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg folderLoader(&target);
    databaseLoadFromFile database;
    const struct {
        const char* name;
        std::function<void()> open;
        const QTableView* preview;
        QString box;
    } cases[] = {
        {"folder loader",
         [&] {
             folderLoader.clearComBoxItems(dir.path());
             folderLoader.fileList()->addItem(QStringLiteral("long.csv"));
         },
         folderLoader.preview(), "The file \"long.csv\" cannot be read.\n" + why},
        {"sample database",
         [&] {
             database.clearComBoxItem(dir.path());
             database.fileCombo()->addItem(QStringLiteral("long.csv"));
         },
         database.previewTable(), "Current File Opened in Failure!\n" + why},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromptRecorder boxes;
        c.open();
        EXPECT_EQ(boxes.texts, QStringList{c.box});
        ASSERT_NE(c.preview->model(), nullptr);
        EXPECT_EQ(c.preview->model()->rowCount(), 0);
        EXPECT_EQ(c.preview->model()->columnCount(), 0);
    }

    // The same long line among 100 short ones stays under the cells any
    // table may have, and is shown whole.
    {
        QFile file(dir.filePath(QStringLiteral("short.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("1") + QByteArray(",1").repeated(19999) + "\n" + QByteArray("2\n").repeated(100));
    }
    QString refused;
    std::unique_ptr<TextTableModel> shown(
        PreviewTables::textFile(dir.filePath(QStringLiteral("short.csv")), QString(), false, &refused));
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    ASSERT_EQ(shown->rowCount(), 101);
    ASSERT_EQ(shown->columnCount(), 20000);
    EXPECT_EQ(shown->index(0, 19999).data(), QVariant(QStringLiteral("1")));
    EXPECT_EQ(shown->index(100, 0).data(), QVariant(QStringLiteral("2")));
    EXPECT_FALSE(shown->index(100, 1).data().isValid());
}
