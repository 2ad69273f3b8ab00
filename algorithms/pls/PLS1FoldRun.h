#pragma once
// Internal: the cross-validation folds shared by the single-response PLS
// entries (PLS1 and the two-class PLS-DA): every fold model, and the left-out
// samples of every fold projected onto their fold's model.

#include "PLS1KernelFolds.h"
#include "PLS1NoCV.h"
#include "PLSTypes.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <algorithm>
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// What the folds write: the rows of their own left-out samples.
struct FoldTables
{
    arma::mat scores, t2, leverage;      // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p  per-variable mean squares (summed over all n)
    arma::mat xSample;                   // n x (A + 1)  per-sample mean squares
    arma::cube yRes;                     // n x 1 x (A + 1)  weighted response residuals
    arma::cube pred;                     // n x 1 x A  predictions in the caller's units
};

// The cross-products the folds' models came from, when they did, and the
// model of all samples fitted in the same passes.
struct FoldEngine
{
    std::unique_ptr<VLT::detail::FoldCrossProducts> products;
    arma::uword allSamplesSubset = 0;   // the subset of products that holds every sample
    KernelModel allSamples;
    // The fit's record where the run finished it beside the folds, and
    // what finishing it returned.
    std::unique_ptr<PLS1_NoCV> finishedFit;
    Result finishedResult = Success;
};

// The model of all samples from the engine's passes (engine not handed it
// over), the engine spent on the way: 0, -3 when stopped, -4 out of memory,
// -1 on any other failure.
Result fitFromEngine(FoldEngine& engine, const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     double yWeight, const arma::rowvec& yWeights, arma::uword A,
                     CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, PLS1_NoCV& fit);

// The fit's record from the kernel model of all samples: source sets d.Xp
// to their pretreated table and gives the model, whose matrices move into
// the record. Returns as fitFromEngine. inTeam: from a task of a team,
// whose threads take the record's passes.
struct Decomposition;
Result fitFromKernel(const std::function<KernelModel&(Decomposition&)>& source, const arma::mat& X,
                     const arma::mat& Y, const arma::rowvec& xWeights, double yWeight, const arma::rowvec& yWeights,
                     arma::uword A, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, PLS1_NoCV& fit,
                     bool inTeam = false);

// What the projection needs of a fold model, from either decomposition.
struct FoldModelView
{
    const arma::mat& Wstar;   // p x A
    const arma::mat& P;       // p x A
    arma::vec q;              // A
    double yCent;
    arma::vec scoreVariance;  // A  of the calibration scores
};

// The tables of n samples, A components and p variables, zero.
void allocateTables(FoldTables& s, arma::uword n, arma::uword p, arma::uword A, bool keepX);

// Scores, T2, leverage and the response side of the left-out rows test of a
// fold of nk calibration samples, from their scores Tt on the fold model;
// writes only the fold's rows.
void foldResponses(const arma::mat& Tt, arma::uword p, const arma::mat& Y, double yWeight, const arma::uvec& test,
                   arma::uword nk, const FoldModelView& fm, bool meanCentred, FoldTables& s);

// The per-fold route for one fold: its training rows of X (weighted,
// pretreated on themselves) decomposed by NIPALS, its left-out rows test
// projected into s. Without kept residual matrices, xVarShare receives the
// fold's (A + 1) x p share of the per-variable sums (already divided by n).
// 0, -3 when stopped after the fit, -1 where the fit refuses the data;
// throws where NIPALS does.
Result plainFold(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                 const arma::uvec& train, const arma::uvec& test, arma::uword A,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, bool keepX,
                 const VLT_VeltraneDLL_Control_Data& control, FoldTables& s, arma::mat& xVarShare);

// Runs the folds of a model with A components for the response column Y
// (n x 1, multiplied by yWeight before the fit). With the cross-product
// switch on and a pretreatment that follows from sums, every fold model (and,
// with withAllSamples, the model of all samples as engine's subset
// allSamplesSubset) comes from one set of passes over the data, leave-one-out
// folds where it pays from down-dates of one cross-product (progress then per
// batch of folds, see PLS1LeaveOneOut.h); otherwise, and for a fold the
// cross-products hand over (a component they cannot decide, see
// judgeComponent), each fold is decomposed on a copy of its training
// rows (plainFold). hook, when set, is called with the fold
// number as a fold's work starts. Progress under title, pause and stop per
// fold. 0, -3 stopped, -4 out of memory, -1 a fold failed.
// Tells the caller why a cross-validation failed where a fold's component
// could not be formed (its score, loading or response residual vanished).
VELTRANEDLL_EXPORT void reportVanishedComponent(const std::string& title, ProgressCallback callback, void* user);

// Floating-point work of a PLS1 cross-validation with its fit on all
// samples: the cross-products of X (or of its rows, when wide) and the A
// components' passes over X, for the run's one thread decision.
inline double pls1RunWork(arma::uword n, arma::uword p, arma::uword A)
{
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    return 2.0 * nd * pd * (std::min(nd, pd) + static_cast<double>(A));
}

// The thread decision of a PLS1 or PLS-DA cross-validation with A
// components, from its fit on all samples to its statistics. A run under a
// tenth of a second of one core's work stays on the calling thread: its many
// short steps would not pay for a team (WholeRun). Leave-one-out on
// down-dates or in the basis, wide folds the cross-products fit in sample
// space (the Gram matrix, then every fold's components, then their loadings
// and left-out rows), and tall unscaled folds on them whose left-out rows
// earn a team (the passes of all folds' components, those rows, the fit's
// diagnostics), are a few steps of many folds each, where a team pays from
// the size one step pays from.
VELTRANEDLL_EXPORT VLT::detail::RunThreads crossValidationThreads(const VLT::detail::Folds& folds, arma::uword n,
                                                                  arma::uword p, arma::uword A,
                                                                  CDataPretreat::CenterMethod centerMethod,
                                                                  CDataPretreat::ScaleMethod scaleMethod);

VELTRANEDLL_EXPORT Result runPLS1Folds(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                       double yWeight, const VLT::detail::Folds& folds,
                                       arma::uword A, CDataPretreat::CenterMethod centerMethod,
                                       CDataPretreat::ScaleMethod scaleMethod, bool withAllSamples,
                                       const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                                       ProgressCallback callback, void* user, void (*hook)(unsigned int),
                                       FoldTables& s, FoldEngine& engine);

// Per-variable and per-sample sums from the kept residual matrices, and the
// total X residual per model size ((A + 1) x 1).
arma::mat summariseX(FoldTables& s, bool keepX);

} // namespace detail
} // namespace PLS1
} // namespace VLT
