/*
 * Drives the ribbon window, its bar and the about box through their actions, menus and mouse
 * clicks, then reads back widget state and stored settings. TestWindow brings protected members of
 * RibbonWindow into reach, so tests can trigger the font and theme actions directly. Tests built
 * on RibbonStyled run with the ribbon style installed for the whole application and Fusion put in
 * its place afterwards; the plain window tests run without it, and that decides whether a theme
 * choice has an effect. The stored theme number outlives a window, so tests that depend on it
 * remove it first.
 */
#include "ribbon/AboutDialog.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "ribbon/RibbonQuickAccessBar.h"
#include "ribbon/RibbonStyle.h"
#include "ribbon/RibbonSystemPopupBar.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"
#include "shell/RibbonWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window under test with its protected members in reach.
class TestWindow : public RibbonWindow
{
public:
    using RibbonWindow::m_actionFontDefault;
    using RibbonWindow::m_actionFontExtraLarge;
    using RibbonWindow::m_actionFontLarge;
    using RibbonWindow::m_actionFontNormal;
    using RibbonWindow::m_actionRibbonMinimize;
    using RibbonWindow::m_actionRibbonMinimizeCheck;
    using RibbonWindow::m_styleActions;
    using RibbonWindow::m_defaultFontSize;
};

// Searches by object name and not by the text shown. An unknown name gives null, and the callers
// trigger the result at once, so the name has to match exactly.
QAction* themeAction(TestWindow& w, const char* name)
{
    for (QAction* a : w.m_styleActions->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

// An empty string means that no theme is checked, which a comparison with any theme name then
// reports as a failure.
QString checkedTheme(TestWindow& w)
{
    QAction* a = w.m_styleActions->checkedAction();
    return a ? a->objectName() : QString();
}

// Installs the ribbon style as the application style for one test.
class RibbonStyled : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = QApplication::style()->objectName();
        style = new Qtitan::RibbonStyle;
        style->setTheme(6);
        // The application takes ownership of the style here, so the fixture must not delete it.
        QApplication::setStyle(style);
        // A theme stored by an earlier test would decide which entry a new window checks; without
        // it the window starts from theme 6, set above.
        UserSettings::open().remove(QStringLiteral("RibbonStyleThemeID"));
    }
    // Setting another style deletes the one installed in SetUp, so the style pointer must not be
    // used after this.
    void TearDown() override { QApplication::setStyle(QStringLiteral("Fusion")); }

    Qtitan::RibbonStyle* style = nullptr;
    QString m_previous;
};

} // namespace

TEST_F(RibbonStyled, ThemeChoiceIsAppliedStoredAndChecked)
{
    TestWindow w;
    EXPECT_EQ(checkedTheme(w), "Office2010Blue");

    themeAction(w, "Office2010Silver")->trigger();
    EXPECT_EQ(style->getTheme(), 5);
    EXPECT_EQ(checkedTheme(w), "Office2010Silver");
    // Opened only after the choice was made, so the value read is the one the window has written.
    QSettings settings = UserSettings::open();
    EXPECT_EQ(settings.value(QStringLiteral("RibbonStyleThemeID")).toInt(), 5);

    // A window built afterwards starts with the stored theme checked.
    TestWindow next;
    EXPECT_EQ(checkedTheme(next), "Office2010Silver");
}

TEST_F(RibbonStyled, SystemButtonStyleFollowsTheTheme)
{
    TestWindow w;
    w.ribbonBar()->addSystemButton(QIcon(), QStringLiteral("File"));
    // The button's first style is read only after the events waiting for the window are delivered.
    // Further down, the style is read straight after each theme is triggered.
    QCoreApplication::sendPostedEvents(&w);
    EXPECT_EQ(w.ribbonBar()->getSystemButton()->toolButtonStyle(), Qt::ToolButtonTextOnly); // theme 6

    struct Case { const char* name; Qt::ToolButtonStyle expected; };
    // The expected styles alternate, starting from text only under theme 6, so each step has to
    // change the button and none can pass on the value left by the one before.
    const Case cases[] = {
        {"Office2007Aqua", Qt::ToolButtonFollowStyle},
        {"Windows7Scenic", Qt::ToolButtonTextOnly},
        {"Office2007Blue", Qt::ToolButtonFollowStyle},
        {"Office2013Gray", Qt::ToolButtonTextOnly},
    };
    for (const Case& c : cases) {
        themeAction(w, c.name)->trigger();
        EXPECT_EQ(w.ribbonBar()->getSystemButton()->toolButtonStyle(), c.expected) << c.name;
    }
}

