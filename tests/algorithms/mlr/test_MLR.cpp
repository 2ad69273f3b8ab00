#include "../core/ManyBlasThreads.h"
#include "core/VeltraneDLL.h"
#include "mlr/MLR.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using namespace VLT::MLR;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;

namespace {

// Data and reference numbers from tests/reference/mlr.py (numpy lstsq, scipy).
const arma::mat kX = {{1.0, 2.0, 0.5}, {2.0, 1.0, 1.5}, {3.0, 4.0, 0.2}, {4.0, 3.0, 2.5},
                      {5.0, 6.0, 1.1}, {6.0, 5.0, 0.7}, {7.0, 8.5, 3.0}, {8.0, 7.0, 1.9}};
const arma::mat kY = {{2.9, 1.0}, {4.6, 2.2}, {2.4, 0.4}, {7.1, 3.9},
                      {3.8, 2.1}, {3.5, 1.1}, {6.9, 4.8}, {6.9, 3.3}};

const arma::mat kRawB = {{1.9366388780356596, 0.010198970786597055}, {0.4317553173735237, -0.02798519990340087}, {-0.33124414661873375, 0.07208774034449819}, {1.680184991390498, 1.4995327111978491}};
const arma::mat kFitted = {{2.545998397866965, 0.8761556071711172}, {4.98918285324972, 2.275615378121067}, {2.242965241959395, 0.514500874693957}, {6.870390186149798, 3.863353170201111}, {3.956154075720423, 1.952285395654216}, {4.047079543156482, 1.2523993709271772}, {7.183905827562582, 4.925646497984573}, {6.264323874334659, 3.1400437052467907}};
const arma::mat kSSE = {{1.1625277869948423, 0.12192679076653028}};
const arma::mat kSST = {{26.198750000000004, 16.58}};
const arma::mat kSSR = {{25.03622221300518, 16.458073209233465}};
const arma::mat kSlopeT = {{2.194828187020416, -1.843294840510736, 6.990680414960232}, {-0.43928193855805053, 1.238682799343472, 19.26506111973197}};
const arma::mat kSlopeP = {{0.09318861699927233, 0.13906609672483242, 0.002203101047654501}, {0.6831455518804594, 0.2831853665182436, 4.278668644840734e-05}};
const arma::mat kF = {{28.714693954655846, 179.9776527730531}};
const arma::mat kPF = {{0.0036368039418391554, 0.0001011493611591746}};
const arma::mat kHat = {{0.4776071148319689, 0.496573869917007, 0.40804194865975135, 0.5151816503410096, 0.2639579623328575, 0.5145533628759337, 0.8137755953514588, 0.5103084956900138}};
const arma::mat kNoIcB = {{0.43175531737352235, -0.027985199903401516}, {-0.33124414661873286, 0.07208774034449872}, {1.6801849913904998, 1.4995327111978507}};
const arma::mat kNoIcFitted = {{-2.2165016021330377, -1.4738443928288847}, {0.2266828532497173, -0.07438462187893417}, {-2.5195347580406087, -1.8354991253060455}, {2.1078901861497963, 1.513353170201111}, {-0.8063459242795797, -0.39771460434578526}, {-0.7154204568435246, -1.097600629072826}, {2.4214058275625825, 2.575646497984575}, {1.5018238743346541, 0.7900437052467892}};
const arma::mat kNoIcT = {{0.19578996833555498, -0.16443138492158071, 0.6236046653597683}, {-0.025765383894168884, 0.07265297078443456, 1.1299615393336173}};
const arma::mat kNoIcP = {{0.8524828799245345, 0.8758322087389055, 0.5602291518748387}, {0.9804411725920037, 0.9448990497975444, 0.309765807072111}};
const arma::mat kNoIcF = {{0.22849884344623098, 0.6191631832389325}};
const arma::mat kNoIcPF = {{0.8729412614316143, 0.6321736469552605}};

const arma::rowvec kUnitX = arma::ones<arma::rowvec>(3);
const arma::rowvec kUnitY = arma::ones<arma::rowvec>(2);
const arma::Col<unsigned int> kFolds = {0, 1, 2, 0, 1, 2, 0, 1};

const CenterMethod kMean = VLT::CDataPretreat::Center_Mean;
const CenterMethod kMedian = VLT::CDataPretreat::Center_Median;
const ScaleMethod kNoScale = VLT::CDataPretreat::Scale_None;
const ScaleMethod kStd = VLT::CDataPretreat::Scale_Std;

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

void expectMatNear(const arma::mat& got, const arma::mat& expected, double tol, const char* what)
{
    ASSERT_EQ(got.n_rows, expected.n_rows) << what;
    ASSERT_EQ(got.n_cols, expected.n_cols) << what;
    for (arma::uword i = 0; i < got.n_elem; ++i)
        EXPECT_NEAR(got(i), expected(i), tol * std::max(1.0, std::fabs(expected(i)))) << what << " element " << i;
}

// Cross-validated predictions by plain least squares (QR) on each fold's
// training rows. With an intercept on raw X: any shift and scale of the X
// columns leaves these unchanged. Without it on X centred by the training mean.
arma::mat refitFolds(const arma::mat& X, const arma::mat& Y, const arma::Col<unsigned int>& folds,
                     bool intercept = true)
{
    arma::mat out(Y.n_rows, Y.n_cols);
    const arma::Col<unsigned int> values = arma::unique(folds);
    for (unsigned int v : values) {
        const arma::uvec test = arma::find(folds == v), train = arma::find(folds != v);
        if (intercept) {
            const arma::mat A = arma::join_rows(arma::ones(train.n_elem), X.rows(train));
            const arma::mat B = arma::solve(A, Y.rows(train));
            out.rows(test) = arma::join_rows(arma::ones(test.n_elem), X.rows(test)) * B;
        } else {
            const arma::rowvec centre = arma::mean(X.rows(train), 0);
            const arma::mat B = arma::solve(X.rows(train).eval().each_row() - centre, Y.rows(train));
            out.rows(test) = (X.rows(test).eval().each_row() - centre) * B;
        }
    }
    return out;
}

// Least squares by QR of a full-rank design A: coefficients, hat diagonal
// and the diagonal of inv(A'A) = R^-1 R^-T.
struct QRFit
{
    arma::mat B;
    arma::vec hat;
    arma::vec covarianceDiagonal;
};

QRFit qrFit(const arma::mat& A, const arma::mat& Y)
{
    arma::mat Q, R;
    arma::qr_econ(Q, R, A);
    QRFit f;
    f.B = arma::solve(arma::trimatu(R), Q.t() * Y);
    f.hat = arma::sum(arma::square(Q), 1);
    const arma::mat Rinv = arma::solve(arma::trimatu(R), arma::eye(R.n_rows, R.n_rows));
    f.covarianceDiagonal = arma::sum(arma::square(Rinv), 1);
    return f;
}

// Rounding of a least-squares solve grows with eps kappa^2 where the residual
// is not small; a factor 1e3 covers the sums over the rows and any kernel.
double solveTolerance(double kappa)
{
    return 1e3 * std::numeric_limits<double>::epsilon() * kappa * kappa;
}

arma::Col<unsigned int> cyclicFolds(arma::uword n, unsigned int count)
{
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = static_cast<unsigned int>(i % count);
    return folds;
}

struct Progress
{
    std::vector<std::string> messages;
    std::vector<bool> replace;
    VLT_VeltraneDLL_Control_Data* stopAfterFirst = nullptr;
};

void collect(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    auto* p = static_cast<Progress*>(user);
    p->messages.push_back(data->message);
    p->replace.push_back(data->replaceLast);
    if (p->stopAfterFirst != nullptr)
        p->stopAfterFirst->stop = true;
}

int fitCV(const arma::mat& X, const arma::mat& Y, MLR_Model& model, bool intercept,
          const arma::Col<unsigned int>& folds, CenterMethod c = kMean, ScaleMethod s = kNoScale,
          const arma::rowvec& yWeights = kUnitY, Progress* progress = nullptr,
          VLT_VeltraneDLL_Control_Data* control = nullptr)
{
    VLT_VeltraneDLL_Control_Data own;
    return mlr(X, Y, arma::ones<arma::rowvec>(X.n_cols), yWeights, model, intercept, VLT::CV_Custom,
               VLT::CV_Y_Original, 3, 1, folds, c, s, control != nullptr ? *control : own,
               progress != nullptr ? collect : nullptr, progress);
}

} // namespace

