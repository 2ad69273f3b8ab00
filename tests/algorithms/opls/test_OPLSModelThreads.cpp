// The cross-validated OPLS families of tall, mean-centred data (their fit on
// all samples from the cross-products) give the same record, bit for bit, on
// one thread and on several, with every per-model step spread over the
// threads however small the problem.
#include "../core/ManyBlasThreads.h"
#include "OplsTestData.h"

#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <functional>
#include <string>
#include <vector>

using namespace oplstest;
namespace CP = VLT::CDataPretreat;

namespace {

using WorkSwitch = Switch<std::atomic<double>, double>;

// Pairs a label with a closure that fits one model type and appends its members to the given list.
// Hiding the model type behind matrices lets one test loop handle four unrelated record types.
struct Family
{
    std::string name;
    // Runs the cross-validation; the members to compare, in order.
    std::function<VLT::Result(std::vector<arma::mat>&)> run;
};

// Flattens a cube to a single column, slice after slice, so that it fits in the same list as the
// matrices: 240 x 1 x 7 becomes 1680 x 1. Only the element count and order survive, not the cube's
// shape.
arma::mat slicesOf(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_elem, 1); }

// Appends the members that all four model types have. The order is fixed, so the member number in
// a failure message can be traced: 0 is xScores, 17 is ySampleResidualsValidation, 18 to 20 are
// the cubes, and the family's own members start at 21.
template <typename Model>
void common(const Model& m, std::vector<arma::mat>& out)
{
    // A braced list needs one element type, so only matrix members can stand here; the cubes are
    // flattened separately below.
    for (const arma::mat* x : {&m.xScores, &m.xLoadings, &m.HotellingT2, &m.SampleLeverage, &m.xSampleResiduals,
                               &m.xVariableResiduals, &m.explained_X_VariableVariance, &m.explained_X_SampleVariance,
                               &m.explained_Y_SampleVariance, &m.VIP, &m.SR, &m.R2X, &m.R2Y, &m.Q2Y,
                               &m.xSampleResidualsValidation, &m.explained_X_SampleVarianceValidation,
                               &m.explained_Y_SampleVarianceValidation, &m.ySampleResidualsValidation})
        out.push_back(*x);
    out.push_back(slicesOf(m.YPredictedValidation));
    out.push_back(slicesOf(m.StudentizedResidualsValidation));
    out.push_back(slicesOf(m.YPredictedErrorValidation));
}

// The closures capture by value, so each holds its own copies of the data, folds and weights and
// stays valid after the arguments are gone.
std::vector<Family> families(const arma::mat& X, const arma::vec& y, const arma::mat& classes,
                             const arma::Col<unsigned int>& folds, int A)
{
    const arma::rowvec ones = arma::ones<arma::rowvec>(X.n_cols);
    const arma::rowvec one = arma::ones<arma::rowvec>(1);
    return {
        {"OPLS",
         [=](std::vector<arma::mat>& out) {
             // The control data and the model are local to the call, so the second run does not
             // start from a record filled by the first.
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS1::OPLS1_Model m;
             const VLT::Result r = VLT::PLS1::opls(X, y, ones, one, m, A, VLT::CV_Systematic123123,
                                                   VLT::CV_Y_Original, 6, 1, folds, CP::Center_Mean, CP::Scale_None,
                                                   VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
             // Members are collected before the result code is known; the caller checks the code
             // before it compares them.
             common(m, out);
             out.push_back(m.PredictionDiagnostics);
             out.push_back(m.regcoef_original_all);
             out.push_back(m.CorrTX);
             out.push_back(slicesOf(m.YPredicted));
             return r;
         }},
        {"OPLS-DA",
         [=](std::vector<arma::mat>& out) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS1::OPLS1_LDA m;
             const VLT::Result r = VLT::PLS1::oplslda(X, classes, ones, m, A, 0, VLT::CV_Systematic123123,
                                                      VLT::CV_Y_Original, 6, 1, folds, CP::Center_Mean,
                                                      CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                                      nullptr);
             common(m, out);
             for (const arma::mat* x : {&m.PredictionDiagnostics, &m.error, &m.sensitivity, &m.specificity, &m.AUC,
                                        &m.errorValidation, &m.AUCValidation, &m.sensitivityValidation})
                 out.push_back(*x);
             return r;
         }},
        {"OPLS2",
         [=](std::vector<arma::mat>& out) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS2::OPLS2_Model m;
             const VLT::Result r = VLT::PLS2::opls(X, y, ones, one, m, A, VLT::CV_Systematic123123,
                                                   VLT::CV_Y_Original, 6, 1, folds, CP::Center_Mean, CP::Scale_None,
                                                   VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
             common(m, out);
             // In the PLS2 models this member is a cube, while the PLS1 models have a matrix,
             // hence the flattening.
             out.push_back(slicesOf(m.PredictionDiagnostics));
             out.push_back(m.RMSE_Calibration);
             out.push_back(m.CorrTX);
             return r;
         }},
        {"OPLS2-DA",
         [=](std::vector<arma::mat>& out) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS2::OPLS2_LDA m;
             const VLT::Result r = VLT::PLS2::oplslda(X, classes, ones, m, A, 0, VLT::CV_Systematic123123,
                                                      VLT::CV_Y_Original, 6, 1, folds, CP::Center_Mean,
                                                      CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                                      nullptr);
             common(m, out);
             for (const arma::mat* x : {&m.error, &m.sensitivity, &m.specificity, &m.AUC})
                 out.push_back(*x);
             out.push_back(slicesOf(m.PredictionDiagnostics));
             return r;
         }},
    };
}

} // namespace

