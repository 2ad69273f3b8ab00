/*
 * Checks the plain single-response OPLS fit against reference tables, against a one-component PLS
 * and against sums worked out in the tests. The local fit helper fixes unit weights and no
 * scaling, leaving the component count and the centring to each test. Two kinds of table run
 * through the checks: those with one entry per orthogonal component, and those with one per model,
 * which also include model 0. Refused input must leave the model cleared.
 */
#include "Opls2TestData.h"

#include "pls2/OPLS2Fit.h"
#include "pls2/PLS2Fit.h"

using namespace opls2test;
using pls2test::alignSigns;
using pls2test::columnsClose;
using VLT::PLS2::OPLS2_NoCV;

namespace {

// The response weight has length one because the fit accepts a single response. Centring is a
// parameter only for the test of the stored centre.
VLT::Result fit(const arma::mat& X, const arma::mat& y, OPLS2_NoCV& m, int A,
                VLT::CDataPretreat::CenterMethod c = VLT::CDataPretreat::Center_Mean)
{
    return VLT::PLS2::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m, A, c,
                           VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS);
}

// Looks at tables from different parts of the result, so a refusal that came after some of them
// were filled would be seen.
bool isDefault(const OPLS2_NoCV& m)
{
    return m.xScores.is_empty() && m.Tortho.is_empty() && m.YPredicted.is_empty() && m.A.is_empty()
        && m.CovTX.is_empty() && m.xResiduals.n_elem == 0;
}

} // namespace

