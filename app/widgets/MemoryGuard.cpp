#include "MemoryGuard.h"

#include "Prompt.h"

#include <QCoreApplication>
#include <QThread>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MemoryGuard {

Reserve::Reserve(std::size_t bytes) : m_room(new (std::nothrow) char[bytes]) {}

namespace {

// Pieces of the room where it comes from the allocator: small enough to
// fit between the blocks that stay taken, below the size it maps on its own.
constexpr std::size_t kNetPiece = std::size_t(1) << 20;

void* mapped(std::size_t bytes)
{
    void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return room == MAP_FAILED ? nullptr : room;
}

} // namespace

// The room is a mapping of its own, never touched: it holds address space
// (and the system's commit charge) but no pages, and giving it back returns
// all of it to the system at once, whatever the allocator keeps. The
// allocator keeps what it frees, though (the program asks it to), so after
// a failure the memory may be there for the allocator and not for a new
// mapping: the room is then given to the system first, or taken from what
// the allocator holds.
Net::Net(std::size_t bytes) : m_bytes(bytes)
{
    m_pieces.reserve((bytes + kNetPiece - 1) / kNetPiece);
    retake();
}

Net::~Net()
{
    giveBack();
}

void Net::giveBack()
{
    if (m_room != nullptr)
        munmap(m_room, m_bytes);
    m_room = nullptr;
    for (void* piece : m_pieces)
        std::free(piece);
    m_pieces.clear();
}

void Net::spend()
{
    ++m_failures;
    m_trimmed = false;
    giveBack();
}

bool Net::map()
{
    m_room = mapped(m_bytes);
    return m_room != nullptr;
}

bool Net::takePieces()
{
    for (std::size_t taken = 0; taken < m_bytes; taken += kNetPiece) {
        void* piece = std::malloc(std::min(kNetPiece, m_bytes - taken));
        if (piece == nullptr) {
            giveBack();
            return false;
        }
        m_pieces.push_back(piece);
    }
    return true;
}

bool Net::retake()
{
    if (m_loans > 0)
        return false;
    if (held() || map())
        return true;
    // Once after each failure: what the allocator keeps free at the top of
    // its heap goes back to the system.
    if (!m_trimmed) {
        m_trimmed = true;
        malloc_trim(0);
        if (map())
            return true;
    }
    return takePieces();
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
    if (void* room = mapped(bytes)) {
        munmap(room, bytes);
        return true;
    }
    // Never touched, so it costs no pages; the barrier keeps the compiler
    // from dropping the probe with its free (and calling it held).
    void* held = std::malloc(bytes);
    asm volatile("" : : "g"(held) : "memory");
    std::free(held);
    return held != nullptr;
}

void requireRoom(std::size_t bytes)
{
    if (hasRoom(bytes))
        return;
    failed();
    throw std::bad_alloc();
}

void requireNet()
{
    Net* net = Net::ofApplication();
    if (net == nullptr || net->ready())
        return;
    failed();
    throw std::bad_alloc();
}

bool hasAddressSpace(std::size_t bytes)
{
    void* space = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space == MAP_FAILED)
        return false;
    munmap(space, bytes);
    return true;
}

std::size_t freeAddressSpace(std::size_t upTo)
{
    constexpr std::size_t step = std::size_t(16) << 20;
    std::size_t low = 0, high = upTo / step;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (hasAddressSpace(middle * step))
            low = middle;
        else
            high = middle - 1;
    }
    return low * step;
}

QString gigabytes(std::size_t bytes)
{
    const double tenths = std::floor(double(bytes) / double(std::size_t(1) << 30) * 10);
    return QString::number(tenths / 10, 'f', 1);
}

void requireAddressSpace(std::size_t bytes)
{
    if (hasAddressSpace(bytes))
        return;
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
    if (m_net->m_loans == 0) {
        m_granted = m_net->ready();
        if (!m_granted)
            return;
        m_net->giveBack();
    }
    ++m_net->m_loans;
}

Lend::~Lend()
{
    if (m_net == nullptr || !m_granted)
        return;
    if (--m_net->m_loans == 0)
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