TEST_F(RibbonStyled, ThemeChoiceResetsTheFontCheckMark)
{
    TestWindow w;
    w.m_actionFontLarge->trigger();
    EXPECT_EQ(w.ribbonBar()->font().pointSize(), 11);
    themeAction(w, "Office2013White")->trigger();
    // Choosing a theme must move the check mark back to the default entry, although the large font
    // was picked just before.
    EXPECT_TRUE(w.m_actionFontDefault->isChecked());
    w.m_actionFontExtraLarge->trigger();
    EXPECT_EQ(w.ribbonBar()->font().pointSize(), 13);
    w.m_actionFontDefault->trigger();
    // Compared with the size the window itself remembers, since the default depends on the
    // platform's font and is no fixed number like 11 or 13.
    EXPECT_EQ(w.ribbonBar()->font().pointSize(), w.m_defaultFontSize);
}

TEST(RibbonWindow, WithoutRibbonStyleThemesChangeNothing)
{
    UserSettings::open().remove(QStringLiteral("RibbonStyleThemeID"));
    TestWindow w;
    themeAction(w, "Office2010Black")->trigger();
    // With no ribbon style installed the choice must not be stored either, or a later run with the
    // style would start in a theme that never showed.
    QSettings settings = UserSettings::open();
    EXPECT_FALSE(settings.contains(QStringLiteral("RibbonStyleThemeID")));
}

TEST(RibbonWindow, DpiEntryEnablesTheFontEntries)
{
    TestWindow w;
    QAction* dpi = w.findChild<QAction*>(QStringLiteral("DPI 100%"));
    ASSERT_NE(dpi, nullptr);
    // setChecked raises toggled but not triggered, so the font entries have to follow the check
    // state itself and not a click on the entry.
    dpi->setChecked(false);
    for (QAction* a : {w.m_actionFontDefault, w.m_actionFontNormal, w.m_actionFontLarge, w.m_actionFontExtraLarge})
        EXPECT_FALSE(a->isEnabled());
    dpi->setChecked(true);
    for (QAction* a : {w.m_actionFontDefault, w.m_actionFontNormal, w.m_actionFontLarge, w.m_actionFontExtraLarge})
        EXPECT_TRUE(a->isEnabled());
}

TEST(RibbonWindow, MinimiseToggleKeepsBothMarksInStep)
{
    TestWindow w;
    EXPECT_EQ(w.m_actionRibbonMinimize->shortcut(), QKeySequence(QStringLiteral("Ctrl+F1")));
    w.m_actionRibbonMinimize->trigger();
    EXPECT_TRUE(w.ribbonBar()->isMinimized());
    EXPECT_TRUE(w.m_actionRibbonMinimizeCheck->isChecked());
    // Triggering a checkable action flips its own mark. This one restores the ribbon only because
    // the first action had already set its mark; had it been left unchecked, the trigger would
    // have checked it.
    w.m_actionRibbonMinimizeCheck->trigger();
    EXPECT_FALSE(w.ribbonBar()->isMinimized());
    EXPECT_FALSE(w.m_actionRibbonMinimize->isChecked());
    EXPECT_FALSE(w.m_actionRibbonMinimizeCheck->isChecked());
}

TEST(RibbonWindow, QuickAccessMenuOffersTheOtherPosition)
{
    TestWindow w;
    Qtitan::RibbonQuickAccessBar* bar = w.ribbonBar()->getQuickAccessBar();
    // The menu gets its entries when it is about to show, so the signal is raised by hand and the
    // texts are read without opening a popup. Each call gives the entries that fit the position at
    // that moment.
    auto entries = [&] {
        QStringList texts;
        emit bar->customizeMenu()->aboutToShow();
        for (QAction* a : bar->customizeMenu()->actions())
            texts << a->text();
        return texts;
    };
    QStringList first = entries();
    EXPECT_TRUE(first.contains("Show below the Ribbon"));
    EXPECT_TRUE(first.contains("Common Customization"));
    EXPECT_TRUE(first.contains("Minimize the Ribbon"));
    for (QAction* a : bar->customizeMenu()->actions())
        if (a->text() == "Show below the Ribbon")
            a->trigger();
    EXPECT_EQ(w.ribbonBar()->quickAccessBarPosition(), 1);
    QStringList second = entries();
    EXPECT_TRUE(second.contains("Show above the Ribbon"));
    // The old entry must be gone and not just joined by the new one, which also shows that entries
    // do not pile up from one opening to the next.
    EXPECT_FALSE(second.contains("Show below the Ribbon"));
}

