/*
 * Runs the import commands for text, Excel and Matlab files from file choice to new project node,
 * with nobody at the screen. The commands reach the user through DataLoading::hooks(), so the
 * tests replace these: openPath and setOpenPath hold the remembered folder, chooseFile names the
 * file and runDialog acts on the import window. A finished import shows as a child of the root
 * node and as its GUID in FakeMainWindow; a refused one shows as a recorded warning, with no
 * dialog run and no child added. The last test skips the commands and builds the Excel window
 * directly.
 */
#include "import/DataLoading.h"

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromMatlabDlg.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "FakeMainWindow.h"
#include "GeneratedWorkbooks.h"
#include "ImportTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using VLT::Interfaces::NodeProject;

namespace {

// Replaces the hooks for one test and puts the old ones back.
struct HookScope
{
    HookScope() : saved(DataLoading::hooks()) {}
    // The hooks are shared by the whole program, and the tests' lambdas capture locals by
    // reference. Left in place, they would refer to dead variables in the next test.
    ~HookScope() { DataLoading::hooks() = saved; }
    DataLoading::Hooks saved;
};

} // namespace

TEST(DataLoading, CommandsChooseTheFileRememberItsFolderAndHandOverTheNode)
{
    HookScope scope;
    WarningRecorder warnings;
    // Captured by reference below, so changing answer between commands changes the file chosen
    // next, and openPath shows what a command stored.
    QString openPath = QStringLiteral("/start");
    QStringList asked;
    QString answer;
    auto& h = DataLoading::hooks();
    h.openPath = [&] { return openPath; };
    h.setOpenPath = [&](const QString& folder) { openPath = folder; };
    h.chooseFile = [&](const QString& title, const QString& start, const QString& filter) {
        // Joined into one string so that a single comparison covers title, start folder and
        // filter.
        asked << title + "|" + start + "|" + filter;
        return answer;
    };
    // Plays the user: presses OK in the Excel window, and in the Matlab window first moves the
    // first combo box to its second entry. Another dialog would return its result untouched.
    h.runDialog = [](QDialog& dialog) {
        if (auto* sheet = qobject_cast<loadDataFromExcelDlg2*>(&dialog)) {
            sheet->slot_ok();
        } else if (auto* mat = qobject_cast<loadDataFromMatlabDlg*>(&dialog)) {
            mat->findChildren<QComboBox*>().first()->setCurrentIndex(1);
            mat->slot_ok();
        }
        return dialog.result();
    };

    NodeProject root("Project");
    FakeMainWindow window;

    // Cancelled: nothing changes.
    DataLoading::loadASCIIFile(&window, &root);
    // answer is still empty here, which counts as cancelled. The chooser was asked once, starting
    // at the remembered folder with a slash added, and the folder stays as it was.
    EXPECT_EQ(openPath, "/start");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "Open ASCII File|/start/|ASCII File(*.txt *.csv  *.tsv *.TXT *.CSV *.TSV);;All file(*)");

    // absolutePath() drops the trailing slash, which is the form the command stores; the Matlab
    // chooser below gets it with the slash back.
    const QString folder = QDir(importFixture("")).absolutePath();
    answer = importFixture("spectra.xlsx");
    DataLoading::loadExcelFile(&window, &root);
    // No event loop runs in the test, so objects scheduled with deleteLater() are destroyed only
    // by this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked.last().section('|', 0, 0), "Open Excel File");
    EXPECT_EQ(openPath, folder);

    answer = importFixture("spectra.mat");
    DataLoading::loadMatFile(&window, &root);
    EXPECT_EQ(asked.last(), "Open Matlab File|" + folder + "/|Matlab File(*.mat *.MAT)");

    // One node each from the Excel and the Matlab file, none from the cancelled command. The GUIDs
    // must arrive in the order of the children.
    ASSERT_EQ(root.GetChildren().size(), 2);
    EXPECT_EQ(window.shown,
              (QStringList{root.GetChildren()[0]->GetGUID(), root.GetChildren()[1]->GetGUID()}));
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
}

