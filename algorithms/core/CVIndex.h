#pragma once
// Division of the calibration samples into cross-validation folds.

#include "Result.h"
#include "VeltraneDLL_global.h"

namespace arma { template<typename eT> class Col; }

namespace VLT {

// Scheme of the fold division. Values other than 0, 1 and 2 divide like 123123.
enum CV_Type : int {
    CV_LeaveOneOut = 0,
    CV_Random = 1,
    CV_Systematic112233 = 2,
    CV_Systematic123123 = 3,
    CV_Custom = 4
};

// Order of the samples before the fold labels apply.
enum CV_Y_Order : int {
    CV_Y_Random = 1,
    CV_Y_Original = 10,
    CV_Y_Sorted = 11
};

namespace Gfun {

// Fold number (0-based) of each of n samples for scheme type with k folds,
// starting at sample s (1-based). 0 on success; -2 with out emptied when
// k < 2, k > n, s < 1, s > n or n < 1.
VELTRANEDLL_EXPORT Result makeCVindex(CV_Type type, int k, int s, int n, arma::Col<unsigned int>& out);

} // namespace Gfun
} // namespace VLT
