/*
 * Applies a stored PCA-MD model to raw new samples. Both forms of pcamd4new go through apply,
 * which checks the request, projects the samples with PCA::pca4new and classifies the leading
 * scores with the class model of the requested width. write then moves the shared results into the
 * caller's record, and the form with known labels adds the error rates. A failure in apply returns
 * before the record is touched.
 */
#include "pcamd/PCAMD.h"

#include "core/VeltraneDLL.h"
#include "pca/PCANewSamples.h"
#include "pcamd/PCAMDClasses.h"

#include <utility>

namespace VLT {
namespace PCAMD {

namespace {

// What new raw samples give before their labels are compared.
struct Applied
{
    // Scores and residual statistics of the projection; write moves them out, so an Applied serves
    // one record only.
    PCA::PCA_Projection pca;
    arma::mat labels, dist;
};

// -1 / -2 as the validation form describes (label count not checked here).
Result apply(const arma::mat& X, int nPC, const PCAMD_Model& model, Applied& out)
{
    const arma::uword p = X.n_cols;
    // nPC < 1 is tested before the cast, which would turn a negative count into a huge unsigned
    // one.
    if (X.n_rows == 0 || nPC < 1 || static_cast<arma::uword>(nPC) > model.xScores.n_cols)
        return Failed;
    const arma::uword k = static_cast<arma::uword>(nPC);
    if (p < 2 || nPC > model.MaxPC || p != model.xLoadings.n_cols || p != model.xWeights.n_elem)
        return BadInput;
    // A damaged file may lack the class model of this width.
    if (model.vPCAMD_scores_nocv_Vec.size() < k)
        return BadInput;
    // Element k - 1 was fitted on k score columns; the width is compared again below, since
    // classify relies on it.
    const PCAMD_Scores_NoCV& cm = model.vPCAMD_scores_nocv_Vec[k - 1];
    if (cm.mTrainScores.n_cols != k || !detail::consistent(cm))
        return BadInput;

    // The projection needs only these parts of the PCA.
    PCA::PCA_Model pm;
    pm.CenterMethod = model.CenterMethod;
    pm.ScaleMethod = model.ScaleMethod;
    pm.MaxPC = model.MaxPC;
    pm.Algorithm = model.Algorithm;
    pm.bTEqualXP = model.bTEqualXP;
    pm.xCent = model.xCent;
    pm.xScale = model.xScale;
    pm.xWeights = model.xWeights;
    pm.xLoadings = model.xLoadings;
    pm.vEigVal = model.vEigVal;
    // Carries the number of calibration samples in an empty matrix, without copying the scores.
    pm.xScores.set_size(model.xScores.n_rows, 0);
    const Result r = PCA::pca4new(X, nPC, pm, out.pca);
    if (r != Success)
        return r;
    // The projection may hold more components than requested; only the first k take part in the
    // distances, while all of them are later stored as mNewScores.
    if (!detail::classify(out.pca.xScores.cols(0, k - 1), cm, out.labels, out.dist))
        return Failed;
    return Success;
}

// One template fills both record types, which share these member names. Members that depend on
// known labels are left to the caller.
template <typename Record>
void write(Applied& a, const PCAMD_Model& model, int nPC, Record& out)
{
    out.CenterMethod = model.CenterMethod;
    out.ScaleMethod = model.ScaleMethod;
    out.nPC = nPC;
    out.Algorithm = model.Algorithm;
    out.bTEqualXP = model.bTEqualXP;
    out.mNewScores = std::move(a.pca.xScores);
    out.vCalculatedClassLable = std::move(a.labels);
    out.mDistanceToEveryClass = std::move(a.dist);
    out.HotellingT2 = std::move(a.pca.HotellingT2);
    out.SampleLeverage = std::move(a.pca.SampleLeverage);
    if (gCalculate_x_residual.load())
        out.xResiduals = std::move(a.pca.xResiduals);
    out.xTotalResiduals = std::move(a.pca.xTotalResiduals);
    out.xVariableResiduals = std::move(a.pca.xVariableResiduals);
    out.xSampleResiduals = std::move(a.pca.xSampleResiduals);
    out.xDModX = std::move(a.pca.xDModX);
    out.xSample_Q_Residuals = std::move(a.pca.xSample_Q_Residuals);
    // Emptied and not filled, so a reused record keeps no earlier table.
    out.fTestResiduals.reset();
    out.explained_X_TotalVariance = std::move(a.pca.explained_X_TotalVariance);
    out.explained_X_VariableVariance = std::move(a.pca.explained_X_VariableVariance);
    out.explained_X_SampleVariance = std::move(a.pca.explained_X_SampleVariance);
}

} // namespace

Result pcamd4new(const arma::Mat<double>& X, const arma::Col<int>& classLabels, int nPC, const PCAMD_Model& model,
                 PCAMD_Validation& out)
{
    // apply never sees the labels, so their count has to be checked here.
    if (classLabels.n_elem != X.n_rows)
        return Failed;
    Applied a;
    const Result r = apply(X, nPC, model, a);
    if (r != Success)
        return r;
    // Computed before write moves the labels out of a.
    arma::mat error = detail::errorRates(a.labels, classLabels);
    write(a, model, nPC, out);
    out.vNewClassLable = arma::conv_to<arma::vec>::from(classLabels);
    // Copied first, because the next line moves error away.
    out.PredictionDiagnostics = error;
    out.error = std::move(error);
    return Success;
}

Result pcamd4new(const arma::Mat<double>& X, int nPC, const PCAMD_Model& model, PCAMD_Prediction& out)
{
    Applied a;
    const Result r = apply(X, nPC, model, a);
    if (r != Success)
        return r;
    write(a, model, nPC, out);
    return Success;
}

} // namespace PCAMD
} // namespace VLT
