#pragma once
// Forward-stepwise selection with backward elimination for a multiple linear
// regression of one response: start with the variable best correlated with
// the response, add the candidate giving the largest R2, drop variables whose
// coefficient fails a two-sided t test. Every addition and removal is
// reported as a progress message listing the current selection.

#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <string>

namespace VLT {
namespace CVariableSelection {

// selection receives the 0-based variables in the order they entered the
// model, removed ones taken out. X (n x p) is weighted, centred and scaled,
// y weighted and mean-centred; the models have no intercept and their t
// tests n - k - 1 degrees of freedom. The first variable is the one with the
// largest |correlation| with y. The stepping ends with 0 when the pool is
// empty, when a cycle brings back the same set, when the variable just added
// fails its test, or before a model would hold n - 1 columns. Progress with
// pause and stop through reportAndPoll; callback may be null.
// 0 (also with nothing selected); -2 with the selection emptied for X
// without rows or with fewer than 2 columns, Y not n x 1, weight rows of the
// wrong length, alpha not in (0, 1] or a constant response; -1 the first
// variable cannot be fitted and tested (too few samples); -3 stopped, the
// selection as it stood. A pause asked before the run holds before any
// work, shown as the title marked paused.
VELTRANEDLL_EXPORT Result stepMLR(const arma::mat& X, const arma::mat& Y, double alpha,
                                  arma::Row<unsigned int>& selection, const arma::rowvec& xWeights,
                                  const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback, void* user);

// Writes "title, add variable 7, \tselected variable index 3  7  " (catalogue
// texts, 1-based numbers) into the record, counts one more step and hands it
// to reportAndPoll.
VELTRANEDLL_EXPORT int reportStepMLR(const std::string& title, const arma::Row<unsigned int>& selection,
                                     unsigned int variable, bool added, VLT_VeltraneDLL_CallBackFun_Data& record,
                                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                     void* user);

// -3 when the stop flag is set (no callback). Otherwise one callback; if
// the run is then paused, one more with the text marked paused, and it holds
// at a check point until the pause is lifted (-3 when stopped meanwhile).
// The first nine steps of a call are followed by 100 ms, so that they stay
// readable. 0 otherwise.
VELTRANEDLL_EXPORT int reportAndPoll(VLT_VeltraneDLL_CallBackFun_Data& record,
                                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                     void* user);

} // namespace CVariableSelection
} // namespace VLT
