// The net under running out of memory and the room checks, against the
// memory as a failure leaves it: the allocator keeps what it frees (the
// program asks it to), so the memory is there for it and not for a new
// mapping of address space. Once the net and the 4 MB check asked for a
// mapping only, and refused for as long as the limit held what fitted.

#include "ChildStep.h"
#include "MemoryLimit.h"

#include "widgets/MemoryGuard.h"

#include "core/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kNetBytes = std::size_t(32) << 20;
constexpr std::size_t kBlock = std::size_t(256) << 10;

// Blocks of the heap (below the size the allocator maps on its own) until
// the memory is out.
void takeAll(std::vector<void*>& blocks)
{
    while (blocks.size() < blocks.capacity()) {
        void* block = std::malloc(kBlock);
        if (block == nullptr)
            return;
        blocks.push_back(block);
    }
}

// A failure with a net of its own: the step's pieces take the memory, the
// net's room is given back and taken by them too, then all of it is freed
// into the allocator's heap. With pinned, a small block made last stays
// above the freed ones, so that the heap cannot give its top back.
QString afterAFailure(bool pinned)
{
    return ChildStep::describe(ChildStep::run(
        [] { VLT::keepWorkingMemory(); },
        [pinned] {
            MemoryGuard::Net net(kNetBytes);
            std::vector<void*> blocks;
            blocks.reserve(4096);
            const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(8) << 20)), RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
            takeAll(blocks);
            net.spend();
            takeAll(blocks);
            if (blocks.empty())
                return QStringLiteral("nothing taken");
            void* pin = nullptr;
            if (pinned) {
                std::free(blocks.back());
                blocks.pop_back();
                pin = std::malloc(64);
            }
            for (void* block : blocks)
                std::free(block);
            QString answer = MemoryGuard::hasRoom() ? QStringLiteral("room") : QStringLiteral("no room");
            answer += net.retake() ? QStringLiteral(", net whole") : QStringLiteral(", net spent");
            // Spent again, its room serves the allocator.
            net.spend();
            answer += MemoryGuard::hasRoom(std::size_t(16) << 20) ? QStringLiteral(", room after") : QString();
            std::free(pin);
            return answer;
        }));
}

} // namespace

TEST(MemoryGuard, WhatAFailureLeftWithTheAllocatorIsRoomAndTakesTheNetBack)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    EXPECT_EQ(afterAFailure(false).toStdString(), "room, net whole, room after");
    EXPECT_EQ(afterAFailure(true).toStdString(), "room, net whole, room after");
}

TEST(MemoryGuard, WithTheMemoryGoneThereIsNoRoomAndNoNet)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    ASSERT_NE(net, nullptr);
    // Spent before the memory is taken, as by a failure it did not come back from.
    net->spend();
    const QString answer = MemoryLimit::run([net] {
        QString out = MemoryGuard::hasRoom() ? QStringLiteral("room") : QStringLiteral("no room");
        const unsigned failures = net->failures();
        try {
            MemoryGuard::requireNet();
            out += QStringLiteral(", went on");
        } catch (const std::bad_alloc&) {
            out += QStringLiteral(", failed %1").arg(net->failures() - failures);
        }
        {
            const MemoryGuard::Lend room;
            out += room.granted() ? QStringLiteral(", lent") : QStringLiteral(", not lent");
        }
        return out;
    });
    net->retake();
    EXPECT_EQ(answer.toStdString(), "no room, failed 1, not lent");
}

TEST(MemoryGuard, ALoanInsideALoanRunsInTheSameRoom)
{
    // A plot canvas paints inside the paint of its window, each lent the
    // room: the inner loan takes nothing back while the outer one paints.
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE(net->ready());
    {
        const MemoryGuard::Lend window;
        ASSERT_TRUE(window.granted());
        EXPECT_FALSE(net->held());
        {
            const MemoryGuard::Lend canvas;
            EXPECT_TRUE(canvas.granted());
            EXPECT_FALSE(net->held());
            EXPECT_FALSE(net->retake());
        }
        EXPECT_FALSE(net->held());
        EXPECT_NO_THROW(MemoryGuard::requireNet());
    }
    EXPECT_TRUE(net->held());
}
