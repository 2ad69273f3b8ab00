/*
 * Applies a fold's decomposition to the samples it left out and writes the results into their rows
 * of tables shared by all folds. Scores come first, as pretreated rows times Wstar; X is then
 * deflated component by component, and foldResponses derives the T2, leverage, Y residuals and
 * predictions from the scores. Folds with disjoint test rows can therefore fill the tables
 * concurrently, while sums per variable go into a separate share for each fold. The tables must be
 * allocated beforehand, and kept X residuals are summarised after the folds.
 */
#include "PLS2FoldProjection.h"

#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <atomic>

namespace VLT {
namespace PLS2 {
namespace detail {

void FoldTables::allocate(arma::uword n, arma::uword p, arma::uword m, arma::uword A, bool keepX)
{
    // Tables with A + 1 entries hold the state before any component at index 0; those with A
    // entries hold component a at index a - 1.
    scores.zeros(n, A);
    t2.zeros(n, A);
    leverage.zeros(n, A);
    if (keepX) {
        xRes.set_size(A + 1);
        for (arma::uword j = 0; j <= A; ++j) xRes(j).zeros(n, p);
    }
    xVar.zeros(A + 1, p);
    xSample.zeros(n, A + 1);
    yRes.zeros(n, m, A + 1);
    pred.zeros(n, m, A);
}

void FoldTables::summariseKeptResiduals()
{
    const double nd = static_cast<double>(xSample.n_rows);
    // Without kept matrices xRes is empty and the sums already made by the folds stay untouched.
    for (arma::uword j = 0; j < xRes.n_elem; ++j)
        recordResidual(j, xRes(j), nd, xVar, xSample);
}

bool projectFold(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                 const arma::rowvec& yWeights, const arma::uvec& test, arma::uword nk, const Decomposition& fm,
                 bool meanCentred, bool keepX, FoldTables& s, arma::mat& xVarShare,
                 const VLT_VeltraneDLL_Control_Data* control, const LeftOutRows& leftOut)
{
    const arma::uword A = fm.Wstar.n_cols, n = X.n_rows, p = X.n_cols;
    const arma::uword nt = test.n_elem;
    arma::mat Tv(nt, A);
    if (keepX) {
        // The test on nt keeps the unsigned nt - 1 from wrapping when no sample is left out.
        arma::mat E = leftOut && nt > 0 ? leftOut(0, nt - 1) : pretreatRows(X.rows(test), xWeights, fm.xCent, fm.xScale);
        // Wstar acts on undeflated rows, so all scores are taken before the loop changes E.
        Tv = E * fm.Wstar;
        for (arma::uword j = 0; j <= A; ++j) {
            if (j > 0)
                E -= Tv.col(j - 1) * fm.P.col(j - 1).t();
            s.xRes(j).rows(test) = E;
        }
    } else {
        // Blocks of left-out rows small enough to stay in cache while every
        // component deflates them; only their sums of squares are kept. The
        // rows go in a few fixed pieces, each an OpenMP task with its own
        // sums added in piece order: idle threads of an enclosing team take
        // them, with the same numbers whoever runs them.
        const arma::uword rowsPerBlock = std::clamp<arma::uword>(32768 / p, 4, 256);
        // Below 512 rows there is one piece and colSquares is empty; 1000 rows give three pieces,
        // starting at 0, 333 and 666.
        const arma::uword pieces = std::clamp<arma::uword>(nt / 256, 1, 4);
        // The first piece sums into the share itself.
        arma::field<arma::mat> colSquares(pieces - 1);
        for (arma::uword c = 0; c + 1 < pieces; ++c)
            colSquares(c).zeros(p, A + 1);
        xVarShare.zeros(p, A + 1);
        const auto sums = [&](arma::uword c) -> arma::mat& { return c == 0 ? xVarShare : colSquares(c - 1); };
        std::atomic<bool> stopped{false};
        const auto piece = [&](arma::uword c) {
            arma::mat rowSquares;
            for (arma::uword r0 = nt * c / pieces, end = nt * (c + 1) / pieces; r0 < end; r0 += rowsPerBlock) {
                // The shared flag lets one piece's stop end the others at their next block, also
                // when they have not polled control themselves.
                if (stopped.load() || (control && stopRequested(*control))) {
                    stopped = true;
                    return;
                }
                const arma::uword r1 = std::min(end, r0 + rowsPerBlock) - 1;
                const arma::uvec rows = test.subvec(r0, r1);
                arma::mat E = leftOut ? leftOut(r0, r1) : pretreatRows(X.rows(rows), xWeights, fm.xCent, fm.xScale);
                // The scores must be taken before E is handed over for deflation.
                const arma::mat Tb = E * fm.Wstar;
                Tv.rows(r0, r1) = Tb;
                rowSquares.zeros(rows.n_elem, A + 1);
                PLS1::detail::deflateAndSquare(E, Tb, fm.P, 0, rowSquares, sums(c));
                s.xSample.rows(rows) = rowSquares / static_cast<double>(p);
            }
        };
        const long long count = static_cast<long long>(pieces);
#pragma omp taskloop grainsize(1)
        // The taskloop waits for its tasks, so the flag and the partial sums are complete below.
        for (long long c = 0; c < count; ++c)
            piece(static_cast<arma::uword>(c));
        if (stopped.load())
            return false;
        for (arma::uword c = 1; c < pieces; ++c)
            xVarShare += colSquares(c - 1);
        // The divisor is all n samples, not the fold's nt, so that shares from folds covering
        // every sample once add up to a mean over the whole set.
        xVarShare /= static_cast<double>(n);
    }
    foldResponses(Tv, test, nk, p, fm, Y, yWeights, meanCentred, s);
    return true;
}

void foldResponses(const arma::mat& Tv, const arma::uvec& test, arma::uword nk, arma::uword p,
                   const Decomposition& fm, const arma::mat& Y, const arma::rowvec& yWeights, bool meanCentred,
                   FoldTables& s)
{
    const arma::uword A = Tv.n_cols, nt = test.n_elem;
    s.scores.rows(test) = Tv;
    const double r = rankBound(nk, p, meanCentred);
    // The spread comes from the training scores, so left-out samples are measured against the
    // model's own distribution. When T is not held with A columns, the stored variances stand in.
    const arma::vec variance = fm.T.n_cols == A ? arma::vec(arma::var(fm.T, 0, 0).t()) : fm.tVariance;
    const arma::vec scale = PLS1::detail::serialSqrt(arma::vec(variance * r));
    const arma::mat T2 = hotellingT2(Tv, scale, A, r);
    s.t2.rows(test) = T2;
    s.leverage.rows(test) = T2 / leverageDivisor(nk, meanCentred) + PLS1::detail::leverageConstant(nk);

    arma::mat F = Y.rows(test);
    // Weights go on before the centre comes off because yCent is in weighted units.
    F.each_row() %= yWeights;
    F.each_row() -= fm.yCent;
    arma::mat yhat(nt, Y.n_cols);
    // Predictions start at the training mean, and each component moves the same amount from F to
    // yhat, so their sum stays the weighted Y up to rounding.
    yhat.each_row() = fm.yCent;
    for (arma::uword j = 0; j <= A; ++j) {
        if (j > 0) {
            F -= Tv.col(j - 1) * fm.Ct.row(j - 1);
            yhat += Tv.col(j - 1) * fm.Ct.row(j - 1);
            // Predictions in the units of the caller's Y.
            arma::mat out = yhat;
            // Dividing a copy leaves yhat in weighted units for the next component; with weight 2,
            // a fitted 10 is stored as 5.
            out.each_row() /= yWeights;
            s.pred.slice(j - 1).rows(test) = out;
        }
        s.yRes.slice(j).rows(test) = F;
    }
}

arma::cube studentizedValidation(const arma::cube& yRes)
{
    // Slice 0, the residuals before any component, has no counterpart in the result.
    const arma::uword A = yRes.n_slices - 1;
    arma::cube out(yRes.n_rows, yRes.n_cols, A);
    for (arma::uword a = 1; a <= A; ++a) {
        // Mean and deviation are taken over the samples of all folds together: residuals 1, 2, 3
        // become -1, 0, 1.
        arma::mat st = yRes.slice(a).each_row() - arma::mean(yRes.slice(a), 0);
        st.each_row() /= arma::stddev(yRes.slice(a), 0, 0);
        out.slice(a - 1) = st;
    }
    return out;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
