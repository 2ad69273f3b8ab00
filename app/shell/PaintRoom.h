#pragma once
// Qt draws without surviving an allocation that fails within it (it goes on
// with the null it got): every paint of a window runs in the room of the
// program's net, lent for it. Where the net is spent and the memory cannot
// hold it, a window paints only when the memory can give a piece's room
// (MemoryGuard::kPieceBytes); otherwise it is painted later, when it can,
// and a grab or a render fails as a failed allocation.

#include <functional>

class QEvent;
class QObject;

class PaintRoom
{
public:
    // Whether Qt paints a window in the delivery of event to receiver.
    static bool paints(const QObject* receiver, const QEvent* event);

    // Delivers a painting event through deliver, whose answer it gives;
    // what is painted later is answered as handled. The paints a delivery
    // sends run in its room. Throws std::bad_alloc (the net given back
    // first) for a grab or render without room.
    bool deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

private:
    static void later(QObject* receiver, QEvent* event);

    int m_depth = 0;
};
