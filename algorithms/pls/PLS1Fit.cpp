#include "PLS1Fit.h"

#include "PLS1Decomposition.h"
#include "PLS1Diagnostics.h"
#include "PLS1Interpretation.h"
#include "PLS1KernelFolds.h"
#include "PLS1Nipals.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <limits>
#include <atomic>
#include <vector>
#include <optional>
#include <utility>

namespace VLT {
namespace PLS1 {

namespace detail {

namespace {

// Sum of squares over fixed column blocks added in block order: the same
// number for any number of threads.
double sumOfSquares(const arma::mat& X)
{
    const arma::uword p = X.n_cols, block = 64;
    const arma::uword blocks = (p + block - 1) / block;
    arma::vec part(blocks);
    const long long nb = static_cast<long long>(blocks);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 20))
    for (long long bb = 0; bb < nb; ++bb) {
        const arma::uword j0 = static_cast<arma::uword>(bb) * block;
        part(static_cast<arma::uword>(bb)) = arma::accu(arma::square(X.cols(j0, std::min(p, j0 + block) - 1)));
    }
    double sum = 0.0;
    for (arma::uword b = 0; b < blocks; ++b)
        sum += part(b);
    return sum;
}

// The rows of X weighted and centred on their column means, column by
// column while the column is in cache: one pass over the fresh copy, where
// the gather, the weights, the means and the centring took one each. The
// same operations on the same numbers, each mean the one arma::mean forms
// for a matrix's column.
void weightedCentredRows(const arma::mat& X, const arma::uvec& rows, const arma::rowvec& weights, arma::mat& out,
                         arma::mat& centre)
{
    const arma::uword m = rows.n_elem, p = X.n_cols;
    out.set_size(m, p);
    centre.set_size(1, p);
    const arma::uword* index = rows.memptr();
    for (arma::uword j = 0; j < p; ++j) {
        const double* from = X.colptr(j);
        double* to = out.colptr(j);
        const double w = weights(j);
        for (arma::uword i = 0; i < m; ++i)
            to[i] = from[index[i]] * w;
        const double c = arma::op_mean::direct_mean(to, m);
        for (arma::uword i = 0; i < m; ++i)
            to[i] -= c;
        centre(0, j) = c;
    }
}

} // namespace

Result decompose(const arma::mat& X, const arma::mat& Y, const arma::uvec* rows,
                 const arma::rowvec& xWeights, double yWeight, arma::uword A,
                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                 Decomposition& d, bool coefficients)
{
    // A fold's rows (the cross-validation's refits) in one pass.
    const bool foldRows = rows && !rows->is_empty() && centering == CDataPretreat::Center_Mean;
    if (foldRows) {
        weightedCentredRows(X, *rows, xWeights, d.Xp, d.xCent);
    } else {
        d.Xp = rows ? arma::mat(X.rows(*rows)) : X;
        d.Xp.each_row() %= xWeights;
    }
    d.yp = (rows ? arma::mat(Y.rows(*rows)) : Y) * yWeight;
    if ((!foldRows && CDataPretreat::Center(d.Xp, centering, d.Xp, d.xCent, 1) != Success)
        || CDataPretreat::Scale(d.Xp, scaling, d.Xp, d.xScale, 1) != Success
        || CDataPretreat::Center(d.yp, CDataPretreat::Center_Mean, d.yp, d.yCent, 1) != Success)
        return BadInput;
    // A fold's uncentred rows are deflated about their means, the rows
    // themselves deflated: products with the undeflated rows round a weak
    // late component by |X| / |X_a| times more, and the folds are handed
    // here for exactly such components (also near zero or near the offset,
    // where it is not kept apart). The plain fit stays as it is.
    const bool aboutMeans = !coefficients && centering == CDataPretreat::Center_None;
    const Result r = coefficients
        ? NIPALS(d.Xp, d.yp, static_cast<int>(A), d.B, d.Wstar, d.T, d.P, d.Q, d.U, d.W, d.R2X, d.R2Y)
        : foldNIPALS(d.Xp, d.yp, static_cast<int>(A), d.Wstar, d.T, d.P, d.Q, d.U, d.W, d.R2X, d.R2Y, aboutMeans);
    if (r != Success)
        return Failed;
    return Success;
}

void decomposeFromKernel(VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m,
                         const arma::mat& Y, double yWeight, Decomposition& d)
{
    d.Xp = folds.releaseAllSamples(k);
    decomposeFromKernel(m, Y, yWeight, d);
}

void decomposeFromKernel(KernelModel& m, const arma::mat& Y, double yWeight, Decomposition& d)
{
    const arma::uword n = Y.n_rows, A = m.q.n_elem;
    // The scores: one pass with the A weight vectors.
    VLT::detail::StepThreads step(static_cast<double>(n) * static_cast<double>(d.Xp.n_cols)
                                  * static_cast<double>(A));
    d.xCent = m.xCent;
    d.xScale = m.xScale;
    d.yCent = arma::mat(1, 1, arma::fill::value(m.yCent));
    d.yp = Y * yWeight - m.yCent;
    d.W = std::move(m.W);
    d.Wstar = std::move(m.Wstar);
    d.P = std::move(m.P);
    d.Q = m.q;
    d.T = VLT::detail::productByRowBlocks(d.Xp, d.Wstar);
    d.B.set_size(d.Xp.n_cols, A);
    d.U.set_size(n, A);
    arma::vec yr = d.yp.col(0);
    for (arma::uword a = 0; a < A; ++a) {
        d.B.col(a) = d.Wstar.col(a) * m.q(a);
        if (a > 0) d.B.col(a) += d.B.col(a - 1);
        // A component past the sequence's end has no y score, as NIPALS has it.
        if (m.q(a) != 0.0)
            d.U.col(a) = yr / m.q(a);
        else
            d.U.col(a).zeros();
        yr -= d.T.col(a) * m.q(a);
    }
    const double ssX = sumOfSquares(d.Xp);
    d.R2X = arma::cumsum(m.scoreSquares % arma::trans(arma::sum(arma::square(d.P), 0))) / ssX;
    d.R2Y = arma::cumsum(m.scoreSquares % arma::square(m.q)) / m.ySquares;
}

// The same decomposition in covariance form, from the weighted, centred and
// scaled working copy, which becomes Xp.
Result kernelDecompose(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                       arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                       Decomposition& d, const VLT_VeltraneDLL_Control_Data* control)
{
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    std::optional<VLT::detail::FoldCrossProducts> made;
    {
        // The working copy and its sums.
        VLT::detail::StepThreads step(3.0 * static_cast<double>(X.n_rows) * static_cast<double>(X.n_cols));
        made.emplace(X, xWeights, centering, scaling, arma::mat(X.n_rows, 1, arma::fill::ones), check);
    }
    VLT::detail::FoldCrossProducts& folds = *made;
    if (control && control->stop.load())
        return Stopped;
    std::vector<KernelModel> models;
    const std::atomic<bool> never{false};
    if (control) {
        if (kernelPLS1(folds, Y.col(0) * yWeight, A, *control, models) == Stopped)
            return Stopped;
    } else {
        kernelPLS1(folds, Y.col(0) * yWeight, A, never, models);
    }
    // Components the form cannot tell from rounding are NIPALS's to decide.
    if (models[0].handedOver)
        return decompose(X, Y, nullptr, xWeights, yWeight, A, centering, scaling, d);
    decomposeFromKernel(folds, 0, models[0], Y, yWeight, d);
    return Success;
}

} // namespace detail

