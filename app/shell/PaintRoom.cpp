#include "PaintRoom.h"

#include "widgets/MemoryGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QTimer>
#include <QWindow>

#include <new>

namespace {

// How long a paint the memory cannot hold waits before it tries again.
constexpr int kRetryMs = 250;

} // namespace

bool PaintRoom::paints(const QObject* receiver, const QEvent* event)
{
    // A window shown or uncovered, a window resized (which syncs its
    // backing store), an update of a window or of a widget's window, and a
    // widget's own paint (a grab, a render).
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Resize:
        return receiver->isWindowType();
    case QEvent::UpdateRequest:
        return true;
    case QEvent::Paint:
        return receiver->isWidgetType();
    default:
        return false;
    }
}

bool PaintRoom::deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    if (m_depth > 0)
        return deliver();
    const MemoryGuard::Lend room;
    // A resize delivers the window's new size, which cannot wait.
    if (!room.granted() && event->type() != QEvent::Resize && !MemoryGuard::hasRoom()) {
        later(receiver, event);
        return true;
    }
    struct Depth
    {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } inside(m_depth);
    return deliver();
}

void PaintRoom::later(QObject* receiver, QEvent* event)
{
    // The window keeps what it has to paint; it is asked again. A grab or a
    // render is wanted now: its picture would be empty.
    if (event->type() == QEvent::Paint) {
        MemoryGuard::failed();
        throw std::bad_alloc();
    }
    if (event->type() == QEvent::UpdateRequest) {
        QTimer::singleShot(kRetryMs, receiver, [receiver] {
            QCoreApplication::postEvent(receiver, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        });
    } else if (event->type() == QEvent::Expose) {
        auto* window = static_cast<QWindow*>(receiver);
        const QRegion region = static_cast<QExposeEvent*>(event)->region();
        QTimer::singleShot(kRetryMs, window, [window, region] {
            QExposeEvent again(region);
            QCoreApplication::sendEvent(window, &again);
        });
    }
}
