#include "PerFoldRoute.h"
#include "RoundingTables.h"
#include "SpentTables.h"

#include "core/CVFolds.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1Interpretation.h"
#include "pls/PLS1NewSamples.h"
#include "pls/PLSDADiscriminant.h"
#include "pls/PLSDAFit.h"
#include "pls/PLSDANewSamples.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1MovingWindow.h"
#include "varsel/PLS1UVE.h"
#include "pretreat/CenterScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace CP = VLT::CDataPretreat;
using plstest::neverRises;
using plstest::rootMeanSquare;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword p) { return arma::ones<arma::rowvec>(p); }

// Root mean squares of y - the fitted values (n x 1 x A), per component count.
arma::vec fitErrors(const arma::cube& fitted, const arma::vec& y)
{
    arma::vec e(fitted.n_slices);
    for (arma::uword a = 0; a < e.n_elem; ++a)
        e(a) = rootMeanSquare(y - arma::vec(fitted.slice(a)));
    return e;
}

struct Route
{
    const char* name;
    CP::ScaleMethod scale;
    bool codes;   // the response as two class codes, fitted as PLS-DA
    bool leaveOneOut;
    // The fit with the largest count it accepts; its fitted values, or none
    // where it fails.
    std::function<VLT::Result(const arma::mat& X, const arma::vec& y, arma::cube& fitted)> run;
};

// The largest count a cross-validation of `folds` contiguous folds accepts.
int largestWithFolds(arma::uword n, arma::uword p, arma::uword folds)
{
    const arma::uword largestFold = (n + folds - 1) / folds;
    return static_cast<int>(std::min(n - largestFold - 1, p - 1));
}

VLT::Result crossValidated(const arma::mat& X, const arma::vec& y, arma::uword folds, bool codes, CP::ScaleMethod s,
                           arma::cube& fitted)
{
    const arma::uword n = X.n_rows;
    const bool loo = folds == 0;
    const VLT::CV_Type type = loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
    const int k = static_cast<int>(loo ? n : folds);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(type, k, 1, static_cast<int>(n), index);
    const int A = largestWithFolds(n, X.n_cols, loo ? n : folds);
    if (codes) {
        VLT::PLS1::PLS1_LDA m;
        const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), ones(X.n_cols), m, A, type, VLT::CV_Y_Original, k, 1,
                                                index, CP::Center_Mean, s, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                                nullptr);
        fitted = m.YPredicted;
        return r;
    }
    VLT::PLS1::PLS1_Model m;
    const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, A, type, VLT::CV_Y_Original, k,
                                         1, index, CP::Center_Mean, s, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                         nullptr);
    fitted = m.YPredicted;
    return r;
}

const Route kRoutes[] = {
    {"PLS1", CP::Scale_None, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_NoCV m;
         const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, 899, CP::Center_Mean,
                                              CP::Scale_None, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS1 autoscaled", CP::Scale_Std, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_NoCV m;
         const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, 899, CP::Center_Mean,
                                              CP::Scale_Std, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS-DA", CP::Scale_None, true, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         VLT::PLS1::PLS1_LDA_NoCV m;
         const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), ones(X.n_cols), m, 899, CP::Center_Mean,
                                                 CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS);
         fitted = m.YPredicted;
         return r;
     }},
    {"PLS1, 10 folds", CP::Scale_None, false, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 10, false, CP::Scale_None, fitted);
     }},
    {"PLS1, leave-one-out, autoscaled", CP::Scale_Std, false, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, false, CP::Scale_Std, fitted);
     }},
    {"PLS1, leave-one-out", CP::Scale_None, false, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, false, CP::Scale_None, fitted);
     }},
    {"PLS-DA, 10 folds", CP::Scale_None, true, false,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 10, true, CP::Scale_None, fitted);
     }},
    {"PLS-DA, leave-one-out", CP::Scale_None, true, true,
     [](const arma::mat& X, const arma::vec& y, arma::cube& fitted) {
         return crossValidated(X, y, 0, true, CP::Scale_None, fitted);
     }},
};

} // namespace

// Random tall tables, whose PLS sequence is spent some way short of p, and
// tables of low rank, fitted with every component count the fits accept:
// the calibration error of PLS1 and PLS-DA, without and with
// cross-validation (whose model of all samples has fast routes of its own),
// never rises with the components and never exceeds the error of the mean.
TEST(PLS1SpentComponents, CalibrationErrorNeverRisesWithComponents)
{
    for (const plstest::SpentTable& t : plstest::spentTables()) {
        for (const Route& route : kRoutes) {
            // Leave-one-out of the 1500 samples would refit 1500 folds past their sequence.
            if (route.leaveOneOut && t.X.n_rows > 400)
                continue;
            const std::string where = t.name + ", " + route.name;
            const arma::vec y = route.codes ? arma::vec(arma::sign(t.y)) : t.y;
            const arma::mat X = t.fitted();
            arma::mat Xp, centre, scale;
            CP::Center(X, CP::Center_Mean, Xp, centre, 1);
            CP::Scale(Xp, route.scale, Xp, scale, 1);
            const double mean = rootMeanSquare(y - arma::mean(y));
            const double tol = plstest::riseTolerance(X.n_cols, plstest::fitCondition(Xp), mean);
            arma::cube fitted;
            ASSERT_EQ(route.run(X, y, fitted), VLT::Success) << where;
            ASSERT_GT(fitted.n_slices, 10u) << where;
            EXPECT_TRUE(neverRises(fitErrors(fitted, y), mean, tol)) << where;
        }
    }
}

