#include "PlsTestData.h"
#include "../pca/HotellingReference.h"

#include "opls/OPLSDAFit.h"
#include "opls/OPLSFit.h"
#include "pls/PLS1Fit.h"
#include "pls/PLSDAFit.h"

namespace CP = VLT::CDataPretreat;
namespace H = hotellingtest;

// Without the switch the T2 limits are Hotelling's a df / (n - a) F(a, n - a)
// with the samples' degrees of freedom, n - 1 for mean centring and n
// otherwise, and the ellipse's semi-axes sqrt(limit x var(t)): for PLS and
// PLS-DA, and for every stage of OPLS and OPLS-DA, a one-component fit of
// its own. With more samples than variables (80 x 6 here) the limits took
// min(n, p) - 1 = 5 instead, 5/79 of Hotelling's. T2 itself was right and
// stays sum t^2 / var(t).
TEST(PLSHotelling, LimitsOfATallTable)
{
    const H::Table t = H::table(80, 6, 17);
    const H::LimitSwitch usual(false);
    const arma::uword n = t.X.n_rows;
    const arma::rowvec ones = arma::ones<arma::rowvec>(t.X.n_cols);
    const VLT::PLS1::PLS_Algorithm nipals = VLT::PLS1::PLS_NIPALS;
    for (auto c : {CP::Center_Mean, CP::Center_Median}) {
        SCOPED_TRACE(c);
        const double df = c == CP::Center_Mean ? n - 1.0 : static_cast<double>(n);
        VLT::PLS1::PLS1_NoCV r;
        ASSERT_EQ(VLT::PLS1::pls(t.X, t.y, ones, arma::rowvec{1.0}, r, 3, c, CP::Scale_None, nipals), VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(r.HotellingT2Limits, r.HotellingT2Ellipse, r.xScores, df, false));
        EXPECT_TRUE(plstest::columnsClose(r.HotellingT2, H::t2(r.xScores, r.xScores, true), H::t2Tolerance(n)));
        VLT::PLS1::PLS1_LDA_NoCV d;
        ASSERT_EQ(VLT::PLS1::plslda(t.X, t.classes, ones, d, 3, c, CP::Scale_None, 0, nipals), VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(d.HotellingT2Limits, d.HotellingT2Ellipse, d.xScores, df, false));

        VLT::PLS1::OPLS1_NoCV o;
        ASSERT_EQ(VLT::PLS1::opls(t.X, t.y, ones, arma::rowvec{1.0}, o, 2, c, CP::Scale_None, nipals), VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(o.HotellingT2Limits, o.HotellingT2Ellipse, o.xScores, df, true));
        EXPECT_TRUE(plstest::columnsClose(o.HotellingT2, H::t2EachComponent(o.xScores, o.xScores, true),
                                          H::t2Tolerance(n)));
        VLT::PLS1::OPLS1_LDA_NoCV od;
        ASSERT_EQ(VLT::PLS1::oplslda(t.X, t.classes, ones, od, 2, 0, c, CP::Scale_None, nipals), VLT::Success);
        EXPECT_TRUE(H::limitsAndEllipse(od.HotellingT2Limits, od.HotellingT2Ellipse, od.xScores, df, true));
    }
}
