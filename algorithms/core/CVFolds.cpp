#include "CVFolds.h"

#include "BlasThreads.h"
#include "RegionFailure.h"
#include "StepRecord.h"
#include "VeltraneDLL.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <new>
#include <thread>

namespace VLT {
namespace detail {

std::atomic<bool> gFoldCrossProducts{true};

namespace {

template <typename eT>
bool split(const arma::Col<eT>& cvIndex, arma::uword minTrain, Folds& folds)
{
    folds = Folds();
    const arma::uword n = cvIndex.n_elem;
    const arma::Col<eT> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return false;
    // Each sample's fold by its label's rank, then the folds' rows in one
    // pass: no fold's training rows are formed.
    std::vector<arma::uword> count(K, 0);
    arma::uvec foldOf(n);
    for (arma::uword i = 0; i < n; ++i) {
        const eT* at = std::lower_bound(labels.begin(), labels.end(), cvIndex(i));
        foldOf(i) = static_cast<arma::uword>(at - labels.begin());
        ++count[foldOf(i)];
    }
    std::vector<arma::uvec> tests(K);
    for (arma::uword k = 0; k < K; ++k) {
        if (n - count[k] <= minTrain)
            return false;
        tests[k].set_size(count[k]);
        count[k] = 0;
    }
    for (arma::uword i = 0; i < n; ++i) {
        const arma::uword k = foldOf(i);
        tests[k](count[k]++) = i;
    }
    folds = Folds(n, std::move(tests));
    return true;
}

} // namespace

bool cvShapeFits(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int components,
                 arma::uword labels, arma::uword responses)
{
    const bool columnsFit = responses == 0 ? Y.n_cols >= 1 : Y.n_cols == responses;
    return cvShapeFits(X, xWeights, components, labels) && Y.n_rows == X.n_rows && columnsFit;
}

bool cvShapeFits(const arma::mat& X, const arma::rowvec& xWeights, int components, arma::uword labels)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    return n >= 1 && p >= 2 && xWeights.n_elem == p && components >= 1 && labels == n;
}

arma::uword modelSize(arma::uword n, arma::uword p, int asked)
{
    return std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(std::max(asked, 0))});
}

Folds::Folds(const std::vector<FoldRows>& rows)
    : m_n(rows.empty() ? 0 : rows[0].train.n_elem + rows[0].test.n_elem)
{
    m_test.reserve(rows.size());
    for (const FoldRows& f : rows)
        m_test.push_back(f.test);
}

arma::uvec Folds::train(arma::uword k) const
{
    const arma::uvec& test = m_test[k];
    arma::uvec out(m_n - test.n_elem);
    arma::uword at = 0, t = 0;
    for (arma::uword i = 0; i < m_n; ++i) {
        if (t < test.n_elem && test(t) == i) {
            ++t;
            continue;
        }
        out(at++) = i;
    }
    return out;
}

arma::uword Folds::fewestTrain() const
{
    arma::uword fewest = m_n;
    for (arma::uword k = 0; k < size(); ++k)
        fewest = std::min(fewest, trainCount(k));
    return fewest;
}

bool Folds::leavesOneOut() const
{
    if (m_n < 3 || size() != m_n)
        return false;
    for (const arma::uvec& t : m_test)
        if (t.n_elem != 1)
            return false;
    return true;
}

arma::uvec Folds::leftOut(arma::uword k0, arma::uword k1) const
{
    arma::uvec out(k1 - k0);
    for (arma::uword k = k0; k < k1; ++k)
        out(k - k0) = m_test[k](0);
    return out;
}

bool splitFolds(const arma::Col<unsigned int>& cvIndex, arma::uword minTrain, Folds& folds)
{
    return split(cvIndex, minTrain, folds);
}

bool splitFolds(const arma::Col<arma::uword>& cvIndex, arma::uword minTrain, Folds& folds)
{
    return split(cvIndex, minTrain, folds);
}

bool narrowLabels(const arma::Col<arma::uword>& cvIndex, arma::Col<unsigned int>& out)
{
    out.reset();
    if (!cvIndex.is_empty() && cvIndex.max() > std::numeric_limits<unsigned int>::max())
        return false;
    out = arma::conv_to<arma::Col<unsigned int>>::from(cvIndex);
    return true;
}

FoldProgress::FoldProgress(int total, std::string title, const VLT_VeltraneDLL_Control_Data& control,
                           ProgressCallback callback, void* user)
    : m_total(total), m_title(std::move(title)), m_control(control), m_callback(callback), m_user(user),
      m_records(static_cast<std::size_t>(std::max(total, 0)), nullptr)
{
}

