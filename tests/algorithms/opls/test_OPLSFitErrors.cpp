// The calibration error of the OPLS families against the number of
// orthogonal components: stage k fits y as a (k + 1)-component PLS model,
// from a larger space each time, so its error cannot grow with k, nor pass
// the error of the mean. Past the orthogonal components the data carry
// (a random tall table whose filter has converged, a rank-deficient one) the
// errors stay where they were.
#include "OplsTestData.h"

#include "core/CVIndex.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "opls/OPLSDAFit.h"
#include "opls/OPLSFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2DAFit.h"
#include "pls2/OPLS2Fit.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace oplstest;
namespace CP = VLT::CDataPretreat;

namespace {

struct Table
{
    const char* name;
    arma::mat X;
    arma::vec y, classes;
};

// Columns 0..40 of randn(1500, 120), and a rank-12 table 200 x 60, y = randn.
std::vector<Table> tables()
{
    std::vector<Table> out;
    arma::arma_rng::set_seed(9001);
    const arma::mat R = arma::randn(1500, 120);
    out.push_back({"random 1500 x 41", R.cols(0, 40), arma::randn(1500), arma::vec()});
    const arma::mat scores = arma::randn(200, 12);
    const arma::mat loadings = arma::randn(12, 60);
    out.push_back({"rank 12, 200 x 60", scores * loadings, arma::randn(200), arma::vec()});
    for (Table& t : out) {
        t.classes = arma::sign(t.y);
        t.classes.replace(0.0, 1.0);
    }
    return out;
}

// Root mean squared error of each stage's fitted values.
arma::vec stageErrors(const arma::cube& fitted, const arma::vec& y)
{
    arma::vec e(fitted.n_slices);
    for (arma::uword k = 0; k < fitted.n_slices; ++k)
        e(k) = std::sqrt(arma::mean(arma::square(fitted.slice(k).col(0) - y)));
    return e;
}

// The error of the mean: the root mean square of y about its mean.
double meanErrorOf(const arma::vec& y)
{
    return std::sqrt(arma::mean(arma::square(y - arma::mean(y))));
}

// `units` eps sqrt(n) of the error of the mean.
double roundingSlack(const arma::vec& y, double units)
{
    return units * std::numeric_limits<double>::epsilon() * std::sqrt(static_cast<double>(y.n_elem)) * meanErrorOf(y);
}

// Errors that do not grow from one stage to the next and stay within the
// error of the mean. Each error is an RMS over n samples of fits made of
// dot products of n terms: it carries about eps sqrt(n) of the response's
// spread, the slack allowed (64 such units).
void expectNonIncreasing(const arma::vec& e, const arma::vec& y, const std::string& where)
{
    const double meanError = meanErrorOf(y);
    const double slack = roundingSlack(y, 64.0);
    ASSERT_GT(e.n_elem, 1u) << where;
    for (arma::uword k = 0; k < e.n_elem; ++k) {
        EXPECT_LE(e(k), meanError + slack) << where << ", stage " << k;
        if (k > 0) {
            EXPECT_LE(e(k), e(k - 1) + slack) << where << ", stage " << k << " after " << e(k - 1);
        }
    }
}

// Errors never above the lowest of the stages before them. Past the
// orthogonal components the data carry, the filter lets the y its
// components take (zero in exact arithmetic) raise a stage's error by no more
// than the 64 eps sqrt(n) of the response's spread that the fit's dot
// products leave in it; as much again for the fits' own rounding. Stage k is
// fitted from X_k X_k' y of the filtered X, whose products carry the rounding
// of X's: relative to its own, SS(X) / SS(X_k) = 1 / (1 - R2Xortho(k - 1)),
// the condition the slack is taken by.
void expectNeverAboveTheBest(const arma::vec& e, const arma::mat& R2Xortho, const arma::vec& y,
                             const std::string& where)
{
    const double slack = roundingSlack(y, 128.0);
    ASSERT_GT(e.n_elem, 1u) << where;
    ASSERT_EQ(R2Xortho.n_elem + 1, e.n_elem) << where;
    for (arma::uword k = 1; k < e.n_elem; ++k) {
        const double best = e.head(k).min(), condition = 1.0 / (1.0 - R2Xortho(k - 1) / 100.0);
        if (!(e(k) <= best + slack * condition)) {
            ADD_FAILURE() << where << ": stage " << k << " " << e(k) << " after " << best << " (the mean's "
                          << meanErrorOf(y) << ", condition " << condition << ")";
            return;
        }
    }
}

} // namespace

