/*
 * Drives the small widgets with hand-made events and compares the text, check state and width that
 * result. Menu entries are toggled either by a mouse release sent to the menu or by
 * QAction::trigger, whose signal reaches the slot connected beforehand; the button's caption and
 * lists are then read back. Events and signals are delivered synchronously, so the checks can
 * follow at once without an event loop. The status bar test goes through two global label
 * pointers, which it sets and clears itself.
 */
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/MyLineEdit.h"
#include "widgets/NotDisappearMenu.h"
#include "widgets/StatusBarInfo.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Takes pos in the menu's own coordinates. No press comes first, and the held buttons are empty
// because a release reports the state after the button went up.
void releaseOver(QMenu& menu, const QPoint& pos)
{
    QMouseEvent release(QEvent::MouseButtonRelease, pos, menu.mapToGlobal(pos), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

struct Abc {
    ButtonWithNotDisappearMenu button{QString("Dependent Variable y Selection")};
    // The menu owns the actions it adds, so these pointers hold only as long as it does.
    QAction* a;
    QAction* b;
    QAction* c;
    explicit Abc(bool ordered)
    {
        QMenu* menu = button.menu();
        QAction** targets[] = {&a, &b, &c};
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            QAction* action = menu->addAction(names[i]);
            action->setCheckable(true);
            // Just one of the two slots is connected, so the mode is fixed at construction.
            if (ordered)
                QObject::connect(action, &QAction::triggered, &button,
                                 &ButtonWithNotDisappearMenu::on_action_triggered_ordered);
            else
                QObject::connect(action, &QAction::triggered, &button,
                                 &ButtonWithNotDisappearMenu::on_action_triggered);
            *targets[i] = action;
        }
    }
};

} // namespace

TEST(MyLineEdit, SelectsAllOnFocusIn)
{
    MyLineEdit edit;
    edit.setText("Select a file");
    // Drops any selection, so that what is checked below can only come from the focus event.
    edit.deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&edit, &in);
    EXPECT_EQ(edit.selectedText(), "Select a file");
}

TEST(NotDisappearMenu, ReleaseTogglesEntryAndKeepsMenuOpen)
{
    NotDisappearMenu menu;
    QAction* first = menu.addAction("first");
    QAction* second = menu.addAction("second");
    first->setCheckable(true);
    second->setCheckable(true);
    // Unlike exec(), popup() returns at once, leaving the menu open for the releases.
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());

    releaseOver(menu, menu.actionGeometry(first).center());
    releaseOver(menu, menu.actionGeometry(second).center());
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(menu.isVisible());

    releaseOver(menu, menu.actionGeometry(first).center());
    EXPECT_FALSE(first->isChecked());
    releaseOver(menu, QPoint(-5, -5)); // over no entry: nothing
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

TEST(ButtonWithNotDisappearMenu, CaptionInMenuOrderOrCheckingOrder)
{
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered);
        Abc abc(ordered);
        // Checked against the menu order, so the two modes differ: "c,a" by checking, "a,c" by
        // menu.
        abc.c->trigger();
        abc.a->trigger();
        EXPECT_EQ(abc.button.text(), ordered ? "c,a" : "a,c");
        EXPECT_EQ(abc.button.getCheckedItems(), QStringList({"a", "c"}));
        if (ordered)
            EXPECT_EQ(abc.button.getCheckedOrder(), QStringList({"c", "a"}));
        else
            EXPECT_TRUE(abc.button.getCheckedOrder().isEmpty());
        abc.c->trigger();
        EXPECT_EQ(abc.button.text(), "a");
        abc.a->trigger();
        EXPECT_EQ(abc.button.text(), "Dependent Variable y Selection");
    }
}

TEST(ButtonWithNotDisappearMenu, OrderedSlotIgnoresNonActionSenderAndClears)
{
    Abc abc(true);
    abc.b->trigger();
    // Outside a signal's delivery sender() is null, so the list must stay at b.
    abc.button.on_action_triggered_ordered(true); // no sender: nothing
    EXPECT_EQ(abc.button.getCheckedOrder(), QStringList({"b"}));
    abc.button.clearCheckedOrder();
    EXPECT_TRUE(abc.button.getCheckedOrder().isEmpty());
}

TEST(ButtonWithNotDisappearMenu, MenuFollowsButtonWidth)
{
    ButtonWithNotDisappearMenu button("y");
    button.resize(173, 30);
    // Qt holds back the resize event of a widget not yet shown, so it is sent by hand.
    QResizeEvent resize(QSize(173, 30), QSize(100, 30));
    QApplication::sendEvent(&button, &resize);
    EXPECT_EQ(button.menu()->minimumWidth(), 173);
    EXPECT_EQ(button.menu()->maximumWidth(), 173);
}

TEST(StatusBarInfo, EmptyMatrixSizeBlanksOnlyTheSecondLabel)
{
    QStatusBar bar;
    QLabel cell;
    QLabel size;
    bar.insertPermanentWidget(0, &cell, 0);
    bar.insertPermanentWidget(1, &size, 0);
    statusBarCellInfoLabel = &cell;
    statusBarMatrixSizeLabel = &size;
    setStatusBarCellInfo("Row 2, Col 3");
    setStatusBarMatrixSize("5 x 3");
    EXPECT_EQ(size.text(), "5 x 3");
    setStatusBarMatrixSize(QString());
    EXPECT_EQ(size.text(), QString());
    EXPECT_EQ(cell.text(), "Row 2, Col 3");
    // The labels are locals; without this the globals would dangle once the test returns.
    statusBarCellInfoLabel = nullptr;
    statusBarMatrixSizeLabel = nullptr;
}
