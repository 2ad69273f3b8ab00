/*
 * Scores every pair of C and gamma on a grid of powers of a base by cross-validation and returns
 * the score tables with the best pair. The first kind of search prepares all folds once, keeps
 * them read-only and spreads the (fold, grid point) pairs over threads; small radial problems
 * train on kernels made from stored distances. The second kind walks the grid serially and runs a
 * complete svcCV or svrCV at each point. Both start with prepare, which must succeed before any
 * training, and both treat a null yWeights as classification. Atomic flags carry stops and
 * failures out of the parallel loops.
 */
#include "SVMGridSearch.h"

#include "SVMBridge.h"
#include "SVMCrossValidation.h"
#include "core/BlasThreads.h"
#include "core/PairSums.h"
#include "core/ProgressPulse.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace VLT {
namespace SVM {

namespace detail {

// Evenly spaced exponents that include both ends, so the spacing may be wider than the step asked
// for: low -2, high 3, step 2 gives floor(2.5) + 1 = 3 points, namely -2, 0.5 and 3. An empty
// vector means the range or step cannot be used; low equal to high is among those cases.
arma::vec exponentAxis(double low, double high, double step)
{
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(step) || !(low < high) || !(step > 0.0))
        return arma::vec();
    const double count = std::floor((high - low) / step) + 1.0;
    // A tiny step can make the quotient overflow to infinity, which must not reach the conversion
    // to an integer.
    if (!std::isfinite(count))
        return arma::vec();
    // The step is longer than the range, so only the upper end is kept: 0 to 1 with step 2 gives
    // just 1. This also keeps N - 1 below from being zero.
    if (count < 2.0)
        return arma::vec{high};
    const arma::uword N = static_cast<arma::uword>(count);
    arma::vec axis(N);
    for (arma::uword k = 0; k + 1 < N; ++k)
        axis(k) = (high - low) / static_cast<double>(N - 1) * static_cast<double>(k) + low;
    // Assigned directly, so rounding in the formula cannot shift the upper end.
    axis(N - 1) = high;
    return axis;
}

// Smallest or largest entry that is not NaN. The scan goes down each column and replaces only on a
// strict improvement, so among equal scores the lowest column (gamma) wins, then the lowest row
// (C): a tie between (2,0) and (0,1) gives (2,0). When all entries are NaN it returns false and
// leaves row, col and value untouched.
bool extremeOf(const arma::mat& grid, bool largest, int& row, int& col, double& value)
{
    bool found = false;
    for (arma::uword j = 0; j < grid.n_cols; ++j)
        for (arma::uword i = 0; i < grid.n_rows; ++i) {
            const double v = grid(i, j);
            if (std::isnan(v))
                continue;
            // The first usable entry is taken unconditionally, so whatever value held on entry
            // plays no part in the comparison.
            if (!found || (largest ? v > value : v < value)) {
                found = true;
                value = v;
                row = static_cast<int>(i);
                col = static_cast<int>(j);
            }
        }
    return found;
}

} // namespace detail

namespace {

// What every search checks and prepares before its first point.
struct GridSetup
{
    // Exponents, not the parameters themselves; C() and gamma() raise the base to them, so base 2
    // and exponent -3 stand for 0.125.
    arma::vec cExp, gExp;
    arma::Col<unsigned int> labels;   // the folds
    arma::vec response;               // labels (SVC) or weighted responses (SVR)