namespace {

// Target projection along each component count's regression vector, as tp
// computes it one vector at a time, with two passes over X for all of them
// and one for the residual sums.
void targetProjections(const arma::mat& X, const arma::mat& B, PLS1_NoCV& fit, bool inTeam)
{
    const arma::uword p = X.n_cols, A = B.n_cols;
    arma::mat weights = B;
    for (arma::uword a = 0; a < A; ++a) {
        // No regression vector (no component carried the response): no
        // direction to project on, and nothing along it.
        const double norm = arma::norm(B.col(a), 2);
        if (norm > 0.0)
            weights.col(a) /= norm;
        else
            weights.col(a).zeros();
    }
    const arma::mat S = VLT::detail::productByRowBlocks(X, weights);
    const arma::rowvec tt = arma::sum(arma::square(S), 0);
    arma::mat L = VLT::detail::transposeProductByColumnBlocks(X, S);   // p x A
    for (arma::uword a = 0; a < A; ++a) {
        if (tt(a) > 0.0)
            L.col(a) /= tt(a);
        else
            L.col(a).zeros();
    }
    arma::mat ssE(A, p);
    const auto residualSquares = [&](arma::uword j) {
        for (arma::uword a = 0; a < A; ++a)
            ssE(a, j) = arma::accu(arma::square(X.col(j) - L(j, a) * S.col(a)));
    };
    if (inTeam) {
        // Column blocks as tasks of the team; each column on its own.
        const arma::uword block = 16;
        detail::FitPieces pieces(true);
        pieces.each(static_cast<long long>((p + block - 1) / block), true, [&](long long bb) {
            const arma::uword j0 = static_cast<arma::uword>(bb) * block;
            for (arma::uword j = j0; j < std::min(p, j0 + block); ++j)
                residualSquares(j);
        });
    } else {
        const long long pp = static_cast<long long>(p);
        // Every element of X against every component's projection: a team
        // pays from that work.
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (X.n_elem * A >= (1u << 20))
        for (long long jj = 0; jj < pp; ++jj)
            residualSquares(static_cast<arma::uword>(jj));
    }
    fit.tpscores = S;
    fit.tploadings = L.t();
    fit.SR = (arma::square(fit.tploadings).eval().each_col() % tt.t()) / (ssE + std::numeric_limits<double>::epsilon());
}

} // namespace

