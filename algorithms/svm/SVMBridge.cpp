#include "SVMBridge.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <new>

namespace VLT {
namespace SVM {

namespace {

std::atomic<SvmMessageHook> gMessageHook{nullptr};

// The run whose training the calling thread does, if any. libsvm's solver
// prints a mark every thousand iterations: there a pause of that run holds.
thread_local const VLT_VeltraneDLL_Control_Data* tTraining = nullptr;

void printNothing(const char*)
{
    if (tTraining)
        stopRequested(*tTraining);
}

} // namespace

void setSvmMessageHook(SvmMessageHook hook)
{
    gMessageHook.store(hook);
}

namespace detail {

TrainingUnderControl::TrainingUnderControl(const VLT_VeltraneDLL_Control_Data& control) : m_outer(tTraining)
{
    tTraining = &control;
}

TrainingUnderControl::~TrainingUnderControl()
{
    tTraining = m_outer;
}

void silenceLibsvm()
{
    static std::once_flag once;
    std::call_once(once, [] { svm_set_print_string_function(&printNothing); });
}

Result checkParameter(const svm_parameter& param, const arma::vec& y)
{
    const char* text = nullptr;
    if (param.kernel_type == PRECOMPUTED) {
        text = "precomputed kernel not supported for dense sample rows";
    } else {
        // libsvm looks only at the count and the responses of the problem.
        svm_problem prob{static_cast<int>(y.n_elem), const_cast<double*>(y.memptr()), nullptr};
        text = svm_check_parameter(&prob, &param);
    }
    if (text == nullptr)
        return Success;
    if (SvmMessageHook hook = gMessageHook.load())
        hook(text);
    return BadInput;
}

double accuracyPercent(const arma::mat& predicted, const arma::mat& reference)
{
    const arma::uword n = reference.n_elem;
    arma::uword count = 0;
    for (arma::uword i = 0; i < n; ++i)
        if (predicted(i) == reference(i))
            ++count;
    return static_cast<double>(static_cast<float>(static_cast<double>(count) * 100.0 / static_cast<double>(n)));
}

NodeRow::NodeRow(arma::uword p)
    : m_nodes(p + 1)
{
    for (arma::uword k = 0; k < p; ++k)
        m_nodes[k].index = static_cast<int>(k + 1);
    m_nodes[p].index = -1;
    m_nodes[p].value = 0.0;
}

const svm_node* NodeRow::fill(const arma::mat& X, arma::uword i)
{
    const arma::uword p = m_nodes.size() - 1;
    for (arma::uword k = 0; k < p; ++k)
        m_nodes[k].value = X(i, k);
    return m_nodes.data();
}

} // namespace detail

Result svmtrain(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, LibSvmStore& out)
{
    out.reset();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p < 2 || Y.n_rows != n || Y.n_cols != 1)
        return BadInput;
    if (detail::checkParameter(param, Y.col(0)) != Success)
        return BadInput;
    detail::silenceLibsvm();
    try {
        out.buildProblem(X.memptr(), n, p, Y.memptr());
        out.keepModelOfProblem(svm_train(&out.problem(), &param));
    } catch (const std::bad_alloc&) {
        out.reset();
        return OutOfMemory;
    }
    return out.model() != nullptr ? Success : Failed;
}

Result svmpredict(const arma::mat& X, const svm_model* model, arma::mat& YPredicted)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p < 2 || model == nullptr) {
        YPredicted.reset();
        return BadInput;
    }
    YPredicted.set_size(n, 1);
    detail::NodeRow row(p);
    for (arma::uword i = 0; i < n; ++i)
        YPredicted(i) = svm_predict(model, row.fill(X, i));
    return Success;
}

double svm_SV_multiply_coef(const svm_model*)
{
    return 0.0;
}

} // namespace SVM
} // namespace VLT
