#include "import/DataLoading.h"

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromMatlabDlg.h"
#include "project/NodeProject.h"

#include "FakeMainWindow.h"
#include "ImportTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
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
