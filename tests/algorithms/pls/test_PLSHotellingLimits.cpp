#include "PlsTestData.h"
#include "../pca/HotellingReference.h"

#include "core/CVIndex.h"
#include "opls/OPLSDAFit.h"
#include "opls/OPLSFit.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"
#include "pls/PLSDAFit.h"

#include <algorithm>
#include <string>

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

// Past the end of the sequence the scores are 0 and T2 stays at the last
// component formed; its limit stays there too, the limit of the components
// formed. Two tables asked for 6 components: 30 x 8 of rank 3 (X is spent
// after 3), and a response along the first singular direction of the
// centred X (its first component fits it exactly: the response is spent
// after 1). The fits, 10 folds and leave-one-out, PLS1 and (on the rank-3
// table) PLS-DA, both limit formulas. The ellipse stays that of two
// components. Before, the limits went on growing with the count asked: at
// 0.999, 28.58, 34.13, 40.24 at counts 4-6 of the rank-3 table where T2
// stays at the 3 whose limit is 23.43 (41.58 against 24.21 with the
// new-sample factor), and up to 40.24 against 13.39 along the first
// direction.
TEST(PLSHotelling, LimitsPastTheEndStayAtTheComponentsFormed)
{
    const arma::uword n = 30, p = 8;
    arma::arma_rng::set_seed(5);
    const arma::mat low = arma::randn(n, 3) * arma::randn(3, p);
    const arma::vec yLow = low.col(0) + arma::randn(n);
    const arma::mat full = arma::randn(n, p) * arma::diagmat(arma::linspace(3, 1, p));
    arma::mat U, V;
    arma::vec s;
    arma::svd_econ(U, s, V, arma::mat(full.each_row() - arma::mean(full, 0)));
    const arma::vec yAlong = 2.0 * U.col(0) + 5.0;
    struct Case
    {
        const char* name;
        arma::mat X;
        arma::vec y;
        arma::uword formed;
        bool codes;
    };
    const Case cases[] = {{"rank 3", low, yLow, 3, false},
                          {"rank 3, PLS-DA", low, arma::sign(yLow - arma::median(yLow)), 3, true},
                          {"response along the first direction", full, yAlong, 1, false}};
    arma::Col<unsigned int> tenFolds, loo;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), tenFolds);
    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(n), 1, static_cast<int>(n), loo);
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    const VLT_VeltraneDLL_Control_Data control;
    const int A = 6;
    for (const bool newSample : {false, true}) {
        const H::LimitSwitch limitSwitch(newSample);
        for (const Case& c : cases) {
            // The three runs' limits, T2 and scores; -1: the fit alone.
            for (const int folds : {-1, 10, 0}) {
                SCOPED_TRACE(std::string(c.name) + (newSample ? ", new-sample limits" : "") +
                             (folds < 0 ? ", fit" : folds == 0 ? ", leave-one-out" : ", 10 folds"));
                arma::mat limits, ellipse, t2, scores;
                const arma::Col<unsigned int>& index = folds == 0 ? loo : tenFolds;
                const VLT::CV_Type type = folds == 0 ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123;
                const int k = folds == 0 ? static_cast<int>(n) : 10;
                VLT::Result r;
                if (c.codes && folds < 0) {
                    VLT::PLS1::PLS1_LDA_NoCV m;
                    r = VLT::PLS1::plslda(c.X, arma::mat(c.y), ones, m, A, CP::Center_Mean, CP::Scale_None, 0,
                                          VLT::PLS1::PLS_NIPALS);
                    limits = m.HotellingT2Limits; ellipse = m.HotellingT2Ellipse; t2 = m.HotellingT2;
                    scores = m.xScores;
                } else if (c.codes) {
                    VLT::PLS1::PLS1_LDA m;
                    r = VLT::PLS1::plslda(c.X, arma::mat(c.y), ones, m, A, type, VLT::CV_Y_Original, k, 1, index,
                                          CP::Center_Mean, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, control,
                                          nullptr, nullptr);
                    limits = m.HotellingT2Limits; ellipse = m.HotellingT2Ellipse; t2 = m.HotellingT2;
                    scores = m.xScores;
                } else if (folds < 0) {
                    VLT::PLS1::PLS1_NoCV m;
                    r = VLT::PLS1::pls(c.X, arma::mat(c.y), ones, arma::rowvec{1.0}, m, A, CP::Center_Mean,
                                       CP::Scale_None, VLT::PLS1::PLS_NIPALS);
                    limits = m.HotellingT2Limits; ellipse = m.HotellingT2Ellipse; t2 = m.HotellingT2;
                    scores = m.xScores;
                } else {
                    VLT::PLS1::PLS1_Model m;
                    r = VLT::PLS1::pls(c.X, arma::mat(c.y), ones, arma::rowvec{1.0}, m, A, type, VLT::CV_Y_Original,
                                       k, 1, index, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control,
                                       nullptr, nullptr);
                    limits = m.HotellingT2Limits; ellipse = m.HotellingT2Ellipse; t2 = m.HotellingT2;
                    scores = m.xScores;
                }
                ASSERT_EQ(r, VLT::Success);
                ASSERT_EQ(limits.n_cols, static_cast<arma::uword>(A));
                // The sequence ends where the table says: scores up to
                // there, none after.
                for (arma::uword a = 0; a < static_cast<arma::uword>(A); ++a)
                    ASSERT_EQ(arma::any(scores.col(a) != 0.0), a < c.formed) << "count " << a + 1;
                const arma::vec two = H::limits(2, n, n - 1.0, newSample);
                for (arma::uword a = 1; a <= static_cast<arma::uword>(A); ++a) {
                    const arma::vec expected = H::limits(std::min(a, c.formed), n, n - 1.0, newSample);
                    EXPECT_TRUE(arma::approx_equal(limits.col(a - 1), expected, "reldiff", H::kLimitTolerance))
                        << "count " << a << ": " << limits(0, a - 1) << " against " << expected(0);
                    EXPECT_TRUE(arma::approx_equal(t2.col(a - 1), t2.col(std::min(a, c.formed) - 1), "absdiff", 0.0))
                        << "count " << a;
                    const arma::vec axis = arma::sqrt(two * arma::var(scores.col(a - 1)));
                    EXPECT_TRUE(arma::approx_equal(ellipse.col(a - 1), axis, "reldiff", H::kLimitTolerance))
                        << "ellipse, count " << a;
                }
            }
        }
    }
}
