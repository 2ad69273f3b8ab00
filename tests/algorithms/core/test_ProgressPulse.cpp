// The pulse of a long run's progress line: the last step again where the run
// has said nothing for an interval, never while paused or stopped, never
// after the run; a run too small for it sees only its own messages. Its
// check points send the first record at once and one record when a pause
// holds them.
#include "core/ProgressPulse.h"
#include "core/VeltraneDllLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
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
    EXPECT_FALSE(VLT::detail::ProgressPulse::needed(160, 3000));
    EXPECT_FALSE(VLT::detail::ProgressPulse::needed(600, 330));
    EXPECT_TRUE(VLT::detail::ProgressPulse::needed(10000, 2000));
    EXPECT_TRUE(VLT::detail::ProgressPulse::needed(2000, 10000));
    // Few elements, but a cross-product of a second.
    EXPECT_TRUE(VLT::detail::ProgressPulse::needed(1000, 1000));
}

TEST(ProgressPulse, CheckPointsSendTheFirstRecordAtOnceAndOneWhenAPauseHolds)
{
    const std::string paused = VLT::VeltraneDllLanguage::Instance()->getString("(Paused)");
    auto messages = [](Heard& h) {
        std::lock_guard<std::mutex> g(h.mutex);
        std::vector<std::string> m;
        for (const auto& r : h.records)
            m.push_back(r.message);
        return m;
    };

    // Off: check points only wait and stop.
    {
        VLT_VeltraneDLL_Control_Data control;
        Heard h;
        VLT::detail::ProgressPulse off("Run", 10, control, &Heard::callback, &h, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        EXPECT_FALSE(off.check());
        control.stop = true;
        EXPECT_TRUE(off.check());
        EXPECT_EQ(h.count(), 0u);
    }

    // The first check point sends the step at once, the next ones not while
    // that record is fresh (an interval the test never reaches).
    VLT_VeltraneDLL_Control_Data control;
    Heard h;
    VLT::detail::ProgressPulse on("Run", 10, control, &Heard::callback, &h, true, std::chrono::hours(1));
    EXPECT_FALSE(on.check());
    EXPECT_FALSE(on.check());
    on.finished(3);
    EXPECT_FALSE(on.check());
    ASSERT_EQ(h.count(), 1u);
    EXPECT_EQ(messages(h)[0], "Run  [ 0 / 10 ]");
    EXPECT_FALSE(h.records[0].replaceLast);   // the run's first record

    // A pause: one record from the first check point it holds, none from
    // the others, and they all go on once it is lifted.
    control.pause = true;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    std::atomic<int> went{0};
    std::thread a([&] { went += on.check() ? 0 : 1; });
    std::thread b([&] { went += on.check() ? 0 : 1; });
    while (VLT::gCheckPoints.held.load() < heldBefore + 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto pausedRecords = [&] {
        const std::vector<std::string> m = messages(h);
        return std::count_if(m.begin(), m.end(),
                             [&](const std::string& x) { return x.find(paused) != std::string::npos; });
    };
    EXPECT_EQ(pausedRecords(), 1);
    EXPECT_EQ(messages(h).back(), "Run  [ 3 / 10 ]  " + paused);
    EXPECT_TRUE(h.records.back().replaceLast);
    EXPECT_EQ(went.load(), 0);
    control.pause = false;
    a.join();
    b.join();
    EXPECT_EQ(went.load(), 2);
    EXPECT_EQ(pausedRecords(), 1);
    control.stop = true;
    EXPECT_TRUE(on.check());
}

TEST(ProgressPulse, ACheckPointSendsTheStepUnderWayOnceTheLastRecordIsOld)
{
    VLT_VeltraneDLL_Control_Data control;
    Heard h;
    // Whichever of the pulse and a check point finds the line quiet first
    // sends the step under way, replacing the line.
    VLT::detail::ProgressPulse on("Run", 10, control, &Heard::callback, &h, true, std::chrono::milliseconds(20));
    EXPECT_FALSE(on.check());
    ASSERT_EQ(h.count(), 1u);
    on.finished(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_FALSE(on.check());
    ASSERT_GE(h.count(), 2u);
    std::lock_guard<std::mutex> g(h.mutex);
    EXPECT_EQ(h.records.back().message, "Run  [ 3 / 10 ]");
    EXPECT_TRUE(h.records.back().replaceLast);
}
