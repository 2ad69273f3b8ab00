#pragma once
// Moving-window scores for single-response PLS, PLS-DA, OPLS and OPLS-DA:
// the fit error of a small model on every window of adjacent variables, for
// every model size up to a limit. Nothing is selected here.

#include "pls/PLSTypes.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// X (n x p) is centred and scaled once on all columns, Y (n x 1) mean-centred.
// A window of 2h + 1 columns, h = (nWndSize - 1) / 2, is centred on every
// variable j = h..p-h-1; c = min(nWndSize - 1, nMaxPC) model sizes are scored:
//   mwpls / mwplsda: PLS with k + 1 components (NIPALS; a fit that throws
//     predicts 0 for every sample);
//   mwopls / mwoplsda: k + 1 orthogonal components removed cumulatively from
//     the window, then a one-component PLS of y on what is left.
// RMSEF(j, k) = root mean square of the centred fit errors. Error (the DA
// members) = fraction of samples whose predicted class differs from the class
// of the centred response: by sign for mwplsda (0 counts as negative), by
// the split of roccurve for mwoplsda. Rows 0..h-1 repeat row h, rows
// p-h..p-1 repeat row p-h-1; WP = 1..p. Windows run in parallel under the
// thread cap with BLAS on one thread; the tables do not depend on the thread
// count. The algorithm argument is not used.
// 0; -2 with RMSEF (and Error) emptied and WP untouched when X has no rows or
// fewer than 2 columns, Y is not n x 1, nMaxPC < 1, the width is below 3 or
// not below p, or c exceeds what a window can carry (min(n - 1, 2h));
// -1 with the tables emptied when a window evaluation fails otherwise.
VELTRANEDLL_EXPORT Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                PLS_Algorithm algorithm);

VELTRANEDLL_EXPORT Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                  arma::mat& RMSEF, arma::mat& Error, arma::Col<unsigned int>& WP,
                                  CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm);

VELTRANEDLL_EXPORT Result mwopls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                 arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                 PLS_Algorithm algorithm);

VELTRANEDLL_EXPORT Result mwoplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                   arma::mat& RMSEF, arma::mat& Error, arma::Col<unsigned int>& WP,
                                   CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                   PLS_Algorithm algorithm);

// The same scans under a run's control: the stop flag is checked before every
// window (a pause holds there); -3 with the tables emptied once it is set.
// Progress goes to callback, counted in windows (p - 2h of them) under the
// titles "MW-PLS", "MW-PLSDA", "MW-OPLS" and "MW-OPLSDA": the line is kept
// alive with the count of the windows done while the scan works, and ends
// at the full count when the scan succeeds.
VELTRANEDLL_EXPORT Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                ProgressCallback callback = nullptr, void* user = nullptr);

VELTRANEDLL_EXPORT Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                  arma::mat& RMSEF, arma::mat& Error, arma::Col<unsigned int>& WP,
                                  CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback = nullptr, void* user = nullptr);

VELTRANEDLL_EXPORT Result mwopls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                 arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                 PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback = nullptr, void* user = nullptr);

VELTRANEDLL_EXPORT Result mwoplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                   arma::mat& RMSEF, arma::mat& Error, arma::Col<unsigned int>& WP,
                                   CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                   PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                   ProgressCallback callback = nullptr, void* user = nullptr);

} // namespace PLS1
} // namespace VLT
