#pragma once
// Fit error of PCR models on windows of neighbouring variables, mapped
// along the variables.

#include "PCRTypes.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PCR1 {

// X is pretreated once; every window of 2 half + 1 columns centred on a
// variable (half = (windowSize - 1) / 2) is decomposed by NIPALS into A =
// min(windowSize - 1, MaxPC) components, and RMSEF(j, a - 1) is the root mean
// squared error of the a-component fit of y on the window centred on j. Rows
// of the edge variables copy the nearest computed window; a window whose
// model cannot be formed keeps +inf. WP = 1..p. algorithm is not used.
// 0; -2 (RMSEF emptied, WP untouched) for no rows, p < 2, y not n x 1,
// MaxPC < 1 or windowSize outside 3..p - 1; -1 when no window has values.
VELTRANEDLL_EXPORT Result mwpcr(const arma::mat& X, const arma::mat& Y, int MaxPC, int windowSize,
                                arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                PCR_Algorithm algorithm);

// The same scan under a run's control: the stop flag is checked before every
// window (a pause holds there); -3 with RMSEF emptied once it is set.
// Progress goes to callback, counted in windows (p - 2 half of them) under
// the title "MW-PCR": the line is kept alive with the count of the windows
// done while the scan works, and ends at the full count once every window
// has been tried.
VELTRANEDLL_EXPORT Result mwpcr(const arma::mat& X, const arma::mat& Y, int MaxPC, int windowSize,
                                arma::mat& RMSEF, arma::Col<unsigned int>& WP,
                                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                PCR_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                ProgressCallback callback = nullptr, void* user = nullptr);

} // namespace PCR1
} // namespace VLT
