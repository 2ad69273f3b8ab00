#pragma once
// Cross-validated error curve of a two-class discriminant on the orthogonal
// scores of OPLS, over the number of orthogonal components.

#include "OPLSDARecords.h"
#include "core/CVIndex.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Codes Y exactly 1 form class +1, every other code class -1. Samples are
// ordered first (CV_Y_Sorted: ascending code, ties in input order;
// CV_Y_Random: a random permutation; CV_Y_Original: as given) and position i
// goes to fold i mod kFold. For each fold the training part is centred and
// scaled on its own, OPLS removes A = min(n - ceil(n / kFold) - 1, p - 1,
// ncomp) orthogonal components, and the discriminant (lda) on the first
// j + 1 orthogonal scores scores the left-out samples (column j of
// YPredictedCV, input order). errorCV(j) counts a sample wrong when the sign
// of its value differs from its class (0 is always wrong); optLV is the
// first count with the lowest error, and sensitivityCV, specificityCV and
// AUCCV are taken there. cvReserved is never written.
// 0; -2 with the record reset when the inputs do not fit (kFold outside
// 1..n, an unknown order, no component count to evaluate); -1 with the record
// reset when a fold's filter or discriminant cannot be formed.
VELTRANEDLL_EXPORT Result oplsldacv(const arma::mat& X, const arma::mat& Y, OPLS1_LDA_CV& out, int ncomp, int kFold,
                                    CV_Y_Order order, CDataPretreat::CenterMethod centerMethod,
                                    CDataPretreat::ScaleMethod scaleMethod);

namespace detail {

// A random order of 0..n-1 from the library's seed source.
VELTRANEDLL_EXPORT arma::uvec randomSampleOrder(arma::uword n);

} // namespace detail

} // namespace PLS1
} // namespace VLT
