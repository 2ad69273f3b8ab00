#pragma once
// Orthogonal PLS (OPLS) of one response with cross-validation over
// caller-assigned folds.

#include "OPLS2Records.h"
#include "PLS2Types.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Cross-validates OPLS models with 0..A orthogonal components,
// A = min(n - 1, p - 1, nMaxPC), over the folds of cvIndex (one label per
// sample; fold k holds the samples with the k-th smallest distinct label),
// then fits the model on all samples as opls without cross-validation does
// (explained variances of model k its own). Folds run in parallel under the
// thread cap and give the same numbers on any number of threads; pause and
// stop are honoured at fold boundaries, progress ("OPLS-CV") per fold.
// cvType, kFold and startSample are only stored; cvYOrder is not used.
// Predictions, their errors and figures are in the caller's units of y.
// Q2Y(k) = 1 - PRESS(k) / SS(y about its mean); optLV is the model with the
// largest Q2Y, 1 when that is model 0. A filter (a fold's or the one on all
// samples) ends where its next component is not defined: the model keeps
// the components every fit reached (MaxPC, possibly 0).
// The record is reset first and written only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more than nMaxPC
// training samples; cvIndex must hold n labels); -3 stopped; -1 a fold or
// the final model failed; -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result opls(const arma::mat& X, const arma::mat& Y,
                               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                               OPLS2_Model& model, int nMaxPC,
                               CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                               const arma::Col<unsigned int>& cvIndex,
                               CDataPretreat::CenterMethod centering,
                               CDataPretreat::ScaleMethod scaling,
                               PLS_Algorithm algorithm,
                               const VLT_VeltraneDLL_Control_Data& control,
                               ProgressCallback callback, void* user);
// The same with the fold labels as Armadillo's index type, as older callers
// hold them; -2 for a label beyond the range of the type above.
VELTRANEDLL_EXPORT Result opls(const arma::mat& X, const arma::mat& Y,
                               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                               OPLS2_Model& model, int nMaxPC,
                               CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                               const arma::Col<arma::uword>& cvIndex,
                               CDataPretreat::CenterMethod centering,
                               CDataPretreat::ScaleMethod scaling,
                               PLS_Algorithm algorithm,
                               const VLT_VeltraneDLL_Control_Data& control,
                               ProgressCallback callback, void* user);

} // namespace PLS2
} // namespace VLT
