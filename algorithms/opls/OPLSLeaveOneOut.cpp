#include "OPLSLeaveOneOut.h"

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/LeaveOneOutBasis.h"
#include "pls/PLS1KernelFolds.h"

#include <algorithm>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

using Basis = VLT::detail::LeaveOneOutBasis;

// The left-out row x through the fold model: orthogonal scores To, stage
// scores Ts, and the residual after each stage into columns of E.
void throughStages(const FoldModel& fm, const arma::vec& x, arma::vec& To, arma::vec& Ts, double* const* E)
{
    const arma::uword A = fm.Wo.n_rows, r = x.n_elem;
    To.set_size(A);
    Ts.set_size(A + 1);
    arma::vec rest = x;   // the row less the orthogonal components removed so far
    for (arma::uword k = 0; k <= A; ++k) {
        const PredictiveComponent& c = fm.stages[k];
        Ts(k) = arma::dot(rest, c.wstar);
        arma::vec after(E[k], r, false, true);
        after = rest - Ts(k) * c.p.t();
        if (k == A)
            break;
        const arma::rowvec wo = fm.Wo.row(k);
        To(k) = arma::dot(rest, wo) / arma::dot(wo, wo);
        rest -= To(k) * fm.Po.row(k).t();
    }
}

// The fold leaving out sample i fitted on its own rows (fitFold) and its
// sample through that model among the variables: recorded, its residual
// rows into xRes when kept, and the squares of its residuals and of its
// pretreated row per variable into share ((A + 2) x p, as the block's).
Result ownRowsFold(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights, arma::uword i,
                 arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                 const std::function<void(const OrthoLeftOut&)>& record, arma::mat& share,
                 arma::field<arma::mat>* xRes)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    arma::uvec train = arma::regspace<arma::uvec>(0, n - 1);
    train.shed_row(i);
    FoldModel fm;
    if (!fitFold(X.rows(train), arma::vec(yw.elem(train)), A, xWeights, CDataPretreat::Center_Mean,
                 CDataPretreat::Scale_None, fm, &control))
        return control.stop.load() ? Stopped : Failed;
    const arma::vec x = ((X.row(i) % xWeights - fm.xCent) / fm.xScale).t();
    // Its filter may end before A components: the stages past it stay zero.
    const arma::uword Af = fm.components();
    arma::mat E(p, Af + 1);
    std::vector<double*> columns(Af + 1);
    for (arma::uword a = 0; a <= Af; ++a)
        columns[a] = E.colptr(a);
    OrthoLeftOut o;
    o.sample = i;
    o.nTrain = static_cast<double>(n - 1);
    o.model = &fm;
    throughStages(fm, x, o.To, o.Ts, columns.data());
    o.stageSquares = arma::sum(arma::square(E), 0).t();
    o.baseSquares = arma::dot(x, x);
    share.zeros(A + 2, p);
    share.head_rows(Af + 1) = arma::square(E).t();
    share.row(A + 1) = arma::square(x).t();
    if (xRes)
        for (arma::uword a = 0; a <= Af; ++a)
            (*xRes)(a).row(i) = E.col(a).t();
    record(o);
    return Success;
}

} // namespace

