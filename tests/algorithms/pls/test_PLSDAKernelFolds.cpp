// Two-class PLS-DA's folds from the cross-product engine against fitting
// every fold on its own rows: the cross-validated tables agree to 1e-9.
#include "../core/FoldEngineCases.h"
#include "ClassDecisions.h"

#include "core/VeltraneDLL.h"
#include "pls/PLSDAFit.h"

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

// Cross-validates five components on the case's own folds, with the engine on or off. The residual
// switch is global, so its value is saved first and put back before returning.
VLT::Result run(const Case& c, const arma::mat& codes, bool engine, bool keepX, VLT::PLS1::PLS1_LDA& m)
{
    // Stays in scope until the function returns, so the setting covers the whole plslda call.
    EngineSwitch s(engine);
    const bool savedKeep = gCalculate_x_residual.load();
    gCalculate_x_residual = keepX;
    VLT_VeltraneDLL_Control_Data control;
    const VLT::Result r = VLT::PLS1::plslda(c.X, codes, c.weights, m, 5, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                                            c.folds, CP::Center_Mean, c.scale, 0, VLT::PLS1::PLS_NIPALS, control,
                                            nullptr, nullptr);
    gCalculate_x_residual = savedKeep;
    return r;
}

} // namespace

TEST(PLSDAKernelFolds, CrossValidatedTablesAgreeWithFoldByFoldFits)
{
    for (const Case& c : cases()) {
        arma::mat codes(c.y.n_elem, 1);
        // Splitting at the median gives both classes samples: y = 1, 2, 3, 4 has median 2.5 and
        // becomes -1, -1, +1, +1. A value equal to the median is coded -1.
        const double mid = arma::median(c.y);
        for (arma::uword i = 0; i < c.y.n_elem; ++i)
            codes(i) = c.y(i) > mid ? 1.0 : -1.0;
        // The tables must agree whether or not the residual matrices are kept, as the switch may
        // change what has to be computed.
        for (bool keepX : {false, true}) {
            VLT::PLS1::PLS1_LDA fast, plain;
            ASSERT_EQ(run(c, codes, true, keepX, fast), VLT::Success) << c.name;
            ASSERT_EQ(run(c, codes, false, keepX, plain), VLT::Success) << c.name;
            const double tol = 1e-9;
            EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name << keepX;
            EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name << keepX;
            EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol))
                << c.name << keepX;
            EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol))
                << c.name << keepX;
            // This table uses the tolerance that the case itself carries, not the common 1e-9.
            EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol))
                << c.name << keepX;
            EXPECT_TRUE(close(fast.StudentizedResidualsValidation, plain.StudentizedResidualsValidation, 1e-8))
                << c.name << keepX;
            // Decisions are counts against 0: the routes may decide a sample
            // differently only where its prediction lies within tol of it.
            const double band = tol * arma::abs(plain.YPredictedValidation).max();
            EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(
                fast.errorValidation, plain.errorValidation,
                decisions::nearTheCut(plain.YPredictedValidation, 0.0, band), static_cast<double>(codes.n_rows)))
                << c.name;
            // The matrices are compared only in the run that asked for them, one per component
            // count.
            if (keepX) {
                for (arma::uword a = 0; a < fast.xResidualsValidation.n_elem; ++a)
                    EXPECT_TRUE(close(fast.xResidualsValidation(a), plain.xResidualsValidation(a), c.elementTol))
                        << c.name << a;
            }
        }
    }
}

extern "C" {
// Weak declarations let the test link against a BLAS without these functions; their addresses are
// then null and must be tested before a call.
__attribute__((weak)) void openblas_set_num_threads(int);
__attribute__((weak)) int openblas_get_num_threads(void);
}

// Neither the thread cap nor BLAS's own threads (the program lets OpenBLAS
// use every core) may change a digit: every product between the engine's
// passes stays on one thread. A BLAS without threads of its own is checked
// on the cap alone.
TEST(PLSDAKernelFolds, NumbersDoNotDependOnBlasThreads)
{
    // Both are needed: one to change the thread count, the other to read the value that is
    // restored later.
    const bool openBlas = openblas_set_num_threads != nullptr && openblas_get_num_threads != nullptr;
    const arma::mat X = structured(1200, 400, 21);
    arma::arma_rng::set_seed(22);
    // The codes are drawn once, before the loop, so both runs see identical data. sign(0) is 0,
    // which is neither class; the 1e-12 turns a sum of exactly 0 into +1.
    const arma::mat codes = arma::sign(X.col(0) - X.col(1) + 0.5 * arma::randn(1200) + 1e-12);
    const arma::Col<unsigned int> folds = interleaved(1200, 10);
    const int saved = openBlas ? openblas_get_num_threads() : 0;
    const unsigned short savedCap = gOpenMP_core_num.load();
    VLT::PLS1::PLS1_LDA one, many;
    // The BLAS threads and the program's cap move together; the run on one thread fills one, the
    // run on four fills many.
    for (int threads : {1, 4}) {
        if (openBlas)
            openblas_set_num_threads(threads);
        gOpenMP_core_num = static_cast<unsigned short>(threads);
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(VLT::PLS1::plslda(X, codes, arma::ones<arma::rowvec>(400), threads == 1 ? one : many, 12,
                                    VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, CP::Scale_None,
                                    0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
    }
    // Both settings outlast the test, so later tests would otherwise run with four threads.
    if (openBlas)
        openblas_set_num_threads(saved);
    gOpenMP_core_num = savedCap;
    // Tolerance 0.0 is deliberate: sums split over threads add in another order and can differ in
    // the last digits, which any looser bound would hide.
    EXPECT_TRUE(arma::approx_equal(one.YPredictedValidation, many.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.Q2Y, many.Q2Y, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.xVariableResidualsValidation, many.xVariableResidualsValidation, "absdiff",
                                   0.0));
}
