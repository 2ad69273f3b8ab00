// Workbook sheets in the two folder windows, the folder loader and the sample
// database's import: both read every cell of their preview (Apply, the record
// information), so a sheet is read as far as it holds cells, and one they
// cannot show is told why, as the import grid tells it.

#include "../database/SampleDbFixture.h"
#include "FolderDialogSupport.h"
#include "GeneratedWorkbooks.h"
#include "ImportTestSupport.h"
#include "MemoryLimit.h"

#include "import/loadFileFromFoldDlg.h"
#include "sampledb/databaseLoadFromFile.h"

#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using VLT::Interfaces::NodeMatrix;

namespace {

const QString kHostile = QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile");

// The preview's size, "rows x columns".
std::string shape(const QTableView* table)
{
    const QAbstractItemModel* model = table->model();
    return model ? QStringLiteral("%1 x %2").arg(model->rowCount()).arg(model->columnCount()).toStdString() : "none";
}

// The preview's texts row by row, separated by commas.
std::string cells(const QTableView* table)
{
    QStringList texts;
    const QAbstractItemModel* model = table->model();
    for (int r = 0; model && r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
    return texts.join(',').toStdString();
}

// The record count of the sample table.
int records()
{
    return sampledb::column(QStringLiteral("Sam_ID")).size();
}

// One window on one file of a folder.
struct FolderLoader
{
    NodeMatrix target{QStringLiteral("t")};
    loadFileFromFoldDlg dialog{&target};
    void open(const QString& folder, const QString& file)
    {
        dialog.clearComBoxItems(folder);
        dialog.fileList()->addItem(file);
    }
};

struct Database
{
    databaseLoadFromFile dialog;
    Database() { sampledb::emptyTable(); }
    void open(const QString& folder, const QString& file)
    {
        dialog.clearComBoxItem(folder);
        dialog.fileCombo()->addItem(file);
    }
};

// A sheet "S" holding A1 and the last column's cell of row lastRow.
void writeFarCorner(const QString& path, int lastRow)
{
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(
        path, std::vector<GeneratedWorkbooks::XlsxCell>{{1, 1, "1", {}}, {lastRow, 16384, "2", {}}}));
}

// The boxes shown, one a line.
std::string texts(const PromptRecorder& boxes)
{
    return boxes.texts.join('\n').toStdString();
}

QString noSheetOffered(const QString& file)
{
    return "No sheet of \"" + file
           + "\" can be loaded: a worksheet is offered only when its cells span at least two rows and two columns.";
}

// The refusal of a sheet %1 rows high and as wide as a sheet goes, of %2 cells.
const char kSpan[] =
    "It spans %1 rows and 16384 columns but holds only %2 cells; a grid that size cannot be previewed.";

} // namespace