TEST(OPLSModelThreads, EveryFamilyGivesTheSameRecordOnOneThreadAndOnSeveral)
{
    // Tall and mean-centred: folds and fit on all samples from the cross-products.
    const arma::uword n = 240, p = 14;
    // A fixed seed makes the data repeatable from run to run.
    arma::arma_rng::set_seed(17);
    const arma::mat latent = arma::randn(n, 4);
    // Four latent factors plus noise, shifted by 5 so that the column means are far from zero and
    // the centring has real work to do.
    const arma::mat X = latent * arma::randn(4, p) + 0.3 * arma::randn(n, p) + 5.0;
    const arma::vec y = latent * arma::vec{1.0, -0.5, 0.25, 2.0} + 0.1 * arma::randn(n);
    // The comparison gives 0 or 1, which becomes class code 1 at or below the median and 3 above
    // it.
    const arma::mat classes = arma::conv_to<arma::mat>::from(y > arma::median(y)) * 2.0 + 1.0;
    arma::Col<unsigned int> folds(n);
    // Interleaved folds 0 to 5 of 40 samples each. Every fold trains on 200 samples of 14
    // variables, so the training data stay tall as well.
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = static_cast<unsigned int>(i % 6);
    // Every region as many threads as the cap allows, and BLAS threads of its own.
    WorkSwitch work(VLT::gWorkPerThread, 0.0);
    const ManyBlasThreads blas(8);
    ResidualSwitch residuals(gCalculate_x_residual, false);
    for (const Family& f : families(X, y, classes, folds, 6)) {
        std::vector<arma::mat> one, four;
        {
            // The inner braces end this cap before the next one is set.
            ThreadCap cap(gOpenMP_core_num, 1);
            ASSERT_EQ(f.run(one), VLT::Success) << f.name;
        }
        {
            ThreadCap cap(gOpenMP_core_num, 4);
            ASSERT_EQ(f.run(four), VLT::Success) << f.name;
        }
        // Keeps the index into four valid in the loop below.
        ASSERT_EQ(one.size(), four.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            // Two empty members would agree without testing anything, so each must hold data.
            EXPECT_FALSE(one[i].is_empty()) << f.name << " member " << i;
            // A tolerance of zero makes any difference in value a failure, however small; 0.0 and
            // -0.0 still count as equal.
            EXPECT_TRUE(arma::approx_equal(one[i], four[i], "absdiff", 0.0)) << f.name << " member " << i;
        }
    }
}
