#pragma once
// The program's application object. It holds the net under running out of
// memory: a std::bad_alloc that an event handler lets out ends the event,
// not the program. The user is told "Out of Memory!" once the event is over,
// and the project stays as the failed step left it, which every step that
// changes it keeps as it was until it is done. Windows paint in the net's
// room: Qt's drawing does not survive an allocation that fails within it.
// It also holds the filter that keeps a key held down from pressing a
// button again and again.

#include "PaintRoom.h"

#include "widgets/HeldKeys.h"
#include "widgets/MemoryGuard.h"

#include <QApplication>

class Application : public QApplication, public MemoryGuard::NetOwner
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
    // "Out of Memory!" in a box after the event under way: one box for a run
    // of failures, so a step refused for a failure caught beneath it, which
    // asked for the box already, shows one.
    void tellOutOfMemory();
    MemoryGuard::Net& memoryNet() override { return m_net; }

private:
    // After the event that failed: the box, then the room taken again.
    void tellLater();

    MemoryGuard::Net m_net;
    PaintRoom m_paints;
    bool m_telling = false;
    HeldKeys m_heldKeys{true};
};