// The import grid refuses these sheets at once. The folder loader offered
// them, and its Apply built a target of the whole extent (1,000 x 16,384,
// nearly all NaN, for the two cells of the first; some 300 GB for the
// second); the sample database previewed them at their extent and its record
// information read every cell. Both now refuse them before a cell is read,
// saying why, and store nothing. (The folder loader offers no sheet whose
// cells span a single row, as the one cell of the third does.)
TEST(FolderWindowSheets, ASheetFarEmptierThanItsExtentIsRefusedSayingWhy)
{
    QTemporaryDir tmp;
    writeFarCorner(QDir(tmp.path()).filePath("two_cells.xlsx"), 1000);
    writeFarCorner(QDir(tmp.path()).filePath("corner.xlsx"), 1048576);
    const QString cannot = "The sheet \"S\" of the file \"%1\" cannot be read.\n";
    const struct {
        QString folder, file, why;
        QString folderBox;
    } cases[] = {
        {tmp.path(), "two_cells.xlsx", QString(kSpan).arg(1000).arg(2), cannot.arg("two_cells.xlsx")},
        {tmp.path(), "corner.xlsx", QString(kSpan).arg(1048576).arg(2), cannot.arg("corner.xlsx")},
        {kHostile, "far_cell.xlsx", QString(kSpan).arg(5000).arg(1), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        {
            FolderLoader loader;
            PromptRecorder boxes;
            loader.open(c.folder, c.file);
            const QString box = c.folderBox.isEmpty() ? noSheetOffered(c.file) : c.folderBox + c.why;
            EXPECT_EQ(texts(boxes), box.toStdString());
            EXPECT_EQ(shape(loader.dialog.preview()), "0 x 0");
            ASSERT_FALSE(loader.dialog.applyButton()->isEnabled());
            ASSERT_FALSE(loader.dialog.okButton()->isEnabled());
            boxes.texts.clear();
            EXPECT_FALSE(loader.dialog.btnAppRespond());
            EXPECT_EQ(texts(boxes), ("Load Failed\n" + box).toStdString());
            EXPECT_TRUE(loader.target.isMatEmpty());
        }
        {
            Database database;
            PromptRecorder boxes;
            database.open(c.folder, c.file);
            EXPECT_EQ(texts(boxes), ("Current File Opened in Failure!\n" + c.why).toStdString());
            ASSERT_EQ(shape(database.dialog.previewTable()), "0 x 0");
            database.dialog.applyButton()->click();
            EXPECT_EQ(records(), 0);
        }
    }
}

// The sheet shown before one that cannot be shown was kept under the new
// sheet's name, and Apply stored the first sheet's cells for the second.
TEST(FolderWindowSheets, ASheetThatCannotBeShownLeavesNothingOfTheSheetBefore)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxSheets(
        dir.filePath("sheets.xlsx"),
        {{"data", "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>"},
         {"far", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                 "<row r=\"1000\"><c r=\"XFD1000\"><v>2</v></c></row>"}}));
    // 2,309 x 4,101 for the same four cells: refused on its extent.
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> four = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsSheets(
        dir.filePath("sheets.xls"), {{"data", 2, 2, four}, {"wide", 2309, 4101, four}, {"none", 5, 5, {}}}));
    const QString far = QString(kSpan).arg(1000).arg(2);
    const QString wide
        = "It spans 2309 rows and 4101 columns but holds only 4 cells; a grid that size cannot be previewed.";
    const struct {
        const char* file;
        const char* first; // the first sheet's cells
        int sheet;
        QString folderBox, databaseBox;
    } cases[] = {
        {"sheets.xlsx", "1,2,3,4", 1, "The sheet \"far\" of the file \"sheets.xlsx\" cannot be read.\n" + far,
         "Current File Opened in Failure!\n" + far},
        {"sheets.xls", "0,0.01,1,1.01", 1, "Open file '" + dir.filePath("sheets.xls") + "' failed\n" + wide,
         "Current File Opened in Failure!\n" + wide},
        {"sheets.xls", "0,0.01,1,1.01", 2, "The sheet \"none\" of the file \"sheets.xls\" holds no data.",
         "The sheet \"none\" of the file \"sheets.xls\" holds no data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " sheet " + std::to_string(c.sheet));
        {
            FolderLoader loader;
            PromptRecorder boxes;
            loader.open(tmp.path(), c.file);
            ASSERT_EQ(cells(loader.dialog.preview()), c.first);
            loader.dialog.sheetList()->setCurrentIndex(c.sheet);
            EXPECT_EQ(texts(boxes), c.folderBox.toStdString());
            EXPECT_EQ(shape(loader.dialog.preview()), "0 x 0");
            EXPECT_FALSE(loader.dialog.applyButton()->isEnabled());
        }
        {
            Database database;
            PromptRecorder boxes;
            database.open(tmp.path(), c.file);
            ASSERT_EQ(cells(database.dialog.previewTable()), c.first);
            database.dialog.sheetCombo()->setCurrentIndex(c.sheet);
            EXPECT_EQ(texts(boxes), c.databaseBox.toStdString());
            EXPECT_EQ(shape(database.dialog.previewTable()), "0 x 0");
            database.dialog.applyButton()->click();
            EXPECT_EQ(records(), 0);
        }
    }
}

