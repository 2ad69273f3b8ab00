#pragma once
// Internal: the PLS sub-models of UVE and MC-UVE in covariance form. The
// calibration subsets share the cross-products of the real variables (see
// FoldCrossProducts), so one component of every subset costs one pass over
// a single working copy, in products of all subsets at once; no subset's rows
// are copied. The raw noise columns ride along in the same products, their
// means given back through the scores.

#include "UVEFrame.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// Whether the covariance form serves this pretreatment.
VELTRANEDLL_EXPORT bool uveKernelHandles(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale);

// Slice k of store (A x cols) receives the regression vectors with 1..A
// components of subset k (rows of w, the real variables centred and scaled
// on them, the noise raw, y centred on them), as NIPALS gives them up to
// rounding. A subset whose response does not vary or one of whose
// components carries rounding only is fitted instead by NIPALS on a copy of
// its rows, as the sub-models on copies are. Pause and stop are checked
// before every component; progress counts the subsets under title, one step
// per subset fitted. 0; -3 stopped; -4 out of memory; -1 where NIPALS would
// fail (a subset of at most A samples, a constant response).
VELTRANEDLL_EXPORT Result uveKernelCoefficients(const VLT::detail::uve::Working& w,
                                                const std::vector<arma::uvec>& subsets, arma::uword A,
                                                CDataPretreat::CenterMethod center,
                                                CDataPretreat::ScaleMethod scale, const std::string& title,
                                                const VLT_VeltraneDLL_Control_Data& control,
                                                ProgressCallback callback, void* user, arma::cube& store);

} // namespace detail
} // namespace PLS1
} // namespace VLT
