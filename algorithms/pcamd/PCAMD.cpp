/*
 * Cross-validates a class model built on PCA scores and suggests a component count. The long pcamd
 * checks the input, caps the component count and hands the folds to PCA::detail::crossValidate,
 * along with a hook that fits a class model on a fold's training scores and labels its test
 * samples. The calibration PCA is then moved into the record, and one class model per component
 * count is fitted on its leading score columns. Error rates and the suggested count follow, as
 * they read those results. The caller's record is emptied at the start and filled by one move at
 * the end.
 */
#include "pcamd/PCAMD.h"

#include "pca/PCACrossValidation.h"
#include "pcamd/PCAMDClasses.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VLT {
namespace PCAMD {

namespace {

// Moves the tables instead of copying them, so f must not be read afterwards. Centring, scaling,
// algorithm and the fold settings are not taken here; pcamd sets them from its own arguments.
void takePCA(PCA::PCA_Model& f, PCAMD_Model& m)
{
    m.MaxPC = f.MaxPC;
    m.xCent = std::move(f.xCent);
    m.xScale = std::move(f.xScale);
    m.xWeights = std::move(f.xWeights);
    m.xLoadings = std::move(f.xLoadings);
    m.xScores = std::move(f.xScores);
    m.QResidualLimits = std::move(f.QResidualLimits);
    m.HotellingT2 = std::move(f.HotellingT2);
    m.HotellingT2Validation = std::move(f.HotellingT2Validation);
    m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.SampleLeverage = std::move(f.SampleLeverage);
    m.VariableLeverage = std::move(f.VariableLeverage);
    m.xCorrelationLoadings = std::move(f.xCorrelationLoadings);
    m.SquareSums = std::move(f.SquareSums);
    m.vEigVal = std::move(f.vEigVal);
    m.xScoresValidation = std::move(f.xScoresValidation);
    m.xSampleLeverageValidation = std::move(f.xSampleLeverageValidation);
    m.xResiduals = std::move(f.xResiduals);
    m.xResidualsValidation = std::move(f.xResidualsValidation);
    m.xTotalResiduals = std::move(f.xTotalResiduals);
    m.xTotalResidualsValidation = std::move(f.xTotalResidualsValidation);
    m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xVariableResidualsValidation = std::move(f.xVariableResidualsValidation);
    m.xSampleResiduals = std::move(f.xSampleResiduals);
    m.xSampleResidualsValidation = std::move(f.xSampleResidualsValidation);
    m.xDModX = std::move(f.xDModX);
    m.xDModXValidation = std::move(f.xDModXValidation);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.xSample_Q_ResidualsValidation = std::move(f.xSample_Q_ResidualsValidation);
    m.fTestResiduals = std::move(f.fTestResiduals);
    m.fTestResidualsValidation = std::move(f.fTestResidualsValidation);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_TotalVarianceValidation = std::move(f.explained_X_TotalVarianceValidation);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_VariableVarianceValidation = std::move(f.explained_X_VariableVarianceValidation);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_X_SampleVarianceValidation = std::move(f.explained_X_SampleVarianceValidation);
    m.critical_F_Test = std::move(f.critical_F_Test);
    m.NipalsUnconverged = std::move(f.NipalsUnconverged);
}

// Suggested component count: the first smallest validation error; with one
// class (all errors 0) the first count explaining more than 97 % of X.
unsigned int optimalCount(const PCAMD_Model& m, arma::uword classes)
{
    // Entry k of the explained variance belongs to k components, so the search starts at 1 and
    // returns k itself: 0, 80, 98 gives 2. If no entry passes the limit, the last line answers,
    // and equal errors give 1 there.
    if (classes == 1)
        for (arma::uword k = 1; k < m.explained_X_TotalVariance.n_elem; ++k)
            if (m.explained_X_TotalVariance(k) > 97.0)
                return static_cast<unsigned int>(k);
    // Entry 0 of the errors belongs to one component, hence the + 1: rates of 0.2, 0.1, 0.1 give
    // 2.
    return static_cast<unsigned int>(m.errorValidation.index_min() + 1);
}

} // namespace

Result pcamd(const arma::Mat<double>& X, const arma::Col<int>& classLabels, const arma::Row<double>& weights,
             PCAMD_Model& model, CV_Type cvType, int folds, int start, const arma::Col<unsigned int>& cvIndex,
             PCA::PCA_Algorithm algorithm, int maxPC, bool bTEqualXP, CDataPretreat::CenterMethod center,
             CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
             ProgressCallback callback, void* user)
{
    model = PCAMD_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    // A label count other than n is refused here rather than read out of range.
    if (!VLT::detail::cvShapeFits(X, weights, maxPC, cvIndex.n_elem) || classLabels.n_elem != n)
        return BadInput;
    VLT::detail::Folds foldRows;
    if (!VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(maxPC), foldRows))
        return BadInput;
    // Signed arithmetic, because the differences can reach zero or less. With n = 30, p = 100,
    // maxPC = 10 and classes of 12, 12 and 6 samples, a ends at 4.
    long long a = std::min<long long>({maxPC, static_cast<long long>(n) - 1, static_cast<long long>(p) - 1});
    const arma::Col<int> classes = arma::unique(classLabels);
    // The centred scores of c samples have rank c - 1 at most, and one less when a fold holds one
    // of them out. A class of 6 with one left out has five rows, just enough for an invertible 4 x
    // 4 scatter matrix.
    for (const int c : classes)
        a = std::min<long long>(a, static_cast<long long>(arma::accu(classLabels == c)) - 2);
    if (a <= 0)
        return BadInput;
    // Checked after the shapes, so a wrong size gives -2 even when the data also hold non-finite
    // values, which alone give -1.
    if ((algorithm != PCA::PCA_SVD && algorithm != PCA::PCA_NIPALS) || !X.is_finite() || !weights.is_finite())
        return Failed;
    const arma::uword A = static_cast<arma::uword>(a);

