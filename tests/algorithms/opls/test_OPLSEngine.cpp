#include "../core/FoldEngineCases.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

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
