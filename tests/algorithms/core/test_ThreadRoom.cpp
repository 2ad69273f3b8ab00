// A run that the system does not give every thread it would take goes on
// with the threads there are: the OpenMP runtime ends the whole process when
// a thread of a team cannot start, so the library never asks it for more.
// Each run goes in a child process that is short of threads, and must end
// with the numbers of the same run without a limit.

#include "ThreadLimit.h"
#include "MemoryLimit.h"

#include "core/ProgressPulse.h"
#include "core/ThreadRoom.h"
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pls/PLS1CrossValidation.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <functional>

namespace {

// Every region of a small run on the most threads the cap allows.
struct ManyThreads
{
    const unsigned short cores = gOpenMP_core_num.load();
    const double grain = VLT::gWorkPerThread.load();
    explicit ManyThreads(unsigned short n)
    {
        gOpenMP_core_num = n;
        VLT::gWorkPerThread = 0.0;
    }
    ~ManyThreads()
    {
        gOpenMP_core_num = cores;
        VLT::gWorkPerThread = grain;
    }
};

arma::Col<unsigned int> folds(arma::uword n, unsigned k)
{
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % k);
    return index;
}

// Within rounding of the summation order, which the BLAS library's thread
// count may change: eps times the samples (40) times the condition of these
// well-conditioned random blocks (under 1e3), with a margin of 100.
bool near(const arma::mat& a, const arma::mat& b)
{
    if (a.n_rows != b.n_rows || a.n_cols != b.n_cols || !a.is_finite())
        return false;
    const double scale = std::max(1.0, arma::abs(b).max());
    return arma::abs(a - b).max() <= 1e-9 * scale;
}

struct Data
{
    arma::mat X, y;
    Data()
    {
        arma::arma_rng::set_seed(157);
        X = arma::randu(40, 12);
        y = X * arma::linspace<arma::vec>(1.0, 2.0, 12) + 0.01 * arma::randn(40, 1);
    }
};

VLT::Result plsRun(const Data& d, VLT::PLS1::PLS1_Model& model)
{
    const VLT_VeltraneDLL_Control_Data control;
    return VLT::PLS1::pls(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0}, model, 4,
                          VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, folds(d.X.n_rows, 5),
                          VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                          control, nullptr, nullptr);
}

VLT::Result pcaRun(const Data& d, VLT::PCA::PCA_Model& model)
{
    const VLT_VeltraneDLL_Control_Data control;
    return VLT::PCA::pca(d.X, arma::ones<arma::rowvec>(d.X.n_cols), VLT::PCA::PCA_NIPALS, 4, model,
                         VLT::CV_Systematic123123, 5, 1, folds(d.X.n_rows, 5), VLT::CDataPretreat::Center_Mean,
                         VLT::CDataPretreat::Scale_None, false, control, nullptr, nullptr);
}

struct Shortage
{
    const char* name;
    // Runs a step in a child short of threads.
    std::function<QString(const std::function<QString()>&, int want)> apply;
};

} // namespace

