/*
 * Imports an Excel fixture through the main window and checks that a matrix node and its window
 * appear. The file choice is answered with the fixture's path, and the sheet dialog is confirmed
 * by calling its OK slot.
 */
#include "import/LoadDataFromExcelDlg2.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include "../import/ImportTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

TEST(MainWindowImport, ExcelFileBecomesAMatrixNodeWithItsWindow)
{
    UserSettings::open().clear();
    MainWindow window;
    Prompt::setFileResponder([](const QString&, const QString&) { return importFixture("spectra.xlsx"); });
    Prompt::setResponder([](QDialog& dialog) {
        if (auto* sheet = qobject_cast<loadDataFromExcelDlg2*>(&dialog))
            sheet->slot_ok();
        // Passes on the code that the OK slot left in the dialog; a dialog of another kind gives
        // back its current result.
        return dialog.result();
    });
    window.slot_loadExcelFile();
    // Objects released with deleteLater() are removed only by an event loop, which this test does
    // not run, so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Prompt::setResponder({});
    Prompt::setFileResponder({});

    ASSERT_EQ(window.getProject()->GetChildren().size(), 1);
    auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(window.getProject()->GetChildren().at(0));
    ASSERT_NE(matrix, nullptr);
    EXPECT_FALSE(matrix->getMat()->is_empty());
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    auto* child = qobject_cast<MdiChild*>(active->widget());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->node(), matrix);
}
