// A pause asked at any point of a cross-validation is held at the run's next
// check point, and once it is lifted the run ends with the numbers of a run
// never paused; a stop given while it holds ends the run with no check point
// passed after it. The points: before the run starts and at a spread of its
// progress messages, the last one included (asked once every fold has
// begun, before the fit on all samples, where that fit holds one), for
// every fold engine, k-fold and leave-one-out, unscaled and autoscaled, on
// one thread and on four. What the check points counted decides, not how
// long anything took.
#include "CrossValidationFamilies.h"
#include "LeaveOneOutCases.h"
#include "StopWhenHeld.h"

#include <mutex>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

// Counts the messages and asks for a pause with message number pauseAt.
struct Messages
{
    std::mutex lock;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    int count = 0, pauseAt = -1;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
    {
        auto* self = static_cast<Messages*>(user);
        std::lock_guard<std::mutex> g(self->lock);
        if (++self->count == self->pauseAt)
            self->control->pause = true;
    }
};

struct Threads
{
    unsigned short saved = gOpenMP_core_num.load();
    explicit Threads(unsigned short n) { gOpenMP_core_num = n; }
    ~Threads() { gOpenMP_core_num = saved; }
};

} // namespace

TEST(PauseAnywhere, EveryFoldEngineHoldsAPauseAndGoesOnWithTheSameNumbers)
{
    // Every message costs the run 10 ms: eight samples keep the runs short.
    const arma::uword n = 8;
    const arma::mat X = foldengine::structured(n, 8, 43);
    for (VLT::CV_Type type : {VLT::CV_LeaveOneOut, VLT::CV_Custom}) {
        const arma::Col<unsigned int> labels =
            type == VLT::CV_LeaveOneOut ? foldengine::eachAlone(n) : foldengine::interleaved(n, 4);
        for (CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
            const foldengine::Case c = foldengine::makeCase("case", X, scale, labels, true);
            for (unsigned short threads : {1, 4}) {
                Threads cap(threads);
                for (const foldengine::CvFamily& f : foldengine::cvFamilies(c, scale, type, false)) {
                    const std::string what = f.name + (type == VLT::CV_LeaveOneOut ? ", leave-one-out" : ", 4 folds")
                                           + (scale == CP::Scale_Std ? ", autoscaled" : "") + ", "
                                           + std::to_string(threads) + " threads";
                    VLT_VeltraneDLL_Control_Data quietControl;
                    Messages quiet;
                    quiet.control = &quietControl;
                    arma::vec expected;
                    ASSERT_EQ(f.run(quietControl, &Messages::callback, &quiet, &expected), VLT::Success) << what;
                    const int M = quiet.count;
                    ASSERT_GT(M, 0) << what;
                    for (int pauseAt : {0, (M + 1) / 2, M}) {
                        // Where the fit on all samples holds no check point, only a
                        // pause asked while a fold is still to begin is sure to be
                        // held: on one thread before the last message, on more
                        // threads (every fold may have begun at once) only before
                        // the run.
                        if (!f.fitHoldsPause && pauseAt != 0 && (pauseAt == M || threads > 1))
                            continue;
                        // A stop while held: from the start and once every fold has begun.
                        for (bool resume : {true, false}) {
                            if (!resume && pauseAt != 0 && pauseAt != M)
                                continue;
                            const std::string at = what + ", paused at message " + std::to_string(pauseAt)
                                                 + (resume ? ", lifted" : ", stopped");
                            VLT_VeltraneDLL_Control_Data control;
                            Messages messages;
                            messages.control = &control;
                            messages.pauseAt = pauseAt;
                            control.pause = pauseAt == 0;
                            arma::vec got;
                            const HeldRun h = stopWhenHeld(
                                control, [&] { return f.run(control, &Messages::callback, &messages, &got); },
                                resume);
                            EXPECT_TRUE(h.held) << at;
                            if (resume) {
                                ASSERT_EQ(h.result, VLT::Success) << at;
                                EXPECT_TRUE(arma::approx_equal(got, expected, "absdiff", 0.0)) << at;
                            } else {
                                EXPECT_EQ(h.result, VLT::Stopped) << at;
                                EXPECT_FALSE(h.passedAfterStop) << at;
                            }
                        }
                    }
                }
            }
        }
    }
}
