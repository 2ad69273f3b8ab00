/*
 * Holds the fold-based and Monte Carlo cross-validation of single-response PLS to results obtained
 * by other routes. For given fold labels the errors, predictions and chosen component count are
 * compared with stored reference files; for Monte Carlo runs the random splits are drawn again
 * from the same seed and refitted here. Small fixtures keep the control data and the result record
 * together, so a second run on one fixture shows what a rejected or stopped call does to an
 * earlier result. Progress and stop requests pass through a callback that records its calls and
 * can raise the stop flag in that same control data.
 */
#include "KrylovReference.h"
#include "PlsTestData.h"

#include "pls/PLS1CVCurve.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

using namespace plstest;

namespace {

arma::Col<unsigned int> labels(const std::string& name)
{
    // The file has to hold a single row or column, since conv_to a column vector raises an error
    // for any other shape.
    return arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex_" + name + ".txt"));
}

// The record and the control data live as long as the fixture, not the call: a later run starts
// with the earlier run's result and with a stop flag that may still be set.
struct Curve
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_CV cv;
    VLT::Result run(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int ncomp,
                    VLT::CV_Y_Order order = VLT::CV_Y_Original, int folds = 10,
                    ProgressCallback cb = nullptr, void* user = nullptr)
    {
        return VLT::PLS1::plscv(X, y, cv, ncomp, VLT::CV_Custom, order, folds, 1, index,
                                arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0},
                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                VLT::PLS1::PLS_NIPALS, control, cb, user);
    }
};

// The Monte Carlo counterpart: N splits with a share r of the samples for calibration. It passes
// no callback, so a stop can only come from a flag set before the run.
struct Mccv
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_MCCV cv;
    VLT::Result run(const arma::mat& X, const arma::mat& y, int ncomp, int N, double r)
    {
        return VLT::PLS1::plsmccv(X, y, cv, ncomp, N, r, VLT::CDataPretreat::Center_Mean,
                                  VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    }
};

// The control pointer must be set to the control data of the run being watched before stopAt is
// given a positive value, because the callback writes the stop flag through it.
struct Steps
{
    std::vector<int> currents, totals;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    // Counts calls from one; -1 matches no call, as the count is at least 1 when it is compared.
    int stopAt = -1;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Steps*>(user);
        self->currents.push_back(d->current);
        self->totals.push_back(d->total);
        // The call is recorded before this comparison, so stopAt = 2 raises the flag during the
        // second call and leaves two entries.
        if (static_cast<int>(self->currents.size()) == self->stopAt)
            self->control->stop = true;
    }
};

} // namespace

// Reference: R pls::plsr(validation = "CV", segments = ...) on the same folds.
TEST(PLS1CVCurve, GasolineAgreesWithReference)
{
    const Gasoline g;
    const arma::mat rmsecv = load("ref_rmsecv.txt");
    const char* schemes[] = {"loo", "contiguous", "interleaved"};
    for (arma::uword s = 0; s < 3; ++s) {
        Curve c;
        // Leave-one-out needs as many folds as the 60 samples; the other two schemes divide them
        // into 10.
        ASSERT_EQ(c.run(g.X, g.y, labels(schemes[s]), 10, VLT::CV_Y_Original, s == 0 ? 60 : 10), VLT::Success);
        EXPECT_TRUE(columnsClose(c.cv.RMSECV.t(), rmsecv.row(s).t(), 1e-8)) << schemes[s];
        const arma::mat pred = load(std::string("ref_cvpred_") + schemes[s] + ".txt");
        EXPECT_TRUE(columnsClose(c.cv.YPredictedCV, pred, 1e-8)) << schemes[s];
        // The error is predicted minus measured, so the sign is checked along with the size.
        arma::mat err = pred;
        err.each_col() -= g.y.col(0);
        EXPECT_TRUE(columnsClose(c.cv.YPredictedErrorCV, err, 1e-6));
        const arma::uword best = rmsecv.row(s).index_min();
        EXPECT_EQ(c.cv.optLV(0), best + 1);
        EXPECT_NEAR(c.cv.RMSECV_min(0), rmsecv(s, best), 1e-8);
        // The total sum of squares is about the mean of all 60 responses. With PRESS = 60
        // RMSECV^2, Q2Y is 1 - PRESS / ss, which is how the reference curve is turned into Q2Y
        // below.
        const double ss = arma::accu(arma::square(g.y - arma::mean(g.y.col(0))));
        for (arma::uword a = 0; a < 10; ++a)
            EXPECT_NEAR(c.cv.Q2Y(a), 1.0 - 60.0 * rmsecv(s, a) * rmsecv(s, a) / ss, 1e-8);
        EXPECT_DOUBLE_EQ(c.cv.Q2Y_opt(0), c.cv.Q2Y(best));
    }
    // Labels applied to the samples sorted by y; predictions come back in input order.
    Curve sorted;
    ASSERT_EQ(sorted.run(g.X, g.y, labels("interleaved"), 10, VLT::CV_Y_Sorted), VLT::Success);
    EXPECT_TRUE(columnsClose(sorted.cv.YPredictedCV, load("ref_cvpred_sorted.txt"), 1e-8));
    // Leave-one-out does not depend on the sample order, random or not.
    Curve random;
    ASSERT_EQ(random.run(g.X, g.y, labels("loo"), 4, VLT::CV_Y_Random, 60), VLT::Success);
    // The run fits four components only, hence the first four columns of the reference.
    EXPECT_TRUE(columnsClose(random.cv.YPredictedCV, load("ref_cvpred_loo.txt").cols(0, 3), 1e-8));
}

