#pragma once
// Orthogonal PLS discriminant model (OPLS-DA) of two classes with
// cross-validation over caller-assigned folds.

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

// Cross-validates OPLS-DA models with 0..A orthogonal components,
// A = min(n - 1, p - 1, nMaxPC), of the label column Y (two distinct codes
// lo < hi) over the folds of cvIndex, then fits the model on all samples as
// oplslda without cross-validation does. Every fold and the final model fit
// the label column: a value above c = (lo + hi) / 2 means class hi, and a
// sample is misclassified when its cross-validated value lies on the other
// side of c than its label (exactly c counts as wrong). optLV is the first
// model with the lowest cross-validated error, 1 when that is model 0.
// Folds run in parallel under the thread cap and give the same numbers on
// any number of threads; pause, stop and progress ("OPLSDA-CV") per fold.
// A filter (a fold's or the one on all samples) ends where its next
// component is not defined: the model keeps the components every fit
// reached (MaxPC, possibly 0).
// The record is reset first and written only on success.
// 0; -2 inputs or folds do not fit (labels other than two distinct values,
// every fold must leave more than nMaxPC training samples, cvIndex must hold
// n labels); -3 stopped; -1 a fold or the final model failed; -4 a fold ran
// out of memory.
VELTRANEDLL_EXPORT Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  OPLS2_LDA& model, int nMaxPC, int nReserved,
                                  CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                  const arma::Col<unsigned int>& cvIndex,
                                  CDataPretreat::CenterMethod centering,
                                  CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback, void* user);
// The same with the fold labels as Armadillo's index type, as older callers
// hold them; -2 for a label beyond the range of the type above.
VELTRANEDLL_EXPORT Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  OPLS2_LDA& model, int nMaxPC, int nReserved,
                                  CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                  const arma::Col<arma::uword>& cvIndex,
                                  CDataPretreat::CenterMethod centering,
                                  CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback, void* user);

} // namespace PLS2
} // namespace VLT
