/*
 * Builds the frame around one project: the tabbed area of sub-windows, the dock with the project
 * tree, the system menu, the quick access bar and the status bar. Clicks in the tree arrive as
 * signals of its view, and the sub-window in front leads the tree back to its node, put off while
 * the tree is changing. Printing grabs the front child as a picture and spreads it over pages. The
 * project is created before the dock, whose model needs it, and the destructor deletes it before
 * that model. Closing asks about unsaved edits first, then closes the sub-windows, then stores the
 * geometry.
 */
#include "MainWindow.h"
#include "shell/Application.h"
#include "shell/UserWizard.h"

#include "DemoDataSets.h"
#include "UserSettings.h"
#include "windows/MdiChild.h"
#include "windows/MdiChildStartPage.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "ribbon/FallbackIcon.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonQuickAccessBar.h"
#include "ribbon/RibbonSystemPopupBar.h"
#include "sampledb/database.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "batch/NodeBatchTreatment.h"
#include "core/TreeChanges.h"
#include "core/Msg.h"
#include "io/ByteSink.h"
#include "io/WholeFile.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QSignalMapper>
#include <QStatusBar>

#include <exception>

using VLT::Interfaces::ByteSink;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeProject;
using VLT::Interfaces::WholeFile;
namespace TreeChanges = VLT::Interfaces::TreeChanges;

namespace {

// The label goes along with the path, so that an icon can still be made from the text when the
// resource gives none.
QIcon res(const char* file, const QString& text)
{
    return Qtitan::resourceIconOrTile(QStringLiteral(":/res/") + QLatin1String(file), text);
}

} // namespace

MainWindow::MainWindow(const QString& projectPath)
    : RibbonWindow(nullptr)
{
    setWindowTitle(tr("Veltrane"));
    setUnifiedTitleAndToolBarOnMac(true);

    // Must exist before createDockWindows, which hands it to the tree model.
    m_project = new NodeProject(tr("New Project"), nullptr);

    m_mdiArea = new QMdiArea;
    setCentralWidget(m_mdiArea);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setTabPosition(QTabWidget::North);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabShape(QTabWidget::Rounded);
    m_mdiArea->setBackground(Qt::NoBrush);
    // The picture is kept beside the program, wherever it was started from.
    m_mdiArea->setStyleSheet(QStringLiteral("QMdiArea{background-image: url(\"%1/res/background.png\");"
                                            "background-position: center center;background-repeat: repeat-xy;}")
                                 .arg(QCoreApplication::applicationDirPath()));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // slot_closeAll cuts this connection and makes it again; with the unique flag a repeated
    // connect cannot make the slot run twice for one activation.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::on_subWindowActivated,
            Qt::UniqueConnection);

    m_windowMapper = new QSignalMapper(this);
    connect(m_windowMapper, &QSignalMapper::mappedWidget, this, &MainWindow::setActiveSubWindow);
    connect(this, &MainWindow::signal_saveProjectSuccess, this, &MainWindow::writeSettingsAboutProjectList);

    createDockWindows();
    createSystemMenu();
    createQuickAccessBar();
    createStatusBar();
    createRibbonPages();

    if (!projectPath.isEmpty()) {
        openFile(projectPath);
    } else if (QFile::exists(DemoData::folder() + QStringLiteral("cornNIR.mat"))) {
        // A new user finds data to work on; it is not an edit of the new project.
        loadDemoCornM5();
        loadDemoCornM6();
        // Loading marks the project as changed; without this, closing an untouched first session
        // would ask whether to save it.
        TreeChanges::clear(m_project);
    }

    // Comes last because it also shows the window, which by then has its docks, bars and first
    // data.
    readWindowSettings();
}