TEST(MLR, InterceptFitMatchesLeastSquares)
{
    MLR_Model m;
    Progress progress;
    ASSERT_EQ(fitCV(kX, kY, m, true, kFolds, kMean, kNoScale, kUnitY, &progress), VLT::Success);

    // Coefficients on the centred X: same slopes, intercept at the mean of X.
    ASSERT_EQ(m.BetaCoefficients.n_rows, 2u);
    ASSERT_EQ(m.BetaCoefficients.n_cols, 4u);
    expectMatNear(m.BetaCoefficients.cols(1, 3), kRawB.rows(1, 3).t(), 1e-10, "slopes");
    const arma::rowvec xMean = arma::mean(kX, 0);
    const arma::rowvec intercepts = kRawB.row(0) + xMean * kRawB.rows(1, 3);
    expectMatNear(m.BetaCoefficients.col(0).t(), intercepts, 1e-10, "intercepts");
    expectMatNear(m.yCent, intercepts, 1e-10, "yCent");
    expectMatNear(m.xCent, xMean, 1e-14, "xCent");
    expectMatNear(m.xScale, arma::ones<arma::rowvec>(3), 0, "xScale");
    expectMatNear(m.YPredicted, kFitted, 1e-10, "fitted");
    expectMatNear(m.yResiduals, kY - kFitted, 1e-9, "residuals");

    expectMatNear(m.SSE, kSSE, 1e-9, "SSE");
    expectMatNear(m.SST, kSST, 1e-12, "SST");
    expectMatNear(m.SSR, kSSR, 1e-10, "SSR");
    expectMatNear(m.R2Y, 1.0 - kSSE / kSST, 1e-10, "R2Y");
    expectMatNear(m.tValue, kSlopeT, 1e-9, "t");
    expectMatNear(m.fValue, arma::square(kSlopeT), 1e-9, "t squared");
    expectMatNear(m.pValue, kSlopeP, 1e-10, "p of t");
    expectMatNear(m.fValueRegresion, kF, 1e-9, "F");
    expectMatNear(m.pValueRegresion, kPF, 1e-10, "p of F");
    // 1/8 is exact in single precision, so the leverage is the hat diagonal.
    expectMatNear(m.SampleLeverage, kHat.t(), 1e-10, "leverage");
    EXPECT_EQ(m.DOF_Model, 3);
    EXPECT_EQ(m.DOF_Residual, 4);
    EXPECT_EQ(m.DOF_Total, 7);
    expectMatNear(m.MSE, kSSE / 4.0, 1e-9, "MSE");
    expectMatNear(m.MST, kSST / 7.0, 1e-12, "MST");
    expectMatNear(m.RMSEF, arma::sqrt(kSSE / 8.0), 1e-9, "RMSEF");
    expectMatNear(m.yTotalResiduals, arma::mat{arma::accu(kSSE) / 16.0}, 1e-9, "total residual");
    expectMatNear(m.explained_Y_VariableVariance, 100.0 * kSSR / kSST, 1e-10, "explained");
    expectMatNear(m.explained_Y_TotalVariance, arma::mat{100.0 * arma::accu(kSSR) / arma::accu(kSST)}, 1e-10,
                  "explained total");

    // Per-sample statistics from the reference residuals.
    const arma::mat E = kY - kFitted;
    const arma::vec sampleResidual = arma::sum(arma::square(E), 1) / 2.0;
    expectMatNear(m.ySampleResiduals, sampleResidual, 1e-9, "sample residuals");
    const arma::vec distance = arma::sqrt(sampleResidual);
    expectMatNear(m.yDModY, distance / std::sqrt(arma::accu(arma::square(distance))), 1e-9, "distance");
    expectMatNear(m.explained_Y_SampleVariance,
                  100.0 * (1.0 - sampleResidual / (arma::sum(arma::square(kY), 1) / 2.0)), 1e-8, "sample explained");
    arma::mat studentized = E;
    for (arma::uword j = 0; j < 2; ++j)
        studentized.col(j) = (E.col(j) - arma::mean(E.col(j))) / std::sqrt(arma::accu(arma::square(E.col(j) - arma::mean(E.col(j)))) / 7.0);
    expectMatNear(m.StudentizedResiduals, studentized, 1e-8, "studentized");

    // Analysis of variance: model, error and total rows per response.
    ASSERT_EQ(m.AnovaSummary.n_rows, 6u);
    ASSERT_EQ(m.AnovaSummary.n_cols, 5u);
    for (arma::uword j = 0; j < 2; ++j) {
        EXPECT_NEAR(m.AnovaSummary(3 * j, 0), kSSR(j), 1e-9);
        EXPECT_EQ(m.AnovaSummary(3 * j, 1), 3.0);
        EXPECT_NEAR(m.AnovaSummary(3 * j, 3), kF(j), 1e-8 * kF(j));
        EXPECT_NEAR(m.AnovaSummary(3 * j + 1, 0), kSSE(j), 1e-9);
        EXPECT_EQ(m.AnovaSummary(3 * j + 1, 1), 4.0);
        EXPECT_NEAR(m.AnovaSummary(3 * j + 2, 2), kSST(j) / 7.0, 1e-12);
        for (arma::uword row : {3 * j + 1, 3 * j + 2})
            for (arma::uword col : {3u, 4u})
                EXPECT_TRUE(std::isnan(m.AnovaSummary(row, col)));
    }

    // Progress: one step per fold, in the counted form.
    ASSERT_EQ(progress.messages.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(progress.messages[k], "MLR Cross Validation  [ " + std::to_string(k + 1) + " / 3 ]");
        EXPECT_TRUE(progress.replace[k]);
    }
}

// With the intercept on X as it stands (the model dialog's choice), columns
// far from zero against their spread: the slopes' tests and the leverage
// take the ones column into account, as R's lm gives them
// (tests/reference/mlr_uncentred.R). Leaving it out (pinv(X'X), x'(X'X)^-1 x
// + 1/n) makes these t values 6 to 91 % too large and the leverage wrong by
// up to 0.2.
TEST(MLR, InterceptOnUncentredDataMatchesR)
{
    const arma::mat X = fixture("pls2/oliveoil_X.txt"), Y = fixture("pls2/oliveoil_Y.txt");
    MLR_NoCV m;
    ASSERT_EQ(mlr(X, Y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(Y.n_cols), m, true,
                  VLT::CDataPretreat::Center_None, kNoScale),
              VLT::Success);
    // cond([1 X]' [1 X]) is about 1.5e8 here: rounding of about 3e-8 of each
    // value through the pseudo-inverse, 1e-6 leaves a margin for any kernel.
    const double tol = 1e-6;
    expectMatNear(m.BetaCoefficients, fixture("mlr/uncentred_coef.txt").t(), tol, "coefficients");
    expectMatNear(m.tValue, fixture("mlr/uncentred_t.txt"), tol, "t");
    expectMatNear(m.pValue, fixture("mlr/uncentred_p.txt"), tol, "p of t");
    expectMatNear(m.fValueRegresion, fixture("mlr/uncentred_F.txt"), tol, "F");
    expectMatNear(m.pValueRegresion, fixture("mlr/uncentred_pF.txt"), tol, "p of F");
    expectMatNear(m.SampleLeverage, fixture("mlr/uncentred_hat.txt"), tol, "leverage");
    EXPECT_EQ(m.DOF_Residual, 10);
}

