#pragma once
// Internal: the n leave-one-out folds of an unscaled matrix in the
// eigenvector basis of its cross-product. Without sample i the fold's
// cross-product about its own centre is Z'Z - z z' - h m' - m h' (z the
// sample's row of the working copy Z, m the fold's shift of the centre, h
// the fold's column sums less n_k m / 2; m = h = 0 without centring). In the
// basis U of Z'Z = U diag(d) U' that is diag(d) less three rank-one terms, so
// every product a fold model takes with its covariance costs O(r), and the
// fold's left-out row, X'y and loadings are r-vectors. Only the tables of the
// variables go back through U, one product per batch of folds. No fold copies
// or indexes its training rows.

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <exception>
#include <functional>
#include <new>

namespace VLT {
namespace detail {

// The eigendecomposition eig_sym(values, V, A, "dc") gives (ascending), with
// check points inside: between the panels of the tridiagonal reduction,
// around the tridiagonal solve and between column blocks of the
// back-transformation. A is overwritten. False on failure or once check said
// stop (stopped then true).
VELTRANEDLL_EXPORT bool symmetricEigen(arma::vec& values, arma::mat& V, arma::mat& A, const CheckPoint& check,
                                       bool& stopped);

class VELTRANEDLL_EXPORT LeaveOneOutBasis
{
public:
    // Mean or no centring, no scaling, at least four samples and the smaller
    // side of the data within the cross-products kept.
    static bool applies(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::uword n,
                        arma::uword p);

    // The working copy (X weighted, centred on all samples with mean
    // centring), its cross-product (p x p tall, n x n wide) and that one's
    // eigendecomposition. check between blocks; once it says stop the object
    // holds nothing of use (ready() is false).
    LeaveOneOutBasis(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                     const CheckPoint& check);

    bool ready() const { return m_ready; }
    arma::uword samples() const { return m_Z.n_rows; }
    arma::uword variables() const { return m_Z.n_cols; }
    arma::uword rank() const { return m_d.n_elem; }
    bool meanCentred() const { return m_meanCentred; }
    // Eigenvalues of the cross-product, descending, and its trace.
    const arma::vec& values() const { return m_d; }
    double trace() const { return m_trace; }
    // The working copy, what was subtracted from the weighted X, and its
    // column sums in the basis.
    const arma::mat& workingCopy() const { return m_Z; }
    const arma::rowvec& centre() const { return m_centre; }
    const arma::vec& sumsInBasis() const { return m_sumsBasis; }
    // Every sample's row in the basis (n x r) where the basis holds them
    // all (wide data); empty otherwise.
    const arma::mat& sampleRows() const { return m_W; }

    // A fold in the basis: its left-out sample's row w = U'z, the shift m and
    // the column sums h of its cross-product, the left-out row as the fold
    // pretreats it (x = w - m) and its training samples.
    struct Fold
    {
        arma::vec w, m, h, x;
        double nTrain = 0.0;
    };

    // The rows of the given samples in the basis (r x B), on the library's
    // threads. Empty once check said stop.
    arma::mat rows(const arma::uvec& samples, const CheckPoint& check) const;
    // Fold geometry from a sample's row in the basis.
    void fold(const double* w, Fold& f) const;
    // The fold's centred cross-product times v, in the basis.
    arma::vec times(const Fold& f, const arma::vec& v) const;
    // Where the basis holds every sample (wide data), the fold's centred
    // cross-product in it is singular: the unit vector g the fold's rows are
    // orthogonal to (its cross-product times g within the rounding of the
    // products). Empty where there is none.
    arma::vec foldNullDirection(const Fold& f) const;
    // U'V for vectors of the variables (p x m).
    arma::mat toBasis(const arma::mat& V) const;
    // U F: vectors of the basis back among the variables (p x m).
    arma::mat toVariables(const arma::mat& F, const CheckPoint& check = CheckPoint()) const;
    // The fold's centre in the units of the weighted X (1 x p).
    arma::rowvec foldCentre(arma::uword sample) const;