namespace {

// X (n x 6) zero but for column 4, y that column plus noise: every component
// past the first is past the end of X.
struct OneColumnCase
{
    const char* name;
    arma::uword n, first;   // the rows first..n-1 of an n x 6 draw
    int seed;
};

const OneColumnCase kOneColumn[] = {
    {"40 x 6, draw 2", 40, 0, 2},
    {"40 x 6, draw 4", 40, 0, 4},
    {"40 x 6, draw 6", 40, 0, 6},
    {"40 x 6, draw 7", 40, 0, 7},
    {"rows 10..49 of 50 x 6, draw 4", 50, 10, 4},
};

struct OneColumnTable
{
    arma::mat X;
    arma::vec y;
};

OneColumnTable oneColumnTable(const OneColumnCase& c)
{
    arma::arma_rng::set_seed(c.seed);
    const arma::vec x = arma::randn(c.n);
    const arma::vec noise = arma::randn(c.n);
    arma::mat all(c.n, 6, arma::fill::zeros);
    all.col(4) = x;
    return {all.rows(c.first, c.n - 1), arma::vec(x + 0.4 * noise).rows(c.first, c.n - 1)};
}

// The line of y on x fitted to the rows `train`, at the rows `at`.
arma::vec lineAt(const arma::vec& x, const arma::vec& y, const arma::uvec& train, const arma::uvec& at)
{
    const arma::vec xt = x.elem(train), yt = y.elem(train);
    const double xm = arma::mean(xt), ym = arma::mean(yt);
    const double b = arma::dot(xt - xm, yt - ym) / arma::dot(xt - xm, xt - xm);
    return ym + b * (x.elem(at) - xm);
}

// What a route's values are checked against: the line of all samples at
// them, the line of every fold's training rows at its left-out ones, or the
// route's own values with one component.
enum class Expected { Calibration, LeftOut, Flat };

enum class Run { Plain, CrossValidated, Applied, Curve, DiscriminantCurve };

struct OneColumnRoute
{
    const char* name;
    Run run;
    bool codes;         // the response as class codes (PLS-DA)
    bool leaveOneOut;   // else 10 contiguous folds
    CP::ScaleMethod scale;
    Expected expected;
};

arma::mat columns(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

VLT::Result crossValidatedPLS1(const arma::mat& X, const arma::vec& y, int A, const arma::Col<unsigned int>& folds,
                               CP::ScaleMethod scale, VLT::PLS1::PLS1_Model& m)
{
    const int k = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
    return VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, A, VLT::CV_Systematic112233,
                          VLT::CV_Y_Original, k, 1, folds, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                          nullptr, nullptr);
}

// A cross-validated run's left-out predictions, or (Applied) its model of
// all samples applied to them by `apply`.
template <typename Prediction, typename Model, typename Apply>
VLT::Result leftOutOrApplied(VLT::Result r, const Model& m, Run run, arma::mat& pred, const Apply& apply)
{
    if (r != VLT::Success || run == Run::CrossValidated) {
        pred = columns(m.YPredictedValidation);
        return r;
    }
    Prediction out;
    const VLT::Result applied = apply(out);
    pred = columns(out.YPredicted);
    return applied;
}

// Fitted values (Plain; Applied: the cross-validated run's model of all
// samples applied to its own samples) or left-out predictions over the
// folds, n x A; the run's result.
VLT::Result runRoute(const OneColumnRoute& route, const arma::mat& X, const arma::vec& y, int A,
                     const arma::Col<unsigned int>& folds, arma::mat& pred)
{
    const int k = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
    const arma::rowvec w = ones(X.n_cols);
    const VLT::CV_Type type = VLT::CV_Systematic112233;
    if (route.run == Run::Curve) {
        VLT::PLS1::PLS1_CV cv;
        const VLT::Result r = VLT::PLS1::plscv(X, arma::mat(y), cv, A, type, VLT::CV_Y_Original, k, 1, folds, w,
                                               ones(1), CP::Center_Mean, route.scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                                               nullptr, nullptr);
        pred = cv.YPredictedCV;
        return r;
    }
    if (route.run == Run::DiscriminantCurve) {
        VLT::PLS1::PLS1_LDA_CV cv;
        const VLT::Result r = VLT::PLS1::plsldacv(X, arma::mat(y), cv, A, k, VLT::CV_Y_Original, 0, CP::Center_Mean,
                                                  route.scale, VLT::PLS1::PLS_NIPALS);
        pred = cv.YPredictedCV;
        return r;
    }
    if (route.codes) {
        if (route.run == Run::Plain) {
            VLT::PLS1::PLS1_LDA_NoCV m;
            const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), w, m, A, CP::Center_Mean, route.scale, 0,
                                                    VLT::PLS1::PLS_NIPALS);
            pred = columns(m.YPredicted);
            return r;
        }
        VLT::PLS1::PLS1_LDA m;
        const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), w, m, A, type, VLT::CV_Y_Original, k, 1, folds,
                                                CP::Center_Mean, route.scale, 0, VLT::PLS1::PLS_NIPALS, kQuiet,
                                                nullptr, nullptr);
        return leftOutOrApplied<VLT::PLS1::PLS1_LDA_Prediction>(
            r, m, route.run, pred, [&](VLT::PLS1::PLS1_LDA_Prediction& out) {
                return VLT::PLS1::plslda4new(X, m, A, out);
            });
    }
    if (route.run == Run::Plain) {
        VLT::PLS1::PLS1_NoCV m;
        const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), w, ones(1), m, A, CP::Center_Mean, route.scale,
                                             VLT::PLS1::PLS_NIPALS);
        pred = columns(m.YPredicted);
        return r;
    }
    VLT::PLS1::PLS1_Model m;
    const VLT::Result r = crossValidatedPLS1(X, y, A, folds, route.scale, m);
    return leftOutOrApplied<VLT::PLS1::PLS1_Prediction>(
        r, m, route.run, pred, [&](VLT::PLS1::PLS1_Prediction& out) { return VLT::PLS1::pls4new(X, m, A, out); });
}

// Every route to the fits, their folds and their models: the covariance
// forms hand such a table to NIPALS, the 10 folds run on the cross-products,
// leave-one-out in the eigenvector basis (autoscaled: by down-dates). The
// discriminant on the scores has no line to compare with, but the
// components past the first add nothing to it.
const OneColumnRoute kOneColumnRoutes[] = {
    {"PLS1", Run::Plain, false, false, CP::Scale_None, Expected::Calibration},
    {"PLS-DA", Run::Plain, true, false, CP::Scale_None, Expected::Calibration},
    {"PLS1, 10 folds", Run::CrossValidated, false, false, CP::Scale_None, Expected::LeftOut},
    {"PLS1, 10 folds, model applied", Run::Applied, false, false, CP::Scale_None, Expected::Calibration},
    {"PLS1, leave-one-out", Run::CrossValidated, false, true, CP::Scale_None, Expected::LeftOut},
    {"PLS1, leave-one-out, autoscaled", Run::CrossValidated, false, true, CP::Scale_Std, Expected::LeftOut},
    {"PLS-DA, 10 folds", Run::CrossValidated, true, false, CP::Scale_None, Expected::LeftOut},
    {"PLS-DA, leave-one-out", Run::CrossValidated, true, true, CP::Scale_None, Expected::LeftOut},
    {"PLS-DA, leave-one-out, model applied", Run::Applied, true, true, CP::Scale_None, Expected::Calibration},
    {"cross-validation curve, 10 folds", Run::Curve, false, false, CP::Scale_None, Expected::LeftOut},
    {"discriminant curve, 10 folds", Run::DiscriminantCurve, true, false, CP::Scale_None, Expected::Flat},
};

} // namespace

// A table with one non-zero column, fitted with 2 and 5 components, every
// one past the first beyond the end of X: each route returns 0 with the
// least-squares line of y on that column (of every fold's training rows, for
// the left-out predictions) at every component count, so that the fit is
// flat and finite whatever the draw. Before, some draws threw "t't is zero"
// and others gave not-a-number with code 0.
TEST(PLS1SpentComponents, OneNonZeroColumnGivesItsLineAtEveryCount)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (const OneColumnCase& c : kOneColumn) {
        const OneColumnTable table = oneColumnTable(c);
        const arma::mat& X = table.X;
        const arma::uword n = X.n_rows;
        const arma::vec x = X.col(4);
        arma::Col<unsigned int> tenFolds, eachSample;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), tenFolds);
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), eachSample);
        for (const OneColumnRoute& route : kOneColumnRoutes) {
            const arma::vec y = route.codes ? arma::vec(arma::sign(table.y)) : table.y;
            const arma::Col<unsigned int>& folds = route.leaveOneOut ? eachSample : tenFolds;
            const arma::uvec all = arma::regspace<arma::uvec>(0, n - 1);
            arma::vec expected = lineAt(x, y, all, all);
            if (route.expected == Expected::LeftOut) {
                for (const unsigned int label : arma::Col<unsigned int>(arma::unique(folds))) {
                    const arma::uvec test = arma::find(folds == label);
                    expected.elem(test) = lineAt(x, y, arma::find(folds != label), test);
                }
            }
            // A line of one variable: its slope b, means and values are sums
            // of n terms, within n eps of |y| + |b| |x| apart from the units;
            // 64 covers the forms' products and the folds' slopes.
            const arma::vec xc = x - arma::mean(x), yc = y - arma::mean(y);
            const double b = arma::dot(xc, yc) / arma::dot(xc, xc);
            const double tol = 64.0 * static_cast<double>(n) * eps
                               * (arma::abs(y).max() + std::abs(b) * arma::abs(x).max());
            // Each run on its own: one that fails does not hide the others.
            for (const int A : {2, 5}) {
                [&] {
                    SCOPED_TRACE(std::string(c.name) + ", " + route.name + ", " + std::to_string(A) + " components");
                    arma::mat pred;
                    VLT::Result r = VLT::Failed;
                    try {
                        r = runRoute(route, X, y, A, folds, pred);
                    } catch (const std::exception& e) {
                        FAIL() << "throws " << e.what();
                    }
                    ASSERT_EQ(r, VLT::Success);
                    ASSERT_EQ(pred.n_rows, n);
                    ASSERT_EQ(pred.n_cols, static_cast<arma::uword>(A));
                    ASSERT_TRUE(pred.is_finite());
                    const arma::vec reference =
                        route.expected == Expected::Flat ? arma::vec(pred.col(0)) : expected;
                    for (arma::uword a = 0; a < pred.n_cols; ++a)
                        EXPECT_LE(arma::abs(pred.col(a) - reference).max(), tol) << "count " << a + 1;
                }();
            }
        }
    }
}

