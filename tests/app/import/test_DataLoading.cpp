#include "import/DataLoading.h"

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromMatlabDlg.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "FakeMainWindow.h"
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
    ~HookScope() { DataLoading::hooks() = saved; }
    DataLoading::Hooks saved;
};

} // namespace

TEST(DataLoading, CommandsChooseTheFileRememberItsFolderAndHandOverTheNode)
{
    HookScope scope;
    WarningRecorder warnings;
    QString openPath = QStringLiteral("/start");
    QStringList asked;
    QString answer;
    auto& h = DataLoading::hooks();
    h.openPath = [&] { return openPath; };
    h.setOpenPath = [&](const QString& folder) { openPath = folder; };
    h.chooseFile = [&](const QString& title, const QString& start, const QString& filter) {
        asked << title + "|" + start + "|" + filter;
        return answer;
    };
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
    EXPECT_EQ(openPath, "/start");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "Open ASCII File|/start/|ASCII File(*.txt *.csv  *.tsv *.TXT *.CSV *.TSV);;All file(*)");

    const QString folder = QDir(importFixture("")).absolutePath();
    answer = importFixture("spectra.xlsx");
    DataLoading::loadExcelFile(&window, &root);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked.last().section('|', 0, 0), "Open Excel File");
    EXPECT_EQ(openPath, folder);

    answer = importFixture("spectra.mat");
    DataLoading::loadMatFile(&window, &root);
    EXPECT_EQ(asked.last(), "Open Matlab File|" + folder + "/|Matlab File(*.mat *.MAT)");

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
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    struct Case
    {
        QString path;
        void (*command)(QObject*, VLT::Interfaces::NodeBase*);
        const char* message;
    };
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
        WarningRecorder::texts().clear();
        int dialogs = 0;
        auto& h = DataLoading::hooks();
        h.openPath = [] { return QString(); };
        h.setOpenPath = [](const QString&) {};
        h.chooseFile = [&](const QString&, const QString&, const QString&) { return c.path; };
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

// A 5.6 KB workbook whose sheet declares 1,062,232,653 rows of no columns once
// aborted the program from File > Import > Excel: its extent is refused as
// other impossible grids are, and the dialog offers an empty grid.
TEST(DataLoading, AWorkbookSheetOfImpossibleExtentEndsInItsMessage)
{
    HookScope scope;
    WarningRecorder warnings;
    auto& h = DataLoading::hooks();
    h.openPath = [] { return QString(); };
    h.setOpenPath = [](const QString&) {};
    h.chooseFile = [](const QString&, const QString&, const QString&) {
        return QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/rows_by_zero_columns.xls");
    };
    int rows = -1;
    h.runDialog = [&](QDialog& dialog) {
        rows = qobject_cast<loadDataFromExcelDlg2*>(&dialog)->gridModel()->rowCount();
        return int(QDialog::Rejected);
    };
    NodeProject root("Project");
    FakeMainWindow window;
    DataLoading::loadExcelFile(&window, &root);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(warnings.texts(),
              QStringList{"The file \"rows_by_zero_columns.xls\" cannot be read as an Excel workbook.\nIt spans "
                          "1062232653 rows and 0 columns but holds only 0 cells; a grid that size cannot be "
                          "previewed."});
    EXPECT_EQ(rows, -1) << "the refusal ends the import: no empty window follows it";
    EXPECT_TRUE(root.GetChildren().isEmpty());
}