TEST(OPLS2Fit, AgreesWithTextbookOplsOnGasoline)
{
    const Gasoline g;
    OPLS2_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 5), VLT::Success);
    ASSERT_EQ(m.A(0), 5.0);
    // The sign of a component is arbitrary, so scores and loadings are turned to match the
    // reference before comparing. Tables with components in rows are transposed, as the comparison
    // works by column.
    EXPECT_TRUE(columnsClose(alignSigns(m.Tortho, ref("gas_ortho_T.txt")), ref("gas_ortho_T.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(alignRows(m.Wortho, ref("gas_ortho_W.txt")).t(), ref("gas_ortho_W.txt").t(), 1e-8));
    EXPECT_TRUE(columnsClose(alignRows(m.Portho, ref("gas_ortho_P.txt")).t(), ref("gas_ortho_P.txt").t(), 1e-8));
    const arma::mat scores = ref("gas_scores.txt");
    const arma::mat signedScores = alignSigns(m.xScores, scores);
    EXPECT_TRUE(columnsClose(signedScores, scores, 1e-8));
    EXPECT_TRUE(columnsClose(alignRows(m.xLoadings, ref("gas_xloadings.txt")).t(), ref("gas_xloadings.txt").t(),
                             1e-8));
    EXPECT_TRUE(columnsClose(columns(m.YPredicted), ref("gas_fitted.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(m.R2Xortho, ref("gas_ortho_R2X.txt").t(), 1e-8));

    // The orthogonal scores carry nothing of y.
    EXPECT_LT(arma::abs(m.Qortho).max(), 1e-10);
    EXPECT_LT(arma::abs(m.R2Yortho).max(), 1e-10);
    // R2Xortho is cumulative: a further orthogonal component can add to the explained part of X
    // but not take from it.
    for (arma::uword i = 1; i < m.R2Xortho.n_elem; ++i) EXPECT_GE(m.R2Xortho(i), m.R2Xortho(i - 1));

    // Shapes of the per-model and orthogonal tables.
    const arma::uword n = 60, p = 401;
    EXPECT_EQ(arma::size(m.Tortho), arma::size(n, 5));
    EXPECT_EQ(arma::size(m.WstarOrtho), arma::size(p, 5));
    // Six models, 0 to 5, against five orthogonal components above.
    EXPECT_EQ(arma::size(m.HotellingT2Limits), arma::size(6, 6));
    // The extra column beside the 401 variables is the constant term.
    EXPECT_EQ(arma::size(m.regcoef_original_all), arma::size(1, p + 1, 6));
    // There is no row for model 0 here: row a - 1 belongs to model a.
    EXPECT_EQ(arma::size(m.CovTX), arma::size(5, p));
    EXPECT_TRUE(arma::approx_equal(m.Bortho, m.WstarOrtho * m.Qortho, "absdiff", 1e-12));
    // Explained variance of model k against model 0's data.
    EXPECT_NEAR(m.explained_X_TotalVariance(3),
                (m.xTotalResiduals(0) / (1.0 - m.explained_X_TotalVariance(0) / 100.0) - m.xTotalResiduals(3))
                    * 100.0 / (m.xTotalResiduals(0) / (1.0 - m.explained_X_TotalVariance(0) / 100.0)),
                1e-9);
    // The S-plot rows: covariance of model a's scores with the mean-centred X.
    arma::mat X0 = g.X;
    // The covariance is worked out from the table as centred for the fit, before any orthogonal
    // part is taken out.
    X0.each_row() -= arma::mean(g.X, 0);
    // Score column 2 is model 2, which is row 1 of CovTX. The divisor 59 is n - 1 for 60 samples.
    const arma::rowvec cov2 = m.xScores.col(2).t() * X0 / 59.0;
    EXPECT_TRUE(arma::approx_equal(m.CovTX.row(1), cov2, "reldiff", 1e-10));
    EXPECT_NEAR(m.CorrTX(1, 7), arma::as_scalar(arma::cor(m.xScores.col(2), X0.col(7))), 1e-12);
}

// Before any orthogonal component is removed, OPLS with one predictive component is ordinary PLS
// with one component. Two orthogonal components are asked for, to show that later ones leave model
// 0 alone.
TEST(OPLS2Fit, ModelZeroIsTheOneComponentPls)
{
    const Gasoline g;
    OPLS2_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 2), VLT::Success);
    VLT::PLS2::PLS2_NoCV one;
    ASSERT_EQ(VLT::PLS2::pls(g.X, g.y, g.xOnes(), arma::ones<arma::rowvec>(1), one, 1,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
              VLT::Success);
    EXPECT_TRUE(arma::approx_equal(m.xScores.col(0), one.xScores.col(0), "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.xLoadings.row(0), one.xLoadings.row(0), "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.Wstar.row(0), one.Wstar.row(0), "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.YPredicted.slice(0), one.YPredicted.slice(0), "reldiff", 1e-10));
    // The PLS residual table starts with an entry for no component, so its column 1 matches column
    // 0 here. The explained Y variance below is shifted in the same way; scores, VIP and RMSE are
    // not.
    EXPECT_TRUE(arma::approx_equal(m.xSampleResiduals.col(0), one.xSampleResiduals.col(1), "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.VIP.row(0), one.VIP.row(0), "reldiff", 1e-10));
    EXPECT_NEAR(m.RMSE_Calibration(0), one.RMSE_Calibration(0), 1e-10);
    EXPECT_NEAR(m.explained_Y_TotalVariance(0), one.explained_Y_TotalVariance(1), 1e-9);
}

TEST(OPLS2Fit, RefusesInputsThatDoNotFit)
{
    const Gasoline g;
    const arma::mat X = g.X.rows(0, 9), y = g.y.rows(0, 9);
    const arma::rowvec ones = arma::ones<arma::rowvec>(X.n_cols), one = arma::ones<arma::rowvec>(1);
    struct Case { const char* what; arma::mat X, y; arma::rowvec xw, yw; int A; };
    // Each case spoils one thing in an otherwise valid set of ten samples, so a missing check
    // shows up under its own name.
    const Case cases[] = {
        {"two responses", X, arma::join_rows(y, y), ones, one, 2},
        {"rows differ", X, y.rows(0, 8), ones, one, 2},
        {"one variable", X.col(0), y, arma::ones<arma::rowvec>(1), one, 2},
        {"x weights", X, y, ones.head(10), one, 2},
        {"y weights", X, y, ones, arma::ones<arma::rowvec>(2), 2},
        {"no component", X, y, ones, one, 0},
        {"constant y", X, arma::ones<arma::mat>(10, 1), ones, one, 2},
    };
    for (const Case& c : cases) {
        OPLS2_NoCV m;
        // Marks the model as used. A refused call must reset it to the default 0, not merely leave
        // it as it was.
        m.CenterMethod = 7;
        EXPECT_EQ(VLT::PLS2::opls(c.X, c.y, c.xw, c.yw, m, c.A, VLT::CDataPretreat::Center_Mean,
                                  VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
                  VLT::BadInput) << c.what;
        EXPECT_TRUE(isDefault(m)) << c.what;
        EXPECT_EQ(m.CenterMethod, 0) << c.what;
    }
}

TEST(OPLS2Fit, ComponentCountTablesAndResidualSwitch)
{
    const Gasoline g;
    // A is cut to n - 1; models that cannot be fitted cut the record with it.
    const arma::mat X = g.X.rows(0, 5), y = g.y.rows(0, 5);
    OPLS2_NoCV m;
    ASSERT_EQ(fit(X, y, m, 20), VLT::Success);
    // The count is read back, not assumed to be 5, because the fit may end earlier. The tables
    // must follow it: with A = 4 there are 4 orthogonal scores but 5 predictive ones.
    const arma::uword A = static_cast<arma::uword>(m.A(0));
    EXPECT_GE(A, 1u);
    EXPECT_LE(A, 5u);
    EXPECT_EQ(m.Tortho.n_cols, A);
    EXPECT_EQ(m.Wortho.n_rows, A);
    EXPECT_EQ(m.xScores.n_cols, A + 1);
    EXPECT_EQ(m.YPredicted.n_slices, A + 1);
    EXPECT_EQ(m.vEigVal.n_elem, A + 1);
    EXPECT_EQ(m.CovTX.n_rows, A);

    {
        // The model still holds the six-sample fit, so the sizes below also show that a new fit
        // replaces the old tables.
        pls2test::SwitchGuard off(gCalculate_x_residual, false);
        ASSERT_EQ(fit(g.X, g.y, m, 1), VLT::Success);
        EXPECT_EQ(m.xResiduals.n_elem, 0u);
        EXPECT_EQ(arma::size(m.Tortho), arma::size(60, 1));
        EXPECT_EQ(m.xScores.n_cols, 2u);
    }
    // This guard lasts to the end of the test, so the residual tables are kept for the check
    // below.
    pls2test::SwitchGuard on(gCalculate_x_residual, true);
    ASSERT_EQ(fit(g.X, g.y, m, 2), VLT::Success);
    ASSERT_EQ(m.xResiduals.n_elem, 3u);
    // The sample residual is the mean square over the 401 variables: squares adding up to 4.01
    // give 0.01.
    EXPECT_TRUE(arma::approx_equal(arma::sum(arma::square(m.xResiduals(2)), 1) / 401.0, m.xSampleResiduals.col(2),
                                   "reldiff", 1e-10));
}

// The stored centre must be what was really taken off X: the column medians in the first fit and
// zeros in the second. The model is used for both, so medians left over from the first would be
// caught.
TEST(OPLS2Fit, CentreIsTheOneSubtracted)
{
    const Gasoline g;
    OPLS2_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 2, VLT::CDataPretreat::Center_Median), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(m.xCent, arma::median(g.X, 0), "absdiff", 1e-12));
    ASSERT_EQ(fit(g.X, g.y, m, 2, VLT::CDataPretreat::Center_None), VLT::Success);
    EXPECT_TRUE(arma::all(arma::vectorise(m.xCent) == 0.0));
}