// The moving windows of that table: a window over column 4 fits its line
// with every model size, one over zero columns only fits nothing (the mean).
TEST(PLS1SpentComponents, MovingWindowsOverOneNonZeroColumn)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (const OneColumnCase& c : kOneColumn) {
        const OneColumnTable table = oneColumnTable(c);
        const arma::mat& X = table.X;
        const arma::vec& y = table.y;
        const arma::uword n = X.n_rows;
        const arma::uvec all = arma::regspace<arma::uvec>(0, n - 1);
        const double line = rootMeanSquare(y - lineAt(X.col(4), y, all, all));
        const double mean = rootMeanSquare(y - arma::mean(y));
        arma::mat rmsef;
        arma::Col<unsigned int> positions;
        ASSERT_EQ(VLT::PLS1::mwpls(X, arma::mat(y), 2, 3, rmsef, positions, CP::Center_Mean, CP::Scale_None,
                                   VLT::PLS1::PLS_NIPALS),
                  VLT::Success)
            << c.name;
        ASSERT_EQ(rmsef.n_rows, 6u) << c.name;
        ASSERT_EQ(rmsef.n_cols, 2u) << c.name;
        // Sums of n squares of values within n eps of |y| (see above).
        const double tol = 64.0 * static_cast<double>(n) * eps * arma::abs(y).max();
        for (arma::uword j = 0; j < 6; ++j) {
            // Windows centred on 1..4 (columns j - 1..j + 1); the ends repeat them.
            const arma::uword centre = std::clamp<arma::uword>(j, 1, 4);
            const double expected = centre >= 3 ? line : mean;
            for (arma::uword k = 0; k < 2; ++k)
                EXPECT_NEAR(rmsef(j, k), expected, tol) << c.name << ", window " << j << ", size " << k + 1;
        }
    }
}

namespace {

// What a run told its caller (progress records with a message of their own).
struct Told
{
    std::vector<std::string> texts;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        if (data && data->total == 0)
            static_cast<Told*>(user)->texts.push_back(data->message);
    }
    bool said(const std::string& part) const
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

} // namespace

// Where the first component carries nothing the fits refuse with -1 and
// leave a default record, whatever the reason: X zero once centred, X'y
// exactly 0, or X'y at its rounding (a response orthogonal to every centred
// column up to the rounding of the products). The cross-validated fits say
// why. Before, X'y at its rounding gave code 0 and a model of no component
// (VIP and selectivity ratios all 0) where X'y exactly 0 gave -1.
TEST(PLS1SpentComponents, NoComponentAtAllIsRefused)
{
    const arma::uword n = 30;
    arma::arma_rng::set_seed(11);
    const arma::vec noise = arma::randn(n);
    arma::mat constant(n, 5, arma::fill::zeros);
    constant.col(2).fill(3.0);
    // Codes 1, -1 alternating, and integer columns of integer means that
    // hold one value over each pair of codes: every centred product with
    // the codes is a sum of pairs x - x, exactly 0 in any order.
    arma::vec codes(n);
    arma::mat exact(n, 3);
    for (arma::uword i = 0; i < n; ++i) {
        const arma::uword pair = i / 2;
        codes(i) = i % 2 == 0 ? 1.0 : -1.0;
        exact(i, 0) = static_cast<double>(pair);
        exact(i, 1) = static_cast<double>(pair % 3);
        exact(i, 2) = static_cast<double>((pair * pair) % 5);
    }
    // Centred random columns less their share along the codes: X'y is what
    // the product's rounding leaves.
    arma::arma_rng::set_seed(5);
    arma::mat orthogonal = arma::randn(n, 5);
    orthogonal.each_row() -= arma::mean(orthogonal, 0);
    orthogonal -= codes * (codes.t() * orthogonal) / arma::dot(codes, codes);
    const arma::vec orthogonalY = codes;
    struct Case
    {
        const char* name;
        arma::mat X;
        arma::vec y;
    };
    const Case cases[] = {{"zero", arma::mat(n, 5, arma::fill::zeros), noise},
                          {"constant columns", constant, noise},
                          {"X'y exactly 0", exact, codes},
                          {"X'y at its rounding", orthogonal, orthogonalY}};
    // The products the cases are made of, exactly and to rounding.
    {
        const arma::mat Xc = exact.each_row() - arma::mean(exact, 0);
        ASSERT_TRUE(arma::all(Xc.t() * codes == 0.0));
        const arma::vec xty = orthogonal.t() * orthogonalY;
        ASSERT_TRUE(arma::any(xty != 0.0));
        // n products of unit-sized terms: rounding is some n eps.
        ASSERT_LT(arma::abs(xty).max(), 64.0 * n * std::numeric_limits<double>::epsilon());
    }
    arma::Col<unsigned int> folds, loo;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, static_cast<int>(n), folds);
    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), loo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::uword p = c.X.n_cols;
        for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
            SCOPED_TRACE(scale == CP::Scale_None ? "centred" : "autoscaled");
            VLT::PLS1::PLS1_NoCV fit;
            EXPECT_EQ(VLT::PLS1::pls(c.X, arma::mat(c.y), ones(p), ones(1), fit, 3, CP::Center_Mean, scale,
                                     VLT::PLS1::PLS_NIPALS),
                      VLT::Failed);
            EXPECT_TRUE(fit.VIP.is_empty() && fit.SR.is_empty() && fit.xScores.is_empty());
            VLT::PLS1::PLS1_LDA_NoCV da;
            EXPECT_EQ(VLT::PLS1::plslda(c.X, arma::mat(arma::sign(c.y)), ones(p), da, 3, CP::Center_Mean, scale, 0,
                                        VLT::PLS1::PLS_NIPALS),
                      VLT::Failed);
            EXPECT_TRUE(da.VIP.is_empty() && da.SR.is_empty());
            for (const arma::Col<unsigned int>* index : {&folds, &loo}) {
                const bool leaveOneOut = index == &loo;
                SCOPED_TRACE(leaveOneOut ? "leave-one-out" : "5 folds");
                const VLT::CV_Type type = leaveOneOut ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
                const int k = leaveOneOut ? static_cast<int>(n) : 5;
                Told told;
                VLT::PLS1::PLS1_Model cv;
                EXPECT_EQ(VLT::PLS1::pls(c.X, arma::mat(c.y), ones(p), ones(1), cv, 3, type, VLT::CV_Y_Original, k,
                                         1, *index, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                                         &Told::callback, &told),
                          VLT::Failed);
                EXPECT_TRUE(cv.VIP.is_empty());
                // The folds of these tables form their components, or fail
                // as the fit does; the run says which.
                EXPECT_TRUE(told.said("No component could be formed on all samples")
                            || told.said("A component could not be formed"));
                Told toldDa;
                VLT::PLS1::PLS1_LDA cvDa;
                EXPECT_EQ(VLT::PLS1::plslda(c.X, arma::mat(arma::sign(c.y)), ones(p), cvDa, 3, type,
                                            VLT::CV_Y_Original, k, 1, *index, CP::Center_Mean, scale, 0,
                                            VLT::PLS1::PLS_NIPALS, kQuiet, &Told::callback, &toldDa),
                          VLT::Failed);
                EXPECT_TRUE(toldDa.said("No component could be formed on all samples")
                            || toldDa.said("A component could not be formed"));
            }
        }
    }
}

