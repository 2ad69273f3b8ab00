/*
 * Drives the start page's web view with synthetic mouse input and checks its zoom, then loads the
 * page and checks title and settings. The zoom steps run on one view, so each expected value
 * builds on the step before.
 */
#include "windows/MdiChildStartPage.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Wheel angles are in eighths of a degree, so 120 is one notch of a common mouse. sendEvent
// delivers at once, and the zoom can be read straight after the call.
void wheel(MyWebView& view, QPoint angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
}

} // namespace

TEST(StartPage, CtrlWheelZoomsNeverBelowOne)
{
    MdiChildStartPage page;
    MyWebView& view = *page.view();
    struct Step { QPoint angle; Qt::KeyboardModifiers modifiers; double zoom; };
    // The fourth step goes three notches down from 1.1 and stops at 1.0. The last three must leave
    // it there: no Ctrl, Ctrl with Shift, and a sideways turn.
    const Step steps[] = {
        {{0, 120}, Qt::ControlModifier, 1.1},
        {{0, 120}, Qt::ControlModifier, 1.2},
        {{0, -120}, Qt::ControlModifier, 1.1},
        {{0, -360}, Qt::ControlModifier, 1.0},
        {{0, 120}, Qt::NoModifier, 1.0},
        {{0, 120}, Qt::ControlModifier | Qt::ShiftModifier, 1.0},
        {{120, 0}, Qt::ControlModifier, 1.0},
    };
    for (const Step& s : steps) {
        wheel(view, s.angle, s.modifiers);
        EXPECT_NEAR(view.zoom(), s.zoom, 1e-12);
        EXPECT_NEAR(view.zoomFactor(), s.zoom, 1e-6);
    }
    // Zooms in first, so that the double click has something to reset.
    wheel(view, {0, 240}, Qt::ControlModifier);
    QTest::mouseDClick(&view, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
}

TEST(StartPage, ShowsTheLocalPageWithScriptsOff)
{
    MdiChildStartPage page;
    EXPECT_EQ(page.windowTitle(), "Start Page");
    EXPECT_EQ(page.node(), nullptr);
    EXPECT_EQ(page.displayName(), "Untitled");
    EXPECT_TRUE(page.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(page.view()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QSignalSpy loaded(page.view(), &QWebView::loadFinished);
    // The wait runs the event loop until the load ends or five seconds pass.
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(page.view()->title(), "Veltrane");
}
