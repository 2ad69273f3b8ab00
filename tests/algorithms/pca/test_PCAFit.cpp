#include "PcaTestData.h"

#include "core/VeltraneDLL.h"
#include "pca/PCAFit.h"

using namespace pcatest;
namespace CP = VLT::CDataPretreat;
using VLT::PCA::PCA_Model_NoCV;

namespace {

struct SwitchGuard
{
    bool residual = gCalculate_x_residual.load();
    bool limits = gUsing_Unscrambler_HotellingT2Limits.load();
    ~SwitchGuard()
    {
        gCalculate_x_residual = residual;
        gUsing_Unscrambler_HotellingT2Limits = limits;
    }
};

VLT::Result fit(const arma::mat& X, int nPC, PCA_Model_NoCV& r, CP::CenterMethod c = CP::Center_Mean,
                CP::ScaleMethod s = CP::Scale_None, VLT::PCA::PCA_Algorithm alg = VLT::PCA::PCA_SVD)
{
    return VLT::PCA::pca(X, arma::ones<arma::rowvec>(X.n_cols), alg, nPC, r, c, s, true);
}

} // namespace

// prcomp references: T2 = sum t^2 / sdev^2, leverage = 1/n + sum t^2 / |t|^2,
// Q = row sums of squared residuals, explained = cumulative variance ratio.
TEST(PCAFit, GasolineDiagnosticsAgreeWithReference)
{
    SwitchGuard guard;
    gUsing_Unscrambler_HotellingT2Limits = true;
    for (const auto& mode : {std::make_pair("mean", CP::Scale_None), std::make_pair("auto", CP::Scale_Std)}) {
        const std::string pre = std::string("ref_") + mode.first + "_";
        PCA_Model_NoCV m;
        ASSERT_EQ(fit(gasoline(), 10, m, CP::Center_Mean, mode.second), VLT::Success);
        ASSERT_EQ(m.MaxPC, 10);
        EXPECT_TRUE(columnsCloseUpToSign(m.xScores, reference(pre + "scores.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsCloseUpToSign(m.xLoadings, reference(pre + "loadings.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.vEigVal, reference(pre + "sdev.txt") * std::sqrt(59.0), 1e-10));
        EXPECT_TRUE(columnsClose(m.HotellingT2, reference(pre + "t2.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.SampleLeverage, reference(pre + "leverage.txt"), 1e-7)) << pre;
        EXPECT_TRUE(columnsClose(m.xSample_Q_Residuals, reference(pre + "q.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.xSampleResiduals, reference(pre + "q.txt") / 401.0, 1e-8));
        EXPECT_TRUE(columnsClose(m.explained_X_TotalVariance.rows(1, 10), reference(pre + "explained.txt"), 1e-8));
        EXPECT_EQ(m.explained_X_TotalVariance(0), 0.0);
        EXPECT_TRUE(arma::all(m.explained_X_VariableVariance.row(0) == 0.0));
        EXPECT_TRUE(arma::all(m.explained_X_SampleVariance.col(0) == 0.0));
        // Totals are the means of the per-variable and per-sample tables.
        EXPECT_TRUE(columnsClose(m.xTotalResiduals, arma::mean(m.xVariableResiduals, 1), 1e-12));
        EXPECT_TRUE(columnsClose(m.xTotalResiduals, arma::mean(m.xSampleResiduals, 0).t(), 1e-12));
        // DModX: square roots of the sample residual variances, unit columns.
        for (arma::uword i = 0; i <= 10; ++i) {
            const arma::vec d = arma::sqrt(m.xSampleResiduals.col(i));
            EXPECT_TRUE(columnsClose(m.xDModX.col(i), d / arma::norm(d), 1e-12));
        }
        EXPECT_TRUE(m.QResidualLimits.is_empty() && m.VariableLeverage.is_empty() && m.xCorrelationLoadings.is_empty()
                    && m.SquareSums.is_empty() && m.fTestResiduals.is_empty() && m.critical_F_Test.is_empty());
        EXPECT_TRUE(arma::all(arma::vectorise(m.xCent) == arma::vectorise(arma::mean(gasoline(), 0))));
        // Limits with the default factor a (n^2 - 1) / (n (n - a)), n = 60.
        const arma::mat qf = reference("ref_qf_n60.txt");
        for (arma::uword a = 1; a <= 10; ++a)
            EXPECT_TRUE(columnsClose(m.HotellingT2Limits.col(a - 1), qf.col(a - 1) * (a * 3599.0 / (60.0 * (60.0 - a))),
                                     1e-6)) << a;
    }
    // NIPALS with the model settings gives the same model to a looser tolerance.
    PCA_Model_NoCV svd, nipals;
    ASSERT_EQ(fit(gasoline(), 4, svd), VLT::Success);
    ASSERT_EQ(fit(gasoline(), 4, nipals, CP::Center_Mean, CP::Scale_None, VLT::PCA::PCA_NIPALS), VLT::Success);
    EXPECT_TRUE(columnsClose(nipals.vEigVal, svd.vEigVal, 1e-8));
    EXPECT_TRUE(columnsCloseUpToSign(nipals.xScores, svd.xScores, 1e-5));
    EXPECT_TRUE(columnsClose(nipals.HotellingT2, svd.HotellingT2, 1e-5));
}

// T2 limits are F quantiles (from qf) times the factor the switch selects;
// the ellipse follows from the two-component limits. The table has more
// samples than variables: the factor without the switch is Hotelling's
// a (n - 1) / (n - a), with the samples' degrees of freedom n - 1 = 19 (not
// min(n, p) - 1 = 4, which made limits and T2 some five times too small and
// the ellipse twice too wide).
TEST(PCAFit, HotellingLimitsAndEllipse)
{
    SwitchGuard guard;
    arma::arma_rng::set_seed(7);
    const arma::mat X = arma::randn(20, 5);
    const arma::mat qf = reference("ref_qf_n20.txt");   // 6 levels x a = 1, 2
    const double n = 20, df = 19;
    for (bool unscr : {true, false}) {
        gUsing_Unscrambler_HotellingT2Limits = unscr;
        for (int nPC : {1, 2}) {
            PCA_Model_NoCV m;
            ASSERT_EQ(fit(X, nPC, m), VLT::Success);
            ASSERT_EQ(arma::size(m.HotellingT2Limits), arma::size(6, nPC));
            ASSERT_EQ(arma::size(m.HotellingT2Ellipse), arma::size(6, nPC));
            arma::vec factor(2);
            for (int a = 1; a <= 2; ++a)
                factor(a - 1) = unscr ? a * (n * n - 1) / (n * (n - a)) : a * df / (n - a);
            for (int a = 0; a < nPC; ++a)
                EXPECT_TRUE(columnsClose(m.HotellingT2Limits.col(a), qf.col(a) * factor(a), 1e-6)) << unscr << a;
            if (unscr) {
                EXPECT_NEAR(m.HotellingT2Limits(3, 0), 4.5998, 1e-4);
            }
            // Semi-axes sqrt(limit var(t_k)) from the limits for two
            // components, which a single component still gets.
            const arma::vec two = qf.col(1) * factor(1);
            for (int k = 0; k < nPC; ++k)
                EXPECT_TRUE(columnsClose(m.HotellingT2Ellipse.col(k), arma::sqrt(two * arma::var(m.xScores.col(k))),
                                         1e-6));
        }
    }
}

// T2 is Hotelling's sum over the components of t^2 / var(t): with mean
// centring var(t) is the scores' variance, otherwise (scores not centred)
// their mean square, so the divisor is n - 1 or n whatever the shape of the
// table. With 50 samples of 10 variables and mean centring it is 49 (it was
// min(n, p) - 1 = 9, which made T2 5.4 times too small). The leverage is
// sum t^2 / |t|^2 + 1/n (1/n in single precision), for every shape.
TEST(PCAFit, HotellingDivisor)
{
    arma::arma_rng::set_seed(9);
    const struct { arma::uword n, p; CP::CenterMethod c; } cases[] = {
        {10, 50, CP::Center_Mean},
        {10, 50, CP::Center_Median},
        {50, 10, CP::Center_Mean},
        {50, 10, CP::Center_None},
    };
    for (const auto& c : cases) {
        const arma::mat X = arma::randu(c.n, c.p);
        PCA_Model_NoCV m;
        ASSERT_EQ(fit(X, 3, m, c.c), VLT::Success);
        const arma::mat t = arma::square(m.xScores);
        const arma::rowvec spread = c.c == CP::Center_Mean ? arma::rowvec(arma::var(m.xScores, 0, 0))
                                                          : arma::rowvec(arma::mean(t, 0));
        const arma::mat t2 = arma::cumsum(t.each_row() / spread, 1);
        // The scores' column means are zero to rounding, n eps of their size.
        EXPECT_TRUE(columnsClose(m.HotellingT2, t2, 64.0 * c.n * 2.2e-16)) << c.n << " " << c.c;
        const arma::mat lev = arma::cumsum(t.each_row() / arma::sum(t, 0), 1) + 1.0 / static_cast<double>(c.n);
        EXPECT_TRUE(columnsClose(m.SampleLeverage, lev, 1e-7));
        for (arma::uword k = 1; k < 3; ++k)
            EXPECT_TRUE(arma::all(m.HotellingT2.col(k) >= m.HotellingT2.col(k - 1)));
        // vEigVal holds singular values: the norms of the score columns.
        for (arma::uword k = 0; k < 3; ++k)
            EXPECT_NEAR(m.vEigVal(k) * m.vEigVal(k), arma::dot(m.xScores.col(k), m.xScores.col(k)),
                        1e-10 * m.vEigVal(0) * m.vEigVal(0));
    }
}

TEST(PCAFit, ShapesCentreAndResidualSwitch)
{
    SwitchGuard guard;
    arma::arma_rng::set_seed(13);
    gCalculate_x_residual = false;
    PCA_Model_NoCV m;
    ASSERT_EQ(fit(arma::randu(8, 100), 20, m), VLT::Success);
    EXPECT_EQ(m.MaxPC, 7);
    EXPECT_EQ(arma::size(m.xScores), arma::size(8, 7));
    EXPECT_EQ(arma::size(m.xLoadings), arma::size(100, 7));
    EXPECT_EQ(arma::size(m.HotellingT2), arma::size(8, 7));
    EXPECT_EQ(arma::size(m.xSampleResiduals), arma::size(8, 8));
    EXPECT_EQ(arma::size(m.xVariableResiduals), arma::size(8, 100));
    EXPECT_EQ(m.xResiduals.n_elem, 0u);

    // Median centring stores the medians that were subtracted, so that new
    // samples are centred the same way.
    const arma::mat X = arma::randu(15, 6);
    const arma::rowvec w = {1, 2, 1, 0.5, 1, 3};
    arma::mat Xw = X;
    Xw.each_row() %= w;
    gCalculate_x_residual = true;
    ASSERT_EQ(VLT::PCA::pca(X, w, VLT::PCA::PCA_NIPALS, 3, m, CP::Center_Median, CP::Scale_Std, false),
              VLT::Success);
    EXPECT_TRUE(columnsClose(m.xCent, arma::median(Xw, 0), 1e-14));
    arma::mat Xp = Xw.each_row() - arma::median(Xw, 0);
    EXPECT_TRUE(columnsClose(m.xScale, arma::stddev(Xp, 0, 0), 1e-14));
    Xp.each_row() /= m.xScale;
    ASSERT_EQ(m.xResiduals.n_elem, 4u);
    EXPECT_TRUE(columnsClose(m.xResiduals(0), Xp, 1e-14));
    // Residuals project onto the loadings: E_i = Xp - Xp P_i P_i'.
    const arma::mat P2 = m.xLoadings.cols(0, 1);
    EXPECT_TRUE(columnsClose(m.xResiduals(2), Xp - Xp * P2 * P2.t(), 1e-10));
    EXPECT_TRUE(columnsClose(m.xSample_Q_Residuals.col(2), arma::sum(arma::square(m.xResiduals(2)), 1), 1e-12));
    EXPECT_TRUE(arma::all(arma::vectorise(m.xWeights) == w.t()));

    // Turning the switch off empties the field a reused record held.
    gCalculate_x_residual = false;
    ASSERT_EQ(fit(X, 3, m), VLT::Success);
    EXPECT_EQ(m.xResiduals.n_elem, 0u);
}

TEST(PCAFit, RefusedInputs)
{
    const arma::mat X = arma::randu(10, 4);
    PCA_Model_NoCV full;
    ASSERT_EQ(fit(X, 2, full), VLT::Success);
    const struct { arma::mat X; arma::rowvec w; int nPC; } bad[] = {
        {X, arma::ones<arma::rowvec>(3), 2},   // short weights
        {X.col(0), arma::ones<arma::rowvec>(1), 1},
        {arma::mat(0, 4), arma::ones<arma::rowvec>(4), 1},
        {X, arma::ones<arma::rowvec>(4), 0},
        {X.row(0), arma::ones<arma::rowvec>(4), 1},  // one sample: no component
    };
    for (const auto& b : bad) {
        PCA_Model_NoCV m = full;
        EXPECT_EQ(VLT::PCA::pca(b.X, b.w, VLT::PCA::PCA_SVD, b.nPC, m, CP::Center_Mean, CP::Scale_None, true),
                  VLT::BadInput);
        EXPECT_TRUE(m.xScores.is_empty() && m.xCent.is_empty() && m.MaxPC == 0);
    }
    // An unknown algorithm fails and leaves the record as it was.
    PCA_Model_NoCV m = full;
    EXPECT_EQ(fit(X, 2, m, CP::Center_Mean, CP::Scale_None, VLT::PCA::PCA_Algorithm(2)), VLT::Failed);
    EXPECT_EQ(m.MaxPC, 2);
    EXPECT_TRUE(arma::approx_equal(m.xScores, full.xScores, "absdiff", 0.0));
}
