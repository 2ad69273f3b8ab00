#pragma once
// Multi-response PLS fit without cross-validation, and prediction with it.

#include "PLS2Records.h"
#include "PLS2Types.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Fits Y (n x m) on X (n x p) with A = min(n - 1, p - 1, nMaxPC) components.
// X is multiplied by xWeights (1 x p) and Y by yWeights (1 x m); X is then
// centred and scaled as asked and Y mean-centred. The record receives the
// decomposition and every calibration diagnostic; coefficients, predictions
// and fit sums are in the units of the caller's unweighted X and Y.
// The record is reset first and written only on success.
// 0; -2 when the inputs do not fit (fewer than 3 samples, fewer than 2
// variables, weights of the wrong length, a constant first response,
// nMaxPC < 1); -1 when the kernel, the target projection or VIP fail;
// -4 when memory runs out.
VELTRANEDLL_EXPORT Result pls(const arma::mat& X, const arma::mat& Y,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                              PLS2_NoCV& model, int nMaxPC,
                              CDataPretreat::CenterMethod centering,
                              CDataPretreat::ScaleMethod scaling,
                              PLS_Algorithm algorithm);

// Predicts new samples X (k x p, calibration units) with nPC components from
// the record's raw-unit coefficients (k x m). -2 with yPred emptied when the
// sizes do not fit the record or nPC is outside 1..MaxPC.
VELTRANEDLL_EXPORT Result plsval(const PLS2_NoCV& model, const arma::mat& X, int nPC, arma::mat& yPred);

// As above, and rmse = sqrt(mean squared prediction error) against the
// reference y (k x 1); only one-response models fit. rmse is -1 and the
// result -2 when the inputs do not fit.
VELTRANEDLL_EXPORT Result plsval(const PLS2_NoCV& model, const arma::mat& X, const arma::mat& y, int nPC,
                                 arma::mat& yPred, double& rmse);

namespace detail {
// The checks every PLS2 builder makes before any work.
bool fitInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                  const arma::rowvec& yWeights, int nMaxPC);
// pls; without keepPretreated the record's X_pretreat stays empty, and a
// pretreatment that leaves X as it is reads X without a copy. check as for
// plsFitFrom.
VELTRANEDLL_EXPORT Result plsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 const arma::rowvec& yWeights, PLS2_NoCV& model, int nMaxPC,
                                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                 PLS_Algorithm algorithm, bool keepPretreated, const CheckPoint& check = CheckPoint());
struct Decomposition;
// The record of plsFit from the decomposition of all samples (A components,
// its pretreated X in d.Xp unless read in place); d is spent. check (may be
// empty) is called between the record's passes over X and between the blocks
// of each (a pause holds there); once it says stop the result is -3 and the
// record empty.
Result plsFitFrom(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                  Decomposition& d, PLS2_NoCV& model, CDataPretreat::CenterMethod centering,
                  CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, bool keepPretreated,
                  const CheckPoint& check = CheckPoint());
} // namespace detail

} // namespace PLS2
} // namespace VLT