TEST(PLS1CVCurve, ProgressStopAndInputs)
{
    const Gasoline g;
    Steps steps;
    Curve c;
    steps.control = &c.control;
    ASSERT_EQ(c.run(g.X, g.y, labels("contiguous"), 3, VLT::CV_Y_Original, 10, &Steps::callback, &steps),
              VLT::Success);
    // One call for each fold, with the current index running from 0 to 9 and not from 1 to 10.
    ASSERT_EQ(steps.currents.size(), 10u);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(steps.currents[static_cast<size_t>(f)], f);
        EXPECT_EQ(steps.totals[static_cast<size_t>(f)], 10);
    }

    // Stop: -3 and the earlier result stays.
    Steps stopper;
    stopper.control = &c.control;
    stopper.stopAt = 2;
    const arma::mat before = c.cv.RMSECV;
    // Five components are asked where the earlier result has three, so a partly written curve
    // would differ from the saved one in size as well as in values.
    EXPECT_EQ(c.run(g.X, g.y, labels("interleaved"), 5, VLT::CV_Y_Original, 10, &Steps::callback, &stopper),
              VLT::Stopped);
    // The flag raised in the second call ends the run before a third fold reports.
    EXPECT_EQ(stopper.currents.size(), 2u);
    EXPECT_TRUE(arma::approx_equal(c.cv.RMSECV, before, "absdiff", 0.0));
    // Without a callback the stop flag is not consulted.
    EXPECT_EQ(c.run(g.X, g.y, labels("interleaved"), 2), VLT::Success);
    EXPECT_EQ(c.cv.RMSECV.n_cols, 2u);
    c.control.stop = false;

    // Inputs: a reset record for arguments that do not fit, an untouched one for folds.
    const arma::Col<unsigned int> loo = labels("loo");
    // The last two entries have arguments of the right shape but folds that cannot be fitted. In
    // the first of them one label holds all 60 samples, leaving none to calibrate on; in the
    // second, leaving out the 57 zeros keeps 3 samples, which span only 2 directions once centred,
    // for 3 components.
    const struct { arma::mat X, y; arma::Col<unsigned int> index; int ncomp, folds; VLT::CV_Y_Order order; bool reset; } bad[] = {
        {g.X.col(0), g.y, loo, 2, 10, VLT::CV_Y_Original, true},
        {g.X, arma::join_rows(g.y, g.y), loo, 2, 10, VLT::CV_Y_Original, true},
        {g.X, g.y, loo, 0, 10, VLT::CV_Y_Original, true},
        {g.X, g.y, loo, 2, 0, VLT::CV_Y_Original, true},
        {g.X, g.y, loo, 2, 61, VLT::CV_Y_Original, true},
        {g.X, g.y, loo.head(59), 2, 10, VLT::CV_Y_Original, true},
        {g.X, g.y, loo, 2, 10, static_cast<VLT::CV_Y_Order>(5), true},
        {g.X, g.y, arma::Col<unsigned int>(60, arma::fill::value(3)), 2, 10, VLT::CV_Y_Original, false},
        {g.X, g.y, arma::join_cols(arma::Col<unsigned int>(57, arma::fill::zeros),
                                   arma::Col<unsigned int>(3, arma::fill::ones)), 3, 10, VLT::CV_Y_Original, false},
    };
    for (const auto& b : bad) {
        Curve r;
        // A successful run fills the record first; otherwise an untouched record would be as empty
        // as a reset one and the two outcomes could not be told apart.
        ASSERT_EQ(r.run(g.X, g.y, labels("contiguous"), 2), VLT::Success);
        EXPECT_EQ(VLT::PLS1::plscv(b.X, b.y, r.cv, b.ncomp, VLT::CV_Custom, b.order, b.folds, 1, b.index,
                                   arma::ones<arma::rowvec>(b.X.n_cols), arma::rowvec{1.0},
                                   VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                   VLT::PLS1::PLS_NIPALS, r.control, nullptr, nullptr),
                  VLT::BadInput);
        EXPECT_EQ(r.cv.RMSECV.is_empty(), b.reset);
    }
    // More components asked than the variables allow: the folds only need to support those fitted.
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(6, 3), y = arma::randn(6, 1);
    Curve small;
    // Ten components are asked of 3 variables and the curve ends at 2. Each fold calibrates on 5
    // samples, too few for ten components but enough for the two fitted.
    ASSERT_EQ(small.run(X, y, arma::Col<unsigned int>{0, 1, 2, 3, 4, 5}, 10, VLT::CV_Y_Original, 6), VLT::Success);
    EXPECT_EQ(small.cv.RMSECV.n_cols, 2u);
}

