/*
 * Fits orthogonal PLS models of one response to all samples. After oplsInputsFit has checked the
 * sizes, fitOPLS2 fills working tables with one model per number of removed components, and opls
 * reshapes or moves these into a new record. The caller's record is emptied at the start and
 * replaced only when everything has succeeded.
 */
#include "OPLS2Fit.h"

#include "OPLS2Model.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace detail {

bool oplsInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec& yWeights, int nMaxPC)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // One response with one weight is required although Y is a matrix. At least one row is needed
    // as well, because n - 1 is taken in unsigned arithmetic later and would wrap at zero.
    return n >= 1 && p >= 2 && xWeights.n_elem == p && Y.n_rows == n && Y.n_cols == 1 && nMaxPC > 0
        && yWeights.n_elem == 1;
}

} // namespace detail

Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS2_NoCV& model, int nMaxPC, CDataPretreat::CenterMethod centering,
            CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
            const VLT_VeltraneDLL_Control_Data* control)
{
    model = OPLS2_NoCV();
    if (!detail::oplsInputsFit(X, Y, xWeights, yWeights, nMaxPC))
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The smallest limit wins: n = 20, p = 6 and nMaxPC = 10 give 5. A single sample gives 0,
    // which leaves only the model without orthogonal components.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)});
    try {
        detail::OrthogonalModel m;
        const Result r = detail::fitOPLS2(X, Y, xWeights, yWeights, A, centering, scaling, algorithm, true, m, control);
        // Codes other than these three are folded into Failed, so callers meet only the documented
        // results.
        if (r != Success)
            return r == BadInput || r == OutOfMemory || r == Stopped ? r : Failed;

        OPLS2_NoCV out;
        out.CenterMethod = centering;
        out.ScaleMethod = scaling;
        out.xWeights = xWeights;
        out.yWeights = yWeights;
        // Taken from the fitted model and not from the limit A, since the fit may have ended
        // sooner.
        out.A = arma::mat(1, 1, arma::fill::value(static_cast<double>(m.components())));
        out.WstarOrtho = std::move(m.WstarOrtho);
        detail::StageTables& s = m.stages;
        out.RMSE_Calibration = std::move(s.RMSE_Calibration);
        out.R2X = std::move(s.R2X);
        out.R2Y = std::move(s.R2Y);
        out.regcoef_pretreat = detail::rowsAsSlices(s.regcoefPretreat);
        out.regcoef_original_all = detail::rowsAsSlices(s.regcoefOriginal);
        out.regcoef_original = out.regcoef_original_all;
        out.VIP = std::move(s.VIP);
        out.YPredictedFinal = std::move(s.YPredictedFinal);
        out.YPredictedErrorFinal = std::move(s.YPredictedErrorFinal);
        out.tpscores = detail::columnsAsSlices(s.tpScores);
        out.tploadings = detail::columnsAsSlices(s.tpLoadings);
        out.SR = std::move(s.SR);
        out.SST = std::move(s.SST); out.SSR = std::move(s.SSR); out.SSE = std::move(s.SSE);
        out.RMSEF = std::move(s.RMSEF); out.R2 = std::move(s.R2);
        detail::moveStages(s, out);
        detail::moveOrthogonal(m, out);
        model = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace PLS2
} // namespace VLT