MainWindow::~MainWindow()
{
    // Windows that show nodes close as their nodes announce their deletion;
    // the window that becomes active meanwhile must not lead the tree into
    // nodes half deleted.
    disconnect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::on_subWindowActivated);
    // The sub-windows change state while the base widget hides them, after
    // this object has stopped being a main window.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        disconnect(sub, &QMdiSubWindow::windowStateChanged, this, &MainWindow::on_mdiSubWindowStateChanged);
    // The page can outlive this destructor body and go with the base class's child widgets; its
    // destroyed signal would then reach deleteDataBase on an object whose own part is already
    // gone.
    if (m_databasePage != nullptr)
        disconnect(m_databasePage, &QObject::destroyed, this, &MainWindow::deleteDataBase);
    delete m_userWizard;
    delete m_project;
    m_project = nullptr;
    // The view lets go of the model before the model is deleted. The model was created without a
    // parent, so nothing else deletes it.
    if (m_projectTreePan != nullptr)
        m_projectTreePan->setModel(nullptr);
    delete m_projectTreeModel;
    m_projectTreeModel = nullptr;
}

void MainWindow::createDockWindows()
{
    // The corners go to the side areas, so a dock on the left or right takes the full height and
    // top or bottom docks fit in between.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    m_projectDock = new QDockWidget(tr("Project"), this);
    m_projectDock->setObjectName(QStringLiteral("ProjectDock"));
    m_projectDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_projectTreePan = new ProjectTreePan(this);
    m_projectTreeModel = new ProjectTreeModel(m_project, nullptr);
    m_projectTreePan->setModel(m_projectTreeModel);
    m_projectDock->setWidget(m_projectTreePan);
    ProjectTreeView* view = m_projectTreePan->m_treeView;
    view->m_mainWindow = this;
    connect(view, &ProjectTreeView::signal_leftMouseClicked, this, &MainWindow::slot_projectPanClicked);
    connect(view, &ProjectTreeView::signal_modifyBatch, this, &MainWindow::slot_modifyBatch);
    connect(view, &ProjectTreeView::signal_applyBatch, this, &MainWindow::slot_applyBatch);
    connect(view, &ProjectTreeView::updateBaseDataSignal, this, &MainWindow::createDataBasePage);
    connect(view, &ProjectTreeView::PlotLine, this, &MainWindow::addLineWithNoMid);
    connect(view, &ProjectTreeView::signal_addData, this, &MainWindow::addDataToMatrix);
    addDockWidget(Qt::LeftDockWidgetArea, m_projectDock);

    // The model and view connections made here last as long as the tree model, which is the same
    // object for the life of the window.
    connect(m_projectTreeModel, &ProjectTreeModel::nodeNameChanged, this, &MainWindow::on_nodeNameChanged,
            Qt::UniqueConnection);
    connect(view, &ProjectTreeView::currentNodeChanged, this, &MainWindow::on_currentNodeChanged,
            Qt::UniqueConnection);
    connect(m_projectTreeModel, &ProjectTreeModel::updateNodeInfoDisplayRightNow, m_projectTreePan,
            &ProjectTreePan::on_currentNodeChanged, Qt::UniqueConnection);
    // After the command that changed the tree, when the views have followed it.
    connect(m_projectTreeModel, &ProjectTreeModel::changeDone, this, &MainWindow::followFrontWindow,
            Qt::QueuedConnection);
}

