#pragma once
// Standard normal variate and quantile normalisation of a samples-by-variables
// matrix. byRow non-zero treats every row (sample) on its own, 0 every column.
// Normalize itself sits with centring and scaling in CenterScale.h.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace CDataPretreat {

// Reference distribution of the quantile normalisation; 0 behaves as the
// median, values outside 0..2 are refused.
enum QuantileNormMethod : int {
    QuantileNorm_Default = 0,
    QuantileNorm_Mean = 1,
    QuantileNorm_Median = 2
};

// Centres every row (byRow non-zero) or column and divides it by its standard
// deviation (n - 1); deviations below 1e-15 become 1. mean and std receive the
// statistics (rows x 1 per row, 1 x cols per column). -2 with out emptied and
// mean, std untouched when a series has fewer than 2 values or there is none.
VELTRANEDLL_EXPORT Result SNV(const arma::Mat<double>& X, arma::Mat<double>& out, arma::Mat<double>& mean,
                              arma::Mat<double>& std, int byRow);

// Gives every row (byRow non-zero) or column the same distribution: the value
// of rank k becomes the mean or median of the k-th smallest values of all
// series. -2 with out emptied for an empty input or an unknown method.
VELTRANEDLL_EXPORT Result QuantileNormalize(const arma::Mat<double>& X, arma::Mat<double>& out,
                                            QuantileNormMethod method, int byRow);

} // namespace CDataPretreat
} // namespace VLT
