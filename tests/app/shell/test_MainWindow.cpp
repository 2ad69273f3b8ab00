/*
 * Drives a MainWindow through its public calls and through events, and checks the ribbon, saving
 * and opening projects, the recent list, the child windows, printing and the background. An
 * Answers object stands in for the user: it answers dialogs with a preset button and file name and
 * records what was asked. Tests that build a window first clear the stored settings, because the
 * recent project list is kept there and would carry over from one test to the next. Save and open
 * tests compare the project tree through names(), and use the returned button code to tell
 * success, cancel and failure apart.
 */
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"
#include "tables/MatrixTableModels.h"
#include "tree/ProjectTreeModel.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>

using VLT::Interfaces::NodeBase;

namespace {

// Answers every box and file choice the window asks, and keeps what was asked.
struct Answers
{
    QStringList boxes;
    QList<QMessageBox::Icon> icons;
    // Returned for each dialog until a test changes it, so set it before the call that is to ask.
    QMessageBox::StandardButton button = QMessageBox::Ok;
    // Left empty, it acts as a cancelled file choice.
    QString file;
    QStringList captions;

    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            // Title and text are joined by a bar, while the informative text follows with no
            // separator; expected strings must be written the same way. A dialog that is not a
            // message box leaves just its title.
            boxes << (box ? box->windowTitle() + "|" + box->text() + box->informativeText() : d.windowTitle());
            // One icon is added for each entry in boxes, so the two lists share their indexes.
            icons << (box ? box->icon() : QMessageBox::NoIcon);
            return int(button);
        });
        Prompt::setFileResponder([this](const QString& caption, const QString&) {
            captions << caption;
            return file;
        });
    }
    ~Answers()
    {
        // Both responders capture this object, so they must be gone before it is.
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

// Lists the direct children with their own child counts, without going deeper. A folder holding
// one node gives "Folder(1)" and a node without children gives "Second(0)".
QStringList names(const NodeBase& node)
{
    QStringList out;
    for (const NodeBase* child : node.GetChildren())
        out << child->GetName() + "(" + QString::number(child->GetChildren().size()) + ")";
    return out;
}

void clearSettings()
{
    UserSettings::open().clear();
}

} // namespace

TEST(MainWindow, RibbonPagesInTabOrderAndTheirLists)
{
    clearSettings();
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), "Veltrane");
    const QStringList expected = {"Home", "Plot", "Sample Partition", "Data Pre-processing", "Variable Selection",
                                  "Modeling", "Model Transfer", "Prediction", "Windows", "Help"};
    QStringList titles;
    for (int i = 0; i < window.ribbonBar()->getPageCount(); ++i)
        titles << window.ribbonBar()->getPage(i)->title();
    EXPECT_EQ(titles, expected);
    // Page 1 is "Plot": it counts as a page and has a title even while it is hidden, which is why
    // it appears in the list above.
    EXPECT_FALSE(window.ribbonBar()->getPage(1)->isPageVisible());

    QStringList pretreat;
    // The list mixes actions and submenus, so each entry is cast to find its kind. The "menu:"
    // prefix makes a submenu differ from an action with the same text.
    for (QObject* o : window.getPretreatActionList()) {
        if (auto* a = qobject_cast<QAction*>(o))
            pretreat << a->text();
        else if (auto* m = qobject_cast<QMenu*>(o))
            pretreat << "menu:" + m->title();
    }
    EXPECT_EQ(pretreat, QStringList({"Reduce Average", "Interpolation", "Data Transpose", "Sample Normalization",
                                     "Variable Scaling", "SNV Transformation", "Quantile", "menu:Smoothing",
                                     "menu:Derivative", "menu:Baseline Correction", "menu:Alignment", "MSC", "OSC",
                                     "De-trending", "Calculation (Sample/Variable)"}));
    EXPECT_EQ(window.getModelActionList().size(), 15);
    EXPECT_EQ(window.getSamplePartitionActionList().size(), 5);
    EXPECT_EQ(window.getVarSelActionList().size(), 16);
}

