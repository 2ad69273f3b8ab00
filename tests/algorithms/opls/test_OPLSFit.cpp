#include "OplsTestData.h"

#include "opls/OPLSFit.h"

using namespace oplstest;
using VLT::PLS1::OPLS1_NoCV;

namespace {

VLT::Result fit(const arma::mat& X, const arma::mat& y, OPLS1_NoCV& r, int components,
                VLT::CDataPretreat::CenterMethod c = VLT::CDataPretreat::Center_Mean,
                const arma::rowvec& yw = arma::rowvec{1.0})
{
    return VLT::PLS1::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), yw, r, components, c,
                           VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS);
}

} // namespace

// Orthogonal block, covariances and every per-stage table against the
// filter written out in numpy, on the mean-centred gasoline data.
TEST(OPLSFit, GasolineMatchesReference)
{
    const plstest::Gasoline g;
    OPLS1_NoCV r;
    ASSERT_EQ(fit(g.X, g.y, r, 10), VLT::Success);
    ASSERT_EQ(r.A(0), 10.0);
    const double tol = 1e-8;
    using plstest::columnsClose;

    // Orthogonal block.
    const arma::mat W = fixture("ortho_W.txt").t(), P = fixture("ortho_P.txt").t();
    EXPECT_TRUE(columnsClose(alignSigns(r.Wortho.t(), W), W, tol));
    EXPECT_TRUE(columnsClose(alignSigns(r.Portho.t(), P), P, tol));
    EXPECT_TRUE(columnsClose(alignSigns(r.Tortho, fixture("ortho_T.txt")), fixture("ortho_T.txt"), tol));
    EXPECT_TRUE(columnsClose(alignSigns(r.WstarOrtho, fixture("ortho_Wstar.txt")), fixture("ortho_Wstar.txt"), tol));
    EXPECT_TRUE(columnsClose(r.Uortho, fixture("ortho_U.txt"), tol));
    const arma::mat ov = fixture("ortho_vectors.txt");
    EXPECT_TRUE(columnsClose(r.R2Xortho, ov.col(0), tol));
    // Zero up to rounding: q_a = t_a'y / t_a't_a, and t_a'y = w_a'X'y vanishes
    // but for the rounding d_a of the orthogonal weight (filterRounding) times
    // |X'y|, and that of the product itself, n eps |t_a| |y|.
    {
        arma::mat Xc = g.X;
        Xc.each_row() -= arma::mean(Xc, 0);
        const arma::vec yc = g.centredY();
        const arma::vec d = filterRounding(Xc, yc, 10);
        const double eps = std::numeric_limits<double>::epsilon(), Xy = arma::norm(Xc.t() * yc);
        double explained = 0.0;
        arma::vec coefficients(g.X.n_cols, arma::fill::zeros);
        for (arma::uword a = 0; a < 10; ++a) {
            const double t = arma::norm(r.Tortho.col(a));
            const double q = (d(a) * Xy + g.X.n_rows * eps * t * arma::norm(yc)) / (t * t);
            EXPECT_LT(std::abs(r.Qortho(a)), q) << "component " << a;
            explained += q * q * t * t;
            coefficients += arma::abs(r.WstarOrtho.col(a)) * q;
            // R2Yortho: the percent of y'y those q t take, cumulated.
            EXPECT_LT(std::abs(r.R2Yortho(a)), 100.0 * explained / arma::dot(yc, yc)) << "component " << a;
        }
        EXPECT_TRUE(arma::all(arma::abs(arma::vectorise(r.Bortho)) <= coefficients));
    }
    for (arma::uword i = 1; i < r.R2Xortho.n_elem; ++i)
        EXPECT_GE(r.R2Xortho(i), r.R2Xortho(i - 1));
    EXPECT_TRUE(columnsClose(r.CovTX.t(), fixture("covtx.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.CorrTX.t(), fixture("corrtx.txt").t(), tol));

    // Stages.
    EXPECT_TRUE(columnsClose(r.xScores, fixture("stage_scores.txt"), tol));
    EXPECT_TRUE(columnsClose(r.xLoadings.t(), fixture("stage_xloadings.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.Wstar.t(), fixture("stage_wstar.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.HotellingT2, fixture("stage_t2.txt"), tol));
    EXPECT_TRUE(columnsClose(r.SampleLeverage, fixture("stage_leverage.txt"), tol));
    EXPECT_TRUE(columnsClose(r.xVariableResiduals.t(), fixture("stage_xvar.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.xSampleResiduals, fixture("stage_xsample.txt"), tol));
    EXPECT_TRUE(columnsClose(r.xSample_Q_Residuals / 401.0, fixture("stage_xsample.txt"), tol));
    EXPECT_TRUE(columnsClose(r.xDModX, fixture("stage_dmodx.txt"), tol));
    EXPECT_TRUE(columnsClose(r.ySampleResiduals, fixture("stage_ysample.txt"), tol));
    EXPECT_TRUE(columnsClose(slices(r.YPredicted), fixture("stage_fitted.txt"), tol));
    EXPECT_TRUE(columnsClose(r.yFitted, fixture("stage_fitted.txt"), tol));
    EXPECT_TRUE(columnsClose(r.VIP.t(), fixture("stage_vip.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.explained_X_VariableVariance.t(), fixture("stage_explxvar.txt").t(), tol));
    EXPECT_TRUE(columnsClose(r.explained_X_SampleVariance, fixture("stage_explxsample.txt"), tol));
    EXPECT_TRUE(columnsClose(r.explained_Y_SampleVariance, fixture("stage_explysample.txt"), tol));
    const arma::mat sv = fixture("stage_vectors.txt");
    const arma::mat mine = arma::join_rows(arma::join_rows(r.yLoadings, arma::mat(r.vEigVal), r.xTotalResiduals,
                                                           r.yTotalResiduals),
                                           arma::join_rows(r.explained_X_TotalVariance, r.explained_Y_TotalVariance,
                                                           r.RMSE_Calibration, r.R2X),
                                           r.R2Y);
    EXPECT_TRUE(columnsClose(mine, sv, tol));
    EXPECT_TRUE(arma::approx_equal(r.yVariableResiduals, r.yTotalResiduals, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.explained_Y_VariableVariance, r.explained_Y_TotalVariance, "absdiff", 0.0));

    // Shapes that differ from the model record.
    EXPECT_EQ(r.tploadings.n_rows, 401u);
    EXPECT_EQ(r.tploadings.n_cols, 11u);
    EXPECT_EQ(r.WstarOrtho.n_rows, 401u);
    EXPECT_EQ(r.HotellingT2Limits.n_cols, 11u);
    EXPECT_TRUE(r.PredictionDiagnostics.is_empty());
}

// Sizes bound the number of orthogonal components; inputs that do not fit give
// -2 and a single sample -1, each with an untouched record.
TEST(OPLSFit, ComponentCountsAndRejectedInputs)
{
    const plstest::Gasoline g;
    struct Case { const char* what; arma::mat X, y; arma::rowvec xw, yw; int components; VLT::Result code; double A; };
    const arma::mat X = g.X, y = g.y;
    const Case cases[] = {
        {"two variables", X.cols(0, 1), y, arma::ones<arma::rowvec>(2), {1.0}, 5, VLT::Success, 1.0},
        {"five samples", X.rows(0, 4), y.rows(0, 4), arma::ones<arma::rowvec>(401), {1.0}, 10, VLT::Success, 4.0},
        {"x weights short", X, y, arma::ones<arma::rowvec>(400), {1.0}, 3, VLT::BadInput, 0},
        {"two y weights", X, y, arma::ones<arma::rowvec>(401), {1.0, 1.0}, 3, VLT::BadInput, 0},
        {"y two columns", X, arma::join_rows(y, y), arma::ones<arma::rowvec>(401), {1.0}, 3, VLT::BadInput, 0},
        {"y rows", X, y.rows(0, 10), arma::ones<arma::rowvec>(401), {1.0}, 3, VLT::BadInput, 0},
        {"no components", X, y, arma::ones<arma::rowvec>(401), {1.0}, 0, VLT::BadInput, 0},
        {"one variable", X.col(0), y, arma::ones<arma::rowvec>(1), {1.0}, 3, VLT::BadInput, 0},
        {"one sample", X.row(0), y.row(0), arma::ones<arma::rowvec>(401), {1.0}, 3, VLT::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OPLS1_NoCV r;
        r.CenterMethod = 7;
        const VLT::Result res = VLT::PLS1::opls(c.X, c.y, c.xw, c.yw, r, c.components,
                                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                                VLT::PLS1::PLS_NIPALS);
        ASSERT_EQ(res, c.code);
        if (res != VLT::Success) {
            EXPECT_EQ(r.CenterMethod, 0);
            EXPECT_TRUE(r.xScores.is_empty() && r.A.is_empty());
            continue;
        }
        // c.A bounds the count: the filter may also stop early once the
        // samples' variation is used up.
        EXPECT_LE(r.A(0), c.A);
        EXPECT_GE(r.A(0), c.A - 1.0);
        const arma::uword A = static_cast<arma::uword>(r.A(0));
        EXPECT_EQ(r.Wortho.n_rows, A);
        EXPECT_EQ(r.Tortho.n_cols, A);
        EXPECT_EQ(r.CovTX.n_rows, A);
        EXPECT_EQ(r.xScores.n_cols, A + 1);
        EXPECT_EQ(r.YPredicted.n_slices, A + 1);
        EXPECT_EQ(r.vEigVal.n_elem, A + 1);
    }
}

// A filter that runs out of orthogonal variation before the requested count
// ends there: every table holds the stages reached and A says how many.
TEST(OPLSFit, FilterStoppingShortTrimsTheRecord)
{
    // z is orthogonal to y and X w is exactly y, so no orthogonal weight exists.
    const arma::vec yv{1, -1, 1, -1};
    const arma::vec z{1, 1, -1, -1};
    const arma::mat X = arma::join_rows(yv, z, z);
    OPLS1_NoCV r;
    ASSERT_EQ(fit(X, yv, r, 2), VLT::Success);
    EXPECT_EQ(r.A(0), 0.0);
    EXPECT_EQ(r.xScores.n_cols, 1u);
    EXPECT_EQ(r.xLoadings.n_rows, 1u);
    EXPECT_EQ(r.explained_X_SampleVariance.n_cols, 1u);
    EXPECT_EQ(r.YPredicted.n_slices, 1u);
    EXPECT_EQ(r.Wortho.n_rows, 0u);
    EXPECT_EQ(r.CovTX.n_rows, 0u);
    EXPECT_EQ(r.CovTX.n_cols, 3u);
}

// xCent is the centre actually subtracted, whatever the centring method.
TEST(OPLSFit, CentreIsWhatWasSubtracted)
{
    const plstest::Gasoline g;
    const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 1.5, 401);
    const arma::mat Xw = g.X.each_row() % w;
    struct Case { VLT::CDataPretreat::CenterMethod method; arma::rowvec centre; } cases[] = {
        {VLT::CDataPretreat::Center_Mean, arma::mean(Xw, 0)},
        {VLT::CDataPretreat::Center_Median, arma::median(Xw, 0)},
        {VLT::CDataPretreat::Center_None, arma::zeros<arma::rowvec>(401)},
    };
    for (const Case& c : cases) {
        OPLS1_NoCV r;
        ASSERT_EQ(VLT::PLS1::opls(g.X, g.y, w, arma::rowvec{1.0}, r, 2, c.method, VLT::CDataPretreat::Scale_None,
                                  VLT::PLS1::PLS_NIPALS), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(r.xCent, arma::mat(c.centre), "reldiff", 1e-12)) << c.method;
    }
}

// Without the residual switch the residual matrices stay empty and every
// other X table is unchanged.
TEST(OPLSFit, ResidualSwitch)
{
    const plstest::Gasoline g;
    OPLS1_NoCV on, off;
    {
        ResidualSwitch s(gCalculate_x_residual, true);
        ASSERT_EQ(fit(g.X, g.y, on, 3), VLT::Success);
    }
    {
        ResidualSwitch s(gCalculate_x_residual, false);
        ASSERT_EQ(fit(g.X, g.y, off, 3), VLT::Success);
    }
    ASSERT_EQ(on.xResiduals.n_elem, 4u);
    EXPECT_EQ(off.xResiduals.n_elem, 0u);
    for (arma::uword k = 0; k < 4; ++k)
        EXPECT_TRUE(arma::approx_equal(arma::mat(arma::sum(arma::square(on.xResiduals(k)), 1) / 401.0),
                                       on.xSampleResiduals.col(k), "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(on.xVariableResiduals, off.xVariableResiduals, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(on.xSampleResiduals, off.xSampleResiduals, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(on.xDModX, off.xDModX, "absdiff", 0.0));
}

// Tall data: the filter and its stages come from the cross-products X'X
// unless residual matrices are kept, when X itself is filtered. Both forms
// give the same record.
TEST(OPLSFit, CrossProductFormMatchesTheFilteredX)
{
    const plstest::Gasoline g;
    const arma::mat X = g.X.cols(arma::regspace<arma::uvec>(0, 10, 399));  // 60 x 40
    const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 1.5, X.n_cols);
    OPLS1_NoCV filtered, products;
    for (auto* r : {&filtered, &products}) {
        ResidualSwitch s(gCalculate_x_residual, r == &filtered);
        ASSERT_EQ(VLT::PLS1::opls(X, g.y, w, arma::rowvec{2.0}, *r, 6, VLT::CDataPretreat::Center_Mean,
                                  VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS), VLT::Success);
    }
    ASSERT_EQ(products.A(0), 6.0);
    ASSERT_EQ(filtered.A(0), 6.0);
    auto same = [](const arma::mat& a, const arma::mat& b, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(a.n_rows, b.n_rows);
        ASSERT_EQ(a.n_cols, b.n_cols);
        const double scale = std::max(1e-300, arma::abs(b).max());
        EXPECT_LT(arma::abs(a - b).max(), 1e-9 * scale);
    };
#define SAME(f) same(arma::mat(products.f), arma::mat(filtered.f), #f)
#define SAME_CUBE(f) same(slices(products.f), slices(filtered.f), #f)
    SAME(xCent); SAME(Wortho); SAME(WstarOrtho); SAME(Tortho); SAME(Portho); SAME(Uortho); SAME(R2Xortho);
    SAME(xScores); SAME(xLoadings); SAME(yScores); SAME(yLoadings); SAME(LoadingWeights); SAME(HotellingT2);
    SAME(HotellingT2Limits); SAME(HotellingT2Ellipse); SAME(SampleLeverage); SAME(VariableLeverage);
    SAME(vEigVal); SAME(xTotalResiduals); SAME(xVariableResiduals); SAME(xSampleResiduals); SAME(xDModX);
    SAME(xSample_Q_Residuals); SAME(yTotalResiduals); SAME(yVariableResiduals); SAME(ySampleResiduals);
    SAME(yDModY); SAME(RMSE_Calibration); SAME(explained_X_TotalVariance); SAME(explained_X_VariableVariance);
    SAME(explained_X_SampleVariance); SAME(explained_Y_TotalVariance); SAME(explained_Y_SampleVariance);
    SAME(R2X); SAME(R2Y); SAME(regcoef_pretreat); SAME(regcoef_original_all); SAME(VIP); SAME(Wstar);
    SAME(yFitted); SAME(yFittedError); SAME(tpscores); SAME(tploadings); SAME(SR); SAME(SST); SAME(SSR);
    SAME(SSE); SAME(RMSEF); SAME(R2); SAME(CovTX); SAME(CorrTX);
    SAME_CUBE(yResiduals); SAME_CUBE(YPredicted); SAME_CUBE(YPredictedError); SAME_CUBE(StudentizedResiduals);
#undef SAME
#undef SAME_CUBE
    // Orthogonal scores stay orthogonal to y.
    for (auto* r : {&filtered, &products}) {
        const arma::vec yc = 2.0 * (g.y.col(0) - arma::mean(g.y.col(0)));
        for (arma::uword i = 0; i < 6; ++i)
            EXPECT_LT(std::abs(arma::dot(yc, r->Tortho.col(i))) / arma::norm(yc) / arma::norm(r->Tortho.col(i)),
                      1e-10);
        EXPECT_LT(arma::abs(r->R2Yortho).max(), 1e-10);
    }
    EXPECT_EQ(products.xResiduals.n_elem, 0u);
}

// Many samples and a column count that is no multiple of the column blocks:
// the residual sums of the cross-product form are added over several row
// parts and column chunks; they agree with the sums of the residual
// matrices of the filtered X.
TEST(OPLSFit, CrossProductResidualSumsOverManySamples)
{
    arma::arma_rng::set_seed(31);
    const arma::uword n = 1300, p = 45;
    const arma::mat T = arma::randn(n, 6);
    const arma::mat X = T * arma::randn(6, p) + 0.1 * arma::randn(n, p) + 5.0;
    const arma::mat y = T.col(0) - 0.5 * T.col(1) + 0.05 * arma::randn(n);
    OPLS1_NoCV filtered, products;
    for (auto* r : {&filtered, &products}) {
        ResidualSwitch s(gCalculate_x_residual, r == &filtered);
        ASSERT_EQ(fit(X, y, *r, 4), VLT::Success);
    }
    ASSERT_EQ(filtered.xResiduals.n_elem, 5u);
    // Sums of squares of residuals a good fraction of X's: both forms carry
    // rounding of a few eps relative, far inside 1e-9.
    auto same = [](const arma::mat& a, const arma::mat& b, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(arma::size(a), arma::size(b));
        EXPECT_LT(arma::abs(a - b).max(), 1e-9 * arma::abs(b).max());
    };
    same(products.xSampleResiduals, filtered.xSampleResiduals, "xSampleResiduals");
    same(products.xVariableResiduals, filtered.xVariableResiduals, "xVariableResiduals");
    same(products.xTotalResiduals, filtered.xTotalResiduals, "xTotalResiduals");
    same(products.explained_X_SampleVariance, filtered.explained_X_SampleVariance, "explained_X_SampleVariance");
    // The filtered form's own sums, from its residual matrices, against the
    // table: the comparison above is against independent numbers.
    for (arma::uword k = 0; k < 5; ++k)
        same(arma::mat(arma::sum(arma::square(filtered.xResiduals(k)), 1) / double(p)),
             arma::mat(filtered.xSampleResiduals.col(k)), "filtered sums");
}
