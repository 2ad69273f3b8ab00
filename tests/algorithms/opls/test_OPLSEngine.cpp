#include "../core/FoldEngineCases.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2DAFit.h"
#include "pls2/OPLS2Fit.h"

#include <gtest/gtest.h>

namespace CP = VLT::CDataPretreat;
using foldengine::close;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;
const int kComponents = 3;

int foldCount(const foldengine::Case& c)
{
    return static_cast<int>(arma::Col<unsigned int>(arma::unique(c.folds)).n_elem);
}

arma::mat classes(const arma::vec& y)
{
    return arma::conv_to<arma::mat>::from(y > arma::median(y));
}

} // namespace

// The cross-validated OPLS and OPLS-DA records from the cross-products agree
// with those of every fold fitted on its copy: predictions, errors and Q2 to
// 1e-9, per-sample tables to the case's element tolerance.
TEST(OPLSEngine, SingleResponseRecordsAgreeWithFoldCopies)
{
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::PLS1::OPLS1_Model lean, copy;
        VLT::PLS1::OPLS1_LDA leanDA, copyDA;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            VLT::PLS1::OPLS1_Model& m = on ? lean : copy;
            ASSERT_EQ(VLT::PLS1::opls(c.X, c.y, c.weights, arma::ones<arma::rowvec>(1), m, kComponents,
                                      VLT::CV_Custom, VLT::CV_Y_Original, foldCount(c), 1, c.folds, CP::Center_Mean,
                                      c.scale, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
            VLT::PLS1::OPLS1_LDA& d = on ? leanDA : copyDA;
            ASSERT_EQ(VLT::PLS1::oplslda(c.X, classes(c.y), c.weights, d, kComponents, 0, VLT::CV_Custom,
                                         VLT::CV_Y_Original, foldCount(c), 1, c.folds, CP::Center_Mean, c.scale,
                                         VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
        }
        EXPECT_TRUE(close(lean.YPredictedValidation, copy.YPredictedValidation, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.RMSE_Validation, copy.RMSE_Validation, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.Q2Y, copy.Q2Y, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.xVariableResidualsValidation, copy.xVariableResidualsValidation, c.elementTol))
            << c.name;
        EXPECT_TRUE(foldengine::scoresClose(lean.xScoresValidation, copy.xScoresValidation, c.folds, c.elementTol))
            << c.name;
        EXPECT_TRUE(close(leanDA.YPredictedValidation, copyDA.YPredictedValidation, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanDA.Q2Y, copyDA.Q2Y, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanDA.errorValidation, copyDA.errorValidation, 0.0)) << c.name;
    }
}

// The same for the OPLS of the multi-response library and its discriminant form.
TEST(OPLSEngine, MultiResponseLibraryRecordsAgreeWithFoldCopies)
{
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::PLS2::OPLS2_Model lean, copy;
        VLT::PLS2::OPLS2_LDA leanDA, copyDA;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            ASSERT_EQ(VLT::PLS2::opls(c.X, c.y, c.weights, arma::ones<arma::rowvec>(1), on ? lean : copy,
                                      kComponents, VLT::CV_Custom, VLT::CV_Y_Original, foldCount(c), 1, c.folds,
                                      CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
            ASSERT_EQ(VLT::PLS2::oplslda(c.X, classes(c.y), c.weights, on ? leanDA : copyDA, kComponents, 0,
                                         VLT::CV_Custom, VLT::CV_Y_Original, foldCount(c), 1, c.folds,
                                         CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
        }
        EXPECT_TRUE(close(lean.YPredictedValidation, copy.YPredictedValidation, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.RMSE_Validation, copy.RMSE_Validation, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.Q2Y, copy.Q2Y, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanDA.YPredictedValidation, copyDA.YPredictedValidation, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanDA.errorValidation, copyDA.errorValidation, 0.0)) << c.name;
    }
}

// The multi-response library's OPLS and OPLS-DA fits from the
// cross-products (tall, mean-centred data) against X filtered and refitted
// component by component: every member of the records, the regression in the
// caller's units of a weighted response (Qortho, Bortho and R2Yortho are zero
// up to rounding in both and are left out). The filtered copies take X'y of
// the response as it stands, whose rounding grows with its mean over its
// spread (1e-4 relative where the mean is a million spreads, as the badly
// centred cases' response is): the responses here keep a mean of the order of
// their spread, so that the comparison measures the path under test.
TEST(OPLSEngine, MultiResponseFitsFromCrossProductsAgreeWithFilteredCopies)
{
    const arma::rowvec yWeight{2.5};
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::PLS2::OPLS2_NoCV lean, copy;
        VLT::PLS2::OPLS2_LDA_NoCV leanDA, copyDA;
        const arma::vec y = c.y - arma::mean(c.y) + arma::stddev(c.y);
        const arma::mat labels = 2.0 * classes(c.y) - 1.0;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            ASSERT_EQ(VLT::PLS2::opls(c.X, y, c.weights, yWeight, on ? lean : copy, kComponents + 1,
                                      CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS),
                      VLT::Success)
                << c.name;
            ASSERT_EQ(VLT::PLS2::oplslda(c.X, labels, c.weights, on ? leanDA : copyDA, kComponents + 1, 0,
                                         CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS),
                      VLT::Success)
                << c.name;
        }
        const double tol = c.elementTol;
        ASSERT_EQ(lean.A(0), copy.A(0)) << c.name;
        ASSERT_EQ(leanDA.A(0), copyDA.A(0)) << c.name;
#define VLT_SAME(member) EXPECT_TRUE(close(lean.member, copy.member, tol)) << c.name << ": " #member; \
                         EXPECT_TRUE(close(leanDA.member, copyDA.member, tol)) << c.name << ": DA " #member
        VLT_SAME(xScores); VLT_SAME(xLoadings); VLT_SAME(yScores); VLT_SAME(yLoadings); VLT_SAME(LoadingWeights);
        VLT_SAME(HotellingT2); VLT_SAME(HotellingT2Limits); VLT_SAME(HotellingT2Ellipse);
        VLT_SAME(SampleLeverage); VLT_SAME(VariableLeverage); VLT_SAME(vEigVal);
        VLT_SAME(xTotalResiduals); VLT_SAME(xVariableResiduals); VLT_SAME(xSampleResiduals); VLT_SAME(xDModX);
        VLT_SAME(xSample_Q_Residuals); VLT_SAME(yResiduals); VLT_SAME(yTotalResiduals);
        VLT_SAME(yVariableResiduals); VLT_SAME(ySampleResiduals); VLT_SAME(YPredicted); VLT_SAME(YPredictedError);
        VLT_SAME(explained_X_TotalVariance); VLT_SAME(explained_X_VariableVariance);
        VLT_SAME(explained_X_SampleVariance); VLT_SAME(explained_Y_TotalVariance);
        VLT_SAME(explained_Y_VariableVariance); VLT_SAME(explained_Y_SampleVariance);
        VLT_SAME(regcoef_pretreat); VLT_SAME(Wstar); VLT_SAME(Tortho);
        VLT_SAME(Portho); VLT_SAME(Uortho); VLT_SAME(R2Xortho); VLT_SAME(CovTX); VLT_SAME(CorrTX);
        // Each column of these is scaled to its own size (the y residuals of
        // a nearly exact fit, the part of a weight orthogonal to y), which
        // magnifies the rounding of columns a million spreads from their
        // means in either path: the badly centred cases differ there by up
        // to 1e-6 and are held to the headline tables above.
        if (c.elementTol == 1e-9) {
            VLT_SAME(yDModY); VLT_SAME(StudentizedResiduals); VLT_SAME(Wortho); VLT_SAME(WstarOrtho);
        }
#undef VLT_SAME
#define VLT_SAME(record, copied, member) \
    EXPECT_TRUE(close(record.member, copied.member, tol)) << c.name << ": " #record " " #member
        for (const auto member : {&VLT::PLS2::OPLS2_NoCV::R2X, &VLT::PLS2::OPLS2_NoCV::R2Y,
                                  &VLT::PLS2::OPLS2_NoCV::RMSE_Calibration, &VLT::PLS2::OPLS2_NoCV::VIP,
                                  &VLT::PLS2::OPLS2_NoCV::SR, &VLT::PLS2::OPLS2_NoCV::YPredictedFinal,
                                  &VLT::PLS2::OPLS2_NoCV::YPredictedErrorFinal, &VLT::PLS2::OPLS2_NoCV::SST,
                                  &VLT::PLS2::OPLS2_NoCV::SSR, &VLT::PLS2::OPLS2_NoCV::SSE,
                                  &VLT::PLS2::OPLS2_NoCV::RMSEF, &VLT::PLS2::OPLS2_NoCV::R2})
            EXPECT_TRUE(close(lean.*member, copy.*member, tol)) << c.name;
        VLT_SAME(lean, copy, regcoef_original_all); VLT_SAME(lean, copy, tpscores); VLT_SAME(lean, copy, tploadings);
        VLT_SAME(leanDA, copyDA, regcoef_lda_origin); VLT_SAME(leanDA, copyDA, regcoef_lda_full);
        VLT_SAME(leanDA, copyDA, tpScores); VLT_SAME(leanDA, copyDA, tpLoadings);
        VLT_SAME(leanDA, copyDA, sensitivity); VLT_SAME(leanDA, copyDA, specificity); VLT_SAME(leanDA, copyDA, AUC);
#undef VLT_SAME
        EXPECT_TRUE(close(leanDA.error, copyDA.error, 0.0)) << c.name;
    }
}
