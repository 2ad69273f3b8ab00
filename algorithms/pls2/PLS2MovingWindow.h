#pragma once
// Moving-window variable selection for multi-response PLS and PLS2-DA: the
// fit error of a PLS model on every window of consecutive variables.

#include "PLS2Types.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// A window of 2h + 1 variables, h = (nWndSize - 1) / 2, is centred on every
// variable d = h..p-h-1; a PLS model of Y on the window's columns (X centred
// and scaled once on all columns, Y mean-centred) gives, for 1..g components
// (g = min(nWndSize - 1, nMaxPC)), RMSEF(d, i) = root mean square of all
// fit errors with i + 1 components. Rows 0..h-1 repeat row h and rows
// p-h..p-1 repeat row p-h-1. Component counts a window cannot deliver (fewer
// than g + 1 samples, or 2h < g) stay +inf; a window whose model cannot be
// formed predicts 0. WP = 1..p. Windows run in parallel under the thread
// cap; the results do not depend on the number of threads. The algorithm
// choice is not used.
// 0; -2 (RMSEF emptied, WP kept) when X has no row or fewer than 2 columns,
// Y has not n rows, nMaxPC < 1, nWndSize < 1 or h >= p.
VELTRANEDLL_EXPORT Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                arma::mat& RMSEF, arma::Col<arma::uword>& WP,
                                CDataPretreat::CenterMethod centering,
                                CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm);

// As mwpls on the class indicators of one column of labels Y (truncated
// toward zero to integer codes, one column per code in ascending order), and
// ERROR(d, i) = fraction of samples whose class (largest fitted indicator,
// the first on ties) differs from their code. -2 (RMSEF and ERROR emptied,
// WP kept) also when Y has more than one column, a label is not a number or
// nWndSize >= p; -2 with every output kept when there is only one class.
VELTRANEDLL_EXPORT Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                  arma::mat& RMSEF, arma::mat& ERROR, arma::Col<arma::uword>& WP,
                                  CDataPretreat::CenterMethod centering,
                                  CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm);

// The same scans under a run's control: the stop flag is checked before every
// window (a pause holds there); -3 with the tables emptied once it is set.
// Progress goes to callback, counted in windows (p - 2h of them) under the
// titles "MW-PLS2" and "MW-PLS2DA": the line is kept alive with the count of
// the windows done while the scan works, and ends at the full count when the
// scan succeeds.
VELTRANEDLL_EXPORT Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                arma::mat& RMSEF, arma::Col<arma::uword>& WP,
                                CDataPretreat::CenterMethod centering,
                                CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback = nullptr,
                                void* user = nullptr);

VELTRANEDLL_EXPORT Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize,
                                  arma::mat& RMSEF, arma::mat& ERROR, arma::Col<arma::uword>& WP,
                                  CDataPretreat::CenterMethod centering,
                                  CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback = nullptr,
                                  void* user = nullptr);

} // namespace PLS2
} // namespace VLT