TEST(MLR, CrossValidationMatchesIndependentFoldRefits)
{
    const arma::mat expected = refitFolds(kX, kY, kFolds);
    const arma::mat R = kY - expected;
    const arma::rowvec press = arma::sum(arma::square(R), 0);

    // Median centring and scaling change nothing in a fit with an intercept,
    // as long as new samples get the centre that was really subtracted.
    for (CenterMethod c : {kMean, kMedian, VLT::CDataPretreat::Center_Min}) {
        for (ScaleMethod s : {kNoScale, kStd, VLT::CDataPretreat::Scale_MAD}) {
            MLR_Model m;
            ASSERT_EQ(fitCV(kX, kY, m, true, kFolds, c, s), VLT::Success);
            expectMatNear(m.YPredictedValidation, expected, 1e-9, "cv predictions");
            expectMatNear(m.YPredicted, kFitted, 1e-9, "fitted");
            expectMatNear(m.tValue, kSlopeT, 1e-8, "t");
            expectMatNear(m.PRESS_Validation, press, 1e-9, "PRESS");
            expectMatNear(m.RMSE_Validation, arma::sqrt(press / 8.0), 1e-9, "RMSECV");
            expectMatNear(m.Q2Y, 1.0 - press / kSST, 1e-9, "Q2");
            expectMatNear(m.yResidualsValidation, R, 1e-9, "cv residuals");
        }
    }

    // Diagnostics of response 0, from their definitions.
    MLR_Model m;
    ASSERT_EQ(fitCV(kX, kY, m, true, kFolds), VLT::Success);
    const arma::vec y = kY.col(0), yc = expected.col(0);
    const double bias = arma::mean(yc - y);
    const double secv = std::sqrt(arma::accu(arma::square(yc - y - bias)) / 7.0);
    const double slope = arma::accu((y - arma::mean(y)) % (yc - arma::mean(yc))) / arma::accu(arma::square(y - arma::mean(y)));
    const double offset = arma::mean(yc) - slope * arma::mean(y);
    const double corr = arma::accu((y - arma::mean(y)) % (yc - arma::mean(yc)))
                      / std::sqrt(arma::accu(arma::square(y - arma::mean(y))) * arma::accu(arma::square(yc - arma::mean(yc))));
    const arma::mat diag = {{1.0 - kSSE(0) / kSST(0), 1.0 - press(0) / kSST(0), press(0), std::sqrt(press(0) / 8.0),
                             bias, secv, slope, offset, corr}};
    expectMatNear(m.PredictionDiagnostics, diag, 1e-9, "diagnostics");
    EXPECT_TRUE(m.yDModYValidation.is_empty());
    EXPECT_TRUE(m.StandardError.is_empty());
    EXPECT_EQ(m.CVIndex.n_elem, 8u);
    EXPECT_EQ(m.CVType, VLT::CV_Custom);
    EXPECT_EQ(m.KFold, 3);
}

TEST(MLR, NoInterceptMatchesLeastSquaresOnCentredX)
{
    MLR_Model m;
    ASSERT_EQ(fitCV(kX, kY, m, false, kFolds), VLT::Success);
    ASSERT_EQ(m.BetaCoefficients.n_cols, 3u);
    expectMatNear(m.BetaCoefficients, kNoIcB.t(), 1e-10, "B");
    expectMatNear(m.yCent, arma::zeros<arma::rowvec>(2), 0, "yCent");
    expectMatNear(m.YPredicted, kNoIcFitted, 1e-10, "fitted");
    expectMatNear(m.tValue, kNoIcT, 1e-9, "t");
    expectMatNear(m.pValue, kNoIcP, 1e-10, "p");
    expectMatNear(m.fValueRegresion, kNoIcF, 1e-9, "F");
    expectMatNear(m.pValueRegresion, kNoIcPF, 1e-10, "p of F");
    EXPECT_EQ(m.DOF_Residual, 5);
    EXPECT_EQ(m.DOF_Total, 8);
    expectMatNear(m.YPredictedValidation, refitFolds(kX, kY, kFolds, false), 1e-9, "cv predictions");

    // An independent solve of the same system.
    const arma::mat Xc = kX.each_row() - arma::mean(kX, 0);
    expectMatNear(m.BetaCoefficients.t(), arma::solve(Xc, kY), 1e-10, "solve");
}

TEST(MLR, ResponseWeightsKeepOneScale)
{
    const arma::rowvec w = {2.0, 0.5};
    MLR_Model weighted, plain;
    ASSERT_EQ(fitCV(kX, kY, weighted, true, kFolds, kMean, kNoScale, w), VLT::Success);
    ASSERT_EQ(fitCV(kX, kY, plain, true, kFolds), VLT::Success);

    const arma::mat Yw = kY.each_row() % w;
    expectMatNear(weighted.YPredicted, kFitted.each_row() % w, 1e-10, "fitted on weighted scale");
    // Residuals compare like with like: the weighted responses.
    expectMatNear(weighted.yResiduals, Yw - weighted.YPredicted, 1e-12, "residuals");
    expectMatNear(weighted.yResiduals, plain.yResiduals.each_row() % w, 1e-9, "scaled residuals");
    expectMatNear(weighted.YPredictedErrorValidation, plain.YPredictedErrorValidation.each_row() % w, 1e-9,
                  "scaled cv residuals");
    expectMatNear(weighted.R2Y, plain.R2Y, 1e-10, "R2 unchanged");
    expectMatNear(weighted.Q2Y, plain.Q2Y, 1e-10, "Q2 unchanged");
    expectMatNear(weighted.tValue, plain.tValue, 1e-9, "t unchanged");

    MLR_Validation v;
    ASSERT_EQ(mlr4new(kX, kY, weighted, v), VLT::Success);
    expectMatNear(v.YPredicted, weighted.YPredicted, 1e-10, "validation prediction");
    expectMatNear(v.YPredictedError, weighted.yResiduals, 1e-10, "validation error");
}

TEST(MLR, PredictionReproducesCalibration)
{
    for (CenterMethod c : {kMean, kMedian}) {
        for (bool intercept : {true, false}) {
            MLR_Model m;
            ASSERT_EQ(fitCV(kX, kY, m, intercept, kFolds, c, kStd), VLT::Success);
            MLR_Prediction pred;
            ASSERT_EQ(mlr4new(kX, m, pred), VLT::Success);
            expectMatNear(pred.YPredicted, m.YPredicted, 1e-10, "prediction");
            EXPECT_EQ(pred.bIntercept, intercept);
            EXPECT_EQ(pred.CenterMethod, c);
            EXPECT_EQ(pred.ScaleMethod, kStd);
            MLR_Validation val;
            ASSERT_EQ(mlr4new(kX, kY, m, val), VLT::Success);
            expectMatNear(val.YPredictedError, m.yResiduals, 1e-10, "validation");
        }
    }
    // New samples: the raw least-squares model applied to them.
    MLR_Model m;
    ASSERT_EQ(fitCV(kX, kY, m, true, kFolds, kMedian, kStd), VLT::Success);
    const arma::mat Xnew = {{2.5, 3.5, 1.0}, {9.0, 1.0, 0.0}};
    MLR_Prediction pred;
    ASSERT_EQ(mlr4new(Xnew, m, pred), VLT::Success);
    expectMatNear(pred.YPredicted, arma::join_rows(arma::ones(2), Xnew) * kRawB, 1e-10, "new samples");
}

