// Space on a push button as the X server sends it, with its own key repeat:
// held down, the button clicks once, when the key is let go; tapped and
// followed at once by a click of the mouse elsewhere, both clicks count.
#include "DesktopTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Desktop::settle;
using Desktop::xdotool;

// Space as it reaches the window, and when each button clicked.
struct Seen : QObject
{
    QElapsedTimer clock;
    int presses = 0;
    qint64 lastRelease = -1;
    QVector<qint64> clicksOfA;
    QVector<qint64> clicksOfB;
    Seen() { clock.start(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched->isWindowType() && (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            if (type == QEvent::KeyPress)
                ++presses;
            else
                lastRelease = clock.elapsed();
        }
        return false;
    }
};

struct Buttons
{
    QWidget window;
    QPushButton* a = new QPushButton(QStringLiteral("A"));
    QPushButton* b = new QPushButton(QStringLiteral("B"));
    Seen seen;
    Buttons()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(a);
        layout->addWidget(b);
        window.resize(400, 120);
        QObject::connect(a, &QPushButton::clicked, [this] { seen.clicksOfA << seen.clock.elapsed(); });
        QObject::connect(b, &QPushButton::clicked, [this] { seen.clicksOfB << seen.clock.elapsed(); });
        qApp->installEventFilter(&seen);
        Desktop::showActive(window);
    }
    ~Buttons() { qApp->removeEventFilter(&seen); }
    // The keyboard's focus on A, the mouse over B.
    void ready()
    {
        a->setFocus();
        const QPoint overB = b->mapToGlobal(b->rect().center());
        xdotool({"mousemove", QString::number(overB.x()), QString::number(overB.y())});
        settle(100);
        seen.presses = 0;
        seen.lastRelease = -1;
        seen.clicksOfA.clear();
        seen.clicksOfB.clear();
    }
};

} // namespace

// Held for 1.2 s, past the server's first repeat (0.66 s): one click, after
// the key was let go.
TEST(HeldKeysOnADesktop, SpaceHeldDownClicksTheButtonOnceWhenLetGo)
{
    VELTRANE_ON_A_DESKTOP();
    Buttons w;
    ASSERT_EQ(QApplication::activeWindow(), &w.window);
    w.ready();
    ASSERT_TRUE(xdotool({"keydown", "space", "sleep", "1.2", "keyup", "space"}));
    settle(300);
    // The server repeated the key: the hold is what is tested.
    EXPECT_GT(w.seen.presses, 5);
    ASSERT_EQ(w.seen.clicksOfA.size(), 1);
    EXPECT_GE(w.seen.clicksOfA[0], w.seen.lastRelease);
    EXPECT_TRUE(w.seen.clicksOfB.isEmpty());
}

// Tapped, then the mouse clicks the other button 10 to 30 ms after the key
// came up: each button clicks once.
TEST(HeldKeysOnADesktop, ATapOfSpaceFollowedAtOnceByAMouseClickClicksBoth)
{
    VELTRANE_ON_A_DESKTOP();
    Buttons w;
    ASSERT_EQ(QApplication::activeWindow(), &w.window);
    for (const char* after : {"0.01", "0.02", "0.03"}) {
        SCOPED_TRACE(after);
        w.ready();
        ASSERT_TRUE(xdotool({"keydown", "space", "sleep", "0.08", "keyup", "space", "sleep", after, "click", "1"}));
        settle(300);
        EXPECT_EQ(w.seen.presses, 1);
        EXPECT_EQ(w.seen.clicksOfA.size(), 1);
        EXPECT_EQ(w.seen.clicksOfB.size(), 1);
    }
}