    // For F (r x groups B), group g in columns g B .. g B + B - 1: adds the
    // squares of U F, summed over each group's columns, to row g of out
    // (groups x p). Fixed tiles on the library's threads, each element's sum
    // in column order: the same numbers for any number of threads. False
    // once check said stop. live (if not empty): the columns of each group
    // that may be nonzero, ascending; the others are skipped, being zero.
    // beside (may be empty) runs once, whole, on one thread of the region
    // (its own regions kept on that thread) while the others take the
    // tiles; what it throws is thrown here.
    bool addVariableSquares(const arma::mat& F, arma::uword groups, arma::mat& out, const CheckPoint& check,
                            const arma::uvec& live = arma::uvec(),
                            const std::function<void()>& beside = std::function<void()>()) const;

private:
    arma::mat m_Z;          // n x p  weighted, centred on all samples with mean centring
    arma::rowvec m_centre;  // 1 x p  what was subtracted
    arma::vec m_sums;       // p      column sums of m_Z (rounding with mean centring)
    arma::vec m_sumsBasis;  // r      U' m_sums
    arma::mat m_U;          // p x r  eigenvectors of Z'Z
    arma::vec m_d;          // r      their eigenvalues, descending
    arma::mat m_W;          // n x r  wide: every sample in the basis (empty tall)
    double m_trace = 0.0;
    bool m_meanCentred = true;
    bool m_ready = false;
};

// The set-up every family's leave-one-out in the basis shares: the basis
// formed from X under the run's stop, the responses' cross-product with the
// working copy taken into the basis, and each batch's rows and residual
// block. The fold steps of a batch read its rows and write their own
// columns of the block from the library's threads.
class VELTRANEDLL_EXPORT LeaveOneOutFolds
{
public:
    LeaveOneOutFolds(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                     const VLT_VeltraneDLL_Control_Data& control);

    // Whether the folds of a mean-centred family take the basis: every
    // sample a fold of its own, mean centring without scaling. Uncentred
    // folds need their scores' spread about their own mean, which the basis
    // of the uncentred cross-product would give only by cancellation.
    static bool takeCentred(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::uword n,
                            arma::uword p, const Folds& folds)
    {
        return center == CDataPretreat::Center_Mean && LeaveOneOutBasis::applies(center, scale, n, p)
            && folds.samples() == n && folds.leavesOneOut();
    }

    // Forms the folds of X and runs body(folds) on them: formed false (and
    // the status) where they cannot be formed, for the caller's other
    // paths; OutOfMemory where memory runs out and Failed where anything
    // else throws; Stopped once the run was asked to stop; else body's.
    // BLAS stays on the calling thread throughout: the basis's reduction and
    // the small products would otherwise follow its thread count.
    template <typename Body>
    static Result run(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                      const VLT_VeltraneDLL_Control_Data& control, bool& formed, Body&& body)
    {
        formed = false;
        SingleThreadedBlas blas;
        try {
            LeaveOneOutFolds folds(X, xWeights, center, control);
            if (folds.status() != Success)
                return folds.status();
            formed = true;
            const Result r = body(folds);
            if (r != Success)
                return r;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
        return control.stop.load() ? Stopped : Success;
    }

    // Success once formed; Stopped once the run was asked to stop; Failed
    // where the basis cannot be formed (the caller takes its other path).
    Result status() const;
    const LeaveOneOutBasis& basis() const { return m_basis; }
    // U'Z'E for responses E (n x m) about their mean: r x m.
    arma::mat responsesInBasis(const arma::mat& E) const;

    // Starts the batch of folds k0 .. k0 + B - 1, whose left-out samples are
    // given (B of them): their rows in the basis and a residual block of
    // perFold columns a fold (none for 0). False once the run was asked to
    // stop.
    bool beginBatch(arma::uword k0, const arma::uvec& samples, arma::uword perFold);
    arma::uword batchSize() const { return m_rows.n_cols; }
    // Fold k's place in its batch and its row in the basis.
    arma::uword slot(arma::uword k) const { return k - m_first; }
    const double* row(arma::uword k) const { return m_rows.colptr(k - m_first); }
    // Column a B + slot holds fold slot's residual after a components.
    arma::mat& residuals() { return m_residuals; }
    const CheckPoint& check() const { return m_check; }

private:
    const VLT_VeltraneDLL_Control_Data& m_control;
    CheckPoint m_check;
    LeaveOneOutBasis m_basis;
    arma::mat m_rows, m_residuals;
    arma::uword m_first = 0;
};

} // namespace detail
} // namespace VLT