TEST(MLR, PredictionRefusesMismatchedSizes)
{
    MLR_Model m;
    ASSERT_EQ(fitCV(kX, kY, m, true, kFolds), VLT::Success);
    MLR_Prediction pred;
    EXPECT_EQ(mlr4new(arma::join_rows(kX, kX.col(0)), m, pred), VLT::BadInput);
    EXPECT_TRUE(pred.YPredicted.is_empty());
    EXPECT_EQ(mlr4new(kX.col(0), m, pred), VLT::BadInput);
    EXPECT_EQ(mlr4new(arma::mat(0, 3), m, pred), VLT::BadInput);
    MLR_Validation val;
    EXPECT_EQ(mlr4new(kX, kY.col(0), m, val), VLT::BadInput);
    EXPECT_TRUE(val.YPredicted.is_empty() && val.YPredictedError.is_empty());
    EXPECT_EQ(mlr4new(kX, kY.rows(0, 6), m, val), VLT::BadInput);
}

TEST(MLR, ArgumentChecksLeaveTheRecord)
{
    struct Case { const char* what; arma::mat X; arma::mat Y; arma::rowvec xw; arma::rowvec yw; bool intercept;
                  arma::Col<unsigned int> folds; };
    const arma::mat X4 = kX.rows(0, 3), Y4 = kY.rows(0, 3);
    const Case cases[] = {
        {"one predictor", kX.col(0), kY, arma::ones<arma::rowvec>(1), kUnitY, true, kFolds},
        {"n = p", kX.cols(0, 2).rows(0, 2), kY.rows(0, 2), kUnitX, kUnitY, false, {0, 1, 0}},
        {"n = p + 1 with intercept", X4, Y4, kUnitX, kUnitY, true, {0, 1, 0, 1}},
        {"x weights", kX, kY, arma::ones<arma::rowvec>(2), kUnitY, true, kFolds},
        {"y weights", kX, kY, kUnitX, arma::ones<arma::rowvec>(3), true, kFolds},
        {"Y rows", kX, kY.rows(0, 6), kUnitX, kUnitY, true, kFolds},
        {"no responses", kX, arma::mat(8, 0), kUnitX, arma::rowvec(), true, kFolds},
        {"one fold", kX, kY, kUnitX, kUnitY, true, arma::Col<unsigned int>(8, arma::fill::zeros)},
        {"fold length", kX, kY, kUnitX, kUnitY, true, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        MLR_Model m;
        m.DOF_Model = 77;
        VLT_VeltraneDLL_Control_Data control;
        EXPECT_EQ(mlr(c.X, c.Y, c.xw, c.yw, m, c.intercept, VLT::CV_Custom, VLT::CV_Y_Original, 2, 1, c.folds,
                      kMean, kNoScale, control, nullptr, nullptr),
                  VLT::BadInput)
            << c.what;
        EXPECT_EQ(m.DOF_Model, 77) << c.what;
        EXPECT_TRUE(m.BetaCoefficients.is_empty()) << c.what;
    }

    // n = p + 1 without the intercept is a valid fit.
    MLR_NoCV fit;
    EXPECT_EQ(mlr(X4, Y4, kUnitX, kUnitY, fit, false, kMean, kNoScale), VLT::Success);
    EXPECT_EQ(fit.DOF_Residual, 1);
    MLR_NoCV untouched;
    EXPECT_EQ(mlr(X4, Y4, kUnitX, kUnitY, untouched, true, kMean, kNoScale), VLT::BadInput);
    EXPECT_TRUE(untouched.YPredicted.is_empty());
}

TEST(MLR, FoldValuesNeedNotBeConsecutive)
{
    // Two folds of four leave four training rows: enough without the intercept.
    const arma::Col<unsigned int> folds = {9, 5, 5, 9, 5, 9, 5, 9};
    MLR_Model m;
    Progress progress;
    ASSERT_EQ(fitCV(kX, kY, m, false, folds, kMean, kNoScale, kUnitY, &progress), VLT::Success);
    expectMatNear(m.YPredictedValidation, refitFolds(kX, kY, folds, false), 1e-9, "cv predictions");
    ASSERT_EQ(progress.messages.size(), 2u);
    EXPECT_EQ(progress.messages[1], "MLR Cross Validation  [ 2 / 2 ]");
}

TEST(MLR, StopAndFailedFolds)
{
    // Stop set before the call: nothing is fitted or reported.
    {
        VLT_VeltraneDLL_Control_Data control;
        control.stop = true;
        Progress progress;
        MLR_Model m;
        m.DOF_Model = 77;
        EXPECT_EQ(fitCV(kX, kY, m, true, kFolds, kMean, kNoScale, kUnitY, &progress, &control), VLT::Stopped);
        EXPECT_TRUE(progress.messages.empty());
        EXPECT_EQ(m.DOF_Model, 77);
    }
    // Stop during the run.
    {
        VLT_VeltraneDLL_Control_Data control;
        Progress progress;
        progress.stopAfterFirst = &control;
        MLR_Model m;
        EXPECT_EQ(fitCV(kX, kY, m, true, kFolds, kMean, kNoScale, kUnitY, &progress, &control), VLT::Stopped);
        EXPECT_EQ(progress.messages.size(), 1u);
        EXPECT_TRUE(m.YPredicted.is_empty());
    }
    // Two folds of 4: each training set is too small for 3 predictors and an intercept.
    {
        MLR_Model m;
        EXPECT_EQ(fitCV(kX, kY, m, true, arma::Col<unsigned int>{0, 1, 0, 1, 0, 1, 0, 1}), VLT::Failed);
        EXPECT_TRUE(m.YPredicted.is_empty());
    }
}

// One table in three units: least squares fits it the same way in each,
// scaled. A ones column beside X set the pseudo-inverse's cut by its own
// size: in units of 1e-9 X fell under it and only the mean was fitted (RMSE
// of the mean's 2.7 where least squares gives 0.28), in units of 1e9 the
// intercept went instead.
TEST(MLR, FitDoesNotDependOnUnits)
{
    arma::arma_rng::set_seed(160);
    const arma::uword n = 150, p = 10;
    const arma::mat X = arma::randn(n, p);
    const arma::mat Y = 5.0 + 1.5 * X.col(1) - 2.0 * X.col(4) + 0.7 * X.col(7) + 0.3 * arma::randn(n);
    const arma::mat Xnew = arma::randn(4, p);
    const arma::Col<unsigned int> folds = cyclicFolds(n, 5);
    const arma::rowvec unitY = arma::ones<arma::rowvec>(1);
    const arma::rowvec xMean = arma::mean(X, 0);
    const arma::mat Xc = X.each_row() - xMean;

    // References on the unit scale. With the intercept [1 X] gives every
    // centring the same slopes; the intercept then sits at the centre.
    struct Case
    {
        const char* what;
        bool intercept;
        CenterMethod centre;
        arma::mat design;
        arma::rowvec centreRow;
    };
    const Case cases[] = {
        {"intercept, mean centring", true, kMean, arma::join_rows(arma::ones(n), X), xMean},
        {"intercept, no centring", true, VLT::CDataPretreat::Center_None, arma::join_rows(arma::ones(n), X),
         arma::zeros<arma::rowvec>(p)},
        {"no intercept, mean centring", false, kMean, Xc, xMean},
    };
    for (const Case& c : cases) {
        const QRFit ref = qrFit(c.design, Y);
        const double tol = solveTolerance(arma::cond(c.design));
        const arma::uword first = c.intercept ? 1 : 0;
        const arma::mat slopes = ref.B.rows(first, first + p - 1);
        arma::mat coefficients = slopes;
        if (c.intercept)
            coefficients = arma::join_cols(ref.B.row(0) + c.centreRow * slopes, slopes);
        const arma::mat fitted = c.design * ref.B;
        const double sse = arma::accu(arma::square(Y - fitted));
        const int dof = static_cast<int>(n - p - first);
        const arma::vec t = slopes / (arma::sqrt(ref.covarianceDiagonal.rows(first, first + p - 1))
                                      * std::sqrt(sse / dof));
        const arma::vec leverage =
            c.intercept ? ref.hat : arma::vec(ref.hat + static_cast<double>(1.0f / static_cast<float>(n)));
        const arma::mat cv = refitFolds(X, Y, folds, c.intercept);
        const arma::mat newX = c.intercept ? arma::mat(Xnew) : arma::mat(Xnew.each_row() - xMean);
        const arma::mat predicted = c.intercept ? arma::mat(arma::join_rows(arma::ones(4), newX) * ref.B)
                                                : arma::mat(newX * ref.B);

        for (double scale : {1.0, 1e-9, 1e9}) {
            char unit[16];
            std::snprintf(unit, sizeof unit, "%g", scale);
            const std::string what = std::string(c.what) + ", scale " + unit;
            MLR_Model m;
            ASSERT_EQ(fitCV(X * scale, Y * scale, m, c.intercept, folds, c.centre, kNoScale, unitY), VLT::Success)
                << what;
            // Every number compared on the unit scale; slopes and t are unit-free.
            arma::mat b = m.BetaCoefficients.t();
            if (c.intercept)
                b.row(0) /= scale;
            expectMatNear(b, coefficients, tol, (what + ": coefficients").c_str());
            expectMatNear(m.YPredicted / scale, fitted, tol, (what + ": fitted").c_str());
            expectMatNear(m.RMSE_Calibration / scale, arma::mat{std::sqrt(sse / n)}, tol, (what + ": RMSE").c_str());
            expectMatNear(m.SampleLeverage, leverage, tol, (what + ": leverage").c_str());
            expectMatNear(m.tValue, t.t(), tol, (what + ": t").c_str());
            expectMatNear(m.YPredictedValidation / scale, cv, tol, (what + ": cv predictions").c_str());
            MLR_Prediction pred;
            ASSERT_EQ(mlr4new(Xnew * scale, m, pred), VLT::Success) << what;
            expectMatNear(pred.YPredicted / scale, predicted, tol, (what + ": new samples").c_str());
            if (c.intercept) {
                arma::mat B;
                ASSERT_EQ(Apply(X * scale, Y * scale, B, true), VLT::Success) << what;
                B.row(0) /= scale;
                expectMatNear(B, ref.B, tol, (what + ": Apply").c_str());
            }
        }
    }
}

// Columns that copy others or span less than their number: the fit returns
// with the minimum-norm slopes in units of each column's spread (no
// column's units choose among the fits), and what a user reads (fitted
// values, leverage, cross-validated and new predictions) is the fit on a
// basis Xb of the same column space, X = Xb M: with S the centred column
// lengths of X and N = M S^-1, slopes S^-1 N'(NN')^-1 g from the basis's g;
// leverage the hat diagonal of the basis design.
TEST(MLR, CollinearColumnsGiveTheMinimumNormFit)
{
    struct Case
    {
        const char* what;
        arma::mat basis;    // n x r, full column rank
        arma::mat M;        // r x p, full row rank
        arma::mat Y;
        arma::mat newBasis;
        arma::Col<unsigned int> folds;
    };
    std::vector<Case> cases;
    {
        // Integers, columns 20..29 copying 0..9.
        arma::arma_rng::set_seed(2029);
        const arma::mat Xb = arma::randi<arma::mat>(60, 20, arma::distr_param(0, 9));
        const arma::mat M = arma::join_rows(arma::eye(20, 20), arma::eye(20, 10));
        const arma::mat Y = Xb.col(0) + 2.0 * Xb.col(3) - Xb.col(12) + arma::randn(60);
        cases.push_back({"copied columns", Xb, M, Y, arma::randi<arma::mat>(3, 20, arma::distr_param(0, 9)),
                         cyclicFolds(60, 5)});
    }
    {
        // Columns 10..24 of rank 9.
        arma::arma_rng::set_seed(9);
        const arma::mat Xb = arma::randn(80, 19);
        arma::mat M(19, 25, arma::fill::zeros);
        M.submat(0, 0, 9, 9) = arma::eye(10, 10);
        M.submat(10, 10, 18, 24) = arma::randn(9, 15);
        const arma::mat Y = arma::join_rows(Xb.col(2) - Xb.col(14) + 0.5 * arma::randn(80), 3.0 + Xb.col(11) + 0.1 * arma::randn(80));
        cases.push_back({"rank 9 from column 10", Xb, M, Y, arma::randn(3, 19), cyclicFolds(80, 4)});
    }
    {
        // A tall table, 400 x 30 of rank 20, factored through a sketch of its rows.
        arma::arma_rng::set_seed(169);
        const arma::mat Xb = arma::randn(400, 20);
        const arma::mat M = arma::join_rows(arma::eye(20, 20), arma::randn(20, 10));
        const arma::mat Y = 2.0 + Xb.col(1) - 0.5 * Xb.col(7) + 0.3 * arma::randn(400);
        cases.push_back({"tall, rank 20 of 30", Xb, M, Y, arma::randn(3, 20), cyclicFolds(400, 10)});
    }
    {
        // Tall and of full rank, two columns alike to 1e-4 of their spread.
        arma::arma_rng::set_seed(1690);
        arma::mat Xb = arma::randn(400, 12);
        Xb.col(11) = Xb.col(10) + 1e-4 * arma::randn(400);
        const arma::mat Y = 1.0 + Xb.col(0) + 50.0 * (Xb.col(11) - Xb.col(10)) + 0.2 * arma::randn(400);
        cases.push_back({"tall, two columns alike", Xb, arma::eye(12, 12), Y, arma::randn(3, 12), cyclicFolds(400, 10)});
    }
    // Third column twice the first, on the small table.
    cases.push_back({"a doubled column", kX.cols(0, 1), arma::mat{{1.0, 0.0, 2.0}, {0.0, 1.0, 0.0}}, kY,
                     arma::mat{{2.5, 3.5}, {9.0, 1.0}}, kFolds});

    for (const Case& c : cases) {
        const arma::mat X = c.basis * c.M, Xnew = c.newBasis * c.M;
        const arma::uword n = X.n_rows, p = X.n_cols, r = c.basis.n_cols, k = c.newBasis.n_rows;
        const arma::rowvec basisMean = arma::mean(c.basis, 0);
        const double conditionM = arma::cond(c.M);
        for (bool intercept : {true, false}) {
            const std::string what = std::string(c.what) + (intercept ? ", intercept" : ", no intercept");
            const arma::mat design = intercept ? arma::mat(arma::join_rows(arma::ones(n), c.basis))
                                               : arma::mat(c.basis.each_row() - basisMean);
            const QRFit ref = qrFit(design, c.Y);
            // X's own condition is at most the basis's times M's.
            const double tol = solveTolerance(arma::cond(design) * conditionM);
            const arma::uword first = intercept ? 1 : 0;
            const arma::mat g = ref.B.rows(first, first + r - 1);
            const arma::rowvec S = arma::sqrt(arma::sum(arma::square(X.each_row() - arma::mean(X, 0)), 0));
            const arma::mat N = c.M.each_row() / S;
            const arma::mat minimumNorm = (N.t() * arma::solve(N * N.t(), g)).eval().each_col() / S.t();
            const arma::mat newDesign = intercept ? arma::mat(arma::join_rows(arma::ones(k), c.newBasis))
                                                  : arma::mat(c.newBasis.each_row() - basisMean);
            const arma::vec leverage =
                intercept ? ref.hat : arma::vec(ref.hat + static_cast<double>(1.0f / static_cast<float>(n)));

            MLR_Model m;
            int rc = VLT::Failed;
            EXPECT_NO_THROW(rc = fitCV(X, c.Y, m, intercept, c.folds, kMean, kNoScale,
                                       arma::ones<arma::rowvec>(c.Y.n_cols)))
                << what;
            ASSERT_EQ(rc, VLT::Success) << what;
            expectMatNear(m.BetaCoefficients.cols(first, first + p - 1).t(), minimumNorm, tol,
                          (what + ": slopes").c_str());
            if (intercept)
                expectMatNear(m.BetaCoefficients.col(0).t(), ref.B.row(0) + basisMean * g, tol,
                              (what + ": intercepts").c_str());
            expectMatNear(m.YPredicted, design * ref.B, tol, (what + ": fitted").c_str());
            expectMatNear(m.SampleLeverage, leverage, tol, (what + ": leverage").c_str());
            EXPECT_TRUE(m.tValue.is_finite()) << what;
            EXPECT_EQ(m.DOF_Model, static_cast<int>(r)) << what;
            EXPECT_EQ(m.DOF_Residual, static_cast<int>(n - r - first)) << what;
            expectMatNear(m.YPredictedValidation, refitFolds(c.basis, c.Y, c.folds, intercept), tol,
                          (what + ": cv predictions").c_str());
            MLR_Prediction pred;
            ASSERT_EQ(mlr4new(Xnew, m, pred), VLT::Success) << what;
            expectMatNear(pred.YPredicted, newDesign * ref.B, tol, (what + ": new samples").c_str());
            if (intercept) {
                arma::mat B;
                ASSERT_EQ(Apply(X, c.Y, B, true), VLT::Success) << what;
                expectMatNear(B.rows(1, p), minimumNorm, tol, (what + ": Apply slopes").c_str());
                expectMatNear(B.row(0), ref.B.row(0), tol, (what + ": Apply intercept").c_str());
            }
        }
    }

    // A constant column among the others is collinear with the intercept.
    // Centring leaves zeros or rounding in it, which the decomposition can
    // turn into a slope and a test made of rounding errors. Its slope is 0 and
    // its test undefined, and the rest is the fit without it.
    const arma::mat withConstant = arma::join_rows(kX.col(0), arma::vec(8, arma::fill::value(0.1)), kX.cols(1, 2));
    const arma::Col<unsigned int> fourFolds = cyclicFolds(8, 4);  // six training rows for four columns
    const arma::uvec others = {0, 2, 3};
    for (CenterMethod c : {kMean, VLT::CDataPretreat::Center_None}) {
        for (ScaleMethod s : {kNoScale, kStd}) {
            MLR_Model m;
            ASSERT_EQ(fitCV(withConstant, kY, m, true, fourFolds, c, s), VLT::Success);
            // Unit-free checks: whatever the scaling, the fit is that of kX.
            EXPECT_TRUE(arma::all(m.BetaCoefficients.col(2) == 0.0));
            expectMatNear(m.YPredicted, kFitted, 1e-10, "constant column: fitted");
            expectMatNear(m.SampleLeverage, kHat.t(), 1e-10, "constant column: leverage");
            expectMatNear(m.YPredictedValidation, refitFolds(kX, kY, fourFolds), 1e-9, "constant column: cv");
            EXPECT_TRUE(m.tValue.cols(others).is_finite());
            EXPECT_TRUE(m.tValue.col(1).has_nan());
            if (s == kNoScale)
                expectMatNear(m.BetaCoefficients.cols(others + 1), kRawB.rows(1, 3).t(), 1e-10,
                              "constant column: slopes");
        }
    }
}

// A tall, nearly collinear table is factored through a sketch of its rows,
// in row blocks whose shapes follow from the table alone, BLAS on one thread
// in each: the fit and the folds are the same to the last digit on one
// thread and on eight, whatever BLAS's own thread count.
TEST(MLR, TallCollinearFitIsTheSameOnAnyThreadCount)
{
    arma::arma_rng::set_seed(1691);
    const arma::uword n = 4000, p = 100;
    arma::mat Q, R;
    arma::qr_econ(Q, R, arma::mat(arma::randn(p, p)));
    const arma::vec s = arma::exp10(arma::linspace<arma::vec>(0.0, -8.0, p));
    const arma::mat X = arma::mat(arma::randn(n, p)) * (Q * arma::diagmat(s) * Q.t());
    const arma::mat Y = 2.0 + 5.0 * X.col(0) + arma::randn(n);
    MLR_Model m[2];
    for (int t = 0; t < 2; ++t) {
        const unsigned short saved = gOpenMP_core_num.load();
        gOpenMP_core_num = t == 0 ? 1 : 8;
        int rc = VLT::Failed;
        {
            const ManyBlasThreads blas(t == 0 ? 1 : 8);
            rc = fitCV(X, Y, m[t], true, cyclicFolds(n, 5), kMean, kNoScale, arma::ones<arma::rowvec>(1));
        }
        gOpenMP_core_num = saved;
        ASSERT_EQ(rc, VLT::Success);
    }
    // Directions were cut: the solve went by decomposition.
    EXPECT_LT(m[0].DOF_Model, static_cast<int>(p));
    EXPECT_EQ(m[0].DOF_Model, m[1].DOF_Model);
    for (const auto& pair : {std::make_pair(&m[0].BetaCoefficients, &m[1].BetaCoefficients),
                             std::make_pair(&m[0].YPredicted, &m[1].YPredicted),
                             std::make_pair(&m[0].SampleLeverage, &m[1].SampleLeverage),
                             std::make_pair(&m[0].YPredictedValidation, &m[1].YPredictedValidation)})
        EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 0.0));
}