TEST(ThreadRoom, RunsShortOfThreadsEndWithTheirNumbers)
{
    const int want = std::min(4, static_cast<int>(get_CPU_Core_Num()));
    if (want < 2)
        GTEST_SKIP() << "one processor";
    ManyThreads many(static_cast<unsigned short>(want));
    const Data d;
    VLT::PLS1::PLS1_Model pls;
    ASSERT_EQ(plsRun(d, pls), VLT::Success);
    VLT::PCA::PCA_Model pca;
    ASSERT_EQ(pcaRun(d, pca), VLT::Success);

    const std::function<QString()> runs[] = {
        [&] {
            VLT::PLS1::PLS1_Model m;
            const VLT::Result r = plsRun(d, m);
            if (r != VLT::Success)
                return QStringLiteral("PLS failed with %1").arg(r);
            return near(m.YPredictedValidation, pls.YPredictedValidation)
                           && near(m.regcoef_original_all, pls.regcoef_original_all)
                       ? QStringLiteral("ok")
                       : QStringLiteral("PLS numbers differ");
        },
        [&] {
            VLT::PCA::PCA_Model m;
            const VLT::Result r = pcaRun(d, m);
            if (r != VLT::Success)
                return QStringLiteral("PCA failed with %1").arg(r);
            return near(m.HotellingT2Validation, pca.HotellingT2Validation)
                           && near(m.explained_X_TotalVariance, pca.explained_X_TotalVariance)
                       ? QStringLiteral("ok")
                       : QStringLiteral("PCA numbers differ");
        },
    };
    const Shortage shortages[] = {
        {"no thread at all", [](const std::function<QString()>& step, int) { return ThreadLimit::run(step, 0); }},
        {"one thread too few",
         [](const std::function<QString()>& step, int threads) { return ThreadLimit::run(step, threads - 2); }},
        // Less than two more threads' stacks.
        {"20 MB of address space",
         [](const std::function<QString()>& step, int) {
             return MemoryLimit::applies() ? ThreadLimit::withSpareAddressSpace(step, 20ull << 20)
                                           : QStringLiteral("ok");
         }},
    };
    for (const Shortage& s : shortages) {
        for (const auto& run : runs) {
            const QString answer = s.apply(run, want);
            if (answer == ThreadLimit::unlimited())
                continue;
            EXPECT_EQ(answer.toStdString(), "ok") << s.name;
        }
    }
}

// The count a region gets: all it asks for without a limit, never more than
// the threads the limit leaves, and at least the calling thread.
TEST(ThreadRoom, ARegionAsksForNoMoreThanTheLimitLeaves)
{
    EXPECT_EQ(VLT::detail::startableThreads(0), 1);
    EXPECT_EQ(VLT::detail::startableThreads(1), 1);
    rlimit space{}, tasks{};
    getrlimit(RLIMIT_AS, &space);
    getrlimit(RLIMIT_NPROC, &tasks);
    // Far from the limit on the user's processes, as by the system's default
    // (tens of thousands, where a system runs hundreds of tasks).
    if (space.rlim_cur == RLIM_INFINITY && tasks.rlim_cur >= 10000) {
        EXPECT_EQ(VLT::detail::startableThreads(6), 6);
    }
    const auto count = [](int extra) {
        return ThreadLimit::run([] { return QString::number(VLT::detail::startableThreads(6)); }, extra);
    };
    for (const int extra : {0, 2}) {
        const QString answer = count(extra);
        if (answer == ThreadLimit::unlimited())
            continue;
        // A child of root runs as a user of its own; another user's other
        // processes may start or end meanwhile.
        if (extra == 0 || getuid() == 0) {
            EXPECT_EQ(answer.toStdString(), std::to_string(1 + extra)) << extra;
        } else {
            EXPECT_GE(answer.toInt(), 1) << answer.toStdString();
            EXPECT_LE(answer.toInt(), 6) << answer.toStdString();
        }
    }
}

// A run's progress pulse that the system gives no thread is left out: the
// run's own messages pass straight to the caller.
TEST(ThreadRoom, APulseWithoutAThreadLeavesTheMessagesToTheRun)
{
    const QString answer = ThreadLimit::run(
        [] {
            const VLT_VeltraneDLL_Control_Data control;
            int heard = 0;
            const ProgressCallback callback = [](void* user, const VLT_VeltraneDLL_CallBackFun_Data*) {
                ++*static_cast<int*>(user);
            };
            VLT::detail::ProgressPulse pulse("Step", 2, control, callback, &heard, true);
            VLT_VeltraneDLL_CallBackFun_Data record;
            pulse.callback()(pulse.user(), &record);
            return QStringLiteral("%1 %2").arg(pulse.callback() == callback ? "direct" : "pulsed").arg(heard);
        },
        0);
    if (answer == ThreadLimit::unlimited())
        GTEST_SKIP() << answer.toStdString();
    EXPECT_EQ(answer.toStdString(), "direct 1");
}