// The fits without cross-validation at the largest count each accepts,
// through the filter of X (residual matrices kept) and through the
// cross-products (not kept): every stage of the largest fit is the fit of
// that count.
TEST(OPLSFitErrors, DoNotGrowWithTheComponentsOfTheFits)
{
    for (const Table& t : tables()) {
        const arma::uword n = t.X.n_rows, p = t.X.n_cols;
        const int top = static_cast<int>(std::min(n, p) - 1);
        const arma::rowvec w = arma::ones<arma::rowvec>(p);
        for (bool keepX : {true, false}) {
            ResidualSwitch keep(gCalculate_x_residual, keepX);
            const std::string where = std::string(t.name) + (keepX ? ", filtered X" : ", cross-products");
            VLT::PLS1::OPLS1_NoCV o;
            ASSERT_EQ(VLT::PLS1::opls(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, o, top, CP::Center_Mean,
                                      CP::Scale_None, VLT::PLS1::PLS_NIPALS),
                      VLT::Success);
            expectNonIncreasing(arma::vec(o.RMSE_Calibration.col(0)), t.y, "OPLS, " + where);
            VLT::PLS1::OPLS1_LDA_NoCV d;
            ASSERT_EQ(VLT::PLS1::oplslda(t.X, arma::mat(t.classes), w, d, top, 0, CP::Center_Mean, CP::Scale_None,
                                         VLT::PLS1::PLS_NIPALS),
                      VLT::Success);
            expectNonIncreasing(stageErrors(d.YPredicted, t.classes), t.classes, "OPLS-DA, " + where);
            VLT::PLS2::OPLS2_NoCV o2;
            ASSERT_EQ(VLT::PLS2::opls(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, o2, top, CP::Center_Mean,
                                      CP::Scale_None, VLT::PLS2::PLS_NIPALS),
                      VLT::Success);
            expectNonIncreasing(stageErrors(o2.YPredicted, t.y), t.y, "OPLS2, " + where);
            VLT::PLS2::OPLS2_LDA_NoCV d2;
            ASSERT_EQ(VLT::PLS2::oplslda(t.X, arma::mat(t.classes), w, d2, top, 0, CP::Center_Mean, CP::Scale_None,
                                         VLT::PLS2::PLS_NIPALS, nullptr),
                      VLT::Success);
            expectNonIncreasing(stageErrors(d2.YPredicted, t.classes), t.classes, "OPLS2-DA, " + where);
        }
    }
}