namespace detail {

Result fitPLS1(const arma::mat& X, const arma::mat& Y,
               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
               PLS1_NoCV& model, int ncomp,
               CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
               PLS_Algorithm algorithm, bool meanCentredDof, bool kernelAllowed,
               const VLT_VeltraneDLL_Control_Data* control)
{
    model = PLS1_NoCV();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols != 1 || ncomp < 1
        || yWeights.n_elem != 1)
        return BadInput;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});
    if (A < 1)
        return Failed;

    detail::Decomposition d;
    // Covariance form where the pretreatment follows from sums. Its large
    // products all run on the library's threads, so BLAS stays on one.
    const bool kernel = kernelAllowed && VLT::detail::FoldCrossProducts::handles(centering, scaling);
    std::optional<VLT::detail::SingleThreadedBlas> blas;
    if (kernel)
        blas.emplace();
    const Result r = kernel ? detail::kernelDecompose(X, Y, xWeights, yWeights(0), A, centering, scaling, d, control)
                            : detail::decompose(X, Y, nullptr, xWeights, yWeights(0), A, centering, scaling, d);
    if (r != Success)
        return r;
    return finishFit(X, Y, xWeights, yWeights, A, centering, scaling, algorithm, meanCentredDof, d, model, control);
}

void reportNoComponent(const std::string& title, ProgressCallback callback, void* user)
{
    Gfun::ReportMessage(title,
                        VeltraneDllLanguage::Instance()->getString(
                            "No component could be formed on all samples: X does not vary, or nothing of it "
                            "covaries with the response (X'y is zero up to its rounding). PLS has nothing to fit."),
                        callback, user);
}

