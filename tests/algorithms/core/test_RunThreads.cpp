#include "ManyBlasThreads.h"

#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1FoldRun.h"
#include "pls/PLSDAFit.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct CoreCap
{
    int before = ::gOpenMP_core_num.load();
    explicit CoreCap(unsigned short n) { ::gOpenMP_core_num = n; }
    ~CoreCap() { ::gOpenMP_core_num = before; }
};

std::mutex gSeenMutex;
std::set<std::thread::id> gSeen;
void recordFold(unsigned int)
{
    std::lock_guard<std::mutex> lock(gSeenMutex);
    gSeen.insert(std::this_thread::get_id());
}

} // namespace

// A small run takes one thread for every region and for BLAS, and gives both
// back when it ends; a large one keeps what the cap allows for its regions
// and BLAS on one thread beside them.
TEST(RunThreads, SmallRunIsSerialAndEndsRestoringTheCounts)
{
    if (VLT::openmpThreadCount() < 2)
        GTEST_SKIP() << "one processor";
    ManyBlasThreads blas(4);
    const int outside = VLT::openmpThreadCount();
    const int blasOutside = VLT::detail::blasThreadCount();
    {
        VLT::detail::RunThreads run(1.0e3, 1.0e3);
        EXPECT_EQ(run.threads(), 1);
        EXPECT_EQ(VLT::openmpThreadCount(), 1);
        EXPECT_EQ(VLT::threadsFor(1.0e12), 1);
        if (blasOutside > 0) {
            EXPECT_EQ(VLT::detail::blasThreadCount(), 1);
        }
        {
            // A nested run never widens the outer decision.
            VLT::detail::RunThreads inner(1.0e12, 1.0e12);
            EXPECT_EQ(inner.threads(), 1);
            EXPECT_EQ(VLT::openmpThreadCount(), 1);
        }
        EXPECT_EQ(VLT::openmpThreadCount(), 1);
        // Another thread's regions are not this run's.
        int other = 0;
        std::thread([&] { other = VLT::openmpThreadCount(); }).join();
        EXPECT_EQ(other, outside);
    }
    EXPECT_EQ(VLT::openmpThreadCount(), outside);
    EXPECT_EQ(VLT::detail::blasThreadCount(), blasOutside);
    {
        VLT::detail::RunThreads run(1.0e12, 1.0e12);
        EXPECT_EQ(run.threads(), outside);
        EXPECT_EQ(VLT::openmpThreadCount(), outside);
        if (blasOutside > 0) {
            EXPECT_EQ(VLT::detail::blasThreadCount(), 1);
        }
    }
    EXPECT_EQ(VLT::detail::blasThreadCount(), blasOutside);
}

// A whole run takes a team only from RunGrains grains of work on, and then
// the team its work earns.
TEST(RunThreads, WholeRunsTakeATeamFromRunGrainsOn)
{
    CoreCap cap(8);
    if (VLT::openmpThreadCount() < 8)
        GTEST_SKIP() << "fewer than eight processors";
    const double grain = VLT::gWorkPerThread.load();
    struct Row
    {
        double grains;
        int threads;
    };
    for (const Row& r : {Row{0.0, 1}, Row{VLT::RunGrains - 1.0, 1}, Row{VLT::RunGrains, 8}, Row{1.0e9, 8}}) {
        EXPECT_EQ(VLT::threadsForRun(r.grains * grain), r.threads) << r.grains;
        VLT::detail::RunThreads run(VLT::detail::WholeRun{}, r.grains * grain, 1.0);
        EXPECT_EQ(run.threads(), r.threads) << r.grains;
        EXPECT_EQ(VLT::openmpThreadCount(), r.threads) << r.grains;
    }
}

// A 40 x 12 two-class cross-validation runs every fold's check point on the
// calling thread, even with eight threads allowed and BLAS given four.
TEST(RunThreads, SmallPlsdaCrossValidationRunsOnTheCallingThread)
{
    CoreCap cap(8);
    ManyBlasThreads blas(4);
    arma::arma_rng::set_seed(7);
    arma::mat X(40, 12, arma::fill::randn);
    arma::mat y(40, 1);
    for (arma::uword i = 0; i < 40; ++i) {
        y(i) = i % 2 == 0 ? 1.0 : -1.0;
        X(i, 0) += 2.0 * y(i);
    }
    arma::Col<unsigned int> index(40);
    for (arma::uword i = 0; i < 40; ++i)
        index(i) = static_cast<unsigned int>(i % 10 + 1);
    gSeen.clear();
    VLT::PLS1::detail::gPlsdaFoldTestHook = recordFold;
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_LDA model;
    const VLT::Result r = VLT::PLS1::plslda(X, y, arma::ones<arma::rowvec>(12), model, 3, VLT::CV_Systematic123123,
                                            VLT::CV_Y_Original, 10, 1, index, VLT::CDataPretreat::Center_Mean,
                                            VLT::CDataPretreat::Scale_None, 0, VLT::PLS1::PLS_NIPALS, control,
                                            nullptr, nullptr);
    VLT::PLS1::detail::gPlsdaFoldTestHook = nullptr;
    ASSERT_EQ(r, VLT::Success);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(*gSeen.begin(), std::this_thread::get_id());
}

