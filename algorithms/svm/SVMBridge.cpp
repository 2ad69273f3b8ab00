/*
 * Runs libsvm training and prediction on dense Armadillo matrices and turns the outcomes into
 * Result codes. Training empties the output store, checks input and parameters, silences libsvm,
 * then trains either on a precomputed table of kernel values or on node rows built from X.
 * Prediction likewise goes through blocks of kernel values when the model's support vectors are
 * dense rows, and otherwise row by row. A thread-local pointer links libsvm's print callback to
 * the run being trained, and an atomic hook receives the text of refused parameters.
 */
#include "SVMBridge.h"

#include "KernelTable.h"
#include "core/VeltraneDLL.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace VLT {
namespace SVM {

namespace {

std::atomic<SvmMessageHook> gMessageHook{nullptr};

// The run whose training the calling thread does, if any. libsvm's solver
// prints a mark every thousand iterations: there a pause of that run holds.
thread_local const VLT_VeltraneDLL_Control_Data* tTraining = nullptr;

void printNothing(const char*)
{
    // The text is dropped and so is the answer of stopRequested, as libsvm's callback returns
    // nothing; the call matters for the pause alone. Threads with no registered run skip it.
    if (tTraining)
        stopRequested(*tTraining);
}

} // namespace

void setSvmMessageHook(SvmMessageHook hook)
{
    gMessageHook.store(hook);
}

namespace detail {

// Keeps the address of control, not a copy, so control must outlive this object. The previous
// pointer is saved and put back by the destructor, so nested scopes on one thread unwind
// correctly, also when an exception passes.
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
    // The print function is one global of libsvm, so it is set once even when several threads
    // start training together.
    std::call_once(once, [] { svm_set_print_string_function(&printNothing); });
}

Result checkParameter(const svm_parameter& param, const arma::vec& y)
{
    const char* text = nullptr;
    // Refused because the nodes built from X hold plain coordinates, where libsvm would expect
    // serial numbers and kernel values. The internal switch to PRECOMPUTED comes after this check.
    if (param.kernel_type == PRECOMPUTED) {
        text = "precomputed kernel not supported for dense sample rows";
    } else {
        // libsvm looks only at the count and the responses of the problem.
        svm_problem prob{static_cast<int>(y.n_elem), const_cast<double*>(y.memptr()), nullptr};
        text = svm_check_parameter(&prob, &param);
    }
    if (text == nullptr)
        return Success;
    // The hook is loaded once into a local, so a concurrent reset to null cannot fall between the
    // test and the call.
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
    // The percentage is rounded through float: 2 hits of 3 give about 66.666664, not the nearest
    // double to 66.67. An empty reference gives 0/0, hence NaN.
    return static_cast<double>(static_cast<float>(static_cast<double>(count) * 100.0 / static_cast<double>(n)));
}

// Indices and the closing -1 node are written once; fill then changes values only. For p = 2 the
// row is {1, x1}, {2, x2}, {-1, 0}, with zeros kept as nodes.
NodeRow::NodeRow(arma::uword p)
    : m_nodes(p + 1)
{
    for (arma::uword k = 0; k < p; ++k)
        m_nodes[k].index = static_cast<int>(k + 1);
    m_nodes[p].index = -1;
    m_nodes[p].value = 0.0;
}

// The returned pointer leads into this object's buffer, so the next fill overwrites what it shows.
const svm_node* NodeRow::fill(const arma::mat& X, arma::uword i)
{
    const arma::uword p = m_nodes.size() - 1;
    for (arma::uword k = 0; k < p; ++k)
        m_nodes[k].value = X(i, k);
    return m_nodes.data();
}

} // namespace detail

