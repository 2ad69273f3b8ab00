#pragma once
// Tests of windows on a desktop: an X server with a window manager, which
// places, raises and activates windows of its own accord (scripts/desktop.sh
// starts one). Their suites are named ...OnADesktop: ctest runs them there,
// in the entry Desktop.WindowsUnderAWindowManager, and leaves them out of the
// offscreen runs; anywhere else they skip themselves. The user's keys and
// clicks go through the X server (xdotool), as a user's do.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#define VELTRANE_ON_A_DESKTOP()                                                                            \
    do {                                                                                                   \
        if (qEnvironmentVariableIsEmpty("VELTRANE_DESKTOP") || QGuiApplication::platformName() != "xcb") \
            GTEST_SKIP() << "needs a desktop (scripts/desktop.sh)";                                        \
    } while (false)

namespace Desktop {

// Turns the event loop for ms milliseconds.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the event loop until holds() or ms milliseconds passed; whether it holds.
inline bool waitUntil(const std::function<bool()>& holds, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!holds()) {
        if (t.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs xdotool to its end while the program takes the events it sends;
// whether it ran. An action run meanwhile (a menu, a modal dialog) keeps this
// from returning until it is over: such an action is clicked with clickLater.
inline bool xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForStarted(5000))
        return false;
    while (run.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

inline QStringList clickAt(const QWidget& widget, QPoint at, int button)
{
    const QPoint global = widget.mapToGlobal(at);
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
            QStringLiteral("click"), QString::number(button)};
}

// A click of the mouse (button 1 left, 3 right) at a point of the widget,
// its centre by default.
inline bool click(const QWidget& widget, int button = 1, QPoint at = QPoint(-1, -1))
{
    return xdotool(clickAt(widget, at.x() < 0 ? widget.rect().center() : at, button));
}

// The same click, sent on its own while the caller goes on.
inline bool clickLater(const QWidget& widget, int button = 1)
{
    return QProcess::startDetached(QStringLiteral("xdotool"), clickAt(widget, widget.rect().center(), button));
}

// Shows the window and waits until the window manager has made it active.
inline bool showActive(QWidget& window, bool maximized = false)
{
    if (maximized)
        window.showMaximized();
    else
        window.show();
    window.activateWindow();
    const bool active = waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000);
    settle(100);
    return active;
}

} // namespace Desktop