// One fold whose first component carries nothing while every other fold
// and the fit on all samples form theirs fails the cross-validation on every
// route as NIPALS on each fold's rows fails it: code -1 and the run saying
// why, or the curve's exception, and no tables. The fast routes hand that
// fold over to a fit on its rows, which refuses it (X'y exactly 0) or throws
// (a constant response).
TEST(PLS1SpentComponents, OneFoldWithoutAComponentFailsEveryRoute)
{
    // Sample 0 apart, the others in pairs of one row with codes 1 and -1:
    // without sample 0 the codes' mean is 0 and every product of a column,
    // centred or not, with them a sum of pairs x - x, exactly 0 in any
    // order, as the columns are integers whose mean over the pairs is an
    // integer too.
    const auto pairedRows = [](arma::uword n, arma::uword p, double offset) {
        const arma::uword pairs = (n - 1) / 2;
        arma::imat values = arma::randi<arma::imat>(pairs, p, arma::distr_param(0, 9));
        for (arma::uword j = 0; j < p; ++j) {
            const arma::sword rest = arma::accu(values.col(j).head(pairs - 1));
            const arma::sword spread = static_cast<arma::sword>(pairs);
            values(pairs - 1, j) = (spread - rest % spread) % spread;
        }
        arma::mat X(n, p);
        X.row(0) = arma::conv_to<arma::rowvec>::from(arma::randi<arma::irowvec>(p, arma::distr_param(10, 19)));
        for (arma::uword i = 1; i < n; ++i)
            X.row(i) = arma::conv_to<arma::rowvec>::from(values.row((i - 1) / 2));
        return arma::mat(X + offset);
    };
    enum class Entry { Model, Classes, Curve };
    struct Case
    {
        const char* name;
        arma::uword n, p;
        int folds;   // 0: leave-one-out; else that many folds, sample 0 alone in the first
        CP::CenterMethod centre;
        CP::ScaleMethod scale;
        double offset;   // added to every entry of X
        Entry entry;
        bool constant;   // sample 0's fold has a constant response rather than X'y exactly 0
    };
    // Leave-one-out in the eigenvector basis with folds in groups (wide) or
    // one by one (tall), by down-dates (autoscaled, or uncentred far from
    // zero), and the cross-products' folds in sample space (wide) and
    // variable space (tall).
    const Case cases[] = {
        {"wide 21 x 60, leave-one-out", 21, 60, 0, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Model, false},
        {"wide 21 x 60, leave-one-out, PLS-DA", 21, 60, 0, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Classes,
         false},
        {"wide 21 x 60, leave-one-out, curve", 21, 60, 0, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Curve, false},
        {"wide 21 x 60, leave-one-out, constant response", 21, 60, 0, CP::Center_Mean, CP::Scale_None, 0.0,
         Entry::Model, true},
        {"wide 21 x 60 uncentred, leave-one-out", 21, 60, 0, CP::Center_None, CP::Scale_None, 0.0, Entry::Model,
         false},
        {"tall 41 x 6, leave-one-out", 41, 6, 0, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Model, false},
        {"tall 41 x 6, leave-one-out, constant response", 41, 6, 0, CP::Center_Mean, CP::Scale_None, 0.0,
         Entry::Model, true},
        {"tall 41 x 6 uncentred, 1000 off zero, leave-one-out", 41, 6, 0, CP::Center_None, CP::Scale_None, 1000.0,
         Entry::Model, false},
        {"tall 41 x 6 autoscaled, leave-one-out", 41, 6, 0, CP::Center_Mean, CP::Scale_Std, 0.0, Entry::Model,
         false},
        {"tall 41 x 6 autoscaled, leave-one-out, PLS-DA", 41, 6, 0, CP::Center_Mean, CP::Scale_Std, 0.0,
         Entry::Classes, false},
        {"wide 21 x 60 autoscaled, leave-one-out, curve", 21, 60, 0, CP::Center_Mean, CP::Scale_Std, 0.0,
         Entry::Curve, false},
        {"wide 21 x 60 autoscaled, leave-one-out, constant response", 21, 60, 0, CP::Center_Mean, CP::Scale_Std,
         0.0, Entry::Model, true},
        {"wide 21 x 60, 10 folds", 21, 60, 10, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Model, false},
        {"wide 21 x 60, 10 folds, PLS-DA", 21, 60, 10, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Classes, false},
        {"tall 41 x 6, 10 folds", 41, 6, 10, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Model, false},
        {"tall 41 x 6, 10 folds, constant response", 41, 6, 10, CP::Center_Mean, CP::Scale_None, 0.0, Entry::Model,
         true},
    };
    struct Outcome
    {
        VLT::Result code = VLT::Success;
        std::string thrown;
        std::vector<std::string> told;
        bool tables = true;
    };
    arma::arma_rng::set_seed(188);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::mat X = pairedRows(c.n, c.p, c.offset);
        arma::vec y(c.n);
        for (arma::uword i = 1; i < c.n; ++i)
            y(i) = c.constant ? 1.0 : (i % 2 == 1 ? 1.0 : -1.0);
        y(0) = c.constant ? -1.0 : 1.0;
        {
            // The fold's products with its centred codes, as built.
            const arma::uvec train = arma::regspace<arma::uvec>(1, c.n - 1);
            arma::mat Xk = X.rows(train);
            if (c.centre == CP::Center_Mean)
                Xk.each_row() -= arma::mean(Xk, 0);
            const arma::vec yk = y.elem(train) - arma::mean(y.elem(train));
            ASSERT_TRUE(c.constant ? arma::all(yk == 0.0) : arma::all(Xk.t() * yk == 0.0));
        }
        arma::Col<unsigned int> index(c.n);
        const int K = c.folds == 0 ? static_cast<int>(c.n) : c.folds;
        for (arma::uword i = 0; i < c.n; ++i)
            index(i) = c.folds == 0 ? static_cast<unsigned int>(i + 1)
                                    : (i == 0 ? 1u : 2u + static_cast<unsigned int>(i % (K - 1)));
        const VLT::CV_Type type = c.folds == 0 ? VLT::CV_LeaveOneOut : VLT::CV_Custom;
        const arma::uword p = c.p;
        const auto run = [&](bool fast) {
            const bool saved = VLT::detail::gFoldCrossProducts.load();
            VLT::detail::gFoldCrossProducts = fast;
            Outcome out;
            Told told;
            if (c.entry == Entry::Classes) {
                VLT::PLS1::PLS1_LDA m;
                out.code = VLT::PLS1::plslda(X, arma::mat(y), ones(p), m, 3, type, VLT::CV_Y_Original, K, 1, index,
                                             c.centre, c.scale, 0, VLT::PLS1::PLS_NIPALS, kQuiet, &Told::callback,
                                             &told);
                out.tables = !m.YPredictedValidation.is_empty() || !m.xScoresValidation.is_empty();
            } else if (c.entry == Entry::Model) {
                VLT::PLS1::PLS1_Model m;
                out.code = VLT::PLS1::pls(X, arma::mat(y), ones(p), ones(1), m, 3, type, VLT::CV_Y_Original, K, 1,
                                          index, c.centre, c.scale, VLT::PLS1::PLS_NIPALS, kQuiet, &Told::callback,
                                          &told);
                out.tables = !m.YPredictedValidation.is_empty() || !m.xScoresValidation.is_empty();
            } else {
                VLT::PLS1::PLS1_CV cv;
                try {
                    out.code = VLT::PLS1::plscv(X, arma::mat(y), cv, 3, type, VLT::CV_Y_Original, K, 1, index,
                                                ones(p), ones(1), c.centre, c.scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                                                &Told::callback, &told);
                } catch (const std::exception& e) {
                    out.thrown = e.what();
                }
                out.tables = !cv.YPredictedCV.is_empty();
            }
            VLT::detail::gFoldCrossProducts = saved;
            out.told = told.texts;
            return out;
        };
        for (const bool keepX : {false, true}) {
            SCOPED_TRACE(keepX ? "residual matrices kept" : "residual matrices not kept");
            const bool savedKeep = gCalculate_x_residual.load();
            gCalculate_x_residual = keepX;
            const Outcome perFold = run(false);
            const Outcome fast = run(true);
            gCalculate_x_residual = savedKeep;
            if (c.entry == Entry::Curve) {
                EXPECT_FALSE(perFold.thrown.empty());
            } else {
                EXPECT_EQ(perFold.code, VLT::Failed);
                EXPECT_TRUE(Told{perFold.told}.said("A component could not be formed"));
            }
            EXPECT_FALSE(perFold.tables);
            EXPECT_EQ(fast.code, perFold.code);
            EXPECT_EQ(fast.thrown, perFold.thrown);
            EXPECT_EQ(fast.told, perFold.told);
            EXPECT_FALSE(fast.tables);
        }
    }
}

// VIP where none of the first components fits anything of y has no value:
// its rows are NaN until a component with scores correlated to y comes. With
// one such component k, row a >= k is sqrt(p) |W(j, k)| whatever the scores.
TEST(PLS1SpentComponents, VipWithoutAFittingComponentHasNoValue)
{
    const arma::uword n = 12, p = 4;
    arma::vec y(n), t0(n), t1(n);
    for (arma::uword i = 0; i < n; ++i) {
        y(i) = static_cast<double>(i) - 5.5;
        // Even about the middle: no correlation with y, exactly.
        t0(i) = std::fabs(static_cast<double>(i) - 5.5);
        t1(i) = 2.0 * y(i) + (i % 2 == 0 ? 1.0 : -1.0);
    }
    arma::mat W(p, 3);
    W.col(0) = arma::vec{0.5, 0.5, 0.5, 0.5};
    W.col(1) = arma::vec{0.6, 0.0, -0.8, 0.0};
    W.col(2) = arma::vec{0.0, 1.0, 0.0, 0.0};
    const arma::mat X(n, p, arma::fill::zeros);
    const arma::mat T = arma::join_rows(t0, t1, arma::vec(n, arma::fill::zeros));
    arma::mat vip;
    ASSERT_EQ(VLT::PLS1::vip(X, arma::mat(y), T, W, vip), VLT::Success);
    ASSERT_EQ(vip.n_rows, 3u);
    EXPECT_TRUE(vip.row(0).has_nan() && arma::all(arma::vectorise(arma::find_finite(vip.row(0))) == 0));
    const double eps = std::numeric_limits<double>::epsilon();
    for (const arma::uword a : {1u, 2u})
        for (arma::uword j = 0; j < p; ++j) {
            const double expected = std::sqrt(static_cast<double>(p)) * std::fabs(W(j, 1));
            EXPECT_NEAR(vip(a, j), expected, 8.0 * eps * std::max(expected, 1.0)) << "count " << a + 1;
        }
    // No component fits anything: every row is without value.
    ASSERT_EQ(VLT::PLS1::vip(X, arma::mat(y), arma::join_rows(t0, t0), W.cols(0, 1), vip), VLT::Success);
    EXPECT_EQ(arma::uvec(arma::find_nonfinite(vip)).n_elem, vip.n_elem);
}