void MainWindow::createSystemMenu()
{
    QAction* file = ribbonBar()->addSystemButton(QIcon(QStringLiteral(":/res/VT40x40.png")), tr("File"));
    file->setToolTip(tr("Click for More Information."));
    // Without a popup of the expected type the File button stays, but it gets no entries, no
    // shortcuts and no recent files.
    auto* popup = qobject_cast<Qtitan::RibbonSystemPopupBar*>(file->menu());
    if (popup == nullptr)
        return;
    // The slot is passed as the text made by SLOT(), so it is looked up at run time: renaming a
    // slot still compiles, and the entry then does nothing but log a warning. This form also lets
    // slots that return a value, such as newProject, be connected without a wrapper.
    auto entry = [&](const QString& text, const QIcon& icon, const QString& shortcut, const QString& tip,
                     const QString& status, const char* slot) {
        QAction* a = popup->addAction(icon, text);
        if (!shortcut.isEmpty())
            a->setShortcut(QKeySequence(shortcut));
        if (!tip.isEmpty())
            a->setToolTip(tip);
        a->setStatusTip(status);
        connect(a, SIGNAL(triggered()), this, slot);
        // Shortcuts of the system menu work while the menu is closed.
        addAction(a);
    };
    entry(tr("New Project"), res("new.png", tr("New Project")), tr("Ctrl+N"), tr("Create a New Project."), tr("Create a New Project."),
          SLOT(newProject()));
    entry(tr("Open Project"), res("open.png", tr("Open Project")), tr("Ctrl+O"), tr("Open an Existing Project."),
          tr("Open an Existing Project."), SLOT(openProject()));
    entry(tr("Save Project"), res("save.png", tr("Save Project")), tr("Ctrl+S"), tr("Save the Current Project."),
          tr("Save the Current Project."), SLOT(saveProject()));
    entry(tr("Save Project as"), res("saveAs.png", tr("Save Project as")), QString(), tr("Save the Current Project as a New Name."),
          tr("Save the Current Project as a New Name."), SLOT(saveProjectAs()));
    entry(tr("Close Project"), res("close.png", tr("Close Project")), QString(), QString(), tr("Close the Current Project."),
          SLOT(closeProject()));
    popup->addSeparator();
    entry(tr("Print"), res("print.png", tr("Print")), tr("Ctrl+P"), tr("Print the Active File."), tr("Print the Active File."),
          SLOT(on_action_printFile_triggered()));
    entry(tr("Print Preview"), res("printPreview.png", tr("Print Preview")), QString(), tr("Display all Pages of the Active File."),
          tr("Display all Pages of the Active File."), SLOT(on_action_printPreviewFile_triggered()));
    popup->addSeparator();
    QIcon exitIcon(QStringLiteral(":/res/exit.png"));
    exitIcon.addFile(QStringLiteral(":/res/exitSmall.png"));
    entry(tr("Exit"), exitIcon, QString(), QString(), tr("Exit"), SLOT(exit()));

    Qtitan::RibbonPageSystemRecentFileList* recent = popup->addPageRecentFile(tr("Recent Documents"));
    recent->setSize(9);
    const QStringList files = readSettingsAboutProjectList();
    // Both connections come before the emit below, since a signal sent earlier would reach no one
    // and the list would start empty. Later changes of the list travel the same way through
    // signal_updateRecentFileActions.
    connect(recent, &Qtitan::RibbonPageSystemRecentFileList::openRecentFile, this, &MainWindow::openRecentFile);
    connect(this, &MainWindow::signal_updateRecentFileActions, recent,
            &Qtitan::RibbonPageSystemRecentFileList::updateRecentFileActions);
    emit signal_updateRecentFileActions(files);
}

void MainWindow::createQuickAccessBar()
{
    Qtitan::RibbonQuickAccessBar* bar = ribbonBar()->getQuickAccessBar();
    if (bar == nullptr)
        return;
    bar->actionCustomizeButton()->setToolTip(tr("Customize Quick Access Bar."));
    // These actions repeat entries of the system menu but carry no shortcut: two enabled actions
    // with the same key in one window make it ambiguous, and Qt then triggers neither.
    auto add = [&](const QString& text, const char* icon, const QString& tip, const char* slot) {
        QAction* a = bar->addAction(res(icon, text), text);
        a->setToolTip(tip);
        connect(a, SIGNAL(triggered()), this, slot);
    };
    add(tr("New Project"), "smallNew.png", tr("Create a New Project."), SLOT(newProject()));
    add(tr("Open Project"), "smallOpen.png", tr("Open an Existing Project."), SLOT(openProject()));
    add(tr("Save Project"), "smallSave.png", tr("Save the Active Project"), SLOT(saveProject()));
    ribbonBar()->showQuickAccess(true);
}

void MainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
    statusBarCellInfoLabel = new QLabel;
    statusBarMatrixSizeLabel = new QLabel;
    statusBar()->insertPermanentWidget(0, statusBarCellInfoLabel, 0);
    statusBar()->insertPermanentWidget(1, statusBarMatrixSizeLabel, 0);
    // Tables outliving this window write to the labels as they close.
    for (QLabel** global : {&statusBarCellInfoLabel, &statusBarMatrixSizeLabel}) {
        // The label is remembered by value beside the address of the global pointer. If another
        // window has put its own label there meanwhile, the comparison fails and the newer pointer
        // is kept; otherwise the pointer is cleared, so a later test for null works.
        QLabel* label = *global;
        connect(label, &QObject::destroyed, [global, label] {
            if (*global == label)
                *global = nullptr;
        });
    }
}

// Restores what writeWindowSettings stored and shows the window. With no stored geometry, the
// first-start rectangle is used.
void MainWindow::readWindowSettings()
{
    const QSettings settings = UserSettings::open();
    QRect rect = settings.value(QStringLiteral("normalGeometry"), QRect(200, 200, 800, 600)).toRect();
    if (!settings.contains(QStringLiteral("normalGeometry")))
        rect = firstStartGeometry();
    // A maximized window returns before the stored rectangle is applied, so that rectangle has no
    // effect on this start.
    if (settings.value(QStringLiteral("isMaximized"), false).toBool()) {
        showMaximized();
        return;
    }
    move(rect.topLeft());
    resize(rect.size());
    showNormal();
}

QRect MainWindow::firstStartGeometry() const
{
    // Large enough for the whole Home page of the ribbon, within the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // On a free area of 1920 x 1040 this gives 1280 x 800, which centring puts at (320, 120). On
    // 1024 x 700 both sides are cut to the screen and the window fills it.
    QRect rect(0, 0, qMin(1280, available.width()), qMin(800, available.height()));
    rect.moveCenter(available.center());
    return rect;
}

void MainWindow::restoreTabbedView()
{
    // Leaving the tabbed mode and coming back drops a tiled or cascaded
    // arrangement, which the area would otherwise keep for new windows.
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    // Passing through the sub-window mode can leave windows at a smaller size; maximized, they
    // fill the area under the tabs again.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        sub->showMaximized();
}

// normalGeometry is the rectangle outside the maximized state, so a window closed while maximized
// still records the size it should return to. closeEvent calls this after the last point at which
// closing can be refused.
void MainWindow::writeWindowSettings()
{
    UserSettings::store({{QStringLiteral("pos"), pos()},
                         {QStringLiteral("size"), size()},
                         {QStringLiteral("isMaximized"), isMaximized()},
                         {QStringLiteral("normalGeometry"), normalGeometry()}});
}

void MainWindow::addSubWindowTabActions(QMenu* systemMenu)
{
    if (systemMenu == nullptr)
        return;
    // The receiver is a parameter because the tiling entry goes straight to the area, while the
    // closing entries are slots of this window.
    auto add = [&](const QString& text, const char* slot, QObject* receiver) {
        auto* a = new QAction(text, this);
        connect(a, SIGNAL(triggered()), receiver, slot);
        systemMenu->addAction(a);
    };
    add(tr("Close Others"), SLOT(slot_closeOthers()), this);
    add(tr("Close Left"), SLOT(slot_closeLeft()), this);
    add(tr("Close Right"), SLOT(slot_closeRight()), this);
    add(tr("Close all"), SLOT(slot_closeAll()), this);
    add(tr("Title Windows"), SLOT(tileSubWindows()), m_mdiArea);
}