// The cross-validated models' fits on all samples, at the model dialogs'
// top count (the smallest training set less one), with ten folds.
TEST(OPLSFitErrors, DoNotGrowWithTheComponentsOfTheCrossValidatedModels)
{
    ThreadCap cap(gOpenMP_core_num, 2);
    for (const Table& t : tables()) {
        const arma::uword n = t.X.n_rows, p = t.X.n_cols;
        const int top = static_cast<int>(n - n / 10 - 1);
        arma::Col<unsigned int> index;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), index);
        const arma::rowvec w = arma::ones<arma::rowvec>(p);
        const VLT_VeltraneDLL_Control_Data control;
        const std::string where = t.name;
        VLT::PLS1::OPLS1_Model o;
        ASSERT_EQ(VLT::PLS1::opls(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, o, top, VLT::CV_Custom,
                                  VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean, CP::Scale_None,
                                  VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
        expectNonIncreasing(arma::vec(o.RMSE_Calibration.col(0)), t.y, "OPLS, " + where);
        VLT::PLS1::OPLS1_LDA d;
        ASSERT_EQ(VLT::PLS1::oplslda(t.X, arma::mat(t.classes), w, d, top, 0, VLT::CV_Custom, VLT::CV_Y_Original, 10,
                                     1, index, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control,
                                     nullptr, nullptr),
                  VLT::Success);
        expectNonIncreasing(stageErrors(d.YPredicted, t.classes), t.classes, "OPLS-DA, " + where);
        VLT::PLS2::OPLS2_Model o2;
        ASSERT_EQ(VLT::PLS2::opls(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, o2, top, VLT::CV_Custom,
                                  VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean, CP::Scale_None,
                                  VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
        expectNonIncreasing(arma::vec(o2.RMSE_Calibration.col(0)), t.y, "OPLS2, " + where);
        VLT::PLS2::OPLS2_LDA d2;
        ASSERT_EQ(VLT::PLS2::oplslda(t.X, arma::mat(t.classes), w, d2, top, 0, VLT::CV_Custom, VLT::CV_Y_Original,
                                     10, 1, index, CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control,
                                     nullptr, nullptr),
                  VLT::Success);
        expectNonIncreasing(stageErrors(d2.YPredicted, t.classes), t.classes, "OPLS2-DA, " + where);
    }
}


// Past the exhaustion of the data: a wide table whose response lies in the
// span of X (the stages' errors fall towards rounding, where each component's
// weight carries more of y than the fit has left) and a tall random one whose
// filter has converged, centred or autoscaled, at the largest count each
// fit accepts, through the filter of X and the cross-products.
TEST(OPLSFitErrors, StayDownPastTheExhaustionOfTheData)
{
    struct Case
    {
        const char* name;
        arma::mat X;
        arma::vec y, classes;
    };
    std::vector<Case> cases;
    arma::arma_rng::set_seed(160);
    {
        arma::mat X = arma::randn(45, 260);
        arma::vec y = X.cols(0, 2) * arma::vec{1.0, 2.0, -0.5};
        y += 0.3 * arma::vec(arma::randn(45));
        cases.push_back({"wide 45 x 260", std::move(X), std::move(y), arma::vec()});
    }
    {
        arma::mat X = arma::randn(200, 60);
        arma::vec y = arma::randn(200);
        cases.push_back({"tall random 200 x 60", std::move(X), std::move(y), arma::vec()});
    }
    for (Case& c : cases) {
        c.classes = arma::sign(c.y - arma::median(c.y));
        c.classes.replace(0.0, 1.0);
    }
    for (const Case& c : cases) {
        const arma::uword n = c.X.n_rows, p = c.X.n_cols;
        const int top = static_cast<int>(std::min(n, p) - 1);
        const arma::rowvec w = arma::ones<arma::rowvec>(p);
        for (CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
            for (bool keepX : {true, false}) {
                ResidualSwitch keep(gCalculate_x_residual, keepX);
                const std::string where = std::string(c.name) + (scale == CP::Scale_None ? ", centred" : ", autoscaled")
                                          + (keepX ? ", filtered X" : ", cross-products");
                VLT::PLS1::OPLS1_NoCV o;
                ASSERT_EQ(VLT::PLS1::opls(c.X, arma::mat(c.y), w, arma::rowvec{1.0}, o, top, CP::Center_Mean, scale,
                                          VLT::PLS1::PLS_NIPALS),
                          VLT::Success);
                expectNeverAboveTheBest(arma::vec(o.RMSE_Calibration.col(0)), o.R2Xortho, c.y, "OPLS, " + where);
                VLT::PLS1::OPLS1_LDA_NoCV d;
                ASSERT_EQ(VLT::PLS1::oplslda(c.X, arma::mat(c.classes), w, d, top, 0, CP::Center_Mean, scale,
                                             VLT::PLS1::PLS_NIPALS),
                          VLT::Success);
                expectNeverAboveTheBest(stageErrors(d.YPredicted, c.classes), d.R2Xortho, c.classes, "OPLS-DA, " + where);
                VLT::PLS2::OPLS2_NoCV o2;
                ASSERT_EQ(VLT::PLS2::opls(c.X, arma::mat(c.y), w, arma::rowvec{1.0}, o2, top, CP::Center_Mean, scale,
                                          VLT::PLS2::PLS_NIPALS),
                          VLT::Success);
                expectNeverAboveTheBest(stageErrors(o2.YPredicted, c.y), o2.R2Xortho, c.y, "OPLS2, " + where);
                VLT::PLS2::OPLS2_LDA_NoCV d2;
                ASSERT_EQ(VLT::PLS2::oplslda(c.X, arma::mat(c.classes), w, d2, top, 0, CP::Center_Mean, scale,
                                             VLT::PLS2::PLS_NIPALS, nullptr),
                          VLT::Success);
                expectNeverAboveTheBest(stageErrors(d2.YPredicted, c.classes), d2.R2Xortho, c.classes,
                                        "OPLS2-DA, " + where);
            }
        }
    }
}
