#pragma once
// Internal: the weighting, pretreatment and NIPALS decomposition shared by the
// fit and by the cross-validation folds, which need nothing more.

#include "PLS1NoCV.h"
#include "PLSTypes.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <string>

namespace VLT {
namespace detail {
class FoldCrossProducts;
}
namespace PLS1 {
namespace detail {

struct Decomposition
{
    arma::mat Xp, yp;                 // weighted, centred (X also scaled)
    arma::mat xCent, xScale, yCent;   // 1 x p, 1 x p, 1 x 1
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
};

// Decomposes the samples `rows` of X and Y (all samples when rows is null)
// with A components. -2 when the pretreatment refuses the data, -1 when the
// kernel does. Without coefficients (a fold) B is left empty (foldNIPALS),
// and uncentred rows are deflated about their means.
Result decompose(const arma::mat& X, const arma::mat& Y, const arma::uvec* rows,
                 const arma::rowvec& xWeights, double yWeight, arma::uword A,
                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                 Decomposition& d, bool coefficients = true);

// The decomposition of subset k of folds whose kernel model m is fitted;
// the working copy becomes Xp, so the folds are spent afterwards.
struct KernelModel;
void decomposeFromKernel(VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m,
                         const arma::mat& Y, double yWeight, Decomposition& d);
// The same where d.Xp already holds the pretreated table of all samples.
void decomposeFromKernel(KernelModel& m, const arma::mat& Y, double yWeight, Decomposition& d);

// The fit's record from a finished decomposition of all samples.
// meanCentredDof says whether the data count as mean-centred for the score
// scale, T2 and leverage.
// With control, a pause holds and a stop ends the fit (-3) between its
// passes over X. inTeam: called from a task of a team, whose threads take
// the passes as tasks of their own (the same numbers).
Result finishFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                 const arma::rowvec& yWeights, arma::uword A, CDataPretreat::CenterMethod centering,
                 CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, bool meanCentredDof,
                 Decomposition& d, PLS1_NoCV& model, const VLT_VeltraneDLL_Control_Data* control = nullptr,
                 bool inTeam = false);

// The fit behind pls() without cross-validation. meanCentredDof says whether
// the data count as mean-centred for the score scale, T2 and leverage, which
// a caller that pretreats X itself knows better than the centring passed
// here; kernelAllowed lets the covariance form run where it applies. With
// control, the covariance form holds a pause and sees a stop between its
// passes over X (-3 when stopped).
VELTRANEDLL_EXPORT Result fitPLS1(const arma::mat& X, const arma::mat& Y,
                                  const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                                  PLS1_NoCV& model, int ncomp,
                                  CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm, bool meanCentredDof, bool kernelAllowed,
                                  const VLT_VeltraneDLL_Control_Data* control = nullptr);

// Tells the caller of a run why its fit on all samples failed with -1 (the
// only failure fitPLS1 has after its checks): no component could be formed.
void reportNoComponent(const std::string& title, ProgressCallback callback, void* user);

} // namespace detail
} // namespace PLS1
} // namespace VLT
