#pragma once
// Cross-validated error curve of a two-class discriminant on the orthogonal
// scores of the multi-response OPLS fit, over the number of orthogonal
// components.

#include "OPLS2Records.h"
#include "core/CVIndex.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Labels exactly 1 form class +1, every other label class -1. Samples are
// ordered first (CV_Y_Sorted: ascending label, ties in input order;
// CV_Y_Random: a fresh random order; CV_Y_Original: as given) and position j
// goes to fold j mod nFold. Each fold centres and scales its training rows
// (the test rows with the same centre and scale), fits opls with
// A = min(n - ceil(n / nFold) - 1 (single precision), p - 1, maxComp)
// orthogonal components and, for c = 1..A, the discriminant (PLS1::lda,
// class weighting on) on the first c orthogonal scores; the test rows are
// scored through the first c columns of WstarOrtho. yPredictedCV and
// yLabels are in input order; errorCV counts a sample wrong when its sign
// differs from its label (0 always wrong); optLV is the first count with the
// smallest error, and sensitivity, specificity (single precision) and AUC
// are taken there.
// 0; -2 with the record reset when the inputs do not fit (sizes,
// maxComp < 1, nFold outside 2..n, an unknown order, a label that is not a
// number, one class only, A < 1); -1 with the record reset when a fold's fit
// or discriminant cannot be formed.
VELTRANEDLL_EXPORT Result oplsldacv(const arma::mat& X, const arma::mat& Y, OPLS2_LDA_CV& result, int maxComp,
                                    int nFold, CV_Y_Order order, CDataPretreat::CenterMethod centerMethod,
                                    CDataPretreat::ScaleMethod scaleMethod);

} // namespace PLS2
} // namespace VLT