// The Modeling page holds the model launchers, group by group, and no entry
// that runs on the demonstration data instead of the user's.
TEST(MainWindow, ModelingPageHoldsTheModelLaunchers)
{
    clearSettings();
    MainWindow window;
    Qtitan::RibbonPage* modeling = nullptr;
    for (int i = 0; i < window.ribbonBar()->getPageCount(); ++i)
        if (window.ribbonBar()->getPage(i)->title() == "Modeling")
            modeling = window.ribbonBar()->getPage(i);
    // Stays null when no page has this title; stopping here keeps the loop below from using a null
    // pointer.
    ASSERT_TRUE(modeling);
    QStringList groups;
    for (Qtitan::RibbonGroup* g : modeling->groups()) {
        QStringList entries;
        for (QAction* a : g->actions())
            entries << a->text();
        groups << g->title() + ": " + entries.join(", ");
    }
    EXPECT_EQ(groups, QStringList({"Exploratory Analysis: PCA, HCA, K-means",
                                   "Classification: KNN, PCA-MD, PLS-DA, PLS2-DA, O-PLS-DA, SVC",
                                   "Regression: PCR, MLR, PLS, PLS2, O-PLS, SVR"}));
    // This looks at all actions under the window, not just those on the Modeling page, so the
    // entry may not turn up on another page or in a menu either.
    for (QAction* a : window.findChildren<QAction*>())
        EXPECT_NE(a->text(), "SIMCA");
}

TEST(MainWindow, UnbuiltCommandsShowTheNotice)
{
    clearSettings();
    MainWindow window;
    Answers answers;
    window.test_Model_LPLS();
    window.pressButton();
    // Each of the two calls must show exactly one box; the fatal check also protects the index
    // below.
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_EQ(answers.boxes[0], "Veltrane|Not yet Implemented.");
}

TEST(MainWindow, ProjectPanFlagFollowsTreeClicksAndRibbonEntries)
{
    clearSettings();
    MainWindow window;
    window.slot_projectPanClicked();
    EXPECT_TRUE(window.projectPanClicked());
    QEvent enter(QEvent::Enter);
    // Page 3 is "Data Pre-processing". sendEvent delivers the event before it returns, so the flag
    // can be read straight away.
    QCoreApplication::sendEvent(window.ribbonBar()->getPage(3), &enter);
    EXPECT_FALSE(window.projectPanClicked());
}

TEST(MainWindow, SaveAsThenReopenFromTheRecentListGivesTheSameTree)
{
    clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath("Trial.vlt");
    QStringList before;
    {
        MainWindow window;
        Answers answers;
        // The nodes give a nested folder, a plain node and a matrix, so names() returns
        // "Folder(1)", "Second(0)" and "Spectra(0)". The order of the children is compared too.
        auto* folder = new NodeBase(QStringLiteral("Folder"));
        folder->PushBackChildNode(new NodeBase(QStringLiteral("Inner")));
        window.getProject()->PushBackChildNode(folder);
        window.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Second")));
        arma::mat data = {{1.5, 2.0, -3.25}, {4.0, 5.5, 6.0}};
        window.getProject()->PushBackChildNode(
            new VLT::Interfaces::NodeMatrix(QStringLiteral("Spectra"), data, true, true));
        before = names(*window.getProject());

        answers.file = path;
        EXPECT_EQ(window.saveProjectAs(), QMessageBox::Ok);
        // Saving renames the project after the file, without folder or extension: "Trial.vlt"
        // gives "Trial".
        EXPECT_EQ(window.getProject()->GetName(), "Trial");
        EXPECT_EQ(window.currentProjectPath(), path);
        EXPECT_EQ(window.readSettingsAboutProjectList(), QStringList{path});
        EXPECT_EQ(window.saveProject(), QMessageBox::Ok); // no dialog this time
        EXPECT_EQ(answers.captions.size(), 1);
        // The second save of the same path must not add a second entry to the list.
        EXPECT_EQ(window.readSettingsAboutProjectList(), QStringList{path});

        EXPECT_EQ(window.closeProject(), QMessageBox::Ok);
        EXPECT_TRUE(window.getProject()->GetChildren().isEmpty());
        // Closing leaves an empty project with the default name in place, so getProject() can
        // still be used afterwards.
        EXPECT_EQ(window.getProject()->GetName(), "New Project");
    }
    MainWindow window;
    Answers answers;
    // This is a second window, built after the first one is destroyed, so the tree can come only
    // from the file.
    ASSERT_EQ(window.openRecentFile(path), QMessageBox::Ok);
    EXPECT_EQ(names(*window.getProject()), before);
    auto* matrix = window.getProject()->GetFirstChildOfClass<VLT::Interfaces::NodeMatrix>();
    ASSERT_NE(matrix, nullptr);
    arma::mat expected = {{1.5, 2.0, -3.25}, {4.0, 5.5, 6.0}};
    // The tolerance is zero: the values must come back exactly. Numbers such as 1.5 and -3.25 have
    // an exact binary form, but the check still fails if writing or reading rounds them.
    EXPECT_TRUE(arma::approx_equal(*matrix->getMat(), expected, "absdiff", 0.0));
    EXPECT_EQ(window.getProject()->GetName(), "Trial");
    EXPECT_TRUE(answers.boxes.isEmpty());
}