// An .xls sheet without a cell, however many rows it claims, or an .xlsx one
// without a value, showed an empty preview without a word, and the folder
// loader's Apply answered a bare "Load Failed"; a workbook without a sheet
// was silent in the sample database. Each now says why.
TEST(FolderWindowSheets, ASheetThatHoldsNoDataSaysSo)
{
    QTemporaryDir tmp;
    // Formatted cells without a value, and texts that are empty or blank.
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(
        QDir(tmp.path()).filePath("valueless.xlsx"),
        QByteArray("<row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" t=\"inlineStr\"><is><t></t></is></c></row>"
                   "<row r=\"40000\"><c r=\"C40000\" t=\"inlineStr\"><is><t>  </t></is></c></row>")));
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxSheets(QDir(tmp.path()).filePath("sheetless.xlsx"), {}));
    ASSERT_TRUE(GeneratedWorkbooks::writeXls(QDir(tmp.path()).filePath("no_extent.xls"), 0, 0, {}));
    const struct {
        QString folder, file;
        QString folderBox, databaseBox;
    } cases[] = {
        // 4,194,304 x 1 and 838,860 x 5, no cell.
        {kHostile, "claimed_rows_no_cells.xls",
         "The sheet \"Spectra\" of the file \"claimed_rows_no_cells.xls\" holds no data.",
         "The sheet \"Spectra\" of the file \"claimed_rows_no_cells.xls\" holds no data."},
        {kHostile, "claimed_rows_five_columns_no_cells.xls",
         "The sheet \"Spectra\" of the file \"claimed_rows_five_columns_no_cells.xls\" holds no data.",
         "The sheet \"Spectra\" of the file \"claimed_rows_five_columns_no_cells.xls\" holds no data."},
        {tmp.path(), "no_extent.xls", "The sheet \"S\" of the file \"no_extent.xls\" holds no data.",
         "The sheet \"S\" of the file \"no_extent.xls\" holds no data."},
        {tmp.path(), "valueless.xlsx", "The sheet \"S\" of the file \"valueless.xlsx\" holds no data.",
         "The sheet \"S\" of the file \"valueless.xlsx\" holds no data."},
        {tmp.path(), "sheetless.xlsx", "The file \"sheetless.xlsx\" holds no data.",
         "The file \"sheetless.xlsx\" holds no data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        {
            FolderLoader loader;
            PromptRecorder boxes;
            loader.open(c.folder, c.file);
            EXPECT_EQ(texts(boxes), c.folderBox.toStdString());
            EXPECT_EQ(shape(loader.dialog.preview()), "0 x 0");
            EXPECT_FALSE(loader.dialog.applyButton()->isEnabled());
            boxes.texts.clear();
            EXPECT_FALSE(loader.dialog.btnAppRespond());
            EXPECT_EQ(texts(boxes), ("Load Failed\n" + c.folderBox).toStdString());
        }
        {
            Database database;
            PromptRecorder boxes;
            database.open(c.folder, c.file);
            EXPECT_EQ(texts(boxes), c.databaseBox.toStdString());
            EXPECT_EQ(shape(database.dialog.previewTable()), "0 x 0");
        }
    }
}