TEST(PLS1MonteCarloCV, SplitsAndPooledStatistics)
{
    arma::arma_rng::set_seed(12);
    const arma::mat X = arma::randn(10, 5);
    const arma::mat y = X * arma::randn(5, 1) + 0.2 * arma::randn(10, 1);
    // With 10 samples the shares give 7 calibration and 3 test samples, 9 and 1, and 5 and 5; the
    // second is the smallest test set possible.
    const struct { double r; arma::uword m; int N; } cases[] = {{0.75, 3, 5}, {0.999, 1, 4}, {0.5, 5, 3}};
    for (const auto& c : cases) {
        Mccv mc;
        ASSERT_EQ(mc.run(X, y, 3, c.N, c.r), VLT::Success) << c.r;
        const arma::uword N = static_cast<arma::uword>(c.N);
        EXPECT_EQ(arma::size(mc.cv.RMSEC_iterations), arma::size(N, 3));
        EXPECT_EQ(arma::size(mc.cv.RMSEP_iterations), arma::size(N, 3));
        EXPECT_EQ(arma::size(mc.cv.RMSECV), arma::size(1, 3));
        EXPECT_EQ(mc.cv.N(0), N);
        EXPECT_EQ(mc.cv.ratio(0), c.r);
        // Every iteration has m test samples, so the pooled error is the
        // root of the mean of the iterations' squared test errors.
        const arma::rowvec pooled = arma::sqrt(arma::mean(arma::square(mc.cv.RMSEP_iterations), 0));
        // Squares are averaged, not the errors themselves: two iterations with errors 3 and 4
        // would pool to sqrt(12.5), about 3.54, and not to 3.5.
        EXPECT_TRUE(arma::approx_equal(mc.cv.RMSECV, pooled, "reldiff", 1e-12));
        const arma::uword best = mc.cv.RMSECV.index_min();
        EXPECT_EQ(mc.cv.optLV(0), best + 1);
        EXPECT_EQ(mc.cv.RMSECV_min(0), mc.cv.RMSECV(best));
        EXPECT_EQ(mc.cv.Q2Y_opt(0), mc.cv.Q2Y(best));
        // Only an upper bound can be asked for: Q2Y is one minus a ratio of sums of squares and
        // turns negative where the predictions are worse than the mean.
        EXPECT_TRUE(arma::all(arma::vectorise(mc.cv.Q2Y) <= 1.0));
        // Calibration errors never exceed what the components leave unexplained.
        EXPECT_TRUE(arma::all(arma::vectorise(arma::diff(mc.cv.RMSEC_iterations, 1, 1)) <= 1e-12));
    }
}

