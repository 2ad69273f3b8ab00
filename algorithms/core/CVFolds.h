#pragma once
// Internal: what every cross-validated entry does before and around its
// folds - the checks of the inputs and of the fold labels, the folds' rows,
// and the parallel fold loop (thread cap, BLAS on the fold's thread, pause
// and stop before every fold, one progress step per finished fold).

#include "Progress.h"
#include "Result.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace VLT {
namespace detail {

// On (the default): the cross-validated entries that can take their fold
// models from the cross-products of one pass over the data do so. Off: every
// fold is fitted on a copy of its training rows, the path the cross-product
// forms are checked and timed against.
extern VELTRANEDLL_EXPORT std::atomic<bool> gFoldCrossProducts;

// Training and test rows of one fold, ascending.
struct FoldRows
{
    arma::uvec train, test;
};

// The folds of one cross-validation over n samples: each fold's left-out
// rows, ascending; its training rows are all the other samples and are
// formed only when a path asks for them, so that n leave-one-out folds hold
// n row numbers rather than n training-index vectors of n - 1.
class VELTRANEDLL_EXPORT Folds
{
public:
    Folds() = default;
    // The folds of n samples that leave out these rows.
    Folds(arma::uword n, std::vector<arma::uvec> tests) : m_n(n), m_test(std::move(tests)) {}
    // Folds given row by row; each fold's training rows must be the samples
    // its test rows leave.
    Folds(const std::vector<FoldRows>& rows);

    arma::uword size() const { return m_test.size(); }
    bool empty() const { return m_test.empty(); }
    arma::uword samples() const { return m_n; }
    const arma::uvec& test(arma::uword k) const { return m_test[k]; }
    arma::uword trainCount(arma::uword k) const { return m_n - m_test[k].n_elem; }
    // Fold k's training rows, ascending, formed now.
    arma::uvec train(arma::uword k) const;
    arma::uword fewestTrain() const;
    // Whether every one of at least three samples is a fold of its own; the
    // sample fold k leaves out is then test(k)(0), and leftOut gives those
    // of folds k0 .. k1 - 1.
    bool leavesOneOut() const;
    arma::uvec leftOut(arma::uword k0, arma::uword k1) const;

private:
    arma::uword m_n = 0;
    std::vector<arma::uvec> m_test;
};

// The shape every cross-validated entry asks of its data: X with n >= 1 rows
// and p >= 2 columns, one weight per variable, Y with n rows and `responses`
// columns (0: any number from one), at least one component and one fold label
// per sample.
bool cvShapeFits(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int components,
                 arma::uword labels, arma::uword responses = 1);
// The same for X alone.
bool cvShapeFits(const arma::mat& X, const arma::rowvec& xWeights, int components, arma::uword labels);

// Components every model of a run can hold: min(n - 1, p - 1, asked).
arma::uword modelSize(arma::uword n, arma::uword p, int asked);

// Fold k holds the samples with the k-th smallest distinct label. False when
// there are fewer than two folds or a fold leaves `minTrain` or fewer samples
// for training (the components asked, or the model size, as the family needs).
VELTRANEDLL_EXPORT bool splitFolds(const arma::Col<unsigned int>& cvIndex, arma::uword minTrain, Folds& folds);
VELTRANEDLL_EXPORT bool splitFolds(const arma::Col<arma::uword>& cvIndex, arma::uword minTrain, Folds& folds);

// The fold labels in the library's one fold-index type. False for a label
// that does not fit it (out is then empty).
bool narrowLabels(const arma::Col<arma::uword>& cvIndex, arma::Col<unsigned int>& out);

// One pause/stop check before a fold's work and one progress step after it,
// numbered in the order the folds finish. The first check of a run carries
// replaceLast false. Safe from the loop's threads.
class FoldProgress
{
public:
    FoldProgress(int total, std::string title, const VLT_VeltraneDLL_Control_Data& control,
                 ProgressCallback callback, void* user);

    // Waits while paused; false when the run was stopped before the fold.
    bool begin(arma::uword k);
    // Reports fold k as finished, and a pause asked by then (once while it
    // lasts). Safe from any thread.
    void end(arma::uword k);
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped.load(); }
    // Whether end sends a message (and pauses after it).
    bool reports() const { return m_callback != nullptr && m_user != nullptr; }

private:
    const int m_total;
    const std::string m_title;
    const VLT_VeltraneDLL_Control_Data& m_control;
    ProgressCallback m_callback;
    void* m_user;
    std::vector<VLT_VeltraneDLL_CallBackFun_Data*> m_records;
    std::mutex m_lock;
    int m_counter = 0;
    bool m_first = true;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_pauseShown{false};
};

// Folds per batch for K folds, the same for any number of threads.
arma::uword foldBatch(arma::uword K);

// Folds per batch of a leave-one-out in an eigenvector basis of rank r,
// each fold keeping perFold columns of r: the batch within about 64 MB, at
// least 64 folds where they fit in 1 GB, at most 256; the same for any
// number of threads.
arma::uword basisBatch(arma::uword K, arma::uword r, arma::uword perFold);

// Runs fold(k) for k = 0..K-1 on the library's threads, BLAS on the fold's
// thread, in batches of `batch`; after each batch merge(k) is called on the
// calling thread for the batch's folds in fold order, so that sums over folds
// do not depend on the number of threads. Pause, stop and progress as
// FoldProgress. fold returns 0, -3 when it saw the stop flag, or any other
// code to fail the run; the remaining folds are then skipped. An exception in
// a fold fails the run too. Returns 0, -3 (stopped), -4 (a fold ran out of
// memory) or -1. prepare (may be empty) is called on the calling thread
// before each batch with its first and one-past-last fold, and finish (may
// be empty) after the batch's folds, before their merges; false from either
// stops the run.
Result runFolds(arma::uword K, arma::uword batch, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                ProgressCallback callback, void* user,
                const std::function<Result(arma::uword)>& fold,
                const std::function<void(arma::uword)>& merge,
                const std::function<bool(arma::uword, arma::uword)>& prepare = {},
                const std::function<bool(arma::uword, arma::uword)>& finish = {});

} // namespace detail
} // namespace VLT
