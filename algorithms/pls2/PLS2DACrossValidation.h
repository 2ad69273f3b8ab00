#pragma once
// Multi-class PLS discriminant model (PLS2-DA) with cross-validation over
// caller-assigned folds.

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

// Cross-validates a PLS2-DA model of one column of class labels Y (n x 1,
// truncated toward zero to integer codes) over the folds of cvIndex (fold k
// holds the samples with the k-th smallest distinct label), then fits the
// model on all samples as the builder without cross-validation does. Folds
// run in parallel under the thread cap; the numbers do not depend on the
// number of threads. Pause and stop are honoured at fold boundaries and
// progress ("PLS2DA-CV") is reported per fold. cvType, nFold and nStartIndex
// are only stored; cvYOrder and nReserved are not used. Error rates compare
// each sample's decided class with its code; Q2Y is a fraction; optLV is the
// first maximum of Q2Y.
// The record is reset first and written only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more training
// samples than nMaxPC; at least two classes); -3 stopped; -1 a fold or the
// final fit failed; -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 PLS2_LDA& model, int nMaxPC,
                                 CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                 const arma::Col<unsigned int>& cvIndex,
                                 CDataPretreat::CenterMethod centering,
                                 CDataPretreat::ScaleMethod scaling,
                                 int nReserved, PLS_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback, void* user);
// The same with the fold labels as Armadillo's index type, as older callers
// hold them; -2 for a label beyond the range of the type above.
VELTRANEDLL_EXPORT Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 PLS2_LDA& model, int nMaxPC,
                                 CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                 const arma::Col<arma::uword>& cvIndex,
                                 CDataPretreat::CenterMethod centering,
                                 CDataPretreat::ScaleMethod scaling,
                                 int nReserved, PLS_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback, void* user);

} // namespace PLS2
} // namespace VLT
