#include "VarselTestData.h"
#include "../core/PauseAtShares.h"
#include "core/CVFolds.h"
#include "core/SeedSource.h"
#include "varsel/RandomFrog.h"

#include <gtest/gtest.h>

using namespace VLT::CVariableSelection;
namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// 40 samples of 12 variables; the response rests on variables 2, 5 and 9.
struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> cv;
    Data()
    {
        arma::arma_rng::set_seed(31);
        X = arma::randn(40, 12);
        y = 2.0 * X.col(2) - 1.5 * X.col(5) + X.col(9) + 0.1 * arma::randn(40, 1);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 40, cv);
    }
};

VLT::Result frog(const Data& d, VarSel_random_frog& rec, int N, int init, int sr, const arma::mat* X = nullptr,
                 const VLT_VeltraneDLL_Control_Data& control = kQuiet, ProgressCallback cb = nullptr,
                 void* user = nullptr)
{
    const arma::mat& x = X ? *X : d.X;
    return randomfrog_pls(x, d.y, arma::rowvec(x.n_cols, arma::fill::ones), arma::rowvec{1.0}, rec, 3, N, init, sr,
                          5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv, CP::Center_Mean, CP::Scale_None,
                          VLT::PLS1::PLS_NIPALS, control, cb, user);
}

// Subsets cross-validated from one set of cross-products (true) or each on
// a copy, while it lives.
struct CrossProducts
{
    bool saved = VLT::detail::gFoldCrossProducts.load();
    explicit CrossProducts(bool on) { VLT::detail::gFoldCrossProducts = on; }
    ~CrossProducts() { VLT::detail::gFoldCrossProducts = saved; }
};

} // namespace

// The counts behind the probabilities, the sparse subset record and the rank
// order agree with each other, for both ranking measures.
TEST(RandomFrog, RecordIsConsistent)
{
    const Data d;
    for (int sr : {0, 1}) {
        const VLT::detail::FixedSeeds seeds(7);
        VarSel_random_frog rec;
        ASSERT_EQ(frog(d, rec, 60, 4, sr), VLT::Success) << sr;
        EXPECT_EQ(rec.Q, 4);
        EXPECT_EQ(rec.N, 60);
        ASSERT_EQ(rec.model.n_rows, 60u);
        ASSERT_EQ(rec.model.n_cols, 12u);
        const arma::Mat<unsigned int> model(rec.model);
        const arma::vec perRow = arma::conv_to<arma::vec>::from(arma::sum(model, 1));
        EXPECT_NEAR(arma::accu(rec.probability), arma::mean(perRow), 1e-12);
        EXPECT_TRUE(arma::all(perRow >= 2.0));
        EXPECT_TRUE(arma::all(arma::vectorise(model) <= 1u));
        const arma::vec perColumn = arma::conv_to<arma::vec>::from(arma::sum(model, 0).t());
        EXPECT_TRUE(arma::approx_equal(rec.probability, perColumn / 60.0, "absdiff", 1e-15));

        EXPECT_TRUE(arma::all(arma::sort(rec.Vrank) == arma::regspace<arma::Col<unsigned int>>(1, 12)));
        for (arma::uword k = 1; k < 12; ++k)
            EXPECT_GE(rec.probability(rec.Vrank(k - 1) - 1), rec.probability(rec.Vrank(k) - 1));
        ASSERT_EQ(rec.nVar.n_elem, 1u);
        EXPECT_GE(rec.nVar(0), 2u);
        EXPECT_LE(rec.nVar(0), 12u);
        EXPECT_EQ(rec.RMSEP.n_elem, 60u);
        EXPECT_TRUE(arma::all(rec.RMSEP > 0.0));
        // The two strongest variables are among the three kept most often.
        const arma::Col<unsigned int> top = rec.Vrank.head(3);
        EXPECT_TRUE(arma::any(top == 3u) && arma::any(top == 6u)) << top.t();
    }
}

