#pragma once
// Internal: the principal component models of many cross-validation folds
// from one set of cross-products. Every fold's pretreated covariance is the
// total one less the share of its left-out samples (or, for wide unscaled
// data, its n_k x n_k kernel is cut from one Gram matrix), and only its
// leading eigenpairs are computed; no fold copies and decomposes its rows.

#include "PCAFit.h"
#include "core/CVFolds.h"
#include "pls/FoldCrossProducts.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <vector>

namespace VLT {
namespace PCA {
namespace detail {

class FoldEigenModels
{
public:
    // Whether the folds can take their models from cross-products: the
    // decomposition asked is the exact one (SVD), the pretreatment follows
    // from sums, and every fold either has more training samples than
    // variables (covariance form) or is unscaled (kernel form).
    static bool applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                        CDataPretreat::ScaleMethod scale, arma::uword p,
                        const std::vector<VLT::detail::FoldRows>& folds);

    // Forms the cross-products on the library's threads.
    FoldEigenModels(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                    CDataPretreat::ScaleMethod scale, const std::vector<VLT::detail::FoldRows>& folds);

    // The model of fold k with A components: centre, scale, loadings P and
    // singular values s as decompose() gives them (signs aside), and with
    // trainScores the scores of its training samples. On the calling thread.
    // False when the fold's smallest kept eigenvalue cannot be told from
    // rounding, or the solver fails: the caller then decomposes the fold's
    // rows as before.
    bool fold(arma::uword k, arma::uword A, bool trainScores, Decomposition& d) const;

    // For a response (n x 1, weighted): the centre of fold k's training
    // responses and the y loadings of d's components, as a regression of the
    // centred responses on the fold's scores gives them.
    void responseLoadings(arma::uword k, const arma::vec& y, const Decomposition& d, double& yCent,
                          arma::vec& q) const;

private:
    std::unique_ptr<VLT::detail::FoldCrossProducts> m_products;
    bool m_sampleSpace = false;
    arma::mat m_G;            // p x p  Z'Z, or n x n  Z Z' in sample space
    arma::mat m_shiftScores;  // n x K  sample space only
};

} // namespace detail
} // namespace PCA
} // namespace VLT
