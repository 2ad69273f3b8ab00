// The cross-validated X tables of PLS1 and PLS-DA on tables whose PLS
// sequence is spent well short of the count asked (noise responses, X of
// low rank, exact zero columns, wide X), by every fold route: contiguous
// folds from the cross-products in variable space and, wide and unscaled, in
// sample space; leave-one-out in the eigenvector basis (tall, and wide with
// the fold's null direction) and, autoscaled, by down-dates. Every count's
// left-out scores, T2, leverage, Q residuals, DModX, X residuals (matrices
// too), variable and total X residuals and explained X variances are those
// of NIPALS on each fold's own rows, within the rounding the late
// components of that fit are determined to.

#include "PerFoldRoute.h"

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

namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

enum class Shape { Noise, Rank8, ZeroColumns };

struct Case
{
    const char* name;
    arma::uword n, p;
    Shape shape;
    arma::uword folds;   // contiguous folds; 0: leave-one-out
    CP::ScaleMethod scale;
};

const Case kCases[] = {
    {"noise 300 x 40, 10 folds", 300, 40, Shape::Noise, 10, CP::Scale_None},
    {"noise 300 x 40, leave-one-out", 300, 40, Shape::Noise, 0, CP::Scale_None},
    {"noise 120 x 30, 10 folds, autoscaled", 120, 30, Shape::Noise, 10, CP::Scale_Std},
    {"noise 120 x 30, leave-one-out, autoscaled", 120, 30, Shape::Noise, 0, CP::Scale_Std},
    {"wide noise 40 x 200, 8 folds", 40, 200, Shape::Noise, 8, CP::Scale_None},
    {"wide noise 30 x 200, leave-one-out", 30, 200, Shape::Noise, 0, CP::Scale_None},
    {"rank 8, 60 x 30, 10 folds", 60, 30, Shape::Rank8, 10, CP::Scale_None},
    {"rank 8, 60 x 30, leave-one-out", 60, 30, Shape::Rank8, 0, CP::Scale_None},
    {"two zero columns, 150 x 20, leave-one-out, autoscaled", 150, 20, Shape::ZeroColumns, 0, CP::Scale_Std},
    {"two zero columns, 150 x 20, 10 folds", 150, 20, Shape::ZeroColumns, 10, CP::Scale_None},
};

arma::mat makeX(const Case& c)
{
    // One draw a statement: the order in which the operands of one
    // expression are evaluated is the compiler's.
    if (c.shape == Shape::Rank8) {
        const arma::mat scores = arma::randn(c.n, 8);
        const arma::mat loadings = arma::randn(8, c.p);
        return scores * loadings;
    }
    arma::mat X = arma::randn(c.n, c.p);
    if (c.shape == Shape::ZeroColumns)
        X.cols(arma::uvec{3, 11}).zeros();
    return X;
}

// The largest count the folds accept: every fold keeps more training
// samples than components, and no more than p - 1.
arma::uword largest(const Case& c)
{
    const arma::uword biggest = c.folds == 0 ? 1 : (c.n + c.folds - 1) / c.folds;
    return std::min(c.p - 1, c.n - biggest - 1);
}

// The left-out tables of a cross-validated run.
struct Tables
{
    arma::mat scores, t2, leverage, q, sample, dmodx, variables, total, explained, explainedVariables,
        explainedSamples;
    arma::field<arma::mat> residuals;
};

template <typename Record>
Tables tablesOf(const Record& m)
{
    return {m.xScoresValidation,
            m.HotellingT2Validation,
            m.xSampleLeverageValidation,
            m.xSample_Q_ResidualsValidation,
            m.xSampleResidualsValidation,
            m.xDModXValidation,
            m.xVariableResidualsValidation,
            m.xTotalResidualsValidation,
            m.explained_X_TotalVarianceValidation,
            m.explained_X_VariableVarianceValidation,
            m.explained_X_SampleVarianceValidation,
            m.xResidualsValidation};
}

struct SwitchGuard
{
    std::atomic<bool>& sw;
    bool saved;
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    ~SwitchGuard() { sw = saved; }
};

