/*
 * Checks the protocol a long computation uses to report its steps and to be paused or stopped from
 * another thread. A caller takes a record from the shared pool, asks before a step whether it may
 * go on and reports after it; both calls read the same control flags and send through the same
 * callback. Recorder gathers what arrives, and the tests compare its texts and counts with the
 * return code, 0 to go on and -3 to stop. Where timing would be unreliable, the tests read the
 * process-wide check point counters, as differences, because other tests move them too.
 */
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Collects what a computation reports, from any thread.
struct Recorder
{
    // Guards seen, since callbacks may arrive from several threads. Tests read seen directly only
    // while no other thread can still report.
    std::mutex lock;
    std::vector<VLT_VeltraneDLL_CallBackFun_Data> seen;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        auto* self = static_cast<Recorder*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        // Stores a copy, because the sender's record is used again: by the next call with the same
        // record, or once the pool's ring comes round.
        self->seen.push_back(*data);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen.size();
    }
};

// For tests that compare English message text. The catalogue is one shared instance, so it is
// released afterwards and the chosen language does not leak into the next test.
class EnglishCatalogue : public ::testing::Test
{
protected:
    void SetUp() override { VLT::VeltraneDllLanguage::Instance()->setLanguage(1); }
    void TearDown() override { VLT::VeltraneDllLanguage::releaseInstance(); }
};

// A long computation written the way the library's algorithms use the protocol:
// check before each step, report after it, stop on -3.
int countedSteps(int steps, const VLT_VeltraneDLL_Control_Data& control, Recorder* recorder,
                 std::atomic<int>* done)
{
    const std::string title = "PCA Cross Validation";
    for (int i = 0; i < steps; ++i) {
        VLT_VeltraneDLL_CallBackFun_Data* rec = gMsgDataPool.getNextOne();
        // False only for step 0, so that a pause before the first step opens a new line instead of
        // replacing one this run never sent.
        if (VLT::Gfun::CheckCancleOrPause(i, steps, title, i != 0, *rec, control,
                                          &Recorder::callback, recorder) == VLT::Stopped)
            return VLT::Stopped;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Counted before the report, so a stop noticed by the report still leaves this step in the
        // count.
        ++*done;
        if (VLT::Gfun::ReportStepMsg(i + 1, steps, title, true, *rec, control,
                                     &Recorder::callback, recorder) == VLT::Stopped)
            return VLT::Stopped;
    }
    return VLT::Success;
}

} // namespace

TEST(ProgressRecord, ResetValues)
{
    VLT_VeltraneDLL_CallBackFun_Data d;
    EXPECT_EQ(d.total, 1);
    EXPECT_EQ(d.current, 0);
    EXPECT_FALSE(d.replaceLast);
    EXPECT_TRUE(d.title.empty());
    EXPECT_TRUE(d.matrices.empty());
    // Other tests rely on this: a default control means neither paused nor stopped.
    VLT_VeltraneDLL_Control_Data c;
    EXPECT_FALSE(c.pause.load());
    EXPECT_FALSE(c.stop.load());
}

TEST(ProgressPool, RecordAfterAFullRingIsTheFirstOneReset)
{
    VLT_VeltraneDLL_CallBackFun_Data_Pool pool;
    VLT_VeltraneDLL_CallBackFun_Data* first = pool.getNextOne();
    first->total = 9;
    first->current = 4;
    first->replaceLast = true;
    first->title = "t";
    first->message = "m";
    first->matrices["x"] = nullptr;
    // These 1023 calls and the first one use up the ring of 1024; none may hand out the first
    // record early. Call 1025 then returns it, with every field set above back at its reset value.
    for (int i = 1; i < 1024; ++i)
        EXPECT_NE(pool.getNextOne(), first);
    VLT_VeltraneDLL_CallBackFun_Data* again = pool.getNextOne();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->total, 1);
    EXPECT_EQ(again->current, 0);
    EXPECT_FALSE(again->replaceLast);
    EXPECT_TRUE(again->title.empty());
    EXPECT_TRUE(again->message.empty());
    EXPECT_TRUE(again->matrices.empty());
}

