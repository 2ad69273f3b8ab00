#pragma once
// Scatter correction of spectra: multiplicative scatter correction against a
// reference spectrum, and orthogonal signal correction against responses.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace CDataPretreat {

// Model fitted to every spectrum x against the reference r. Values other than
// 0 and 1 behave as MSC_Slope.
enum MSCMethod : int {
    MSC_Full = 0,    // x = a + b r by least squares, corrected (x - a) / b
    MSC_Offset = 1,  // a = mean(x) - mean(r), b = 1
    MSC_Slope = 2    // b = (x . r) / (r . r), a = 0
};

// Fits every row (byRow non-zero) or column against the mean spectrum and
// undoes offset and slope. reference receives the mean spectrum (1 x cols per
// row, rows x 1 per column), referenceMean the mean of its elements, offsets
// and slopes the fitted values (rows x 1 per row, 1 x cols per column).
// -2 with out emptied and the other outputs untouched when a series has fewer
// than 2 values, or when a fitted slope is zero (the correction would divide
// by it) or the reference is zero for the slope-only model.
VELTRANEDLL_EXPORT Result MSC(const arma::Mat<double>& X, arma::Mat<double>& out, arma::Mat<double>& reference,
                              double& referenceMean, arma::Mat<double>& offsets, arma::Mat<double>& slopes,
                              MSCMethod method, int byRow);

// Corrects new spectra against a stored reference (its values in order, any
// shape). referenceMean is ignored: the mean is taken from reference. Also -2
// when the reference length does not match the spectra (methods 0 and 2) or
// the reference is empty.
VELTRANEDLL_EXPORT Result MSC4New(const arma::Mat<double>& Xnew, arma::Mat<double>& out,
                                  const arma::Mat<double>& reference, double referenceMean,
                                  arma::Mat<double>& offsets, arma::Mat<double>& slopes, MSCMethod method,
                                  int byRow);

// Removes from X (samples in rows) its ncomp largest components orthogonal to
// the responses Y: Xcorr = X - T P'. W (cols x ncomp) and P (cols x ncomp)
// treat new samples; T = X W (rows x ncomp). -2 with Xcorr emptied and W, P,
// T untouched for mismatched sizes, fewer than 2 columns, ncomp outside
// 1..rows, or more components than the orthogonal part of X holds.
VELTRANEDLL_EXPORT Result OSC(const arma::Mat<double>& X, const arma::Mat<double>& Y, int ncomp,
                              arma::Mat<double>& Xcorr, arma::Mat<double>& W, arma::Mat<double>& P,
                              arma::Mat<double>& T);

// Applies a stored correction to new samples: out = Xnew - (Xnew W) P' with
// the calibration loadings P, so every sample is corrected on its own.
// -2 with out emptied when Xnew has fewer than 2 columns or its column count
// differs from the rows of W, or P is not the size of W.
VELTRANEDLL_EXPORT Result OSC4New(const arma::Mat<double>& Xnew, arma::Mat<double>& out,
                                  const arma::Mat<double>& W, const arma::Mat<double>& P);

} // namespace CDataPretreat
} // namespace VLT
