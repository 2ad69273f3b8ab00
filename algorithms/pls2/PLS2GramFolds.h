#pragma once
// Internal: cross-validation folds of wide data (fewer training samples than
// variables) from the samples' Gram matrix. One n x n for the run; each
// fold's centred block is taken from it and NIPALS runs on the fold's n x n
// Gram, its weights kept as combinations of the training rows (w = E'v).
// No fold copies its training rows or forms a p-sized block: the loadings
// and the X residual sums of the left-out rows are taken after the batch in
// fixed column blocks, reading X where it stands, on every thread. Memory
// per fold in flight is a few n x n, whatever the number of threads.

#include "PLS2FoldProjection.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <atomic>
#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

// Test knob: false sends every fold to its own working copy.
extern VELTRANEDLL_EXPORT std::atomic<bool> gGramFolds;

class VELTRANEDLL_EXPORT GramFolds
{
public:
    // Unscaled data, mean- or not centred, without the residual matrices
    // kept, every fold wider than the p x p forms serve, and the n x n
    // matrices clearly lighter than a fold's copy of its rows.
    static bool applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, bool keepX,
                        arma::uword n, arma::uword p);

    // The Gram matrix of the weighted (and, mean-centred, about the mean of
    // all samples) X; X, xWeights and folds must outlive the object.
    // stopped() is then true when the run was stopped on the way.
    GramFolds(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
              const Folds& folds, arma::uword batch, const VLT_VeltraneDLL_Control_Data& control);
    bool stopped() const { return m_stopped; }

    // Fold k's model from its Gram block with A components; its scores,
    // T2, leverage, Y residuals and predictions go into s. taken is false
    // (nothing written) where the Gram form would keep fewer digits than the
    // fold's own rows (a centring that cancels, a component far below the
    // spread, anything degenerate): the caller then decomposes the fold's
    // rows. Success or Stopped.
    Result fold(arma::uword k, const arma::mat& Y, const arma::rowvec& yWeights, arma::uword A, FoldTables& s,
                const VLT_VeltraneDLL_Control_Data& control, bool& taken);

    // After the folds k0 .. k1 - 1 of a batch: their X residual sums into
    // s.xVar (in fold order; the share of a fold that was not taken,
    // p x (A + 1), from shares(k % batch)) and s.xSample. False when
    // stopped.
    bool finish(arma::uword k0, arma::uword k1, const arma::field<arma::mat>& shares, FoldTables& s,
                const VLT_VeltraneDLL_Control_Data& control);

private:
    struct Fold
    {
        bool taken = false;
        arma::mat T, Tv;   // training and left-out scores
        arma::vec tt;      // T's column sums of squares
    };
    // Weighted, centred columns j0..j1 of the rows of X.
    arma::mat columns(const arma::uvec& rows, arma::uword j0, arma::uword j1) const;

    const arma::mat& m_X;
    const arma::rowvec& m_w;
    const Folds& m_folds;
    const bool m_meanCentred;
    const arma::uword m_batch;
    arma::rowvec m_mean;          // 1 x p, mean-centred only
    arma::mat m_K;                // n x n
    arma::uword m_block = 0;      // columns per block
    std::vector<arma::uword> m_chunks;  // first column of each fixed chunk, then p
    std::vector<Fold> m_state;    // one per batch slot
    bool m_stopped = false;
};

} // namespace detail
} // namespace PLS2
} // namespace VLT