Result finishFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                 const arma::rowvec& yWeights, arma::uword A, CDataPretreat::CenterMethod centering,
                 CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, bool meanCentredDof,
                 Decomposition& d, PLS1_NoCV& model, const VLT_VeltraneDLL_Control_Data* control,
                 bool inTeam)
{
    const auto stopped = [control] { return control && stopRequested(*control); };
    // The diagnostics' passes over X, each with the A components: the
    // residual tables, the fitted values and the target projection's three.
    VLT::detail::StepThreads step(5.0 * static_cast<double>(X.n_rows) * static_cast<double>(X.n_cols)
                                  * static_cast<double>(A));
    arma::mat &Xp = d.Xp, &yp = d.yp, &xCent = d.xCent, &xScale = d.xScale, &yCent = d.yCent;
    arma::mat &B = d.B, &Wstar = d.Wstar, &T = d.T, &P = d.P, &Q = d.Q, &U = d.U, &W = d.W;

    PLS1_NoCV fit;
    detail::CalibrationInput in{X, Y, Xp, yp, T, P, W, Wstar, Q, xWeights, yWeights(0),
                                xCent, xScale, yCent(0), meanCentredDof};
    if (stopped())
        return Stopped;
    if (inTeam) {
        // The target projection and the importances beside the diagnostics,
        // each filling fields of its own.
        detail::FitPieces pieces(true);
        pieces.add([&] { targetProjections(Xp, B, fit, true); });
        pieces.add([&] { vip(Xp, yp, T, W, fit.VIP); });
        detail::calibrationDiagnostics(in, fit, true);
        pieces.wait();
    } else {
        detail::calibrationDiagnostics(in, fit);
        if (stopped())
            return Stopped;
        targetProjections(Xp, B, fit, false);
        if (stopped())
            return Stopped;
        vip(Xp, yp, T, W, fit.VIP);
    }
    if (stopped())
        return Stopped;

    fit.CenterMethod = centering;
    fit.ScaleMethod = scaling;
    fit.MaxPC = static_cast<int>(A);
    fit.Algorithm = algorithm;
    fit.xCent = std::move(xCent);
    fit.xScale = std::move(xScale);
    fit.xWeights = xWeights;
    fit.yCent = std::move(yCent);
    fit.yWeights = yWeights;
    fit.xScores = std::move(T);
    fit.xLoadings = P.t();
    fit.yScores = std::move(U);
    fit.yLoadings = std::move(Q);
    fit.LoadingWeights = W.t();
    fit.Wstar = Wstar.t();
    fit.regcoef_pretreat = B.t();
    fit.R2X = std::move(d.R2X);
    fit.R2Y = std::move(d.R2Y);
    fit.X_pretreat = std::move(Xp);
    fit.y_pretreat = std::move(yp);
    model = std::move(fit);
    return Success;
}

} // namespace detail

Result pls(const arma::mat& X, const arma::mat& Y,
           const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS1_NoCV& model, int ncomp,
           CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
           PLS_Algorithm algorithm)
{
    return detail::fitPLS1(X, Y, xWeights, yWeights, model, ncomp, centering, scaling, algorithm,
                           centering == CDataPretreat::Center_Mean, true);
}

namespace {

bool predictable(const PLS1_NoCV& model, const arma::mat& X, int nLV)
{
    const arma::uword p = X.n_cols;
    return X.n_rows >= 1 && p >= 2 && p == model.xLoadings.n_cols && nLV >= 1
        && static_cast<arma::uword>(nLV) <= model.regcoef_original_all.n_rows
        && model.regcoef_original_all.n_cols == p + 1;
}

void predict(const PLS1_NoCV& model, const arma::mat& X, int nLV, arma::mat& yPred)
{
    const arma::rowvec c = model.regcoef_original_all.row(static_cast<arma::uword>(nLV - 1));
    yPred = X * c.head(X.n_cols).t() + c(X.n_cols);
}

} // namespace

Result plsval(const PLS1_NoCV& model, const arma::mat& X, int nLV, arma::mat& yPred)
{
    if (!predictable(model, X, nLV)) {
        yPred.reset();
        return BadInput;
    }
    predict(model, X, nLV, yPred);
    return Success;
}

Result plsval(const PLS1_NoCV& model, const arma::mat& X, const arma::mat& Y, int nLV,
              arma::mat& yPred, double& rmsep)
{
    if (!predictable(model, X, nLV) || Y.n_cols != 1 || Y.n_rows != X.n_rows) {
        yPred.reset();
        rmsep = -1.0;
        return BadInput;
    }
    predict(model, X, nLV, yPred);
    rmsep = std::sqrt(arma::accu(arma::square(yPred - Y)) / static_cast<double>(Y.n_elem));
    return Success;
}

} // namespace PLS1
} // namespace VLT
