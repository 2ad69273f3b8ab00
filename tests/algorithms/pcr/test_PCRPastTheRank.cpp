// PCR asked for more components than its data hold: a 40 x 12 table whose
// centred columns have rank 5. The components past the rank carry nothing,
// so that the fit at 6 to 11 components is the fit at 5, the minimum-norm
// least-squares fit of y on the centred X (tests/reference/pcr_past_rank.py,
// numpy's pinv), in the fit, its folds, new samples and the bare PCR. Every
// count past 5 failed (-1).

#include "PcrTestData.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRFit.h"
#include "pcr/PCRNewSamples.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace CP = VLT::CDataPretreat;

namespace {

const arma::uword Rank = 5;

struct PastRank
{
    arma::mat X = pcrtest::load("pastrank_X.txt");
    arma::vec y = arma::vec(pcrtest::load("pastrank_y.txt"));
    arma::rowvec coefficients = pcrtest::load("pastrank_fit.txt");  // slopes, then the intercept
    arma::vec fitted = arma::vec(pcrtest::load("pastrank_fitted.txt"));
    // The rounding a decomposition through the cross-product leaves in a
    // least-squares fit on its leading components: the product's backward
    // error of (n + p) eps lambda_1 over lambda_5, the smallest eigenvalue
    // kept, on the size of the coefficients' terms; 64 for the sums over
    // rows and columns.
    double tolerance(double scale) const
    {
        const arma::mat Xc = X.each_row() - arma::mean(X, 0);
        const arma::vec s = arma::svd(Xc);
        const double kappa = s(0) / s(Rank - 1);
        return 64.0 * static_cast<double>(X.n_rows + X.n_cols) * std::numeric_limits<double>::epsilon() * kappa
             * kappa * scale;
    }
};

// The size of the terms of X b + b0: |X| |b| + |b0|, the largest row.
double termScale(const arma::mat& X, const arma::rowvec& coefficients)
{
    const arma::uword p = X.n_cols;
    return arma::max(arma::abs(X) * arma::abs(coefficients.head(p)).t()) + std::fabs(coefficients(p));
}

} // namespace

TEST(PCRPastTheRank, FitIsTheFitAtTheRank)
{
    const PastRank t;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    const double tol = t.tolerance(termScale(t.X, t.coefficients));
    for (const VLT::PCR1::PCR_Algorithm algorithm : {VLT::PCR1::PCR_SVD, VLT::PCR1::PCR_NIPALS}) {
        for (int A = static_cast<int>(Rank); A <= 11; ++A) {
            SCOPED_TRACE(std::string(algorithm == VLT::PCR1::PCR_SVD ? "SVD, " : "NIPALS, ") + std::to_string(A)
                         + " components");
            VLT::PCR1::PCR1_NoCV f;
            ASSERT_EQ(VLT::PCR1::pcr(t.X, arma::mat(t.y), arma::ones<arma::rowvec>(p), arma::rowvec{1.0}, f, A,
                                     CP::Center_Mean, CP::Scale_None, algorithm),
                      VLT::Success);
            ASSERT_EQ(f.MaxPC, A);
            ASSERT_EQ(f.regcoef_original_all.n_rows, static_cast<arma::uword>(A));
            const arma::rowvec atRank = f.regcoef_original_all.row(Rank - 1);
            EXPECT_LE(arma::abs(atRank - t.coefficients).max() * arma::abs(t.X).max(), tol);
            EXPECT_LE(arma::abs(f.YPredicted.slice(Rank - 1).col(0) - t.fitted).max(), tol);
            // Past the rank every table stays where the rank left it: the
            // components add exact zeros.
            for (arma::uword a = Rank; a < static_cast<arma::uword>(A); ++a) {
                EXPECT_TRUE(f.xScores.col(a).is_zero()) << a + 1;
                EXPECT_TRUE(f.xLoadings.row(a).is_zero()) << a + 1;
                EXPECT_EQ(f.vEigVal(a), 0.0) << a + 1;
                EXPECT_EQ(f.yLoadings(a), 0.0) << a + 1;
                EXPECT_TRUE(arma::all(f.regcoef_original_all.row(a) == atRank)) << a + 1;
                EXPECT_LE(arma::abs(f.YPredicted.slice(a).col(0) - t.fitted).max(), tol) << a + 1;
                EXPECT_TRUE(arma::all(f.HotellingT2.col(a) == f.HotellingT2.col(Rank - 1))) << a + 1;
                EXPECT_TRUE(arma::all(f.SampleLeverage.col(a) == f.SampleLeverage.col(Rank - 1))) << a + 1;
                EXPECT_TRUE(arma::all(f.xSampleResiduals.col(a + 1) == f.xSampleResiduals.col(Rank))) << a + 1;
                EXPECT_EQ(f.explained_X_TotalVariance(a + 1), f.explained_X_TotalVariance(Rank)) << a + 1;
                EXPECT_EQ(f.explained_Y_TotalVariance(a + 1), f.explained_Y_TotalVariance(Rank)) << a + 1;
            }
            EXPECT_TRUE(f.HotellingT2.is_finite());
            EXPECT_TRUE(f.StudentizedResiduals.is_finite());
            EXPECT_EQ(f.yFit.n_elem, n);

            // New samples: the calibration rows predicted by the stored model.
            arma::mat yhat;
            ASSERT_EQ(VLT::PCR1::pcrval(f, t.X, A, yhat), VLT::Success);
            EXPECT_LE(arma::abs(yhat.col(0) - t.fitted).max(), tol);
        }
    }
}

