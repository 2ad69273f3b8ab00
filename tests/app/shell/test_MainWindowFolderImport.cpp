/*
 * Opens the folder import dialogs from the main window's ribbon and checks that imported data
 * arrives as a new matrix node. Dialogs are handed to a Prompt responder, which records them and,
 * where an import is wanted, fills them in and calls their OK slot itself. Results are read from
 * the project's last child and, for the Foss import, from the active child window.
 */
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "import/LoadDataFromFossDlg.h"
#include "import/loadFileFromFoldDlg.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableWidget>

namespace {

// Returns the first action whose text matches exactly, at any depth under the window, or null when
// there is none; callers check for null before they trigger it.
QAction* ribbonAction(QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST(MainWindowFolderImport, RibbonEntriesOpenTheFolderDialogs)
{
    UserSettings::open().clear();
    MainWindow window;
    QStringList opened;
    Prompt::setResponder([&](QDialog& dialog) {
        // The class name is recorded with the title, so the test also fails if an entry opens
        // another dialog class under the right title.
        opened << QString::fromLatin1(dialog.metaObject()->className()) + "|" + dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    for (const char* entry : {"Foss file", "JCA-DX file", "SPC file", "SPA file"}) {
        QAction* action = ribbonAction(window, entry);
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
    }
    Prompt::setResponder({});
    EXPECT_EQ(opened, (QStringList{"LoadDataFromFossDlg|Load Foss File", "LoadDataFromJcampDlg|Load JCAMP-DX Files",
                                   "loadDataFromSpcDlg|Load SPC File", "loadDataFromSpaDlg|Load SPA File"}));
}

TEST(MainWindowFolderImport, TheImportedNodeIsShownAtOnce)
{
    UserSettings::open().clear();
    MainWindow window;
    // Later counts are compared with this value, so the test does not depend on how many nodes a
    // new project starts with.
    const int before = window.getProject()->GetChildren().size();
    Prompt::setResponder([](QDialog& dialog) {
        auto* foss = qobject_cast<LoadDataFromFossDlg*>(&dialog);
        // Other dialogs that come up during the import, such as message boxes, are simply answered
        // with Ok.
        if (!foss)
            return int(QMessageBox::Ok);
        // Setting the folder text fills the file table, so the rows must be read after it. Just
        // "f1.dat" is ticked, found by name because its row is not fixed.
        foss->folderBox()->setEditText(QStringLiteral(VELTRANE_TEST_DATA_DIR "/spectra/foss_folder"));
        QTableWidget* table = foss->fileTable();
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == "f1.dat")
                table->item(r, 0)->setCheckState(Qt::Checked);
        // The OK slot does the import; the returned code only tells the caller that the dialog was
        // accepted.
        foss->slot_ok();
        return int(QDialog::Accepted);
    });
    window.slot_loadFossFile();
    Prompt::setResponder({});

    ASSERT_EQ(window.getProject()->GetChildren().size(), before + 1);
    auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(window.getProject()->GetChildren().last());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetName(), "new Data");
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    auto* child = qobject_cast<MdiChild*>(active->widget());
    ASSERT_NE(child, nullptr);
    // The active window must show the very node that was added, compared by pointer and not by
    // name.
    EXPECT_EQ(child->node(), matrix);
}

TEST(MainWindowFolderImport, DataFromFileFolderLoadsIntoANewMatrix)
{
    UserSettings::open().clear();
    MainWindow window;
    const int before = window.getProject()->GetChildren().size();
    QStringList opened;
    // Cancelled choice of the matrix: nothing more opens.
    Prompt::setResponder([&](QDialog& dialog) {
        opened << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    QAction* action = ribbonAction(window, "Data from File Folder");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(opened, QStringList{"Select a Matrix"});

    opened.clear();
    Prompt::setResponder([&](QDialog& dialog) {
        opened << dialog.windowTitle();
        if (auto* chooser = qobject_cast<selectMatrixForLoadDataDlg*>(&dialog)) {
            // Confirms the chooser with the selection it opens with, which here leads to a new
            // matrix.
            chooser->slot_ok();
            return int(QDialog::Accepted);
        }
        if (auto* loader = qobject_cast<loadFileFromFoldDlg*>(&dialog)) {
            loader->clearComBoxItems(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/folder"));
            loader->fileList()->addItem(QStringLiteral("tab.txt"));
            // The loader falls through to Rejected below, yet a node is expected, so the loading
            // must happen in this call and not depend on the returned code.
            loader->btnOKRespond();
        }
        return int(QDialog::Rejected);
    });
    action->trigger();
    Prompt::setResponder({});
    EXPECT_EQ(opened, (QStringList{"Select a Matrix", "Load Data from File Folder"}));
    ASSERT_EQ(window.getProject()->GetChildren().size(), before + 1);
    auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(window.getProject()->GetChildren().last());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetName(), "Data");
    EXPECT_EQ(matrix->getMat()->n_rows, 2u);
}
