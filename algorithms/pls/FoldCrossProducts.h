#pragma once
// Many calibration subsets of one predictor matrix (cross-validation folds,
// random splits, the full set) served from a single working copy: the
// weighted X centred on all samples and scaled on all samples. Every subset's
// own centre and scale follow from column sums and sums of squares, and the
// product of every subset's pretreated covariance with a vector comes from
// one pass over the working copy for all subsets at once, so no subset's rows
// are ever copied. Results do not depend on the number of threads.

#include "core/Progress.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT FoldCrossProducts
{
public:
    // Centring and scaling whose statistics follow from sums: mean or no
    // centring; standard deviation, its square root, or no scaling.
    static bool handles(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling);
    // Whether the membership table of K subsets of n samples stays small
    // (leave-one-out on thousands of samples would not).
    static bool fits(arma::uword n, arma::uword K) { return n * K <= (arma::uword(1) << 25); }

    // X (n x p) as the caller passed it, multiplied by xWeights before the
    // pretreatment; train (n x K) holds 1 where sample i calibrates subset k
    // and 0 elsewhere. A subset with every sample is pretreated exactly as
    // the working copy. Each subset needs at least two samples. check (may
    // be empty) is called before every column of the working copy; once it
    // says stop the object is of no use. With order, the working copy's row i
    // is X's row order(i) (train then follows the working copy's rows).
    FoldCrossProducts(const arma::mat& X, const arma::rowvec& xWeights,
                      CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                      arma::mat train, const CheckPoint& check = CheckPoint(),
                      const arma::uvec& order = arma::uvec());
    // The working copy goes back to the system aside: a stopped run returns
    // without waiting for its pages.
    ~FoldCrossProducts();
    FoldCrossProducts(const FoldCrossProducts&) = delete;
    FoldCrossProducts& operator=(const FoldCrossProducts&) = delete;

    bool meanCentred() const { return m_meanCentred; }
    arma::uword samples() const { return m_Z.n_rows; }
    arma::uword variables() const { return m_Z.n_cols; }
    arma::uword subsets() const { return m_train.n_cols; }
    double trainingCount(arma::uword k) const { return m_count(k); }
    // The table of train as the object keeps it (a caller may hand its own over).
    const arma::mat& membership() const { return m_train; }

    // Centre and scaling divisors of subset k in the units of the weighted
    // X, as CDataPretreat::Center and Scale return them for its samples.
    arma::rowvec centre(arma::uword k) const;
    arma::rowvec scale(arma::uword k) const;

    // The working copy itself and what subset k subtracts from it before its
    // factor, for callers that down-date crossProduct() sample by sample.
    const arma::mat& workingCopy() const { return m_Z; }
    arma::vec shift(arma::uword k) const { return m_shift.col(k); }

    // A bound, within a factor of about two, of the sum of squares of subset
    // k's pretreated X: what the rounding of its products is measured by.
    double squaresBound(arma::uword k) const;
    // The same of its pretreated X about its own means.
    double spreadBound(arma::uword k) const;

    // Rows of X pretreated as subset k pretreats its samples.
    arma::mat pretreatedRows(arma::uword k, const arma::uvec& rows) const;
    // The same for the working copy's rows first .. last, read in place.
    arma::mat pretreatedRows(arma::uword k, arma::uword first, arma::uword last) const;
    // The same rows less subset k's means (pretreatedRows less subsetOffset),
    // from the working copy's rows less its mean of them: centred on all
    // samples, they keep the digits of their spread (offsetSteps).
    arma::mat rowsAboutMeans(arma::uword k, const arma::uvec& rows) const;
    // pretreatedRows(k, rows) * B without copying the rows: one product with
    // the whole working copy, its rows picked out after.
    arma::mat pretreatedRowsTimes(arma::uword k, const arma::uvec& rows, const arma::mat& B) const;

    // For a response per sample (n x 1, already weighted): its mean over each
    // subset (1 x K), the sum of squares about it (1 x K) and the product of
    // each subset's pretreated X with its centred response (p x K).
    // residuals (n x K) receives the centred response of each subset, zero
    // outside it. check is asked between blocks of the product; once it said
    // stop, products is incomplete.
    // With aboutMeans, X_k about its own column means (see offsetApart).
    void responseProducts(const arma::vec& y, arma::rowvec& centres, arma::rowvec& squares,
                          arma::mat& products, arma::mat& residuals, const CheckPoint& check = CheckPoint(),
                          bool aboutMeans = false) const;

    // Column k: the pretreated X of subset k, transposed, times itself,
    // times column k of V (p x K). scores (n x K) receives X_k v_k on the
    // subset's samples, zero elsewhere. check (may be empty) is called before
    // every block of rows; once it says stop the result is empty. With
    // columnGroup > 0 each chunk of rows is shared out in groups of that
    // many columns, so that many subsets keep more threads busy than there
    // are chunks; the groups are fixed by K, not by the threads. With
    // aboutMeans, each subset's X_k about its own column means, and its
    // scores the same (offsetApart).
    // With residuals (n x K, zero outside each subset's samples), the same
    // pass also gives residualProducts (p x K): column k the pretreated X of
    // subset k, transposed, times column k of residuals.
    arma::mat covarianceTimes(const arma::mat& V, arma::mat& scores, const CheckPoint& check = CheckPoint(),
                              arma::uword columnGroup = 0, bool aboutMeans = false,
                              const arma::mat* residuals = nullptr, arma::mat* residualProducts = nullptr) const;

    // Whether uncentred subsets of X (weighted and scaled as the subsets
    // are) lie so far from zero that their cross-products X_k'X_k or X_k X_k'
    // keep fewer digits of the spread than products with their rows: those
    // round by eps of the offset's squares, the spread's part of them by eps
    // offsetSquares / spreadSquares (offsetSquares = sum_j n m_j^2 of the
    // column means, spreadSquares the squares about them), where products
    // with the rows round the spread's part by eps (n + p) sqrt(offsetSquares /
    // spreadSquares). Never for mean centring.
    static bool farFromZero(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                            CDataPretreat::ScaleMethod scaling);
    // The same for the working copy's subsets.
    bool farFromZero() const;
    // Whether uncentred subsets carry an offset that takes digits of the
    // spread from their cross-products: those round its part by eps (O + S)
    // / S, products with the rows (and NIPALS) by eps sqrt((O + S) / S) (O =
    // offsetSquares, S = spreadSquares as above), more than twice less
    // beyond O = 3 S. Such subsets are decomposed about their own means, the
    // offset kept apart as one more row sqrt(n_k) m_k' of X_k (X_k'X_k and
    // X_k'y are the same) and deflated explicitly, as NIPALS deflates its
    // rows. Never for mean centring.
    static bool offsetApart(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                            CDataPretreat::ScaleMethod scaling);
    bool offsetApart() const;
    // Subset k's column means as it pretreats its samples (zero when they
    // are mean-centred).
    arma::vec subsetOffset(arma::uword k) const;

    // With no scaling and at least twice as many variables as samples the
    // subset models are cheaper in sample space: every subset's kernel
    // X_k X_k' follows from one n x n Gram matrix of the working copy.
    bool prefersSampleSpace() const;
    // The same for `subsets` subsets of n samples by p variables, before
    // the object is made.
    static bool prefersSampleSpace(arma::uword n, arma::uword p, arma::uword subsets, bool scaled);
    arma::uvec trainingRows(arma::uword k) const { return arma::find(m_train.col(k)); }
    // Z Z' of the working copy (n x n), and Z times every subset's shift (n x K).
    // check (may be empty) is called before every block of rows; once it
    // says stop the matrix is incomplete.
    arma::mat gram(const CheckPoint& check = CheckPoint()) const;
    arma::mat shiftScores() const;
    // Pretreated X_k X_k' of an unscaled subset on its samples, in the order
    // of trainingRows(k).
    arma::mat subsetKernel(arma::uword k, const arma::mat& G, const arma::mat& shiftScores) const;
    // X_k' C through subset k's pretreated X, for C (n x m) zero outside
    // the subset's samples.
    arma::mat subsetTransposeTimes(arma::uword k, const arma::mat& C) const;

    // Every subset's X_k' C_k in one pass over the working copy: C (n x K w)
    // holds w columns per subset, subset k's in columns k w .. k w + w - 1,
    // zero outside its samples; the result is p x K w in the same order.
    // check (may be empty) before every block of columns; once it says stop
    // the result is incomplete.
    arma::mat subsetsTransposeTimes(const arma::mat& C, const CheckPoint& check = CheckPoint()) const;

    // Z'Z of the working copy (p x p), on the library's threads; the same
    // numbers for any number of threads. Calls check as gram() does.
    arma::mat crossProduct(const CheckPoint& check = CheckPoint()) const;
    // Pretreated X_k'X_k of subset k (p x p) from G = crossProduct(): G less
    // the cross-product of the samples outside the subset (or the subset's own
    // when it is the smaller), shifted and scaled to the subset's
    // pretreatment. Formed in column panels with check (may be empty) called
    // before each, empty once it said stop; the panels are OpenMP tasks that
    // idle threads of an enclosing team may take, with the same numbers
    // whoever runs them.
    arma::mat subsetCovariance(arma::uword k, const arma::mat& G, const CheckPoint& check = CheckPoint()) const;

    // subsetCovariance(k, G) applied to vectors without the p x p matrix:
    // downdateRows gives the rows of the working copy it takes off G (the
    // samples outside the subset) or, with own set, builds from (the
    // subset's own, when they are the fewer); subsetCovarianceTimes is the
    // matrix times V (p x m), subsetCovarianceDiagonal its diagonal. On the
    // calling thread.
    arma::mat downdateRows(arma::uword k, bool& own) const;
    arma::mat subsetCovarianceTimes(arma::uword k, const arma::mat& G, const arma::mat& rows, bool own,
                                    const arma::mat& V) const;
    // The same in two halves, so that one product with G serves the vectors
    // of many subsets: the vectors as G takes them, and the rest, given G
    // times those (not read with own).
    arma::mat subsetCovarianceInput(arma::uword k, const arma::mat& V) const;
    arma::mat subsetCovarianceFinish(arma::uword k, const arma::mat& GVd, const arma::mat& rows, bool own,
                                     const arma::mat& Vd) const;
    // The same given RRVd = rows' (rows Vd), for callers that form the
    // products of many subsets together.
    arma::mat subsetCovarianceFinishFrom(arma::uword k, const arma::mat& GVd, const arma::mat& RRVd, bool own,
                                         const arma::mat& Vd) const;
    arma::vec subsetCovarianceDiagonal(arma::uword k, const arma::mat& G, const arma::mat& rows, bool own) const;

    // Hands over the working copy pretreated as the subset of all samples
    // would be (the object is spent afterwards). Needs such a subset.
    arma::mat releaseAllSamples(arma::uword k);
    // The same as a copy, the object left whole (folds may read it meanwhile).
    arma::mat allSamplesCopy(arma::uword k) const;

private:
    // Z less subset k's shift, as that subset pretreats its rows.
    void removeShift(arma::mat& Z, arma::uword k) const;
    // Rows E of the working copy, pretreated as subset k pretreats them.
    arma::mat pretreatedAs(arma::uword k, arma::mat E) const;
    // Z' W for W (n x K), over fixed row chunks.
    arma::mat transposeTimes(const arma::mat& W, bool squared, const CheckPoint& check = CheckPoint()) const;

    arma::mat m_Z;          // n x p  (weighted X - c) / s
    arma::mat m_train;      // n x K
    arma::rowvec m_c, m_s;  // 1 x p  centre and divisor of the working copy
    arma::vec m_colSquares; // p      sums of squares of the working copy's columns
    arma::vec m_count;      // K      training samples per subset
    arma::mat m_sums;       // p x K  column sums of Z over each subset
    arma::mat m_shift;      // p x K  subtracted from Z for subset k
    arma::mat m_factor;     // p x K  then multiplied
    arma::mat m_divisor;    // p x K  subset scale in weighted units
    bool m_meanCentred;
    bool m_scaled;
};

