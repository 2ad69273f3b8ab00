// Takes pictures of the folder import dialogs, each opened from its ribbon
// entry on a fixture folder with files checked and the preview on, and of the
// Y editor that the SPC import opens on Ok, of the folder loader and of the
// MATLAB variable picker.
#include "Shot.h"

#include "dataedit/inputYdlg.h"
#include "import/LoadingMatlabDlg.h"
#include "shell/MainWindow.h"
#include "import/FolderSpectraDlg.h"
#include "import/FileCheckTree.h"
#include "import/loadFileFromFoldDlg.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdio>

namespace {

void tickAll(QTableWidget* table)
{
    // Each row needs an item in column 0, since the pointer is used without a test.
    for (int r = 0; r < table->rowCount(); ++r)
        table->item(r, 0)->setCheckState(Qt::Checked);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    std::unique_ptr<MainWindow> window = Shot::mainWindow(900);
    const struct {
        const char* entry;
        const char* folder;
        const char* picture;
    } dialogs[] = {
        {"Foss file", "spectra/foss_folder", "folder-foss.png"},
        {"JCA-DX file", "spectra/jcamp_folder", "folder-jcamp.png"},
        {"SPC file", "spectra/spc_folder", "folder-spc.png"},
        {"SPA file", "spectra/spa_folder", "folder-spa.png"},
    };
    // A picture that fails to save clears this and the run goes on to the next one; a missing
    // ribbon entry ends the program at once.
    bool ok = true;
    for (const auto& d : dialogs) {
        QAction* action = Shot::actionNamed(*window, QString::fromLatin1(d.entry));
        if (!action) {
            std::printf("no ribbon entry %s\n", d.entry);
            return 1;
        }
        const bool spc = QString::fromLatin1(d.entry) == QLatin1String("SPC file");
        // One responder serves both the folder dialog and the Y editor. For SPC it is entered a
        // second time while the first call is still inside the Ok click, so it tests for the Y
        // editor first.
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* ask = qobject_cast<inputYdlg*>(&dialog)) {
                ask->show();
                ask->on_btn_appendY_clicked();
                // Fills two columns with made-up values that differ by row: 10.5, 11.5, 12.5 in
                // column 2 and 0, 0.25, 0.5 in column 3. The table takes ownership of each new
                // item.
                for (int r = 0; r < ask->Tabwidget->rowCount(); ++r) {
                    ask->Tabwidget->setItem(r, 2, new QTableWidgetItem(QString::number(10.5 + r)));
                    ask->Tabwidget->setItem(r, 3, new QTableWidgetItem(QString::number(0.25 * r)));
                }
                ask->Tabwidget->selectRow(1);
                Shot::settle(300);
                ok &= Shot::save(*ask, paths.out(QStringLiteral("input-y.png")));
                // The picture is all that is wanted, so the editor is answered as cancelled.
                return int(QDialog::Rejected);
            }
            auto* folder = qobject_cast<FolderSpectraDlg*>(&dialog);
            if (!folder)
                return int(QDialog::Rejected);
            folder->show();
            folder->folderBox()->setEditText(paths.data(QString::fromLatin1(d.folder)));
            // SPC ticks every file because this dialog goes on to Ok; the others tick just the
            // second row, so their fixture folders must list at least two files.
            if (spc)
                tickAll(folder->fileTable());
            else
                folder->fileTable()->item(1, 0)->setCheckState(Qt::Checked);
            folder->previewBox()->setChecked(true);
            Shot::settle(400);
            ok &= Shot::save(*folder, paths.out(QString::fromLatin1(d.picture)));
            // Clicked only after the folder picture is saved, because the click runs the Y
            // editor's part of this responder before it returns.
            if (spc)
                folder->okButton()->click();
            return int(QDialog::Rejected);
        });
        action->trigger();
        // The responder refers to d and spc, which end with this pass of the loop, so it must not
        // outlive it.
        Prompt::setResponder({});
    }

    // The folder loader from "Data from File Folder", previewing an SPC file
    // with its axis row located for resampling.
    QAction* folderAction = Shot::actionNamed(*window, QStringLiteral("Data from File Folder"));
    if (!folderAction) {
        std::printf("no ribbon entry Data from File Folder\n");
        return 1;
    }
    // Two dialogs come through here in turn: the matrix chooser is accepted with its preset choice
    // so that the loader follows, and the loader is pictured and then rejected.
    Prompt::setResponder([&](QDialog& dialog) {
        if (auto* chooser = qobject_cast<selectMatrixForLoadDataDlg*>(&dialog)) {
            chooser->slot_ok();
            return int(QDialog::Accepted);
        }
        auto* loader = qobject_cast<loadFileFromFoldDlg*>(&dialog);
        if (!loader)
            return int(QDialog::Rejected);
        loader->show();
        loader->folderTree()->selectPath(paths.data(QStringLiteral("spectra")));
        // The search is recursive because the files sit below folder items. A match must have a
        // parent, which is opened so that the ticked file shows. Without a match nothing is ticked
        // and the picture is still taken.
        for (QTreeWidgetItem* item : loader->folderTree()->fileList()->findItems(
                 QStringLiteral("k32_multi.spc"), Qt::MatchExactly | Qt::MatchRecursive)) {
            item->parent()->setExpanded(true);
            item->setCheckState(0, Qt::Checked);
        }
        loader->modeList()->setCurrentIndex(1);
        loader->locationEdit()->setText(QStringLiteral("1"));
        Shot::settle(400);
        ok &= Shot::save(*loader, paths.out(QStringLiteral("folder-loader.png")));
        return int(QDialog::Rejected);
    });
    folderAction->trigger();
    Prompt::setResponder({});

    // The MATLAB variable picker of the folder loader on a demonstration set.
    LoadingMatlabDlg picker(QStringLiteral("dataset/cornNIR.mat"));
    // Shown directly rather than through a ribbon entry, so no responder is needed for it.
    picker.show();
    Shot::settle(300);
    ok &= Shot::save(picker, paths.out(QStringLiteral("matlab-picker.png")));
    return ok ? 0 : 1;
}
