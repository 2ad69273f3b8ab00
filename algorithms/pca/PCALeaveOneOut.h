#pragma once
// Internal: the principal component models of the n leave-one-out folds of
// an unscaled matrix from one eigendecomposition. Without sample i the
// centred cross-product is Z'Z - rho z_i z_i' (rho = n / (n - 1) with mean
// centring, 1 without), a rank-one change of the total. In the total's
// eigenvector basis that is diag(d) - rho w w' with w = U'z_i, whose leading
// eigenpairs follow from the secular equation in O(r) each; a batch of folds
// then takes its loadings U S from one product. No fold copies its rows and
// no n x n membership table is made.

#include "PCAFit.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VLT {
namespace PCA {
namespace detail {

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

    // The working copy, its cross-product (p x p tall, n x n wide) and that
    // one's eigendecomposition. check between blocks; once it says stop the
    // object holds nothing of use.
    LeaveOneOutEigen(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                     arma::uword A, const CheckPoint& check);

    // Models of folds i0 .. i1 - 1 (centre, unit
    // scale, loadings P and singular values s as decompose() gives them,
    // signs aside). ok[i - i0] is false where a fold's smallest kept
    // eigenvalue cannot be told from rounding or from its neighbour: the
    // caller decomposes that fold's rows instead. The numbers do not depend
    // on the number of threads. False once check says stop.
    bool batch(arma::uword i0, arma::uword i1, std::vector<Decomposition>& models, std::vector<char>& ok,
               const CheckPoint& check) const;

    // The response (n x 1, weighted) of responseLoadings: its products with
    // the working copy, once.
    void setResponse(const arma::vec& y);
    // The centre of fold k's training responses and the y loadings of d's
    // components, as a regression of the centred responses on the fold's
    // scores gives them.
    void responseLoadings(arma::uword k, const Decomposition& d, double& yCent, arma::vec& q) const;

    // False where the data leave fewer than A components above rounding, or
    // a stop came: the folds then take the other paths.
    bool ready() const { return m_ready; }
    arma::uword batchSize() const;

private:
    arma::mat m_Z;          // n x p  weighted and centred on all samples
    arma::uvec m_leftOut;   // n      the sample fold k leaves out
    arma::rowvec m_centre;  // 1 x p  what was subtracted
    arma::rowvec m_sums;    // 1 x p  column sums of m_Z (rounding)
    arma::mat m_U;          // p x r  eigenvectors of Z'Z (those rounding leaves positive, wide)
    arma::vec m_d;          // r      their eigenvalues, descending
    arma::mat m_W;          // n x r  wide: every sample in that basis, U'z_i (empty tall)
    double m_trace = 0.0;   // of Z'Z
    double m_rho = 1.0;
    arma::uword m_A = 0;
    bool m_meanCentred = true;
    bool m_ready = false;
    // The response: its mean, the deviations e from it, their sum, Z'e.
    double m_yMean = 0.0, m_eSum = 0.0;
    arma::vec m_e, m_ZtE;
};

// Runs the n folds of a LeaveOneOutEigen in batches: the batch's models, then
// use(i, model or null) for each of its folds on the library's threads (null:
// the caller decomposes the fold itself), then merge(i) in order on the
// calling thread. Pause and stop before every fold, one progress step per
// finished fold, as the other fold loops. 0, -3 stopped, -4 out of memory, any code use returns, or -1.
Result runLeaveOneOut(const LeaveOneOutEigen& eigen, arma::uword n, const std::string& title,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                      const CheckPoint& check, const std::function<Result(arma::uword, Decomposition*)>& use,
                      const std::function<void(arma::uword)>& merge);

} // namespace detail
} // namespace PCA
} // namespace VLT
