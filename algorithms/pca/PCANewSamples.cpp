/*
 * Pretreats new samples with the vectors of a calibrated model, multiplies them by its loadings
 * and derives distance and residual statistics from the scores. pca4new checks arguments and
 * dimensions, then has project fill a local record that reaches the caller only once complete.
 * Failures inside project arrive as exceptions and become result codes, with the caller's record
 * left at its defaults.
 */
#include "pca/PCANewSamples.h"

#include "core/VeltraneDLL.h"
#include "pca/PCADiagnostics.h"

#include <new>
#include <utility>

namespace VLT {
namespace PCA {

namespace {

Result project(const arma::mat& X, arma::uword k, const PCA_Model& model, PCA_Projection& out)
{
    const arma::uword m = X.n_rows, p = X.n_cols, n = model.xScores.n_rows;
    arma::mat Xp = X;
    Xp.each_row() %= model.xWeights;
    // The centre is in units of the weighted X, so the weights must be applied before it and the
    // divisors after.
    Xp.each_row() -= model.xCent;
    Xp.each_row() /= model.xScale;
    // The model stores one row per component: k = 2 takes rows 0 and 1 and gives a p x 2 matrix.
    const arma::mat P = model.xLoadings.rows(0, k - 1).t();
    out.xScores = Xp * model.xLoadings.t();

    // The factors take n, the calibration sample count, not the m new samples.
    detail::HotellingT2Leverage h =
        detail::hotellingT2(out.xScores, model.vEigVal, k, detail::hotellingFactors(n, p, model.CenterMethod));
    out.HotellingT2 = std::move(h.t2);
    out.SampleLeverage = std::move(h.leverage);

    detail::ResidualSums sums;
    // Xp is given up here, so the scores must already exist. Level 0 precedes any component, hence
    // k = 3 needs 4 levels.
    detail::residualSums(std::move(Xp), out.xScores.cols(0, k - 1), P, k + 1, gCalculate_x_residual.load(), sums);
    detail::ResidualTables t = detail::residualTables(sums.variable / static_cast<double>(m),
                                                      sums.sample / static_cast<double>(p), false);
    out.xResiduals = std::move(sums.kept);
    out.xTotalResiduals = std::move(t.total);
    out.xVariableResiduals = std::move(t.variable);
    out.xSampleResiduals = std::move(t.sample);
    out.xDModX = std::move(t.dmodx);
    out.xSample_Q_Residuals = std::move(t.q);
    out.explained_X_TotalVariance = std::move(t.explainedTotal);
    out.explained_X_VariableVariance = std::move(t.explainedVariable);
    out.explained_X_SampleVariance = std::move(t.explainedSample);
    return Success;
}

} // namespace

Result pca4new(const arma::mat& X, int k, const PCA_Model& model, PCA_Projection& result)
{
    result = PCA_Projection();
    const arma::uword m = X.n_rows, p = X.n_cols;
    // The centre and scale are checked too: a damaged project file must not
    // reach the pretreatment with vectors of another length.
    if (m < 1 || p < 2 || k < 1 || k > model.MaxPC || model.xLoadings.n_cols != p
        || model.xWeights.n_elem != p || model.xCent.n_elem != p || model.xScale.n_elem != p)
        return BadInput;
    const arma::uword kk = static_cast<arma::uword>(k);
    // MaxPC is a separate field and does not prove that the matrices hold k components.
    if (model.xLoadings.n_rows < kk || model.vEigVal.n_elem < kk || model.xScores.n_rows == 0)
        return Failed;

    PCA_Projection out;
    try {
        project(X, kk, model, out);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
    out.CenterMethod = model.CenterMethod;
    out.ScaleMethod = model.ScaleMethod;
    out.nPC = k;
    out.Algorithm = model.Algorithm;
    out.bTEqualXP = model.bTEqualXP;
    result = std::move(out);
    return Success;
}

} // namespace PCA
} // namespace VLT
