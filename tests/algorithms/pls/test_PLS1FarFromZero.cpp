// PLS1 and PLS-DA without centring on tables far from zero: cross-products
// of such a table (the Gram matrix of its rows, the down-dated X'X, the
// eigenvector basis of the uncentred one) round its spread's part by eps
// times the square of the offset over the spread, products with its rows by
// eps times their ratio only. The fold models follow the rows.

#include "../core/FoldEngineCases.h"
#include "SpentTables.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls/FoldCrossProducts.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace CP = VLT::CDataPretreat;
using foldengine::EngineSwitch;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// c (1 + s z_ij d_j), d falling from 1 to 0.05 over the columns, and y of
// the first five columns' draws plus a tenth of noise.
struct Table
{
    arma::mat X;
    arma::vec y;
};

Table table(arma::uword n, arma::uword p, double c, double s)
{
    arma::arma_rng::set_seed(177);
    const arma::mat Z = arma::randn(n, p);
    const arma::vec noise = arma::randn(n);
    const arma::rowvec d = arma::linspace<arma::rowvec>(1.0, 0.05, p);
    arma::mat X = Z.each_row() % d;
    X = c * (1.0 + s * X);
    const arma::vec y = Z.cols(0, 4) * arma::vec{1.0, -0.5, 0.3, 0.2, -0.1} + 0.1 * noise;
    return {X, y};
}

std::string number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

enum class Route { CrossValidated, Discriminant, Curve };

// The left-out predictions (n x A) of one run.
arma::mat predictions(Route run, const arma::mat& X, const arma::vec& y, int A, const arma::Col<unsigned int>& folds)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const int K = static_cast<int>(arma::Col<unsigned int>(arma::unique(folds)).n_elem);
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    arma::cube pred;
    VLT::Result r = VLT::Failed;
    if (run == Route::Curve) {
        VLT::PLS1::PLS1_CV cv;
        r = VLT::PLS1::plscv(X, arma::mat(y), cv, A, VLT::CV_Custom, VLT::CV_Y_Original, K, 1, folds, w,
                             arma::ones<arma::rowvec>(1), CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS,
                             kQuiet, nullptr, nullptr);
        EXPECT_EQ(r, VLT::Success);
        return cv.YPredictedCV;
    }
    if (run == Route::Discriminant) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(X, arma::mat(y), w, m, A, VLT::CV_Custom, VLT::CV_Y_Original, K, 1, folds,
                              CP::Center_None, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
        pred = m.YPredictedValidation;
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(X, arma::mat(y), w, arma::ones<arma::rowvec>(1), m, A, VLT::CV_Custom,
                           VLT::CV_Y_Original, K, 1, folds, CP::Center_None, CP::Scale_None, VLT::PLS1::PLS_NIPALS,
                           kQuiet, nullptr, nullptr);
        pred = m.YPredictedValidation;
    }
    EXPECT_EQ(r, VLT::Success);
    return arma::reshape(arma::vectorise(pred), n, pred.n_slices);
}

} // namespace

