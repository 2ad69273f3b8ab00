/*
 * Fits a two-class OPLS-DA model by running the single-response OPLS fit on the class codes and
 * adding classification figures for each stage. The fit works into a local record; once the
 * figures are complete, its matrices are moved to the caller's. Callers inside the library pass
 * options that limit the fit or reuse earlier work and handle exceptions themselves, while the
 * public entry uses default options and turns exceptions into result codes.
 */
#include "OPLSDAFit.h"

#include "StageLoop.h"
#include "core/BlasThreads.h"

#include "core/Roc.h"
#include "core/VeltraneDLL.h"

#include <exception>
#include <new>
#include <utility>

namespace VLT {
namespace PLS1 {

namespace detail {

// Takes the rates and the area from a single ROC computation and drops the curve itself. The
// cross-validation calls it too, so calibration and left-out samples are rated by the same rule.
ClassRates classRates(const arma::vec& values, const arma::vec& codes)
{
    ClassRates r;
    arma::mat curve;
    Gfun::roccurve(arma::mat(values), arma::mat(codes), curve, r.sensitivity, r.specificity, r.accuracy, r.auc);
    return r;
}

namespace {

// Checks shapes only, before any work is done: at least one sample and two variables, a single
// response column with one code per sample, and one weight per variable. The values themselves are
// not looked at.
bool inputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int components)
{
    return X.n_rows >= 1 && X.n_cols >= 2 && Y.n_rows == X.n_rows && Y.n_cols == 1 && components >= 1
        && xWeights.n_elem == X.n_cols;
}

} // namespace

// Returns BadInput, Failed or the result of the OPLS fit without having written to the model, so
// on these paths the caller's record keeps its earlier contents. Exceptions pass through and have
// to be caught by the caller.
Result fitOPLSDA(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS1_LDA_NoCV& model,
                 int components, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                 PLS_Algorithm algorithm, const OPLSFitOptions& options)
{
    if (!inputsFit(X, Y, xWeights, components))
        return BadInput;
    // BLAS on one thread, as in the fit itself.
    const VLT::detail::SingleThreadedBlas blas;
    // The codes are the response with weight 1: the OPLS fit's stage models
    // are the one-component PLS-DA models.
    OPLS1_NoCV f;
    const Result r = fitOPLS(X, Y, xWeights, arma::ones<arma::rowvec>(1), f, components, centerMethod, scaleMethod,
                             algorithm, options);
    if (r != Success)
        return r;
    // A test only: the inverse is not used further, but a filter whose loadings and weights give a
    // singular product is reported as Failed. A fit that ended with no orthogonal component has
    // nothing to invert and skips the test.
    if (f.Wortho.n_rows > 0) {
        arma::mat inverse;
        if (!arma::inv(inverse, f.Portho * f.Wortho.t()))
            return Failed;
    }

    // Everything that can fail is done before the record is touched.
    arma::mat tpLoadings = f.tploadings.t();
    // Counts the stage models, including the one with no orthogonal component, so a filter with 3
    // components has stages 0..3 and K is 4.
    const arma::uword K = f.xScores.n_cols;
    const arma::vec codes = Y.col(0);
    arma::mat error(K, 1), sensitivity(K, 1), specificity(K, 1), auc(K, 1);
    // Each stage writes only its own element of the four matrices, so the result does not depend
    // on the order in which the stages are handled.
    forEachModel(K, 40.0 * static_cast<double>(codes.n_elem), [&](arma::uword k) {
        const ClassRates c = classRates(f.YPredicted.slice(k).col(0), codes);
        sensitivity(k) = c.sensitivity;
        specificity(k) = c.specificity;
        auc(k) = c.auc;
        // The complement of the accuracy from the ROC computation: 0.95 correct gives 0.05. The
        // cross-validated error is counted against the class boundary instead, so the two rates do
        // not come from the same calculation.
        error(k) = 1.0 - c.accuracy;
    });

    // From here on f is emptied field by field. Anything computed from it, such as the class rates
    // and the transposed loadings, has to be ready by now.
    OPLS1_LDA_NoCV& m = model;
    m.CenterMethod = centerMethod;
    m.ScaleMethod = scaleMethod;
    m.A = std::move(f.A);
    m.Algorithm = algorithm;
    m.Bortho = std::move(f.Bortho); m.Wortho = std::move(f.Wortho); m.WstarOrtho = std::move(f.WstarOrtho);
    m.Tortho = std::move(f.Tortho); m.Portho = std::move(f.Portho); m.Uortho = std::move(f.Uortho);
    m.Qortho = std::move(f.Qortho); m.R2Xortho = std::move(f.R2Xortho); m.R2Yortho = std::move(f.R2Yortho);
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale); m.xWeights = xWeights;
    m.xScores = std::move(f.xScores); m.xLoadings = std::move(f.xLoadings);
    m.yCent = std::move(f.yCent); m.yScores = std::move(f.yScores); m.yLoadings = std::move(f.yLoadings);
    m.LoadingWeights = std::move(f.LoadingWeights);
    // This fit does not produce the fields that are reset here and below. Clearing them keeps a
    // reused record from mixing values of an earlier model with the new one.
    m.QResidualLimits.reset();
    m.HotellingT2 = std::move(f.HotellingT2); m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.BetaCoefficientsWeighted.reset(); m.BetaCoefficientsRaw.reset();
    m.SampleLeverage = std::move(f.SampleLeverage); m.VariableLeverage = std::move(f.VariableLeverage);
    m.XCorrelationLoadings.reset(); m.YCorrelationLoadings.reset(); m.SquareSums.reset(); m.Rotation.reset();
    m.vEigVal = std::move(f.vEigVal);
    if (gCalculate_x_residual.load())
        m.xResiduals = std::move(f.xResiduals);
    m.xTotalResiduals = std::move(f.xTotalResiduals); m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xSampleResiduals = std::move(f.xSampleResiduals); m.xDModX = std::move(f.xDModX);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.fTestResiduals.reset();
    m.yResiduals = std::move(f.yResiduals); m.yTotalResiduals = std::move(f.yTotalResiduals);
    m.yVariableResiduals = std::move(f.yVariableResiduals); m.ySampleResiduals = std::move(f.ySampleResiduals);
    m.yDModY = std::move(f.yDModY);
    m.YPredicted = std::move(f.YPredicted); m.YPredictedError = std::move(f.YPredictedError);
    m.StudentizedResiduals = std::move(f.StudentizedResiduals);
    m.StandardError.reset();
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(f.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(f.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(f.explained_Y_SampleVariance);
    m.PredictionDiagnostics.reset(); m.critical_F_Test.reset(); m.RegressionCoefficients.reset();
    // No separate discriminant is fitted on the scores, so its coefficients stay empty; the
    // coefficients in original units come from the OPLS fit and are stored in regcoef_lda_origin
    // further down.
    m.coef_lda_pc.reset(); m.ldaSpare.reset();
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.tpScores = std::move(f.tpscores);
    // Uses the transposed copy made earlier; f.tploadings itself still has the other orientation.
    m.tpLoadings = std::move(tpLoadings);
    m.SR = std::move(f.SR);
    m.regcoef_lda_origin = std::move(f.regcoef_original_all);
    m.error = std::move(error); m.sensitivity = std::move(sensitivity);
    m.specificity = std::move(specificity); m.AUC = std::move(auc);
    m.CovTX = std::move(f.CovTX); m.CorrTX = std::move(f.CorrTX);
    return Success;
}

} // namespace detail

// Fits without cross-validation. The unnamed int has no effect, and default options mean that
// neither a component limit from folds nor a borrowed kernel is handed on.
Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS1_LDA_NoCV& model,
               int components, int, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm)
{
    // The handler for std::bad_alloc has to stand before the one for its base class
    // std::exception, or a lack of memory would be returned as Failed.
    try {
        return detail::fitOPLSDA(X, Y, xWeights, model, components, centerMethod, scaleMethod, algorithm,
                                 detail::OPLSFitOptions());
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace PLS1
} // namespace VLT