// UVE and MC-UVE over that table with one noise column: their sub-models of
// five components are past the end of X from the third on; both rate every
// column and put column 4 first.
TEST(PLS1SpentComponents, UveOverOneNonZeroColumn)
{
    for (const OneColumnCase& c : kOneColumn) {
        SCOPED_TRACE(c.name);
        const OneColumnTable table = oneColumnTable(c);
        const arma::mat& X = table.X;
        const arma::vec& y = table.y;
        const arma::uword n = X.n_rows;
        arma::Col<unsigned int> folds;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), folds);
        VLT::PLS1::PLS1_UVE uve;
        ASSERT_EQ(VLT::PLS1::plsuve(X, arma::mat(y), 1, 2.0, ones(6), ones(1), uve, 5, VLT::CV_Systematic112233,
                                    VLT::CV_Y_Original, 10, 1, folds, CP::Center_Mean, CP::Scale_None,
                                    VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::Success);
        ASSERT_EQ(uve.t_values.n_elem, 7u);
        EXPECT_TRUE(uve.t_values.is_finite());
        EXPECT_TRUE(arma::all(uve.var_retain == arma::Col<unsigned int>{4}));
        VLT::PLS1::PLS1_MCUVE mc;
        ASSERT_EQ(VLT::PLS1::plsmcuve(X, arma::mat(y), 1, 5, 50, 0.8, mc, ones(6), ones(1), CP::Center_Mean,
                                      CP::Scale_None, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::Success);
        ASSERT_EQ(mc.t_values.n_elem, 7u);
        EXPECT_TRUE(mc.t_values.is_finite());
        EXPECT_EQ(mc.SortedVariable(0), 4u);
    }
}

// Uncentred 120 x 40 of 1e6 + 1e-2 randn: the scores of the signal carry the
// rounding of the offset, so its sequence is spent long before the 39th
// component. The fit errors of PLS1 and of PLS-DA on codes from the signal
// never rise with the components; before, they rose past some 30 components
// (PLS-DA from 0.681 to 0.828 and from 0.684 to 15.9 on these draws).
TEST(PLS1SpentComponents, UncentredTableWithALargeOffsetNeverRises)
{
    for (const int seed : {1, 4}) {
        const auto [X, y] = plstest::largeOffsetSignalTable(seed);
        const arma::vec codes = arma::sign(y);
        const double tolScale = plstest::riseTolerance(X.n_cols, plstest::fitCondition(X), 1.0);
        for (const bool discriminant : {false, true}) {
            const std::string where = "draw " + std::to_string(seed) + (discriminant ? ", PLS-DA" : ", PLS1");
            const arma::vec& response = discriminant ? codes : y;
            arma::cube fitted;
            VLT::Result r;
            if (discriminant) {
                VLT::PLS1::PLS1_LDA_NoCV m;
                r = VLT::PLS1::plslda(X, arma::mat(codes), ones(40), m, 39, CP::Center_None, CP::Scale_None, 0,
                                      VLT::PLS1::PLS_NIPALS);
                fitted = m.YPredicted;
            } else {
                VLT::PLS1::PLS1_NoCV m;
                r = VLT::PLS1::pls(X, arma::mat(y), ones(40), ones(1), m, 39, CP::Center_None, CP::Scale_None,
                                   VLT::PLS1::PLS_NIPALS);
                fitted = m.YPredicted;
            }
            ASSERT_EQ(r, VLT::Success) << where;
            ASSERT_EQ(fitted.n_slices, 39u) << where;
            const double mean = rootMeanSquare(response - arma::mean(response));
            EXPECT_TRUE(neverRises(fitErrors(fitted, response), mean, tolScale * mean)) << where;
        }
    }
}

namespace {

using plstest::Response;

struct ExactCurve
{
    const char* name;
    std::function<std::pair<arma::mat, arma::vec>()> table;
    bool codes;          // the response as the signs of y, fitted as PLS-DA
    bool crossValidated; // the model of all samples of a 10-fold run
    CP::CenterMethod centre;
    int components;
    arma::uword first;   // the first count checked
    const std::vector<plstest::ExactPoint>& exact;   // from `first` on
};

const ExactCurve kExactCurves[] = {
    {"column 1e8, c = 0.1", [] { return plstest::largeColumnTable(0.1); }, false, false, CP::Center_Mean, 15, 12,
     plstest::largeColumnCurve(0.1)},
    {"column 1e8, c = 0.1, 10 folds", [] { return plstest::largeColumnTable(0.1); }, false, true, CP::Center_Mean, 15,
     12, plstest::largeColumnCurve(0.1)},
    {"column 1e8, c = 0.3", [] { return plstest::largeColumnTable(0.3); }, false, false, CP::Center_Mean, 15, 12,
     plstest::largeColumnCurve(0.3)},
    {"offset 1e5, uncentred", plstest::offsetTable, false, false, CP::Center_None, 9, 6,
     plstest::offsetCurve(Response::Values)},
    {"offset 1e5, uncentred, PLS-DA", plstest::offsetTable, true, false, CP::Center_None, 9, 6,
     plstest::offsetCurve(Response::Codes)},
    {"offset 1e5 falling by 0.3, uncentred", plstest::fallingOffsetTable, false, false, CP::Center_None, 9, 6,
     plstest::fallingOffsetCurve(Response::Values)},
    {"offset 1e5 falling by 0.3, uncentred, PLS-DA", plstest::fallingOffsetTable, true, false, CP::Center_None, 9, 6,
     plstest::fallingOffsetCurve(Response::Codes)},
};

} // namespace

// Tables whose later components are small against one large column or
// against an offset, but resolved in double: the fit errors follow the exact
// curve to its last count, in PLS1, in the model of all samples of a
// cross-validation and in PLS-DA. Before, the fits stayed flat from the count
// where the components were judged against the whole of X and y (the large
// column: 4.47e-6 from 13 components where the exact curve falls to 5.41e-8;
// the offset: 0.0308 from 6 where it falls to 0.0104), or, with a signal
// falling faster along the columns, where the scores were (1.2304 from 6
// components where it falls to 0.8202).
TEST(PLS1SpentComponents, ComponentsSmallAgainstALargeColumnOrAnOffsetAreKept)
{
    for (const ExactCurve& c : kExactCurves) {
        SCOPED_TRACE(c.name);
        const auto [X, y0] = c.table();
        const arma::vec y = c.codes ? arma::vec(arma::sign(y0)) : y0;
        const arma::uword p = X.n_cols;
        arma::cube fitted;
        VLT::Result r = VLT::Failed;
        if (c.crossValidated) {
            r = crossValidated(X, y, 10, c.codes, CP::Scale_None, fitted);
        } else if (c.codes) {
            VLT::PLS1::PLS1_LDA_NoCV m;
            r = VLT::PLS1::plslda(X, arma::mat(y), ones(p), m, c.components, c.centre, CP::Scale_None, 0,
                                  VLT::PLS1::PLS_NIPALS);
            fitted = m.YPredicted;
        } else {
            VLT::PLS1::PLS1_NoCV m;
            r = VLT::PLS1::pls(X, arma::mat(y), ones(p), ones(1), m, c.components, c.centre, CP::Scale_None,
                               VLT::PLS1::PLS_NIPALS);
            fitted = m.YPredicted;
        }
        ASSERT_EQ(r, VLT::Success);
        ASSERT_EQ(fitted.n_slices, static_cast<arma::uword>(c.components));
        const arma::vec err = fitErrors(fitted, y);
        for (arma::uword k = 0; k < c.exact.size(); ++k) {
            const arma::uword a = c.first + k;
            EXPECT_NEAR(err(a - 1), c.exact[k].error, plstest::curveTolerance(c.exact[k], p)) << a << " components";
        }
    }
}

