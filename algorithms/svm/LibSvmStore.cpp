/*
 * Keeps a libsvm model, the node block its support vectors may point into, and the problem arrays
 * under one owner. For training, reserveProblem or buildProblem lays out the rows, and
 * keepModelOfProblem then drops the problem arrays but keeps the nodes. Copies translate internal
 * pointers by their offset in the block, while moves exchange the pointers themselves. Every
 * release path relies on unset pointers being null.
 */
#include "LibSvmStore.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace VLT {
namespace SVM {

namespace {

// libsvm releases what it holds with free(), so everything it may release
// comes from malloc.
template <typename T>
T* cAlloc(std::size_t count)
{
    // calloc may return null for zero elements, which the test below would take for exhausted
    // memory.
    if (count == 0)
        return nullptr;
    // Zeroed memory lets a half-built model be released: pointers not yet assigned are null, and
    // free ignores those.
    void* p = std::calloc(count, sizeof(T));
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

template <typename T>
T* cDup(const T* src, std::size_t count)
{
    // The bytes are copied as they are, so pointers inside T would still refer to the source's
    // data.
    if (src == nullptr || count == 0)
        return nullptr;
    T* d = cAlloc<T>(count);
    std::memcpy(d, src, count * sizeof(T));
    return d;
}

std::size_t rowLength(const svm_node* row)
{
    // The terminator is counted, so indices 1, 2, -1 give 3. A row must end in -1 or the scan runs
    // past it.
    std::size_t len = 1;
    while (row[len - 1].index != -1)
        ++len;
    return len;
}

// Deep copy of a model. With newNodes set the support vectors are re-pointed
// into that copy of the training block; otherwise the copy keeps its support
// vectors in one block of its own (free_sv 1), as a model read from a file.
svm_model* copyModel(const svm_model* src, const svm_node* oldNodes, svm_node* newNodes)
{
    svm_model* m = cAlloc<svm_model>(1);
    try {
        m->param = src->param;
        // The struct copy above also copied the weight pointers; left in place, two models would
        // refer to the same arrays.
        m->param.nr_weight = 0;
        m->param.weight_label = nullptr;
        m->param.weight = nullptr;
        m->nr_class = src->nr_class;
        m->l = src->l;
        const std::size_t k = src->nr_class > 0 ? static_cast<std::size_t>(src->nr_class) : 0;
        const std::size_t l = src->l > 0 ? static_cast<std::size_t>(src->l) : 0;
        // One value for each pair of classes: 3 classes give 3, 4 give 6.
        const std::size_t pairs = k * (k > 0 ? k - 1 : 0) / 2;

        m->SV = cAlloc<svm_node*>(l);
        // A support vector 12 nodes into the old block lands 12 nodes into the new one.
        if (newNodes != nullptr) {
            for (std::size_t i = 0; i < l; ++i)
                m->SV[i] = newNodes + (src->SV[i] - oldNodes);
        } else if (l > 0) {
            std::size_t total = 0;
            for (std::size_t i = 0; i < l; ++i)
                total += rowLength(src->SV[i]);
            svm_node* block = cAlloc<svm_node>(total);
            // With free_sv set, libsvm frees the block through SV[0], so this pointer is stored
            // before the flag.
            m->SV[0] = block;
            m->free_sv = 1;
            for (std::size_t i = 0; i < l; ++i) {
                const std::size_t len = rowLength(src->SV[i]);
                std::memcpy(block, src->SV[i], len * sizeof(svm_node));
                m->SV[i] = block;
                block += len;
            }
        }
        if (src->sv_coef != nullptr && k > 1) {
            m->sv_coef = cAlloc<double*>(k - 1);
            for (std::size_t c = 0; c + 1 < k; ++c)
                m->sv_coef[c] = cDup(src->sv_coef[c], l);
        }
        m->rho = cDup(src->rho, pairs);
        m->probA = cDup(src->probA, pairs);
        m->probB = cDup(src->probB, pairs);
        m->sv_indices = cDup(src->sv_indices, l);
        m->label = cDup(src->label, k);
        m->nSV = cDup(src->nSV, k);
    } catch (...) {
        svm_free_and_destroy_model(&m);
        throw;
    }
    return m;
}

} // namespace

LibSvmStore::~LibSvmStore()
{
    reset();
}

LibSvmStore::LibSvmStore(const LibSvmStore& other)
{
    // The members start out null, as copyFrom expects. If it throws, no destructor runs for this
    // object, so copyFrom cleans up itself.
    copyFrom(other);
}

LibSvmStore& LibSvmStore::operator=(const LibSvmStore& other)
{
    // The copy is completed before the current contents are released, so a failed allocation
    // leaves this store unchanged.
    if (this != &other) {
        LibSvmStore copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LibSvmStore::LibSvmStore(LibSvmStore&& other) noexcept
{
    *this = std::move(other);
}

LibSvmStore& LibSvmStore::operator=(LibSvmStore&& other) noexcept
{
    if (this != &other) {
        // Emptying this store first means the swaps leave other empty. The self-test above keeps a
        // self-move from discarding the data.
        reset();
        std::swap(m_model, other.m_model);
        std::swap(m_nodes, other.m_nodes);
        std::swap(m_nodeCount, other.m_nodeCount);
        std::swap(m_problem, other.m_problem);
    }
    return *this;
}

void LibSvmStore::reset()
{
    if (m_model != nullptr)
        svm_free_and_destroy_model(&m_model);
    m_model = nullptr;
    std::free(m_nodes);
    m_nodes = nullptr;
    m_nodeCount = 0;
    std::free(m_problem.x);
    std::free(m_problem.y);
    m_problem = svm_problem{0, nullptr, nullptr};
}

void LibSvmStore::adopt(svm_model* model, svm_node* nodes, std::size_t nodeCount)
{
    // The arguments must not be what the store already holds, since that is freed here.
    reset();
    m_model = model;
    m_nodes = nodes;
    m_nodeCount = nodes != nullptr ? nodeCount : 0;
}

void LibSvmStore::buildProblem(const double* X, std::size_t n, std::size_t p, const double* y)
{
    svm_node* nodes = reserveProblem(n, p + 1, y);
    for (std::size_t i = 0; i < n; ++i) {
        // With p = 3 each row takes 4 nodes, so row 1 starts at node 4. Zeros are stored too,
        // which keeps the rows equally long.
        svm_node* row = nodes + i * (p + 1);
        for (std::size_t k = 0; k < p; ++k) {
            row[k].index = static_cast<int>(k + 1);
            row[k].value = X[i + k * n];
        }
        row[p].index = -1;
        row[p].value = 0.0;
    }
}

svm_node* LibSvmStore::reserveProblem(std::size_t n, std::size_t width, const double* y)
{
    reset();
    // Each allocation is owned by the store as soon as it exists, so a failed
    // one leaves nothing behind.
    m_nodes = cAlloc<svm_node>(n * width);
    m_nodeCount = n * width;
    m_problem.y = cAlloc<double>(n);
    m_problem.x = cAlloc<svm_node*>(n);
    m_problem.l = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_problem.y[i] = y[i];
        m_problem.x[i] = m_nodes + i * width;
    }
    return m_nodes;
}

void LibSvmStore::keepModelOfProblem(svm_model* model)
{
    // reset would also free the nodes, which the new model's support vectors still point into, so
    // only the old model goes.
    if (m_model != nullptr)
        svm_free_and_destroy_model(&m_model);
    m_model = model;
    if (m_model != nullptr) {
        // The model copied the caller's parameter record, class-weight
        // pointers included; it must not keep pointers into that record.
        m_model->param.nr_weight = 0;
        m_model->param.weight_label = nullptr;
        m_model->param.weight = nullptr;
    }
    std::free(m_problem.x);
    std::free(m_problem.y);
    m_problem = svm_problem{0, nullptr, nullptr};
}

void LibSvmStore::copyFrom(const LibSvmStore& other)
{
    try {
        if (other.m_nodes != nullptr) {
            // The block comes first because the problem rows and the model's support vectors are
            // both re-pointed into it.
            m_nodes = cDup(other.m_nodes, other.m_nodeCount);
            m_nodeCount = other.m_nodeCount;
        }
        if (other.m_problem.l > 0) {
            const std::size_t n = static_cast<std::size_t>(other.m_problem.l);
            m_problem.y = cDup(other.m_problem.y, n);
            m_problem.x = cAlloc<svm_node*>(n);
            m_problem.l = other.m_problem.l;
            for (std::size_t i = 0; i < n; ++i)
                m_problem.x[i] = m_nodes + (other.m_problem.x[i] - other.m_nodes);
        }
        if (other.m_model != nullptr) {
            // Only a model that borrows its vectors from the block is re-pointed; one that owns
            // them is copied with a block of its own.
            const bool inBlock = other.m_model->free_sv == 0 && other.m_nodes != nullptr;
            m_model = copyModel(other.m_model, other.m_nodes, inBlock ? m_nodes : nullptr);
        }
    } catch (...) {
        reset();
        throw;
    }
}

} // namespace SVM
} // namespace VLT