TEST(RandomFrog, SmallStartAndFixedSeedsRepeat)
{
    const Data d;
    VarSel_random_frog a, b;
    {
        const VLT::detail::FixedSeeds seeds(3);
        ASSERT_EQ(frog(d, a, 20, 1, 0), VLT::Success);
    }
    {
        const VLT::detail::FixedSeeds seeds(3);
        ASSERT_EQ(frog(d, b, 20, 1, 0), VLT::Success);
    }
    EXPECT_EQ(a.Q, 2);
    EXPECT_TRUE(arma::approx_equal(a.RMSEP, b.RMSEP, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(a.Vrank == b.Vrank));
}

TEST(RandomFrog, InputsThatDoNotFitResetTheRecord)
{
    const Data d;
    const arma::mat two = d.X.cols(0, 1);
    const struct { const char* what; int init, sr; const arma::mat* X; } cases[] = {
        {"regcoef_sr 2", 4, 2, nullptr},
        {"regcoef_sr -1", 4, -1, nullptr},
        {"start beyond p", 13, 0, nullptr},
        {"start 0", 0, 0, nullptr},
        {"two variables", 2, 0, &two},
    };
    for (const auto& c : cases) {
        VarSel_random_frog rec;
        rec.Q = 9;
        rec.probability = {1.0};
        EXPECT_EQ(frog(d, rec, 5, c.init, c.sr, c.X), VLT::BadInput) << c.what;
        EXPECT_EQ(rec.Q, 0) << c.what;
        EXPECT_TRUE(rec.probability.is_empty() && rec.model.n_elem == 0) << c.what;
    }
    VarSel_random_frog rec;
    EXPECT_EQ(randomfrog_plsda(d.X, d.y, arma::rowvec(11, arma::fill::ones), arma::rowvec{1.0}, 0, rec, 3, 5, 4, 0, 5,
                               VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv, CP::Center_Mean,
                               CP::Scale_None, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::BadInput);
}

TEST(RandomFrog, StopLeavesTheRecord)
{
    const Data d;
    varseltest::StopAt stop;
    stop.at = 3;
    VarSel_random_frog rec;
    rec.Q = 9;
    EXPECT_EQ(frog(d, rec, 50, 4, 0, nullptr, stop.control, varseltest::StopAt::callback, &stop), VLT::Stopped);
    EXPECT_EQ(rec.Q, 9);
}

// Each fit of the walk is shared out over the threads: the record is the same
// on one and on eight threads, also where subsets grow beyond what the
// covariance form takes, with a selectivity ranking, and where every subset
// is cross-validated on a copy (steps drawn ahead, each on one thread).
TEST(RandomFrog, RecordDoesNotDependOnThreads)
{
    arma::arma_rng::set_seed(58);
    // One draw a statement: the order in which the operands of one
    // expression are evaluated is the compiler's, and so would be the data.
    const arma::mat latent = arma::randn(24, 3);
    const arma::mat noise = arma::randn(24, 50);
    const arma::mat loadings = arma::randn(3, 50);
    const arma::mat X = latent * loadings + 0.5 * noise;
    const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3} + 0.1 * arma::randn(24, 1);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 4, 1, 24, cv);
    const struct { int sr; VLT::CV_Y_Order order; CP::ScaleMethod scale; bool copies; } cases[] = {
        {0, VLT::CV_Y_Original, CP::Scale_None, false}, {0, VLT::CV_Y_Sorted, CP::Scale_Std, false},
        {1, VLT::CV_Y_Original, CP::Scale_None, false}, {0, VLT::CV_Y_Original, CP::Scale_None, true},
        {1, VLT::CV_Y_Sorted, CP::Scale_Std, true}};
    for (const auto& c : cases) {
        VarSel_random_frog rec[2];
        const unsigned short threads[2] = {1, 8};
        const CrossProducts form(!c.copies);
        for (int t = 0; t < 2; ++t) {
            const varseltest::ThreadCap cap(threads[t]);
            const VLT::detail::FixedSeeds seeds(11);
            const VLT::Result r = randomfrog_pls(X, y, arma::rowvec(50, arma::fill::ones), arma::rowvec{1.0}, rec[t], 4,
                                                 150, 10, c.sr, 4, VLT::CV_Systematic112233, c.order, 1, cv,
                                                 CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                                 nullptr);
            ASSERT_EQ(r, VLT::Success) << c.copies;
        }
        const arma::Mat<unsigned int> a(rec[0].model), b(rec[1].model);
        EXPECT_TRUE(arma::all(arma::vectorise(a == b))) << c.sr << " " << c.order << " " << c.copies;
        EXPECT_TRUE(arma::approx_equal(rec[0].RMSEP, rec[1].RMSEP, "absdiff", 0.0))
            << c.sr << " " << c.order << " " << c.copies;
        EXPECT_TRUE(arma::approx_equal(rec[0].probability, rec[1].probability, "absdiff", 0.0));
        EXPECT_EQ(rec[0].nVar(0), rec[1].nVar(0));
        // The walk did reach subsets of more columns than samples.
        EXPECT_GT(arma::max(arma::sum(a, 1)), 24u) << c.sr << " " << c.order;
    }
}