// Tables against R's lm (tests/reference/mlr_lm_tables.R): columns in units
// 1e-6 and 1e6 of the others, columns copying others (one of them in 1e6),
// an offset column beside an exactly zero one and one in 1e8, a 45 x 40
// table, and two columns correlated to 1 - 5e-9 beside one in 1e6. Whether a column or a direction is solved on must not follow its
// units: the fit dropped the 1e-6 column (its slope 0 where lm gives
// -1.9e6, s 2.1 where lm gives 0.20), and collinear columns kept their
// degrees of freedom, so that s, F and every test differed from lm's. Each
// table is fitted with and without scaling and at whole-table scales 1e-9
// and 1e9, where every number is the same on the unit scale.
// Two more tables sit far from zero beside a small spread, their centred
// values holding 7 to 8 digits (tests/reference/mlr_offset_tables.R, lm on
// the centred columns; numpy's and scikit-learn's fits beside it,
// mlr_offset_tables.py): 120 x 40 of 1e6 + 0.01 randn, where every column
// was taken as constant and the fit was the mean (RMSE 3.28 where lm, numpy
// and scikit-learn give 0.234), and a column 1e6 + 1e-3 randn, whose slope
// was 0 where lm gives 1022.
// p values as small as 1e-76 are compared by their relative size: taken as
// 1 - cdf they came out 0.
TEST(MLR, MatchesLmWhateverTheUnitsAndRank)
{
    struct Table
    {
        const char* name;
        arma::uvec identified;  // slopes lm and a minimum-norm fit share: columns outside any collinearity
        bool peers;             // numpy's and scikit-learn's fits stored beside lm's
    };
    const Table tables[] = {
        {"units", {0, 1, 2, 3, 4, 5}, false},
        {"collinear", {0, 3, 5}, false},
        {"offset", {0, 1, 3, 4}, false},
        {"wide", arma::regspace<arma::uvec>(0, 39), false},
        {"correlated", {0, 1, 2, 3}, false},
        {"spread", arma::regspace<arma::uvec>(0, 39), true},
        {"thin", {0, 1, 2, 3}, true},
    };
    for (const Table& table : tables) {
        const std::string base = std::string("mlr/lm/") + table.name;
        const arma::mat X = fixture(base + "_X.txt"), y = fixture(base + "_y.txt"), Xnew = fixture(base + "_Xnew.txt");
        const arma::Col<unsigned int> folds = arma::conv_to<arma::Col<unsigned int>>::from(fixture(base + "_folds.txt"));
        const arma::uword n = X.n_rows, p = X.n_cols;
        // lm's slopes in units of each column's spread.
        const arma::mat Xc = X.each_row() - arma::mean(X, 0);
        const arma::rowvec spread = arma::sqrt(arma::sum(arma::square(Xc), 0));

        for (bool intercept : {true, false}) {
            const std::string which = base + (intercept ? "_ic" : "_noic");
            const arma::mat stats = fixture(which + "_stats.txt"), slopes = fixture(which + "_slopes.txt");
            // Rounding of a solve on the columns scaled to unit length grows
            // with eps kappa^2 of the columns lm keeps; a column's values are
            // rounded to eps of their own size, which centring leaves at eps
            // times own size over spread (1e4 on the offset column).
            const arma::uvec kept = arma::find_finite(slopes.col(0));
            const arma::rowvec own = arma::sqrt(arma::sum(arma::square(X), 0));
            const double offset = std::max(1.0, arma::rowvec(own.cols(kept) / spread.cols(kept)).max());
            const double tol = offset * solveTolerance(arma::cond(Xc.cols(kept).eval().each_row() / spread.cols(kept)));
            const arma::mat rows = fixture(which + "_rows.txt"), predicted = fixture(which + "_new.txt");
            const double sigma = stats(0), F = stats(1), pF = stats(4);
            const int dofModel = static_cast<int>(stats(2)), dofResidual = static_cast<int>(stats(3));
            const arma::vec leverage =
                intercept ? arma::vec(rows.col(0)) : arma::vec(rows.col(0) + static_cast<double>(1.0f / static_cast<float>(n)));
            std::vector<CenterMethod> centrings = {kMean};
            if (intercept)
                centrings.push_back(VLT::CDataPretreat::Center_None);
            for (CenterMethod centre : centrings) {
                for (ScaleMethod scaling : {kNoScale, kStd}) {
                    for (double scale : {1.0, 1e-9, 1e9}) {
                        char what[160];
                        std::snprintf(what, sizeof what, "%s, centring %d, scaling %d, scale %g", which.c_str(),
                                      static_cast<int>(centre), static_cast<int>(scaling), scale);
                        const std::string w = what;
                        MLR_Model m;
                        ASSERT_EQ(fitCV(X * scale, y * scale, m, intercept, folds, centre, scaling,
                                        arma::ones<arma::rowvec>(1)),
                                  VLT::Success)
                            << w;
                        EXPECT_EQ(m.DOF_Model, dofModel) << w;
                        EXPECT_EQ(m.DOF_Residual, dofResidual) << w;
                        expectMatNear(arma::sqrt(m.MSE) / scale, arma::mat{sigma}, tol, (w + ": s").c_str());
                        EXPECT_NEAR(m.fValueRegresion(0), F, tol * F) << w;
                        // A p value's relative error is at most (nu1 + nu2) / 2
                        // times F's (the log-derivative of the upper tail), twice
                        // that for the second order; a t test's at most nu times t's.
                        EXPECT_NEAR(m.pValueRegresion(0), pF, std::min(tol, (dofModel + dofResidual) * tol * pF)) << w;
                        const arma::uword first = intercept ? 1 : 0;
                        const arma::rowvec b = m.BetaCoefficients.cols(first, first + p - 1) / m.xScale;
                        for (arma::uword j : table.identified) {
                            EXPECT_NEAR(b(j) * spread(j), slopes(j, 0) * spread(j),
                                        tol * std::max(1.0, std::fabs(slopes(j, 0) * spread(j))))
                                << w << ": slope " << j;
                            EXPECT_NEAR(m.tValue(j), slopes(j, 1), tol * std::max(1.0, std::fabs(slopes(j, 1))))
                                << w << ": t " << j;
                            EXPECT_NEAR(m.pValue(j), slopes(j, 2), std::min(tol, 2.0 * dofResidual * tol * slopes(j, 2)))
                                << w << ": p " << j;
                        }
                        expectMatNear(m.SampleLeverage, leverage, tol, (w + ": leverage").c_str());
                        expectMatNear(m.YPredicted / scale, rows.col(1), tol, (w + ": fitted").c_str());
                        expectMatNear(m.YPredictedValidation / scale, rows.col(2), tol, (w + ": left out").c_str());
                        MLR_Prediction pred;
                        ASSERT_EQ(mlr4new(Xnew * scale, m, pred), VLT::Success) << w;
                        expectMatNear(pred.YPredicted / scale, predicted, tol, (w + ": new rows").c_str());
                        if (table.peers) {
                            // numpy's line, then scikit-learn's: RMSE of the fit, then the slopes.
                            const arma::mat peers = fixture(which + "_peers.txt");
                            for (arma::uword k = 0; k < peers.n_rows; ++k) {
                                const char* who = k == 0 ? ": numpy" : ": scikit-learn";
                                EXPECT_NEAR(m.RMSE_Calibration(0) / scale, peers(k, 0), tol * peers(k, 0)) << w << who;
                                for (arma::uword j = 0; j < p; ++j)
                                    EXPECT_NEAR(b(j) * spread(j), peers(k, 1 + j) * spread(j),
                                                tol * std::max(1.0, std::fabs(peers(k, 1 + j) * spread(j))))
                                        << w << who << " slope " << j;
                            }
                        }
                    }
                }
            }
            // The bare solve: with the intercept on X as it stands, without it on X centred.
            arma::mat B;
            const arma::mat& Xa = intercept ? X : Xc;
            ASSERT_EQ(Apply(Xa, y, B, intercept), VLT::Success) << which;
            const arma::uword first = intercept ? 1 : 0;
            for (arma::uword j : table.identified) {
                EXPECT_NEAR(B(first + j) * spread(j), slopes(j, 0) * spread(j),
                            tol * std::max(1.0, std::fabs(slopes(j, 0) * spread(j))))
                    << which << ": Apply slope " << j;
            }
            if (intercept) {
                EXPECT_NEAR(B(0), stats(5), tol * std::max(1.0, std::fabs(stats(5)))) << which << ": Apply intercept";
            }
            const arma::mat design = intercept ? arma::mat(arma::join_rows(arma::ones(n), Xa)) : Xa;
            expectMatNear(design * B, rows.col(1), tol, (which + ": Apply fitted").c_str());
        }
    }
}