// Entries of got within the entries of tol of expected; cells both leave
// undefined (a zero column's explained share, 0/0) agree.
::testing::AssertionResult within(const arma::mat& got, const arma::mat& expected, const arma::mat& tol,
                                  const std::string& what)
{
    if (arma::size(got) != arma::size(expected))
        return ::testing::AssertionFailure() << what << ": " << got.n_rows << " x " << got.n_cols << ", expected "
                                             << expected.n_rows << " x " << expected.n_cols;
    for (arma::uword k = 0; k < got.n_elem; ++k) {
        if (std::isnan(got(k)) && std::isnan(expected(k)))
            continue;
        const double d = std::abs(got(k) - expected(k));
        if (!(d <= tol(k)))
            return ::testing::AssertionFailure()
                   << what << " off by " << d << " at row " << k % got.n_rows << ", column " << k / got.n_rows
                   << ": " << got(k) << " against " << expected(k) << " (tolerance " << tol(k) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The bounds of every table from the reference's turns (PerFoldRoute): a
// turn of the first b + 1 weight projections by theta moves a left-out
// row's score b by theta |x| |r_b| over the root of the fold's dimension
// (the turn, rounding, falls along the row no more than along any other
// direction), and its loading likewise, by theta |p_b|; `units` covers the
// sums of the products of each table.
struct Bounds
{
    arma::mat scores, t2, leverage, rows, q;   // n x A, n x A, n x A, n x (A + 1) residual row norms, n x (A + 1)
};

Bounds boundsOf(const plstest::LeftOutX& ref, double units)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::uword n = ref.norms.n_elem, A = ref.turn.n_cols;
    Bounds b;
    b.scores.zeros(n, A);
    b.t2.zeros(n, A);
    b.leverage.zeros(n, A);
    b.rows.zeros(n, A + 1);
    b.q.zeros(n, A + 1);
    for (arma::uword i = 0; i < n; ++i) {
        const double x = ref.norms(i), share = units / std::sqrt(ref.variables(i));
        double rowTurn = 0.0, t2 = 0.0;
        for (arma::uword a = 0; a < A; ++a) {
            // Rounding of the products themselves where nothing has turned.
            const double theta = ref.turn(i, a) + eps;
            const double ds = share * theta * x * ref.rNorm(i, a);
            b.scores(i, a) = ds;
            // E_a = x - sum_b t_b p_b': each term moves by ds |p_b| and by
            // |t_b| theta |p_b| share.
            const double t = std::abs(ref.scores(i, a));
            rowTurn += (ds + share * theta * t) * ref.pNorm(i, a);
            b.rows(i, a + 1) = rowTurn;
            // t^2 / v: the score by ds, the calibration scores' variance
            // relatively by twice their own move over their norm.
            const double v = ref.variance(i, a);
            if (v > 0.0) {
                const double dv = 2.0 * share * theta * ref.foldNorms(i) * ref.rNorm(i, a)
                                  / std::sqrt(ref.scoreSquares(i, a));
                t2 += ((2.0 * t + ds) * ds + t * t * dv) / v;
            }
            b.t2(i, a) = t2 + 64.0 * eps * ref.t2(i, a);
            // The leverage also takes the single-precision 1 / n_k.
            b.leverage(i, a) = b.t2(i, a) / (ref.trainCount(i) - 1.0) + std::ldexp(1.0, -24);
        }
        for (arma::uword a = 0; a <= A; ++a) {
            const double e = std::sqrt(ref.squares(i, a)), de = b.rows(i, a) + 64.0 * eps * x;
            b.rows(i, a) = de;
            b.q(i, a) = (2.0 * e + de) * de;
        }
    }
    return b;
}

} // namespace