// Gives a dialog the look of the action that opened it. A sender that is not a QAction, or a null
// dialog, leaves everything as it was.
void MainWindow::applyActionIconAndTitle(QObject* sender, QWidget* dialog, bool setTitle)
{
    auto* action = qobject_cast<QAction*>(sender);
    if (action == nullptr || dialog == nullptr)
        return;
    dialog->setWindowIcon(action->icon());
    if (setTitle)
        dialog->setWindowTitle(action->text());
}

void MainWindow::showCalculationFailed()
{
    Prompt::information(nullptr, tr("Information"), tr("Calculation Failed"));
}

void MainWindow::exit()
{
    close();
}

// Closing a project means starting a new one, so m_project is not left empty for the user; the
// result is that of newProject.
int MainWindow::closeProject()
{
    return newProject();
}

void MainWindow::cut() {}
void MainWindow::copy() {}
void MainWindow::paste() {}
void MainWindow::predictDlgSlot() {}
void MainWindow::updateMenus() {}
void MainWindow::on_mdiChild_closed() {}
void MainWindow::on_OutputPanel_clicked() {}
void MainWindow::on_LogPanel_stateChanged(int) {}
void MainWindow::on_mdiSubWindowStateChanged(Qt::WindowStates, Qt::WindowStates) {}
void MainWindow::on_ProjectionPanel_visibilityChanged(bool) {}
void MainWindow::on_LogPanel_visibilityChanged(bool) {}

void MainWindow::on_ProjectionPanel_clicked()
{
    // isHidden looks at the dock's own state, not at whether it can be seen: a dock under a hidden
    // main window does not count as hidden and is not switched by mistake.
    m_projectDock->setVisible(m_projectDock->isHidden());
}

void MainWindow::on_ProjectionPanel_stateChanged(int state)
{
    m_projectDock->setVisible(state == Qt::Checked);
}

void MainWindow::slot_projectPanClicked()
{
    // Stays set until eventFilter sees the pointer enter a watched object.
    m_projectPanClicked = true;
}

void MainWindow::onReportMsg(QSharedPointer<VLT::Interfaces::Msg>)
{
}

NodeProject* MainWindow::getProject()
{
    return m_project;
}

MdiChild* MainWindow::createMdiChildStartPage()
{
    auto* page = new MdiChildStartPage;
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(page);
    addSubWindowTabActions(sub->systemMenu());
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &MainWindow::on_mdiSubWindowStateChanged);
    page->show();
    return page;
}

// Runs when the database page is destroyed, so that m_databasePage does not point to a deleted
// page.
void MainWindow::deleteDataBase()
{
    m_databasePage = nullptr;
}

void MainWindow::notYetImplemented()
{
    QMessageBox box(QMessageBox::Information, windowTitle(), QString(), QMessageBox::Ok, this);
    box.setInformativeText(tr("Not yet Implemented."));
    Prompt::exec(box);
}

void MainWindow::pressButton()
{
    notYetImplemented();
}

// Rebuilds the menu from the current windows. A press on an entry goes to the mapper, which turns
// the action into its sub-window and passes that to setActiveSubWindow.
void MainWindow::updateWindowMenu()
{
    if (m_windowMenu == nullptr)
        return;
    m_windowMenu->clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    // When the active window does not hold an MdiChild this is null, and no entry gets the check
    // mark.
    QWidget* activeChild = active != nullptr && qobject_cast<MdiChild*>(active->widget()) ? active->widget() : nullptr;
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows.at(i);
        const QString title = sub->widget() != nullptr ? sub->widget()->windowTitle() : QString();
        // The first nine entries get their digit as a keyboard mnemonic, so i = 0 reads "&1
        // title"; from i = 9 on the number is plain text, as "10  title", because one key cannot
        // select two digits.
        const QString text = i < 9 ? QStringLiteral("&%1    %2").arg(i + 1).arg(title)
                                   : QStringLiteral("%1  %2").arg(i + 1).arg(title);
        QAction* a = m_windowMenu->addAction(sub->windowIcon(), text);
        a->setCheckable(true);
        a->setChecked(activeChild != nullptr && sub->widget() == activeChild);
        connect(a, SIGNAL(triggered()), m_windowMapper, SLOT(map()));
        // The mapping is needed because triggered() does not say which window was meant. The
        // mapper forgets an action when it is destroyed, so clearing the menu above leaves no old
        // entries in it.
        m_windowMapper->setMapping(a, sub);
    }
}

