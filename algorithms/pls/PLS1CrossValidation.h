#pragma once
// Single-response PLS fit with cross-validation over caller-assigned folds.

#include "PLS1Model.h"
#include "PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Cross-validates a PLS1 model over the folds of cvIndex (one label per
// sample; fold k holds the samples with the k-th smallest distinct label),
// then fits the final model on all samples. Folds run in parallel under the
// thread cap; the numbers do not depend on the number of threads. Pause and
// stop are honoured at fold boundaries and progress is reported per fold.
// cvType, kFold and startSample are only stored; cvYOrder is not used.
// The record is reset first and filled only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more training
// samples than the components fitted); -3 stopped; -1 a fold or the final
// fit failed; -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result pls(const arma::mat& X, const arma::mat& Y,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                              PLS1_Model& model, int ncomp,
                              CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                              const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod centerMethod,
                              CDataPretreat::ScaleMethod scaleMethod,
                              PLS_Algorithm algorithm,
                              const VLT_VeltraneDLL_Control_Data& control,
                              ProgressCallback callback, void* user);

} // namespace PLS1
} // namespace VLT