Result runOrthoLeaveOneOut(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                           const VLT::detail::Folds& folds, arma::uword A, const std::string& title,
                           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                           const std::function<void(const OrthoLeftOut&)>& record, arma::mat& stageSquares,
                           arma::rowvec& baseSquares, arma::field<arma::mat>* xRes, bool& formed)
{
    const arma::uword p = X.n_cols, K = folds.size();
    const auto inBasis = [&](VLT::detail::LeaveOneOutFolds& run) -> Result {
        const Basis& basis = run.basis();
        const CheckPoint& check = run.check();
        const arma::uword r = basis.rank();
        const double yMean = arma::mean(yw);
        const arma::vec e = yw - yMean;
        const double eSum = arma::accu(e), eSquares = arma::dot(e, e);
        const arma::vec gBasis = run.responsesInBasis(arma::mat(e)).col(0);
        const arma::rowvec ones = arma::ones<arma::rowvec>(p);
        arma::mat& F = run.residuals();
        arma::mat squares(A + 2, p, arma::fill::zeros);
        // Folds handed over: their residual columns in the block are zero,
        // their per-variable squares kept aside and added in fold order.
        const arma::uword B = VLT::detail::basisBatch(K, r, A + 2);
        std::vector<char> handed(K, 0);
        arma::field<arma::mat> handedShare(B);
        arma::mat handedSquares(A + 2, p, arma::fill::zeros);
        const Result loop = VLT::detail::runFolds(
            K, B, title, control, callback, user,
            [&](arma::uword k) {
                const arma::uword i = folds.test(k)(0), b = run.slot(k), nb = run.batchSize();
                Basis::Fold f;
                basis.fold(run.row(k), f);
                const double nk = f.nTrain;
                // The fold's X'y about its own centres: Z'e - z e_i - n_k ybar m.
                const double ybar = (eSum - e(i)) / nk;
                FoldModel fm;
                fm.xCent = basis.foldCentre(i);
                fm.xScale = ones;
                fm.yCent = yMean + ybar;
                // Training responses all equal but for rounding, or a
                // component the basis cannot tell from rounding: the fit of
                // the fold's own rows decides.
                // Where the left-out response carries nearly all the
                // spread, the down-date is rounding of the totals: the
                // training responses are summed again.
                const double ySquares = VLT::detail::subsetSquares(
                    eSquares - e(i) * e(i) - nk * ybar * ybar, eSquares, static_cast<double>(yw.n_elem), [&] {
                        return VLT::detail::squaresAboutMean(e.memptr(), e.n_elem,
                                                             [i](arma::uword l) { return l != i; });
                    });
                const bool constant = spreadIsRounding(ySquares, ySquares + nk * fm.yCent * fm.yCent, nk);
                if (!constant
                    && !FoldKernel::fitInBasis(basis, f, gBasis - e(i) * f.w - (nk * ybar) * f.m, ySquares, A, fm,
                                            &control))
                    return control.stop.load() ? Stopped : Failed;
                if (constant || fm.handedOver) {
                    handed[k] = 1;
                    for (arma::uword a = 0; a <= A + 1; ++a)
                        F.col(a * nb + b).zeros();
                    return ownRowsFold(X, yw, xWeights, i, A, control, record, handedShare(k % B),
                                     xRes);
                }
                OrthoLeftOut o;
                o.sample = i;
                o.nTrain = nk;
                o.model = &fm;
                std::vector<double*> E(A + 1);
                for (arma::uword a = 0; a <= A; ++a)
                    E[a] = F.colptr(a * nb + b);
                throughStages(fm, f.x, o.To, o.Ts, E.data());
                o.stageSquares.set_size(A + 1);
                for (arma::uword a = 0; a <= A; ++a) {
                    const arma::vec after(E[a], r, false, true);
                    o.stageSquares(a) = arma::dot(after, after);
                }
                F.col((A + 1) * nb + b) = f.x;
                o.baseSquares = arma::dot(f.x, f.x);
                record(o);
                return Success;
            },
            [&](arma::uword k) {
                if (handed[k])
                    handedSquares += handedShare(k % B);
            },
            [&](arma::uword k0, arma::uword k1) { return run.beginBatch(k0, folds.leftOut(k0, k1), A + 2); },
            [&](arma::uword k0, arma::uword k1) {
                if (!basis.addVariableSquares(F, A + 2, squares, check))
                    return false;
                if (xRes) {
                    const arma::uword nb = k1 - k0;
                    const arma::mat Ev = basis.toVariables(F.head_cols((A + 1) * nb), check);
                    if (control.stop.load())
                        return false;
                    for (arma::uword b = 0; b < nb; ++b)
                        if (!handed[k0 + b])
                            for (arma::uword a = 0; a <= A; ++a)
                                (*xRes)(a).row(folds.test(k0 + b)(0)) = Ev.col(a * nb + b).t();
                }
                return true;
            });
        if (loop != Success)
            return loop;
        squares += handedSquares;
        stageSquares = squares.head_rows(A + 1);
        baseSquares = squares.row(A + 1);
        return Success;
    };
    return VLT::detail::LeaveOneOutFolds::run(X, xWeights, CDataPretreat::Center_Mean, control, formed, inBasis);
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