TEST(MLRApply, BareLeastSquares)
{
    arma::mat B;
    ASSERT_EQ(Apply(kX, kY, B, true), VLT::Success);
    expectMatNear(B, kRawB, 1e-10, "with intercept");
    ASSERT_EQ(Apply(kX, kY, B, false), VLT::Success);
    expectMatNear(B, arma::solve(kX, kY), 1e-10, "without intercept");

    ASSERT_EQ(Apply(kX.rows(0, 3), kY.rows(0, 3), B, true), VLT::Success);
    EXPECT_EQ(B.n_rows, 4u);
    EXPECT_EQ(B.n_cols, 2u);

    struct Case { arma::mat X; arma::mat Y; };
    const Case cases[] = {
        {kX.rows(0, 2), kY.rows(0, 2)},  // square X
        {kX, kY.rows(0, 6)},
        {kX, arma::mat(8, 0)},
        {arma::mat(0, 3), arma::mat(0, 2)},
    };
    for (const Case& c : cases) {
        B.ones(2, 2);
        EXPECT_EQ(Apply(c.X, c.Y, B, true), VLT::BadInput);
        EXPECT_TRUE(B.is_empty());
    }
}

namespace {

// How far the t value of a slope, computed in double by any stable route,
// may be from the exact one at a fit whose residual e is small beside y: the
// residuals are y less the fit, each rounded by (k + 2) eps times the size
// of the terms it is made of (ya, the norm of |y| + |A| |b|), which leaves s
// off by that over |e| (s is stationary in the coefficients, whose own
// rounding moves it in the second order only); the slope is off by eps
// kappa of the same terms, which over its standard error is eps kappa
// sqrt(dof) ya / |e|; the diagonal of the inverse cross product by eps
// kappa^2. Twice that for two such routes (this one and lm's).
double nearExactTolerance(double t, double ya, double residualNorm, double kappa, arma::uword k, int dof)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const double terms = 2.0 * static_cast<double>(k + 2) * eps;
    return terms * ((ya / residualNorm) * (kappa * std::sqrt(static_cast<double>(dof)) + std::fabs(t))
                    + std::fabs(t) * kappa * kappa);
}

