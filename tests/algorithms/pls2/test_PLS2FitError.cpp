// The calibration error of a least-squares fit cannot rise as components are
// added, nor exceed the error of the mean: on random tall tables (whose X'Y
// is exhausted long before the last component) and rank-deficient ones
// (whose X is), the fit of every multi-response route - the plain fit, the
// discriminant fit, the fit on all samples of a cross-validated run and the
// moving-window scan - keeps to that up to the largest count it accepts.
#include "../pls/RoundingTables.h"
#include "../pls/SpentTables.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"
#include "pls2/PLS2MovingWindow.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

// Per response, what rounding may move a fit [X 1] b of A components by, in
// root mean square over the samples, from the data alone: each fitted value
// is a sum of p + 1 products and each coefficient one over A components, so
// rounding stays within (p + A + 2) eps of sum_k |x_ik b_k| + |xbar b| + |ybar|
// (the intercept is ybar - xbar b); with the coefficients in the span of the
// pretreated X (X_p), |b| is at most |y_c| / s_r (s_r its smallest singular
// value above rounding), and the products at most (|x_i| + |xbar|) |b| in the
// units X_p divides by.
arma::rowvec fitRounding(const arma::mat& X, const arma::mat& Y, CP::ScaleMethod scale, arma::uword A)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::rowvec mean = arma::mean(X, 0);
    arma::rowvec divisor = arma::ones<arma::rowvec>(p);
    if (scale == CP::Scale_Std) {
        divisor = arma::stddev(X, 0, 0);
        divisor.elem(arma::find(divisor < 1e-15)).ones();
    }
    arma::mat Xp = X.each_row() - mean;
    Xp.each_row() /= divisor;
    const arma::vec sv = arma::svd(Xp);
    const arma::vec kept = sv.elem(arma::find(sv > static_cast<double>(n + p) * kEps * sv(0)));
    arma::mat Xd = X;
    Xd.each_row() /= divisor;
    const arma::vec rows = arma::sqrt(arma::sum(arma::square(Xd), 1)) + arma::norm(mean / divisor);
    const arma::rowvec yMean = arma::mean(Y, 0);
    const arma::mat Yc = Y.each_row() - yMean;
    const arma::rowvec yNorm = arma::sqrt(arma::sum(arma::square(Yc), 0));
    const double rms = std::sqrt(arma::mean(arma::square(rows)));
    return static_cast<double>(p + A + 2) * kEps * (rms * yNorm / kept(kept.n_elem - 1) + arma::abs(yMean));
}

// rmse (A x m) is non-increasing in A within its rounding and never above
// the error of the mean (the fit of no component).
::testing::AssertionResult neverRises(const arma::mat& rmse, const arma::rowvec& rounding, const arma::rowvec& ofMean)
{
    for (arma::uword a = 0; a < rmse.n_rows; ++a)
        for (arma::uword j = 0; j < rmse.n_cols; ++j) {
            const double before = a == 0 ? ofMean(j) : rmse(a - 1, j);
            if (!(rmse(a, j) <= before + 2.0 * rounding(j)) || !(rmse(a, j) <= ofMean(j) + rounding(j)))
                return ::testing::AssertionFailure()
                    << a + 1 << " components, response " << j << ": " << rmse(a, j) << " after " << before
                    << " (of the mean " << ofMean(j) << ", rounding " << rounding(j) << ")";
        }
    return ::testing::AssertionSuccess();
}

arma::rowvec rmsAboutMean(const arma::mat& Y)
{
    const arma::mat c = Y.each_row() - arma::mean(Y, 0);
    return arma::sqrt(arma::mean(arma::square(c), 0));
}

// RMSE of every slice of fitted values against Y, A x m.
arma::mat rmseOf(const arma::cube& fitted, const arma::mat& Y)
{
    arma::mat out(fitted.n_slices, Y.n_cols);
    for (arma::uword a = 0; a < fitted.n_slices; ++a)
        out.row(a) = arma::sqrt(arma::mean(arma::square(Y - fitted.slice(a)), 0));
    return out;
}

// Three classes by the sign pattern of two noisy projections; their 0/1
// indicators, one column per class in ascending order.
arma::mat classes(const arma::mat& X, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    const arma::vec s = X * arma::randn(X.n_cols) + arma::randn(X.n_rows);
    arma::mat labels(X.n_rows, 1);
    const double lo = arma::as_scalar(arma::quantile(s, arma::vec{1.0 / 3.0}));
    const double hi = arma::as_scalar(arma::quantile(s, arma::vec{2.0 / 3.0}));
    for (arma::uword i = 0; i < X.n_rows; ++i)
        labels(i) = s(i) < lo ? 1.0 : s(i) < hi ? 2.0 : 3.0;
    return labels;
}

