// PLS2 and PLS2-DA folds from the cross-product engine (NIPALS run on each
// fold's X'X, X'Y and Y'Y) against NIPALS on every fold's rows: the
// cross-validated tables agree to 1e-9 relative.
#include "../core/FoldEngineCases.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

arma::mat responses(const Case& c)
{
    arma::arma_rng::set_seed(3);
    const arma::uword n = c.X.n_rows;
    return arma::join_rows(c.y, c.X.col(3) - 0.5 * c.X.col(4) + 0.05 * arma::randn(n),
                           c.X.col(1) + 0.2 * arma::randn(n));
}

// Three classes by the response's terciles.
arma::mat classes(const Case& c)
{
    const arma::vec sorted = arma::sort(c.y);
    const double lo = sorted(c.y.n_elem / 3), hi = sorted(2 * c.y.n_elem / 3);
    arma::mat labels(c.y.n_elem, 1);
    for (arma::uword i = 0; i < c.y.n_elem; ++i)
        labels(i) = c.y(i) < lo ? 1.0 : c.y(i) < hi ? 2.0 : 3.0;
    return labels;
}

} // namespace

TEST(PLS2KernelFolds, CrossValidatedTablesAgreeWithFoldByFoldNipals)
{
    for (const Case& c : cases()) {
        const arma::mat Y = responses(c);
        const arma::rowvec yw{1.0, 2.0, 0.5};
        VLT::PLS2::PLS2_Model fast, plain;
        for (bool engine : {true, false}) {
            EngineSwitch s(engine);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS2::pls(c.X, Y, c.weights, yw, engine ? fast : plain, 4, VLT::CV_Custom,
                                     VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale,
                                     VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success) << c.name;
        }
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.RMSE_Validation, plain.RMSE_Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.xScoresValidation, plain.xScoresValidation, tol)) << c.name;
    }
}

TEST(PLS2KernelFolds, DiscriminantTablesAgreeWithFoldByFoldNipals)
{
    for (const Case& c : cases()) {
        const arma::mat labels = classes(c);
        VLT::PLS2::PLS2_LDA fast, plain;
        for (bool engine : {true, false}) {
            EngineSwitch s(engine);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS2::plslda(c.X, labels, c.weights, engine ? fast : plain, 4, VLT::CV_Custom,
                                        VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, 0,
                                        VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success) << c.name;
        }
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(arma::approx_equal(fast.errorValidation, plain.errorValidation, "absdiff", 0.0)) << c.name;
    }
}
