#include "Pls2TestData.h"
#include "../pca/HotellingReference.h"
#include "../pls/PlsTestData.h"

#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2DAFit.h"
#include "pls2/OPLS2Fit.h"
#include "pls2/OPLS2NewSamples.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"

#include <string>

namespace CP = VLT::CDataPretreat;
namespace H = hotellingtest;

namespace {

// The cross-validated OPLS or OPLS-DA model of t, its fit without
// cross-validation of some rows, and its projection of new samples.
struct Regression
{
    using Model = VLT::PLS2::OPLS2_Model;
    using Fit = VLT::PLS2::OPLS2_NoCV;
    using Projection = VLT::PLS2::OPLS2_Prediction;
    static const arma::mat& response(const H::Table& t) { return t.y; }
    static VLT::Result model(const arma::mat& X, const arma::mat& y, int A, const arma::Col<unsigned int>& index,
                             CP::CenterMethod c, Model& m)
    {
        VLT_VeltraneDLL_Control_Data control;
        return VLT::PLS2::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m, A,
                               VLT::CV_Custom, VLT::CV_Y_Original, 4, 1, index, c, CP::Scale_None,
                               VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    }
    static VLT::Result fit(const arma::mat& X, const arma::mat& y, int A, CP::CenterMethod c, Fit& f)
    {
        return VLT::PLS2::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), f, A, c,
                               CP::Scale_None, VLT::PLS2::PLS_NIPALS);
    }
    static VLT::Result project(const arma::mat& X, const Model& m, int A, Projection& pr)
    {
        return VLT::PLS2::opls4new(X, m, A, pr);
    }
};

struct Discriminant
{
    using Model = VLT::PLS2::OPLS2_LDA;
    using Fit = VLT::PLS2::OPLS2_LDA_NoCV;
    using Projection = VLT::PLS2::OPLS2_LDA_Prediction;
    static const arma::mat& response(const H::Table& t) { return t.classes; }
    static VLT::Result model(const arma::mat& X, const arma::mat& y, int A, const arma::Col<unsigned int>& index,
                             CP::CenterMethod c, Model& m)
    {
        VLT_VeltraneDLL_Control_Data control;
        return VLT::PLS2::oplslda(X, y, arma::ones<arma::rowvec>(X.n_cols), m, A, 0, VLT::CV_Custom,
                                  VLT::CV_Y_Original, 4, 1, index, c, CP::Scale_None, VLT::PLS2::PLS_NIPALS,
                                  control, nullptr, nullptr);
    }
    static VLT::Result fit(const arma::mat& X, const arma::mat& y, int A, CP::CenterMethod c, Fit& f)
    {
        return VLT::PLS2::oplslda(X, y, arma::ones<arma::rowvec>(X.n_cols), f, A, 0, c, CP::Scale_None,
                                  VLT::PLS2::PLS_NIPALS);
    }
    static VLT::Result project(const arma::mat& X, const Model& m, int A, Projection& pr)
    {
        return VLT::PLS2::oplslda4new(X, m, A, pr);
    }
};