    double C(int base, arma::uword i) const { return std::pow(static_cast<double>(base), cExp(i)); }
    double gamma(int base, arma::uword j) const { return std::pow(static_cast<double>(base), gExp(j)); }
};

// Fills s or refuses with BadInput. A null yWeights marks classification, where the labels must
// stay unscaled; otherwise exactly one weight is expected and multiplied into the responses.
Result prepare(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec* yWeights,
               const svm_parameter& param, int base, double cLow, double cHigh, double gammaLow,
               double gammaHigh, double cStep, double gammaStep, const arma::Col<unsigned int>& cvIndex,
               GridSetup& s)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // A base of zero or below is refused, since its powers would not give positive values of C and
    // gamma.
    if (n == 0 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols != 1 || cvIndex.n_elem != n
        || base <= 0 || (yWeights != nullptr && yWeights->n_elem != 1))
        return BadInput;
    s.cExp = detail::exponentAxis(cLow, cHigh, cStep);
    s.gExp = detail::exponentAxis(gammaLow, gammaHigh, gammaStep);
    if (s.cExp.is_empty() || s.gExp.is_empty())
        return BadInput;
    s.labels = arma::unique(cvIndex);
    if (s.labels.n_elem < 2)
        return BadInput;
    s.response = Y.col(0);
    if (yWeights != nullptr)
        s.response *= (*yWeights)(0);
    // Every point's parameter set is checked before any training.
    svm_parameter point = param;
    for (arma::uword i = 0; i < s.cExp.n_elem; ++i)
        for (arma::uword j = 0; j < s.gExp.n_elem; ++j) {
            // C and gamma of the caller's param are overwritten, so their incoming values have no
            // effect on the search; all other settings are kept. One refused pair rejects the
            // whole grid.
            point.C = s.C(base, i);
            point.gamma = s.gamma(base, j);
            if (detail::checkParameter(point, s.response) != Success)
                return BadInput;
        }
    return Success;
}

// Gives for instance "title, C = 2^-3, G = 2^1" followed by two blanks; the exponents are shown,
// not the powers.
std::string pointText(const std::string& head, int base, double cExp, double gExp)
{
    std::ostringstream text;
    text << head << ", C = " << base << "^" << cExp << ", G = " << base << "^" << gExp << "  ";
    return text.str();
}

// One fold of the fold-major search: the problem of its pretreated training
// rows and its pretreated left-out rows.
struct GridFold
{
    // Row numbers in the full X of the samples left out; they map a prediction for row r of the
    // fold back to its sample.
    arma::uvec test;
    arma::mat Xte;
    arma::vec yteCentred;   // SVR: left-out responses minus the fold mean
    // Holds the training problem only when the rows themselves are used; with stored distances
    // each task builds a store of its own.
    LibSvmStore store;
    // Radial kernels: squared distances among the training rows and from the
    // left-out rows to them, in place of the rows themselves.
    arma::mat Dtr, Dte;
    // Training responses, centred for SVR. They stay with the fold because each of its gamma tasks
    // builds a problem from them.
    arma::vec ytr;
};

// What libsvm's radial kernel takes the exponential of, summed in its order
// so that the kernel values are the very ones it would form: for two
// training rows |a|^2 + |b|^2 - 2 a'b, for a left-out row against a
// training row the sum of squared differences. A table of a large fold
// takes long: a pause holds, and a stop ends it (false), before every group
// of rows.
bool trainingDistances(const arma::mat& Xtr, const VLT_VeltraneDLL_Control_Data& control, arma::mat& D)
{
    const arma::uword n = Xtr.n_rows, p = Xtr.n_cols;
    arma::vec sq(n);
    for (arma::uword i = 0; i < n; ++i) {
        double s = 0.0;
        for (arma::uword k = 0; k < p; ++k)
            s += Xtr(i, k) * Xtr(i, k);
        sq(i) = s;
    }
    // Dot products of every pair, many at once, each in libsvm's order.
    D.set_size(n, n);
    constexpr arma::uword Group = 8;
    // Rounded up so that a partial group counts: 20 rows make 3 groups, the last with rows 16 to
    // 19.
    const long long groups = static_cast<long long>((n + Group - 1) / Group);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * n * p >= (1u << 22))
    // Groups write separate columns of D and so need no lock. Threads are used from 4194304
    // products upwards, for instance 512 rows of 16 variables. The try sits inside the loop
    // because an exception may not leave an OpenMP region; it is kept and rethrown after the loop.
    for (long long g = 0; g < groups; ++g) try {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            // An OpenMP loop cannot be broken off, so the remaining groups are passed over one by
            // one.
            continue;
        }
        const arma::uword i0 = static_cast<arma::uword>(g) * Group, i1 = std::min(n, i0 + Group);
        const double* probe[Group];
        // Armadillo stores by columns: row i begins at element i and its next variable lies n
        // elements further on.
        for (arma::uword i = i0; i < i1; ++i)
            probe[i - i0] = Xtr.memptr() + i;
        VLT::detail::productSums(Xtr.memptr(), n, n, p, probe, n, i1 - i0, D.colptr(i0), n);
        // Turns the dot products into distances in place. For a = (1,2) and b = (3,4): 5 + 25 - 2
        // * 11 = 8, the same as 4 + 4.
        for (arma::uword i = i0; i < i1; ++i)
            for (arma::uword j = 0; j < n; ++j)
                D(j, i) = sq(i) + sq(j) - 2 * D(j, i);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