// The steps drawn ahead are evaluated by a team, several at a time and each
// cross-validation by fold ranges, and dropped where the walk moves: the
// record is that of the walk taken step by step with every subset
// cross-validated on its own, on one, three and eight threads, also where
// subsets grow beyond the widest block (1.6 times the samples), and a stop
// midway ends the run on all of them.
TEST(RandomFrog, StepsEvaluatedAheadKeepTheWalk)
{
    const struct { arma::uword n, p; int folds, start, iterations; arma::uword widest; } cases[] = {
        {60, 30, 10, 6, 120, 0}, {14, 70, 4, 45, 100, 22}};
    for (const auto& c : cases) {
        arma::arma_rng::set_seed(77);
        const arma::mat latent = arma::randn(c.n, 4);
        const arma::mat X = latent * arma::randn(4, c.p) + 0.4 * arma::randn(c.n, c.p);
        const arma::mat y = latent * arma::vec{1.0, -0.7, 0.4, 0.2} + 0.1 * arma::randn(c.n, 1);
        arma::Col<unsigned int> cv;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, c.folds, 1, static_cast<int>(c.n), cv);
        const auto run = [&](VarSel_random_frog& rec, const VLT_VeltraneDLL_Control_Data& control,
                             ProgressCallback cb, void* user) {
            const VLT::detail::FixedSeeds seeds(21);
            return randomfrog_pls(X, y, arma::rowvec(c.p, arma::fill::ones), arma::rowvec{1.0}, rec, 5, c.iterations,
                                  c.start, 0, c.folds, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, cv,
                                  CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, cb, user);
        };
        VarSel_random_frog reference;
        {
            const bool saved = VLT::detail::gFoldCrossProducts.load();
            VLT::detail::gFoldCrossProducts = false;
            const VLT::Result r = run(reference, kQuiet, nullptr, nullptr);
            VLT::detail::gFoldCrossProducts = saved;
            ASSERT_EQ(r, VLT::Success) << c.n;
        }
        const arma::Mat<unsigned int> expected(reference.model);
        arma::uword moves = 0;
        for (arma::uword i = 1; i < expected.n_rows; ++i)
            moves += arma::any(expected.row(i) != expected.row(i - 1)) ? 1 : 0;
        EXPECT_GT(moves, 20u) << c.n;
        EXPECT_GT(arma::max(arma::sum(expected, 1)), c.widest) << c.n;
        for (const unsigned short threads : {1, 3, 8}) {
            const varseltest::ThreadCap cap(threads);
            VarSel_random_frog rec;
            ASSERT_EQ(run(rec, kQuiet, nullptr, nullptr), VLT::Success) << threads;
            // A chain of choices on errors the two routes give to 1e-10: the
            // same walk unless one of them falls within that of its threshold.
            EXPECT_TRUE(arma::all(arma::vectorise(arma::Mat<unsigned int>(rec.model) == expected)))
                << c.n << " " << threads;
            EXPECT_TRUE(arma::approx_equal(rec.RMSEP, reference.RMSEP, "reldiff", 1e-10)) << c.n << " " << threads;
            EXPECT_TRUE(arma::approx_equal(rec.probability, reference.probability, "absdiff", 0.0))
                << c.n << " " << threads;
            EXPECT_EQ(rec.nVar(0), reference.nVar(0)) << c.n << " " << threads;

            varseltest::StopAt stop;
            stop.at = 12;
            VarSel_random_frog kept;
            kept.Q = 9;
            EXPECT_EQ(run(kept, stop.control, varseltest::StopAt::callback, &stop), VLT::Stopped)
                << c.n << " " << threads;
            EXPECT_EQ(kept.Q, 9) << c.n << " " << threads;
        }
    }
}

// A pause asked at any point of a walk, its evaluations shared out over four
// threads or not, from cross-products or on copies, is held at a later check
// point and, lifted, the walk ends with the record of a walk never paused; a
// stop there ends it as stopped.
TEST(RandomFrog, PauseAnywhereIsHeldAndKeepsTheRecord)
{
    arma::arma_rng::set_seed(19);
    const arma::mat latent = arma::randn(30, 3);
    const arma::mat noise = arma::randn(30, 40);
    const arma::mat X = latent * arma::randn(3, 40) + 0.5 * noise;
    const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3} + 0.1 * arma::randn(30, 1);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 30, cv);
    // On several threads the walk evaluates steps ahead and drops those after
    // a move, as the threads' timing has it; the check points of the walk on
    // one thread, which evaluates no step ahead, are the ones every run passes.
    for (const bool copies : {false, true}) {
        const CrossProducts form(!copies);
        unsigned long long least = 0;
        for (const unsigned short threads : {1, 4}) {
            const varseltest::ThreadCap cap(threads);
            const auto run = [&](VarSel_random_frog& rec, const VLT_VeltraneDLL_Control_Data& control) {
                const VLT::detail::FixedSeeds seeds(3);
                return randomfrog_pls(X, y, arma::rowvec(40, arma::fill::ones), arma::rowvec{1.0}, rec, 4, 60, 8, 0,
                                      5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, cv, CP::Center_Mean,
                                      CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
            };
            VarSel_random_frog plain;
            const unsigned long long before = VLT::gCheckPoints.passed.load();
            ASSERT_EQ(run(plain, kQuiet), VLT::Success);
            if (threads == 1)
                least = VLT::gCheckPoints.passed.load() - before;
            SCOPED_TRACE(testing::Message() << threads << " threads" << (copies ? ", copies" : ""));
            expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
                VarSel_random_frog rec;
                const VLT::Result result = run(rec, control);
                if (result == VLT::Success) {
                    EXPECT_TRUE(arma::all(arma::vectorise(arma::Mat<unsigned int>(rec.model)
                                                          == arma::Mat<unsigned int>(plain.model))));
                    EXPECT_TRUE(arma::approx_equal(rec.RMSEP, plain.RMSEP, "absdiff", 0.0));
                }
                return result;
            }, {0.0, 0.1, 0.25, 0.5, 0.75, 0.9}, least));
        }
    }
}
