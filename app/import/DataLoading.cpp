/*
 * Takes each import command through the same steps: choose a file, build its dialog under a memory
 * guard, give up if the file is unreadable, connect the dialog's signal and run it. File choice,
 * running the dialog and the remembered folder go through the function objects in hooks(), which
 * can be replaced one by one. Text and Excel files share one dialog and path, while Matlab files
 * have a dialog with another signal name and lifetime.
 */
#include "import/DataLoading.h"
#include "widgets/Prompt.h"

#include "import/ImportMessages.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromMatlabDlg.h"
#include "prefs/nodePreferenceValue.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace DataLoading {

namespace {

QString tr(const char* text)
{
    // Translations are looked up in the MainWindow context, so these texts must be kept there.
    return QCoreApplication::translate("MainWindow", text);
}

// Asks for the file starting in the remembered folder and remembers the
// chosen file's folder; empty when the user cancelled.
QString chooseFile(const QString& title, const QString& filter)
{
    Hooks& h = hooks();
    const QString start = (h.openPath ? h.openPath() : QString()) + QStringLiteral("/");
    const QString path = h.chooseFile ? h.chooseFile(title, start, filter) : QString();
    if (path.isEmpty())
        return QString();
    // Saved only after a choice, so cancelling keeps the old folder; /data/a.csv stores /data.
    // This happens before the file is read, so an unreadable one changes the folder too.
    if (h.setOpenPath)
        h.setOpenPath(QFileInfo(path).absolutePath());
    return path;
}

int run(QDialog& dialog)
{
    return hooks().runDialog ? hooks().runDialog(dialog) : Prompt::exec(dialog);
}

void loadSpreadsheet(QObject* mainWindow, VLT::Interfaces::NodeBase* root, const QString& title,
                     const QString& filter)
{
    const QString path = chooseFile(title, filter);
    if (path.isEmpty())
        return;
    // Filled by the callback and dereferenced only after withinMemory has returned true.
    loadDataFromExcelDlg2* dialog = nullptr;
    if (!ImportMessages::withinMemory(nullptr, QFileInfo(path).fileName(),
                                      [&] { dialog = new loadDataFromExcelDlg2(path, root); }))
        return;
    // Its warning has been shown; an empty dialog would only ask for more.
    if (!dialog->isReadable()) {
        delete dialog;
        return;
    }
    if (mainWindow)
        QObject::connect(dialog, SIGNAL(signal_selectedNode(QString)), mainWindow,
                         SLOT(update_open_currentProject(QString)));
    // Deleted once control is back in the main event loop.
    dialog->deleteLater();
    // When called from an event handler, the deletion requested above waits for that outer event
    // loop, so the dialog survives its own nested loop.
    run(*dialog);
}

} // namespace

Hooks& hooks()
{
    // Built on the first call and returned by reference, so a replaced function stays in force for
    // later commands. The preference functions fetch the store on each call and keep no copy of
    // the folder.
    static Hooks current{
        [](const QString& title, const QString& start, const QString& filter) {
            return Prompt::getOpenFileName(nullptr, title, start, filter);
        },
        [](QDialog& dialog) { return Prompt::exec(dialog); },
        []() {
            return VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet().getOpenPath();
        },
        [](const QString& folder) {
            VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet().setOpenPath(folder);
        }};
    return current;
}

void loadASCIIFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root)
{
    loadSpreadsheet(mainWindow, root, tr("Open ASCII File"),
                    tr("ASCII File(*.txt *.csv  *.tsv *.TXT *.CSV *.TSV);;All file(*)"));
}

void loadExcelFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root)
{
    loadSpreadsheet(mainWindow, root, tr("Open Excel File"), tr("Excel File(*.xls *.xlsx *.XLS *.XLSX)"));
}

void loadMatFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root)
{
    const QString path = chooseFile(tr("Open Matlab File"), tr("Matlab File(*.mat *.MAT)"));
    if (path.isEmpty())
        return;
    // Owned by this function, so every return path destroys the dialog, after run has finished
    // with it.
    std::unique_ptr<loadDataFromMatlabDlg> dialog;
    if (!ImportMessages::withinMemory(nullptr, QFileInfo(path).fileName(),
                                      [&] { dialog = std::make_unique<loadDataFromMatlabDlg>(path, root); }))
        return;
    if (!dialog->isReadable())
        return;
    // Signal and slot are matched by their text at run time: renaming either still compiles but no
    // longer connects. Without a main window the import runs unconnected.
    if (mainWindow)
        QObject::connect(dialog.get(), SIGNAL(selectedNewNode(QString)), mainWindow,
                         SLOT(update_open_currentProject(QString)));
    run(*dialog);
}

} // namespace DataLoading
