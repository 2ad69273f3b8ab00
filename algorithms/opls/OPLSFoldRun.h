#pragma once
// Internal: the cross-validation folds shared by single-response OPLS and
// OPLS-DA: each fold's model from its training samples, and its left-out
// samples carried through every stage into one state of the whole run.

#include "OPLSFit.h"
#include "OPLSFoldModel.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1Diagnostics.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

using VLT::detail::Folds;

// What the folds write: the rows of their own left-out samples, and per-fold
// shares of the per-variable sums, added in fold order.
struct FoldRunState
{
    arma::vec ycv;                       // n  pretreated left-out response
    arma::mat xSampleBase;               // n x 1  per-sample mean square of the pretreated left-out X
    arma::cube pred, yRes;               // n x 1 x (A + 1)
    arma::mat scores, t2, leverage;      // n x (A + 1)
    arma::mat torthoCV;                  // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p  per-variable mean squares of the residuals
    arma::mat xSample;                   // n x (A + 1)
    arma::rowvec xVarBase;               // 1 x p
    // One slot per fold of a batch: (A + 1) x p residual shares and 1 x p base shares.
    arma::field<arma::mat> share;
    arma::field<arma::rowvec> baseShare;
    // The fewest orthogonal components a fold's filter reached (at most A):
    // the stages past it hold nothing for that fold's samples.
    arma::uword reached = 0;

    // Cuts every table to the stages 0..A.
    void keep(arma::uword A);
};

// Runs the folds on the weighted response yw with up to A orthogonal
// components (s.reached says how many every fold's filter reached), on the
// library's threads, with progress under title. Mean-centred,
// unscaled data with fewer variables than any fold's training samples take
// their fold models from cross-products formed once (a fold they cannot
// decide, see FoldModel::handedOver, is fitted on its own rows); kernel
// then holds them, and the final fit can reuse them through reuseForFinalFit.
// Returns the code of the fold loop (-4 when the cross-products do not fit
// in memory).
Result runOPLSFolds(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                    const Folds& folds, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                    CDataPretreat::ScaleMethod scaleMethod, const std::string& title,
                    const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                    FoldRunState& s, std::unique_ptr<FoldKernel>& kernel);

// Points the final fit's options at the centred copy and cross-products of
// the folds, when they exist.
void reuseForFinalFit(const FoldKernel* kernel, OPLSFitOptions& options);

// The prediction and residual statistics of the left-out samples at every
// model size, shared by OPLS and OPLS-DA.
struct FoldStatistics
{
    arma::cube predErr, studentized;     // n x 1 x (A + 1)
    arma::mat rmsecv, q2, xTot, yVar;    // (A + 1) x 1
    arma::mat ySmp;                      // n x (A + 1)
    arma::mat exXTot, exXVar, exXSmp, exYTot, exYSmp;
    arma::uword best = 0;                // size of the largest Q2
};

// From the state of a finished run against the response y (unweighted);
// completes s's per-variable and per-sample sums when residual matrices were
// kept.
FoldStatistics foldStatistics(FoldRunState& s, const arma::vec& y, arma::uword A, bool keepX);

// Moves the validation members the two records share out of s and stats.
template <typename Model>
void moveValidation(FoldRunState& s, FoldStatistics& stats, bool keepX, Model& m)
{
    const double pd = static_cast<double>(s.xVar.n_cols);
    m.TorthoValidation = std::move(s.torthoCV);
    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    if (keepX) m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = stats.xTot;
    m.xVariableResidualsValidation = s.xVar;
    m.xSampleResidualsValidation = s.xSample;
    m.xDModXValidation = distanceToModel(s.xSample);
    m.xSample_Q_ResidualsValidation = s.xSample * pd;
    m.yResidualsValidation = std::move(s.yRes);
    m.yTotalResidualsValidation = stats.yVar;
    m.yVariableResidualsValidation = stats.yVar;
    m.ySampleResidualsValidation = stats.ySmp;
    m.yDModYValidation = distanceToModel(stats.ySmp);
    m.YPredictedValidation = std::move(s.pred);
    m.YPredictedErrorValidation = std::move(stats.predErr);
    m.StudentizedResidualsValidation = std::move(stats.studentized);
    m.explained_X_TotalVarianceValidation = stats.exXTot;
    m.explained_X_VariableVarianceValidation = stats.exXVar;
    m.explained_X_SampleVarianceValidation = stats.exXSmp;
    m.explained_Y_TotalVarianceValidation = stats.exYTot;
    m.explained_Y_VariableVarianceValidation = stats.exYTot;
    m.explained_Y_SampleVarianceValidation = stats.exYSmp;
    m.Q2X.zeros(stats.q2.n_rows, 1);
    m.Q2Y = stats.q2;
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(stats.q2(stats.best)));
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
