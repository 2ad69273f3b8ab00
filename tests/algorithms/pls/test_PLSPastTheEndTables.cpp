// The per-variable tables of PLS models asked for more components than X
// holds: a component past the end of X carries no weight, so the tables
// built on the weights stay where the last real component left them, and a
// variable that the target direction reproduces up to rounding has a
// selectivity ratio of its sum of squares over machine epsilon: very large,
// and finite.

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"
#include "pls/PLSDAFit.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

const double kEps = std::numeric_limits<double>::epsilon();
const int kComponents = 5;

// What the model windows show per component count, one row per count.
struct Tables
{
    arma::mat weights, leverage, sr, vip, coefficients;
};

template <typename Record>
Tables tablesOf(const Record& m, const arma::mat& coefficients)
{
    return {m.LoadingWeights, m.VariableLeverage, m.SR, m.VIP, coefficients};
}

// PLS2's coefficient cube (m x p x A) as one row per count.
arma::mat rowsOf(const arma::cube& B)
{
    arma::mat out(B.n_slices, B.n_rows * B.n_cols);
    for (arma::uword a = 0; a < B.n_slices; ++a)
        out.row(a) = arma::vectorise(B.slice(a)).t();
    return out;
}

arma::Col<unsigned int> foldsOf(arma::uword n, bool leaveOneOut)
{
    arma::Col<unsigned int> index;
    if (leaveOneOut)
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), index);
    else
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), index);
    return index;
}

// Three classes by the response's terciles.
arma::vec threeClasses(const arma::vec& y)
{
    const arma::vec sorted = arma::sort(y);
    const double low = sorted(y.n_elem / 3), high = sorted(2 * y.n_elem / 3);
    arma::vec labels(y.n_elem);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        labels(i) = y(i) < low ? 1.0 : y(i) < high ? 2.0 : 3.0;
    return labels;
}

struct Route
{
    const char* name;
    std::function<VLT::Result(const arma::mat& X, const arma::vec& y, Tables& t)> run;
    bool autoscaled = false;
};

VLT::Result pls1(const arma::mat& X, const arma::vec& y, CP::ScaleMethod scale, int folds, Tables& t)
{
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols), yw = arma::ones<arma::rowvec>(1);
    if (folds < 0) {
        VLT::PLS1::PLS1_NoCV m;
        const VLT::Result r =
            VLT::PLS1::pls(X, arma::mat(y), xw, yw, m, kComponents, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS);
        t = tablesOf(m, m.regcoef_pretreat);
        return r;
    }
    const bool loo = folds == 0;
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model m;
    const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), xw, yw, m, kComponents,
                                         loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123, VLT::CV_Y_Original,
                                         loo ? static_cast<int>(X.n_rows) : folds, 1, foldsOf(X.n_rows, loo),
                                         CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    t = tablesOf(m, m.regcoef_pretreat);
    return r;
}

