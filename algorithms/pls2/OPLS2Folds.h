#pragma once
// Internal: the cross-validation folds of the OPLS and OPLS-DA builders -
// the fold model, the projection of a fold's left-out samples and the
// statistics of the cross-validated tables.

#include "PLS2FoldProjection.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "opls/OPLSFilter.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {
class FoldKernel;
} // namespace detail
} // namespace PLS1

namespace PLS2 {
namespace detail {

// What the projection of left-out samples needs of an OPLS model fitted on a
// fold's training rows: pretreatment, orthogonal weights and loadings (rows)
// and the predictive component of every model k = 0..A. The numbers are
// those of the one-component PLS fits of the builders without
// cross-validation, without their calibration diagnostics.
struct OrthoFoldModel
{
    arma::rowvec xCent, xScale;
    arma::mat Wo, Po;                                       // A x p
    std::vector<PLS1::detail::PredictiveComponent> stages;  // A + 1
    arma::mat leftOut;  // the pretreated left-out rows where the kernel fitted the fold, else empty
};

// Fits the fold model on rows `train` of X with the response y (weighted,
// or the labels) for up to A orthogonal components: its filter ends where
// the next component or its model is not defined. False when the
// pretreatment refuses the rows or model 0 is not defined.
// Also false as soon as the run, when given, is stopped between components
// (a pause holds there).
bool fitFoldModel(const arma::mat& X, const arma::vec& y, const arma::uvec& train, const arma::rowvec& xWeights,
                  arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                  OrthoFoldModel& fm, const VLT_VeltraneDLL_Control_Data* control = nullptr);

// Tables the folds fill, each in the rows of its own left-out samples, plus
// per-fold shares of the per-variable sums (merged in fold order).
struct OrthoFoldTables
{
    arma::mat tortho;               // n x A
    arma::mat scores, t2, leverage; // n x K
    arma::field<arma::mat> xRes;    // K of n x p, only while residual matrices are kept
    arma::mat xVar;                 // K x p   sum over folds of the shares
    arma::mat xSample;              // n x K
    arma::cube yRes;                // n x 1 x K  pretreated response minus fit
    arma::cube pred;                // n x 1 x K  fitted, units of the fit's response
    arma::rowvec xV0;               // 1 x p  column sums of the pretreated left-out X, / n
    arma::vec xS0;                  // n      row sums of it, / p
    arma::vec yV;                   // n      pretreated left-out response
    // The fewest orthogonal components a fold's filter reached (at most A):
    // the models past it hold nothing for that fold's samples.
    arma::uword reached = 0;

