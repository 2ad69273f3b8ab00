#pragma once
// Two-class linear discriminant on PLS scores, and the error curves of PLS
// scores followed by that discriminant over the number of components:
// k-fold on folds the routine forms itself, and Monte-Carlo over random
// calibration/test splits. Labels are read through their sign: positive is
// the class coded +1, negative the class coded -1.

#include "PLSDARecords.h"
#include "PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Discriminant of the scores S (n x k) for the labels y (n x 1, non-zero):
// d ((k + 1) x 1) solves the least-squares problem [S1, 1] d = w1,
// -[S2, 1] d = w2 over the two classes, so f = s d(0..k-1) + d(k) > 0 calls a
// sample class +1. With ldaWeighting the targets are n/n1 and n/n2 (Fisher's
// discriminant with its threshold), otherwise 1. A singular problem or a zero
// label throws the matrix library's error; d is then untouched.
VELTRANEDLL_EXPORT void lda(const arma::mat& S, const arma::mat& y, int ldaWeighting, arma::mat& d);

// K-fold error curve for 1..A components, A = min(n - ceil(n/K) - 1, p - 1,
// ncomp). Samples are ordered first (CV_Y_Sorted: ascending label, ties in
// input order; CV_Y_Random: a fresh random permutation; CV_Y_Original: as
// given) and position i goes to fold i mod K. Each calibration part is
// centred and scaled on its own, and NIPALS regresses the raw labels.
// Outputs are in input order. sensitivityCV, specificityCV and AUCCV are
// taken at optLV, the first component count with the lowest error.
// 0; -2 with the record reset when the inputs do not fit, including fewer
// than two folds, an unknown order and no component to evaluate; cvReserved
// is never written.
VELTRANEDLL_EXPORT Result plsldacv(const arma::mat& X, const arma::mat& Y, PLS1_LDA_CV& result, int ncomp,
                                   int kFold, CV_Y_Order yOrder, int ldaWeighting,
                                   CDataPretreat::CenterMethod centerMethod,
                                   CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm);

// Monte-Carlo error curve: N random splits with floor(n ratio) calibration
// samples (the generator is reseeded from the clock in seconds, so calls in
// the same second split alike); the test outputs of all splits are pooled
// before the errors are counted. A is min(n - 1, p - 1, ncomp), clipped to
// the calibration size less one.
// 0; -2 with the record reset when the inputs do not fit (ratio outside
// (0, 1), fewer than two calibration samples, ...); cvReserved is never
// written.
VELTRANEDLL_EXPORT Result plsldamccv(const arma::mat& X, const arma::mat& Y, PLS1_LDA_MCCV& result, int ncomp,
                                     int N, double ratio, int ldaWeighting,
                                     CDataPretreat::CenterMethod centerMethod,
                                     CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm);

} // namespace PLS1
} // namespace VLT