// X B for a tall X, over fixed row blocks on the library's threads, so that
// the product does not depend on the number of threads. check (may be empty)
// is called before every block; once it says stop the product is incomplete.
VELTRANEDLL_EXPORT arma::mat productByRowBlocks(const arma::mat& X, const arma::mat& B,
                                                const CheckPoint& check = CheckPoint());

// X' W (W n x m) over fixed blocks of X's columns, each a whole product on
// one thread, so that it does not depend on the number of threads either.
// check as for productByRowBlocks.
VELTRANEDLL_EXPORT arma::mat transposeProductByColumnBlocks(const arma::mat& X, const arma::mat& W,
                                                            const CheckPoint& check = CheckPoint());
// The same, each block's rows first..first + rows - 1 of the product then
// finished (scaled, say) by the thread that made them, while they are in
// its cache.
using BlockRows = std::function<void(arma::mat& out, arma::uword first, arma::uword rows)>;
VELTRANEDLL_EXPORT arma::mat transposeProductByColumnBlocks(const arma::mat& X, const arma::mat& W,
                                                            const CheckPoint& check, const BlockRows& finish);

// X'X over fixed blocks of its upper triangle, mirrored, on the library's
// threads; the same numbers for any number of threads. check (may be empty)
// is called before every block; once it says stop the matrix is incomplete.
VELTRANEDLL_EXPORT arma::mat crossProductByBlocks(const arma::mat& X, const CheckPoint& check = CheckPoint());
// The same over smaller blocks, set by the shape alone: some ten of them
// where crossProductByBlocks would make one block of a few hundred columns
// and leave the other threads idle. inTeam: the pieces go as tasks to the
// team the calling thread runs in (from its single thread).
VELTRANEDLL_EXPORT arma::mat crossProductInPieces(const arma::mat& X, const CheckPoint& check = CheckPoint(),
                                                  bool inTeam = false);

