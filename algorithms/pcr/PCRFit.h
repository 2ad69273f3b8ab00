#pragma once
// Principal component regression of one response on all rows of X, without
// cross-validation, with its calibration diagnostics; the bare regression
// and the variable importance of a PCR model.

#include "PCRRecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {

namespace PCR1 {

// Weights X and y, centres and scales X (y is mean-centred), decomposes the
// pretreated X into A = min(n - 1, p - 1, ncomp) components and regresses y
// on the scores. xCent is the centre that was subtracted. Coefficients and
// fitted values are in the caller's units of X and y (weights folded in).
// 0; -2 (record reset) for no rows, p < 2, weights not of length p or 1, y
// not n x 1, ncomp < 1 or a scaling the data cannot take; -1 (record reset)
// for an unknown algorithm, a failed decomposition, rank-deficient data or
// fewer than three samples; -4 when memory runs out.
VELTRANEDLL_EXPORT Result pcr(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights,
                              const arma::rowvec& yWeights, PCR1_NoCV& result, int ncomp,
                              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                              PCR_Algorithm algorithm);

// Variable importance in projection, row k with the first k + 1 components:
// sqrt(p sum_a P(j, a)^2 w_a / sum_a w_a), w_a the squared correlation of
// the first column of Y with score a. -2 (VIP emptied) when the sizes of X,
// Y, T and P do not agree.
VELTRANEDLL_EXPORT Result vip(const arma::mat& X, const arma::mat& Y, const arma::mat& T, const arma::mat& P,
                              arma::mat& VIP);

namespace detail {

// The regression step of the bare PCR: B = P (T'T)^+ T'Y for scores T
// (n x A) and loadings P (p x A). A score column within the pseudo-inverse's
// cut (length at most sqrt(A eps) of the longest) is rounding of a direction
// past X's rank and takes no part. -1 (B emptied) for A = 0 or A >= n.
VELTRANEDLL_EXPORT Result scoreRegression(const arma::mat& T, const arma::mat& P, const arma::mat& Y, arma::mat& B);

} // namespace detail

} // namespace PCR1

class VELTRANEDLL_EXPORT PCR_SVD
{
public:
    // Bare PCR of the columns of Y on X as given (no weighting, centring or
    // scaling): B = P (T'T)^+ T'Y, p x columns of Y. -2 (B emptied) for no
    // rows, p < 2 or Y not matching; -1 when the decomposition or the
    // regression fails.
    static Result Apply(const arma::mat& X, const arma::mat& Y, arma::mat& B, int ncomp);
};

} // namespace VLT
