// Project commands of the main window: new, open, save, recent files, import.
#include "MainWindow.h"
#include "UserSettings.h"

#include "windows/MdiChild.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/MdiChildMatrixPlot_3D.h"
#include "plots/QwtPlotEx.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/plot3D.h"
#include "plots/property/Property.h"
#include "import/DataLoading.h"
#include "import/ImportNodeDlg.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "core/ProjectFileState.h"
#include "core/TreeChanges.h"
#include "io/ProjectFile.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeProject.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

#include <memory>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::ProjectFile;
using VLT::Interfaces::ProjectFileReader;
using VLT::Interfaces::nodePreferenceValue;
namespace TreeChanges = VLT::Interfaces::TreeChanges;

namespace {

// One settings key serves the reader, the writer and the removal of a failed entry, so the three
// always work on the same list.
const char* const kProjectList = "projectList";

QString projectFilter()
{
    return QCoreApplication::translate("MainWindow", "Project File (*.vlt *.VLT)");
}

} // namespace

// Asks to save a changed project. Returns false when the command that asked
// must stop: the user cancelled, or the save did not happen.
static bool settleUnsavedChanges(MainWindow* window, bool changed, const QString& name)
{
    // An unchanged project passes without a prompt, so callers can call this unconditionally.
    if (!changed)
        return true;
    const auto answer = Prompt::information(
        window, MainWindow::tr("Save Project"), MainWindow::tr("Save Changes to the Project\"%1\"?").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    // saveProject() may itself return Cancel, when the file choice is dismissed, or Abort, when
    // the write fails. Both become false here, so the calling command stops and the unsaved
    // project stays open.
    if (answer == QMessageBox::Yes)
        return window->saveProject() == QMessageBox::Ok;
    // Only the answer No gets here: the caller goes on and the changes are given up.
    return true;
}

// Returns Ok once an empty project is in place, or Cancel when the user backs out or the save does
// not happen. On Cancel nothing has been touched yet.
int MainWindow::newProject()
{
    // A project with no children that still has the default name is already what the command would
    // produce, so it skips the question and the model reset. An empty project named "Test" takes
    // the long way below.
    if (m_project->GetChildren().isEmpty() && m_project->GetName() == tr("New Project")) {
        TreeChanges::clear(m_project);
        restoreTabbedView();
        return QMessageBox::Ok;
    }
    if (!settleUnsavedChanges(this, projectChanged(), m_project->GetName()))
        return QMessageBox::Cancel;
    // The root node stays the same object; only its children and name change. The reset brackets
    // the removal because views must not keep indexes to nodes that are gone.
    m_projectTreeModel->beginResetModel();
    m_project->RemoveAllChildren();
    m_project->SetName(tr("New Project"));
    m_projectTreeModel->endResetModel();
    // Removing children and renaming would otherwise leave the fresh project marked as changed.
    TreeChanges::clear(m_project);
    // With no path, the next saveProject() goes to saveProjectAs() instead of overwriting the file
    // of the project just closed.
    m_currentProjectPath.clear();
    restoreTabbedView();
    return QMessageBox::Ok;
}

int MainWindow::openFile(const QString& fileName)
{
    return openProjectFile(fileName, OpenKeepsStoredName, QStringLiteral("MainWindow::openFile"));
}

int MainWindow::openRecentFile(const QString& fileName)
{
    return openProjectFile(fileName, OpenFromRecentList, QStringLiteral("MainWindow::openRecentFile"));
}

// Differs from openFile() and openRecentFile() in that the user picks the file, and the project is
// then named after that file rather than by the name stored in it.
int MainWindow::openProject()
{
    // The property panel of the plot in front would stand over the question and the file choice.
    if (projectChanged())
        hideActivePlotPropertyPanel();
    if (!settleUnsavedChanges(this, projectChanged(), m_project->GetName()))
        return QMessageBox::Cancel;
    nodePreferenceValue::preference_basicSet& prefs = nodePreferenceValue::Instance()->getBasicSet();
    const QString path = Prompt::getOpenFileName(this, tr("Open File"), prefs.getOpenPath() + "/",
                                                      projectFilter());
    if (path.isEmpty())
        return QMessageBox::Cancel;
    prefs.setOpenPath(QFileInfo(path).absolutePath());
    // The last argument turns off the question in openProjectFile(). It was asked above, and after
    // the answer No the project still counts as changed, so the user would be asked twice.
    return openProjectFile(path, OpenTakesFileName, QStringLiteral("MainWindow::openProject"), false);
}

// Handles the two plot window types that own a property panel. With no active window, child is
// null, both casts give null and nothing happens.
void MainWindow::hideActivePlotPropertyPanel()
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    QWidget* child = active != nullptr ? active->widget() : nullptr;
    if (auto* plot = qobject_cast<MdiChildMatrixPlot*>(child)) {
        if (plot->plotWidget() != nullptr && plot->plotWidget()->getProperty() != nullptr)
            plot->plotWidget()->getProperty()->hide();
    } else if (auto* plot3D = qobject_cast<MdiChildMatrixPlot_3D*>(child)) {
        if (plot3D->scatterView() != nullptr && plot3D->scatterView()->propertyPanel() != nullptr)
            plot3D->scatterView()->propertyPanel()->hide();
    }
}