namespace {

// VIP, target projection and selectivity ratio of a fit with mean centring,
// PLS1's or (codes) PLS-DA's.
struct Interpretation
{
    arma::mat vip, tpScores, tpLoadings, sr;
};

VLT::Result interpret(const arma::mat& X, const arma::vec& y, bool codes, int A, Interpretation& out)
{
    if (codes) {
        VLT::PLS1::PLS1_LDA_NoCV m;
        const VLT::Result r = VLT::PLS1::plslda(X, arma::mat(y), ones(X.n_cols), m, A, CP::Center_Mean,
                                                CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS);
        out = {m.VIP, m.tpScores, m.tpLoadings, m.SR};
        return r;
    }
    VLT::PLS1::PLS1_NoCV m;
    const VLT::Result r = VLT::PLS1::pls(X, arma::mat(y), ones(X.n_cols), ones(1), m, A, CP::Center_Mean,
                                         CP::Scale_None, VLT::PLS1::PLS_NIPALS);
    out = {m.VIP, m.tpscores, m.tploadings, m.SR};
    return r;
}

// 300 x p zero but for columns 1 and 6, y = x1 - 0.7 x6 + 0.4 noise: more
// samples than one batch of the leave-one-out down-dates takes, and every
// component past the second beyond the end of X.
struct ZeroColumnsTable
{
    arma::mat X;
    arma::vec y;
};

ZeroColumnsTable zeroColumnsTable(arma::uword p, int seed)
{
    const arma::uword n = 300;
    arma::arma_rng::set_seed(seed);
    const arma::vec x1 = arma::randn(n);
    const arma::vec x6 = arma::randn(n);
    const arma::vec noise = arma::randn(n);
    arma::mat X(n, p, arma::fill::zeros);
    X.col(1) = x1;
    X.col(6) = x6;
    return {X, x1 - 0.7 * x6 + 0.4 * noise};
}

// Each fold's own fits at its left-out sample: the one-component PLS fit of
// its autoscaled training rows (w along their X'y) and the least-squares
// line on the two columns, which every count from the second on fits.
struct FoldFits
{
    arma::vec one, line;
};

FoldFits foldFits(const arma::mat& Z, const arma::vec& y)
{
    const arma::uword n = Z.n_rows;
    FoldFits out{arma::vec(n), arma::vec(n)};
    for (arma::uword i = 0; i < n; ++i) {
        arma::uvec train = arma::regspace<arma::uvec>(0, n - 1);
        train.shed_row(i);
        const arma::mat Zk = Z.rows(train);
        const arma::vec yk = y.elem(train);
        const arma::rowvec m = arma::mean(Zk, 0), sd = arma::stddev(Zk, 0, 0);
        arma::mat Zs = Zk.each_row() - m;
        Zs.each_row() /= sd;
        const double ym = arma::mean(yk);
        const arma::vec yc = yk - ym, c = Zs.t() * yc, t = Zs * c;
        const arma::rowvec zi = (Z.row(i) - m) / sd;
        out.one(i) = ym + arma::dot(t, yc) / arma::dot(t, t) * arma::dot(zi, c);
        const arma::vec b = arma::solve(arma::join_rows(arma::ones(n - 1), Zk), yk);
        out.line(i) = b(0) + arma::dot(Z.row(i), b.tail(2));
    }
    return out;
}

} // namespace

// Components past the end of X (the one-column table, 5 components) add
// nothing to VIP, target projection or selectivity ratio: every count gives
// VIP sqrt(p) on column 4 and 0 elsewhere (w = e4 carries all of it), the
// target scores x4 about its mean up to one sign, loadings +-e4, selectivity
// ratio 0 off column 4 and x4'x4 / eps on it (its residual is rounding,
// next to the eps the ratio adds to its denominator). Where no
// component carries the response at all the fit is refused
// (NoComponentAtAllIsRefused).
TEST(PLS1SpentComponents, InterpretationPastTheEndOfX)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (const OneColumnCase& c : kOneColumn) {
        const OneColumnTable table = oneColumnTable(c);
        const arma::mat& X = table.X;
        const arma::uword n = X.n_rows, p = X.n_cols;
        const arma::vec x4 = X.col(4) - arma::mean(X.col(4));
        // Sums of n terms of x4 (centring, its scores and their squares).
        const double tol = 64.0 * static_cast<double>(n) * eps * arma::abs(X.col(4)).max();
        // The fitted x4 departs from x4 by the rounding of its scores and
        // loadings, within tol an entry: its sum of squares is within
        // 2 tol |x4|_1 + n tol^2 of x4'x4, the residual's within n tol^2.
        const double ss = arma::dot(x4, x4), residual = static_cast<double>(n) * tol * tol;
        const double spread = 2.0 * tol * arma::accu(arma::abs(x4)) + residual;
        for (const bool codes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (codes ? ", PLS-DA" : ", PLS1"));
            const arma::vec y = codes ? arma::vec(arma::sign(table.y)) : table.y;
            Interpretation f;
            ASSERT_EQ(interpret(X, y, codes, 5, f), VLT::Success);
            ASSERT_EQ(f.vip.n_rows, 5u);
            ASSERT_EQ(f.tpScores.n_cols, 5u);
            EXPECT_TRUE(f.vip.is_finite() && f.tpScores.is_finite() && f.tpLoadings.is_finite() && f.sr.is_finite());
            const double sign = arma::dot(f.tpScores.col(0), x4) < 0.0 ? -1.0 : 1.0;
            for (arma::uword a = 0; a < 5; ++a) {
                for (arma::uword j = 0; j < p; ++j) {
                    const double vip = j == 4 ? std::sqrt(static_cast<double>(p)) : 0.0;
                    EXPECT_NEAR(f.vip(a, j), vip, 4.0 * eps * vip) << "VIP, count " << a + 1 << ", column " << j;
                    EXPECT_NEAR(f.tpLoadings(a, j), j == 4 ? sign : 0.0, tol) << "count " << a + 1 << ", column " << j;
                    if (j == 4) {
                        EXPECT_GE(f.sr(a, j), (ss - spread) / (eps + residual)) << "count " << a + 1;
                        EXPECT_LE(f.sr(a, j), (ss + spread) / eps) << "count " << a + 1;
                    } else {
                        EXPECT_EQ(f.sr(a, j), 0.0) << "count " << a + 1 << ", column " << j;
                    }
                }
                EXPECT_LE(arma::abs(f.tpScores.col(a) - sign * x4).max(), tol) << "count " << a + 1;
            }
        }
    }
}