VLT::Result plsda(const arma::mat& X, const arma::vec& y, int folds, Tables& t)
{
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    const arma::mat codes = arma::sign(y);
    if (folds < 0) {
        VLT::PLS1::PLS1_LDA_NoCV m;
        const VLT::Result r = VLT::PLS1::plslda(X, codes, xw, m, kComponents, CP::Center_Mean, CP::Scale_None, 0,
                                                VLT::PLS1::PLS_NIPALS);
        t = tablesOf(m, m.regcoef_pretreat);
        return r;
    }
    const bool loo = folds == 0;
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_LDA m;
    const VLT::Result r = VLT::PLS1::plslda(X, codes, xw, m, kComponents,
                                            loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123,
                                            VLT::CV_Y_Original, loo ? static_cast<int>(X.n_rows) : folds, 1,
                                            foldsOf(X.n_rows, loo), CP::Center_Mean, CP::Scale_None, 0,
                                            VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    t = tablesOf(m, m.regcoef_pretreat);
    return r;
}

// Two responses: y and twice it less the noise-free part's half.
VLT::Result pls2(const arma::mat& X, const arma::vec& y, int folds, Tables& t)
{
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols), yw = arma::ones<arma::rowvec>(2);
    const arma::mat Y = arma::join_rows(y, 2.0 * y - arma::sum(X, 1));
    if (folds < 0) {
        VLT::PLS2::PLS2_NoCV m;
        const VLT::Result r =
            VLT::PLS2::pls(X, Y, xw, yw, m, kComponents, CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS);
        t = tablesOf(m, rowsOf(m.regcoef_pretreat));
        return r;
    }
    const bool loo = folds == 0;
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS2::PLS2_Model m;
    const VLT::Result r = VLT::PLS2::pls(X, Y, xw, yw, m, kComponents, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                                         foldsOf(X.n_rows, loo), CP::Center_Mean, CP::Scale_None,
                                         VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    t = tablesOf(m, rowsOf(m.regcoef_pretreat));
    return r;
}

VLT::Result pls2da(const arma::mat& X, const arma::vec& y, int folds, Tables& t)
{
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    const arma::mat labels = threeClasses(y);
    if (folds < 0) {
        VLT::PLS2::PLS2_LDA_NoCV m;
        const VLT::Result r = VLT::PLS2::plslda(X, labels, xw, m, kComponents, CP::Center_Mean, CP::Scale_None, 0,
                                                VLT::PLS2::PLS_NIPALS);
        t = tablesOf(m, rowsOf(m.regcoef_pretreat));
        return r;
    }
    const bool loo = folds == 0;
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS2::PLS2_LDA m;
    const VLT::Result r = VLT::PLS2::plslda(X, labels, xw, m, kComponents, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                                            foldsOf(X.n_rows, loo), CP::Center_Mean, CP::Scale_None, 0,
                                            VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    t = tablesOf(m, rowsOf(m.regcoef_pretreat));
    return r;
}

const Route kRoutes[] = {
    {"PLS1", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls1(X, y, CP::Scale_None, -1, t); }},
    {"PLS1 autoscaled",
     [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls1(X, y, CP::Scale_Std, -1, t); }, true},
    {"PLS1, 10 folds",
     [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls1(X, y, CP::Scale_None, 10, t); }},
    {"PLS1, leave-one-out",
     [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls1(X, y, CP::Scale_None, 0, t); }},
    {"PLS1, leave-one-out, autoscaled",
     [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls1(X, y, CP::Scale_Std, 0, t); }, true},
    {"PLS-DA", [](const arma::mat& X, const arma::vec& y, Tables& t) { return plsda(X, y, -1, t); }},
    {"PLS-DA, 10 folds", [](const arma::mat& X, const arma::vec& y, Tables& t) { return plsda(X, y, 10, t); }},
    {"PLS-DA, leave-one-out", [](const arma::mat& X, const arma::vec& y, Tables& t) { return plsda(X, y, 0, t); }},
    {"PLS2", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2(X, y, -1, t); }},
    {"PLS2, 10 folds", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2(X, y, 10, t); }},
    {"PLS2, leave-one-out", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2(X, y, 0, t); }},
    {"PLS2-DA", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2da(X, y, -1, t); }},
    {"PLS2-DA, 10 folds", [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2da(X, y, 10, t); }},
    {"PLS2-DA, leave-one-out",
     [](const arma::mat& X, const arma::vec& y, Tables& t) { return pls2da(X, y, 0, t); }},
};

// 40 x 6 tables zero but in the columns `live` (independent draws), y
// their sum less half the last plus noise: X holds as many components as
// it has live columns.
struct Table
{
    std::string name;
    arma::mat X;
    arma::vec y;
    arma::uvec live;
};

Table liveColumns(const std::string& name, const arma::uvec& live, int seed)
{
    arma::arma_rng::set_seed(seed);
    const arma::mat x = arma::randn(40, live.n_elem);
    const arma::vec noise = arma::randn(40);
    arma::mat X(40, 6, arma::fill::zeros);
    X.cols(live) = x;
    arma::vec y = arma::sum(x, 1) + 0.4 * noise;
    if (live.n_elem > 1)
        y -= 1.5 * x.col(live.n_elem - 1);
    return {name, X, y, live};
}

} // namespace