// A project that was never saved has no file: saving it always asks for the
// file name, also when the save is the answer to "Save Changes", and a
// cancelled choice writes nothing anywhere. An untouched project asks nothing.
TEST(MainWindow, ANeverSavedProjectAlwaysAsksForItsFileName)
{
    clearSettings();
    QTemporaryDir dir;
    const QString other = dir.filePath("Other.vlt");
    {
        MainWindow writer;
        Answers answers;
        writer.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Data")));
        answers.file = other;
        ASSERT_EQ(writer.saveProjectAs(), QMessageBox::Ok);
    }
    // The working folder moves into the temporary folder so that a save to a relative name would
    // leave its file there, where the listing at the end of the test would show it.
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        MainWindow window;
        Answers answers;
        EXPECT_EQ(window.openFile(other), QMessageBox::Ok);
        EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('|').toStdString();
        EXPECT_TRUE(answers.captions.isEmpty());
    }
    {
        MainWindow window;
        Answers answers;
        window.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Unsaved")));
        answers.button = QMessageBox::Yes;  // the box's Enter
        answers.file.clear();               // and the file choice cancelled
        // The chain is: the box is answered Yes, the save asks for a file, the empty name cancels
        // the save, and that cancels the opening. The unsaved project must still be there.
        EXPECT_EQ(window.openFile(other), QMessageBox::Cancel);
        EXPECT_EQ(answers.captions, QStringList{"Save File"});
        EXPECT_EQ(names(*window.getProject()), QStringList{"Unsaved(0)"});
        // A direct save takes the same path and asks again, which adds the second caption.
        EXPECT_EQ(window.saveProject(), QMessageBox::Cancel);
        EXPECT_EQ(answers.captions, QStringList({"Save File", "Save File"}));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Other.vlt"});
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(start);
}

TEST(MainWindow, CloseAsksAboutUnsavedWorkAndCancelKeepsItOpen)
{
    clearSettings();
    MainWindow window;
    Answers answers;
    window.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Data")));
    answers.button = QMessageBox::Cancel;
    // A new QCloseEvent starts out accepted, so a refused event shows that the window itself
    // ignored it.
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    EXPECT_FALSE(event.isAccepted());
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_EQ(answers.boxes[0], "Save Project|Save Changes to the Project \"New Project\"?");

    // With No the work is dropped and the close goes through, which needs a fresh event because
    // the first one is already marked as ignored.
    answers.button = QMessageBox::No;
    QCloseEvent second;
    QCoreApplication::sendEvent(&window, &second);
    EXPECT_TRUE(second.isAccepted());
}