// Leave-one-out autoscaled beside exactly zero columns, 300 samples: every
// count's left-out predictions of PLS1, PLS-DA and the error curve are each
// fold's own fits. Before, the folds of the second batch took over the
// spent state their batch slot's fold of the first had reached at the third
// component, and predicted with zero y loadings at every count (up to 3.9
// off their lines, where y spans 8.1).
TEST(PLS1SpentComponents, AutoscaledLeaveOneOutBesideZeroColumnsGivesEveryFoldsFit)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const int A = 7;
    for (const arma::uword p : {8u, 30u}) {
        for (const int seed : {1, 2, 3}) {
            const ZeroColumnsTable table = zeroColumnsTable(p, seed);
            const arma::mat& X = table.X;
            const arma::uword n = X.n_rows;
            const arma::mat Z = X.cols(arma::uvec{1, 6});
            arma::Col<unsigned int> folds;
            VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
            for (const int route : {0, 1, 2}) {
                const bool codes = route == 1;
                const arma::vec y = codes ? arma::vec(arma::sign(table.y)) : table.y;
                const char* name = route == 0 ? "PLS1" : route == 1 ? "PLS-DA" : "error curve";
                SCOPED_TRACE(std::string(name) + ", 300 x " + std::to_string(p) + ", draw " + std::to_string(seed));
                const FoldFits expected = foldFits(Z, y);
                arma::mat pred;
                VLT::Result r = VLT::Failed;
                if (route == 2) {
                    VLT::PLS1::PLS1_CV cv;
                    r = VLT::PLS1::plscv(X, arma::mat(y), cv, A, VLT::CV_LeaveOneOut, VLT::CV_Y_Original,
                                         static_cast<int>(n), 1, folds, ones(p), ones(1), CP::Center_Mean,
                                         CP::Scale_Std, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                    pred = cv.YPredictedCV;
                } else if (codes) {
                    VLT::PLS1::PLS1_LDA m;
                    r = VLT::PLS1::plslda(X, arma::mat(y), ones(p), m, A, VLT::CV_LeaveOneOut, VLT::CV_Y_Original,
                                          static_cast<int>(n), 1, folds, CP::Center_Mean, CP::Scale_Std, 0,
                                          VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                    pred = columns(m.YPredictedValidation);
                } else {
                    VLT::PLS1::PLS1_Model m;
                    r = VLT::PLS1::pls(X, arma::mat(y), ones(p), ones(1), m, A, VLT::CV_LeaveOneOut,
                                       VLT::CV_Y_Original, static_cast<int>(n), 1, folds, CP::Center_Mean,
                                       CP::Scale_Std, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                    pred = columns(m.YPredictedValidation);
                }
                ASSERT_EQ(r, VLT::Success);
                ASSERT_EQ(pred.n_rows, n);
                ASSERT_EQ(pred.n_cols, static_cast<arma::uword>(A));
                // Fits of two columns of condition kappa: slopes, means and
                // values are sums of n terms, within n eps kappa of |y| +
                // |b|_1 |x| apart from the units; 64 covers the forms'
                // products and the folds' slopes.
                const arma::mat Zc = Z.each_row() - arma::mean(Z, 0);
                const arma::vec s = arma::svd(Zc);
                const arma::vec b = arma::solve(Zc, y - arma::mean(y));
                const double tol = 64.0 * static_cast<double>(n) * eps * s(0) / s(1)
                                   * (arma::abs(y).max() + arma::norm(b, 1) * arma::abs(Z).max());
                EXPECT_LE(arma::abs(pred.col(0) - expected.one).max(), tol) << "1 component";
                for (arma::uword a = 1; a < pred.n_cols; ++a)
                    EXPECT_LE(arma::abs(pred.col(a) - expected.line).max(), tol) << a + 1 << " components";
            }
        }
    }
}

namespace {

// Tables whose X ends after one or two components: columns of randn beside
// exactly zero ones, y their sum (the second at -0.7) plus 0.4 noise.
struct EndOfXCase
{
    const char* name;
    arma::uword n, p;
    std::vector<arma::uword> columns;
    int seed;
};

const EndOfXCase kEndOfX[] = {
    {"40 x 6, column 4, draw 2", 40, 6, {4}, 2},
    {"40 x 6, column 4, draw 6", 40, 6, {4}, 6},
    {"60 x 8, columns 1 and 6", 60, 8, {1, 6}, 5},
    {"30 x 80, column 4", 30, 80, {4}, 7},
};

struct EndOfXTable
{
    arma::mat X;
    arma::vec y;
};

EndOfXTable endOfXTable(const EndOfXCase& c)
{
    arma::arma_rng::set_seed(c.seed);
    EndOfXTable t{arma::mat(c.n, c.p, arma::fill::zeros), arma::vec(c.n, arma::fill::zeros)};
    double coefficient = 1.0;
    for (const arma::uword j : c.columns) {
        t.X.col(j) = arma::randn(c.n);
        t.y += coefficient * t.X.col(j);
        coefficient = -0.7;
    }
    const arma::vec noise = arma::randn(c.n);
    t.y += 0.4 * noise;
    return t;
}

// The cross-validated X tables of a run, and its left-out predictions.
struct LeftOutTables
{
    arma::mat scores, t2, leverage, squares, dmodx, variables, total, explained, pred;
    arma::field<arma::mat> residuals;
};

template <typename Record>
LeftOutTables leftOutTables(const Record& m)
{
    return {m.xScoresValidation, m.HotellingT2Validation, m.xSampleLeverageValidation,
            m.xSample_Q_ResidualsValidation, m.xDModXValidation, m.xVariableResidualsValidation,
            m.xTotalResidualsValidation, m.explained_X_TotalVarianceValidation, columns(m.YPredictedValidation),
            m.xResidualsValidation};
}

// Restores a global switch when the case ends.
struct SwitchGuard
{
    std::atomic<bool>& sw;
    bool saved;
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    ~SwitchGuard() { sw = saved; }
};

::testing::AssertionResult within(const arma::mat& got, const arma::mat& expected, double tol, const char* what)
{
    if (got.n_rows != expected.n_rows || got.n_cols != expected.n_cols)
        return ::testing::AssertionFailure() << what << ": " << got.n_rows << " x " << got.n_cols << ", expected "
                                             << expected.n_rows << " x " << expected.n_cols;
    const arma::mat d = arma::abs(got - expected);
    if (!d.is_finite() || d.max() > tol) {
        const arma::uword at = d.is_finite() ? d.index_max() : 0;
        return ::testing::AssertionFailure() << what << " off by " << (d.is_finite() ? d.max() : NAN) << " at row "
                                             << at % d.n_rows << ", column " << at / d.n_rows << " (tolerance " << tol
                                             << ")";
    }
    return ::testing::AssertionSuccess();
}

// The distance to the model as the tables define it: the root mean square of
// each row's residual, each column scaled to unit length unless it is below
// 1e-15 (the pretreatment's floor for a divisor).
arma::mat distances(const arma::mat& squares, arma::uword p)
{
    arma::mat d = arma::sqrt(squares / static_cast<double>(p));
    for (arma::uword a = 0; a < d.n_cols; ++a) {
        const double norm = arma::norm(d.col(a), 2);
        if (norm >= 1e-15)
            d.col(a) /= norm;
    }
    return d;
}

} // namespace

// On tables whose X ends after one or two components, fitted with five, the
// cross-validated X tables of every fold route (8 contiguous folds by the
// cross-products, in variable space and for wide unscaled data in sample
// space; leave-one-out in the eigenvector basis and, autoscaled, by
// down-dates; with and without the residual matrices kept) are those of
// each fold's own fit at its left-out rows: past the end a fold's scores are
// 0 and its residuals, T2, leverage and explained variance stay where the
// last component left them. Before, a fold whose next weight lay along the
// earlier ones up to rounding took it as a component that carried no y but
// X, with a loading of the size of that rounding's inverse: its left-out
// rows came back (Q 0.026 at 2 components after 7.7e-34 at one), their scores
// ran -1, -2, -3 times the first, and the explained X variance fell to -848 %.
TEST(PLS1SpentComponents, LeftOutXTablesStayAtTheEndOfX)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::uword A = 5;
    for (const EndOfXCase& c : kEndOfX) {
        const EndOfXTable table = endOfXTable(c);
        const arma::mat& X = table.X;
        const arma::uword n = c.n, p = c.p, rank = c.columns.size();
        for (const bool leaveOneOut : {false, true}) {
            arma::Col<unsigned int> folds;
            if (leaveOneOut)
                VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
            else
                VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 8, 1, static_cast<int>(n), folds);
            const int k = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
            for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
                for (const bool codes : {false, true}) {
                    const arma::vec y = codes ? arma::vec(arma::sign(table.y)) : table.y;
                    const plstest::PerFoldRoute route(X, y, folds, CP::Center_Mean, scale);
                    const plstest::LeftOutX ref = route.leftOutX(A);
                    const plstest::PerFold refPred = route.at(A, rank);
                    ASSERT_TRUE(ref.ok && refPred.ok) << c.name;
                    for (const bool keepX : {false, true}) {
                        SCOPED_TRACE(std::string(c.name) + (leaveOneOut ? ", leave-one-out" : ", 8 folds")
                                     + (scale == CP::Scale_Std ? ", autoscaled" : "") + (codes ? ", PLS-DA" : ", PLS1")
                                     + (keepX ? ", residual matrices kept" : ""));
                        const SwitchGuard guard(gCalculate_x_residual, keepX);
                        LeftOutTables got;
                        VLT::Result r = VLT::Failed;
                        if (codes) {
                            VLT::PLS1::PLS1_LDA m;
                            r = VLT::PLS1::plslda(X, arma::mat(y), ones(p), m, static_cast<int>(A),
                                                  VLT::CV_Systematic112233, VLT::CV_Y_Original, k, 1, folds,
                                                  CP::Center_Mean, scale, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                                  nullptr);
                            got = leftOutTables(m);
                        } else {
                            VLT::PLS1::PLS1_Model m;
                            r = crossValidatedPLS1(X, y, static_cast<int>(A), folds, scale, m);
                            got = leftOutTables(m);
                        }
                        ASSERT_EQ(r, VLT::Success);
                        // The folds' weights from cross-products carry about
                        // eps kappa^2 each, the scores that times the rows'
                        // size; 256 covers the sums of n + p terms. Squares
                        // take twice the rows' size times it, T2 also the
                        // least score variance, leverage the single-precision
                        // constant 1 / n_k.
                        const double kappa = refPred.kappa;
                        const double u = 256.0 * eps * kappa * kappa;
                        const double tolScores = u * ref.rowNorm;
                        const double tolSquares = 4.0 * ref.rowNorm * tolScores;
                        const double tolT2 = 4.0 * static_cast<double>(rank) * u * ref.rowNorm * ref.rowNorm
                                             / ref.leastVariance;
                        const double tolLeverage = tolT2 / (ref.trainCount.min() - 1.0) + std::ldexp(1.0, -24);
                        EXPECT_TRUE(within(got.scores, ref.scores, tolScores, "X scores of CV"));
                        EXPECT_TRUE(within(got.squares, ref.squares, tolSquares, "X sample Q residuals of CV"));
                        EXPECT_TRUE(within(got.t2, ref.t2, tolT2, "Hotelling T2 validation"));
                        arma::mat leverage = ref.t2;
                        leverage.each_col() /= ref.trainCount - 1.0;
                        leverage.each_col() += 1.0 / ref.trainCount;
                        EXPECT_TRUE(within(got.leverage, leverage, tolLeverage, "sample leverage of CV"));
                        arma::mat variables(A + 1, p);
                        for (arma::uword a = 0; a <= A; ++a)
                            variables.row(a) = arma::sum(arma::square(ref.residuals(a)), 0) / static_cast<double>(n);
                        EXPECT_TRUE(within(got.variables, variables, tolSquares, "X variable residuals of CV"));
                        const arma::vec total = arma::sum(variables, 1) / static_cast<double>(p);
                        EXPECT_TRUE(within(got.total, total, tolSquares, "X total residuals of CV"));
                        arma::vec explained = 100.0 * (total(0) - total) / total(0);
                        explained(0) = 0.0;
                        EXPECT_TRUE(within(got.explained, explained, 200.0 * tolSquares / total(0),
                                           "explained X total variance of CV"));
                        // The distances from the root of the squares: a root
                        // moves by at most the root of a change, their column
                        // norm by sqrt(n) times that. Past the end, where the
                        // residuals are rounding, they stay as they are.
                        const arma::mat dmodx = distances(ref.squares, p);
                        const double tolRoot = std::sqrt(tolSquares / static_cast<double>(p));
                        ASSERT_EQ(got.dmodx.n_cols, A + 1);
                        for (arma::uword a = 0; a < rank; ++a) {
                            const double norm = arma::norm(arma::sqrt(ref.squares.col(a) / static_cast<double>(p)));
                            EXPECT_TRUE(within(got.dmodx.col(a), dmodx.col(a),
                                               (1.0 + std::sqrt(static_cast<double>(n))) * tolRoot / norm,
                                               "X DModX of CV"));
                        }
                        for (arma::uword a = rank + 1; a <= A; ++a)
                            EXPECT_TRUE(within(got.dmodx.col(a), got.dmodx.col(rank),
                                               8.0 * eps * arma::abs(got.dmodx.col(rank)).max(),
                                               "X DModX of CV past the end"));
                        if (keepX) {
                            ASSERT_EQ(got.residuals.n_elem, A + 1);
                            for (arma::uword a = 0; a <= A; ++a)
                                EXPECT_TRUE(within(got.residuals(a), ref.residuals(a), 2.0 * tolScores,
                                                   "X residuals of CV"));
                        }
                        // The responses' side, as the per-fold route's.
                        const double spread = arma::abs(y - arma::mean(y)).max();
                        EXPECT_TRUE(within(got.pred, refPred.pred, 256.0 * eps * kappa * spread,
                                           "predictions of CV"));
                    }
                }
            }
        }
    }
}