namespace {

// Trains on the kernel of all pairs of rows of X, formed here, then gives the
// machine the dense rows of its support vectors and its own kernel back, as
// svm_train on the rows would have left it.
Result trainOnKernel(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, LibSvmStore& out,
                     const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    LibSvmStore table;
    // Each row takes n + 2 nodes: the serial number, n kernel values and the terminator.
    svm_node* block = table.reserveProblem(n, n + 2, Y.memptr());
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    if (!detail::trainingKernelRows(X, param, block, check))
        return Stopped;
    svm_parameter precomputed = param;
    precomputed.kernel_type = PRECOMPUTED;
    svm_model* model = nullptr;
    {
        std::optional<detail::TrainingUnderControl> held;
        if (control)
            held.emplace(*control);
        model = svm_train(&table.problem(), &precomputed);
    }
    if (model == nullptr)
        return Failed;
    const std::size_t l = model->l > 0 ? static_cast<std::size_t>(model->l) : 0;
    svm_node* rows = nullptr;
    if (l > 0) {
        rows = static_cast<svm_node*>(std::calloc(l * (p + 1), sizeof(svm_node)));
        if (rows == nullptr) {
            // The model is not yet in out, so it must be freed here; svmtrain turns the exception
            // into OutOfMemory.
            svm_free_and_destroy_model(&model);
            throw std::bad_alloc();
        }
    }
    for (std::size_t i = 0; i < l; ++i) {
        svm_node* row = rows + i * (p + 1);
        // sv_indices counts from 1, so index 5 means row 4 of X.
        const arma::uword sample = static_cast<arma::uword>(model->sv_indices[i] - 1);
        for (arma::uword k = 0; k < p; ++k)
            row[k] = svm_node{static_cast<int>(k + 1), X(sample, k)};
        row[p] = svm_node{-1, 0.0};
        // Until now SV[i] pointed into the nodes of table, which is gone once this function
        // returns.
        model->SV[i] = row;
    }
    model->param.kernel_type = param.kernel_type;
    // The model copied the caller's record, class-weight pointers included.
    model->param.nr_weight = 0;
    model->param.weight_label = nullptr;
    model->param.weight = nullptr;
    out.adopt(model, rows, l * (p + 1));
    return Success;
}

// Whether every support vector is a dense row of p nodes (indices 1..p), so
// that its kernel values can be formed from a matrix.
bool denseKernelModel(const svm_model* model, arma::uword p)
{
    const int k = model->param.kernel_type;
    if (!detail::gKernelTables.load() || (k != LINEAR && k != POLY && k != RBF && k != SIGMOID) || model->l < 1
        || model->SV == nullptr)
        return false;
    for (int i = 0; i < model->l; ++i) {
        const svm_node* row = model->SV[i];
        if (row == nullptr)
            return false;
        // Stops at the first wrong index, so a shorter row is rejected at its -1 node without
        // reading beyond it.
        for (arma::uword v = 0; v < p; ++v)
            if (row[v].index != static_cast<int>(v + 1))
                return false;
        if (row[p].index != -1)
            return false;
    }
    return true;
}

// svm_predict of every row of X through a twin of the model that reads its
// kernel values from a row: {0, 0}, then {i + 1, K(x, SV i)} for every
// support vector, then {-1, 0}.
void predictByKernel(const arma::mat& X, const svm_model* model, arma::mat& Y)
{
    const arma::uword n = X.n_rows, p = X.n_cols, l = static_cast<arma::uword>(model->l);
    arma::mat S(l, p);
    for (arma::uword i = 0; i < l; ++i)
        for (arma::uword v = 0; v < p; ++v)
            S(i, v) = model->SV[i][v].value;
    std::vector<svm_node> serial(l);
    std::vector<svm_node*> sv(l);
    for (arma::uword i = 0; i < l; ++i) {
        // For a precomputed kernel libsvm takes the support vector's value as a position in x: the
        // one at i = 2 holds 3 and reads x[3].
        serial[i] = svm_node{0, static_cast<double>(i + 1)};
        sv[i] = &serial[i];
    }
    // A shallow copy: coefficients and rho stay shared with the model, which itself is not
    // changed, so the twin must not be freed.
    svm_model twin = *model;
    twin.param.kernel_type = PRECOMPUTED;
    twin.SV = sv.data();
    constexpr arma::uword Block = 64;
    // Rounds up: 130 rows make 3 blocks, the last one with rows 128 and 129. Each block has its
    // own x and writes its own elements of Y, so only the error needs the lock.
    const long long blocks = static_cast<long long>((n + Block - 1) / Block);
    std::exception_ptr error;
    std::mutex lock;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * l * p >= (1u << 22))
    for (long long b = 0; b < blocks; ++b) {
        try {
            const arma::uword r0 = static_cast<arma::uword>(b) * Block, r1 = std::min(n, r0 + Block);
            arma::mat Vt;
            detail::predictionKernel(X.rows(r0, r1 - 1), S, model->param, Vt);
            std::vector<svm_node> x(l + 2);
            x[0] = svm_node{0, 0.0};
            x[l + 1] = svm_node{-1, 0.0};
            for (arma::uword r = r0; r < r1; ++r) {
                for (arma::uword i = 0; i < l; ++i)
                    x[i + 1] = svm_node{static_cast<int>(i + 1), Vt(i, r - r0)};
                Y(r) = svm_predict(&twin, x.data());
            }
        } catch (...) {
            // An exception may not leave an OpenMP region, so the first is kept and rethrown after
            // the loop.
            std::lock_guard<std::mutex> g(lock);
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace

Result svmtrain(const arma::mat& X, const arma::mat& Y, const svm_parameter& param, LibSvmStore& out,
                const VLT_VeltraneDLL_Control_Data* control)
{
    // Emptied before the checks, so a refused call does not leave an earlier model behind.
    out.reset();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p < 2 || Y.n_rows != n || Y.n_cols != 1)
        return BadInput;
    if (detail::checkParameter(param, Y.col(0)) != Success)
        return BadInput;
    detail::silenceLibsvm();
    try {
        if (detail::kernelTableFits(param, n)) {
            const Result r = trainOnKernel(X, Y, param, out, control);
            if (r != Success)
                out.reset();
            return r;
        }
        out.buildProblem(X.memptr(), n, p, Y.memptr());
        std::optional<detail::TrainingUnderControl> held;
        if (control)
            held.emplace(*control);
        // libsvm's model points into the nodes of the problem it was trained on, so out has to
        // keep both together.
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
    // Both paths write one prediction per row; this one forms kernel values in blocks, while the
    // loop below has libsvm evaluate them from the nodes.
    if (denseKernelModel(model, p)) {
        predictByKernel(X, model, YPredicted);
        return Success;
    }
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