// Shared end of the open commands. Returns Ok on success, Cancel when the user stops or the path
// is empty, -4 when memory is short, -1 when reading failed and Abort for other failures. Each of
// the failure returns comes before the first change to m_project.
int MainWindow::openProjectFile(const QString& path, OpenMode mode, const QString& operation, bool ask)
{
    if (ask && !settleUnsavedChanges(this, projectChanged(), m_project->GetName()))
        return QMessageBox::Cancel;
    if (path.isEmpty())
        return QMessageBox::Cancel;

    // The file is read into a tree of its own; the open project is replaced
    // only when that succeeded, so a bad file never costs the user the project.
    std::unique_ptr<NodeBase> tree;
    const ProjectFile::Outcome outcome = ProjectFile::open(path, tree, m_project, operation);
    if (!outcome.ok()) {
        // These two failures get a two-second status bar text; the others carry their own message
        // and are shown in a dialog.
        switch (outcome.status) {
        case ProjectFile::Status::CannotOpen:
            statusBar()->showMessage(tr("File Opened in Failure!"), 2000);
            break;
        case ProjectFile::Status::InvalidFormat:
            statusBar()->showMessage(tr("Invalid File Format"), 2000);
            break;
        default:
            Prompt::warning(this, tr("Warning!"), outcome.message);
            break;
        }
        if (mode == OpenFromRecentList)
            openProjectFailedWarning(path);
        if (outcome.status == ProjectFile::Status::OutOfMemory)
            return -4;
        if (outcome.status == ProjectFile::Status::ReadFailed)
            return -1;
        return QMessageBox::Abort;
    }

    // The old project goes, its windows close and the view lays out the new
    // tree: Qt's widgets do not survive an allocation that fails within them,
    // so this runs only where the memory holds a piece's room, with the net's
    // room lent to it; otherwise the open project stays as it was.
    if (!MemoryGuard::within([] { MemoryGuard::requireRoom(); }))
        return -4;
    // Lives until the function returns, so the lent room covers the removal, the move of the
    // children and the new layout of the view.
    const MemoryGuard::Lend room;
    if (!room.granted()) {
        MemoryGuard::warnOutOfMemory();
        return -4;
    }
    m_projectTreeModel->beginResetModel();
    m_project->RemoveAllChildren();
    const QString storedName = tree->GetName();
    // The children are taken off the temporary root before being attached to m_project. The
    // temporary root itself goes when tree leaves scope, while m_project remains the same object
    // for everyone holding a pointer to it.
    for (NodeBase* child : tree->takeAllChildNode())
        m_project->PushBackChildNode(child);
    m_project->SetDescription(tree->GetDescription());
    m_project->SetNote(tree->GetNote());
    // For "run.v2.vlt" storing the name "Test", OpenTakesFileName gives "run.v2", since
    // completeBaseName() cuts only the last suffix; the other modes give "Test".
    m_project->SetName(mode == OpenTakesFileName ? QFileInfo(path).completeBaseName() : storedName);
    m_project->UpdateNodeGUID2NodePtr();
    m_projectTreeModel->endResetModel();
    // Must follow the swap and the renaming, which would otherwise make a project just opened look
    // edited.
    TreeChanges::clear(m_project);
    m_projectTreePan->m_treeView->collapse_expand_item();
    statusBar()->showMessage(tr("File Opened Success."), 2000);
    // Set only on success, so after a failed open saveProject() still writes to the previous
    // project's file.
    m_currentProjectPath = path;
    return QMessageBox::Ok;
}