bool leftOutDistances(const arma::mat& Xte, const arma::mat& Xtr, const VLT_VeltraneDLL_Control_Data& control,
                      arma::mat& D)
{
    // With 20 training and 5 left-out rows Dt is 20 x 5, so each group fills whole adjacent
    // columns of its own, and the D handed back is 5 x 20. On a stop D is not touched.
    const arma::uword m = Xte.n_rows, n = Xtr.n_rows, p = Xte.n_cols;
    // Column r: the sums for left-out row r; returned with the rows that way.
    arma::mat Dt(n, m);
    constexpr arma::uword Group = 8;
    const long long groups = static_cast<long long>((m + Group - 1) / Group);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (m * n * p >= (1u << 22))
    for (long long g = 0; g < groups; ++g) try {
        if (stopped.load() || stopRequested(control)) {
            stopped = true;
            continue;
        }
        const arma::uword r0 = static_cast<arma::uword>(g) * Group, r1 = std::min(m, r0 + Group);
        const double* probe[Group];
        // The stride between the variables of a left-out row is m, the row count of Xte, while the
        // training rows use n.
        for (arma::uword r = r0; r < r1; ++r)
            probe[r - r0] = Xte.memptr() + r;
        VLT::detail::squaredDifferenceSums(Xtr.memptr(), n, n, p, probe, m, r1 - r0, Dt.colptr(r0), n);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (stopped.load())
        return false;
    D = Dt.t();
    return true;
}

// Every radial kernel of a grid comes from the fold's distances when the
// tables stay small: training with a precomputed kernel then costs a lookup
// per kernel value instead of a pass over the variables.
bool precomputable(const svm_parameter& param, arma::uword n, arma::uword K)
{
    // Upper bound for the distance tables of all folds: a fold with t training rows needs 8 * t *
    // n bytes for both its tables, less than 8 * n * n. At n = 3000 a fold counts as 72 million
    // bytes, so 7 folds fit in the 512 MiB and 8 do not. Doubles avoid integer overflow. The node
    // table of each running task comes on top.
    const double bytes = 8.0 * static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(K);
    return param.kernel_type == RBF && n <= 3000 && bytes <= 512.0 * 1024 * 1024;
}

// The kernel exp(-gamma D) as libsvm takes a precomputed one: column 0 the
// row's serial number (1-based, for training rows) and column m the kernel
// value with training row m.
arma::mat precomputedRows(const arma::mat& D, double gamma, bool training)
{
    // One row per row of D, one column more than D. libsvm takes the serial number from the
    // support vector and uses it as a position in the row being predicted, so column 0 of a
    // left-out row is not looked at and may be zero. A distance of 2 with gamma 0.5 gives exp(-1)
    // = 0.368.
    arma::mat K(D.n_rows, D.n_cols + 1);
    K.col(0) = training ? arma::regspace<arma::vec>(1, D.n_rows) : arma::vec(D.n_rows, arma::fill::zeros);
    K.tail_cols(D.n_cols) = arma::exp(-gamma * D);
    return K;
}

// Lets unique_ptr release a libsvm model on every way out of a grid point. libsvm's function wants
// the address of the pointer, which the by-value parameter supplies.
struct ModelDeleter
{
    void operator()(svm_model* m) const { svm_free_and_destroy_model(&m); }
};

// On success pred holds one column per grid point and one row per sample; for SVR these are
// centred predictions and err holds their errors. With any other result the tables may be partly
// filled and are not to be used.
Result foldMajorSearch(const arma::mat& X, const arma::rowvec& xWeights, const svm_parameter& param,
                       const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                       CDataPretreat::ScaleMethod scale, bool regression, int base, const GridSetup& s,
                       const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                       ProgressCallback callback, void* user, arma::mat& pred, arma::mat& err)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = s.labels.n_elem;
    const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem, points = nC * nG;
    const long long total = static_cast<long long>(K * points);
    // The pairs say nothing unless paused; a large search's line is kept
    // alive from the folds' set-up on, with the pairs done.
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(total), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, n));
    arma::mat Xw = X;
    Xw.each_row() %= xWeights;

    std::vector<GridFold> folds(K);
    const bool precomputed = precomputable(param, n, K);
    // Serial set-up: everything in folds is finished before the threads start and only read
    // afterwards, which is why they can share it without locks.
    for (arma::uword k = 0; k < K; ++k) {
        if (stopRequested(control))
            return Stopped;
        GridFold& f = folds[k];
        f.test = arma::find(cvIndex == s.labels(k));
        const arma::uvec train = arma::find(cvIndex != s.labels(k));
        arma::mat Xtr;
        if (!detail::pretreatFold(Xw, train, f.test, center, scale, Xtr, f.Xte))
            return Failed;
        f.ytr = s.response.elem(train);
        if (regression) {
            // The left-out responses are shifted by the training mean too, so the error can be
            // taken from the centred prediction without adding the mean back.
            const double ym = arma::mean(f.ytr);
            f.ytr -= ym;
            f.yteCentred = s.response.elem(f.test) - ym;
        }
        if (precomputed) {
            if (!trainingDistances(Xtr, control, f.Dtr) || !leftOutDistances(f.Xte, Xtr, control, f.Dte))
                return Stopped;
            // From here on the distances stand in for the left-out rows, whose memory can be given
            // back.
            f.Xte.reset();
        } else {
            // Built once per fold and used by all its grid points, since C and gamma do not change
            // the rows.
            f.store.buildProblem(Xtr.memptr(), Xtr.n_rows, p, f.ytr.memptr());
        }
    }

    pred.set_size(n, points);
    pred.fill(std::numeric_limits<double>::quiet_NaN());
    // err needs no starting value: every sample belongs to one fold, so a successful search writes
    // each element.
    if (regression)
        err.set_size(n, points);

    const int threads = openmpThreadCount();
    std::atomic<int> counter{0};
    std::atomic<bool> failed{false}, outOfMemory{false}, stopped{false};
    detail::silenceLibsvm();
    VLT::detail::SingleThreadedBlas blas;
    // One grid point of one fold: trains on the store's problem and predicts
    // the rows of the left-out table.
    auto runPoint = [&](arma::uword k, arma::uword i, arma::uword j, const LibSvmStore& store,
                        const arma::mat& left, svm_parameter pp) {
        // Several threads may read the same count here; it serves the progress report only.
        const int current = counter.load();
        std::ostringstream head;
        head << title << ",  " << (k + 1) << " / " << K;
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        if (Gfun::CheckCancleOrPause(current, static_cast<int>(total), pointText(head.str(), base, s.cExp(i), s.gExp(j)),
                                     current > 0, *record, control, pulse.callback(), pulse.user())
            == Stopped) {
            stopped = true;
            return;
        }
        const GridFold& f = folds[k];
        // Grid points are numbered with gamma running fastest: with nG = 3, i = 2 and j = 1 give
        // column 7. gridSearch reads the tables back with the same formula.
        const arma::uword point = i * nG + j;
        pp.C = s.C(base, i);
        pp.gamma = s.gamma(base, j);
        // A libsvm model points to the nodes of the problem it was trained on, so store has to
        // outlive it; the model ends with this call, well before the store.
        std::unique_ptr<svm_model, ModelDeleter> model;
        {
            // The inner braces end the hold on the solver as soon as training returns, before the
            // predictions begin.
            const detail::TrainingUnderControl held(control);
            model.reset(svm_train(&store.problem(), &pp));
        }
        // A stop given during training shows up only now; the trained model is dropped without
        // predicting.
        if (control.stop.load()) {
            stopped = true;
            return;
        }
        if (!model) {
            failed = true;
            return;
        }
        // As wide as the table it reads: the variables of X, or the serial column plus one kernel
        // value per training row.
        detail::NodeRow row(left.n_cols);
        for (arma::uword r = 0; r < f.test.n_elem; ++r) {
            const double y = svm_predict(model.get(), row.fill(left, r));
            // No two threads write the same element: the rows belong to this fold and the column
            // to this grid point.
            pred(f.test(r), point) = y;
            if (regression)
                err(f.test(r), point) = y - f.yteCentred(r);
        }
        pulse.finished(++counter);
    };
    // Wraps each loop body. Work not yet begun is skipped once a stop or failure is flagged, and
    // exceptions are turned into flags because they may not cross the edge of the parallel region.
    // Memory exhaustion sets failed as well, so that the other threads give up too.
    auto guard = [&](auto&& work) {
        if (stopped.load() || failed.load())
            return;
        try {
            work();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            failed = true;
        } catch (...) {
            failed = true;
        }
    };
    if (precomputed) {
        // One kernel per fold and gamma serves the whole C axis.
        const long long tasks = static_cast<long long>(K * nG);
#pragma omp parallel for schedule(static, 1) num_threads(threads) if (threads > 1)
        for (long long t = 0; t < tasks; ++t)
            guard([&] {
                // Task t splits into fold and gamma: with nG = 4, t = 6 is fold 1, gamma 2.
                const arma::uword k = static_cast<arma::uword>(t) / nG, j = static_cast<arma::uword>(t) % nG;
                const GridFold& f = folds[k];
                const double gamma = s.gamma(base, j);
                // The kernel tables and the problem take long on large folds:
                // a pause holds, and a stop ends the task, between them.
                auto halt = [&] {
                    // Returning true only ends the calling lambda; the stopped flag is what makes
                    // the other tasks and the final result follow.
                    if (!stopRequested(control))
                        return false;
                    stopped = true;
                    return true;
                };
                if (halt())
                    return;
                // The training rows' kernel straight into the problem's
                // nodes, a check point every 64 rows; the table is
                // symmetric, so row i is read down column i.
                const arma::uword nt = f.Dtr.n_rows;
                LibSvmStore store;
                // nt + 2 nodes per row: the serial number, nt kernel values and the end mark.
                svm_node* nodes = store.reserveProblem(nt, nt + 2, f.ytr.memptr());
                for (arma::uword i = 0; i < nt; ++i) {
                    // True at rows 63, 127 and so on, so a small fold passes without a check
                    // inside this loop.
                    if (i % 64 == 63 && halt())
                        return;
                    svm_node* row = nodes + i * (nt + 2);
                    // libsvm finds a precomputed value by position: the number in node 0 of one
                    // row picks that node of the other. Training row j therefore sits at position
                    // j + 1 and the numbers start at 1. With nt = 3, row 1 reads number 2, its
                    // kernel values with rows 0, 1 and 2, then the end mark.
                    row[0] = svm_node{1, static_cast<double>(i + 1)};
                    for (arma::uword j = 0; j < nt; ++j)
                        row[j + 1] = svm_node{static_cast<int>(j + 2), std::exp(-gamma * f.Dtr(j, i))};
                    // Index -1 is libsvm's sign for the end of a row.
                    row[nt + 1] = svm_node{-1, 0.0};
                }
                if (halt())
                    return;
                const arma::mat left = precomputedRows(f.Dte, gamma, false);
                if (halt())
                    return;
                svm_parameter pp = param;
                // Gamma is already in the table, so the value runPoint still sets has no effect on
                // a precomputed kernel.
                pp.kernel_type = PRECOMPUTED;
                // guard looks at the flags only when a task begins; testing them here lets a long
                // C axis end early.
                for (arma::uword i = 0; i < nC && !stopped.load() && !failed.load(); ++i)
                    runPoint(k, i, j, store, left, pp);
            });
    } else {
        // Fold-major order; one pair at a time per thread, round robin, since
        // the training time varies much between grid points.
#pragma omp parallel for schedule(static, 1) num_threads(threads) if (threads > 1)
        for (long long t = 0; t < total; ++t)
            guard([&] {
                // With 12 points and nG = 4, t = 29 is fold 2, point 5, hence C index 1 and gamma
                // index 1.
                const arma::uword k = static_cast<arma::uword>(t) / points, point = static_cast<arma::uword>(t) % points;
                runPoint(k, point / nG, point % nG, folds[k].store, folds[k].Xte, param);
            });
    }
    // A stop outranks a failure, and one that arrives after the last pair still discards the
    // results.
    if (stopped.load() || control.stop.load())
        return Stopped;
    if (failed.load())
        return outOfMemory.load() ? OutOfMemory : Failed;
    return Success;
}