void MainWindow::setActiveSubWindow(QWidget* window)
{
    if (window != nullptr)
        m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}

// Brings the plot page, the status bar and the tree in line with the window in front. It is called
// by the area's signal and again by followFrontWindow for an activation that had to wait.
void MainWindow::on_subWindowActivated(QMdiSubWindow* window)
{
    // Comes before the null test, so the plot page also hears that no window is active.
    updatePlotPage(window);
    if (window == nullptr)
        return;
    auto* child = qobject_cast<MdiChild*>(window->widget());
    if (child == nullptr)
        return;
    showNodeSizeInStatusBar(child->node());
    // The same window active again (the main window back from a dialog)
    // leaves the tree where the user has it.
    if (window == m_lastActivatedSubWindow)
        return;
    // Windows close, and others come to the front, as their nodes go inside a
    // change of the tree; the tree follows the front window once the change
    // is done, never into the rows of before.
    if (m_projectTreeModel->isChanging()) {
        // The window is not yet recorded as the last activated one; otherwise the later call from
        // followFrontWindow would take it for a repeat and leave the tree behind.
        m_treeFollowsFront = true;
        return;
    }
    m_lastActivatedSubWindow = window;
    // A favourites node takes precedence over the child's own node, so the tree opens at that
    // entry. With neither, the identifier stays empty.
    NodeBase* node = child->favoritesNode() != nullptr ? child->favoritesNode() : child->node();
    const QString guid = node != nullptr ? node->GetGUID() : QString();
    m_projectTreePan->m_treeView->expand_item(guid);
    m_projectTreePan->m_treeView->collapse_expand_item();
}

void MainWindow::followFrontWindow()
{
    // If a new change has started before this queued call ran, the flag stays set and the next
    // changeDone tries again.
    if (!m_treeFollowsFront || m_projectTreeModel->isChanging())
        return;
    m_treeFollowsFront = false;
    // Asks for the window that is active now, which need not be the one whose activation was put
    // off; that one may have been closed by the change.
    on_subWindowActivated(m_mdiArea->activeSubWindow());
}

void MainWindow::switchLayoutDirection()
{
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// The closing slots and activePosition share this order, so a position found in one list is valid
// in the other.
QList<QMdiSubWindow*> MainWindow::subWindowsInOrder() const
{
    return m_mdiArea->subWindowList(QMdiArea::CreationOrder);
}

// Gives 0 for the first window, and also when no window is active or the active one does not hold
// an MdiChild. Callers cannot tell these cases apart.
int MainWindow::activePosition() const
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    if (active == nullptr || qobject_cast<MdiChild*>(active->widget()) == nullptr)
        return 0;
    const int position = subWindowsInOrder().indexOf(active);
    return position < 0 ? 0 : position;
}

// Takes the windows out of the area and deletes them without a close event, so a window is not
// asked and cannot refuse.
void MainWindow::closeSubWindowsDirectly(const QList<QMdiSubWindow*>& windows)
{
    // The active window may itself be in the list, as when slot_closeOthers finds no active
    // MdiChild. The guarded pointer turns null on deletion, and the activation below is then
    // skipped.
    QPointer<QMdiSubWindow> active = m_mdiArea->activeSubWindow();
    for (QMdiSubWindow* sub : windows) {
        // Removing a sub-window hands it back to the caller without deleting it, hence the delete
        // that follows.
        m_mdiArea->removeSubWindow(sub);
        delete sub;
    }
    if (active != nullptr)
        m_mdiArea->setActiveSubWindow(active);
}

