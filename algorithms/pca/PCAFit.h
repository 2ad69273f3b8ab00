#pragma once
// Principal component model of all rows of a samples-by-variables matrix,
// with its calibration diagnostics, without cross-validation.

#include "PCAModel.h"
#include "PCA_NIPALS.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PCA {

// Weights every column of X, centres and scales it, and decomposes it into
// A = min(n - 1, p - 1, nPC) components. xCent holds the centre that was
// subtracted (zeros without centring). bTEqualXP goes to the SVD kernel.
// The record receives every diagnostic; xResiduals only while
// gCalculate_x_residual is set (emptied otherwise).
// 0; -2 (record reset) for n < 2, p < 2, weights not of length p, nPC < 1 or
// a scaling the data cannot take; -1 (record unchanged) for an algorithm
// other than SVD and NIPALS, a failed decomposition (non-finite data) or a
// component past the data's rank, one whose eigenvalue is within rounding of
// 0 (PCA_SVD's vanishedShare) with either algorithm.
VELTRANEDLL_EXPORT Result pca(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm,
                              int nPC, PCA_Model_NoCV& result, CDataPretreat::CenterMethod center,
                              CDataPretreat::ScaleMethod scale, bool bTEqualXP);

// Iteration cap and tolerance of the NIPALS kernel in every PCA and PCR fit.
constexpr int kNipalsMaxIter = 100;
constexpr double kNipalsTolerance = 1e-12;

namespace detail {

// Pretreated rows of X and their decomposition, as a fold or the final model
// needs them.
struct Decomposition
{
    arma::mat Xp;       // weighted, centred, scaled rows
    arma::mat xCent;    // 1 x p subtracted centre
    arma::mat xScale;   // 1 x p divisors
    arma::mat T, P;     // n x A scores, p x A loadings
    bool scoresAreXpP = false;   // T is productByRowBlocks(Xp, P) to the last digit
    arma::vec s;        // A singular values
    std::vector<::VLT::PCA_NIPALS::Unconverged> unconverged;  // NIPALS components cut off at the cap
};

// The record form of unconverged: one row per component, (component, last change).
arma::mat unconvergedTable(const std::vector<::VLT::PCA_NIPALS::Unconverged>& unconverged);

class FoldEigenModels;

// Pretreats the rows of X (all when rows is null) and decomposes them into A
// components. -2 when the pretreatment refuses the data, -1 for an unknown
// algorithm, a failed kernel or a vanished component (as pca). All rows of a
// mean-centred matrix decompose from their cross-products
// (FoldEigenModels::fitsAllSamples); a cross-validation
// hands in the cross-products of its folds as shared, which gives the same
// numbers as the fit on its own. With pastRank, components past the rank
// of the pretreated rows do not fail: they are there with zero scores,
// loadings and singular values, carrying nothing.
Result decompose(const arma::mat& X, const arma::uvec* rows, const arma::rowvec& xWeights,
                 PCA_Algorithm algorithm, arma::uword A, CDataPretreat::CenterMethod center,
                 CDataPretreat::ScaleMethod scale, bool bTEqualXP, Decomposition& d,
                 FoldEigenModels* shared = nullptr, bool pastRank = false);

// The record of the fit on all samples from its decomposition (d is
// consumed); check as calibrationDiagnostics.
void fitRecord(Decomposition& d, const arma::rowvec& xWeights, PCA_Algorithm algorithm, arma::uword A,
               CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool bTEqualXP,
               PCA_Model_NoCV& out, const CheckPoint& check = CheckPoint());

// Calibration diagnostics of d (its Xp is consumed) into the record's
// T2, leverage, limit, ellipse, residual and explained-variance members.
// check (may be empty) is called between blocks of rows; once it says stop
// the record is incomplete.
void calibrationDiagnostics(Decomposition& d, CDataPretreat::CenterMethod center, PCA_Model_NoCV& out,
                            const CheckPoint& check = CheckPoint());

} // namespace detail
} // namespace PCA
} // namespace VLT