// The norm of |y| + |A| |b| over the rows, A the design of the fit.
double termSize(const arma::mat& A, const arma::vec& b, const arma::vec& y)
{
    return arma::norm(arma::abs(y) + arma::abs(A) * arma::abs(b), 2);
}

// The condition of A with its columns scaled to unit length.
double scaledCondition(const arma::mat& A)
{
    arma::mat Z = A;
    Z.each_row() /= arma::sqrt(arma::sum(arma::square(A), 0));
    return arma::cond(Z);
}

} // namespace

// Near exact fits (tests/reference/mlr_near_exact.R): y = 1 + x0 + 0.5 x1 +
// sigma (0.8 x3 + e) on 40 x 4, sigma 1e-6 to 1e-12 of y's spread. s, the t
// and the p values of the slopes equal lm's within what rounding leaves of
// them, in the fit and in the fit of a cross-validated run. s was taken as
// sqrt((1 - R2) SST / dof), where 1 - R2 cancels: at 1e-8 the t of the
// column of no effect was 0.2122 for lm's 0.2581, at 1e-9 it was -inf, and
// its p value 0.
TEST(MLR, NearExactFitsTestTheirSlopesAsLmDoes)
{
    const arma::mat X = fixture("mlr/lm/nearexact_X.txt"), Y = fixture("mlr/lm/nearexact_y.txt");
    const arma::mat lm = fixture("mlr/lm/nearexact_lm.txt");
    const arma::uword n = X.n_rows, p = X.n_cols;
    ASSERT_EQ(lm.n_rows, Y.n_cols);
    const arma::mat A = arma::join_rows(arma::ones(n), X);
    const double kappa = scaledCondition(arma::join_rows(arma::ones(n), X.each_row() - arma::mean(X, 0)));
    const int dof = static_cast<int>(n - p - 1);
    const arma::Col<unsigned int> folds = cyclicFolds(n, 5);
    for (arma::uword level = 0; level < Y.n_cols; ++level) {
        const arma::vec y = Y.col(level);
        const double s = lm(level, 0);
        const double residualNorm = s * std::sqrt(static_cast<double>(dof));
        for (const bool crossValidated : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (crossValidated ? ", cross-validated run" : ", fit"));
            MLR_NoCV fit;
            MLR_Model run;
            if (crossValidated)
                ASSERT_EQ(fitCV(X, y, run, true, folds, kMean, kNoScale, arma::ones<arma::rowvec>(1)), VLT::Success);
            else
                ASSERT_EQ(mlr(X, y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(1), fit, true, kMean,
                              kNoScale),
                          VLT::Success);
            const arma::mat& beta = crossValidated ? run.BetaCoefficients : fit.BetaCoefficients;
            const arma::mat& t = crossValidated ? run.tValue : fit.tValue;
            const arma::mat& pv = crossValidated ? run.pValue : fit.pValue;
            const double mse = crossValidated ? run.MSE(0) : fit.MSE(0);
            ASSERT_EQ(t.n_cols, p);
            const double ya = termSize(A, beta.row(0).t(), y);
            EXPECT_NEAR(std::sqrt(mse), s, nearExactTolerance(0.0, ya, residualNorm, kappa, p, dof) * s);
            for (arma::uword j = 0; j < p; ++j) {
                const double tLm = lm(level, 1 + j), pLm = lm(level, 1 + p + j), density = lm(level, 1 + 2 * p + j);
                const double tol = nearExactTolerance(tLm, ya, residualNorm, kappa, p, dof);
                EXPECT_NEAR(t(j), tLm, tol) << "t of column " << j;
                // P(|T| > t) moves by twice the density times the change of t.
                EXPECT_NEAR(pv(j), pLm, 2.0 * density * tol + 4.0 * std::numeric_limits<double>::epsilon() * pLm)
                    << "p of column " << j;
            }
        }
    }
}