void MainWindow::slot_closeLeft()
{
    // With the active window at position 2 this takes positions 0 and 1; at position 0 the list is
    // empty and nothing closes.
    closeSubWindowsDirectly(subWindowsInOrder().mid(0, activePosition()));
}

void MainWindow::slot_closeRight()
{
    QList<QMdiSubWindow*> right = subWindowsInOrder().mid(activePosition() + 1);
    // Closes from the far end inwards: with windows A, B, C, D and B active, mid(2) gives C, D and
    // the order becomes D, C.
    std::reverse(right.begin(), right.end());
    closeSubWindowsDirectly(right);
}

void MainWindow::slot_closeOthers()
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    QWidget* activeChild = active != nullptr && qobject_cast<MdiChild*>(active->widget()) ? active->widget() : nullptr;
    QList<QMdiSubWindow*> others;
    for (QMdiSubWindow* sub : subWindowsInOrder())
        if (activeChild == nullptr || sub->widget() != activeChild)
            others.append(sub);
    closeSubWindowsDirectly(others);
}

void MainWindow::slot_closeAll()
{
    // While the windows close one after another, each next one would come to the front and move
    // the tree to its node; cutting the connection spares those steps.
    disconnect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::on_subWindowActivated);
    try {
        m_mdiArea->closeAllSubWindows();
    } catch (const std::exception& e) {
        qDebug() << QStringLiteral("VLT >>> exception in %1():  %2")
                        .arg(QStringLiteral("MainWindow::slot_closeAll"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    // Exceptions are held above so that this line is reached; otherwise the tree and the status
    // bar would no longer follow the windows.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::on_subWindowActivated,
            Qt::UniqueConnection);
}

void MainWindow::on_action_printFile_triggered()
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    auto* child = active != nullptr ? qobject_cast<MdiChild*>(active->widget()) : nullptr;
    if (child == nullptr) {
        Prompt::warning(this, tr("Warning!"), tr("No Contents to be Found for Printing Preview."));
        return;
    }
    // The picture is taken before the dialog opens, so a failed grab ends the command before the
    // user has chosen a printer.
    if (!grabToPrint(child))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    const QString file = printer.outputFileName();
    // An empty file name means a real printer. That case, and a file in another format, is painted
    // directly through the printer.
    if (file.isEmpty() || printer.outputFormat() != QPrinter::PdfFormat) {
        slot_previewDialogPaintRequested(&printer);
        return;
    }
    // Printed to a file: the pages are made in memory on the printer's
    // layout and written whole, so a full disk keeps the old file and says why.
    ByteSink pdf;
    {
        QPdfWriter writer(&pdf.device());
        // Layout and resolution are set before the painter starts, because its viewport, from
        // which paintAcrossPages takes the page size, follows from them.
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        QPainter painter(&writer);
        paintAcrossPages(painter, m_printPixmap, [&writer] { return writer.newPage(); });
    }
    // Painter and writer have gone with the block above, the painter first, which completes the
    // document; read inside the block, the bytes would lack its end.
    QString reason;
    if (!WholeFile::write(file, pdf.bytes(), &reason))
        Prompt::warning(this, tr("Warning!"), tr("File Created in Failure.") + QStringLiteral("\n\n") + reason);
}

void MainWindow::on_action_printPreviewFile_triggered()
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    auto* child = active != nullptr ? qobject_cast<MdiChild*>(active->widget()) : nullptr;
    if (child == nullptr) {
        Prompt::warning(this, tr("Warning!"), tr("No Contents to be Found for Printing Preview."));
        return;
    }
    if (!grabToPrint(child))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintPreviewDialog preview(&printer, this,
                                Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The preview may ask for its pages several times, for example after a change of paper; every
    // request paints again from the stored m_printPixmap, not from the live widget.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &MainWindow::slot_previewDialogPaintRequested);
    Prompt::exec(preview);
}