// The sum of squares of X's entries over fixed blocks of its columns, added
// in block order: the same number for any number of threads. check as for
// productByRowBlocks; once it says stop the sum is incomplete.
VELTRANEDLL_EXPORT double squaresByColumnBlocks(const arma::mat& X, const CheckPoint& check = CheckPoint());

// Each column's standard deviation (divisor n - 1), the numbers of
// arma::stddev(X, 0, 0), a block of columns at a time. check as above.
VELTRANEDLL_EXPORT arma::rowvec columnDeviationsByBlocks(const arma::mat& X, const CheckPoint& check = CheckPoint());

// out = X.rows(rows), copied a block of columns at a time on the calling
// thread with check asked before each block: a scattered copy of a tall
// table reads all of it. False once check said stop, out then incomplete.
VELTRANEDLL_EXPORT bool rowsByColumnBlocks(const arma::mat& X, const arma::uvec& rows, arma::mat& out,
                                           const CheckPoint& check);

// The same rows pretreated with a model's weights, centres and divisors
// (1 x p each), as a fold projects its left-out samples. False as above.
VELTRANEDLL_EXPORT bool pretreatedRowsByColumnBlocks(const arma::mat& X, const arma::uvec& rows,
                                                     const arma::rowvec& weights, const arma::mat& cent,
                                                     const arma::mat& scale, arma::mat& out, const CheckPoint& check);

} // namespace detail
} // namespace VLT
