#include "PLS2LeaveOneOut.h"

#include "PLS2Diagnostics.h"
#include "PLS2KernelFolds.h"
#include "PLS2Nipals.h"
#include "core/BlasThreads.h"
#include "core/SubsetSquares.h"
#include "core/CVFolds.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/LeaveOneOutBasis.h"

#include <algorithm>
#include <new>
#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

using Basis = VLT::detail::LeaveOneOutBasis;

// The responses' sums over all samples, from which every fold's centre and
// F'F are down-dated by its one sample.
struct Responses
{
    arma::mat Y;        // n x m  weighted
    arma::rowvec sum;   // 1 x m
    arma::mat E;        // n x m  less their mean
    arma::mat EE;       // m x m  E'E
    arma::mat g;        // r x m  U'Z'E
};

// Fold without sample i: the centre of its responses and F'F about it. The
// down-date keeps only rounding where sample i carries nearly all of a
// column's spread (a class of two samples); there the fold's own rows are
// summed again.
void foldResponseSums(const Responses& R, arma::uword i, double nk, arma::rowvec& yCent, arma::mat& FF)
{
    const arma::uword n = R.Y.n_rows, m = R.Y.n_cols;
    yCent = (R.sum - R.Y.row(i)) / nk;
    const arma::rowvec ei = R.E.row(i);
    // F = E less the fold's shift f = (sum of E - e_i) / n_k, over the fold's rows.
    const arma::rowvec f = (arma::sum(R.E, 0) - ei) / nk;
    FF = R.EE - ei.t() * ei - nk * (f.t() * f);
    const double nd = static_cast<double>(n);
    bool holds = true;
    for (arma::uword j = 0; j < m && holds; ++j)
        holds = VLT::detail::downdateHolds(FF(j, j), R.EE(j, j), nd);
    if (holds)
        return;
    arma::mat F = R.Y;
    F.shed_row(i);
    F.each_row() -= yCent;
    FF = F.t() * F;
}

} // namespace

Result runLeaveOneOutInBasis(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                             const arma::rowvec& yWeights, const Folds& folds, arma::uword A,
                             CDataPretreat::CenterMethod centering, bool keepX, const std::string& title,
                             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                             FoldTables& s, bool& formed)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = folds.size();
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    const auto inBasis = [&](VLT::detail::LeaveOneOutFolds& run) -> Result {
        const Basis& basis = run.basis();
        const CheckPoint& check = run.check();
        const arma::uword r = basis.rank();
        Responses R;
        R.Y = Y.each_row() % yWeights;
        R.sum = arma::sum(R.Y, 0);
        R.E = R.Y.each_row() - arma::mean(R.Y, 0);
        R.EE = R.E.t() * R.E;
        R.g = run.responsesInBasis(R.E);
        const arma::vec& sums = basis.sumsInBasis();
        const arma::uword B = VLT::detail::basisBatch(K, r, A + 1);
        arma::mat& F = run.residuals();
        arma::mat colSquares(A + 1, p, arma::fill::zeros);
        // Folds of the batch handed to NIPALS on their rows, with their
        // shares of the per-variable sums (already over n).
        std::vector<unsigned char> handed(B, 0);
        arma::field<arma::mat> handedShares(B);
        arma::mat handedVar(A + 1, p, arma::fill::zeros);
        const Result loop = VLT::detail::runFolds(
            K, B, title, control, callback, user,
            [&](arma::uword k) {
                const arma::uword i = folds.test(k)(0), b = run.slot(k), nb = run.batchSize();
                Basis::Fold f;
                basis.fold(run.row(k), f);
                const double nk = f.nTrain;
                Decomposition d;
                arma::rowvec yCent;
                arma::mat FF;
                foldResponseSums(R, i, nk, yCent, FF);
                d.yCent = yCent;
                // Z_k'F_k = Z'E - z e_i + S_k e_i / n_k, in the basis.
                arma::mat S = R.g + (sums - nd * f.w) * (R.E.row(i) / nk);
                const auto product = [&](const arma::mat& V) {
                    arma::mat out(V.n_rows, V.n_cols);
                    for (arma::uword c = 0; c < V.n_cols; ++c)
                        out.col(c) = basis.times(f, V.col(c));
                    return out;
                };
                DeflatedCrossProduct EE(product);
                const Result fit = foldComponents(EE, S, FF, A, control, d,
                                                  RoundingFloors::of(n, p, FF.n_rows, basis.trace(), arma::trace(FF)));
                if (fit == Failed) {
                    // A component the basis cannot tell from rounding: the
                    // fold is NIPALS's on its rows, its residuals not the
                    // basis's.
                    handed[b] = 1;
                    for (arma::uword a = 0; a <= A; ++a)
                        F.col(a * nb + b).zeros();
                    Decomposition rows;
                    if (decomposeFold(X, Y, folds.train(k), xWeights, yWeights, A, centering,
                                      CDataPretreat::Scale_None, rows, true) != Success)
                        return Failed;
                    arma::mat none;
                    return projectFold(X, Y, xWeights, yWeights, folds.test(k), n - 1, rows, true, keepX, s,
                                       keepX ? none : handedShares(b), &control)
                        ? Success
                        : Stopped;
                }
                if (fit != Success)
                    return fit;
                // Scores centred on the fold: their variances follow from its X'X.
                d.tVariance = arma::sum(d.Wstar % product(d.Wstar), 0).t() / (nk - 1.0);
                // The left-out row in the basis, deflated component by component.
                const arma::rowvec Tv = f.x.t() * d.Wstar;
                arma::vec E = f.x;
                for (arma::uword a = 0; a <= A; ++a) {
                    if (a > 0)
                        E -= Tv(a - 1) * d.P.col(a - 1);
                    s.xSample(i, a) = arma::dot(E, E) / pd;
                    F.col(a * nb + b) = E;
                }
                PLS2::detail::foldResponses(Tv, arma::uvec{i}, n - 1, p, d, Y, yWeights, true, s);
                return Success;
            },
            [&](arma::uword k) {
                if (!keepX && handed[run.slot(k)])
                    handedVar += handedShares(run.slot(k)).t();
            },
            [&](arma::uword k0, arma::uword k1) {
                std::fill(handed.begin(), handed.end(), 0);
                return run.beginBatch(k0, folds.leftOut(k0, k1), A + 1);
            },
            [&](arma::uword k0, arma::uword k1) {
                if (keepX) {
                    const arma::mat Ev = basis.toVariables(F, check);
                    if (control.stop.load())
                        return false;
                    const arma::uword nb = k1 - k0;
                    for (arma::uword b = 0; b < nb; ++b)
                        for (arma::uword a = 0; a <= A && !handed[b]; ++a)
                            s.xRes(a).row(folds.test(k0 + b)(0)) = Ev.col(a * nb + b).t();
                    return true;
                }
                return basis.addVariableSquares(F, A + 1, colSquares, check);
            });
        if (loop != Success)
            return loop;
        if (!keepX)
            s.xVar = colSquares / nd + handedVar;
        return Success;
    };
    return VLT::detail::LeaveOneOutFolds::run(X, xWeights, centering, control, formed, inBasis);
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
