#pragma once
// Multi-response PLS fit with cross-validation over caller-assigned folds.

#include "PLS2Records.h"
#include "PLS2Types.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Cross-validates a PLS2 model over the folds of cvIndex (one label per
// sample; fold k holds the samples with the k-th smallest distinct label),
// then fits the model on all samples. Folds run in parallel under the thread
// cap; the numbers do not depend on the number of threads. Pause and stop are
// honoured at fold boundaries and progress ("PLS-CV") is reported per fold.
// cvType, kFold and startSample are only stored; cvYOrder is not used.
// Cross-validated predictions and their statistics are in the caller's units
// of Y; residual tables are in the pretreated (weighted, centred) scale.
// The record is reset first and written only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more training
// samples than nMaxPC); -3 stopped; -1 a fold or the final fit failed;
// -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result pls(const arma::mat& X, const arma::mat& Y,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                              PLS2_Model& model, int nMaxPC,
                              CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                              const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod centering,
                              CDataPretreat::ScaleMethod scaling,
                              PLS_Algorithm algorithm,
                              const VLT_VeltraneDLL_Control_Data& control,
                              ProgressCallback callback, void* user);
// The same with the fold labels as Armadillo's index type, as older callers
// hold them; -2 for a label beyond the range of the type above.
VELTRANEDLL_EXPORT Result pls(const arma::mat& X, const arma::mat& Y,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                              PLS2_Model& model, int nMaxPC,
                              CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                              const arma::Col<arma::uword>& cvIndex,
                              CDataPretreat::CenterMethod centering,
                              CDataPretreat::ScaleMethod scaling,
                              PLS_Algorithm algorithm,
                              const VLT_VeltraneDLL_Control_Data& control,
                              ProgressCallback callback, void* user);

} // namespace PLS2
} // namespace VLT