TEST(PLS1MonteCarloCV, RejectsAndStops)
{
    arma::arma_rng::set_seed(13);
    const arma::mat X = arma::randn(10, 5), y = arma::randn(10, 1);
    // NaN has its own entry because every ordered comparison with it is false, so a test for r <=
    // 0 or r >= 1 would let it through.
    const struct { arma::mat X, y; int ncomp, N; double r; } bad[] = {
        {X, y, 3, 5, 0.0}, {X, y, 3, 5, 1.0}, {X, y, 3, 0, 0.5}, {X, y, 3, 5, std::nan("")},
        {X, y, 0, 5, 0.5}, {X.col(0), y, 1, 5, 0.5}, {X, arma::randn(9, 1), 2, 5, 0.5},
        {X, y, 3, 5, 0.3},   // 3 calibration samples cannot support 3 components
    };
    for (const auto& b : bad) {
        Mccv mc;
        ASSERT_EQ(mc.run(X, y, 2, 2, 0.7), VLT::Success);
        EXPECT_EQ(mc.run(b.X, b.y, b.ncomp, b.N, b.r), VLT::BadInput);
        // Unlike the fold-based run, which leaves the record alone for unusable folds, a split too
        // small for the components also resets it.
        EXPECT_TRUE(mc.cv.RMSECV.is_empty() && mc.cv.N.is_empty());
    }
    Mccv mc;
    ASSERT_EQ(mc.run(X, y, 2, 2, 0.7), VLT::Success);
    mc.control.stop = true;
    // The flag is honoured here although no callback is passed, unlike in the fold-based run. The
    // earlier record has two components and this run asks for three, so the column count shows
    // which result is kept.
    EXPECT_EQ(mc.run(X, y, 3, 4, 0.7), VLT::Stopped);
    EXPECT_EQ(mc.cv.RMSECV.n_cols, 2u);
}

