// Records between the step messages of a long run: none for a small run, one
// at once when a pause holds a check point, the step under way once the last
// record is old.
#include "core/RunningProgress.h"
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

struct Records
{
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<bool> replaceLast;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Records*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        self->replaceLast.push_back(d->replaceLast);
    }
};

} // namespace

TEST(RunningProgress, PausedRecordAtOnceAndTheStepWhenTheLastRecordIsOld)
{
    const std::string paused = VLT::VeltraneDllLanguage::Instance()->getString("(Paused)");
    EXPECT_FALSE(VLT::detail::RunningProgress::needed(600, 330));
    EXPECT_TRUE(VLT::detail::RunningProgress::needed(10000, 2000));
    EXPECT_TRUE(VLT::detail::RunningProgress::needed(2000, 10000));

    // Off: check points only wait and stop.
    {
        VLT_VeltraneDLL_Control_Data control;
        Records r;
        VLT::detail::RunningProgress off(10, "Run", control, &Records::callback, &r, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        EXPECT_FALSE(off.check());
        control.stop = true;
        EXPECT_TRUE(off.check());
        EXPECT_TRUE(r.messages.empty());
    }

    // The first check point sends the step at once, the next ones only once
    // that record is old.
    VLT_VeltraneDLL_Control_Data control;
    Records r;
    VLT::detail::RunningProgress on(10, "Run", control, &Records::callback, &r, true);
    EXPECT_FALSE(on.check());
    EXPECT_FALSE(on.check());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Run  [ 0 / 10 ]");
    EXPECT_FALSE(r.replaceLast[0]);   // the run's first record
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    on.finished(3);
    EXPECT_FALSE(on.check());
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1], "Run  [ 3 / 10 ]");
    EXPECT_TRUE(r.replaceLast[1]);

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
        std::lock_guard<std::mutex> g(r.mutex);
        return std::count_if(r.messages.begin(), r.messages.end(),
                             [&](const std::string& m) { return m.find(paused) != std::string::npos; });
    };
    EXPECT_EQ(pausedRecords(), 1);
    EXPECT_EQ(went.load(), 0);
    control.pause = false;
    a.join();
    b.join();
    EXPECT_EQ(went.load(), 2);
    EXPECT_EQ(pausedRecords(), 1);
    control.stop = true;
    EXPECT_TRUE(on.check());
}
