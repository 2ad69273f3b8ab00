// The cross-validated X tables of PLS1 and PLS-DA by every fold route on
// tables where a form on deflated cross-products loses digits NIPALS on the
// rows keeps: wide data whose response the components fit quickly (its
// residual, and with it X'y_a, falls by a factor a component, while the
// deflated X'y keeps the rounding of the first), autoscaled or not, and
// smooth bands over a little noise, whose late components lie along
// directions some thousand times weaker than the bands (a cross-product
// squares that), and tall noise past its sequence's end. Every count's left-out scores, T2, leverage, Q residuals,
// sample residuals, DModX, variable and total X residuals (matrices too)
// and explained X variances equal those of NIPALS on each fold's own rows
// (the per-fold route), and each fold ends where that fit ends it.
//
// The bound is the per-fold route's own sensitivity to rounding: NIPALS on
// the rows is exact for rows moved by a few units in their last place, so
// the tables of a route as exact as it lie within some units of how far
// that fit moves when X moves by a few units in its last place. That move
// is measured here, per table and count, on X moved in a random direction;
// where it is below the tables' own last digits, those set the floor.

#include "core/CVFolds.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;
constexpr double kEps = std::numeric_limits<double>::epsilon();
// X is moved by this many units in the last place of each column's root
// mean square: about what the per-fold fit's own products leave in it.
constexpr double kMoveUnits = 4.0;
// A route's tables may differ from the per-fold fit's by this many times
// that move: each carries its own rounding (the fast forms a few more units
// than NIPALS's products, as their sums run in another order over other
// blocks), and a random direction moves a table a few times less than the
// worst one.
constexpr double kRouteUnits = 64.0;

enum class Shape { Wide, Bands, Noise };

struct Case
{
    const char* name;
    Shape shape;
    arma::uword n, p;
    int folds;   // contiguous folds; 0: leave-one-out; -7: a random assignment to 7 folds
    CP::ScaleMethod scale;
    bool codes;      // PLS-DA
    double noise;    // bands: the noise over them
};

// Each runs its own route: the covariance form in variable space (tall, or
// scaled), in sample space (wide and unscaled), leave-one-out in the
// eigenvector basis (unscaled) and by down-dates (autoscaled). Tall noise
// ends its sequence some counts before the variables run out, once the
// components hold the least-squares fit: the counts past that end are asked
// for too.
const Case kCases[] = {
    {"wide 40 x 240 autoscaled, 10 folds", Shape::Wide, 40, 240, 10, CP::Scale_Std, false, 0.0},
    {"wide 40 x 240 autoscaled, leave-one-out", Shape::Wide, 40, 240, 0, CP::Scale_Std, false, 0.0},
    {"wide 40 x 240 autoscaled, 7 random folds, PLS-DA", Shape::Wide, 40, 240, -7, CP::Scale_Std, true, 0.0},
    {"wide 40 x 240, 10 folds", Shape::Wide, 40, 240, 10, CP::Scale_None, false, 0.0},
    {"wide 40 x 240, leave-one-out, PLS-DA", Shape::Wide, 40, 240, 0, CP::Scale_None, true, 0.0},
    {"bands 100 x 150, 10 folds", Shape::Bands, 100, 150, 10, CP::Scale_None, false, 5e-4},
    {"bands 100 x 150 autoscaled, 7 random folds, PLS-DA", Shape::Bands, 100, 150, -7, CP::Scale_Std, true, 5e-4},
    {"bands 40 x 200, 10 folds", Shape::Bands, 40, 200, 10, CP::Scale_None, false, 2e-3},
    {"bands 60 x 150, leave-one-out", Shape::Bands, 60, 150, 0, CP::Scale_None, false, 5e-4},
    {"bands 80 x 50, leave-one-out", Shape::Bands, 80, 50, 0, CP::Scale_None, false, 5e-4},
    {"bands 60 x 150 autoscaled, leave-one-out, PLS-DA", Shape::Bands, 60, 150, 0, CP::Scale_Std, true, 5e-4},
    {"tall noise 150 x 30, 10 folds", Shape::Noise, 150, 30, 10, CP::Scale_None, false, 0.0},
    {"tall noise 150 x 30, leave-one-out, PLS-DA", Shape::Noise, 150, 30, 0, CP::Scale_None, true, 0.0},
    {"tall noise 150 x 30 autoscaled, leave-one-out", Shape::Noise, 150, 30, 0, CP::Scale_Std, false, 0.0},
    {"tall noise 150 x 30 autoscaled, 7 random folds, PLS-DA", Shape::Noise, 150, 30, -7, CP::Scale_Std, true, 0.0},
};

