// A failure on a thread of the library's own (an OpenMP team's, the progress
// pulse's) reaches the run as an exception on the run's own thread, for its
// caller to handle: an exception that leaves such a thread ends the program,
// as a progress message short of memory on the pulse's thread once did.

#include "core/ProgressPulse.h"
#include "core/Transpose.h"
#include "core/VeltraneDLL.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Every region of a small step on the most threads the cap allows.
struct ManyThreads
{
    const unsigned short cores = gOpenMP_core_num.load();
    const double grain = VLT::gWorkPerThread.load();
    ManyThreads()
    {
        gOpenMP_core_num = 4;
        VLT::gWorkPerThread = 0.0;
    }
    ~ManyThreads()
    {
        gOpenMP_core_num = cores;
        VLT::gWorkPerThread = grain;
    }
};

} // namespace

TEST(CarriedFailures, TheFirstFailureInsideARegionIsThrownOnTheThreadThatOpenedIt)
{
    const ManyThreads many;
    // Eight blocks, copied in parallel.
    const arma::mat X(1000, 2100, arma::fill::randu);
    struct Cases
    {
        const char* name;
        std::function<bool()> check;
    };
    std::atomic<int> asked{0};
    const Cases cases[] = {
        // Every block's check point fails, on whichever thread takes it.
        {"every block", [&]() -> bool { throw std::runtime_error("check point " + std::to_string(++asked)); }},
        // Only a later one: the blocks before it are done.
        {"a later block",
         [&]() -> bool {
             if (++asked == 3)
                 throw std::bad_alloc();
             return false;
         }},
    };
    for (const Cases& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        arma::mat T;
        bool thrown = false;
        try {
            VLT::detail::transposeByBlocks(X, T, c.check);
        } catch (const std::runtime_error& e) {
            thrown = true;
            EXPECT_EQ(std::string(e.what()).rfind("check point ", 0), 0u) << e.what();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
    }
}

TEST(CarriedFailures, AFailureOfThePulsesThreadIsThrownAtTheRunsNextCheckPoint)
{
    // The caller's callback fails on the pulse's thread, where nothing could
    // catch it, and works on the run's.
    struct Caller
    {
        std::thread::id run = std::this_thread::get_id();
        std::atomic<int> heard{0}, failed{0};
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
        {
            auto* self = static_cast<Caller*>(user);
            if (std::this_thread::get_id() != self->run) {
                ++self->failed;
                throw std::bad_alloc();
            }
            ++self->heard;
        }
    } caller;
    VLT_VeltraneDLL_Control_Data control;
    VLT::detail::ProgressPulse pulse("Run", 4, control, &Caller::callback, &caller, true,
                                     std::chrono::milliseconds(5));
    // Within a liveness bound the pulse beats, fails and ends. Which of the
    // two threads sends the first step is the scheduler's: a check point
    // never waits for a message on its way, so a pulse that beats first
    // leaves the run's thread nothing to send.
    bool thrown = false;
    for (int i = 0; i < 5000 && !thrown; ++i) {
        try {
            pulse.check();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(caller.failed.load(), 1);
    // Every later check point of the run says so too, on any thread, and
    // the pulse sends nothing more.
    EXPECT_THROW(pulse.check(), std::bad_alloc);
    std::thread other([&] { EXPECT_THROW(pulse.check(), std::bad_alloc); });
    other.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(caller.failed.load(), 1);
}
