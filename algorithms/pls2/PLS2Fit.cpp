/*
 * Fits a PLS regression of one or more responses and predicts new rows from it. A fit is checked,
 * decomposed, then given diagnostics, target projection, coefficients in the caller's units and
 * fit statistics, with a stop request looked for between stages. The record is built in a local
 * and handed over only when complete, so a refused, stopped or failed fit leaves the caller a
 * freshly reset model. Prediction applies the stored coefficients to raw rows directly, since
 * weights, centring and scaling are folded into them.
 */
#include "PLS2Fit.h"

#include "PLS2Diagnostics.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace detail {

bool fitInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                  const arma::rowvec& yWeights, int nMaxPC)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Three samples at least: the T2 limits need F quantiles with n - 2
    // degrees of freedom. A constant first response leaves the kernel
    // nothing to start from.
    if (n < 3 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols < 1 || nMaxPC < 1
        || yWeights.n_elem != Y.n_cols)
        return false;
    // The sizes are tested first, so element 0 exists here. A zero weight would flatten the first
    // response just as a constant one is flat, and the coefficients are later divided by the
    // weights.
    return yWeights(0) != 0.0 && !arma::all(Y.col(0) == Y(0, 0));
}

Result plsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
              PLS2_NoCV& model, int nMaxPC, CDataPretreat::CenterMethod centering,
              CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, bool keepPretreated,
              const CheckPoint& check)
{
    model = PLS2_NoCV();
    if (!detail::fitInputsFit(X, Y, xWeights, yWeights, nMaxPC))
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Rows and columns each cap the count at one below their number: n = 10, p = 4 and nMaxPC = 6
    // give A = 3. The input check has made sure that A is at least 1 and that the cast gets no
    // negative value.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)});
    try {
        detail::Decomposition d;
        // X may be read in place only when the pretreated copy is not wanted, because that leaves
        // d.Xp empty and d pointing at X.
        const Result r = detail::decompose(X, Y, nullptr, xWeights, yWeights, A, centering, scaling, d,
                                           !keepPretreated);
        if (r != Success)
            return r;
        return plsFitFrom(X, Y, xWeights, yWeights, d, model, centering, scaling, algorithm, keepPretreated, check);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

// Consumes d: parts of it are moved into the model, so it cannot be used again after success. It
// must hold at least one component, since the final results are taken from slice A - 1.
Result plsFitFrom(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                  Decomposition& d, PLS2_NoCV& model, CDataPretreat::CenterMethod centering,
                  CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, bool keepPretreated,
                  const CheckPoint& check)
{
    model = PLS2_NoCV();
    const arma::uword n = X.n_rows, p = X.n_cols, A = d.T.n_cols;
    // The first stop is kept: a pass it cut short is never used.
    std::atomic<bool> halted{false};
    // Once halted, the caller's check is not asked again. The flag is atomic because target
    // projection may call this from several threads.
    const CheckPoint latched = [&] {
        if (!halted.load() && check && check())
            halted = true;
        return halted.load();
    };
    try {
        PLS2_NoCV fit;
        detail::Calibration cal;
        if (latched())
            return Stopped;
        // This returns nothing, so a stop inside it shows only through the latched test that
        // follows.
        detail::calibrationDiagnostics(d, centering == CDataPretreat::Center_Mean, cal, latched);
        detail::moveCalibration(cal, fit);
        if (latched())
            return Stopped;
        const Result tp = detail::interpretation(d, fit.tpScores, fit.tpLoadings, fit.SR, fit.VIP, latched);
        d.XtX.reset();
        if (tp != Success)
            return tp == Stopped ? Stopped : Failed;
        if (latched())
            return Stopped;

        // Reads d's centre, scale and y mean, so it has to run before those are moved into the fit
        // below.
        fit.regcoef_original_all = detail::rawCoefficients(d, xWeights, yWeights);
        fit.regcoef_original = fit.regcoef_original_all.slice(A - 1);
        fit.YPredicted = detail::predictAll(X, fit.regcoef_original_all, latched);
        if (latched())
            return Stopped;
        fit.YPredictedError.set_size(n, Y.n_cols, A);
        fit.RMSE_Calibration.set_size(A, Y.n_cols);
        for (arma::uword a = 0; a < A; ++a) {
            fit.YPredictedError.slice(a) = Y - fit.YPredicted.slice(a);
            fit.RMSE_Calibration.row(a) = arma::sqrt(arma::mean(arma::square(fit.YPredictedError.slice(a)), 0));
        }
        fit.YPredictedFinal = fit.YPredicted.slice(A - 1);
        // Predicted minus observed, the reverse of the YPredictedError slices; SSE squares it, so
        // the sign has no effect there.
        fit.YPredictedErrorFinal = fit.YPredictedFinal - Y;

        // Fit summary of the full model per response, in the caller's units.
        arma::mat yc = d.yp;
        yc.each_row() /= yWeights;
        arma::mat dev = fit.YPredictedFinal;
        // yCent is the mean of the weighted response: with weight 2 and raw mean 5 it is 10, and
        // the division gives back 5.
        dev.each_row() -= d.yCent / yWeights;
        fit.SST = arma::sum(arma::square(yc), 0);
        fit.SSR = arma::sum(arma::square(dev), 0);
        fit.SSE = arma::sum(arma::square(fit.YPredictedErrorFinal), 0);
        fit.R2 = 1.0 - fit.SSE / fit.SST;
        // Divides by n with no correction for the components used, as the last row of
        // RMSE_Calibration does.
        fit.RMSEF = arma::sqrt(fit.SSE / static_cast<double>(n));

        fit.CenterMethod = centering;
        fit.ScaleMethod = scaling;
        fit.MaxPC = static_cast<int>(A);
        fit.Algorithm = algorithm;
        fit.xCent = std::move(d.xCent);
        fit.xScale = std::move(d.xScale);
        fit.xWeights = xWeights;
        fit.yCent = std::move(d.yCent);
        fit.yWeights = yWeights;
        fit.xScores = std::move(d.T);
        fit.xLoadings = d.P.t();
        fit.yScores = std::move(d.U);
        fit.yLoadings = std::move(d.Ct);
        fit.LoadingWeights = d.W.t();
        fit.Wstar = d.Wstar.t();
        fit.regcoef_pretreat.set_size(Y.n_cols, p, A);
        for (arma::uword a = 0; a < A; ++a)
            fit.regcoef_pretreat.slice(a) = d.B.slice(a).t();
        fit.R2X = std::move(d.R2X);
        fit.R2Y = std::move(d.R2Y);
        if (keepPretreated)
            fit.X_pretreat = std::move(d.Xp);
        fit.y_pretreat = std::move(d.yp);
        model = std::move(fit);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace detail

Result pls(const arma::mat& X, const arma::mat& Y,
           const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS2_NoCV& model, int nMaxPC,
           CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
           PLS_Algorithm algorithm)
{
    return detail::plsFit(X, Y, xWeights, yWeights, model, nMaxPC, centering, scaling, algorithm, true);
}

namespace {

// nPC is tested against 1 before the cast, so a negative count cannot wrap to a large one. The p +
// 1 columns are the slopes and then the intercept, which predictRaw reads from column p.
bool predictable(const PLS2_NoCV& model, const arma::mat& X, int nPC)
{
    const arma::uword p = X.n_cols;
    return X.n_rows >= 1 && p >= 2 && p == model.xLoadings.n_cols && nPC >= 1
        && static_cast<arma::uword>(nPC) <= model.regcoef_original_all.n_slices
        && model.regcoef_original_all.n_cols == p + 1;
}

} // namespace

Result plsval(const PLS2_NoCV& model, const arma::mat& X, int nPC, arma::mat& yPred)
{
    if (!predictable(model, X, nPC)) {
        yPred.reset();
        return BadInput;
    }
    yPred = detail::predictRaw(X, model.regcoef_original_all.slice(static_cast<arma::uword>(nPC - 1)));
    return Success;
}

Result plsval(const PLS2_NoCV& model, const arma::mat& X, const arma::mat& y, int nPC,
              arma::mat& yPred, double& rmse)
{
    if (!predictable(model, X, nPC) || y.n_cols != 1 || y.n_rows != X.n_rows
        || model.regcoef_original_all.n_rows != 1) {
        yPred.reset();
        // A root mean square cannot be negative, so -1 marks a refused call.
        rmse = -1.0;
        return BadInput;
    }
    yPred = detail::predictRaw(X, model.regcoef_original_all.slice(static_cast<arma::uword>(nPC - 1)));
    rmse = std::sqrt(arma::accu(arma::square(yPred - y)) / static_cast<double>(y.n_elem));
    return Success;
}

} // namespace PLS2
} // namespace VLT