TEST(DataLoading, AnUnreadableOrEmptyFileEndsTheCommandAfterItsMessage)
{
    HookScope scope;
    WarningRecorder warnings;
    QTemporaryDir dir;
    // Writes the bytes unchanged, as the file is not opened in text mode, and returns the full
    // path. The QFile closes on return, so the content is on disk before a command reads it.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    struct Case
    {
        QString path;
        // The three commands share this signature, so each row can name the one to run.
        void (*command)(QObject*, VLT::Interfaces::NodeBase*);
        // Only has to occur within the warning, so a row may give just the telling part.
        const char* message;
    };
    // A file of nothing but separators, blanks and line ends is refused like one of zero bytes.
    // gone.csv is never written, so its path leads nowhere.
    const Case cases[] = {
        {importFixture("truncated.xlsx"), &DataLoading::loadExcelFile, "cannot be read as an Excel workbook"},
        {write("junk.xls", "not a workbook"), &DataLoading::loadExcelFile,
         "\"junk.xls\" cannot be read as an Excel workbook.\nIt is damaged, or it is no Excel 97-2003 workbook."},
        {importFixture("notmat.mat"), &DataLoading::loadMatFile, "is not a MAT file that can be read"},
        {write("empty.csv", ""), &DataLoading::loadASCIIFile, "\"empty.csv\" holds no data."},
        {write("blank.csv", "\r\n,,\r\n  ,\r\n"), &DataLoading::loadASCIIFile, "\"blank.csv\" holds no data."},
        {dir.filePath("gone.csv"), &DataLoading::loadASCIIFile, "\"gone.csv\" cannot be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // One recorder serves all rows; without clearing, the count of 1 below would fail from the
        // second row on.
        WarningRecorder::texts().clear();
        int dialogs = 0;
        auto& h = DataLoading::hooks();
        h.openPath = [] { return QString(); };
        h.setOpenPath = [](const QString&) {};
        h.chooseFile = [&](const QString&, const QString&, const QString&) { return c.path; };
        // Counts each dialog and rejects it, so one that appears by mistake is noticed and cannot
        // import anything.
        h.runDialog = [&](QDialog&) { return ++dialogs, int(QDialog::Rejected); };
        NodeProject root("Project");
        FakeMainWindow window;
        c.command(&window, &root);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(warnings.texts().size(), 1);
        EXPECT_TRUE(warnings.texts().first().contains(QLatin1String(c.message)))
            << warnings.texts().first().toStdString();
        EXPECT_TRUE(root.GetChildren().isEmpty());
    }
}

// Workbooks whose only sheet offers nothing to import end in their message,
// with no import window after it. A sheet declaring 1,062,232,653 rows of no
// columns once aborted the program from File > Import > Excel; sheets that
// claim millions of rows but hold no cell, or hold only cells without a
// value, and workbooks without a sheet, opened an empty window whose OK asked
// for samples that are not there.
TEST(DataLoading, AWorkbookSheetThatOffersNothingEndsInItsMessage)
{
    QTemporaryDir dir;
    const QString valueless = dir.filePath(QStringLiteral("valueless.xlsx"));
    // Formatted cells without a value, and texts that are empty or blank.
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(
        valueless, QByteArray("<row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" t=\"inlineStr\"><is><t></t></is></c></row>"
                              "<row r=\"40000\"><c r=\"C40000\" t=\"inlineStr\"><is><t>  </t></is></c></row>")));
    const QString sheetless = dir.filePath(QStringLiteral("sheetless.xlsx"));
    // An empty list gives a workbook without a single sheet, so its message can name only the
    // file, while the valueless one also names its sheet "S".
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxSheets(sheetless, {}));
    const QString hostile = QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/");
    // Here the messages are compared whole, unlike the fragments in the test before.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {hostile + "rows_by_zero_columns.xls",
         "The file \"rows_by_zero_columns.xls\" cannot be read as an Excel workbook.\nIt spans 1062232653 rows and 0 "
         "columns but holds only 0 cells; a grid that size cannot be previewed."},
        // 4,194,304 x 1 and 838,860 x 5, no cell.
        {hostile + "claimed_rows_no_cells.xls",
         "The sheet \"Spectra\" of the file \"claimed_rows_no_cells.xls\" holds no data."},
        {hostile + "claimed_rows_five_columns_no_cells.xls",
         "The sheet \"Spectra\" of the file \"claimed_rows_five_columns_no_cells.xls\" holds no data."},
        {valueless, "The sheet \"S\" of the file \"valueless.xlsx\" holds no data."},
        {sheetless, "The file \"sheetless.xlsx\" holds no data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Made anew for each case, because the hooks refer to c and dialogs, which last for one
        // pass. The new recorder also starts with an empty list.
        HookScope scope;
        WarningRecorder warnings;
        auto& h = DataLoading::hooks();
        h.openPath = [] { return QString(); };
        h.setOpenPath = [](const QString&) {};
        h.chooseFile = [&](const QString&, const QString&, const QString&) { return c.path; };
        int dialogs = 0;
        h.runDialog = [&](QDialog&) { return ++dialogs, int(QDialog::Rejected); };
        NodeProject root("Project");
        FakeMainWindow window;
        DataLoading::loadExcelFile(&window, &root);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Comparing the whole list also rules out a second warning for the same file.
        EXPECT_EQ(warnings.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs, 0) << "the refusal ends the import: no empty window follows it";
        EXPECT_TRUE(root.GetChildren().isEmpty());
    }
}

// A sheet without data among others is refused as it is shown, and the
// window stays for the sheets that hold some.
TEST(DataLoading, AnEmptySheetAmongOthersLeavesTheOthersToChoose)
{
    // Deletes the folder with its contents at the end of the test; declared before dlg, it
    // outlives the window that reads from it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(GeneratedWorkbooks::writeXlsxSheets(
        path, {{"Empty", ""},
               {"Data", "<row r=\"1\"><c r=\"A1\"><v>1.5</v></c><c r=\"B1\"><v>2</v></c></row>"
                        "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>"}}));
    WarningRecorder warnings;
    NodeProject root("Project");
    loadDataFromExcelDlg2 dlg(path, &root);
    // The constructor already shows the first sheet, so its refusal is recorded before anything is
    // chosen.
    EXPECT_EQ(warnings.texts(), QStringList{"The sheet \"Empty\" of the file \"book.xlsx\" holds no data."});
    // The refusal concerns the sheet, not the workbook: the window stays usable with a grid of no
    // rows.
    ASSERT_TRUE(dlg.isReadable());
    EXPECT_EQ(dlg.gridModel()->rowCount(), 0);
    warnings.texts().clear();
    // Picking the entry loads that sheet at once, within this call. The warnings were cleared
    // first, so one found now would come from "Data".
    dlg.findChild<QComboBox*>()->setCurrentText(QStringLiteral("Data"));
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
    ASSERT_EQ(dlg.cells().n_rows, 2u);
    ASSERT_EQ(dlg.cells().n_cols, 2u);
    // Indices count from 0: (0, 0) is A1 and (1, 1) is B2.
    EXPECT_EQ(dlg.cells()(0, 0), QVariant(1.5));
    EXPECT_EQ(dlg.cells()(1, 1), QVariant(4.0));
}
