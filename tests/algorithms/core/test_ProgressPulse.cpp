// The pulse of a long run's progress line: the last step again where the run
// has said nothing for an interval, never while paused or stopped, never
// after the run; a run too small for it sees only its own messages.
#include "core/ProgressPulse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Heard
{
    std::mutex mutex;
    std::vector<VLT_VeltraneDLL_CallBackFun_Data> records;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Heard*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->records.push_back(*d);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> g(mutex);
        return records.size();
    }
    // Waits (within a liveness bound) until more than `seen` records came.
    bool more(size_t seen)
    {
        for (int i = 0; i < 5000 && count() <= seen; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return count() > seen;
    }
};

void step(const VLT::detail::ProgressPulse& pulse, int current, int total, const VLT_VeltraneDLL_Control_Data& c)
{
    VLT_VeltraneDLL_CallBackFun_Data data;
    VLT::Gfun::ReportStepMsg(current, total, "Run", true, data, c, pulse.callback(), pulse.user());
}

} // namespace

TEST(ProgressPulse, RepeatsTheLastStepOnlyWhileTheRunWorks)
{
    const std::chrono::milliseconds interval(20);
    VLT_VeltraneDLL_Control_Data control;
    Heard heard;
    {
        VLT::detail::ProgressPulse pulse("Run", 4, control, &Heard::callback, &heard, true, interval);
        // Before the first step: step 0 opens the line, later pulses replace it.
        ASSERT_TRUE(heard.more(1));
        step(pulse, 3, 4, control);
        const size_t afterStep = heard.count();
        ASSERT_TRUE(heard.more(afterStep));
        {
            std::lock_guard<std::mutex> g(heard.mutex);
            EXPECT_EQ(heard.records[0].current, 0);
            EXPECT_FALSE(heard.records[0].replaceLast);
            EXPECT_TRUE(heard.records[1].replaceLast);
            EXPECT_EQ(heard.records[0].message, "Run  [ 0 / 4 ]");
            EXPECT_EQ(heard.records[afterStep].current, 3);
            EXPECT_TRUE(heard.records[afterStep].replaceLast);
        }
        // Silent while paused (one pulse may have been on its way).
        control.pause = true;
        std::this_thread::sleep_for(2 * interval);
        const size_t paused = heard.count();
        std::this_thread::sleep_for(5 * interval);
        EXPECT_EQ(heard.count(), paused);
        control.pause = false;
        ASSERT_TRUE(heard.more(paused));
        control.stop = true;
        std::this_thread::sleep_for(2 * interval);
        const size_t stopped = heard.count();
        std::this_thread::sleep_for(5 * interval);
        EXPECT_EQ(heard.count(), stopped);
        control.stop = false;
    }
    const size_t ended = heard.count();
    std::this_thread::sleep_for(5 * interval);
    EXPECT_EQ(heard.count(), ended);

    // Not needed: only the run's own messages reach the caller.
    Heard quiet;
    {
        VLT::detail::ProgressPulse pulse("Run", 4, control, &Heard::callback, &quiet, false, interval);
        std::this_thread::sleep_for(5 * interval);
        step(pulse, 1, 4, control);
        std::this_thread::sleep_for(5 * interval);
    }
    ASSERT_EQ(quiet.count(), 1u);
    EXPECT_EQ(quiet.records[0].current, 1);
    EXPECT_FALSE(VLT::detail::ProgressPulse::needed(160 * 3000));
    EXPECT_TRUE(VLT::detail::ProgressPulse::needed(10000ull * 2000ull));
}