// Turns the prediction tables into score grids with C along the rows and gamma along the columns.
// Unlike gridSearch2, one failed point fails the whole search, so out gets its grids only when
// every pair was trained.
Result gridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                  const arma::rowvec* yWeights, const svm_parameter& param, SVM_GridSearch& out, int base,
                  double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                  const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                  CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user)
{
    const bool regression = yWeights != nullptr;
    GridSetup s;
    if (prepare(X, Y, xWeights, yWeights, param, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep, cvIndex,
                s)
        != Success)
        return BadInput;
    return detail::guarded([&] {
        const std::string title =
            VeltraneDllLanguage::Instance()->getString(regression ? "SVR_Grid_Searching-CV" : "SVC_Grid_Searching-CV");
        arma::mat pred, err;
        const Result r = foldMajorSearch(X, xWeights, param, cvIndex, center, scale, regression, base, s, title,
                                         control, callback, user, pred, err);
        if (r != Success)
            return r;

        const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem;
        const double nd = static_cast<double>(X.n_rows);
        // Squares about the mean of all responses, the same reference for every grid point.
        const double sst = arma::accu(arma::square(s.response - arma::mean(s.response)));
        arma::mat grid(nC, nG), grid2(nC, nG);
        for (arma::uword i = 0; i < nC; ++i)
            for (arma::uword j = 0; j < nG; ++j) {
                const arma::uword point = i * nG + j;
                if (regression) {
                    // Summed over the samples of all folds together, not averaged fold by fold.
                    const double press = arma::accu(arma::square(err.col(point)));
                    grid(i, j) = std::sqrt(press / nd);
                    grid2(i, j) = 1.0 - press / sst;
                } else {
                    grid(i, j) = detail::accuracyPercent(pred.col(point), s.response);
                    // Label numbers are treated as values here. Labels 1, 1, 2, 2 with one taken
                    // for the other have sst 1 and press 1: accuracy 75, second score 0.
                    grid2(i, j) = 1.0 - arma::accu(arma::square(pred.col(point) - s.response)) / sst;
                }
            }
        int bi = 0, bj = 0;
        if (regression) {
            // The position found here goes to bi and bj and is dropped; the indices reported come
            // from the next call, on the largest second score. Both scores depend on press alone,
            // so lowest RMSE and highest Q2 mean the same fit.
            detail::extremeOf(grid, false, bi, bj, out.bestScore);
            detail::extremeOf(grid2, true, out.bestCIndex, out.bestGammaIndex, out.bestScore2);
        } else {
            // For classification the reported indices are those of the highest accuracy. The best
            // second score may belong to another point, since it also weighs how far apart the
            // confused labels are.
            detail::extremeOf(grid2, true, bi, bj, out.bestScore2);
            detail::extremeOf(grid, true, out.bestCIndex, out.bestGammaIndex, out.bestScore);
        }
        out.cExponents = s.cExp;
        out.gammaExponents = s.gExp;
        out.scoreGrid = std::move(grid);
        out.scoreGrid2 = std::move(grid2);
        return Success;
    });
}