struct Data
{
    arma::mat X;
    arma::vec y;
};

Data makeData(const Case& c)
{
    Data d;
    // One draw a statement: the order in which the operands of one
    // expression are evaluated is the compiler's.
    if (c.shape == Shape::Wide) {
        d.X = arma::randn(c.n, c.p);
        const arma::vec e = arma::randn(c.n);
        d.y = 1.5 * d.X.col(3) - d.X.col(11) + 0.7 * d.X.col(50) + 0.1 * e;
    } else if (c.shape == Shape::Noise) {
        d.X = arma::randn(c.n, c.p);
        d.y = arma::randn(c.n);
    } else {
        // Six Gaussian bands of random strengths over a little noise: a
        // condition of some thousands past the bands.
        const arma::mat C = arma::randu(c.n, 6);
        arma::mat S(6, c.p);
        for (arma::uword b = 0; b < 6; ++b) {
            const double centre = (static_cast<double>(b) + 0.5) * static_cast<double>(c.p) / 6.0;
            const double width = static_cast<double>(c.p) / (14.0 + 2.0 * static_cast<double>(b));
            for (arma::uword j = 0; j < c.p; ++j)
                S(b, j) = std::exp(-0.5 * std::pow((static_cast<double>(j) - centre) / width, 2));
        }
        const arma::mat noise = arma::randn(c.n, c.p);
        const arma::vec e = arma::randn(c.n);
        d.X = C * S + c.noise * noise;
        d.y = C.col(2) + 0.005 * e;
    }
    if (c.codes)
        d.y = arma::sign(d.y - arma::median(d.y) + 1e-300);
    return d;
}

arma::Col<unsigned int> foldsOf(const Case& c)
{
    arma::Col<unsigned int> index;
    const int n = static_cast<int>(c.n);
    if (c.folds == 0)
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, n, 1, n, index);
    else if (c.folds > 0)
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, c.folds, 1, n, index);
    else
        index = arma::conv_to<arma::Col<unsigned int>>::from(
            arma::randi<arma::uvec>(c.n, arma::distr_param(1, -c.folds)));
    return index;
}

// The most components every fold allows.
arma::uword largest(const Case& c, const arma::Col<unsigned int>& index)
{
    arma::uword biggest = 0;
    for (const unsigned int label : arma::Col<unsigned int>(arma::unique(index)))
        biggest = std::max<arma::uword>(biggest, arma::accu(index == label));
    return std::min(c.p - 1, c.n - biggest - 1);
}

enum Table { Scores, T2, Leverage, Q, SampleResiduals, DModX, VariableResiduals, Total, Explained,
             ExplainedVariables, ExplainedSamples, Tables };
const char* const kTableNames[] = {"X scores",           "Hotelling T2",       "sample leverage",
                                   "Q residuals",        "X sample residuals", "DModX",
                                   "X variable residuals", "X total residuals", "explained X total variance",
                                   "explained X variable variance", "explained X sample variance"};

// Every table with the counts along its columns.
struct FoldRun
{
    std::vector<arma::mat> tables;
    arma::field<arma::mat> residuals;   // A + 1 of n x p, when kept
};