TEST(MainWindow, AFailedSaveKeepsTheProjectOpenAndUnsaved)
{
    clearSettings();
    MainWindow window;
    Answers answers;
    window.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Data")));
    // On Linux no folder can be created under /proc, so writing fails there even for a user with
    // full rights.
    answers.file = QStringLiteral("/proc/no-such-dir/x.vlt");
    // Abort means that writing failed; a cancelled file choice gives Cancel instead.
    EXPECT_EQ(window.saveProjectAs(), QMessageBox::Abort);
    // The box names the file and the system's reason.
    ASSERT_EQ(answers.boxes.size(), 1);
    // Only the start is compared, since the system's own wording after the file name can differ.
    EXPECT_TRUE(answers.boxes.first().startsWith("Errors|File Created in Failure.\n\n/proc/no-such-dir/x.vlt: "))
        << answers.boxes.first().toStdString();
    EXPECT_EQ(answers.icons.first(), QMessageBox::Information);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    // Name, path and recent list may change only once the file is written, so all three still have
    // their first values here.
    EXPECT_EQ(window.getProject()->GetName(), "New Project");
    EXPECT_TRUE(window.currentProjectPath().isEmpty());
    EXPECT_TRUE(window.readSettingsAboutProjectList().isEmpty());

    // Closing the project answers Yes to saving, the save fails: nothing is lost.
    answers.boxes.clear();
    answers.button = QMessageBox::Yes;
    // The failed save stops the new project, and the caller sees it as Cancel rather than Abort.
    EXPECT_EQ(window.newProject(), QMessageBox::Cancel);
    EXPECT_EQ(window.getProject()->GetChildren().size(), 1);

    // The button is still Yes, so the close tries to save, fails in the same way and must be
    // refused.
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    EXPECT_FALSE(event.isAccepted());
}

namespace {

// A node that notes the main window's cursor while the project is written.
class CursorProbe : public NodeBase
{
public:
    // The list is held by reference and belongs to the test, so it must exist whenever the project
    // is saved.
    CursorProbe(QWidget* window, QList<Qt::CursorShape>& seen)
        : NodeBase(QStringLiteral("Probe")), m_window(window), m_seen(seen)
    {
    }
    // Runs in the middle of the save, the one moment when the wait cursor can be seen, since
    // saveProjectAs() has put the arrow back by the time it returns. The base call keeps the
    // written content as it would be for a plain node.
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override
    {
        m_seen << m_window->cursor().shape();
        NodeBase::Save2XML_Content(doc, element);
    }

private:
    QWidget* m_window;
    QList<Qt::CursorShape>& m_seen;
};

} // namespace

TEST(MainWindow, TheWaitCursorShowsWhileTheProjectIsWritten)
{
    clearSettings();
    QTemporaryDir dir;
    MainWindow window;
    Answers answers;
    QList<Qt::CursorShape> seen;
    window.getProject()->PushBackChildNode(new CursorProbe(&window, seen));
    answers.file = dir.filePath("Trial.vlt");
    ASSERT_EQ(window.saveProjectAs(), QMessageBox::Ok);
    // Exactly one entry is expected: the node's content is written once, and under the wait
    // cursor.
    EXPECT_EQ(seen, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST(MainWindow, AFailedOpenLeavesTheOpenProjectAsItWas)
{
    clearSettings();
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.vlt"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project at all");
    junk.close();

    MainWindow window;
    Answers answers;
    window.getProject()->PushBackChildNode(new NodeBase(QStringLiteral("Keep me")));
    // Answering No lets the opening go on to read the file; Cancel would end it earlier and the
    // junk would not be tested.
    answers.button = QMessageBox::No; // do not save first
    EXPECT_NE(window.openFile(junk.fileName()), QMessageBox::Ok);
    // The open project may be replaced only after the new one has been read in full, so the old
    // node has to survive both the unreadable and the missing file.
    EXPECT_EQ(names(*window.getProject()), QStringList{"Keep me(0)"});
    EXPECT_NE(window.openFile(dir.filePath("missing.vlt")), QMessageBox::Ok);
    EXPECT_EQ(names(*window.getProject()), QStringList{"Keep me(0)"});
}

TEST(MainWindow, RecentListDropsAnUnopenableFileOnRequest)
{
    clearSettings();
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone.vlt");
    MainWindow window;
    Answers answers;
    window.writeSettingsAboutProjectList(QStringLiteral("/a.vlt"));
    window.writeSettingsAboutProjectList(gone);
    window.writeSettingsAboutProjectList(QStringLiteral("/A.vlt"));
    // The newest entry comes first, and paths that differ only in case count as two: "/a.vlt" was
    // written first and is last, "/A.vlt" was written last and leads.
    EXPECT_EQ(window.readSettingsAboutProjectList(), QStringList({"/A.vlt", gone, "/a.vlt"}));
    answers.button = QMessageBox::Ok;
    // Ok agrees to drop the entry, yet the result is still Abort because no project was opened.
    EXPECT_EQ(window.openRecentFile(gone), QMessageBox::Abort);
    EXPECT_TRUE(answers.boxes.contains("Warning!|Can't open this project. Do you want to delete it"));
    EXPECT_EQ(window.readSettingsAboutProjectList(), QStringList({"/A.vlt", "/a.vlt"}));
}

TEST(MainWindow, WindowMenuNumbersAndCloseGroups)
{
    clearSettings();
    MainWindow window;
    for (int i = 0; i < 11; ++i)
        window.createMdiChildStartPage();
    window.updateWindowMenu();
    QMenu* menu = window.findChild<QMenu*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_NE(menu, nullptr);
    // Creation order makes the indexes fixed; the default order of subWindowList() is the same,
    // but other orders change with activation or stacking.
    QList<QMdiSubWindow*> subs = window.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 11);
    window.mdiArea()->setActiveSubWindow(subs.at(5));
    // With eleven windows and index 5 active, closing to the right removes 6 to 10 and leaves six.
    // Closing to the left then removes 0 to 4 and leaves the active one.
    window.slot_closeRight();
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 6);
    window.slot_closeLeft();
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.mdiArea()->subWindowList().at(0), subs.at(5));
}

