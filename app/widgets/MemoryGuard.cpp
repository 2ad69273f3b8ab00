#include "MemoryGuard.h"

#include "Prompt.h"

#include <QCoreApplication>

namespace MemoryGuard {

Reserve::Reserve(std::size_t bytes) : m_room(new (std::nothrow) char[bytes]) {}

bool isOutOfResources(const std::system_error& error)
{
    return error.code() == std::errc::resource_unavailable_try_again || error.code() == std::errc::not_enough_memory;
}

void warnOutOfMemory()
{
    Prompt::warning(nullptr, QCoreApplication::translate("MemoryGuard", "Warning!"),
                    QCoreApplication::translate("MemoryGuard", "Out of Memory!"), QMessageBox::Ok);
}

} // namespace MemoryGuard
