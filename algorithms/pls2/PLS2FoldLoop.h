#pragma once
// Internal: the parallel fold loop of the cross-validated multi-response
// builders - thread cap, single-threaded BLAS inside the loop, pause and stop
// at every fold, one progress step per finished fold.

#include "core/Progress.h"
#include "core/Result.h"

#include <armadillo>

#include <functional>
#include <string>

namespace VLT {
namespace PLS2 {
namespace detail {

// Runs fold(k) for k = 0..K-1 on the library's threads (static schedule).
// Folds run in batches of `batch` (foldBatch); after each batch merge(k) is called on the calling
// thread for the batch's folds in fold order, so that sums over folds do not
// depend on the number of threads. Before each fold the pause and stop flags
// are checked (the first check of the run carries replaceLast false); after
// each finished fold one step "title  [ done / K ]" is reported, numbered in
// completion order.
// fold returns 0, -3 when it saw the stop flag, or any other code to fail the
// run; the remaining folds are then skipped. An exception in a fold fails the
// run too. Returns 0, -3 (stopped), -4 (a fold ran out of memory) or -1.
// Folds per batch for K folds on the current thread cap.
arma::uword foldBatch(arma::uword K);

Result runFolds(arma::uword K, arma::uword batch, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                ProgressCallback callback, void* user,
                const std::function<Result(arma::uword)>& fold,
                const std::function<void(arma::uword)>& merge);

} // namespace detail
} // namespace PLS2
} // namespace VLT
