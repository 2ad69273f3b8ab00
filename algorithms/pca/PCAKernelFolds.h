#pragma once
// Internal: the principal component models of many cross-validation folds
// from one set of cross-products. Every fold's pretreated covariance is the
// total one less the share of its left-out samples (or, for wide unscaled
// data, its n_k x n_k kernel is cut from one Gram matrix), and only its
// leading eigenpairs are computed: by block Krylov iteration started from
// those of all samples where the size makes that pay, by the exact partial
// solver otherwise. No fold copies and decomposes its rows. The model of all
// samples comes from the same cross-products.

#include "PCAFit.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "pls/FoldCrossProducts.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <vector>

namespace VLT {
namespace PCA {
namespace detail {

// Largest side of the p x p or n x n cross-product kept (512 MB).
constexpr arma::uword MaxCrossProductSide = 8192;

// An eigenvalue this small against the trace is rounding, not a component.
constexpr double NegligibleEigenvalue = 1e-12;

// Whether the smallest of these leading eigenvalues (descending) of the
// cross-product of an n x p matrix with this trace stands clear of rounding:
// above the share of the trace above, and above four times the rank
// tolerance of the rows' own decomposition (vanishedShare), which computes
// it a few eps of the largest apart, so that it keeps the component too.
// Where it does not, the rows' decomposition decides, and fails where the
// component vanished.
bool clearOfRounding(const arma::vec& values, double trace, arma::uword n, arma::uword p);

class FoldEigenModels
{
public:
    // Whether the folds can take their models from cross-products: the
    // decomposition asked is the exact one (SVD), the pretreatment follows
    // from sums, and every fold either has more training samples than
    // variables (covariance form) or is unscaled (kernel form).
    static bool applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                        CDataPretreat::ScaleMethod scale, arma::uword p,
                        const VLT::detail::Folds& folds);

    // Whether the model of all n samples with A components comes from the
    // cross-products (by the iteration, or by the exact solver where the
    // matrix is too small for it): SVD, mean centring, a scaling that follows
    // from sums and a matrix (p x p for tall data, n x n otherwise) within
    // the size kept.
    static bool fitsAllSamples(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                               CDataPretreat::ScaleMethod scale, arma::uword n, arma::uword p, arma::uword A);

    // Forms the cross-products on the library's threads, and the leading
    // eigenpairs of all samples that start every fold's iteration (and give
    // the model of all samples where fitsAllSamples holds). folds may be
    // empty: the model of all samples alone. check (may be empty) is called
    // between blocks; once it says stop the object holds nothing of use.
    FoldEigenModels(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                    CDataPretreat::ScaleMethod scale, const VLT::detail::Folds& folds,
                    arma::uword A, const CheckPoint& check);

    // The leading eigenpairs of the folds whose covariance is applied
    // without being formed, for all of them at once: every step multiplies
    // G with the blocks of every fold in one product on the library's
    // threads, and the folds' own work runs in parallel. Where the spectrum
    // of all samples did not settle cheaply, every fold's covariance is
    // formed and decomposed exactly instead, side by side with the model of
    // all samples. fold() then takes them. check is called between steps;
    // false once it says stop.
    bool iterateFolds(const CheckPoint& check);

    // The model of fold k with A components: centre, scale, loadings P and
    // singular values s as decompose() gives them (signs aside), and with
    // trainScores the scores of its training samples. On the calling thread,
    // calling check between blocks. Success; Stopped; Failed when the
    // fold's smallest kept eigenvalue cannot be told from rounding or the
    // solver fails: the caller then decomposes the fold's rows as before.
    Result fold(arma::uword k, arma::uword A, bool trainScores, const CheckPoint& check, Decomposition& d) const;

    // For a response (n x 1, weighted): the centre of fold k's training
    // responses and the y loadings of d's components, as a regression of the
    // centred responses on the fold's scores gives them.
    void responseLoadings(arma::uword k, const arma::vec& y, const Decomposition& d, double& yCent,
                          arma::vec& q) const;

    // The decomposition of all samples with the A components given to the
    // constructor, as decompose() gives it (the pretreated rows included);
    // the working copy is handed over, so the object serves no fold after.
    // False where this object has no such model (fitsAllSamples did not hold,
    // or its folds work in the other space) or the smallest component cannot
    // be told from rounding: the caller then decomposes as before. The same
    // numbers whether or not the object served folds. check between blocks of
    // rows and of the solver's work; once it says stop d is incomplete (or
    // false is returned).
    bool allSamples(bool bTEqualXP, Decomposition& d, const CheckPoint& check = CheckPoint());
    bool hasAllSamples() const { return m_hasAll && m_products != nullptr; }

private:
    bool solveExactly(const CheckPoint& check);
    bool solveAllSamples(const CheckPoint& check);
    // The A leading pairs of C (overwritten), above an estimate of its
    // largest eigenvalue (0: none); false when check said stop or no solver
    // settles.
    static bool solveLeading(arma::mat& C, arma::uword A, double above, arma::vec& values, arma::mat& V,
                             const CheckPoint& check);

    std::unique_ptr<VLT::detail::FoldCrossProducts> m_products;
    arma::uword m_folds = 0;      // subsets 0 .. m_folds - 1; then all samples when m_hasAll
    bool m_sampleSpace = false;
    bool m_hasAll = false;
    arma::uword m_A = 0;
    arma::mat m_G;                // p x p  Z'Z, or n x n  Z Z' in sample space
    arma::mat m_shiftScores;      // n x K  sample space only
    // Leading eigenpairs of all samples in the folds' space: the start of
    // every fold's iteration, and the model of all samples.
    arma::vec m_values;
    arma::mat m_vectors;
    bool m_exactAll = false;      // taken from the exact solver
    // Results of iterateFolds, per fold: none yet, converged (or solved
    // exactly), given up, or failed in the exact solver.
    enum class Iterated : char { None, Converged, GaveUp, Failed };
    std::vector<Iterated> m_iterated;
    std::vector<arma::vec> m_foldValues;
    std::vector<arma::mat> m_foldVectors;
    std::vector<double> m_foldTrace;
    double m_frobenius = 0.0, m_trace = 0.0;   // of m_G
};

} // namespace detail
} // namespace PCA
} // namespace VLT