arma::mat indicators(const arma::mat& labels)
{
    arma::mat D(labels.n_rows, 3, arma::fill::zeros);
    for (arma::uword i = 0; i < labels.n_rows; ++i)
        D(i, static_cast<arma::uword>(labels(i)) - 1) = 1.0;
    return D;
}

struct Table
{
    std::string name;
    arma::mat X, Y;
    CP::ScaleMethod scale;
};

std::vector<Table> tables()
{
    std::vector<Table> out;
    {
        // Columns 0..40 of a random 1500 x 120: X'Y is spent after some 35
        // components, X only at the last.
        arma::arma_rng::set_seed(9001);
        const arma::mat R = arma::randn(1500, 120);
        const arma::mat X = R.cols(0, 40);
        const arma::mat Y = arma::randn(1500, 3);
        out.push_back({"tall random", X, Y, CP::Scale_None});
        out.push_back({"tall random, autoscaled", X, Y, CP::Scale_Std});
        // Three responses spend X'Y only after some 90 components; the
        // rounding ones after that, many, made the coefficients grow.
        arma::arma_rng::set_seed(77);
        const arma::mat W = arma::randn(1000, 200);
        out.push_back({"random 1000 x 200, three responses", W, arma::randn(1000, 3), CP::Scale_None});
    }
    {
        // Rank 12 of 60 columns: X is spent after 12 components.
        arma::arma_rng::set_seed(9002);
        const arma::mat X = arma::randn(200, 12) * arma::randn(12, 60);
        const arma::mat Y = arma::randn(200, 3);
        out.push_back({"rank 12", X, Y, CP::Scale_None});
        out.push_back({"rank 12, autoscaled", X, Y, CP::Scale_Std});
        arma::mat wide = arma::randn(40, 8) * arma::randn(8, 100);
        out.push_back({"wide rank 8", wide, arma::mat(Y.rows(0, 39)), CP::Scale_None});
    }
    {
        // One column that is not zero.
        arma::arma_rng::set_seed(9003);
        arma::mat X(60, 6, arma::fill::zeros);
        X.col(0) = arma::randn(60);
        out.push_back({"columns 1..5 zero", X, arma::randn(60, 3), CP::Scale_None});
    }
    return out;
}

arma::Col<unsigned int> contiguous(arma::uword n, unsigned int K)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i * K / n);
    return f;
}

} // namespace

TEST(PLS2FitError, NeverRisesWithComponentsNorAboveTheMean)
{
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.name);
        const arma::uword n = t.X.n_rows, p = t.X.n_cols;
        const int largest = static_cast<int>(std::min(n, p)) - 1;
        const arma::rowvec xw = arma::ones<arma::rowvec>(p), yw = arma::ones<arma::rowvec>(t.Y.n_cols);
        // Each route on its own: one that fails does not hide the others.
        [&] {
            SCOPED_TRACE("fit");
            VLT::PLS2::PLS2_NoCV m;
            ASSERT_EQ(VLT::PLS2::pls(t.X, t.Y, xw, yw, m, largest, CP::Center_Mean, t.scale, VLT::PLS2::PLS_NIPALS),
                      VLT::Success);
            ASSERT_EQ(m.RMSE_Calibration.n_rows, static_cast<arma::uword>(largest));
            EXPECT_TRUE(neverRises(m.RMSE_Calibration, fitRounding(t.X, t.Y, t.scale, m.RMSE_Calibration.n_rows),
                                   rmsAboutMean(t.Y)));
        }();
        [&] {
            SCOPED_TRACE("discriminant fit");
            const arma::mat labels = classes(t.X, 7), D = indicators(labels);
            VLT::PLS2::PLS2_LDA_NoCV m;
            ASSERT_EQ(VLT::PLS2::plslda(t.X, labels, xw, m, largest, CP::Center_Mean, t.scale, 0,
                                        VLT::PLS2::PLS_NIPALS),
                      VLT::Success);
            EXPECT_TRUE(neverRises(rmseOf(m.YPredicted, D), fitRounding(t.X, D, t.scale, m.YPredicted.n_slices),
                                   rmsAboutMean(D)));
        }();
        [&] {
            // The fit on all samples of a cross-validated run takes the
            // cross-products' route where that applies.
            SCOPED_TRACE("fit of a cross-validated run");
            const arma::Col<unsigned int> folds = contiguous(n, 10);
            const int count = std::min(largest, static_cast<int>(n - n / 10) - 2);
            VLT::PLS2::PLS2_Model m;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS2::pls(t.X, t.Y, xw, yw, m, count, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, folds,
                                     CP::Center_Mean, t.scale, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success);
            EXPECT_TRUE(neverRises(m.RMSE_Calibration, fitRounding(t.X, t.Y, t.scale, m.RMSE_Calibration.n_rows),
                                   rmsAboutMean(t.Y)));
        }();
        [&] {
            // The scan's first window, as wide as the table allows. RMSEF
            // pools the responses: its rounding is the root mean square of
            // theirs.
            SCOPED_TRACE("moving window");
            const int window = static_cast<int>(p % 2 == 1 ? p : p - 1);
            const int g = std::min(window - 1, largest);
            arma::mat rmsef;
            arma::Col<arma::uword> wp;
            ASSERT_EQ(VLT::PLS2::mwpls(t.X, t.Y, g, window, rmsef, wp, CP::Center_Mean, t.scale,
                                       VLT::PLS2::PLS_NIPALS),
                      VLT::Success);
            const arma::uword h = static_cast<arma::uword>(window - 1) / 2, d = h;
            const arma::rowvec perResponse = fitRounding(t.X.cols(d - h, d + h), t.Y, t.scale, g);
            const arma::rowvec rounding{std::sqrt(arma::mean(arma::square(perResponse)))};
            const arma::rowvec ofMean{std::sqrt(arma::mean(arma::square(rmsAboutMean(t.Y))))};
            const arma::mat scan = rmsef.row(d).head(static_cast<arma::uword>(g)).t();
            EXPECT_TRUE(neverRises(scan, rounding, ofMean));
        }();
    }
}