// Past the last component X holds (its rank r), every route's loading
// weights are 0, so variable leverage, VIP and the coefficients stay at
// count r; before r the weights are unit vectors on the live columns, whose
// squares over the r components add to 1 on each of them (the weights are an
// orthonormal basis of their span). With one live column (only x4 non-zero)
// its residual after target projection is rounding at every count, far
// below the eps the ratio adds to its denominator: its selectivity ratio is
// its sum of squares over eps at every count, every other 0. Before, every
// spent component repeated the last weight (the variable leverage of the
// live column read 1, 2, 3, 4, 5).
TEST(PLSPastTheEndTables, SpentComponentsCarryNoWeight)
{
    const std::vector<Table> tables = {liveColumns("one live column (x4)", arma::uvec{3}, 2),
                                       liveColumns("two live columns", arma::uvec{1, 4}, 5)};
    for (const Table& table : tables) {
        const arma::uword p = table.X.n_cols, r = table.live.n_elem;
        arma::uvec isLive(p, arma::fill::zeros);
        isLive.elem(table.live).ones();
        for (const Route& route : kRoutes) {
            SCOPED_TRACE(table.name + ", " + route.name);
            Tables t;
            ASSERT_EQ(route.run(table.X, table.y, t), VLT::Success);
            for (const arma::mat* m : {&t.weights, &t.leverage, &t.sr, &t.vip})
                ASSERT_EQ(arma::size(*m), arma::size(kComponents, p));
            ASSERT_EQ(t.coefficients.n_rows, static_cast<arma::uword>(kComponents));
            for (arma::uword a = 0; a < static_cast<arma::uword>(kComponents); ++a) {
                // The weights of a column that is exactly zero are exact zeros;
                // a unit vector of two entries is one within a few eps.
                for (arma::uword j = 0; j < p; ++j)
                    if (a >= r || !isLive(j)) {
                        EXPECT_EQ(t.weights(a, j), 0.0) << "weight, count " << a + 1 << ", column " << j;
                    }
                if (a < r) {
                    EXPECT_NEAR(arma::norm(t.weights.row(a)), 1.0, 8.0 * kEps) << "count " << a + 1;
                }
                // Squares of an orthonormal basis: 1 within a few eps once all
                // r are in; a zero column's leverage stays an exact 0.
                if (a + 1 >= r) {
                    for (arma::uword j = 0; j < p; ++j) {
                        if (isLive(j)) {
                            EXPECT_NEAR(t.leverage(a, j), 1.0, 64.0 * kEps)
                                << "leverage, count " << a + 1 << ", column " << j;
                        } else {
                            EXPECT_EQ(t.leverage(a, j), 0.0) << "leverage, count " << a + 1 << ", column " << j;
                        }
                    }
                }
                if (a < r)
                    continue;
                // Past the end every term the sums add is an exact 0: VIP and
                // the coefficients repeat count r bit for bit.
                EXPECT_TRUE(arma::approx_equal(t.vip.row(a), t.vip.row(r - 1), "absdiff", 0.0)) << "count " << a + 1;
                EXPECT_TRUE(arma::approx_equal(t.coefficients.row(a), t.coefficients.row(r - 1), "absdiff", 0.0))
                    << "count " << a + 1;
                // The same regression vector projected again; its products
                // may take other kernels' paths, each sum of n terms within
                // n eps, the residuals far above their rounding. (A lone live
                // column's residual is rounding: its ratio is checked below.)
                for (arma::uword j = 0; j < p; ++j)
                    if (r > 1 || !isLive(j)) {
                        EXPECT_NEAR(t.sr(a, j), t.sr(r - 1, j), 64.0 * 40.0 * kEps * t.sr(r - 1, j))
                            << "SR, count " << a + 1 << ", column " << j;
                    }
            }
            if (r == 1) {
                // The pretreated live column: ss its sum of squares. Each
                // entry of its target-projected part is within delta = 4 n eps
                // of it relative (scores and loadings are sums of n terms), so
                // the explained sum of squares is within 2 delta + delta^2 of
                // ss relative and the residual's is at most delta^2 ss.
                const arma::vec x = table.X.col(table.live(0)) - arma::mean(table.X.col(table.live(0)));
                const double n = static_cast<double>(x.n_elem);
                const double ss = route.autoscaled ? n - 1.0 : arma::dot(x, x);
                const double delta = 4.0 * n * kEps, spread = (2.0 + delta) * delta * ss;
                for (arma::uword a = 0; a < static_cast<arma::uword>(kComponents); ++a)
                    for (arma::uword j = 0; j < p; ++j) {
                        if (isLive(j)) {
                            EXPECT_GE(t.sr(a, j), (ss - spread) / (kEps + delta * delta * ss)) << "SR, count " << a + 1;
                            EXPECT_LE(t.sr(a, j), (ss + spread) / kEps) << "SR, count " << a + 1;
                        } else {
                            EXPECT_EQ(t.sr(a, j), 0.0) << "SR, count " << a + 1 << ", column " << j;
                        }
                        // sqrt(p W^2 s / s), W^2 s / s within 3 eps of 1.
                        EXPECT_NEAR(t.vip(a, j), isLive(j) ? std::sqrt(static_cast<double>(p)) : 0.0,
                                    8.0 * kEps * std::sqrt(static_cast<double>(p)))
                            << "VIP, count " << a + 1 << ", column " << j;
                    }
            }
        }
    }
}