    // Each fold classifies its own test samples with the class model of its
    // training scores; rows of different folds do not overlap.
    arma::mat yValidation(n, A, arma::fill::zeros);
    const PCA::detail::FoldHook classify = [&](const arma::uvec& train, const arma::uvec& test,
                                                const arma::mat& trainScores, const arma::mat& testScores) {
        // Fitted on the training rows only. The hook returns nothing, so a failure has to leave it
        // as an exception.
        PCAMD_Scores_NoCV cm;
        if (pcamd(trainScores, classLabels.elem(train), cm) != Success)
            throw std::runtime_error("fold class model");
        PCAMD_Validation v;
        if (pcamd4new(testScores, classLabels.elem(test), cm, v) != Success)
            throw std::runtime_error("fold assignment");
        // One column per component count, since pcamd4new labels the rows at every width up to
        // that of the scores.
        yValidation.rows(test) = v.vCalculatedClassLable;
    };

    PCA::PCA_Model pm;
    Result r;
    try {
        r = PCA::detail::crossValidate(X, weights, algorithm, foldRows, A, pm, center, scale, bTEqualXP, control,
                                       callback, user, "PCAMD-CV", classify);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
    if (r != Success)
        return r;

    PCAMD_Model m;
    takePCA(pm, m);
    m.vPCAMD_scores_nocv_Vec.resize(A);
    m.YPredicted.set_size(n, A);
    m.error.set_size(A, 1);
    // Element k holds the model on k + 1 score columns. The prediction for raw samples depends on
    // this order when it takes element nPC - 1.
    for (arma::uword k = 0; k < A; ++k) {
        PCAMD_Scores_NoCV& cm = m.vPCAMD_scores_nocv_Vec[k];
        if (pcamd(m.xScores.cols(0, k), classLabels, cm) != Success)
            return Failed;
        m.YPredicted.col(k) = cm.vCalculatedClassLable;
        m.error(k) = cm.errorRate;
    }
    // The rates are computed before yValidation is moved away on the next line.
    m.errorValidation = detail::errorRates(yValidation, classLabels);
    m.YPredictedValidation = std::move(yValidation);
    m.errorValidationMin = m.errorValidation.min();
    // optimalCount reads errorValidation and the explained variance, so both must already be in m.
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(optimalCount(m, classes.n_elem)));
    m.PredictionDiagnostics = arma::join_rows(m.error, m.errorValidation);
    m.CenterMethod = center;
    m.ScaleMethod = scale;
    m.CVType = cvType;
    m.KFold = folds;
    m.StartSample = start;
    m.cvIndex = cvIndex;
    m.Algorithm = algorithm;
    m.bTEqualXP = bTEqualXP;
    model = std::move(m);
    return Success;
}

// Both parts are still replaced by empty ones, so a reused record does not keep an earlier result
// beside the error code.
Result pcamd(const arma::Mat<double>&, const arma::Col<int>&, const arma::Row<double>&, PCAMD_NoCV& result,
             PCA::PCA_Algorithm, int, bool, CDataPretreat::CenterMethod, CDataPretreat::ScaleMethod)
{
    result.mPCAModel = PCA::PCA_Model_NoCV();
    result.mClassModel = PCAMD_Scores_NoCV();
    return Failed;
}

} // namespace PCAMD
} // namespace VLT