namespace {

using plstest::Response;

enum class Route { Fit, CrossValidatedFit, Discriminant };

struct ExactCurve
{
    const char* name;
    std::function<std::pair<arma::mat, arma::vec>()> table;
    Route route;   // Discriminant: two classes, the signs of y
    CP::CenterMethod centre;
    int components;
    arma::uword first;   // the first count checked
    const std::vector<plstest::ExactPoint>& exact;   // from `first` on
};

// PLS2 of one response fits what PLS1 fits, and PLS2-DA of two classes fits
// each indicator as PLS1 fits it: the curves are PLS1's.
const ExactCurve kExactCurves[] = {
    {"column 1e8, c = 0.1", [] { return plstest::largeColumnTable(0.1); }, Route::Fit, CP::Center_Mean, 15, 12,
     plstest::largeColumnCurve(0.1)},
    {"column 1e8, c = 0.1, 10 folds", [] { return plstest::largeColumnTable(0.1); }, Route::CrossValidatedFit,
     CP::Center_Mean, 15, 12, plstest::largeColumnCurve(0.1)},
    {"offset 1e5, uncentred", plstest::offsetTable, Route::Fit, CP::Center_None, 9, 6,
     plstest::offsetCurve(Response::Values)},
    {"offset 1e5, uncentred, PLS2-DA", plstest::offsetTable, Route::Discriminant, CP::Center_None, 9, 6,
     plstest::offsetCurve(Response::Indicator)},
    {"offset 1e5 falling by 0.3, uncentred", plstest::fallingOffsetTable, Route::Fit, CP::Center_None, 9, 6,
     plstest::fallingOffsetCurve(Response::Values)},
    {"offset 1e5 falling by 0.3, uncentred, PLS2-DA", plstest::fallingOffsetTable, Route::Discriminant,
     CP::Center_None, 9, 6, plstest::fallingOffsetCurve(Response::Indicator)},
};

} // namespace