TEST(MainWindow, OnlyAnEditSinceTheLastSaveOrOpenAsksToSave)
{
    clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath("Edits.vlt");
    MainWindow window;
    Answers answers;
    arma::mat data = {{1.0, 2.0}, {3.0, 4.0}};
    auto* matrix = new VLT::Interfaces::NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    window.getProject()->PushBackChildNode(matrix);
    answers.file = path;
    ASSERT_EQ(window.saveProjectAs(), QMessageBox::Ok);
    // Emptied so that the checks below see only boxes shown after the save.
    answers.boxes.clear();

    // Right after the save: opening asks nothing before its file choice.
    ASSERT_EQ(window.openProject(), QMessageBox::Ok);
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('\n').toStdString();
    // Right after the open, with the matrix shown in its window: neither a
    // second open nor closing asks.
    ASSERT_EQ(window.openFile(path), QMessageBox::Ok);
    // Showing the matrix opens its window, and merely showing it must not count as an edit.
    window.on_currentNodeChanged(window.getProject()->GetChildren().value(0));
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('\n').toStdString();

    // A cell edit through the table.
    auto* opened = window.getProject()->GetFirstChildOfClass<VLT::Interfaces::NodeMatrix>();
    ASSERT_NE(opened, nullptr);
    MatrixFixedCTableViewModel table;
    table.setNodeMatrix(opened);
    ASSERT_TRUE(table.setData(table.index(0, 1), QStringLiteral("7.5"), Qt::EditRole));
    answers.button = QMessageBox::Cancel;
    // The box proves that an edit made directly through a table model reaches the project's
    // unsaved state. Cancel keeps the project for the next step.
    EXPECT_EQ(window.newProject(), QMessageBox::Cancel);
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_EQ(answers.boxes[0], "Save Project|Save Changes to the Project\"Edits\"?");

    // A rename in the project tree, after the edit was saved.
    answers.button = QMessageBox::Ok;
    // The project already has a path, so this save writes there and clears the mark. Without it,
    // the question after the rename could come from the cell edit.
    ASSERT_EQ(window.saveProject(), QMessageBox::Ok);
    answers.boxes.clear();
    ProjectTreeModel* tree = window.projectTreeModel();
    ASSERT_TRUE(tree->setData(tree->index(0, 0), QStringLiteral("Renamed"), Qt::EditRole));
    QCloseEvent afterRename;
    answers.button = QMessageBox::Cancel;
    QCoreApplication::sendEvent(&window, &afterRename);
    EXPECT_FALSE(afterRename.isAccepted());
    EXPECT_EQ(answers.boxes.size(), 1);

    // Starting a new project leaves nothing to ask about.
    answers.button = QMessageBox::No;
    // No drops the rename, and the second call must then find an unchanged project and ask
    // nothing.
    EXPECT_EQ(window.newProject(), QMessageBox::Ok);
    answers.boxes.clear();
    EXPECT_EQ(window.newProject(), QMessageBox::Ok);
    EXPECT_TRUE(answers.boxes.isEmpty());
}