// A step caps the regions it opens by its own work, inside the run's cap and
// never above it, and gives the run's cap back when it ends.
TEST(RunThreads, StepsTakeTheThreadsTheirWorkEarns)
{
    CoreCap cap(8);
    if (VLT::openmpThreadCount() < 2)
        GTEST_SKIP() << "one processor";
    const int outside = VLT::openmpThreadCount();
    {
        VLT::detail::RunThreads run(1.0e12, 1.0);
        {
            VLT::detail::StepThreads small(1.0e3);
            EXPECT_EQ(small.threads(), 1);
            EXPECT_EQ(VLT::openmpThreadCount(), 1);
        }
        EXPECT_EQ(VLT::openmpThreadCount(), outside);
        VLT::detail::StepThreads large(1.0e12);
        EXPECT_EQ(VLT::openmpThreadCount(), outside);
    }
    {
        VLT::detail::RunThreads run(1.0e3, 1.0);
        VLT::detail::StepThreads large(1.0e12);
        EXPECT_EQ(large.threads(), 1);
    }
    EXPECT_EQ(VLT::openmpThreadCount(), outside);
}

namespace {
std::mutex gCheckMutex;
std::set<std::thread::id> gCheckThreads;
void recordCheckPoint(unsigned long long)
{
    std::lock_guard<std::mutex> lock(gCheckMutex);
    gCheckThreads.insert(std::this_thread::get_id());
}

struct WorkGrain
{
    double before = VLT::gWorkPerThread.load();
    explicit WorkGrain(double g) { VLT::gWorkPerThread = g; }
    ~WorkGrain()
    {
        VLT::gWorkPerThread = before;
        VLT::watchCheckPoints(nullptr);
    }
};
} // namespace

// A run large enough for several threads whose every pass over the data is
// small (many components of a narrow table): each pass is a region of its
// own, and would wake the whole team for a fraction of a millisecond's work,
// so every pass, and so every check point, stays on the calling thread.
// Grain 2e6: the run (2 n p (p + A) = 1.56e7) earns 7 threads as one step, a
// component's pass with the ten folds' vectors (2 n p K = 2.4e6), the working
// copy and the projections of the left-out rows (2 n p A = 1.2e6) earn one
// each; as a whole run it comes to less than RunGrains grains.
TEST(RunThreads, SmallPassesOfALargerRunStayOnTheCallingThread)
{
    CoreCap cap(8);
    ManyBlasThreads blas(4);
    if (VLT::openmpThreadCount() < 2)
        GTEST_SKIP() << "one processor";
    WorkGrain grain(2.0e6);
    const arma::uword n = 2000, p = 60, A = 5;
    arma::arma_rng::set_seed(11);
    arma::mat X(n, p, arma::fill::randn);
    arma::mat y(n, 1);
    for (arma::uword i = 0; i < n; ++i) {
        y(i) = i % 2 == 0 ? 1.0 : -1.0;
        X(i, i % p) += 1.5 * y(i);
    }
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % 10 + 1);
    {
        VLT::detail::RunThreads run(VLT::PLS1::detail::pls1RunWork(n, p, A), 1.0);
        ASSERT_GE(run.threads(), 2) << "the run itself must earn threads for the case to show anything";
    }
    for (int family = 0; family < 2; ++family) {
        gCheckThreads.clear();
        VLT::watchCheckPoints(&recordCheckPoint);
        VLT_VeltraneDLL_Control_Data control;
        VLT::Result r = VLT::Failed;
        if (family == 0) {
            VLT::PLS1::PLS1_LDA model;
            r = VLT::PLS1::plslda(X, y, arma::ones<arma::rowvec>(p), model, static_cast<int>(A),
                                  VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                  VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                  VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        } else {
            VLT::PLS1::PLS1_Model model;
            r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(1), model,
                               static_cast<int>(A), VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                               VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        }
        VLT::watchCheckPoints(nullptr);
        ASSERT_EQ(r, VLT::Success) << (family == 0 ? "PLS-DA" : "PLS1");
        ASSERT_FALSE(gCheckThreads.empty());
        EXPECT_EQ(gCheckThreads.size(), 1u) << (family == 0 ? "PLS-DA" : "PLS1");
        EXPECT_EQ(*gCheckThreads.begin(), std::this_thread::get_id());
    }
}

