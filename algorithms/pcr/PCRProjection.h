#pragma once
// Internal: projection of samples onto a PCR model's components, shared by
// the cross-validation folds and the application to new samples.

#include "PCRRecords.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "pca/PCADiagnostics.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PCA {
namespace detail {
class FoldEigenModels;
} // namespace detail
} // namespace PCA

namespace PCR1 {
namespace detail {

// pcr() without cross-validation; a cross-validation hands in its folds'
// cross-products (may be null), which give the same numbers, and its check
// point (may be empty), called between blocks of rows: once it says stop the
// record is incomplete.
Result fitAllSamples(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights,
                     const arma::rowvec& yWeights, PCR1_NoCV& result, int ncomp,
                     CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PCR_Algorithm algorithm, PCA::detail::FoldEigenModels* shared, const CheckPoint& check);

// What a cross-validation fold keeps of the fit on its training rows.
struct FoldModel
{
    arma::mat xCent, xScale;        // 1 x p
    double yCent = 0.0;
    arma::mat P;                    // p x A
    arma::vec q, s;                 // A
};

// The decomposition and y loadings of the fit on the given rows, without
// its calibration diagnostics; fails (-1) where that fit would: an unknown
// algorithm, a failed decomposition, fewer than three rows, or linearly
// dependent scores (thrown as std::runtime_error).
Result foldModel(const arma::mat& X, const arma::mat& y, const arma::uvec& rows, const arma::rowvec& xWeights,
                 double yWeight, arma::uword A, CDataPretreat::CenterMethod center,
                 CDataPretreat::ScaleMethod scale, int algorithm, FoldModel& out);

// What a model contributes to the projection.
struct ModelVectors
{
    const arma::rowvec& xWeights;   // 1 x p
    const arma::rowvec& xCent;      // 1 x p subtracted centre
    const arma::rowvec& xScale;     // 1 x p divisors
    double yWeight;
    double yCent;
    const arma::mat& P;             // p x A loadings
    const arma::vec& q;             // A y loadings
    const arma::vec& s;             // A score norms of the calibration
    PCA::detail::HotellingFactors hotelling;   // of the calibration
};

struct Projection
{
    arma::mat T;                    // m x A scores on every component
    arma::mat T2, leverage;         // m x c
    PCA::detail::ResidualSums x;    // X residual sums after 0..c components
    arma::mat f;                    // m x (c + 1) weighted y residuals (with y)
    arma::mat yhat;                 // m x c predictions in the caller's y units
};

// Projects the rows of X (and y when given) with c components. The X
// residual matrices are kept when keepResiduals is set. check as
// PCA::detail::residualSums takes it.
void project(const arma::mat& X, const arma::mat* y, const ModelVectors& mv, arma::uword c, bool keepResiduals,
             Projection& out, const CheckPoint& check = CheckPoint());
// The same for the rows of X given (y holds theirs), gathered and scored in
// blocks between check points; Projection is incomplete once check said stop.
void project(const arma::mat& X, const arma::uvec& rows, const arma::mat* y, const ModelVectors& mv, arma::uword c,
             bool keepResiduals, Projection& out, const CheckPoint& check);

// Least-squares regression of y on the scores T, (T'T)^-1 T'y. Throws
// std::runtime_error when T'T is singular (rank-deficient data).
arma::vec yLoadings(const arma::mat& T, const arma::mat& y);

// Column-wise statistics of y residuals F (m x steps): per-response mean
// squares (steps x 1) and squared residuals per sample; with zeroFirst the
// explained variances start at an exact 0.
struct YTables
{
    arma::mat variable, total, sample, dmody, explainedTotal, explainedVariable, explainedSample;
};
YTables yTables(const arma::mat& F, bool zeroFirst);

} // namespace detail
} // namespace PCR1
} // namespace VLT
