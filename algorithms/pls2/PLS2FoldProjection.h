#pragma once
// Internal: the cross-validation folds of the multi-response builders, the
// tables the folds fill row by row, and the projection of one fold's
// left-out samples onto the fold's decomposition.

#include "PLS2Diagnostics.h"
#include "core/CVFolds.h"
#include "core/Progress.h"

#include <armadillo>

#include <functional>

#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

using VLT::detail::Folds;

// Fold k holds the samples with the k-th smallest distinct label. False when
// there are fewer than two folds or a fold leaves nMaxPC or fewer samples
// for training.
template <typename Labels>
bool makeFolds(const Labels& cvIndex, int nMaxPC, Folds& folds)
{
    return nMaxPC >= 1 && VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(nMaxPC), folds);
}

// What every fold writes: the rows of its own test samples, and (while the
// residual matrices are not kept) its share of the per-variable sums.
struct FoldTables
{
    arma::mat scores, t2, leverage;      // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p
    arma::mat xSample;                   // n x (A + 1)
    arma::cube yRes;                     // n x m x (A + 1), pretreated scale
    arma::cube pred;                     // n x m x A, caller's units

    // Zero-filled tables; created before the loop so no fold resizes them.
    void allocate(arma::uword n, arma::uword p, arma::uword m, arma::uword A, bool keepX);
    // After the loop: per-variable and per-sample X residuals from the kept
    // residual matrices (they were summed by the folds otherwise).
    void summariseKeptResiduals();
};

// Projects the left-out samples test of one fold of nk training samples onto
// the fold's model: scores,
// T2 and leverage, X and Y residuals after 0..A components and the
// predictions of Y (divided by the y weights). xVarShare receives the fold's
// share of the per-variable X residual sums when the matrices are not kept,
// p x (A + 1): the transpose of its rows of FoldTables::xVar.
// False, the tables part-written, as soon as the run, when given, is stopped
// between blocks of rows (a pause holds there).
// leftOut, where given, hands over the left-out rows r0 .. r1 (positions in
// test) already pretreated as the fold's model pretreats them, in place of
// picking them out of X.
using LeftOutRows = std::function<arma::mat(arma::uword r0, arma::uword r1)>;
bool projectFold(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                 const arma::rowvec& yWeights, const arma::uvec& test, arma::uword nk, const Decomposition& fm,
                 bool meanCentred, bool keepX, FoldTables& s, arma::mat& xVarShare,
                 const VLT_VeltraneDLL_Control_Data* control = nullptr, const LeftOutRows& leftOut = LeftOutRows());

// The scores Tv of the left-out rows test of a fold of nk training samples
// into the tables, with their T2, leverage, Y residuals and predictions.
void foldResponses(const arma::mat& Tv, const arma::uvec& test, arma::uword nk, arma::uword p,
                   const Decomposition& fm, const arma::mat& Y, const arma::rowvec& yWeights, bool meanCentred,
                   FoldTables& s);

// Slice a - 1: the Y residuals after a components about their column means,
// over their column standard deviations (divisor n - 1).
arma::cube studentizedValidation(const arma::cube& yRes);

} // namespace detail
} // namespace PLS2
} // namespace VLT