// Uncentred tables c (1 + 1e-4 z d) with c from 1e3 to 1e7, 8 components:
// the left-out predictions of PLS1, PLS-DA and the error curve, 10 folds and
// leave-one-out, tall (150 x 20: the basis of the uncentred cross-product
// for leave-one-out) and wide (60 x 300: the folds' kernels from the Gram
// matrix, and its basis for leave-one-out), are those of NIPALS on each fold's
// rows (the engine switched off), within what double keeps of the problem
// (64 eps p kappa of the response's spread, kappa the condition of the
// uncentred X, as for PLS2). Before, the wide 10 folds left NIPALS by up to
// 0.19 of the spread at 8 components, its leave-one-out by 1.9e-5 and the
// tall leave-one-out by 9e-7, where NIPALS in double stays within 1e-11.
TEST(PLS1FarFromZero, FoldsAgreeWithFoldByFoldNipals)
{
    const int A = 8;
    struct Shape
    {
        arma::uword n, p;
    };
    for (const Shape& shape : {Shape{150, 20}, Shape{60, 300}}) {
        for (const double c : {1e3, 1e5, 1e7}) {
            const Table t = table(shape.n, shape.p, c, 1e-4);
            const arma::uword n = shape.n, p = shape.p;
            ASSERT_TRUE(VLT::detail::FoldCrossProducts::farFromZero(t.X, arma::ones<arma::rowvec>(p),
                                                                    CP::Center_None, CP::Scale_None));
            const double kappa = plstest::fitCondition(t.X);
            for (const bool leaveOneOut : {false, true}) {
                arma::Col<unsigned int> folds;
                if (leaveOneOut)
                    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), folds);
                else
                    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
                for (const Route run : {Route::CrossValidated, Route::Discriminant, Route::Curve}) {
                    SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(p) + ", offset " + number(c)
                                 + (leaveOneOut ? ", leave-one-out" : ", 10 folds")
                                 + (run == Route::CrossValidated ? ", PLS1"
                                    : run == Route::Discriminant ? ", PLS-DA"
                                                               : ", error curve"));
                    const arma::vec y = run == Route::Discriminant ? arma::vec(arma::sign(t.y)) : t.y;
                    arma::mat fast, plain;
                    {
                        EngineSwitch on(true);
                        fast = predictions(run, t.X, y, A, folds);
                    }
                    {
                        EngineSwitch off(false);
                        plain = predictions(run, t.X, y, A, folds);
                    }
                    ASSERT_EQ(arma::size(fast), arma::size(plain));
                    ASSERT_EQ(plain.n_cols, static_cast<arma::uword>(A));
                    const double spread = plstest::rootMeanSquare(y - arma::mean(y));
                    const double tol = plstest::riseTolerance(p, kappa, spread);
                    for (arma::uword a = 0; a < plain.n_cols; ++a)
                        EXPECT_LE(arma::abs(fast.col(a) - plain.col(a)).max(), tol) << a + 1 << " components";
                }
            }
        }
    }
}

// The rule's own edges: mean centring never, the working copy's verdict that
// of the table it holds, and an offset within (n + p) times the spread is
// no offset to take the rows for.
TEST(PLS1FarFromZero, OffsetOutweighsTheSpreadOnlyUncentred)
{
    const arma::rowvec w = arma::ones<arma::rowvec>(20);
    struct Row
    {
        double c, s;
        CP::CenterMethod centre;
        CP::ScaleMethod scale;
        bool far;
    };
    // The offset's squares over the spread's are p / (s^2 sum_j d_j^2),
    // sum_j d_j^2 about 7: 2.9e8 at s = 1e-4, far beyond (n + p)^2 = 2.9e4,
    // and 1.1e3 at s = 0.05, well within it.
    for (const Row& row : {Row{1e5, 1e-4, CP::Center_None, CP::Scale_None, true},
                           Row{1e5, 1e-4, CP::Center_None, CP::Scale_Std, true},
                           Row{1e5, 1e-4, CP::Center_Mean, CP::Scale_None, false},
                           Row{1e5, 5e-2, CP::Center_None, CP::Scale_None, false},
                           Row{0.0, 1.0, CP::Center_None, CP::Scale_None, false}}) {
        SCOPED_TRACE(number(row.c) + ", spread " + number(row.s) + (row.centre == CP::Center_Mean ? ", centred" : ""));
        Table t = table(150, 20, row.c, row.s);
        if (row.c == 0.0)
            t.X = arma::randn(150, 20);
        EXPECT_EQ(VLT::detail::FoldCrossProducts::farFromZero(t.X, w, row.centre, row.scale), row.far);
        const VLT::detail::FoldCrossProducts folds(t.X, w, row.centre, row.scale, arma::ones<arma::mat>(150, 3));
        EXPECT_EQ(folds.farFromZero(), row.far);
    }
}
