// PLS2 and PLS2-DA folds from the cross-product engine (NIPALS run on each
// fold's X'X, X'Y and Y'Y) against NIPALS on every fold's rows: the
// cross-validated tables agree to 1e-9 relative.
#include "../core/LeaveOneOutCases.h"
#include "../pls/ClassDecisions.h"
#include "../pls/SpentTables.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DAFit.h"
#include "pls2/PLS2Fit.h"

#include <string>
#include <vector>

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

// Leave-one-out cases the down-dates serve: mean-centred, more samples than
// variables in every fold.
std::vector<LooCase> downdateCases()
{
    std::vector<LooCase> out;
    for (LooCase& lc : looCases())
        if (lc.centre == CP::Center_Mean && lc.c.X.n_rows - 1 > lc.c.X.n_cols)
            out.push_back(std::move(lc));
    return out;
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

// The cross-validated models with the fold engine on (fast) and off
// (plain: NIPALS on every fold's rows).
void crossValidateBothWays(const Case& c, const arma::mat& Y, int A, VLT::PLS2::PLS2_Model& fast,
                           VLT::PLS2::PLS2_Model& plain)
{
    const arma::rowvec yw{1.0, 2.0, 0.5};
    for (bool engine : {true, false}) {
        EngineSwitch s(engine);
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(VLT::PLS2::pls(c.X, Y, c.weights, yw, engine ? fast : plain, A, VLT::CV_Custom,
                                 VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS,
                                 control, nullptr, nullptr),
                  VLT::Success) << c.name;
    }
}

void discriminateBothWays(const Case& c, const arma::mat& labels, int A, VLT::PLS2::PLS2_LDA& fast,
                          VLT::PLS2::PLS2_LDA& plain)
{
    for (bool engine : {true, false}) {
        EngineSwitch s(engine);
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(VLT::PLS2::plslda(c.X, labels, c.weights, engine ? fast : plain, A, VLT::CV_Custom,
                                    VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, 0,
                                    VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success) << c.name;
    }
}

// The error rates of two routes whose class indicators agree to tol of
// their largest: samples whose two largest indicators lie within twice that
// may go to either class.
::testing::AssertionResult decisionsAgree(const arma::mat& a, const arma::mat& b, const arma::cube& pred, double tol)
{
    const double band = 2.0 * tol * arma::abs(pred).max();
    return decisions::ratesAgreeOffTheBoundary(a, b, decisions::nearATie(pred, band),
                                               static_cast<double>(pred.n_rows));
}

} // namespace

TEST(PLS2KernelFolds, CrossValidatedTablesAgreeWithFoldByFoldNipals)
{
    for (const Case& c : cases()) {
        const arma::mat Y = responses(c);
        VLT::PLS2::PLS2_Model fast, plain;
        ASSERT_NO_FATAL_FAILURE(crossValidateBothWays(c, Y, 4, fast, plain));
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
        ASSERT_NO_FATAL_FAILURE(discriminateBothWays(c, labels, 4, fast, plain));
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(decisionsAgree(fast.errorValidation, plain.errorValidation, plain.YPredictedValidation, tol))
            << c.name;
    }
}

// The fits on all samples with the engine on (NIPALS on the cross-products
// for tall data, target projections of all component counts from shared
// passes) against NIPALS on the deflated copy and one projection at a time:
// every table of the records to 1e-9.
TEST(PLS2KernelFolds, FitsOnAllSamplesAgreeWithNipalsOnTheData)
{
    const int components = 5;
    for (const Case& c : cases()) {
        const arma::mat Y = responses(c);
        const arma::mat labels = classes(c);
        const arma::rowvec yw{1.0, 2.0, 0.5};
        VLT::PLS2::PLS2_NoCV fast, plain;
        VLT::PLS2::PLS2_LDA_NoCV fastDA, plainDA;
        for (bool engine : {true, false}) {
            EngineSwitch s(engine);
            ASSERT_EQ(VLT::PLS2::pls(c.X, Y, c.weights, yw, engine ? fast : plain, components, CP::Center_Mean,
                                     c.scale, VLT::PLS2::PLS_NIPALS),
                      VLT::Success) << c.name;
            ASSERT_EQ(VLT::PLS2::plslda(c.X, labels, c.weights, engine ? fastDA : plainDA, components,
                                        CP::Center_Mean, c.scale, 0, VLT::PLS2::PLS_NIPALS),
                      VLT::Success) << c.name;
        }
        const double tol = c.elementTol;
#define VLT_SAME(member) EXPECT_TRUE(close(fast.member, plain.member, tol)) << c.name << ": " #member; \
                         EXPECT_TRUE(close(fastDA.member, plainDA.member, tol)) << c.name << ": DA " #member
        VLT_SAME(xScores); VLT_SAME(xLoadings); VLT_SAME(yScores); VLT_SAME(yLoadings); VLT_SAME(LoadingWeights);
        VLT_SAME(Wstar); VLT_SAME(regcoef_pretreat); VLT_SAME(R2X); VLT_SAME(R2Y); VLT_SAME(HotellingT2);
        VLT_SAME(SampleLeverage); VLT_SAME(vEigVal); VLT_SAME(xVariableResiduals); VLT_SAME(xSampleResiduals);
        VLT_SAME(yResiduals); VLT_SAME(StudentizedResiduals); VLT_SAME(YPredicted); VLT_SAME(YPredictedError);
        VLT_SAME(tpScores); VLT_SAME(SR); VLT_SAME(VIP);
#undef VLT_SAME
        // tp's loadings where the coefficients have lower rank than their
        // columns (fewer components than responses; always with class
        // indicators) are decided by its ridge and move with any rounding;
        // the fitted part (SR) is defined and compared above.
        const arma::uword full = Y.n_cols - 1;
        EXPECT_TRUE(close(arma::cube(fast.tpLoadings.slices(full, components - 1)),
                          arma::cube(plain.tpLoadings.slices(full, components - 1)), tol))
            << c.name;
        EXPECT_TRUE(close(fast.regcoef_original_all, plain.regcoef_original_all, tol)) << c.name;
        EXPECT_TRUE(close(fast.RMSE_Calibration, plain.RMSE_Calibration, tol)) << c.name;
        EXPECT_TRUE(close(fast.YPredictedFinal, plain.YPredictedFinal, tol)) << c.name;
        EXPECT_TRUE(close(fast.R2, plain.R2, tol)) << c.name;
        EXPECT_TRUE(close(fastDA.regcoef_lda_origin, plainDA.regcoef_lda_origin, tol)) << c.name;
        EXPECT_TRUE(close(fastDA.AUC, plainDA.AUC, tol)) << c.name;
        EXPECT_TRUE(decisionsAgree(fastDA.error, plainDA.error, plainDA.YPredicted, tol)) << c.name;
        EXPECT_TRUE(decisions::classesAgreeOffATie(fastDA.YPredictedClass, plainDA.YPredictedClass, plainDA.YPredicted,
                                                   2.0 * tol * arma::abs(plainDA.YPredicted).max()))
            << c.name;
    }
}

// The cross-validated builders fit all samples from the folds' working copy
// and X'X when mean-centred: their records' calibration tables agree with
// the fit of the fold-by-fold path.
TEST(PLS2KernelFolds, CrossValidatedFitsOnAllSamplesAgreeWithoutTheEngine)
{
    for (const Case& c : cases()) {
        const arma::mat Y = responses(c);
        const arma::mat labels = classes(c);
        VLT::PLS2::PLS2_Model fast, plain;
        VLT::PLS2::PLS2_LDA fastDA, plainDA;
        ASSERT_NO_FATAL_FAILURE(crossValidateBothWays(c, Y, 5, fast, plain));
        ASSERT_NO_FATAL_FAILURE(discriminateBothWays(c, labels, 5, fastDA, plainDA));
        const double tol = c.elementTol;
#define VLT_SAME(member) EXPECT_TRUE(close(fast.member, plain.member, tol)) << c.name << ": " #member; \
                         EXPECT_TRUE(close(fastDA.member, plainDA.member, tol)) << c.name << ": DA " #member
        VLT_SAME(xCent); VLT_SAME(xScale); VLT_SAME(xScores); VLT_SAME(xLoadings);
        VLT_SAME(yScores); VLT_SAME(Wstar); VLT_SAME(regcoef_pretreat); VLT_SAME(R2X); VLT_SAME(R2Y);
        VLT_SAME(HotellingT2); VLT_SAME(xSampleResiduals); VLT_SAME(yResiduals); VLT_SAME(YPredicted);
        VLT_SAME(SR); VLT_SAME(VIP); VLT_SAME(PredictionDiagnostics);
#undef VLT_SAME
        EXPECT_TRUE(close(fast.X_pretreat, plain.X_pretreat, tol)) << c.name;
        EXPECT_TRUE(close(fast.regcoef_original_all, plain.regcoef_original_all, tol)) << c.name;
        EXPECT_TRUE(close(fast.RMSE_Calibration, plain.RMSE_Calibration, tol)) << c.name;
        EXPECT_TRUE(close(fastDA.AUC, plainDA.AUC, tol)) << c.name;
        EXPECT_TRUE(decisionsAgree(fastDA.error, plainDA.error, plainDA.YPredicted, tol)) << c.name;
    }
}

// Leave-one-out folds down-dated from the working copy's X'X and X'Y (no
// table of memberships) against NIPALS on every fold's rows.
TEST(PLS2KernelFolds, LeaveOneOutAgreesWithFoldByFoldNipals)
{
    const std::vector<LooCase> loo = downdateCases();
    ASSERT_GE(loo.size(), 5u);
    for (const LooCase& lc : loo) {
        const Case& c = lc.c;
        const arma::mat Y = responses(c);
        VLT::PLS2::PLS2_Model fast, plain;
        ASSERT_NO_FATAL_FAILURE(crossValidateBothWays(c, Y, 4, fast, plain));
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.RMSE_Validation, plain.RMSE_Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name;
        EXPECT_TRUE(close(fast.YPredicted, plain.YPredicted, tol)) << c.name;
    }
}

TEST(PLS2KernelFolds, LeaveOneOutDiscriminantAgreesWithFoldByFoldNipals)
{
    for (const LooCase& lc : downdateCases()) {
        const Case& c = lc.c;
        const arma::mat labels = classes(c);
        VLT::PLS2::PLS2_LDA fast, plain;
        ASSERT_NO_FATAL_FAILURE(discriminateBothWays(c, labels, 4, fast, plain));
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(decisionsAgree(fast.errorValidation, plain.errorValidation, plain.YPredictedValidation, tol))
            << c.name;
    }
}

// The folds' products taken side by side also serve a fold that leaves out
// most samples (its X'X built from its own rows, not down-dated) and folds
// with no centring, whose training scores come from the rows: both agree
// with NIPALS on every fold's rows.
TEST(PLS2KernelFolds, FoldsBuiltFromTheirOwnRowsAndUncentredFoldsAgreeWithFoldByFoldNipals)
{
    const arma::uword n = 120;
    // Fold 0 leaves out 70 of 120 samples; the others 10 each.
    arma::Col<unsigned int> most(n);
    for (arma::uword i = 0; i < n; ++i)
        most(i) = i % 12 < 7 ? 0u : static_cast<unsigned int>(1 + i % 5);
    struct Row
    {
        const char* name;
        arma::Col<unsigned int> folds;
        CP::CenterMethod centre;
        CP::ScaleMethod scale;
    };
    const std::vector<Row> rows = {
        {"a fold leaves out most samples", most, CP::Center_Mean, CP::Scale_None},
        {"a fold leaves out most samples, autoscaled", most, CP::Center_Mean, CP::Scale_Std},
        {"no centring", interleaved(n, 6), CP::Center_None, CP::Scale_None},
        {"no centring, autoscaled, a fold leaves out most", most, CP::Center_None, CP::Scale_Std},
    };
    for (const Row& r : rows) {
        const Case c = makeCase(r.name, structured(n, 12, 21), r.scale, r.folds, true);
        const arma::mat Y = responses(c);
        const arma::mat labels = classes(c);
        const arma::rowvec yw{1.0, 2.0, 0.5};
        VLT::PLS2::PLS2_Model fast, plain;
        VLT::PLS2::PLS2_LDA fastDA, plainDA;
        for (bool engine : {true, false}) {
            EngineSwitch s(engine);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PLS2::pls(c.X, Y, c.weights, yw, engine ? fast : plain, 5, VLT::CV_Custom,
                                     VLT::CV_Y_Original, 0, 1, c.folds, r.centre, c.scale, VLT::PLS2::PLS_NIPALS,
                                     control, nullptr, nullptr),
                      VLT::Success) << r.name;
            ASSERT_EQ(VLT::PLS2::plslda(c.X, labels, c.weights, engine ? fastDA : plainDA, 5, VLT::CV_Custom,
                                        VLT::CV_Y_Original, 0, 1, c.folds, r.centre, c.scale, 0,
                                        VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                      VLT::Success) << r.name;
        }
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << r.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << r.name;
        EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol)) << r.name;
        EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << r.name;
        EXPECT_TRUE(close(fast.xSampleLeverageValidation, plain.xSampleLeverageValidation, c.elementTol)) << r.name;
        EXPECT_TRUE(close(fastDA.YPredictedValidation, plainDA.YPredictedValidation, tol)) << r.name;
        EXPECT_TRUE(decisionsAgree(fastDA.errorValidation, plainDA.errorValidation, plainDA.YPredictedValidation, tol))
            << r.name;
    }
}