// An exact fit says so: ExactFit is 1 for a response whose residuals are at
// the rounding of the data, where the bound of a t value's rounding
// (nearExactTolerance for one route) reaches 1 and the t values hold no
// digit, and 0 where they keep digits. The near-exact levels of the
// fixture (1e-6 to 1e-12 of y's spread, whose t values lm's agree with)
// are not exact; the same signal without noise is, with and without the
// intercept, centred or autoscaled, in the fit and in the cross-validated
// run, response by response. Before, nothing marked it: at noise 0 the
// column of no effect read t = -1.31, p = 0.20 on 40 x 3 (seed 177).
TEST(MLR, ExactFitsAreMarked)
{
    const arma::mat X = fixture("mlr/lm/nearexact_X.txt"), Y = fixture("mlr/lm/nearexact_y.txt");
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::vec signal = 1.0 + X.col(0) + 0.5 * X.col(1);
    const arma::vec through = X.col(0) + 0.5 * X.col(1);
    const arma::Col<unsigned int> folds = cyclicFolds(n, 5);
    const arma::mat A = arma::join_rows(arma::ones(n), X);
    const double kappa = scaledCondition(arma::join_rows(arma::ones(n), X.each_row() - arma::mean(X, 0)));
    const int dof = static_cast<int>(n - p - 1);
    struct Case
    {
        const char* name;
        arma::mat Y;
        bool intercept;
        CenterMethod centre;
        ScaleMethod scale;
        arma::rowvec exact;
    };
    const CenterMethod none = VLT::CDataPretreat::Center_None;
    std::vector<Case> cases = {
        {"no noise", signal, true, kMean, kNoScale, {1.0}},
        {"no noise, autoscaled", signal, true, kMean, kStd, {1.0}},
        {"no noise, median centre", signal, true, kMedian, kNoScale, {1.0}},
        {"no noise, no intercept, uncentred", through, false, none, kNoScale, {1.0}},
        // Centred columns without the intercept leave y's mean in the residuals.
        {"no noise, no intercept, centred", through, false, kMean, kNoScale, {0.0}},
        {"no noise and 1e-6 of the spread", arma::join_rows(signal, Y.col(0)), true, kMean, kNoScale, {1.0, 0.0}},
    };
    for (arma::uword level = 0; level < Y.n_cols; ++level)
        cases.push_back({"a near-exact level", Y.col(level), true, kMean, kNoScale, {0.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::uword m = c.Y.n_cols;
        MLR_NoCV fit;
        ASSERT_EQ(mlr(X, c.Y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(m), fit, c.intercept, c.centre,
                      c.scale),
                  VLT::Success);
        MLR_Model run;
        ASSERT_EQ(fitCV(X, c.Y, run, c.intercept, folds, c.centre, c.scale, arma::ones<arma::rowvec>(m)),
                  VLT::Success);
        EXPECT_TRUE(arma::approx_equal(fit.ExactFit, c.exact, "absdiff", 0.0)) << fit.ExactFit;
        EXPECT_TRUE(arma::approx_equal(run.ExactFit, c.exact, "absdiff", 0.0)) << run.ExactFit;
        // The marks agree with the bound of a t value's rounding, computed
        // here from lm-free terms: far above 1 where exact, below it where not.
        if (!c.intercept || c.centre != kMean || c.scale != kNoScale)
            continue;
        for (arma::uword j = 0; j < m; ++j) {
            const arma::vec e = c.Y.col(j) - fit.YPredicted.col(j);
            const double bound =
                nearExactTolerance(0.0, termSize(A, fit.BetaCoefficients.row(j).t(), c.Y.col(j)), arma::norm(e),
                                   kappa, p, dof) / 2.0;
            if (c.exact(j) != 0.0)
                EXPECT_GT(bound, 10.0) << "response " << j;
            else
                EXPECT_LT(bound, 0.1) << "response " << j;
        }
    }
}
