// The sign of every PCA component, in the fit and in each fold of a
// cross-validation: its loading's entries sum to a positive number. The
// eigenvector solvers leave the sign to the BLAS kernel and to the thread
// count the process started with: on 150 x 1600 under the SkylakeX kernel a
// fold's score column took the other sign with OPENBLAS_NUM_THREADS=1 than
// with 8. The library's tests run under every kernel on 1 and 8 threads
// (../shared/tools/blas-matrix.sh), so that this test holds on each.

#include "../core/FoldEngineCases.h"
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pca/PCAFit.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace CP = VLT::CDataPretreat;
using foldengine::EngineSwitch;

namespace {

// Five components of variances 100, 50, 25, 12 and 6 beside noise of 0.01.
arma::mat structured(arma::uword n, arma::uword p, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat Q, R;
    arma::qr_econ(Q, R, arma::mat(arma::randn(p, 5)));
    arma::mat S = arma::randn(n, 5);
    S.each_row() %= arma::rowvec{10.0, 7.07, 5.0, 3.46, 2.45};
    return S * Q.t() + 0.1 * arma::randn(n, p);
}

// The fold's components as the test forms them: the SVD of its centred
// training rows, each loading turned so that its entries sum to a positive
// number; the left-out rows' scores on them.
arma::mat foldScores(const arma::mat& X, const arma::Col<unsigned int>& folds, arma::uword A)
{
    arma::mat out(X.n_rows, A);
    for (const unsigned int k : arma::unique(folds).eval()) {
        const arma::uvec train = arma::find(folds != k), test = arma::find(folds == k);
        const arma::rowvec centre = arma::mean(X.rows(train), 0);
        arma::mat U, V;
        arma::vec s;
        arma::svd_econ(U, s, V, arma::mat(X.rows(train).eval().each_row() - centre));
        arma::mat P = V.head_cols(A);
        for (arma::uword a = 0; a < A; ++a)
            if (arma::accu(P.col(a)) < 0.0)
                P.col(a) *= -1.0;
        out.rows(test) = (X.rows(test).eval().each_row() - centre) * P;
    }
    return out;
}

} // namespace

// 150 x 1600 (the folds' components from the samples' cross-products) and
// 300 x 40 (from the variables'), 10 folds, and leave-one-out of 300 x 40
// (its eigenvector basis), on the fold routes and fold by fold: each left-out score column
// has the sign of the rule, and so the same values, on every route.
TEST(PCASigns, EveryFoldComponentTakesTheSignOfItsLoadingsSum)
{
    const arma::uword A = 5;
    struct Case
    {
        const char* name;
        arma::mat X;
        bool leaveOneOut;
    };
    const Case cases[] = {{"150 x 1600", structured(150, 1600, 177), false},
                          {"300 x 40", structured(300, 40, 178), true}};
    for (const Case& c : cases) {
        const arma::uword n = c.X.n_rows, p = c.X.n_cols;
        for (const bool leaveOneOut : {false, true}) {
            if (leaveOneOut && !c.leaveOneOut)
                continue;
            arma::Col<unsigned int> folds(n);
            for (arma::uword i = 0; i < n; ++i)
                folds(i) = static_cast<unsigned int>(leaveOneOut ? i : i % 10);
            const arma::mat reference = foldScores(c.X, folds, A);
            for (const bool engine : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (leaveOneOut ? ", leave-one-out" : ", 10 folds")
                             + (engine ? "" : ", fold by fold"));
                EngineSwitch sw(engine);
                VLT_VeltraneDLL_Control_Data control;
                VLT::PCA::PCA_Model m;
                ASSERT_EQ(VLT::PCA::pca(c.X, arma::ones<arma::rowvec>(p), VLT::PCA::PCA_SVD, static_cast<int>(A), m,
                                        VLT::CV_Custom, 10, 1, folds, CP::Center_Mean, CP::Scale_None, true, control,
                                        nullptr, nullptr),
                          VLT::Success);
                ASSERT_EQ(arma::size(m.xScoresValidation), arma::size(reference));
                for (arma::uword a = 0; a < A; ++a) {
                    // A fold's component a is turned by the backward error of
                    // its cross-product, (n + p) eps lambda_1, over the gap
                    // to its neighbours (at least a quarter of lambda_a
                    // here); on scores of the size of the rows; 16 for both
                    // routes and the sums.
                    const double tol = 16.0 * static_cast<double>(n + p) * std::numeric_limits<double>::epsilon()
                                     * (100.0 / (0.25 * 100.0 / std::pow(2.0, static_cast<double>(a))))
                                     * arma::abs(c.X).max() * std::sqrt(static_cast<double>(p));
                    EXPECT_LE(arma::abs(m.xScoresValidation.col(a) - reference.col(a)).max(), tol) << a + 1;
                }
                // The fit's own components by the same rule.
                EXPECT_TRUE(arma::all(arma::sum(m.xLoadings, 1) > 0.0));
            }
        }
    }
}