namespace {

struct OffsetRow
{
    const char* name;
    bool offset;        // the large offset's table, else a normal one
    bool discriminant;
    bool leaveOneOut;   // else 10 interleaved folds
    CP::CenterMethod centre;
};

} // namespace

// Uncentred 120 x 40 of 1e6 + 1e-2 randn (draws 1 and 4):
// the folds' X'X round the signal's part of the offset's square away, so
// past the offset's component their cross-products cannot tell components
// apart; every count, past the data's end too, is the one NIPALS finds on
// each fold's rows. Beside it a normal table of the same shape.
TEST(PLS2KernelFolds, FoldsOfALargeOffsetAgreeWithFoldByFoldNipals)
{
    const std::vector<OffsetRow> rows = {
        {"offset, PLS2, 10 folds", true, false, false, CP::Center_None},
        {"offset, PLS2, leave-one-out", true, false, true, CP::Center_None},
        {"offset, PLS2-DA, 10 folds", true, true, false, CP::Center_None},
        {"offset, PLS2-DA, leave-one-out", true, true, true, CP::Center_None},
        {"offset centred, PLS2, 10 folds", true, false, false, CP::Center_Mean},
        {"offset centred, PLS2, leave-one-out", true, false, true, CP::Center_Mean},
        {"offset centred, PLS2-DA, 10 folds", true, true, false, CP::Center_Mean},
        {"offset centred, PLS2-DA, leave-one-out", true, true, true, CP::Center_Mean},
        {"normal, PLS2, 10 folds", false, false, false, CP::Center_Mean},
        {"normal, PLS2, leave-one-out", false, false, true, CP::Center_Mean},
        {"normal, PLS2-DA, 10 folds", false, true, false, CP::Center_Mean},
        {"normal, PLS2-DA, leave-one-out", false, true, true, CP::Center_Mean},
    };
    const arma::uword n = 120, p = 40;
    const int A = 39;
    for (const int seed : {1, 4}) {
        arma::arma_rng::set_seed(seed);
        const arma::mat signal = arma::randn(n, p);
        const arma::vec b = arma::randn(p);
        const arma::vec noise = arma::randn(n);
        const arma::vec s = signal * b;
        const arma::vec y = s / arma::stddev(s) + noise;
        for (const OffsetRow& r : rows) {
            SCOPED_TRACE(std::string(r.name) + ", draw " + std::to_string(seed));
            const arma::mat X = r.offset ? arma::mat(1e6 + 1e-2 * signal) : signal;
            const arma::Col<unsigned int> folds = r.leaveOneOut ? eachAlone(n) : interleaved(n, 10);
            const arma::rowvec xw = arma::ones<arma::rowvec>(p);
            arma::mat Y;
            arma::cube fast, plain;
            for (const bool engine : {true, false}) {
                EngineSwitch sw(engine);
                VLT_VeltraneDLL_Control_Data control;
                if (r.discriminant) {
                    const arma::vec labels = arma::sign(y);
                    Y.zeros(n, 2);   // the classes -1 and 1 in ascending order
                    for (arma::uword i = 0; i < n; ++i)
                        Y(i, labels(i) > 0.0 ? 1 : 0) = 1.0;
                    VLT::PLS2::PLS2_LDA m;
                    ASSERT_EQ(VLT::PLS2::plslda(X, arma::mat(labels), xw, m, A, VLT::CV_Custom, VLT::CV_Y_Original,
                                                0, 1, folds, r.centre, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS,
                                                control, nullptr, nullptr),
                              VLT::Success);
                    (engine ? fast : plain) = m.YPredictedValidation;
                } else {
                    Y = y;
                    VLT::PLS2::PLS2_Model m;
                    ASSERT_EQ(VLT::PLS2::pls(X, Y, xw, arma::ones<arma::rowvec>(1), m, A, VLT::CV_Custom,
                                             VLT::CV_Y_Original, 0, 1, folds, r.centre, CP::Scale_None,
                                             VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
                              VLT::Success);
                    (engine ? fast : plain) = m.YPredictedValidation;
                }
            }
            ASSERT_EQ(arma::size(fast), arma::size(plain));
            ASSERT_EQ(plain.n_slices, static_cast<arma::uword>(A));
            const double kappa = plstest::fitCondition(X);
            for (arma::uword j = 0; j < Y.n_cols; ++j) {
                const double spread = plstest::rootMeanSquare(Y.col(j) - arma::mean(Y.col(j)));
                const double tol = plstest::riseTolerance(p, kappa, spread);
                for (arma::uword a = 0; a < plain.n_slices; ++a) {
                    const double err = arma::abs(fast.slice(a).col(j) - plain.slice(a).col(j)).max();
                    EXPECT_LE(err, tol) << a + 1 << " components, response " << j;
                }
            }
        }
    }
}
