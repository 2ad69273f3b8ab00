#pragma once
// Work of the GUI thread that copies or computes on whole data sets runs in
// here: when the memory cannot hold it, the step ends with a message and the
// program goes on. A std::bad_alloc that leaves a slot for the event loop
// ends in the application object's "Out of Memory!" (shell/Application.h);
// a step's own guard keeps what it changes as it was and can say more.

#include <QString>

#include <cstddef>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace MemoryGuard {

// Room held while a step makes many small pieces that together hold a whole
// data set (a curve per sample): when the memory runs out there, the room is
// given back before the pieces made so far are taken down, which allocates
// too. Where the memory is too short for the room itself, there is none.
class Reserve
{
public:
    // A megabyte: what taking down a plot of thousands of curves and their
    // legend allocates before it frees.
    explicit Reserve(std::size_t bytes = std::size_t(1) << 20);
    bool held() const { return m_room != nullptr; }
    void release() { m_room.reset(); }

private:
    std::unique_ptr<char[]> m_room;
};

// The program's net under running out of memory: room taken at start-up
// and given back at the first failure, so that telling it, taking down what
// was half made and the next few steps can still allocate; taken again once
// the memory holds it. One net, held by the application object.
class Net
{
public:
    explicit Net(std::size_t bytes);
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    bool held() const { return m_room != nullptr || !m_pieces.empty(); }
    // A failure: the room is given back at once (if it was held).
    void spend();
    // Takes the room again; false while the memory cannot hold it, and
    // while the room is lent (the loan's end takes it back).
    bool retake();
    // Held (or lent, to come back at the loan's end), or taken again now.
    bool ready() { return held() || m_loans > 0 || retake(); }
    // Failures so far. A step that sees the count grow while it ran met a
    // failure that something beneath it caught, and does not build on.
    unsigned failures() const { return m_failures; }

    // The application's net, for code of the application's thread; null
    // elsewhere and where the application has none.
    static Net* ofApplication();

private:
    friend class Lend;
    // Gives the room back without a failure (for a loan).
    void giveBack();
    bool map();
    bool takePieces();

    // The room is a mapping of its own, or, where the allocator holds the
    // free memory, pieces taken from it.
    void* m_room = nullptr;
    std::vector<void*> m_pieces;
    std::size_t m_bytes;
    unsigned m_failures = 0;
    unsigned m_loans = 0;
    bool m_trimmed = false;
};

// The application object that holds the net.
class NetOwner
{
public:
    virtual Net& memoryNet() = 0;

protected:
    ~NetOwner() = default;
};

// Counts a failure caught on the application's thread and gives the net's
// room back. Every catch of a std::bad_alloc that takes something down calls
// it first.
void failed();

// Takes the net's room again where the memory holds it (after a failure
// was told).
void retakeNet();

// Failures counted so far (0 without a net).
unsigned failuresSoFar();

// Room for one piece of work done inside Qt's widgets, items and drawing
// (and the libraries built on them): those do not survive an allocation
// that fails within them (they crash, or leave objects half made), so a
// piece runs only when the memory can give this much now.
constexpr std::size_t kPieceBytes = std::size_t(4) << 20;

// Whether the memory can give bytes now: free address space, or free
// memory the allocator holds (what a failure freed stays with it).
bool hasRoom(std::size_t bytes = kPieceBytes);

// Fails here, as a failed allocation (std::bad_alloc, the net's room given
// back first), when the memory cannot give bytes now.
void requireRoom(std::size_t bytes = kPieceBytes);

// Fails here, as a failed allocation, when the application's net is spent
// and the memory cannot hold it again: a step goes on only while a failure
// of it can still be told and taken down.
void requireNet();

// As requireRoom, for address space alone (nothing the system must be able
// to back): for libraries that reserve much more than they use.
void requireAddressSpace(std::size_t bytes);

// Whether the address space holds a reservation of bytes now.
bool hasAddressSpace(std::size_t bytes);

// The largest reservation the address space holds now, up to upTo, to 16 MB.
std::size_t freeAddressSpace(std::size_t upTo);

// Bytes as gigabytes for a message, rounded down to a tenth ("0.7").
QString gigabytes(std::size_t bytes);

// A step that makes something of a whole data set in pieces (the curves of
// a plot). check() before each piece fails the step in this program's code,
// which takes the pieces made so far down: when the memory cannot give a
// piece's room, or when a failure was caught beneath the step since it
// began (a paint during the step, say), so that nothing builds on from a
// state the failure left half made.
class Build
{
public:
    Build() : m_mark(failuresSoFar()) {}
    void check(std::size_t bytes = kPieceBytes) const;

private:
    unsigned m_mark;
};

// The room of the net lent to a step that cannot carry a failure (drawing in
// libraries that do not survive one): the step runs only when the net holds
// its room, given back for the step and taken again after it. A loan inside
// a loan runs in the same room.
class Lend
{
public:
    Lend();
    ~Lend();
    Lend(const Lend&) = delete;
    Lend& operator=(const Lend&) = delete;
    // False when the net is spent and the memory cannot hold its room.
    bool granted() const { return m_granted; }

private:
    Net* m_net = nullptr;
    bool m_granted = true;
};

// True for the failure of a thread the system cannot start for want of
// memory or of its limits, which stands for a failed allocation.
bool isOutOfResources(const std::system_error& error);

// The launchers' word for it: "Out of Memory!" in a "Warning!" box.
void warnOutOfMemory();

// Runs step. When the memory cannot hold it, tell() says so and the answer
// is false; any other exception passes.
template<typename Step, typename Tell>
bool within(Step&& step, Tell&& tell)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error& error) {
        if (!isOutOfResources(error))
            throw;
    }
    failed();
    std::forward<Tell>(tell)();
    // What failed is taken down and told: the next step finds the memory as
    // it is, with the net's room held again where the memory holds it.
    retakeNet();
    return false;
}

template<typename Step>
bool within(Step&& step)
{
    return within(std::forward<Step>(step), &warnOutOfMemory);
}

// A slot of receiver for connect(), run within(slot, tell).
template<typename Receiver, typename Result, typename... Args, typename Tell>
auto guarded(Receiver* receiver, Result (Receiver::*slot)(Args...), Tell tell)
{
    return [receiver, slot, tell](Args... args) { within([&] { (receiver->*slot)(args...); }, tell); };
}

template<typename Receiver, typename Result, typename... Args>
auto guarded(Receiver* receiver, Result (Receiver::*slot)(Args...))
{
    return guarded(receiver, slot, &warnOutOfMemory);
}

} // namespace MemoryGuard