// A sheet that claims millions of rows around the few cells it holds is read
// as far as it holds them: the one-number .xls that claims 4,194,304 x 1 cost
// the folder loader's Apply 4,194,304 rows of NaN (11.4 s, 1.25 GB) and the
// sample database's preview 4,194,304 rows; the import grid shows its extent
// but marks the empty rows excluded, so that both import the one number.
TEST(FolderWindowSheets, AnXlsSheetIsReadAsFarAsItHoldsCells)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // Cell (i, j) holds i + j / 100.
    ASSERT_TRUE(GeneratedWorkbooks::writeXls(dir.filePath("one_cell.xls"), 4194304, 1, {{0, 0}}));
    ASSERT_TRUE(GeneratedWorkbooks::writeXls(dir.filePath("two_cells.xls"), 838860, 5, {{0, 0}, {0, 1}}));
    const struct {
        const char* file;
        std::string shown;
        const char* cells;
        arma::rowvec values;
    } cases[] = {
        {"one_cell.xls", "1 x 1", "0", arma::rowvec{0.0}},
        {"two_cells.xls", "1 x 2", "0,0.01", arma::rowvec{0.0, 0.01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        {
            FolderLoader loader;
            PromptRecorder boxes;
            loader.open(tmp.path(), c.file);
            ASSERT_EQ(shape(loader.dialog.preview()), c.shown);
            EXPECT_EQ(cells(loader.dialog.preview()), c.cells);
            ASSERT_TRUE(loader.dialog.btnAppRespond());
            EXPECT_TRUE(arma::approx_equal(*loader.target.getMat(), arma::mat(c.values), "absdiff", 0.0));
            EXPECT_EQ(texts(boxes), "");
        }
        {
            Database database;
            PromptRecorder boxes;
            database.open(tmp.path(), c.file);
            ASSERT_EQ(shape(database.dialog.previewTable()), c.shown);
            database.dialog.applyButton()->click();
            EXPECT_EQ(sampledb::decodedColumn(QStringLiteral("Sam_DataY")).join('|').toStdString(),
                      QString(c.cells).replace(',', ' ').toStdString());
            EXPECT_EQ(texts(boxes), "");
        }
    }
}

// Under a memory limit the sample database told a sparse sheet's "needs more
// memory" twice (or ended the program in the table view's header, for a
// million rows): once for the sheet's preview and once more for the file's,
// which read the same cells again. Nothing of a refused sheet's extent is
// asked for now, so the refusal is all the user reads, under the limit as
// without it; and a sheet the memory cannot hold is told once, its preview
// emptied.
TEST(FolderWindowSheets, UnderAMemoryLimitASheetIsToldOnce)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    QTemporaryDir tmp;
    writeFarCorner(QDir(tmp.path()).filePath("corner.xlsx"), 1048576);
    // 1,024 x 4,096 for five cells: within the cells any grid may have, but
    // not within the memory left for the record information's 32 MB.
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(
        QDir(tmp.path()).filePath("wide.xlsx"),
        std::vector<GeneratedWorkbooks::XlsxCell>{
            {1, 1, "1", {}}, {1, 2, "2", {}}, {2, 1, "3", {}}, {2, 2, "4", {}}, {1024, 4096, "5", {}}}));
    FolderLoader loader;
    Database database;
    const QString why = QString(kSpan).arg(1048576).arg(2);
    const struct {
        const char* name;
        std::function<std::string()> step;
        QString answer;
    } cases[] = {
        {"folder loader",
         [&] {
             loader.open(tmp.path(), "corner.xlsx");
             return shape(loader.dialog.preview());
         },
         "The sheet \"S\" of the file \"corner.xlsx\" cannot be read.\n" + why + "|0 x 0"},
        {"sample database",
         [&] {
             database.open(tmp.path(), "corner.xlsx");
             return shape(database.dialog.previewTable());
         },
         "Current File Opened in Failure!\n" + why + "|0 x 0"},
        {"sample database, a sheet the memory cannot hold",
         [&] {
             database.open(tmp.path(), "wide.xlsx");
             return shape(database.dialog.previewTable());
         },
         "The file wide.xlsx cannot be read: it needs more memory than is available.|0 x 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = MemoryLimit::run([&c] {
            gOpenMP_core_num = 1;
            PromptRecorder boxes;
            WarningRecorder warnings;
            const QString shown = QString::fromStdString(c.step());
            return (boxes.texts + warnings.texts()).join('\n') + '|' + shown;
        });
        EXPECT_EQ(answer.toStdString(), c.answer.toStdString());
    }
}