// Ok removes the entry from the recent list only; the file on disk is not touched.
void MainWindow::openProjectFailedWarning(const QString& fileName)
{
    const auto answer = Prompt::warning(this, tr("Warning!"), tr("Can't open this project. Do you want to delete it"),
                                        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    QStringList files = readSettingsAboutProjectList();
    // When the path is not in the list, nothing is stored and no signal is sent.
    if (!files.removeOne(fileName))
        return;
    UserSettings::store({{QLatin1String(kProjectList), files}});
    emit signal_updateRecentFileActions(files);
}

QStringList MainWindow::readSettingsAboutProjectList()
{
    return UserSettings::open().value(QLatin1String(kProjectList)).toStringList();
}

// Moves the file to the front of the recent list: with [a, b, c], passing b gives [b, a, c]. A new
// path is simply put first, as removeOne() then finds nothing. No length limit is applied here.
void MainWindow::writeSettingsAboutProjectList(QString fileName)
{
    QStringList files = readSettingsAboutProjectList();
    files.removeOne(fileName);
    files.prepend(fileName);
    UserSettings::store({{QLatin1String(kProjectList), files}});
    emit signal_updateRecentFileActions(files);
}

// Returns Ok, Cancel or Abort; settleUnsavedChanges() relies on Ok meaning that the file was
// written.
int MainWindow::saveProject()
{
    if (m_currentProjectPath.isEmpty())
        return saveProjectAs();
    return saveProjectTo(m_currentProjectPath);
}

// Proposes the project's name in the last save folder, such as "New Project.vlt". Cancelling
// leaves name, path and change marks as they were.
int MainWindow::saveProjectAs()
{
    nodePreferenceValue::preference_basicSet& prefs = nodePreferenceValue::Instance()->getBasicSet();
    const QString path = Prompt::getSaveFileName(
        this, tr("Save File"), prefs.getSavePath() + "/" + m_project->GetName() + ".vlt", projectFilter());
    if (path.isEmpty())
        return QMessageBox::Cancel;
    return saveProjectTo(path);
}

int MainWindow::saveProjectTo(const QString& path)
{
    // The root takes the file's name before writing, so the file and the open
    // project agree on it; a failed write puts the old name back.
    const QString oldName = m_project->GetName();
    // Read before SetName(), because the renaming below can itself mark the tree as changed.
    const bool wasModified = TreeChanges::isChanged(m_project);
    m_projectTreeModel->beginResetModel();
    m_project->SetName(QFileInfo(path).completeBaseName());
    m_projectTreeModel->endResetModel();

    // A large project takes a while to write: show it.
    setCursor(Qt::WaitCursor);
    // Lets pending repaints run now, since the write that follows blocks the event loop.
    QCoreApplication::processEvents();
    const ProjectFile::Outcome outcome = ProjectFile::save(path, *m_project);
    unsetCursor();
    if (!outcome.ok()) {
        m_projectTreeModel->beginResetModel();
        m_project->SetName(oldName);
        m_projectTreeModel->endResetModel();
        // Drops only the marks left by the two renamings. If the user had real edits, the marks
        // stay, so those edits are still asked about later.
        if (!wasModified)
            TreeChanges::clear(m_project);
        m_projectTreePan->m_treeView->collapse_expand_item();
        // The old file is untouched; the reason says whether the disk is full or read-only.
        QString text = tr("File Created in Failure.");
        if (!outcome.reason.isEmpty())
            text += QStringLiteral("\n\n") + outcome.reason;
        Prompt::information(this, tr("Errors"), text);
        return QMessageBox::Abort;
    }
    TreeChanges::clear(m_project);
    m_projectTreePan->m_treeView->collapse_expand_item();
    // Reached only after a good write, so a failed save under a new name leaves the old file as
    // the target of the next saveProject().
    m_currentProjectPath = path;
    statusBar()->showMessage(tr("File Saved Success."), 2000);
    emit signal_saveProjectSuccess(path);
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(QFileInfo(path).absolutePath());
    return QMessageBox::Ok;
}

// Adds nodes from another project file to the open one. The open project is not replaced, so there
// is no question about unsaved changes and m_currentProjectPath stays.
void MainWindow::slot_importNodeFromFile()
{
    nodePreferenceValue::preference_basicSet& prefs = nodePreferenceValue::Instance()->getBasicSet();
    const QString path = Prompt::getOpenFileName(nullptr, tr("Node Import"), prefs.getOpenPath() + "/",
                                                 projectFilter());
    if (path.isEmpty())
        return;
    prefs.setOpenPath(QFileInfo(path).absolutePath());
    // Reading the file sets the file version; the open project's comes back after.
    const FileVersionScope version;
    // The reader keeps the file open as the read file while the dialog reads
    // the chosen nodes' data.
    ProjectFileReader reader(path);
    const ProjectFile::Outcome& outcome = reader.outcome();
    if (outcome.status == ProjectFile::Status::CannotOpen) {
        statusBar()->showMessage(tr("File Opened in Failure!"), 2000);
        return;
    }
    if (!outcome.ok()) {
        Prompt::warning(this, tr("Error"), outcome.message);
        return;
    }
    QDomElement root = reader.documentElement();
    // The dialog gets a pointer to root, so root and reader are declared before it and outlive it.
    // The version scope, declared first of all, is the last to be destroyed.
    ImportNodeDlg dialog(&root, m_project, m_projectTreeModel);
    applyActionIconAndTitle(sender(), &dialog, true);
    Prompt::exec(dialog);
    // Runs however the dialog was closed.
    m_projectTreePan->m_treeView->collapse_expand_item();
}

void MainWindow::openHelpDocument()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/UserGuid/Veltrane_Help.pdf");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        Prompt::warning(nullptr, tr("Warning!"), tr("Can't open the user document."));
}

// The empty reset pair makes attached views read the whole tree again, for nodes changed without
// the model being told.
void MainWindow::update_currentProject()
{
    m_projectTreeModel->beginResetModel();
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
}

// Expanding comes after the refresh, because a model reset discards the expansion state of a tree
// view.
void MainWindow::updata_newProject(QString guid)
{
    update_currentProject();
    m_projectTreePan->m_treeView->expand_item(guid);
}

// Also makes the node current, as if it had been picked in the tree. A guid that is not found
// leaves the current node alone.
void MainWindow::update_open_currentProject(QString guid)
{
    updata_newProject(guid);
    if (NodeBase* node = m_project->FindNodeInWholeTree(guid))
        on_currentNodeChanged(node);
}

// This slot and the two after it pass on the window, as parent for the loader, and the root of the
// open project.
void MainWindow::slot_loadASCIIFile()
{
    DataLoading::loadASCIIFile(this, m_project);
}

void MainWindow::slot_loadExcelFile()
{
    DataLoading::loadExcelFile(this, m_project);
}

void MainWindow::slot_loadMatFile()
{
    DataLoading::loadMatFile(this, m_project);
}
