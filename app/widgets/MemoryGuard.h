#pragma once
// Work of the GUI thread that copies or computes on whole data sets runs in
// here: when the memory cannot hold it, the step ends with a message and the
// program goes on. Nothing of it may leave a slot for the event loop, which
// cannot carry an exception: a std::bad_alloc (or a thread the system cannot
// start) there ends the program, and an unsaved project with it.

#include <cstddef>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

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
    std::forward<Tell>(tell)();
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