// Fills m_printPixmap, from which the paint functions draw, and returns true when the picture is
// whole. On failure it tells the user itself, so callers just return.
bool MainWindow::grabToPrint(MdiChild* child)
{
    // A widget the memory cannot paint leaves its place in the grab blank
    // (or the grab null): such a picture is not printed. Whoever caught the
    // failure beneath has asked for the box; the application shows one.
    const unsigned failures = MemoryGuard::failuresSoFar();
    QPixmap picture;
    const bool held = MemoryGuard::within([&] { picture = child->grab(); }, [] {});
    // The grab can return normally although a failure was caught further down, so held alone is
    // not enough; the counter must also be where it was before.
    if (held && !picture.isNull() && MemoryGuard::failuresSoFar() == failures) {
        m_printPixmap = picture;
        return true;
    }
    // Drops the picture of an earlier print, so that it cannot be printed in place of the one that
    // failed.
    m_printPixmap = QPixmap();
    if (auto* application = qobject_cast<Application*>(QCoreApplication::instance()))
        application->tellOutOfMemory();
    else
        MemoryGuard::warnOutOfMemory();
    return false;
}

void MainWindow::slot_previewDialogPaintRequested(QPrinter* printer)
{
    QPainter painter(printer);
    paintAcrossPages(painter, m_printPixmap, [printer] { return printer->newPage(); });
}

void MainWindow::paintAcrossPages(QPainter& painter, const QPixmap& picture, const std::function<bool()>& newPage)
{
    // The picture has screen pixels and the page printer pixels: scaled to
    // the page width, it would otherwise be a stamp in the corner. A picture
    // taller than the page goes on in slices on the next pages.
    const QRect page = painter.viewport();
    if (picture.isNull() || page.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = double(page.width()) / double(picture.width());
    // The height in picture pixels that fills one page. For a page of 4800 x 6800 and a picture of
    // 1200 x 2000 the scale is 4 and a slice 1700 high. The lower bound of 1 keeps the loop moving
    // when a very flat page would round to 0.
    const int sliceHeight = qMax(1, int(double(page.height()) / scale));
    for (int top = 0; top < picture.height(); top += sliceHeight) {
        // The first slice uses the page that is already open. A page that cannot be started ends
        // the output there.
        if (top > 0 && !newPage())
            return;
        // The last slice may be shorter: in the example above 300 rows are left, drawn 1200 high
        // at the same scale, so they are not stretched over the page.
        const int height = qMin(sliceHeight, picture.height() - top);
        painter.drawPixmap(QRectF(0, 0, page.width(), height * scale), picture,
                           QRectF(0, top, picture.width(), height));
    }
}

// Ends the effect of a click in the project tree once the pointer enters a watched object.
// Returning false lets that object still receive the event.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        m_projectPanClicked = false;
        return false;
    }
    return QObject::eventFilter(watched, event);
}

bool MainWindow::projectChanged() const
{
    // Only an edit since the last save or open counts, not the mere content.
    return TreeChanges::isChanged(m_project);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (projectChanged()) {
        const auto answer = Prompt::information(
            this, tr("Save Project"), tr("Save Changes to the Project \"%1\"?").arg(m_project->GetName()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        // A save that is cancelled or fails keeps the window open: the
        // project would be lost otherwise.
        if (answer == QMessageBox::Yes && saveProject() != QMessageBox::Ok) {
            event->ignore();
            return;
        }
    }
    m_mdiArea->closeAllSubWindows();
    // A sub-window can refuse to close. One that is still current means the main window stays open
    // too, and the geometry is not written.
    if (m_mdiArea->currentSubWindow() != nullptr) {
        event->ignore();
        return;
    }
    writeWindowSettings();
    event->accept();
}
