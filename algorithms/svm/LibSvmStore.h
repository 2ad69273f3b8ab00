#pragma once
// Owner of one trained libsvm model together with the node block its support
// vectors point into, and of a training problem built on that block.
// Copies are deep: a copy gets its own model, block and problem arrays, so
// every owner releases exactly what it holds, once.

#include "core/VeltraneDLL_global.h"

#include <libsvm/svm.h>

#include <cstddef>

namespace VLT {
namespace SVM {

class VELTRANEDLL_EXPORT LibSvmStore
{
public:
    LibSvmStore() = default;
    ~LibSvmStore();
    LibSvmStore(const LibSvmStore& other);
    LibSvmStore& operator=(const LibSvmStore& other);
    LibSvmStore(LibSvmStore&& other) noexcept;
    LibSvmStore& operator=(LibSvmStore&& other) noexcept;

    const svm_model* model() const { return m_model; }
    // Rows of the samples the model was trained on; null for a model that
    // keeps its support vectors itself (one read from a file, or a copy).
    const svm_node* nodes() const { return m_nodes; }
    // The training problem, zero unless one was built into the store.
    const svm_problem& problem() const { return m_problem; }

    // Releases the model, then the node block, then the problem arrays.
    void reset();

    // Takes over a model. Its support vectors live either in nodes (a block of
    // nodeCount nodes allocated with malloc, model->free_sv 0) or, with nodes
    // null, in the model itself (free_sv 1). Anything held before is released.
    void adopt(svm_model* model, svm_node* nodes, std::size_t nodeCount);

    // Dense rows of X (n x p, column-major data) and responses y (n values):
    // one malloc'd block of n * (p + 1) nodes and the problem pointing into it.
    // Releases what was held. Throws std::bad_alloc when the heap is exhausted.
    void buildProblem(const double* X, std::size_t n, std::size_t p, const double* y);

    // n rows of width nodes each in one malloc'd block for the caller to
    // fill, and the problem pointing into it with the responses y (n values).
    // Releases what was held. Throws std::bad_alloc when the heap is exhausted.
    svm_node* reserveProblem(std::size_t n, std::size_t width, const double* y);

    // Takes over a model trained on this store's problem; the problem arrays
    // are released, the node block stays as the model's support-vector storage.
    void keepModelOfProblem(svm_model* model);

private:
    void copyFrom(const LibSvmStore& other);

    svm_model* m_model = nullptr;
    svm_node* m_nodes = nullptr;
    std::size_t m_nodeCount = 0;
    svm_problem m_problem{0, nullptr, nullptr};
};

} // namespace SVM
} // namespace VLT
