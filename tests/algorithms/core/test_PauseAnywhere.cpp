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
#include "PauseAtShares.h"
#include "StopWhenHeld.h"

#include <algorithm>
#include <functional>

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

// The check points a run passes before its first fold's message: with the
// run's results in `out`.
unsigned long long checkPointsBeforeFirstFold(const foldengine::CvFamily& f, arma::vec* out)
{
    struct First
    {
        unsigned long long atFirst = 0;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
        {
            auto* self = static_cast<First*>(user);
            if (self->atFirst == 0)
                self->atFirst = VLT::gCheckPoints.passed.load();
        }
    } first;
    VLT_VeltraneDLL_Control_Data quiet;
    const unsigned long long start = VLT::gCheckPoints.passed.load();
    EXPECT_EQ(f.run(quiet, &First::callback, &first, out), VLT::Success);
    return first.atFirst > start ? first.atFirst - start : 0;
}

// Each of the named k-fold families on a tall table of 300 and of 600
// columns, on 1 and 4 threads: body(narrow, wide).
void forTallKernelFamilies(int seed, const std::vector<std::string>& kernels,
                           const std::function<void(const foldengine::CvFamily&, const foldengine::CvFamily&)>& body)
{
    const arma::uword n = 1000;
    const auto families = [n, seed](arma::uword p) {
        const foldengine::Case c = foldengine::makeCase("tall", foldengine::structured(n, p, seed), CP::Scale_None,
                                                        foldengine::interleaved(n, 4), false);
        return foldengine::cvFamilies(c, CP::Scale_None, VLT::CV_Custom, false);
    };
    const std::vector<foldengine::CvFamily> narrow = families(300), wide = families(600);
    for (unsigned short threads : {1, 4}) {
        Threads cap(threads);
        for (arma::uword i = 0; i < wide.size(); ++i) {
            if (std::find(kernels.begin(), kernels.end(), wide[i].name) == kernels.end())
                continue;
            SCOPED_TRACE(wide[i].name + ", " + std::to_string(threads) + " threads");
            body(narrow[i], wide[i]);
        }
    }
}

// A pause at each share of the run's check points holds, and the run goes on
// to the numbers of a run never paused.
void expectPausesHeldWithTheSameNumbers(const foldengine::CvFamily& f, const arma::vec& expected,
                                        const std::vector<double>& shares)
{
    int differing = 0;
    const auto runs = pauseAndStopAtShares(
        [&](const VLT_VeltraneDLL_Control_Data& control) {
            arma::vec got;
            const VLT::Result r = f.run(control, nullptr, nullptr, &got);
            if (r == VLT::Success && !arma::approx_equal(got, expected, "absdiff", 0.0))
                ++differing;
            return r;
        },
        shares);
    expectHeldAtShares(runs);
    EXPECT_EQ(differing, 0);
}

TEST(PauseAnywhere, KernelFoldsHoldAPauseInsideTheirCrossProducts)
{
    // Tall enough that every k-fold family takes its folds from one set of
    // cross-products, and wide enough that X'X is several blocks. The passes
    // over the table before the first fold ends hold check points spaced by
    // work: twice the columns, more of them.
    forTallKernelFamilies(51, {"PLS1", "PLS-DA", "PLS2", "PLS2-DA", "OPLS", "OPLS-DA", "OPLS2", "OPLS2-DA"},
                          [](const foldengine::CvFamily& narrow, const foldengine::CvFamily& f) {
                              // 600 columns are 3 blocks of X'X's 256 where 300 are 2:
                              // three blocks more of the upper triangle at the least.
                              arma::vec expected;
                              const unsigned long long few = checkPointsBeforeFirstFold(narrow, nullptr);
                              const unsigned long long more = checkPointsBeforeFirstFold(f, &expected);
                              EXPECT_GE(more, few + 3) << few << " and " << more << " check points";
                              expectPausesHeldWithTheSameNumbers(f, expected, {0.0, 0.1, 0.25, 0.5, 0.75, 0.9});
                          });
}

// The check points a run passes from the message that its last fold ended
// until it returns (the fit on all samples), and the share of the run's
// check points passed before that message.
struct FitCheckPoints
{
    unsigned long long inFit = 0;
    double before = 1.0;
};

FitCheckPoints checkPointsOfTheFit(const foldengine::CvFamily& f, arma::vec* out)
{
    struct Last
    {
        unsigned long long atLast = 0;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
        {
            auto* self = static_cast<Last*>(user);
            if (self->atLast == 0 && data->current == data->total)
                self->atLast = VLT::gCheckPoints.passed.load();
        }
    } last;
    VLT_VeltraneDLL_Control_Data quiet;
    const unsigned long long start = VLT::gCheckPoints.passed.load();
    EXPECT_EQ(f.run(quiet, &Last::callback, &last, out), VLT::Success);
    const unsigned long long end = VLT::gCheckPoints.passed.load();
    FitCheckPoints c;
    if (last.atLast > start && end > last.atLast) {
        c.inFit = end - last.atLast;
        c.before = static_cast<double>(last.atLast - start) / static_cast<double>(end - start);
    }
    return c;
}

TEST(PauseAnywhere, TheFitOnAllSamplesHoldsAPauseInsideItsPassesOverTheTable)
{
    // The fit after the folds passes over the whole table several times
    // (sums of squares, products with the weights and scores, deviations):
    // each pass holds check points by blocks of columns, so twice the
    // columns bring more of them. 600 columns are 38 of X'W's blocks of 16
    // where 300 are 19: one such pass alone adds 19.
    forTallKernelFamilies(53, {"PLS2", "OPLS", "OPLS-DA", "OPLS2-DA"},
                          [](const foldengine::CvFamily& narrow, const foldengine::CvFamily& f) {
                              arma::vec expected;
                              const FitCheckPoints few = checkPointsOfTheFit(narrow, nullptr);
                              const FitCheckPoints more = checkPointsOfTheFit(f, &expected);
                              EXPECT_GE(more.inFit, few.inFit + 19) << few.inFit << " and " << more.inFit
                                                                    << " check points";
                              // Shares of the run's check points that fall inside the fit.
                              std::vector<double> shares;
                              for (double s : {0.05, 0.25, 0.5, 0.75, 0.9})
                                  shares.push_back(more.before + s * (1.0 - more.before));
                              expectPausesHeldWithTheSameNumbers(f, expected, shares);
                          });
}