    void allocate(arma::uword n, arma::uword p, arma::uword A, bool keepX);
};

// Projects rows `test` onto fold model fm (nTrain training rows). share
// ((K + 1) x p, K the tables' models) receives the fold's per-variable sums:
// rows 0..K-1 the X residuals (only while the matrices are not kept; zero
// past the fold's own components), row K the pretreated X.
// False, the tables part-written, as soon as the run, when given, is stopped
// between blocks of rows (a pause holds there). Takes over fm.leftOut when
// it holds the rows.
bool projectOrthoFold(const arma::mat& X, const arma::vec& y, const arma::uvec& test, arma::uword nTrain,
                      const arma::rowvec& xWeights, OrthoFoldModel& fm, bool meanCentred, bool keepX,
                      OrthoFoldTables& s, arma::mat& share, const VLT_VeltraneDLL_Control_Data* control = nullptr);

// The cross-validated members derived from the fold tables.
struct OrthoValidation
{
    arma::mat TorthoValidation, xScoresValidation, HotellingT2Validation, xSampleLeverageValidation;
    arma::field<arma::mat> xResidualsValidation;
    arma::mat xTotalResidualsValidation, xVariableResidualsValidation, xSampleResidualsValidation;
    arma::mat xDModXValidation, xSample_Q_ResidualsValidation;
    arma::cube yResidualsValidation;
    arma::mat yTotalResidualsValidation, yVariableResidualsValidation, ySampleResidualsValidation;
    arma::mat yDModYValidation;
    arma::cube StudentizedResidualsValidation;
    arma::mat explained_X_TotalVarianceValidation, explained_X_VariableVarianceValidation;
    arma::mat explained_X_SampleVarianceValidation, explained_Y_TotalVarianceValidation;
    arma::mat explained_Y_VariableVarianceValidation, explained_Y_SampleVarianceValidation;
};

void summariseFolds(OrthoFoldTables& s, bool keepX, OrthoValidation& v);

template <typename Record>
void moveValidation(OrthoValidation& v, Record& r)
{
    r.TorthoValidation = std::move(v.TorthoValidation);
    r.xScoresValidation = std::move(v.xScoresValidation);
    r.HotellingT2Validation = std::move(v.HotellingT2Validation);
    r.xSampleLeverageValidation = std::move(v.xSampleLeverageValidation);
    r.xResidualsValidation = std::move(v.xResidualsValidation);
    r.xTotalResidualsValidation = std::move(v.xTotalResidualsValidation);
    r.xVariableResidualsValidation = std::move(v.xVariableResidualsValidation);
    r.xSampleResidualsValidation = std::move(v.xSampleResidualsValidation);
    r.xDModXValidation = std::move(v.xDModXValidation);
    r.xSample_Q_ResidualsValidation = std::move(v.xSample_Q_ResidualsValidation);
    r.yResidualsValidation = std::move(v.yResidualsValidation);
    r.yTotalResidualsValidation = std::move(v.yTotalResidualsValidation);
    r.yVariableResidualsValidation = std::move(v.yVariableResidualsValidation);
    r.ySampleResidualsValidation = std::move(v.ySampleResidualsValidation);
    r.yDModYValidation = std::move(v.yDModYValidation);
    r.StudentizedResidualsValidation = std::move(v.StudentizedResidualsValidation);
    r.explained_X_TotalVarianceValidation = std::move(v.explained_X_TotalVarianceValidation);
    r.explained_X_VariableVarianceValidation = std::move(v.explained_X_VariableVarianceValidation);
    r.explained_X_SampleVarianceValidation = std::move(v.explained_X_SampleVarianceValidation);
    r.explained_Y_TotalVarianceValidation = std::move(v.explained_Y_TotalVarianceValidation);
    r.explained_Y_VariableVarianceValidation = std::move(v.explained_Y_VariableVarianceValidation);
    r.explained_Y_SampleVarianceValidation = std::move(v.explained_Y_SampleVarianceValidation);
}

// Runs the folds in parallel (PLS2::detail::runFolds): each fits its fold
// model for up to A components on its training rows (s.reached says how many
// every fold reached) and projects its left-out rows into s (allocated here). Per-variable sums are merged in fold
// order. The result of runFolds. With kernelOut, the cross-products the folds
// were taken from (if any) are handed on for the fit on all samples.
Result runOrthoFolds(const arma::mat& X, const arma::vec& y, const arma::rowvec& xWeights,
                     const Folds& folds, arma::uword A, CDataPretreat::CenterMethod centering,
                     CDataPretreat::ScaleMethod scaling, const std::string& title,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                     bool keepX, OrthoFoldTables& s,
                     std::unique_ptr<PLS1::detail::FoldKernel>* kernelOut = nullptr);

// Cuts the cross-validated tables and predictions to models 0..A (the final
// model reached fewer orthogonal components than the folds).
void trimValidation(OrthoValidation& v, arma::cube& pred, arma::uword A);

// Bias, SECV (divisor n), slope, offset and correlation of predictions yhat
// against y, as columns 4..8 of a prediction-diagnostics row.
arma::rowvec predictionFigures(const arma::vec& yhat, const arma::vec& y);

} // namespace detail
} // namespace PLS2
} // namespace VLT
