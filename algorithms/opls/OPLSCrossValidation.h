#pragma once
// Single-response OPLS model with cross-validation over caller-assigned folds.

#include "OPLSRecords.h"
#include "pls/PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Cross-validates the OPLS fit over the folds of cvIndex (one label per
// sample; equal labels form a fold), then fits the model on all samples and
// derives the cross-validation statistics. Folds run in parallel under the
// thread cap, with pause and stop honoured before each fold and one progress
// step "OPLS-CV  [ k / K ]" per finished fold; the record does not depend on
// the number of threads. cvType, kFold and startSample are only stored;
// cvYOrder is not used. A filter (a fold's or the one on all samples) ends
// where its next component is not defined, as the fit without
// cross-validation does: the model keeps the components every fit reached
// (MaxPC, possibly 0). The record is reset first and filled only on success.
// 0; -2 inputs or folds do not fit (labels not one per sample, a y weight row
// of other than one element, fewer than two folds, or a fold whose training
// set is not larger than the components asked for); -3 stopped; -1 a fold's
// fit or the final fit failed at stage 0; -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result opls(const arma::mat& X, const arma::mat& Y,
                               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                               OPLS1_Model& model, int components,
                               CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                               const arma::Col<unsigned int>& cvIndex,
                               CDataPretreat::CenterMethod centerMethod,
                               CDataPretreat::ScaleMethod scaleMethod,
                               PLS_Algorithm algorithm,
                               const VLT_VeltraneDLL_Control_Data& control,
                               ProgressCallback callback, void* user);

} // namespace PLS1
} // namespace VLT
