#pragma once
// A key held down repeats (Return every 40 ms on a common display): into a
// dialog it would press the focused button or the default one again and
// again, ending a box before anyone could read it or taking back what the
// user just chose. Installed on the application, this filter lets only a key
// pressed anew press a button.
//
// The repeat flag cannot be trusted: an X server repeats a key as a release
// and a press of the same time stamp, and the flag is set only when both have
// arrived together. So a press is also a repeat when the last release of its
// key bore the same time: a hand cannot lift a key and press it again within
// one millisecond. A key already down when the filter came up thus presses
// nothing until it is really released. Events without a time (sent by a
// program) tell nothing by it.
//
// A push button clicks when Space (or Select) is released, and the first
// repeat's release would click it while the key is still down, long before it
// is let go. With held releases, Space held down over a button clicks it
// once, when the key is let go: a release that reaches a button held down is
// kept back until the event after it tells. A press of the same time is a
// repeat (the button stays down, nothing is clicked); anything else, or a
// moment without events, means the key was let go, and the release goes on to
// the button, which clicks. A press of the mouse, or the focus leaving the
// button, lets the release go on first, as it came first: the press would
// take the button's focus and its click with it.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QEvent;
class QKeyEvent;
class QWidget;

class HeldKeys : public QObject
{
public:
    explicit HeldKeys(bool holdReleases = false, QObject* parent = nullptr);
    ~HeldKeys() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One event reaches the filter at the window it came to, then at every
    // widget it passes from the focus up; it is judged at the first.
    bool isRepeat(const QKeyEvent& key);
    bool holdRelease(QObject* watched, const QKeyEvent& key);
    // The release kept back goes on to its button (now), or is dropped.
    void passHeldRelease();
    void dropHeldRelease();

    struct Judged
    {
        const QKeyEvent* event = nullptr;
        int type = 0;
        int key = 0;
        ulong time = 0;
        bool repeat = false;
    };
    Judged m_last;
    // The time of each key's last release since the filter came up.
    QHash<int, ulong> m_releasedAt;

    struct Held
    {
        QPointer<QWidget> button;
        int key = 0;
        ulong time = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const bool m_holdReleases;
    Held m_held;
    // The release kept back while it is sent on to its button.
    const QEvent* m_passing = nullptr;
    // Whether its click showed a modal window.
    bool m_modalShown = false;
    QTimer m_letGo;
};
