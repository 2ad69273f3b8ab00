// Cross-validated PCR over component counts up to the most the model dialogs
// offer, against the route it stands for: each fold's training rows fitted
// on their own and the left-out rows predicted with that fit's coefficients.
// The result code is that route's, and the predictions of the first
// components agree within the conditioning of the fits.
#include "../pca/FoldByFold.h"

#include "pcr/PCRCrossValidation.h"

#include <gtest/gtest.h>

using namespace foldbyfold;

namespace {

// The first components, where the spans compared are set by the data: with
// eigenvalues so close together, single components (and so the spans of the
// later ones) are not, on either route.
constexpr arma::uword First = 3;

void compare(const Table& t, const arma::Col<unsigned int>& folds, arma::uword A, const Pretreatment& pre,
             const std::string& what)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PCR1::PCR1_Model m;
    const VLT::Result code =
        VLT::PCR1::pcr(t.X, arma::mat(t.y), arma::ones<arma::rowvec>(t.X.n_cols), arma::rowvec{1.0}, m,
                       static_cast<int>(A), VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, folds, pre.centre, pre.scale,
                       VLT::PCR1::PCR_SVD, control, nullptr, nullptr);
    const Outcome plain = pcrFoldByFold(t.X, t.y, folds, A, pre);
    // Past the rank the components carry nothing, on every set of training rows.
    EXPECT_EQ(plain.code, VLT::Success) << what;
    ASSERT_EQ(code, plain.code) << what;
    if (code != VLT::Success)
        return;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    ASSERT_EQ(m.YPredictedValidation.n_slices, A) << what;
    const double unit = arma::abs(t.y).max();
    for (arma::uword a = 1; a <= std::min(A, First); ++a) {
        // Each fold's cross-product holds a backward error of about (n + p)
        // eps lambda_1, which turns the span of a components by as much over
        // the gap after it; the fit on its own solves for all A y loadings
        // together, so each of them carries eps lambda_1 / lambda_A as well.
        // Eight times that for the two routes, in the units of y.
        const double tol = 8.0 * static_cast<double>(n + p) * Eps * (plain.condition(a) + plain.weakest);
        const arma::vec got = m.YPredictedValidation.slice(a - 1).col(0);
        EXPECT_LE(arma::abs(got - plain.yhat.col(a - 1)).max(), tol * unit) << what << ", " << a << " components";
    }
}

} // namespace

// Random tables (the spectrum of noise, no gap past any component) and
// tables of rank four, tall and wide, centred, autoscaled and uncentred, in
// ten folds and leave-one-out, up to the most components the dialogs offer.
TEST(PCRComponentSweep, CountsUpToTheMostOfferedGiveTheCodeAndTheFirstPredictionsOfTheFoldByFoldRoute)
{
    sweepSmallTables(compare);
}

// The folds' models from the block iteration and from the exact solver.
TEST(PCRComponentSweep, IteratedFoldsGiveTheCodeAndTheFirstPredictionsOfTheFoldByFoldRoute)
{
    sweepIteratedTables(compare);
}
