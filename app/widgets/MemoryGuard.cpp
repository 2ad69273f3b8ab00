#include "MemoryGuard.h"

#include "Prompt.h"

#include <QCoreApplication>
#include <QThread>

#include <sys/mman.h>

namespace MemoryGuard {

Reserve::Reserve(std::size_t bytes) : m_room(new (std::nothrow) char[bytes]) {}

// The room is a mapping of its own, never touched: it holds address space
// (and the system's commit charge) but no pages, and giving it back returns
// all of it to the system at once, whatever the allocator keeps.
Net::Net(std::size_t bytes) : m_bytes(bytes)
{
    retake();
}

Net::~Net()
{
    unmap();
}

void Net::unmap()
{
    if (m_room != nullptr)
        munmap(m_room, m_bytes);
    m_room = nullptr;
}

void Net::spend()
{
    ++m_failures;
    unmap();
}

bool Net::retake()
{
    if (m_room != nullptr)
        return true;
    void* room = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    m_room = room == MAP_FAILED ? nullptr : room;
    return m_room != nullptr;
}

Net* Net::ofApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread())
        return nullptr;
    auto* owner = dynamic_cast<NetOwner*>(app);
    return owner != nullptr ? &owner->memoryNet() : nullptr;
}

void failed()
{
    if (Net* net = Net::ofApplication())
        net->spend();
}

void retakeNet()
{
    if (Net* net = Net::ofApplication())
        net->retake();
}

unsigned failuresSoFar()
{
    const Net* net = Net::ofApplication();
    return net != nullptr ? net->failures() : 0;
}

bool hasRoom(std::size_t bytes)
{
    void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, bytes);
    return true;
}

void requireRoom(std::size_t bytes)
{
    if (hasRoom(bytes))
        return;
    failed();
    throw std::bad_alloc();
}

void requireAddressSpace(std::size_t bytes)
{
    void* space = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space != MAP_FAILED) {
        munmap(space, bytes);
        return;
    }
    failed();
    throw std::bad_alloc();
}

void Build::check(std::size_t bytes) const
{
    if (failuresSoFar() != m_mark)
        throw std::bad_alloc();
    requireRoom(bytes);
}

Lend::Lend() : m_net(Net::ofApplication())
{
    if (m_net == nullptr)
        return;
    m_granted = m_net->ready();
    if (m_granted)
        m_net->unmap();
}

Lend::~Lend()
{
    if (m_net != nullptr && m_granted)
        m_net->retake();
}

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
