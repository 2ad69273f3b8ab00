// The cross-product fold engine against the fold-by-fold decomposition:
// PCA's and PCR's cross-validated tables agree to 1e-9 relative.
#include "../core/FoldEngineCases.h"

#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

VLT::Result runPca(const Case& c, bool engine, int nPC, VLT::PCA::PCA_Model& m)
{
    EngineSwitch s(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, m, VLT::CV_Custom, 0, 1, c.folds, CP::Center_Mean,
                         c.scale, true, control, nullptr, nullptr);
}

VLT::Result runPcr(const Case& c, bool engine, int nPC, VLT::PCR1::PCR1_Model& m)
{
    EngineSwitch s(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, m, nPC, VLT::CV_Custom,
                          VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, VLT::PCR1::PCR_SVD, control,
                          nullptr, nullptr);
}

} // namespace

TEST(PCAKernelFolds, CrossValidatedTablesAgreeWithFoldByFoldDecomposition)
{
    for (const Case& c : cases()) {
        for (int nPC : {3, 6}) {
            VLT::PCA::PCA_Model fast, plain;
            ASSERT_EQ(runPca(c, true, nPC, fast), VLT::Success) << c.name;
            ASSERT_EQ(runPca(c, false, nPC, plain), VLT::Success) << c.name;
            const double tol = 1e-9;
            EXPECT_TRUE(close(fast.explained_X_TotalVarianceValidation, plain.explained_X_TotalVarianceValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xTotalResidualsValidation, plain.xTotalResidualsValidation, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleLeverageValidation, plain.xSampleLeverageValidation, c.elementTol))
                << c.name << nPC;
            EXPECT_TRUE(scoresClose(fast.xScoresValidation, plain.xScoresValidation, c.folds, tol)) << c.name << nPC;
        }
    }
}

TEST(PCAKernelFolds, PCRPredictionsAgreeWithFoldByFoldDecomposition)
{
    for (const Case& c : cases()) {
        VLT::PCR1::PCR1_Model fast, plain;
        ASSERT_EQ(runPcr(c, true, 5, fast), VLT::Success) << c.name;
        ASSERT_EQ(runPcr(c, false, 5, plain), VLT::Success) << c.name;
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.RMSE_Validation, plain.RMSE_Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name;
        EXPECT_TRUE(close(fast.yResidualsValidation, plain.yResidualsValidation, tol)) << c.name;
    }
}