TEST_F(EnglishCatalogue, StepMessageCarriesTheCounts)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT_VeltraneDLL_CallBackFun_Data data;
    Recorder rec;
    EXPECT_EQ(VLT::Gfun::ReportStepMsg(3, 10, "PCA Cross Validation", true, data, control,
                                       &Recorder::callback, &rec), 0);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.seen[0].message, "PCA Cross Validation  [ 3 / 10 ]");
    EXPECT_EQ(rec.seen[0].current, 3);
    EXPECT_EQ(rec.seen[0].total, 10);
    EXPECT_TRUE(rec.seen[0].replaceLast);
    EXPECT_EQ(rec.seen[0].title, "PCA Cross Validation");

    // Counts outside the range are printed as given, not clamped or refused. The same record is
    // used again, so its earlier text must be overwritten.
    EXPECT_EQ(VLT::Gfun::ReportStepMsg(-1, 2, "T", false, data, control, &Recorder::callback, &rec), 0);
    EXPECT_EQ(rec.seen.back().message, "T  [ -1 / 2 ]");
}

TEST(Progress, NoCallbackOrUserLeavesTheRecordAlone)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT_VeltraneDLL_CallBackFun_Data data;
    data.message = "before";
    Recorder rec;
    const unsigned long long throttles = VLT::gCheckPoints.throttles.load();
    EXPECT_EQ(VLT::Gfun::ReportStepMsg(1, 2, "x", false, data, control, nullptr, &rec), 0);
    EXPECT_EQ(VLT::Gfun::ReportStepMsg(1, 2, "x", false, data, control, &Recorder::callback, nullptr), 0);
    // Nothing sent, so the pause that spaces out messages is not taken either.
    EXPECT_EQ(VLT::gCheckPoints.throttles.load(), throttles);
    EXPECT_EQ(data.message, "before");
    EXPECT_EQ(rec.count(), 0u);
}

TEST(Progress, StopWinsAtOnceWithoutTouchingTheRecord)
{
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    // Both flags are set and nothing clears the pause: a check that looked at pause before stop
    // would wait here forever.
    control.pause = true;
    VLT_VeltraneDLL_CallBackFun_Data data;
    data.message = "before";
    Recorder rec;
    EXPECT_EQ(VLT::Gfun::ReportStepMsg(1, 2, "x", false, data, control, &Recorder::callback, &rec), -3);
    EXPECT_EQ(VLT::Gfun::CheckCancleOrPause(1, 2, "x", false, data, control, &Recorder::callback, &rec), -3);
    EXPECT_EQ(data.message, "before");
    EXPECT_EQ(rec.count(), 0u);
}

TEST(Progress, CheckWhileRunningIsSilent)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT_VeltraneDLL_CallBackFun_Data data;
    Recorder rec;
    EXPECT_EQ(VLT::Gfun::CheckCancleOrPause(1, 2, "x", false, data, control, &Recorder::callback, &rec), 0);
    EXPECT_EQ(rec.count(), 0u);
    EXPECT_TRUE(data.message.empty());
}

TEST_F(EnglishCatalogue, PauseSendsOneMessageAndContinues)
{
    VLT_VeltraneDLL_Control_Data control;
    control.pause = true;
    VLT_VeltraneDLL_CallBackFun_Data data;
    Recorder rec;
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        control.pause = false;
    });
    // Read before the call, so that the checks below see exactly one hold and one passed check
    // point from it.
    const unsigned long long held = VLT::gCheckPoints.held.load(), passed = VLT::gCheckPoints.passed.load();
    const auto t0 = std::chrono::steady_clock::now();
    const int r = VLT::Gfun::CheckCancleOrPause(2, 7, "PLS Cross Validation", true, data, control,
                                                &Recorder::callback, &rec);
    const auto waited = std::chrono::steady_clock::now() - t0;
    // Joined before the ASSERT below, which returns on failure: destroying a thread that is still
    // joinable ends the program.
    releaser.join();
    EXPECT_EQ(r, 0);
    EXPECT_GE(waited, std::chrono::milliseconds(350));
    // One hold, and the check goes on once the flag is cleared; how soon it
    // wakes is measured by bench_stop_latency.
    EXPECT_EQ(VLT::gCheckPoints.held.load(), held + 1);
    EXPECT_EQ(VLT::gCheckPoints.passed.load(), passed + 1);
    EXPECT_FALSE(control.pause.load());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.seen[0].message, "PLS Cross Validation  [ 2 / 7 ]  (Paused)");
    EXPECT_EQ(rec.seen[0].current, 2);
    EXPECT_EQ(rec.seen[0].total, 7);
    EXPECT_TRUE(rec.seen[0].replaceLast);
}