namespace {

// 10-fold PLS1 and PLS-DA of one table on one library thread (run 0) and on
// eight (run 1), for the tables the callers compare to the bit.
void onOneAndEightThreads(const arma::mat& X, const arma::mat& y, const arma::mat& codes,
                          const arma::Col<unsigned int>& index, arma::uword A,
                          VLT::CDataPretreat::CenterMethod centre, VLT::PLS1::PLS1_Model (&pls)[2],
                          VLT::PLS1::PLS1_LDA (&da)[2])
{
    namespace CP = VLT::CDataPretreat;
    const arma::uword p = X.n_cols;
    for (int run = 0; run < 2; ++run) {
        CoreCap threads(run == 0 ? 1 : 8);
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(1), pls[run],
                                 static_cast<int>(A), VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                 centre, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
        ASSERT_EQ(VLT::PLS1::plslda(X, codes, arma::ones<arma::rowvec>(p), da[run], static_cast<int>(A),
                                    VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index, centre,
                                    CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
    }
}

} // namespace

// Wide folds the cross-products fit in sample space are a few steps over all
// folds at once (the Gram matrix, the folds' components, their loadings and
// left-out rows): the run takes the team its steps earn even under RunGrains
// grains, where a tall run of the same work, an autoscaled one or one without
// the cross-products stays on the calling thread; and the team changes no
// digit. 100 x 3000 with 12 components: 2 n p (n + A) = 6.7e7, some 17
// grains, far under RunGrains.
TEST(RunThreads, WideFoldsInSampleSpaceTakeATeamAndKeepTheirNumbers)
{
    CoreCap cap(8);
    if (VLT::openmpThreadCount() < 8)
        GTEST_SKIP() << "fewer than eight processors";
    namespace CP = VLT::CDataPretreat;
    const arma::uword A = 12;
    auto folds = [](arma::uword n) {
        arma::Col<unsigned int> index(n);
        for (arma::uword i = 0; i < n; ++i)
            index(i) = static_cast<unsigned int>(i % 10 + 1);
        return index;
    };
    struct Row
    {
        const char* name;
        arma::uword n, p;
        CP::ScaleMethod scale;
        bool products;
        bool team;
    };
    const bool productsBefore = VLT::detail::gFoldCrossProducts.load();
    for (const Row& r : {Row{"wide", 100, 3000, CP::Scale_None, true, true},
                         Row{"tall", 3000, 100, CP::Scale_None, true, false},
                         Row{"wide autoscaled", 100, 3000, CP::Scale_Std, true, false},
                         Row{"wide per fold", 100, 3000, CP::Scale_None, false, false}}) {
        ASSERT_LT(VLT::PLS1::detail::pls1RunWork(r.n, r.p, A), VLT::RunGrains * VLT::gWorkPerThread.load());
        VLT::detail::Folds split;
        ASSERT_TRUE(VLT::detail::splitFolds(folds(r.n), A, split));
        VLT::detail::gFoldCrossProducts = r.products;
        const VLT::detail::RunThreads run =
            VLT::PLS1::detail::crossValidationThreads(split, r.n, r.p, A, CP::Center_Mean, r.scale);
        VLT::detail::gFoldCrossProducts = productsBefore;
        EXPECT_EQ(run.threads() > 1, r.team) << r.name;
    }

    const arma::uword n = 100, p = 3000;
    arma::arma_rng::set_seed(12);
    const arma::mat X(n, p, arma::fill::randn);
    const arma::mat y = X.cols(0, 2) * arma::vec{1.0, -0.5, 2.0} + 0.3 * arma::randn(n);
    const arma::mat codes = arma::sign(y - arma::median(arma::vec(y)) + 1e-12);
    const arma::Col<unsigned int> index = folds(n);
    VLT::PLS1::PLS1_Model pls[2];
    VLT::PLS1::PLS1_LDA da[2];
    ASSERT_NO_FATAL_FAILURE(onOneAndEightThreads(X, y, codes, index, A, CP::Center_Mean, pls, da));
    auto same = [](const auto& a, const auto& b) { return arma::approx_equal(a, b, "absdiff", 0.0); };
    EXPECT_TRUE(same(pls[0].YPredictedValidation, pls[1].YPredictedValidation));
    EXPECT_TRUE(same(pls[0].xVariableResidualsValidation, pls[1].xVariableResidualsValidation));
    EXPECT_TRUE(same(pls[0].HotellingT2Validation, pls[1].HotellingT2Validation));
    EXPECT_TRUE(same(pls[0].regcoef_original_all, pls[1].regcoef_original_all));
    EXPECT_TRUE(same(da[0].YPredictedValidation, da[1].YPredictedValidation));
    EXPECT_TRUE(same(da[0].xVariableResidualsValidation, da[1].xVariableResidualsValidation));
    EXPECT_TRUE(same(da[0].Q2Y, da[1].Q2Y));
}

// Tall unscaled folds on the cross-products take a team under RunGrains
// grains where the folds' left-out rows earn three threads or more (1000 x
// 200 with 40 components: 2 n p (p + A) = 9.6e7, some 24 grains; 2 n p A =
// 1.6e7, four),
// whose steps take the threads their work earns: those rows, the refits of
// folds handed over (noise whose sequence ends at 33) and the fit's
// diagnostics. Uncentred far from zero (the offset kept apart) and
// mean-centred, PLS1 and PLS-DA: every table the same to the bit on one
// thread and on eight, BLAS given eight.
TEST(RunThreads, TallFoldsKeepTheirNumbersOnATeam)
{
    CoreCap cap(8);
    if (VLT::openmpThreadCount() < 8)
        GTEST_SKIP() << "fewer than eight processors";
    namespace CP = VLT::CDataPretreat;
    const arma::uword n = 1000, p = 200, A = 40;
    arma::arma_rng::set_seed(169);
    const arma::mat noise(n, p, arma::fill::randn);
    const arma::mat y(n, 1, arma::fill::randn);
    const arma::mat codes = arma::sign(y + 1e-300);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), index);
    VLT::detail::Folds split;
    ASSERT_TRUE(VLT::detail::splitFolds(index, A, split));
    ASSERT_LT(VLT::PLS1::detail::pls1RunWork(n, p, A), VLT::RunGrains * VLT::gWorkPerThread.load());
    struct Case
    {
        const char* name;
        double offset;
        CP::CenterMethod centre;
    };
    const ManyBlasThreads blas(8);
    for (const Case& c : {Case{"uncentred +1e4", 1e4, CP::Center_None}, Case{"centred", 0.0, CP::Center_Mean}}) {
        SCOPED_TRACE(c.name);
        const arma::mat X = noise + c.offset;
        if (c.centre == CP::Center_None) {
            ASSERT_TRUE(VLT::detail::FoldCrossProducts::offsetApart(X, arma::ones<arma::rowvec>(p), c.centre,
                                                                    CP::Scale_None));
        }
        {
            const VLT::detail::RunThreads run =
                VLT::PLS1::detail::crossValidationThreads(split, n, p, A, c.centre, CP::Scale_None);
            EXPECT_GT(run.threads(), 1);
        }
        VLT::PLS1::PLS1_Model pls[2];
        VLT::PLS1::PLS1_LDA da[2];
        ASSERT_NO_FATAL_FAILURE(onOneAndEightThreads(X, y, codes, index, A, c.centre, pls, da));
        auto same = [](const auto& a, const auto& b) { return arma::approx_equal(a, b, "absdiff", 0.0); };
        EXPECT_TRUE(same(pls[0].YPredictedValidation, pls[1].YPredictedValidation));
        EXPECT_TRUE(same(pls[0].xScoresValidation, pls[1].xScoresValidation));
        EXPECT_TRUE(same(pls[0].HotellingT2Validation, pls[1].HotellingT2Validation));
        EXPECT_TRUE(same(pls[0].xVariableResidualsValidation, pls[1].xVariableResidualsValidation));
        EXPECT_TRUE(same(pls[0].xSampleResidualsValidation, pls[1].xSampleResidualsValidation));
        EXPECT_TRUE(same(pls[0].regcoef_original_all, pls[1].regcoef_original_all));
        EXPECT_TRUE(same(pls[0].xScores, pls[1].xScores));
        EXPECT_TRUE(same(pls[0].xVariableResiduals, pls[1].xVariableResiduals));
        EXPECT_TRUE(same(pls[0].VIP, pls[1].VIP));
        EXPECT_TRUE(same(pls[0].tpscores, pls[1].tpscores));
        EXPECT_TRUE(same(da[0].YPredictedValidation, da[1].YPredictedValidation));
        EXPECT_TRUE(same(da[0].xScoresValidation, da[1].xScoresValidation));
        EXPECT_TRUE(same(da[0].xVariableResidualsValidation, da[1].xVariableResidualsValidation));
        EXPECT_TRUE(same(da[0].xSampleResidualsValidation, da[1].xSampleResidualsValidation));
        EXPECT_TRUE(same(da[0].errorValidation, da[1].errorValidation));
        EXPECT_TRUE(same(da[0].xScores, da[1].xScores));
    }
}
