/*
 * Grants the start of the web engine once enough address space is found free, and words the reason
 * for a refusal.
 */
#include "WebEngineRoom.h"

#include "MemoryGuard.h"

#include <QCoreApplication>

#include <atomic>

namespace WebEngineRoom {

bool claim()
{
    // The engine is one per process and stays once started.
    static std::atomic<bool> started{false};
    if (started.load())
        return true;
    // A refusal is not remembered: the next call measures again.
    if (!MemoryGuard::hasAddressSpace(kEngineBytes))
        return false;
    // From here on the space is not measured again, whether or not the caller makes its view.
    started.store(true);
    return true;
}

QString shortage()
{
    return QCoreApplication::translate("WebEngineRoom",
                                       "the web engine needs about %1 GB of address space to start, and only %2 GB of "
                                       "the program's address space are free (it is limited, as by ulimit -v)")
        .arg(MemoryGuard::gigabytes(kEngineBytes))
        .arg(MemoryGuard::gigabytes(MemoryGuard::freeAddressSpace(kEngineBytes)));
}

} // namespace WebEngineRoom
