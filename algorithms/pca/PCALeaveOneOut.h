#pragma once
// Internal: the principal component models of the n leave-one-out folds of
// an unscaled matrix from one eigendecomposition. Without sample i the
// centred cross-product is Z'Z - rho z_i z_i' (rho = n / (n - 1) with mean
// centring, 1 without), a rank-one change of the total. In the total's
// eigenvector basis that is diag(d) - rho w w' with w = U'z_i, whose leading
// eigenpairs follow from the secular equation in O(r) each; the left-out
// sample is projected in that basis too, and only the per-variable residual
// sums of a batch of folds go back through U, in one product. No fold copies
// its rows and no n x n membership table is made.

#include "PCAFit.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "pls/LeaveOneOutBasis.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VLT {
namespace PCA {
namespace detail {

// One fold's left-out sample projected onto the fold's model.
struct LeaveOneOutSample
{
    arma::uword sample = 0;
    double nTrain = 0.0;
    arma::rowvec scores;    // 1 x A
    arma::vec s;            // A  the fold's singular values
    arma::vec squares;      // A + 1  residual sums of squares after 0 .. A components
    // With a response: the centre of the fold's responses and its y loadings.
    double yCent = 0.0;
    arma::vec q;
};

class LeaveOneOutEigen
{
public:
    // Whether the folds take this path: the exact decomposition (SVD), every
    // sample a fold of its own, mean or no centring without scaling, the
    // fold engine switched on and the smaller side within the size kept.
    static bool applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                        CDataPretreat::ScaleMethod scale, arma::uword n, arma::uword p,
                        const VLT::detail::Folds& folds);

    // The object for these folds where applies() holds and it is ready();
    // null otherwise (or after a stop).
    static std::unique_ptr<LeaveOneOutEigen> make(const arma::mat& X, const arma::rowvec& xWeights,
                                                  PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                                                  CDataPretreat::ScaleMethod scale,
                                                  const VLT::detail::Folds& folds, arma::uword A,
                                                  const CheckPoint& check);

    // The basis of the working copy. check between blocks; once it says
    // stop the object holds nothing of use.
    LeaveOneOutEigen(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                     arma::uword A, const CheckPoint& check);

    // The response (n x 1, weighted) of the y loadings: its products with
    // the working copy, once.
    void setResponse(const arma::vec& y);

    // False where the data leave fewer than A components above rounding, or
    // a stop came: the folds then take the other paths.
    bool ready() const { return m_ready; }
    arma::uword batchSize() const;
    const VLT::detail::LeaveOneOutBasis& basis() const { return m_basis; }
    arma::uword components() const { return m_A; }
    arma::uword leftOut(arma::uword k) const { return m_leftOut(k); }

    // What one batch of folds shares: the left-out rows in the basis and
    // their residuals after 0 .. A components, component a of fold b in
    // column a B + b (zero for a fold that decomposes its rows).
    struct Batch
    {
        arma::uword first = 0, count = 0;
        arma::mat rows;        // r x B
        arma::mat residuals;   // r x (A + 1) B
    };
    // Folds k0 .. k1 - 1: their rows in the basis. False once check said stop.
    bool prepare(arma::uword k0, arma::uword k1, Batch& b, const CheckPoint& check) const;
    // Fold k of the batch: its model from the secular equation and its
    // left-out sample projected onto it, residuals into the batch. False
    // where the fold's leading eigenvalues cannot be told apart or from
    // rounding: the caller then decomposes the fold's rows.
    bool project(arma::uword k, Batch& b, LeaveOneOutSample& out) const;
    // The fold's centre in the units of the weighted X.
    arma::rowvec foldCentre(arma::uword k) const { return m_basis.foldCentre(m_leftOut(k)); }

private:
    VLT::detail::LeaveOneOutBasis m_basis;
    arma::uvec m_leftOut;   // n  the sample fold k leaves out
    arma::vec m_onesInBasis;  // U'1: the sums of the basis vectors' entries
    double m_rho = 1.0;
    arma::uword m_A = 0;
    bool m_ready = false;
    // The response: its mean, the deviations e from it, their sum, U'Z'e.
    double m_yMean = 0.0, m_eSum = 0.0;
    arma::vec m_e, m_ZtE;
    bool m_hasResponse = false;
};

// Runs the n folds of a LeaveOneOutEigen in batches: each batch's rows come
// into the basis, then use(k, sample or null) runs for each fold on the
// library's threads (null: the caller decomposes the fold itself; it writes
// its own per-variable share and adds it in merge(k)), then the batch's
// per-variable residual sums of squares are added to variableSquares
// ((A + 1) x p) and, with kept (A + 1 of n x p), its residual rows stored.
// Pause and stop before every fold, one progress step per finished fold, as
// the other fold loops. 0, -3 stopped, -4 out of memory, any code use
// returns, or -1.
Result runLeaveOneOut(const LeaveOneOutEigen& eigen, const std::string& title,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                      const CheckPoint& check,
                      const std::function<Result(arma::uword, const LeaveOneOutSample*)>& use,
                      const std::function<void(arma::uword)>& merge, arma::mat& variableSquares,
                      arma::field<arma::mat>* kept);

} // namespace detail
} // namespace PCA
} // namespace VLT
