#pragma once
// Two-class OPLS-DA model with cross-validation over caller-assigned folds.

#include "OPLSDARecords.h"
#include "pls/PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Cross-validates the OPLS-DA fit over the folds of cvIndex (one label per
// sample; equal labels form a fold), derives the cross-validated error rate,
// sensitivity, specificity and ROC area of every stage, then fits the model
// on all samples. A sample counts as misclassified when its cross-validated
// value and its code lie on different sides of the mean of the distinct codes
// (a value on that boundary is wrong); optLV is the first stage with the
// lowest error rate, at least 1. Folds run in parallel under the thread cap,
// pause and stop are honoured before each fold and one progress step
// "OPLSDA-CV  [ k / K ]" follows each finished fold; the record does not
// depend on the number of threads. cvType, kFold and startSample are only
// stored; cvYOrder and the unnamed int are not used. A filter (a fold's or
// the one on all samples) ends where its next component is not defined: the
// model keeps the components every fit reached (MaxPC, possibly 0).
// The record is reset first. 0; -2 inputs or folds do not fit (labels or
// weights of the wrong length, more than two distinct codes, fewer than two
// folds, or a fold whose training set is not larger than the components
// asked for); -3 stopped; -1 a fold's fit or the final fit failed at stage 0;
// -4 a fold ran out of memory.
// After -1 or -4 from the folds the record holds the six cross-validated
// classification fields (errorValidation ... AUCValidation) only.
VELTRANEDLL_EXPORT Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  OPLS1_LDA& model, int components, int /*unused*/,
                                  CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                  const arma::Col<unsigned int>& cvIndex,
                                  CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod,
                                  PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback, void* user);

} // namespace PLS1
} // namespace VLT
