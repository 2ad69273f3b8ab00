#pragma once
// Thin layer between Armadillo matrices and libsvm: dense node rows, training,
// prediction and the report of parameter sets that libsvm refuses.

#include "LibSvmStore.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <new>
#include <string>
#include <vector>

namespace VLT {
namespace SVM {

// Receives the text with which libsvm refuses a parameter set. The program
// installs one that informs the user; null (the default) drops the text.
typedef void (*SvmMessageHook)(const std::string& text);
VELTRANEDLL_EXPORT void setSvmMessageHook(SvmMessageHook hook);

// Trains on X (n x p, one dense node row per sample) and the responses or
// labels in Y (n x 1); which machine is trained is decided by param.svm_type.
// out is reset first and then owns the model and the node rows of its
// support vectors. Where the kernel of all pairs of rows fits in memory it is
// formed here, as libsvm forms it, and libsvm trains on it as a precomputed
// kernel: the machine is the one libsvm trains on the rows themselves.
// With control, a pause or stop is taken while the kernel is formed and a
// pause holds within libsvm's solver (a stop waits for the solver to end).
// -2 for n = 0, p < 2, Y not n x 1, a precomputed kernel (the rows carry no
// sample numbers) or a parameter set libsvm refuses (its text goes to the
// message hook); -3 stopped (out empty).
VELTRANEDLL_EXPORT Result svmtrain(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                                   LibSvmStore& out, const VLT_VeltraneDLL_Control_Data* control = nullptr);

// YPredicted = m x 1 labels (classification) or values (regression) of the
// rows of X, as svm_predict gives them; the kernel values of a model with
// dense support vectors are formed many at once on the library's threads.
// -2 with YPredicted emptied for m = 0, p < 2 or a null model.
VELTRANEDLL_EXPORT Result svmpredict(const arma::mat& X, const svm_model* model, arma::mat& YPredicted);

// Kept for callers of the library's interface: 0.0 for every model.
VELTRANEDLL_EXPORT double svm_SV_multiply_coef(const svm_model* model);

namespace detail {

// Runs an operation so that no exception leaves the library: memory
// exhaustion gives -4, any other error -1.
template <typename F>
Result guarded(F&& operation)
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
}

// libsvm prints while it trains; its output is switched off once per process.
void silenceLibsvm();

// While it lives, a pause of control holds the libsvm training on the
// calling thread within the solver (with libsvm silenced); a stop is seen
// only once the training ends, libsvm having no way to leave it early.
class VELTRANEDLL_EXPORT TrainingUnderControl
{
public:
    explicit TrainingUnderControl(const VLT_VeltraneDLL_Control_Data& control);
    ~TrainingUnderControl();
    TrainingUnderControl(const TrainingUnderControl&) = delete;
    TrainingUnderControl& operator=(const TrainingUnderControl&) = delete;

private:
    const VLT_VeltraneDLL_Control_Data* m_outer;
};

// 0 when libsvm accepts param for the responses y; else -2, the text handed
// to the message hook.
Result checkParameter(const svm_parameter& param, const arma::vec& y);

// Percentage of predictions equal to the references, in single precision
// (2 of 3 gives 66.66666412353516).
VELTRANEDLL_EXPORT double accuracyPercent(const arma::mat& predicted, const arma::mat& reference);

// One row of p + 1 nodes, reused for every prediction of a run.
class NodeRow
{
public:
    explicit NodeRow(arma::uword p);
    // Writes row i of X into the nodes and returns them.
    const svm_node* fill(const arma::mat& X, arma::uword i);

private:
    std::vector<svm_node> m_nodes;
};

} // namespace detail
} // namespace SVM
} // namespace VLT