template <typename Record>
FoldRun runOf(const Record& m)
{
    FoldRun r;
    r.tables = {m.xScoresValidation,
                m.HotellingT2Validation,
                m.xSampleLeverageValidation,
                m.xSample_Q_ResidualsValidation,
                m.xSampleResidualsValidation,
                m.xDModXValidation,
                m.xVariableResidualsValidation.t(),
                m.xTotalResidualsValidation.t(),
                m.explained_X_TotalVarianceValidation.t(),
                m.explained_X_VariableVarianceValidation.t(),
                m.explained_X_SampleVarianceValidation};
    r.residuals = m.xResidualsValidation;
    return r;
}

struct SwitchGuard
{
    std::atomic<bool>& sw;
    bool saved;
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    ~SwitchGuard() { sw = saved; }
};

FoldRun crossValidate(const Case& c, const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index,
                  arma::uword A, bool fast)
{
    const SwitchGuard route(VLT::detail::gFoldCrossProducts, fast);
    const int K = static_cast<int>(arma::Col<unsigned int>(arma::unique(index)).n_elem);
    const arma::rowvec w = arma::ones<arma::rowvec>(X.n_cols);
    VLT::Result r = VLT::Failed;
    FoldRun out;
    if (c.codes) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(X, arma::mat(y), w, m, static_cast<int>(A), VLT::CV_Custom, VLT::CV_Y_Original, K, 1,
                              index, CP::Center_Mean, c.scale, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
        out = runOf(m);
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(X, arma::mat(y), w, arma::ones<arma::rowvec>(1), m, static_cast<int>(A), VLT::CV_Custom,
                           VLT::CV_Y_Original, K, 1, index, CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                           nullptr, nullptr);
        out = runOf(m);
    }
    EXPECT_EQ(r, VLT::Success);
    return out;
}

// Largest |a - b| of each column, cells both leave undefined aside.
arma::rowvec columnGaps(const arma::mat& a, const arma::mat& b)
{
    arma::rowvec g(a.n_cols, arma::fill::zeros);
    for (arma::uword c = 0; c < a.n_cols; ++c)
        for (arma::uword i = 0; i < a.n_rows; ++i) {
            if (std::isnan(a(i, c)) && std::isnan(b(i, c)))
                continue;
            const double d = std::abs(a(i, c) - b(i, c));
            g(c) = std::max(g(c), std::isnan(d) ? arma::datum::inf : d);
        }
    return g;
}

// The bound of every cell of a count's column: kRouteUnits of the per-fold
// fit's largest move in it, or of the column's last digits (a sum or
// product of a few dozen terms of its size) where the move is below them.
arma::mat columnBounds(const arma::mat& reference, const arma::mat& moved)
{
    const arma::rowvec bound =
        kRouteUnits * (columnGaps(moved, reference) + 8.0 * kEps * arma::max(arma::abs(reference), 0));
    arma::mat out(arma::size(reference));
    out.each_row() = bound;
    return out;
}

// An explained share 100 (s_0 - s_a) / s_0 of each row's sums s (a row a
// variable or sample, a column a count): within the bounds of its two sums
// over s_0, and its own last digits of 100.
arma::mat shareBounds(const arma::mat& sums, const arma::mat& bounds)
{
    arma::mat out(arma::size(sums));
    for (arma::uword a = 0; a < sums.n_cols; ++a)
        out.col(a) = 100.0 * (bounds.col(a) + bounds.col(0)) / sums.col(0) + 8.0 * 100.0 * kEps;
    return out;
}