// The same tables 1e3 from zero and left uncentred, where the folds keep the
// offset apart (one more component: the offset's): past the end a fold's
// scores are 0 and its residuals stay where the last component left them,
// the offset included, on every route, as each fold's own fit has them.
TEST(PLS1SpentComponents, UncentredLeftOutXTablesStayAtTheEndOfX)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::uword A = 5;
    for (const EndOfXCase& c : kEndOfX) {
        const EndOfXTable table = endOfXTable(c);
        const arma::mat X = table.X + 1e3;
        const arma::uword n = c.n, p = c.p, rank = c.columns.size() + 1;
        for (const bool leaveOneOut : {false, true}) {
            arma::Col<unsigned int> folds;
            if (leaveOneOut)
                VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
            else
                VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 8, 1, static_cast<int>(n), folds);
            const int k = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
            for (const bool codes : {false, true}) {
                const arma::vec y = codes ? arma::vec(arma::sign(table.y)) : table.y;
                const plstest::PerFoldRoute route(X, y, folds, CP::Center_None, CP::Scale_None);
                const plstest::LeftOutX ref = route.leftOutX(A);
                const plstest::PerFold refPred = route.at(A, rank);
                ASSERT_TRUE(ref.ok && refPred.ok) << c.name;
                for (const bool keepX : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + (leaveOneOut ? ", leave-one-out" : ", 8 folds")
                                 + (codes ? ", PLS-DA" : ", PLS1") + (keepX ? ", residual matrices kept" : ""));
                    const SwitchGuard guard(gCalculate_x_residual, keepX);
                    LeftOutTables got;
                    VLT::Result r = VLT::Failed;
                    if (codes) {
                        VLT::PLS1::PLS1_LDA m;
                        r = VLT::PLS1::plslda(X, arma::mat(y), ones(p), m, static_cast<int>(A),
                                              VLT::CV_Systematic112233, VLT::CV_Y_Original, k, 1, folds,
                                              CP::Center_None, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, kQuiet,
                                              nullptr, nullptr);
                        got = leftOutTables(m);
                    } else {
                        VLT::PLS1::PLS1_Model m;
                        r = VLT::PLS1::pls(X, arma::mat(y), ones(p), ones(1), m, static_cast<int>(A),
                                           VLT::CV_Systematic112233, VLT::CV_Y_Original, k, 1, folds,
                                           CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                           nullptr);
                        got = leftOutTables(m);
                    }
                    ASSERT_EQ(r, VLT::Success);
                    // As above; kappa now holds the offset's singular value
                    // against the spread's, and the rows' norm the offset.
                    const double kappa = refPred.kappa;
                    const double u = 256.0 * eps * kappa * kappa;
                    const double tolScores = u * ref.rowNorm;
                    const double tolSquares = 4.0 * ref.rowNorm * tolScores;
                    EXPECT_TRUE(within(got.scores, ref.scores, tolScores, "X scores of CV"));
                    EXPECT_TRUE(within(got.squares, ref.squares, tolSquares, "X sample Q residuals of CV"));
                    arma::mat variables(A + 1, p);
                    for (arma::uword a = 0; a <= A; ++a)
                        variables.row(a) = arma::sum(arma::square(ref.residuals(a)), 0) / static_cast<double>(n);
                    EXPECT_TRUE(within(got.variables, variables, tolSquares, "X variable residuals of CV"));
                    // Past the end the tables are those of the end.
                    for (arma::uword a = rank + 1; a <= A; ++a) {
                        EXPECT_TRUE(arma::all(got.scores.col(a - 1) == 0.0)) << a << " components";
                        EXPECT_TRUE(within(got.squares.col(a), got.squares.col(rank),
                                           8.0 * eps * arma::abs(got.squares.col(rank)).max(),
                                           "X sample Q residuals of CV past the end"));
                    }
                    if (keepX) {
                        ASSERT_EQ(got.residuals.n_elem, A + 1);
                        for (arma::uword a = 0; a <= A; ++a)
                            EXPECT_TRUE(within(got.residuals(a), ref.residuals(a), 2.0 * tolScores,
                                               "X residuals of CV"));
                    }
                    const double spread = arma::abs(y - arma::mean(y)).max();
                    EXPECT_TRUE(within(got.pred, refPred.pred, 256.0 * eps * kappa * spread, "predictions of CV"));
                }
            }
        }
    }
}
