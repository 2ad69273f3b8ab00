#pragma once
// libsvm's kernels formed here from dense rows, to the bit as libsvm forms
// them (its sums in the variables' order, its formulas), many pairs at once
// and on the library's threads. Training then reads each kernel value from a
// precomputed kernel instead of summing over the variables for it, and a
// prediction reads a row of kernel values: the machines and predictions are
// libsvm's own.

#include "core/Progress.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>
#include <libsvm/svm.h>

#include <atomic>
#include <cstddef>

namespace VLT {
namespace SVM {
namespace detail {

// When false, training and prediction go through libsvm's own kernels on
// the node rows (the form the kernels here repeat); for tests and benchmarks.
extern VELTRANEDLL_EXPORT std::atomic<bool> gKernelTables;

// Whether the kernel of param is one formed here (linear, polynomial,
// radial, sigmoid) and the precomputed kernel of n training rows stays
// within the memory allowed for it.
VELTRANEDLL_EXPORT bool kernelTableFits(const svm_parameter& param, std::size_t n);

// libsvm's training kernel of the rows of X (its Kernel::kernel_* forms) as
// the node rows of a precomputed kernel: row i of block is {0, i + 1}, then
// {j + 1, K(i, j)} for every row j, then {-1, 0} (n + 2 nodes a row). The
// rows are shared among the library's threads with check before each group
// (true: stop); false when stopped, the block then incomplete.
VELTRANEDLL_EXPORT bool trainingKernelRows(const arma::mat& X, const svm_parameter& param, svm_node* block,
                                           const CheckPoint& check);

// Vt(i, r) = libsvm's k_function(row r of T, row i of S, param): the kernel
// of every new row against every support vector, one column per new row.
VELTRANEDLL_EXPORT void predictionKernel(const arma::mat& T, const arma::mat& S, const svm_parameter& param,
                                         arma::mat& Vt);

} // namespace detail
} // namespace SVM
} // namespace VLT