::testing::AssertionResult within(const arma::mat& got, const arma::mat& expected, const arma::mat& bound,
                                  const char* what)
{
    if (arma::size(got) != arma::size(expected))
        return ::testing::AssertionFailure() << what << ": " << got.n_rows << " x " << got.n_cols << ", expected "
                                             << expected.n_rows << " x " << expected.n_cols;
    for (arma::uword k = 0; k < got.n_elem; ++k) {
        if (std::isnan(got(k)) && std::isnan(expected(k)))
            continue;
        const double d = std::abs(got(k) - expected(k));
        if (!(d <= bound(k)))
            return ::testing::AssertionFailure()
                   << what << " off by " << d << " at row " << k % got.n_rows << ", count " << k / got.n_rows
                   << ": " << got(k) << " against " << expected(k) << " (bound " << bound(k) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The count at which each fold's sequence ends: its left-out scores are
// exactly zero from there.
arma::uvec foldEnds(const arma::mat& scores, const arma::Col<unsigned int>& index)
{
    const arma::Col<unsigned int> labels = arma::unique(index);
    arma::uvec ends(labels.n_elem);
    for (arma::uword k = 0; k < labels.n_elem; ++k) {
        const arma::uvec test = arma::find(index == labels(k));
        arma::uword end = scores.n_cols;
        while (end > 0 && arma::abs(arma::mat(scores.submat(test, arma::uvec{end - 1}))).max() == 0.0)
            --end;
        ends(k) = end;
    }
    return ends;
}

} // namespace

// Before, the covariance forms deflated X'y by u q and formed the next
// weight from it: once the response was well fitted, each component's
// weight took the rounding of the first X'y, some three times more a
// component (wide autoscaled 90 x 600: left-out scores 2.2e-3 off at 27
// components), and on cross-products the squared condition of the late
// components (bands 250 x 400: scores off by their whole size from 69, Q
// residuals by 7 %, and three of ten folds ending a count away from the
// per-fold fit).
TEST(PLS1FoldRoutesExact, EveryRouteGivesThePerFoldTablesAtEveryCount)
{
    int seed = 18200;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        arma::arma_rng::set_seed(++seed);
        const Data d = makeData(c);
        const arma::Col<unsigned int> index = foldsOf(c);
        const arma::uword A = largest(c, index), n = c.n, p = c.p;
        // X moved by kMoveUnits in the last place of its columns' size.
        const arma::rowvec rms = arma::sqrt(arma::mean(arma::square(d.X), 0));
        arma::mat direction = 2.0 * arma::randu(n, p) - 1.0;
        direction.each_row() %= rms;
        const arma::mat moved = d.X + kMoveUnits * kEps * direction;
        for (const bool keepX : {false, true}) {
            SCOPED_TRACE(keepX ? "residual matrices kept" : "residual matrices not kept");
            const SwitchGuard keep(gCalculate_x_residual, keepX);
            const FoldRun fast = crossValidate(c, d.X, d.y, index, A, true);
            const FoldRun plain = crossValidate(c, d.X, d.y, index, A, false);
            const FoldRun shifted = crossValidate(c, moved, d.y, index, A, false);
            ASSERT_EQ(fast.tables.size(), static_cast<std::size_t>(Tables));

            // Each fold ends where NIPALS on its rows ends it.
            EXPECT_TRUE(arma::all(foldEnds(fast.tables[Scores], index) == foldEnds(plain.tables[Scores], index)));

            std::vector<arma::mat> bounds(Tables);
            for (int t = Scores; t <= VariableResiduals; ++t)
                bounds[t] = columnBounds(plain.tables[t], shifted.tables[t]);
            // A mean over the variables within the mean of their bounds.
            bounds[Total] = arma::mean(bounds[VariableResiduals], 0);
            bounds[Explained] = shareBounds(plain.tables[Total], bounds[Total]);
            bounds[ExplainedVariables] = shareBounds(plain.tables[VariableResiduals], bounds[VariableResiduals]);
            bounds[ExplainedSamples] = shareBounds(plain.tables[Q], bounds[Q]);
            for (int t = Scores; t < Tables; ++t)
                EXPECT_TRUE(within(fast.tables[t], plain.tables[t], bounds[t], kTableNames[t]));
            if (keepX) {
                ASSERT_EQ(fast.residuals.n_elem, A + 1);
                for (arma::uword a = 0; a <= A; ++a) {
                    const double gap = arma::abs(fast.residuals(a) - plain.residuals(a)).max();
                    const double bound =
                        kRouteUnits * (arma::abs(shifted.residuals(a) - plain.residuals(a)).max()
                                       + 8.0 * kEps * arma::abs(plain.residuals(a)).max());
                    EXPECT_LE(gap, bound) << "X residuals of CV at count " << a;
                }
            }
        }
    }
}