// One complete cross-validation per grid point, one point after the other; only the folds within a
// point may run in parallel. It fills scoreGrid but not scoreGrid2 or bestScore2.
Result gridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec* yWeights, const svm_parameter& param, SVM_GridSearch& out, int base,
                   double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                   CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start, const arma::Col<unsigned int>& cvIndex,
                   CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                   const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const bool regression = yWeights != nullptr;
    GridSetup s;
    if (prepare(X, Y, xWeights, yWeights, param, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep, cvIndex,
                s)
        != Success)
        return BadInput;
    return detail::guarded([&] {
        const std::string title =
            VeltraneDllLanguage::Instance()->getString(regression ? "SVR_Grid_Searching-CV" : "SVC_Grid_Searching-CV");
        const arma::uword nC = s.cExp.n_elem, nG = s.gExp.n_elem;
        const int total = static_cast<int>(nC * nG);
        // A point whose cross-validation does not succeed keeps its NaN, which extremeOf passes
        // over, so the search goes on without it.
        arma::mat grid(nC, nG, arma::fill::value(std::numeric_limits<double>::quiet_NaN()));
        int counter = 0;
        for (arma::uword i = 0; i < nC; ++i)
            for (arma::uword j = 0; j < nG; ++j) {
                VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
                // Progress is counted in grid points. The cross-validations below get a null
                // callback, so their fold steps do not mix with this count.
                if (Gfun::CheckCancleOrPause(counter, total, pointText(title, base, s.cExp(i), s.gExp(j)),
                                             counter > 0, *record, control, callback, user)
                    == Stopped)
                    return Stopped;
                svm_parameter pp = param;
                pp.C = s.C(base, i);
                pp.gamma = s.gamma(base, j);
                if (regression) {
                    SVR_CV cv;
                    if (svrCV(X, Y, xWeights, *yWeights, pp, cv, cvType, cvYOrder, folds, start, cvIndex, center,
                              scale, control, nullptr, nullptr)
                        == Success)
                        grid(i, j) = cv.RMSECV;
                } else {
                    SVC_CV cv;
                    if (svcCV(X, Y, xWeights, pp, cv, cvType, cvYOrder, folds, start, cvIndex, center, scale,
                              control, nullptr, nullptr)
                        == Success)
                        grid(i, j) = cv.AccuracyCV;
                }
                ++counter;
            }
        // A stop during a cross-validation only leaves a NaN in the grid; the check before the
        // next point catches it, and this one does so for the last point.
        if (control.stop.load())
            return Stopped;
        // Accuracy is maximised, RMSECV minimised. False means no point gave a score, and the
        // search as a whole has failed.
        if (!detail::extremeOf(grid, !regression, out.bestCIndex, out.bestGammaIndex, out.bestScore))
            return Failed;
        out.cExponents = s.cExp;
        out.gammaExponents = s.gExp;
        out.scoreGrid = std::move(grid);
        return Success;
    });
}

} // namespace

