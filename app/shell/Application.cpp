#include "Application.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <system_error>

namespace {

// The net's room: what the program needs after a failure, to take down what
// was half made, tell it and draw its windows again (every paint draws in
// it).
constexpr std::size_t kNetBytes = std::size_t(32) << 20;

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv), m_net(kNetBytes)
{
    // On the application: a key goes to the focused widget first, then up
    // through its parents to the window, in every window.
    installEventFilter(&m_heldKeys);
    // When the loop waits, whatever failed has been taken down: the room
    // comes back as soon as the memory holds it.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!m_net.held())
                m_net.retake();
        });
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        if (PaintRoom::paints(receiver, event) && QThread::currentThread() == thread())
            return m_paints.deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        if (QThread::currentThread() != thread())
            throw;
    } catch (const std::system_error& error) {
        if (QThread::currentThread() != thread() || !MemoryGuard::isOutOfResources(error))
            throw;
    }
    MemoryGuard::failed();
    try {
        tellLater();
    } catch (const std::bad_alloc&) {
        // Not even the notice fits: the next failure tells.
        m_telling = false;
    }
    return false;
}

void Application::tellOutOfMemory()
{
    try {
        tellLater();
    } catch (const std::bad_alloc&) {
        // Not even the notice fits: the next failure tells.
        m_telling = false;
    }
}

void Application::tellLater()
{
    // One box for a run of failures (every paint of a window, say); it
    // comes after the event, which a modal box must not interrupt.
    if (m_telling)
        return;
    m_telling = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            MemoryGuard::warnOutOfMemory();
            m_telling = false;
            m_net.retake();
        },
        Qt::QueuedConnection);
}