TEST(Progress, PausedMessageInChinese)
{
    VLT::VeltraneDllLanguage::releaseInstance();
    VLT::VeltraneDllLanguage::Instance()->setLanguage(VLT::VeltraneDllLanguage::Chinese);
    VLT_VeltraneDLL_Control_Data control;
    control.pause = true;
    VLT_VeltraneDLL_CallBackFun_Data data;
    Recorder rec;
    // The pause is never lifted here. Stop alone must end the wait, and the call then returns -3
    // although its paused message was already sent.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        control.stop = true;
    });
    EXPECT_EQ(VLT::Gfun::CheckCancleOrPause(1, 3, "T", false, data, control, &Recorder::callback, &rec), -3);
    stopper.join();
    // Later tests start from the default language again.
    VLT::VeltraneDllLanguage::releaseInstance();
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.seen[0].message, "T  [ 1 / 3 ]  （暂停）");
}

TEST(Progress, PauseWithoutCallbackStillWaits)
{
    VLT_VeltraneDLL_Control_Data control;
    control.pause = true;
    VLT_VeltraneDLL_CallBackFun_Data data;
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        control.pause = false;
    });
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(VLT::Gfun::CheckCancleOrPause(1, 2, "x", false, data, control, nullptr, nullptr), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    releaser.join();
    // With no callback there is nobody to tell, so the hold leaves the record unwritten.
    EXPECT_TRUE(data.message.empty());
}

TEST_F(EnglishCatalogue, LongComputationReportsPausesContinuesAndStops)
{
    VLT_VeltraneDLL_Control_Data control;
    Recorder rec;
    std::atomic<int> done{0};

    // Runs to the end: one report per step, the last one "[ 20 / 20 ]".
    EXPECT_EQ(countedSteps(20, control, &rec, &done), 0);
    EXPECT_EQ(done.load(), 20);
    ASSERT_EQ(rec.count(), 20u);
    EXPECT_EQ(rec.seen.back().message, "PCA Cross Validation  [ 20 / 20 ]");

    // Paused half-way, continued, then stopped: no step runs while paused.
    rec.seen.clear();
    done = 0;
    int result = 1;
    std::thread worker([&] { result = countedSteps(400, control, &rec, &done); });
    // Waits for five finished steps so that the pause falls inside the run, not before it.
    while (done.load() < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    control.pause = true;
    // Gives a step that had already passed its check time to finish before the count is taken. The
    // 250 ms that follow would fit up to 50 steps of 5 ms, so an unchanged count shows the hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const int atPause = done.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(done.load(), atPause);
    control.pause = false;
    // Three more steps prove that the run resumed before it is stopped.
    while (done.load() < atPause + 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    control.stop = true;
    // The join also makes result and seen, both written by the worker, readable here without a
    // lock.
    worker.join();
    EXPECT_EQ(result, -3);
    EXPECT_LT(done.load(), 400);

    int paused = 0;
    // "(Paused)" has 8 characters. For a shorter message size() - 8 would wrap round to a huge
    // position and compare would throw, so the length is tested first.
    for (const auto& m : rec.seen)
        if (m.message.size() > 8 && m.message.compare(m.message.size() - 8, 8, "(Paused)") == 0)
            ++paused;
    EXPECT_EQ(paused, 1);
}

TEST(Progress, ParallelLoopStopsEveryWorker)
{
    VLT_VeltraneDLL_Control_Data control;
    Recorder rec;
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};
    const int steps = 2000;
#pragma omp parallel for num_threads(VLT::openmpThreadCount())
    for (int i = 0; i < steps; ++i) {
        // Each iteration takes its own record, so workers do not write into a common one.
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        if (VLT::Gfun::CheckCancleOrPause(done.load(), steps, "x", true, *record, control,
                                          &Recorder::callback, &rec) == VLT::Stopped) {
            stopped = true;
            // An OpenMP loop cannot be left with break, so the remaining iterations still run, but
            // each ends at its check.
            continue;
        }
        // The atomic increment gives each value to one iteration, so exactly one sees 10 and sets
        // the flag.
        if (++done == 10)
            control.stop = true;
    }
    EXPECT_TRUE(stopped.load());
    // Workers already past their check still add to done, so it may end a little above 10; the
    // test asks only that the loop was cut short.
    EXPECT_LT(done.load(), steps);
}
