#pragma once
// Centring, scaling and normalisation of a samples-by-variables matrix.
// Every function reads its input as it was on entry; an output may be the
// input object itself.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace CDataPretreat {

// Centring statistic; values other than 0, 1 and 2 centre nothing.
enum CenterMethod : int {
    Center_None = -1,
    Center_Mean = 0,
    Center_Median = 1,
    Center_Min = 2
};

// Scale factor; values outside 0..4 scale nothing.
enum ScaleMethod : int {
    Scale_None = -1,
    Scale_SqrtStd = 0,
    Scale_Std = 1,
    Scale_IQR = 2,
    Scale_Range = 3,
    Scale_MAD = 4
};

// Size measure by which each sample (or variable) is divided.
enum NormalizeMethod : int {
    Normalize_Area = 0,
    Normalize_Maximum = 1,
    Normalize_UnitVector = 2,
    Normalize_Range = 3,
    Normalize_Mean = 4,
    Normalize_Peak = 5
};

// Subtracts one centre per column (byColumns non-zero, centre 1 x cols) or
// per row (byColumns 0, centre rows x 1). -2 with out and centre emptied for
// an empty input.
VELTRANEDLL_EXPORT Result Center(const arma::Mat<double>& X, CenterMethod method, arma::Mat<double>& out,
                                 arma::Mat<double>& centre, int byColumns);

// Divides by one factor per column (byColumns non-zero) or per row; factors
// below 1e-15 become 1 and scale holds the divisors used. -2 with out and
// scale emptied for an empty input, or for the interquartile range with
// fewer than 4 values along the direction.
VELTRANEDLL_EXPORT Result Scale(const arma::Mat<double>& X, ScaleMethod method, arma::Mat<double>& out,
                                arma::Mat<double>& scale, int byColumns);

// Divides every row (byRow non-zero) or column by its size measure; measures
// below 1e-15 become 1. peak is the zero-based index used by Normalize_Peak.
// -2 with out emptied for an empty input, an unknown method or a peak outside
// the matrix.
VELTRANEDLL_EXPORT Result Normalize(const arma::Mat<double>& X, arma::Mat<double>& out, NormalizeMethod method,
                                    int byRow, int peak);

} // namespace CDataPretreat
} // namespace VLT