// The splits are those the clock's seed draws (a run that straddles a second
// is run again); every split's errors are those of a plain refit of its
// calibration rows, by least squares in their Krylov space, and the pooled
// statistics follow from the refits' test predictions. Mean centring with and
// without autoscaling, and no centring (the response is centred all the same).
TEST(PLS1MonteCarloCV, ErrorsAreThoseOfRefitsOfTheDrawnSplits)
{
    arma::arma_rng::set_seed(41);
    const arma::uword n = 40, p = 10, A = 4, N = 25;
    const double r = 0.7;
    const arma::mat X = arma::randn(n, p) * arma::diagmat(arma::linspace(1.0, 3.0, p)) + 2.0;
    const arma::vec b = arma::randn(p);
    const arma::vec noise = arma::randn(n);
    const arma::vec y = X * b + 0.5 * noise + 5.0;
    const arma::uword k = 28, m = n - k;   // floor(40 * 0.7)
    const struct { const char* name; VLT::CDataPretreat::CenterMethod centre; VLT::CDataPretreat::ScaleMethod scale; }
        cases[] = {{"mean centring", VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None},
                   {"autoscaling", VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std},
                   {"no centring", VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::PLS1_MCCV cv;
        std::time_t seed = 0;
        // The clock is read before and after the call. Equal readings enclose the one that seeds
        // the run, so all three are the same second and the seed is known.
        for (int attempt = 0; attempt < 10; ++attempt) {
            seed = std::time(nullptr);
            ASSERT_EQ(VLT::PLS1::plsmccv(X, arma::mat(y), cv, static_cast<int>(A), static_cast<int>(N), r, c.centre,
                                         c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success);
            if (std::time(nullptr) == seed)
                break;
        }
        // From here the draws must repeat those of the run in number and order: 40 uniform values
        // per split. Any other draw from this generator inside the loop would shift all later
        // splits.
        arma::arma_rng::set_seed(static_cast<arma::arma_rng::seed_type>(seed));
        arma::mat rmsec(N, A), rmsep(N, A), pooled(N * m, A);
        arma::vec pooledY(N * m);
        double kappa = 1.0;
        for (arma::uword t = 0; t < N; ++t) {
            const arma::uvec perm = arma::stable_sort_index(arma::randu<arma::vec>(n));
            const arma::uvec cal = perm.head(k), test = perm.tail(m);
            // Centre and scale come from the calibration rows alone and are then applied to the
            // test rows, so the test samples have no part in their own prediction.
            const plstest::Pretreatment pre(X.rows(cal), c.centre == VLT::CDataPretreat::Center_Mean,
                                            c.scale == VLT::CDataPretreat::Scale_Std);
            const arma::mat Xc = pre.apply(X.rows(cal));
            // The response is centred on the calibration mean in all three cases, also where X is
            // not, and the mean is added back to both fits below.
            const double yMean = arma::mean(arma::vec(y.elem(cal)));
            const arma::vec yc = y.elem(cal) - yMean;
            // The worst condition number of all splits sets the one tolerance; starting at 1 keeps
            // it from falling below the plain rounding level.
            kappa = std::max(kappa, plstest::condition(Xc));
            const arma::mat V = plstest::krylovBasis(Xc, yc, A);
            for (arma::uword a = 1; a <= A; ++a) {
                const arma::vec bp = plstest::krylovCoefficients(Xc, yc, V, a);
                const arma::vec fitted = Xc * bp + yMean, predicted = pre.apply(X.rows(test)) * bp + yMean;
                // The divisor is the number of calibration samples, with no degrees of freedom
                // taken off for the components or the mean.
                rmsec(t, a - 1) = std::sqrt(arma::accu(arma::square(fitted - y.elem(cal))) / static_cast<double>(k));
                rmsep(t, a - 1) = std::sqrt(arma::accu(arma::square(predicted - y.elem(test))) / static_cast<double>(m));
                // Split t fills rows t m to t m + m - 1: with m = 12, split 2 takes rows 24 to 35.
                // The measured responses below must use the same rows, as the two are subtracted
                // row by row.
                pooled.submat(t * m, a - 1, t * m + m - 1, a - 1) = predicted;
            }
            pooledY.subvec(t * m, t * m + m - 1) = y.elem(test);
        }
        arma::mat E = pooled;
        E.each_col() -= pooledY;
        const arma::rowvec press = arma::sum(arma::square(E), 0);
        const arma::rowvec rmsecv = arma::sqrt(press / static_cast<double>(N * m));
        // The total sum of squares is about the mean of the pooled test responses, where a sample
        // counts once for each split that tests it, and not about the mean of y.
        const arma::vec q2 = 1.0 - press.t() / arma::accu(arma::square(pooledY - arma::mean(pooledY)));
        const arma::uword best = rmsecv.index_min();
        // Both routes round a fit at about eps kappa^2 of the response's
        // spread (the covariance form squares the condition); 64 units for
        // the sums.
        const double tol = 64.0 * std::numeric_limits<double>::epsilon() * kappa * kappa * arma::stddev(y);
        EXPECT_LE(arma::abs(cv.RMSEC_iterations - rmsec).max(), tol);
        EXPECT_LE(arma::abs(cv.RMSEP_iterations - rmsep).max(), tol);
        EXPECT_LE(arma::abs(cv.RMSECV - rmsecv).max(), tol);
        EXPECT_LE(arma::abs(cv.Q2Y - q2).max(), tol);
        // index_min counts from zero while optLV is a number of components, hence the added one.
        EXPECT_EQ(cv.optLV(0), best + 1);
        EXPECT_NEAR(cv.RMSECV_min(0), rmsecv(best), tol);
        EXPECT_NEAR(cv.Q2Y_opt(0), q2(best), tol);
        EXPECT_EQ(cv.N(0), N);
        EXPECT_EQ(cv.ratio(0), r);
    }
}