TEST(MainWindow, FirstStartFitsTheScreenAndANewProjectIsTabbedAgain)
{
    clearSettings();
    MainWindow window;
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize available = screen->availableGeometry().size();
    // The window takes 1280 x 800 or the free screen area, whichever is smaller in each direction:
    // a free area of 1024 x 740 gives 1024 x 740, and one of 1920 x 1040 gives 1280 x 800.
    EXPECT_EQ(window.size(), QSize(qMin(1280, available.width()), qMin(800, available.height())));

    window.createMdiChildStartPage();
    window.createMdiChildStartPage();
    window.mdiArea()->tileSubWindows();
    // Tiling must really have left the maximized state, or the checks after newProject() would
    // prove nothing.
    ASSERT_FALSE(window.mdiArea()->subWindowList().first()->isMaximized());
    window.newProject();
    EXPECT_EQ(window.mdiArea()->viewMode(), QMdiArea::TabbedView);
    // The next window opens as a tab of its own again, not tiled in.
    MdiChild* page = window.createMdiChildStartPage();
    // The page sits inside a QMdiSubWindow, and it is that parent which is activated and
    // maximized.
    window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(page->parentWidget()));
    EXPECT_TRUE(page->parentWidget()->isMaximized());
}

TEST(MainWindow, PrintedPictureFillsThePageWidthOverAsManyPagesAsNeeded)
{
    QPixmap picture(200, 300);
    picture.fill(Qt::red);
    QImage page(800, 1000, QImage::Format_RGB32);
    struct Case
    {
        QSize size;
        int pages;
    };
    // 200 x 300 scaled by 4 is 1200 high: two pages; 200 x 100 fits one.
    for (const Case& c : {Case{QSize(200, 300), 2}, Case{QSize(200, 100), 1}}) {
        page.fill(Qt::white);
        // Counting starts at 1 because the first page is there before painting begins; the
        // callback runs only when another page is needed. Returning true reports that the new page
        // is ready.
        int pages = 1;
        QPainter painter(&page);
        MainWindow::paintAcrossPages(painter, picture.copy(QRect(QPoint(0, 0), c.size)), [&] {
            ++pages;
            return true;
        });
        // Painting on the image must be finished before its pixels are read.
        painter.end();
        EXPECT_EQ(pages, c.pages);
        // Columns run from 0 to 799, so a red pixel at 798 shows that the 200 wide picture was
        // scaled to the full width.
        EXPECT_EQ(page.pixelColor(798, 2), QColor(Qt::red)); // right edge of the page reached
        EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::red));
    }
}

TEST(MainWindow, TheBackgroundIsFoundFromAnyWorkingFolder)
{
    clearSettings();
    // The tile is loaded by its full path beside the program, so this check does not depend on the
    // working folder.
    const QImage tile(QCoreApplication::applicationDirPath() + "/res/background.png");
    ASSERT_FALSE(tile.isNull());
    QSet<QRgb> tileColours;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tileColours.insert(tile.pixel(x, y));

    // Started from another folder, as from a desktop entry.
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QImage shot;
    {
        MainWindow window;
        window.resize(900, 700);
        window.show();
        // Lets the pending show, layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        shot = window.mdiArea()->grab().toImage();
    }
    QDir::setCurrent(before);
    ASSERT_FALSE(shot.isNull());
    int fromTile = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            fromTile += tileColours.contains(shot.pixel(x, y)) ? 1 : 0;
    // More than nine tenths of the pixels must have a colour found in the tile. For a shot of 100
    // x 100 that means at least 9001 of 10000, which leaves room for a few pixels drawn by
    // something else.
    EXPECT_GT(fromTile, shot.width() * shot.height() * 9 / 10);
}
