// Cross-validated PCA over component counts up to the most the model dialogs
// offer, against the route it stands for: each fold's training rows fitted
// on their own and the left-out rows projected onto that fit. The result
// code is that route's, and the left-out residuals and the explained
// variance of the first components agree within the conditioning of their
// span.
#include "FoldByFold.h"

#include "pca/PCACrossValidation.h"

#include <gtest/gtest.h>

using namespace foldbyfold;

namespace {

VLT::Result crossValidated(const arma::mat& X, const arma::Col<unsigned int>& folds, arma::uword A,
                           const Pretreatment& pre, VLT::PCA::PCA_Model& m)
{
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PCA::pca(X, arma::ones<arma::rowvec>(X.n_cols), VLT::PCA::PCA_SVD, static_cast<int>(A), m,
                         VLT::CV_Custom, 10, 1, folds, pre.centre, pre.scale, true, control, nullptr, nullptr);
}

// The first components, where the spans compared are set by the data: with
// eigenvalues so close together, single components (and so the spans of the
// later ones) are not, on either route.
constexpr arma::uword First = 3;

// The code, and the first components' left-out residuals and cross-validated
// explained variance.
void compare(const Table& t, const arma::Col<unsigned int>& folds, arma::uword A, const Pretreatment& pre,
             const std::string& what)
{
    VLT::PCA::PCA_Model m;
    const VLT::Result code = crossValidated(t.X, folds, A, pre, m);
    const Outcome plain = pcaFoldByFold(t.X, folds, A, pre);
    // Past the rank a component has vanished: its singular value is zero but
    // for rounding, on every set of training rows.
    EXPECT_EQ(plain.code, A <= t.rank ? VLT::Success : VLT::Failed) << what;
    ASSERT_EQ(code, plain.code) << what;
    if (code != VLT::Success)
        return;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    const arma::mat& q = m.xSample_Q_ResidualsValidation;
    ASSERT_EQ(q.n_cols, A + 1) << what;
    const double whole = plain.q.col(0).max(), total = arma::accu(plain.q.col(0));
    for (arma::uword a = 0; a <= std::min(A, First); ++a) {
        // Both routes hold each fold's cross-product to a backward error of
        // about (n + p) eps lambda_1, which turns the span of a components by
        // as much over the gap after it; a residual carries that share of the
        // left-out row's whole square. Eight times that for the two routes.
        const double tol = 8.0 * static_cast<double>(n + p) * Eps * (a == 0 ? 1.0 : plain.condition(a));
        EXPECT_LE(arma::abs(q.col(a) - plain.q.col(a)).max(), tol * whole) << what << ", " << a << " components";
        // Summed over the rows, relative to the rows' total.
        const double explained = 100.0 * (1.0 - arma::accu(plain.q.col(a)) / total);
        EXPECT_NEAR(m.explained_X_TotalVarianceValidation(a), explained, 100.0 * tol * n * whole / total)
            << what << ", " << a << " components";
    }
}

} // namespace

// Random tables (the spectrum of noise, no gap past any component) and
// tables of rank four, tall and wide, centred, autoscaled and uncentred, in
// ten folds and leave-one-out, up to the most components the dialogs offer.
TEST(PCAComponentSweep, CountsUpToTheMostOfferedGiveTheCodeAndTheFirstComponentsOfTheFoldByFoldRoute)
{
    sweepSmallTables(compare);
}

// The folds' models from the block iteration and from the exact solver.
TEST(PCAComponentSweep, IteratedFoldsGiveTheCodeAndTheFirstComponentsOfTheFoldByFoldRoute)
{
    sweepIteratedTables(compare);
}