// 10 folds and leave-one-out at 8 components: each fold's left-out
// predictions at 5 to 8 are those of the minimum-norm fit on its own rows.
TEST(PCRPastTheRank, FoldsAreTheFoldFitsAtTheRank)
{
    const PastRank t;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    const int A = 8;
    const double tol = t.tolerance(termScale(t.X, t.coefficients));
    for (const bool leaveOneOut : {false, true}) {
        const arma::vec reference = arma::vec(pcrtest::load(leaveOneOut ? "pastrank_loo.txt" : "pastrank_cv10.txt"));
        arma::Col<unsigned int> folds(n);
        for (arma::uword i = 0; i < n; ++i)
            folds(i) = static_cast<unsigned int>(leaveOneOut ? i : i % 10);
        SCOPED_TRACE(leaveOneOut ? "leave-one-out" : "10 folds");
        VLT_VeltraneDLL_Control_Data control;
        VLT::PCR1::PCR1_Model m;
        ASSERT_EQ(VLT::PCR1::pcr(t.X, arma::mat(t.y), arma::ones<arma::rowvec>(p), arma::rowvec{1.0}, m, A,
                                 VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, CP::Scale_None,
                                 VLT::PCR1::PCR_SVD, control, nullptr, nullptr),
                  VLT::Success);
        ASSERT_EQ(m.YPredictedValidation.n_slices, static_cast<arma::uword>(A));
        for (arma::uword a = Rank - 1; a < static_cast<arma::uword>(A); ++a)
            EXPECT_LE(arma::abs(m.YPredictedValidation.slice(a).col(0) - reference).max(), tol) << a + 1;
        EXPECT_TRUE(m.HotellingT2Validation.is_finite());
        EXPECT_LE(arma::abs(m.regcoef_original_all.row(A - 1) - t.coefficients).max() * arma::abs(t.X).max(), tol);

        // Applied to new samples (the calibration rows) at every count.
        VLT::PCR1::PCR1_Prediction pred;
        ASSERT_EQ(VLT::PCR1::pcr4new(t.X, m, A, pred), VLT::Success);
        EXPECT_TRUE(pred.HotellingT2.is_finite());
        EXPECT_LE(arma::abs(pred.YPredicted.col(A - 1) - t.fitted).max(), tol);
    }
}

// The bare PCR of y on X as it stands (rank 6 with the columns' offsets):
// from 6 components on, pinv(X) y.
TEST(PCRPastTheRank, BarePcrIsTheMinimumNormFit)
{
    const PastRank t;
    const arma::vec reference = arma::vec(pcrtest::load("pastrank_apply.txt"));
    const arma::vec s = arma::svd(t.X);
    // As tolerance(): the cross-product's backward error over lambda_6, on
    // the size of the fitted values' terms.
    const double kappa = s(0) / s(Rank);
    const double scale = arma::max(arma::abs(t.X) * arma::abs(reference));
    const double tol = 64.0 * static_cast<double>(t.X.n_rows + t.X.n_cols) * std::numeric_limits<double>::epsilon()
                     * kappa * kappa * scale;
    for (int A = static_cast<int>(Rank) + 1; A <= 12; ++A) {
        arma::mat B;
        ASSERT_EQ(VLT::PCR_SVD::Apply(t.X, arma::mat(t.y), B, A), VLT::Success) << A;
        EXPECT_LE(arma::abs(t.X * (B - reference)).max(), tol) << A << " components";
    }
}
