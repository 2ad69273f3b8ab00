#pragma once
// Single-response OPLS fit without cross-validation.

#include "OPLSRecords.h"
#include "pls/PLSTypes.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Weights X by column (xWeights, 1 x p) and y (yWeights, 1 x 1), centres and
// scales X as asked, then removes up to A = min(n - 1, p - 1, components)
// components orthogonal to y one after the other, refitting a one-component
// PLS model after each removal: stage k of every per-stage table is that
// model with k components removed. Explained variances are measured against
// stage 0's pretreated X and y.
// A component not defined (see OrthogonalFilter) or a later stage whose PLS
// fit fails ends the filter there: the record then holds the stages reached
// and A says how many components were removed.
// Without centring the predictive weight is formed from the uncentred y
// while each stage's PLS fit centres y: stage k is then not PLS with k + 1
// components, and its fit error may rise with k.
// The record is reset first. 0; -2 when the inputs do not fit (including a
// y weight row of other than one element); -1 when the stage-0 fit fails;
// -4 when memory runs out.
VELTRANEDLL_EXPORT Result opls(const arma::mat& X, const arma::mat& Y,
                               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                               OPLS1_NoCV& result, int components,
                               CDataPretreat::CenterMethod centerMethod,
                               CDataPretreat::ScaleMethod scaleMethod,
                               PLS_Algorithm algorithm);

namespace detail {

// The fit above with the choices the cross-validated model makes
// differently: with ownExplained, each stage's explained variances are those
// of its own filtered X; with limit, no more orthogonal components than that
// (0: stage 0 alone), where the folds' filters reached fewer than asked.
struct OPLSFitOptions
{
    bool ownExplained = false;
    arma::uword limit = static_cast<arma::uword>(-1);
    // The weighted, mean-centred X of an unscaled fit, the centre taken off
    // and its X'X, when the caller has formed them (all three or none).
    const arma::mat* centred = nullptr;
    const arma::rowvec* centre = nullptr;
    const arma::mat* gram = nullptr;
    // The run's flags, checked between components: a pause holds there, a
    // stop returns -3.
    const VLT_VeltraneDLL_Control_Data* control = nullptr;
};

Result fitOPLS(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
               const arma::rowvec& yWeights, OPLS1_NoCV& result, int components,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               PLS_Algorithm algorithm, const OPLSFitOptions& options);

// The checks shared by the fits: sizes of X, Y and the weight rows, and
// components >= 1.
bool oplsInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec& yWeights, int components);

// Weights, centres and scales X as the fits do; centre (the one subtracted)
// and scale receive the two vectors. False when the pretreatment refuses.
bool pretreatX(arma::mat X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, arma::mat& Xp, arma::mat& centre, arma::mat& scale);

} // namespace detail

} // namespace PLS1
} // namespace VLT