// T2 of every stage is t^2 / var(t) with the scores of the model that gives
// t: the calibration's for its own samples and new ones, each fold's fit of
// its training rows for the samples it leaves out. Limits and ellipse
// count the samples' degrees of freedom, n - 1 for mean centring.
template <typename Kind>
void expectHotelling(const H::Table& t, CP::CenterMethod c)
{
    SCOPED_TRACE(std::to_string(t.X.n_rows) + " x " + std::to_string(t.X.n_cols));
    SCOPED_TRACE(c);
    const arma::uword n = t.X.n_rows;
    const int A = 2;
    const arma::mat& y = Kind::response(t);
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i * 4 / n);
    typename Kind::Model m;
    ASSERT_EQ(Kind::model(t.X, y, A, index, c, m), VLT::Success);
    const double tol = H::t2Tolerance(n);
    EXPECT_TRUE(plstest::columnsClose(m.HotellingT2, H::t2EachComponent(m.xScores, m.xScores, true), tol));
    const double df = c == CP::Center_Mean ? n - 1.0 : static_cast<double>(n);
    EXPECT_TRUE(H::limitsAndEllipse(m.HotellingT2Limits, m.HotellingT2Ellipse, m.xScores, df, true));

    typename Kind::Projection pr;
    ASSERT_EQ(Kind::project(t.X.rows(0, 9), m, A, pr), VLT::Success);
    EXPECT_TRUE(plstest::columnsClose(pr.HotellingT2, m.HotellingT2.rows(0, 9), tol));

    for (unsigned int g = 0; g < 4; ++g) {
        const arma::uvec test = arma::find(index == g), train = arma::find(index != g);
        typename Kind::Fit f;
        ASSERT_EQ(Kind::fit(t.X.rows(train), y.rows(train), A, c, f), VLT::Success);
        EXPECT_TRUE(plstest::columnsClose(m.HotellingT2Validation.rows(test),
                                          H::t2EachComponent(f.xScores, m.xScoresValidation.rows(test), true),
                                          H::t2Tolerance(train.n_elem)))
            << "fold " << g;
    }
}

} // namespace

// Without the switch the T2 limits of PLS2 and PLS2-DA are Hotelling's
// a df / (n - a) F(a, n - a) with the samples' degrees of freedom (n - 1
// mean-centred, n otherwise), and the ellipse's semi-axes sqrt(limit x
// var(t)). With more samples than variables (80 x 6 here) they took
// min(n, p) - 1 = 5 instead, 5/79 of the limit.
TEST(PLS2Hotelling, LimitsOfATallTable)
{
    const H::Table t = H::table(80, 6, 23);
    const H::LimitSwitch usual(false);
    const arma::uword n = t.X.n_rows;
    const arma::rowvec ones = arma::ones<arma::rowvec>(t.X.n_cols);
    for (auto c : {CP::Center_Mean, CP::Center_Median}) {
        SCOPED_TRACE(c);
        const double df = c == CP::Center_Mean ? n - 1.0 : static_cast<double>(n);
        VLT::PLS2::PLS2_NoCV r;
        ASSERT_EQ(VLT::PLS2::pls(t.X, t.y, ones, arma::ones<arma::rowvec>(1), r, 3, c, CP::Scale_None,
                                 VLT::PLS2::PLS_NIPALS),
                  VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(r.HotellingT2Limits, r.HotellingT2Ellipse, r.xScores, df, false));
        EXPECT_TRUE(plstest::columnsClose(r.HotellingT2, H::t2(r.xScores, r.xScores, true), H::t2Tolerance(n)));
        VLT::PLS2::PLS2_LDA_NoCV d;
        ASSERT_EQ(VLT::PLS2::plslda(t.X, t.classes, ones, d, 3, c, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS),
                  VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(d.HotellingT2Limits, d.HotellingT2Ellipse, d.xScores, df, false));
    }
}

// The stage fits of OPLS2 and OPLS2-DA count no centring of their own, so
// their score scales hold min(n, p) degrees of freedom. New samples and the
// left-out samples of the folds multiplied by min(n, p) - 1 with mean
// centring, (r - 1) / r of Hotelling's T2 (0.95 of it on the 20 x 40 table,
// 7/8 on the 120 x 8 one, where the calibration samples projected anew
// came out below their own calibration T2); the limits without the switch
// took min(n, p) instead of n - 1.
TEST(OPLS2Hotelling, NewSamplesFoldsAndLimits)
{
    const H::LimitSwitch usual(false);
    for (const H::Table& t : {H::table(120, 8, 29), H::table(20, 40, 31)})
        for (auto c : {CP::Center_Mean, CP::Center_Median}) {
            expectHotelling<Regression>(t, c);
            expectHotelling<Discriminant>(t, c);
        }
}
