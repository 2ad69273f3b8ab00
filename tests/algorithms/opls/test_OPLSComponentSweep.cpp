// Cross-validated OPLS and OPLS-DA over every component count the model
// dialogs accept, against each fold's own fit: the same result code, and the
// same left-out predictions of the first stages within the rounding of the
// fold's filter.
#include "OplsSweepCases.h"

#include "../core/FoldEngineCases.h"

#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls/FoldCrossProducts.h"
#include "pls2/OPLS2CrossValidation.h"

#include <gtest/gtest.h>

#include <string>

using namespace oplstest;
using foldengine::close;

TEST(OPLSComponentSweep, CrossValidationFollowsThePerFoldRoute)
{
    sweep("OPLS", false, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_Model m;
        const VLT::Result r = VLT::PLS1::opls(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), arma::rowvec{1.0}, m,
                                              ncomp, VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                              CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                              nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}

TEST(OPLSComponentSweep, DiscriminantFollowsThePerFoldRoute)
{
    sweep("OPLS-DA", true, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_LDA m;
        const VLT::Result r = VLT::PLS1::oplslda(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), m, ncomp, 0,
                                                 VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                                 CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                                 nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}

// Leave-one-out folds the eigenvector basis hands to the fit of their own
// rows (rank-deficient rows, more components than the rank) keep their place
// in every table: the first stages' residual sums per variable and per
// sample, the residual matrices when kept, the scores and T2 are those of the
// run that fits every fold on its rows.
TEST(OPLSComponentSweep, LeaveOneOutFoldsHandedOverKeepTheirTables)
{
    arma::arma_rng::set_seed(77);
    const arma::mat scores = arma::randn(30, 8);
    const arma::mat loadings = arma::randn(8, 20);
    const arma::mat X = scores * loadings;
    const arma::mat y = arma::randn(30, 1);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, 30, 1, 30, index);
    const arma::rowvec w = arma::ones<arma::rowvec>(20);
    const int A = 12;
    const arma::uvec first = arma::regspace<arma::uvec>(0, FirstStages);
    // Well above the filter's rounding of the first stages (filterRounding,
    // some 1e-12 here), far below the share of one fold in a sum (1/30).
    const double tol = 1e-9;
    ThreadCap cap(gOpenMP_core_num, 2);
    for (bool keepX : {false, true}) {
        ResidualSwitch keep(gCalculate_x_residual, keepX);
        const std::string what = keepX ? "residual matrices kept" : "sums only";
        VLT::PLS1::OPLS1_Model opls[2];
        VLT::PLS2::OPLS2_Model opls2[2];
        for (int engine = 0; engine < 2; ++engine) {
            Switch<std::atomic<bool>, bool> products(VLT::detail::gFoldCrossProducts, engine == 1);
            const VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS1::opls(X, y, w, arma::rowvec{1.0}, opls[engine], A, VLT::CV_Custom, VLT::CV_Y_Original,
                                      30, 1, index, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control,
                                      nullptr, nullptr),
                      VLT::Success)
                << what;
            ASSERT_EQ(VLT::PLS2::opls(X, y, w, arma::rowvec{1.0}, opls2[engine], A, VLT::CV_Custom,
                                      VLT::CV_Y_Original, 30, 1, index, CP::Center_Mean, CP::Scale_None,
                                      VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success)
                << what;
        }
        auto compare = [&](const auto& fast, const auto& plain, const std::string& family) {
            const std::string where = family + ", " + what;
            EXPECT_TRUE(close(arma::mat(fast.xVariableResidualsValidation.rows(first)),
                              arma::mat(plain.xVariableResidualsValidation.rows(first)), tol))
                << where;
            EXPECT_TRUE(close(arma::mat(fast.xSampleResidualsValidation.cols(first)),
                              arma::mat(plain.xSampleResidualsValidation.cols(first)), tol))
                << where;
            EXPECT_TRUE(close(arma::mat(fast.xScoresValidation.cols(first)),
                              arma::mat(plain.xScoresValidation.cols(first)), tol))
                << where;
            EXPECT_TRUE(close(arma::mat(fast.HotellingT2Validation.cols(first)),
                              arma::mat(plain.HotellingT2Validation.cols(first)), tol))
                << where;
            EXPECT_TRUE(close(arma::mat(slices(fast.YPredictedValidation).cols(first)),
                              arma::mat(slices(plain.YPredictedValidation).cols(first)), tol))
                << where;
            ASSERT_EQ(fast.xResidualsValidation.n_elem, plain.xResidualsValidation.n_elem) << where;
            if (keepX) {
                for (arma::uword k = 0; k <= FirstStages; ++k)
                    EXPECT_TRUE(close(fast.xResidualsValidation(k), plain.xResidualsValidation(k), tol))
                        << where << ", stage " << k;
            }
        };
        compare(opls[1], opls[0], "OPLS");
        compare(opls2[1], opls2[0], "OPLS2");
    }
}

// The large random table past its sequence: with ten contiguous folds the
// fits of every fold's training rows reach 40 components, and so does the
// cross-validation, whose first stages are those of the folds' fits.
TEST(OPLSComponentSweep, LargeRandomTablePastItsSequence)
{
    arma::arma_rng::set_seed(4242);
    const arma::mat X = arma::randn(1000, 200);
    const arma::vec y = arma::randn(1000);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 1000, index);
    ThreadCap cap(gOpenMP_core_num, 4);
    const VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::OPLS1_Model m;
    ASSERT_EQ(VLT::PLS1::opls(X, arma::mat(y), arma::ones<arma::rowvec>(200), arma::rowvec{1.0}, m, 40,
                              VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean,
                              CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(m.MaxPC, 40);
    const PerFold ref = PerFoldRoute(X, y, index, CP::Scale_None, FirstStages, FirstStages).at(FirstStages);
    ASSERT_TRUE(ref.ok);
    const arma::mat pred = slices(m.YPredictedValidation).head_cols(FirstStages + 1);
    EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(pred - ref.pred) <= ref.tol)));
}