bool FoldProgress::begin(arma::uword k)
{
    bool isFirst;
    int current;
    {
        std::lock_guard<std::mutex> g(m_lock);
        isFirst = m_first;
        m_first = false;
        current = m_counter;
    }
    m_records[k] = gMsgDataPool.getNextOne();
    if (Gfun::CheckCancleOrPause(current, m_total, m_title, !isFirst, *m_records[k], m_control, m_callback, m_user)
        == Stopped) {
        m_stopped = true;
        return false;
    }
    m_pauseShown = false;
    return true;
}

void FoldProgress::end(arma::uword k)
{
    VLT_VeltraneDLL_CallBackFun_Data* record = m_records[k] ? m_records[k] : gMsgDataPool.getNextOne();
    bool sent = false;
    {
        // One message at a time and in the order of the count, whichever
        // thread ends a fold; the pause that spaces messages out is taken
        // after, so that the threads' pauses overlap.
        std::lock_guard<std::mutex> g(m_lock);
        const int done = ++m_counter;
        if (!m_control.stop.load() && m_callback != nullptr && m_user != nullptr) {
            detail::fillStepRecord(*record, done, m_total, m_title, true);
            m_callback(m_user, record);
            sent = true;
        }
        // A pause asked while every fold had already begun is shown here;
        // the run holds at its next check point.
        if (m_control.pause.load() && !m_control.stop.load() && !m_pauseShown.exchange(true))
            Gfun::ReportPaused(done, m_total, m_title, true, *gMsgDataPool.getNextOne(), m_callback, m_user);
    }
    if (sent) {
        ++gCheckPoints.throttles;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

arma::uword foldBatch(arma::uword K)
{
    // Enough folds to keep sixteen threads busy. Not drawn from the thread
    // count: some routes join a batch's folds in one product, whose shape
    // sets its rounding.
    return std::min<arma::uword>(K, 64);
}

arma::uword basisBatch(arma::uword K, arma::uword r, arma::uword perFold)
{
    const arma::uword size = std::max<arma::uword>(r * perFold, 1);
    const arma::uword fit = (arma::uword(1) << 23) / size;
    // Enough folds to keep sixteen threads busy, within 1 GB. Not drawn from
    // the thread count: the batch sets the shapes of its products, and so
    // their rounding.
    const arma::uword busy = std::clamp<arma::uword>((arma::uword(1) << 27) / size, 1, 64);
    return std::min(K, std::max(busy, std::min<arma::uword>(fit, 256)));
}

Result runFolds(arma::uword K, arma::uword batch, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                ProgressCallback callback, void* user,
                const std::function<Result(arma::uword)>& fold,
                const std::function<void(arma::uword)>& merge,
                const std::function<bool(arma::uword, arma::uword)>& prepare,
                const std::function<bool(arma::uword, arma::uword)>& finish)
{
    const int threads = openmpThreadCount();
    std::atomic<bool> ok{true}, outOfMemory{false};
    FoldProgress progress(static_cast<int>(K), title, control, callback, user);
    batch = std::max<arma::uword>(batch, 1);

    // BLAS stays on the fold's thread for any thread count, so that the fold
    // results are the same whether the folds run on one thread or on many.
    auto blas = std::make_unique<SingleThreadedBlas>();
    for (arma::uword b0 = 0; b0 < K && ok.load() && !progress.stopped() && !control.stop.load(); b0 += batch) {
        const arma::uword b1 = std::min(K, b0 + batch);
        if (prepare && !prepare(b0, b1)) {
            progress.stop();
            break;
        }
        const long long first = static_cast<long long>(b0), last = static_cast<long long>(b1);
        // Dynamic: tasks may differ widely in cost (CARS runs shrink from all
        // variables to two), and each writes only its own slot.
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
        for (long long kk = first; kk < last; ++kk) try {
            const arma::uword k = static_cast<arma::uword>(kk);
            if (!ok.load() || progress.stopped() || !progress.begin(k))
                continue;
            Result r = Failed;
            try {
                r = fold(k);
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                r = OutOfMemory;
            } catch (...) {
                r = Failed;
            }
            if (r == Stopped) {
                progress.stop();
                continue;
            }
            if (r != Success) {
                ok = false;
                continue;
            }
            progress.end(k);
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        if (!ok.load() || progress.stopped())
            continue;
        bool finished = true;
        try {
            finished = !finish || finish(b0, b1);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            ok = false;
            continue;
        } catch (...) {
            ok = false;
            continue;
        }
        if (!finished) {
            progress.stop();
            break;
        }
        for (arma::uword k = b0; k < b1; ++k)
            merge(k);
    }
    blas.reset();
    if (progress.stopped() || control.stop.load())
        return Stopped;
    if (!ok.load())
        return outOfMemory.load() ? OutOfMemory : Failed;
    return Success;
}

} // namespace detail
} // namespace VLT