// Tables whose later components are small against one large column or
// against an offset, but resolved in double: the fit errors of PLS2 with one
// response, of the fit of all samples of a cross-validated run and of
// PLS2-DA (both indicators) follow the exact curve to its last count.
// Before, they stayed flat from the count where the components were judged
// against the whole of X and Y (the large column: 8.48e-7 from 14
// components where the exact curve falls to 5.41e-8; the offset: 0.0308
// from 6 where it falls to 0.0104; the signal falling by 0.3 a column:
// 1.2304 from 6 where it falls to 0.8202).
TEST(PLS2FitError, ComponentsSmallAgainstALargeColumnOrAnOffsetAreKept)
{
    for (const ExactCurve& c : kExactCurves) {
        SCOPED_TRACE(c.name);
        const auto [X, y] = c.table();
        const arma::uword n = X.n_rows, p = X.n_cols;
        const arma::rowvec xw = arma::ones<arma::rowvec>(p), yw = arma::ones<arma::rowvec>(1);
        arma::mat rmse;   // A x responses
        VLT::Result r = VLT::Failed;
        if (c.route == Route::Discriminant) {
            const arma::vec labels = arma::sign(y);
            arma::mat D(n, 2, arma::fill::zeros);   // the classes -1 and 1 in ascending order
            for (arma::uword i = 0; i < n; ++i)
                D(i, labels(i) > 0.0 ? 1 : 0) = 1.0;
            VLT::PLS2::PLS2_LDA_NoCV m;
            r = VLT::PLS2::plslda(X, arma::mat(labels), xw, m, c.components, c.centre, CP::Scale_None, 0,
                                  VLT::PLS2::PLS_NIPALS);
            if (r == VLT::Success)
                rmse = rmseOf(m.YPredicted, D);
        } else if (c.route == Route::CrossValidatedFit) {
            VLT::PLS2::PLS2_Model m;
            VLT_VeltraneDLL_Control_Data control;
            r = VLT::PLS2::pls(X, arma::mat(y), xw, yw, m, c.components, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                               contiguous(n, 10), c.centre, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr,
                               nullptr);
            rmse = m.RMSE_Calibration;
        } else {
            VLT::PLS2::PLS2_NoCV m;
            r = VLT::PLS2::pls(X, arma::mat(y), xw, yw, m, c.components, c.centre, CP::Scale_None,
                               VLT::PLS2::PLS_NIPALS);
            rmse = m.RMSE_Calibration;
        }
        ASSERT_EQ(r, VLT::Success);
        ASSERT_EQ(rmse.n_rows, static_cast<arma::uword>(c.components));
        for (arma::uword k = 0; k < c.exact.size(); ++k) {
            const arma::uword a = c.first + k;
            for (arma::uword j = 0; j < rmse.n_cols; ++j)
                EXPECT_NEAR(rmse(a - 1, j), c.exact[k].error, plstest::curveTolerance(c.exact[k], p))
                    << a << " components, response " << j;
        }
    }
}

// Uncentred 120 x 40 of 1e6 + 1e-2 randn: the scores of the signal carry the
// rounding of the offset, so its sequence is spent long before the 39th
// component. Judged against their own rounding, the spent components must
// still be told from the signal's: the fit errors of PLS2 and of PLS2-DA
// (both indicators) on classes from the signal never rise with the
// components.
TEST(PLS2FitError, UncentredTableWithALargeOffsetNeverRises)
{
    for (const int seed : {1, 4}) {
        const auto [X, y] = plstest::largeOffsetSignalTable(seed);
        const arma::vec labels = arma::sign(y);
        arma::mat D(120, 2, arma::fill::zeros);   // the classes -1 and 1 in ascending order
        for (arma::uword i = 0; i < 120; ++i)
            D(i, labels(i) > 0.0 ? 1 : 0) = 1.0;
        const double kappa = plstest::fitCondition(X);
        const arma::rowvec xw = arma::ones<arma::rowvec>(40), yw = arma::ones<arma::rowvec>(1);
        for (const bool discriminant : {false, true}) {
            SCOPED_TRACE("draw " + std::to_string(seed) + (discriminant ? ", PLS2-DA" : ", PLS2"));
            arma::mat rmse;
            if (discriminant) {
                VLT::PLS2::PLS2_LDA_NoCV m;
                ASSERT_EQ(VLT::PLS2::plslda(X, arma::mat(labels), xw, m, 39, CP::Center_None, CP::Scale_None, 0,
                                            VLT::PLS2::PLS_NIPALS),
                          VLT::Success);
                rmse = rmseOf(m.YPredicted, D);
            } else {
                VLT::PLS2::PLS2_NoCV m;
                ASSERT_EQ(VLT::PLS2::pls(X, arma::mat(y), xw, yw, m, 39, CP::Center_None, CP::Scale_None,
                                         VLT::PLS2::PLS_NIPALS),
                          VLT::Success);
                rmse = m.RMSE_Calibration;
            }
            ASSERT_EQ(rmse.n_rows, 39u);
            const arma::mat& Y = discriminant ? D : arma::mat(y);
            for (arma::uword j = 0; j < rmse.n_cols; ++j) {
                const double mean = plstest::rootMeanSquare(Y.col(j) - arma::mean(Y.col(j)));
                EXPECT_TRUE(plstest::neverRises(rmse.col(j), mean, plstest::riseTolerance(40, kappa, 1.0) * mean))
                    << "response " << j;
            }
        }
    }
}
