#pragma once
// Uninformative-variable elimination for the multi-response PLS family.
// pZ columns of tiny noise (standard normal times 1e-10, drawn afresh on
// every call) are appended to X, one sub-model is fitted on the samples
// outside each distinct label of cvIndex (labels ascending), and every column
// is rated by the mean of its coefficient over the sub-models divided by
// their sample standard deviation (plus the machine epsilon). The real
// variables whose |t| on the first response exceeds cutoff are retained.
//
// plsuve: X and Y weighted, NIPALS with A = min(n - 1, p + pZ - 1, nMaxPC)
//   components against all responses; the record gets m x (p + pZ) tables
//   for A components and, per component count, the cubes, the retained
//   lists and the signed t of the response with the largest |t|.
// plsldauve: as plsuve on unweighted X against the class indicator matrix
//   of the labels (truncated to integers); at least two classes.
// oplsuve, oplsldauve: Y one column; nMaxPC components orthogonal to the
//   weighted y are filtered from the weighted X first, and the sub-models
//   have one component; only the 1 x (p + pZ) tables are written.
// cvType, startSample and algorithm are recorded only; cvYOrder and weight
// are not used. One progress step per label ("PLS-UVE", "PLSDA-UVE",
// "OPLS-UVE", "OPLSLDA-UVE"), with pause and stop.
// 0; -2 when the inputs do not fit (sizes, weight rows of the wrong length,
// nMaxPC < 1, nFold outside 1..n, pZ < 1, cvIndex without n entries, fewer
// than two labels, a label leaving at most A training samples, one class);
// -1 a sub-model failed; -3 stopped; -4 out of memory. plsuve writes its
// record only on success; the other three empty theirs first.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls2/PLS2Types.h"
#include "pls2/PLS2UVERecords.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

VELTRANEDLL_EXPORT Result plsuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, PLS2_UVE& uve,
                                 int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                 const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                                 CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

VELTRANEDLL_EXPORT Result plsldauve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                                    const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                    PLS2_LDA_UVE& uve, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int nFold,
                                    int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                    CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                    PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                    ProgressCallback callback, void* user);

VELTRANEDLL_EXPORT Result oplsuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                                  const arma::rowvec& xWeights, const arma::rowvec& yWeights, OPLS2_UVE& uve,
                                  int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                  const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

VELTRANEDLL_EXPORT Result oplsldauve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, double cutoff,
                                     const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                     OPLS2_LDA_UVE& uve, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int nFold,
                                     int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                     CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                     PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                     ProgressCallback callback, void* user);

} // namespace PLS2
} // namespace VLT