TEST(RibbonBar, PagesGroupsAndButtons)
{
    Qtitan::RibbonBar bar;
    Qtitan::RibbonPage* home = bar.addPage("Home");
    bar.addPage("Plot");
    EXPECT_EQ(bar.getPageCount(), 2);
    bar.setCurrentPage(1);
    EXPECT_EQ(bar.currentPageIndex(), 1);
    // With two pages, 7 is out of range; the call must be ignored and the current page stays at 1.
    bar.setCurrentPage(7);
    EXPECT_EQ(bar.currentPageIndex(), 1);

    Qtitan::RibbonGroup* group = home->addGroup("Data");
    auto* menu = new QMenu(&bar);
    QAction* big = group->addAction(QIcon(), "Import", Qt::ToolButtonTextUnderIcon, menu, QToolButton::InstantPopup);
    QAction* small = group->addAction(QIcon(), "Check", Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(big->menu(), menu);
    EXPECT_EQ(group->buttonFor(big)->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(group->buttonFor(small)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QSignalSpy fired(small, &QAction::triggered);
    // The click goes to the button and the spy watches the action, so this covers the link between
    // the two and that one click fires only once.
    QTest::mouseClick(group->buttonFor(small), Qt::LeftButton);
    EXPECT_EQ(fired.count(), 1);

    group->setOptionButtonVisible(false);
    EXPECT_FALSE(group->isOptionButtonVisible());

    QPointer<Qtitan::RibbonGroup> gone = home->addGroup("Temporary");
    home->removeGroup(gone);
    // QPointer turns null only when the object is destroyed. No events run in between, so
    // removeGroup has to delete the group at once and not merely detach it.
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(home->groups().size(), 1);
}

TEST(RibbonBar, RecentFilesListIsCappedAndOpens)
{
    Qtitan::RibbonBar bar;
    QAction* file = bar.addSystemButton(QIcon(), "File");
    auto* popup = qobject_cast<Qtitan::RibbonSystemPopupBar*>(file->menu());
    ASSERT_NE(popup, nullptr);
    Qtitan::RibbonPageSystemRecentFileList* recent = popup->addPageRecentFile("Recent Documents");
    recent->setSize(2);
    // Three paths against a size of 2: the first two are kept in order and the third is dropped.
    recent->updateRecentFileActions({"/a/one.vlt", "/b/two.vlt", "/c/three.vlt"});
    ASSERT_EQ(recent->menu()->actions().size(), 2);
    QSignalSpy opened(recent, &Qtitan::RibbonPageSystemRecentFileList::openRecentFile);
    recent->menu()->actions().at(1)->trigger();
    ASSERT_EQ(opened.count(), 1);
    // The signal must carry the full path of the entry triggered; at(0).at(0) is the first
    // argument of the first emission.
    EXPECT_EQ(opened.at(0).at(0).toString(), "/b/two.vlt");
}

TEST(AboutDialog, TitleVersionAndDefaultTitle)
{
    QString title;
    QString text;
    // The responder answers the dialog in the user's place, so the test does not wait on a modal
    // box. It captures title and text by reference and is therefore taken out again at the end,
    // before they go out of scope.
    Prompt::setResponder([&](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        title = box.windowTitle();
        text = box.text();
        return int(QMessageBox::Ok);
    });
    // No title is given, so the box has to supply its default one.
    Qtitan::AboutDialog::showAboutBox(nullptr, QString(), "3.1.0");
    EXPECT_EQ(title, "About Us");
    EXPECT_EQ(text, "<h3>Veltrane</h3><p>Version 3.1.0</p>");
    TestWindow w;
    // Cleared so that the title checked below can only come from the box opened by the ribbon's
    // own About entry.
    title.clear();
    for (QAction* a : w.ribbonBar()->actions())
        if (a->text() == "About")
            a->trigger();
    EXPECT_EQ(title, "About Us");
    EXPECT_TRUE(text.contains("3.1.0"));
    Prompt::setResponder({});
}