// The reset comes first, so a refused or stopped search leaves a default record rather than
// earlier results. The null passed for the response weights is what selects classification.
Result svcGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     const svm_parameter& param, SVC_GridSearch& out, int base, double cLow, double cHigh,
                     double gammaLow, double gammaHigh, double cStep, double gammaStep, CV_Type, CV_Y_Order, int,
                     int, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                     CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                     ProgressCallback callback, void* user)
{
    out = SVC_GridSearch();
    return gridSearch(X, Y, xWeights, nullptr, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep, gammaStep,
                      cvIndex, center, scale, control, callback, user);
}

// Handing over the address of yWeights selects regression; its length is checked in prepare.
Result svrGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     const arma::rowvec& yWeights, const svm_parameter& param, SVR_GridSearch& out, int base,
                     double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                     CV_Type, CV_Y_Order, int, int, const arma::Col<unsigned int>& cvIndex,
                     CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    out = SVR_GridSearch();
    return gridSearch(X, Y, xWeights, &yWeights, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                      gammaStep, cvIndex, center, scale, control, callback, user);
}

// Passes cvType, cvYOrder, folds and start on to svcCV, whereas svcGridSearch ignores them.
Result svcGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const svm_parameter& param, SVC_GridSearch& out, int base, double cLow, double cHigh,
                      double gammaLow, double gammaHigh, double cStep, double gammaStep, CV_Type cvType,
                      CV_Y_Order cvYOrder, int folds, int start, const arma::Col<unsigned int>& cvIndex,
                      CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    out = SVC_GridSearch();
    return gridSearch2(X, Y, xWeights, nullptr, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                       gammaStep, cvType, cvYOrder, folds, start, cvIndex, center, scale, control, callback, user);
}

// Regression counterpart that calls svrCV per point; its best score is the lowest RMSECV.
Result svrGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const arma::rowvec& yWeights, const svm_parameter& param, SVR_GridSearch& out, int base,
                      double cLow, double cHigh, double gammaLow, double gammaHigh, double cStep, double gammaStep,
                      CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                      const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                      CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                      ProgressCallback callback, void* user)
{
    out = SVR_GridSearch();
    return gridSearch2(X, Y, xWeights, &yWeights, param, out, base, cLow, cHigh, gammaLow, gammaHigh, cStep,
                       gammaStep, cvType, cvYOrder, folds, start, cvIndex, center, scale, control, callback, user);
}

} // namespace SVM
} // namespace VLT