// The right tables at every count, past the sequence's end too; one run at
// the largest count gives every count's. Before, the covariance forms and
// the basis went on past the response's end with weights their rounding
// gave, unlike NIPALS on the rows (itself the rounding's there): leave-one-out
// of 1000 x 200 noise left Q residuals summing to 137650 at 99 components
// where NIPALS on the folds' rows left 104967, and 135502 against 4499 at 199.
TEST(PLS1SpentFoldTables, EveryRouteGivesEachFoldsOwnTablesAtEveryCount)
{
    int seed = 17700;
    for (const Case& c : kCases) {
        arma::arma_rng::set_seed(++seed);
        const arma::mat X = makeX(c);
        const arma::vec noise = arma::randn(c.n);
        const arma::uword n = c.n, p = c.p, A = largest(c);
        arma::Col<unsigned int> folds;
        if (c.folds == 0)
            VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
        else
            VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, static_cast<int>(c.folds), 1, static_cast<int>(n), folds);
        const int K = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
        for (const bool codes : {false, true}) {
            const arma::vec y = codes ? arma::vec(arma::sign(noise)) : noise;
            const plstest::PerFoldRoute route(X, y, folds, CP::Center_Mean, c.scale);
            const plstest::LeftOutX ref = route.leftOutX(A);
            ASSERT_TRUE(ref.ok) << c.name;
            // Every fold's sequence ends short of the count asked.
            ASSERT_GT(arma::accu(ref.turn.col(A - 1) == ref.turn.col(A - 2)), 0u) << c.name;
            for (const bool keepX : {false, true}) {
                if (keepX && c.folds == 0 && n > 200)
                    continue;   // the residual matrices of 300 folds add nothing the others do not show
                const std::string where = std::string(c.name) + (codes ? ", PLS-DA" : ", PLS1")
                                          + (keepX ? ", residual matrices kept" : "");
                SCOPED_TRACE(where);
                const SwitchGuard guard(gCalculate_x_residual, keepX);
                Tables got;
                VLT::Result r = VLT::Failed;
                const arma::rowvec w = arma::ones<arma::rowvec>(p);
                if (codes) {
                    VLT::PLS1::PLS1_LDA m;
                    r = VLT::PLS1::plslda(X, arma::mat(y), w, m, static_cast<int>(A), VLT::CV_Custom,
                                          VLT::CV_Y_Original, K, 1, folds, CP::Center_Mean, c.scale, 0,
                                          VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                    got = tablesOf(m);
                } else {
                    VLT::PLS1::PLS1_Model m;
                    r = VLT::PLS1::pls(X, arma::mat(y), w, arma::ones<arma::rowvec>(1), m, static_cast<int>(A),
                                       VLT::CV_Custom, VLT::CV_Y_Original, K, 1, folds, CP::Center_Mean, c.scale,
                                       VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                    got = tablesOf(m);
                }
                ASSERT_EQ(r, VLT::Success);
                // Each table a sum of at most n + p products of the moved
                // scores and loadings.
                const Bounds b = boundsOf(ref, 16.0);
                EXPECT_TRUE(within(got.scores, ref.scores, b.scores, "X scores of CV"));
                EXPECT_TRUE(within(got.t2, ref.t2, b.t2, "Hotelling T2 of CV"));
                arma::mat leverage = ref.t2;
                leverage.each_col() /= ref.trainCount - 1.0;
                leverage.each_col() += 1.0 / ref.trainCount;
                EXPECT_TRUE(within(got.leverage, leverage, b.leverage, "sample leverage of CV"));
                EXPECT_TRUE(within(got.q, ref.squares, b.q, "Q residuals of CV"));
                const double pd = static_cast<double>(p), nd = static_cast<double>(n);
                EXPECT_TRUE(within(got.sample, ref.squares / pd, b.q / pd, "X sample residuals of CV"));
                // Per variable: each row's residual entry within its row's bound.
                arma::mat variables(A + 1, p), tolVariables(A + 1, p);
                for (arma::uword a = 0; a <= A; ++a) {
                    const arma::mat& E = ref.residuals(a);
                    variables.row(a) = arma::sum(arma::square(E), 0) / nd;
                    for (arma::uword j = 0; j < p; ++j)
                        tolVariables(a, j) =
                            arma::accu((2.0 * arma::abs(E.col(j)) + b.rows.col(a)) % b.rows.col(a)) / nd;
                }
                EXPECT_TRUE(within(got.variables, variables, tolVariables, "X variable residuals of CV"));
                const arma::vec total = arma::sum(variables, 1) / pd;
                const arma::vec tolTotal = arma::sum(tolVariables, 1) / pd;
                EXPECT_TRUE(within(got.total, total, tolTotal, "X total residuals of CV"));
                // A percentage also carries the rounding of its own few
                // operations, some eps of 100 each.
                const double percent = 8.0 * 100.0 * std::numeric_limits<double>::epsilon();
                arma::vec explained = 100.0 * (total(0) - total) / total(0);
                explained(0) = 0.0;
                EXPECT_TRUE(within(got.explained, explained, 100.0 * tolTotal / total(0) + percent,
                                   "explained X total variance of CV"));
                arma::mat explainedVariables(A + 1, p), tolExplainedVariables(A + 1, p);
                for (arma::uword a = 0; a <= A; ++a) {
                    explainedVariables.row(a) = 100.0 * (variables.row(0) - variables.row(a)) / variables.row(0);
                    tolExplainedVariables.row(a) = 100.0 * tolVariables.row(a) / variables.row(0) + percent;
                }
                explainedVariables.row(0).zeros();
                EXPECT_TRUE(within(got.explainedVariables, explainedVariables, tolExplainedVariables,
                                   "explained X variable variance of CV"));
                arma::mat explainedSamples = ref.squares, tolExplainedSamples = b.q;
                for (arma::uword a = 0; a <= A; ++a) {
                    explainedSamples.col(a) = 100.0 * (ref.squares.col(0) - ref.squares.col(a)) / ref.squares.col(0);
                    tolExplainedSamples.col(a) = 100.0 * b.q.col(a) / ref.squares.col(0) + percent;
                }
                explainedSamples.col(0).zeros();
                EXPECT_TRUE(within(got.explainedSamples, explainedSamples, tolExplainedSamples,
                                   "explained X sample variance of CV"));
                // DModX: the root of each row's mean square, each column
                // scaled to unit length; a root moves by at most the root of
                // a change, the column's norm by sqrt(n) times that.
                ASSERT_EQ(got.dmodx.n_cols, A + 1);
                for (arma::uword a = 0; a <= A; ++a) {
                    const arma::vec d = arma::sqrt(ref.squares.col(a) / pd);
                    const double norm = arma::norm(d);
                    if (!(norm >= 1e-15))
                        continue;
                    const arma::vec tolRoot = arma::sqrt(b.q.col(a) / pd);
                    const double tol = (1.0 + std::sqrt(nd)) * tolRoot.max() / norm;
                    EXPECT_TRUE(within(got.dmodx.col(a), d / norm, arma::vec(n, arma::fill::value(tol)),
                                       "X DModX of CV, count " + std::to_string(a)));
                }
                if (keepX) {
                    ASSERT_EQ(got.residuals.n_elem, A + 1);
                    for (arma::uword a = 0; a <= A; ++a) {
                        arma::mat tol(n, p);
                        tol.each_col() = b.rows.col(a);
                        EXPECT_TRUE(within(got.residuals(a), ref.residuals(a), tol,
                                           "X residuals of CV, count " + std::to_string(a)));
                    }
                }
            }
        }
    }
}
