#include "RandomFrog.h"

#include "SubsetCrossValidation.h"

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/SeedSource.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1Nipals.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <random>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

struct FrogSettings
{
    int nMaxPC = 1;
    int regcoefSr = 0;
    int nFold = 0;
    CV_Type cvType = CV_LeaveOneOut;
    CV_Y_Order cvYOrder = CV_Y_Original;
    int nStartIndex = 0;
    const arma::Col<unsigned int>* cvIndex = nullptr;
    CDataPretreat::CenterMethod center = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod scale = CDataPretreat::Scale_None;
    PLS1::PLS_Algorithm algorithm = PLS1::PLS_NIPALS;
};

// A failure inside an iteration, carried out of the walk as its result code.
struct WalkFailure
{
    Result code;
};

class Walk
{
public:
    // The shared cross-validations hold a pause and end at a stop of control
    // between their steps.
    Walk(arma::mat Xp, arma::mat y, const FrogSettings& settings, const VLT_VeltraneDLL_Control_Data& control)
        : m_X(std::move(Xp)), m_y(std::move(y)), m_s(settings)
    {
        // The errors of all subsets from one set of cross-products, where
        // plscv would take the folds as they are.
        const arma::uword n = m_X.n_rows;
        if (!VLT::detail::gFoldCrossProducts.load() || settings.nFold <= 0
            || static_cast<arma::uword>(settings.nFold) > n || settings.cvIndex->n_elem != n
            || !VLT::detail::SubsetCrossValidation::handles(m_X.n_cols, settings.cvYOrder, settings.center,
                                                            settings.scale))
            return;
        try {
            m_errors = std::make_unique<VLT::detail::SubsetCrossValidation>(
                m_X, m_y.col(0), *settings.cvIndex, settings.cvYOrder, settings.nMaxPC, settings.center,
                settings.scale);
            m_errors->runUnder(control);
        } catch (const std::bad_alloc&) {
            // Without room for the cross-products every subset is cross-validated on its own.
            m_errors.reset();
        }
    }

    using Block = VLT::detail::SubsetCrossValidation::Block;

    // The cross-products of the columns V where a later fit of them or of
    // a subset can use them (none without the covariance form).
    Block block(const arma::uvec& V, const Block& near) const
    {
        if (!m_errors || !(splits(V) || rankedHere(V)))
            return Block();
        return m_errors->block(V, near);
    }

    // Whether V's ranking comes from its block.
    bool rankedHere(const arma::uvec& V) const { return m_s.regcoefSr == 0 && m_errors && m_errors->fits(V); }

    // |ranking weight| of every variable of V, in V's order; near as for block().
    arma::vec rankingWeights(const arma::uvec& V, const Block& near) const
    {
        if (rankedHere(V))
            return arma::abs(m_errors->coefficientsOnThread(V, m_errors->block(V, near)));
        const arma::mat Xv = m_X.cols(V);
        if (m_s.regcoefSr == 0) {
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            PLS1::NIPALS(Xv, m_y, m_s.nMaxPC, B, Wstar, T, P, Q, U, W, R2X, R2Y);
            if (B.n_cols == 0 || B.n_rows != V.n_elem)
                throw WalkFailure{Failed};
            return arma::abs(B.col(B.n_cols - 1));
        }
        PLS1::PLS1_NoCV fit;
        if (PLS1::pls(Xv, m_y, arma::rowvec(V.n_elem, arma::fill::ones), arma::rowvec(1, arma::fill::ones), fit,
                      m_s.nMaxPC, m_s.center, m_s.scale, PLS1::PLS_NIPALS)
                != Success
            || fit.SR.n_rows == 0 || fit.SR.n_cols != V.n_elem)
            throw WalkFailure{Failed};
        return arma::abs(fit.SR.row(fit.SR.n_rows - 1)).t();
    }

    // V ordered by decreasing ranking weight.
    arma::uvec ranked(const arma::uvec& V, const Block& near) const
    {
        return V.elem(arma::stable_sort_index(rankingWeights(V, near), "descend"));
    }

    // Smallest cross-validated RMSE of a PLS model on the variables V; own is
    // V's block where there is one.
    double error(const arma::uvec& V, const Block& own) const
    {
        if (splits(V))
            return own.empty() ? m_errors->smallestError(V) : m_errors->smallestError(V, own);
        PLS1::PLS1_CV cv;
        const VLT_VeltraneDLL_Control_Data quiet;
        const Result r = PLS1::plscv(m_X.cols(V), m_y, cv, m_s.nMaxPC, m_s.cvType, m_s.cvYOrder, m_s.nFold,
                                     m_s.nStartIndex, *m_s.cvIndex, arma::rowvec(V.n_elem, arma::fill::ones),
                                     arma::rowvec(1, arma::fill::ones), m_s.center, m_s.scale, m_s.algorithm, quiet,
                                     nullptr, nullptr);
        if (r != Success)
            throw WalkFailure{r == BadInput ? BadInput : Failed};
        if (cv.RMSECV_min.is_empty())
            throw WalkFailure{Failed};
        return cv.RMSECV_min(0, 0);
    }

    // Whether V's error comes from fold ranges that can be worked out apart.
    bool splits(const arma::uvec& V) const { return m_errors && m_errors->accepts(V); }
    // The fold ranges of a split error: always the same ones, whatever the
    // threads, so that the numbers are too.
    arma::uword foldTasks() const { return m_errors ? (m_errors->folds() + FoldsPerTask - 1) / FoldsPerTask : 0; }
    // Squares of the left-out errors of fold range t from V's block.
    arma::mat foldSquares(const Block& own, arma::uword t) const
    {
        const arma::uword K = m_errors->folds(), k0 = t * FoldsPerTask;
        return m_errors->foldSquares(own, k0, std::min(K, k0 + FoldsPerTask));
    }
    // The error from the squares of all fold ranges, side by side.
    double errorFrom(const arma::mat& squares) const { return m_errors->smallestError(squares); }

    arma::uword variables() const { return m_X.n_cols; }
    // Whether the errors come from the shared cross-products (safe from several threads).
    bool lean() const { return m_errors != nullptr; }

private:
    // Folds of one share of a cross-validation: few enough for the shares of
    // one candidate to run side by side, enough for their products to stay
    // matrix products.
    static constexpr arma::uword FoldsPerTask = 2;

    arma::mat m_X;
    arma::mat m_y;
    const FrogSettings& m_s;
    std::unique_ptr<VLT::detail::SubsetCrossValidation> m_errors;
};

// Candidate size: around m with a standard deviation of 0.3 m, in 2..p and
// never m (p >= 3 lets every loop end).
arma::uword drawSize(arma::uword m, arma::uword p, VLT::detail::RandomEngine& rng)
{
    std::normal_distribution<double> normal;
    const double dm = static_cast<double>(m);
    while (true) {
        const double raw = std::trunc(dm + 0.3 * dm * normal(rng) + 0.5);
        const double clamped = std::min(std::max(raw, 2.0), static_cast<double>(p));
        const arma::uword l = static_cast<arma::uword>(clamped);
        if (l != m)
            return l;
    }
}

// Uniform draws in [0, 1), one per index, and the first `take` indices in
// the stable ascending order of their draws.
arma::uvec shuffled(const arma::uvec& indices, arma::uword take, VLT::detail::RandomEngine& rng)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> u(indices.n_elem);
    for (double& v : u)
        v = uniform(rng);
    // Only the first few are kept: a partial sort, ties in index order as a
    // stable sort leaves them.
    std::vector<arma::uword> order(u.size());
    std::iota(order.begin(), order.end(), arma::uword(0));
    take = std::min<arma::uword>(take, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(take), order.end(),
                      [&](arma::uword a, arma::uword b) { return u[a] < u[b] || (u[a] == u[b] && a < b); });
    arma::uvec out(take);
    for (arma::uword k = 0; k < take; ++k)
        out(k) = indices(order[k]);
    return out;
}

// A subset the walk stands on, read by the evaluations of the candidates
// drawn from it; some may still run after the walk has left it.
struct Origin
{
    arma::uvec V;
    Walk::Block block;
    arma::uvec rankedV;   // V by decreasing ranking weight, where ranked
    bool ranked = false;
};

// One iteration drawn ahead from an origin as if every candidate before it
// were refused, and the evaluation of its candidate.
struct Step
{
    std::shared_ptr<const Origin> origin;
    arma::uword size = 0;       // candidate size drawn
    arma::uvec outsiders;       // growth: the outsiders drawn
    double draw = 0.0;          // uniform draw of the move
    double originError = 0.0;   // the error of the subset it was drawn from
    VLT::detail::RandomEngine after;   // the generator after this iteration's draws

    arma::uvec candidate;
    Walk::Block block;
    bool split = false;              // the error comes from fold ranges
    std::vector<arma::mat> squares;  // split: each range's squares
    double error = 0.0;              // not split: the error
    bool rankIt = false;             // the candidate's ranking is worked out ahead
    arma::uvec ranked;
    std::exception_ptr failure, rankFailure;

    // Progress, under the lookahead's lock.
    bool prepTaken = false, prepDone = false, rankTaken = false, rankDone = false;
    // Once evaluated, whether the walk moves here should it get here; the
    // steps after one that moves are dead: the walk never takes them.
    bool judged = false, moves = false, dead = false;
    arma::uword foldsTaken = 0, foldsDone = 0;
    bool evaluated() const { return prepDone && (failure || foldsDone == squares.size()); }
};

using StepPtr = std::shared_ptr<Step>;

// The candidate's error from its evaluation.
double stepError(const Walk& walk, const Step& st)
{
    if (!st.split)
        return st.error;
    arma::mat squares;
    for (const arma::mat& s : st.squares)
        squares = arma::join_rows(squares, s);
    return walk.errorFrom(squares);
}

// The acceptance rule: from a subset of error v to a candidate of error u.
bool movesTo(double u, double v, double draw)
{
    const double P = v > u ? 1.0 : 0.1 * v / u;
    return P > draw;
}

// The iterations drawn ahead and their evaluations, shared out among the
// threads of one team for the whole walk: the candidate first (its ranking
// and block), then its fold ranges side by side, then its own ranking in
// case the walk moves to it. The walk takes the steps in order; nearer steps
// go first, so spare threads work on the later ones. A step evaluated is
// judged at once: where the walk will move, the steps after it are never
// taken, so no thread starts on them, and only a move's ranking is worked
// out ahead.
class Lookahead
{
public:
    // With judge, each step evaluated is judged as the walk would (its
    // origin's error is the walk's current one when it gets there).
    Lookahead(const Walk& walk, const VLT_VeltraneDLL_Control_Data& control, bool judge)
        : m_walk(walk), m_control(control), m_judge(judge)
    {
    }

    void push(StepPtr st)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_steps.empty() && (m_steps.back()->dead || m_steps.back()->moves))
            st->dead = true;
        m_steps.push_back(std::move(st));
        signal();
    }
    std::size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_steps.size();
    }

    // The first step, evaluated; the calling thread helps meanwhile.
    StepPtr takeFront()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Only the first step's evaluation: a longer task of a later step, or
        // a ranking, would hold up the walk and with it the draws that keep
        // the others busy.
        while (!m_steps.front()->evaluated())
            if (!runOne(lock, 1, false))
                idle(lock);
        StepPtr st = std::move(m_steps.front());
        m_steps.pop_front();
        return st;
    }

    // After a move the steps drawn from the old subset are dropped (those
    // running finish on their own copies).
    void dropAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.clear();
    }

    // The ranking of a step taken: worked out here unless a thread has it.
    const arma::uvec& rankingOf(Step& st)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!st.rankTaken) {
            st.rankTaken = true;
            lock.unlock();
            rank(st);
            lock.lock();
            st.rankDone = true;
        }
        while (!st.rankDone)
            idle(lock);
        if (st.rankFailure)
            std::rethrow_exception(st.rankFailure);
        return st.ranked;
    }

    // Team threads other than the walk's: until finish().
    void work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done)
            if (!runOne(lock, m_steps.size(), true))
                idle(lock);
    }
    void finish()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
        signal();
    }

private:
    enum class Kind { Prepare, Fold, Rank };
    struct Task
    {
        StepPtr st;
        Kind kind = Kind::Prepare;
        arma::uword fold = 0;
    };

    // Under the lock: the most urgent task. A step's ranking comes after
    // the next step's evaluation, as the walk moves in a minority of steps.
    // Only the first `within` steps are looked at, rankings only with ranks.
    bool pick(Task& t, std::size_t within, bool ranks)
    {
        const auto rankOf = [&](const StepPtr& st) {
            if (!ranks || !st->prepDone || st->failure || !st->rankIt || st->rankTaken)
                return false;
            st->rankTaken = true;
            t = Task{st, Kind::Rank, 0};
            return true;
        };
        const std::size_t count = std::min(within, m_steps.size());
        for (std::size_t i = 0; i < count; ++i) {
            const StepPtr& st = m_steps[i];
            // The first step is the walk's whatever was judged.
            if (i > 0 && st->dead)
                return false;
            if (!st->prepTaken) {
                st->prepTaken = true;
                t = Task{st, Kind::Prepare, 0};
                return true;
            }
            if (st->prepDone && !st->failure && st->foldsTaken < st->squares.size()) {
                t = Task{st, Kind::Fold, st->foldsTaken++};
                return true;
            }
            // Judged, only the ranking of a step the walk moves to is
            // wanted, and that one at once: the next draws may need it.
            if (m_judge ? st->moves && rankOf(st) : i > 0 && rankOf(m_steps[i - 1]))
                return true;
        }
        return !m_judge && count == m_steps.size() && count > 0 && rankOf(m_steps.back());
    }

    // Under the lock: the evaluated st judged; the steps after one that
    // moves are dead.
    void judge(Step& st)
    {
        st.judged = true;
        st.moves = movesTo(stepError(m_walk, st), st.originError, st.draw);
        if (!st.moves)
            return;
        bool after = false;
        for (const StepPtr& other : m_steps) {
            if (after)
                other->dead = true;
            after = after || other.get() == &st;
        }
        signal();
    }

    // Under the lock on entry and exit: runs one task of the first `within`
    // steps (rankings with ranks); false when there is none.
    bool runOne(std::unique_lock<std::mutex>& lock, std::size_t within, bool ranks)
    {
        Task t;
        if (!pick(t, within, ranks))
            return false;
        Step& st = *t.st;
        lock.unlock();
        std::exception_ptr failure;
        // A stop leaves the step unevaluated; the walk stops before it.
        const bool stopping = stopRequested(m_control);
        if (t.kind == Kind::Rank) {
            rank(st);
        } else if (!stopping) {
            try {
                if (t.kind == Kind::Prepare)
                    prepare(st);
                else
                    st.squares[t.fold] = m_walk.foldSquares(st.block, t.fold);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        lock.lock();
        if (stopping && t.kind != Kind::Rank && !st.failure)
            st.failure = std::make_exception_ptr(WalkFailure{Stopped});
        if (failure && !st.failure)
            st.failure = failure;
        switch (t.kind) {
        case Kind::Prepare:
            st.prepDone = true;
            signal();
            break;
        case Kind::Fold:
            if (++st.foldsDone == st.squares.size())
                signal();
            break;
        case Kind::Rank:
            st.rankDone = true;
            signal();
            break;
        }
        if (st.failure && t.kind != Kind::Rank && st.evaluated())
            signal();
        if (m_judge && !st.judged && !st.failure && st.evaluated())
            judge(st);
        return true;
    }

    // The candidate, its block and, where it is not split, its error.
    void prepare(Step& st) const
    {
        const Origin& o = *st.origin;
        const arma::uword m = o.V.n_elem, l = st.size;
        // A grown candidate lies within its extension's block where that was formed.
        Walk::Block near = o.block;
        if (l < m) {
            st.candidate = o.rankedV.head(l);
        } else {
            const arma::uvec extended = arma::join_cols(o.V, st.outsiders);
            if (m_walk.rankedHere(extended))
                near = m_walk.block(extended, o.block);
            st.candidate = m_walk.ranked(extended, near).head(l);
        }
        st.block = m_walk.block(st.candidate, near);
        st.split = m_walk.splits(st.candidate);
        if (st.split)
            st.squares.resize(m_walk.foldTasks());
        else
            st.error = m_walk.error(st.candidate, st.block);
        st.rankIt = m_walk.rankedHere(st.candidate);
    }

    void rank(Step& st) const
    {
        try {
            st.ranked = m_walk.ranked(st.candidate, st.block);
        } catch (...) {
            st.rankFailure = std::current_exception();
        }
    }

    // Under the lock: something changed (a task came up, a step or a
    // ranking was done).
    void signal()
    {
        m_changes.fetch_add(1, std::memory_order_release);
        if (m_sleepers > 0)
            m_wake.notify_all();
    }

    // Under the lock on entry and exit: waits for the next change. A short
    // spin first: the next task mostly comes within a fraction of a
    // millisecond, and a thread that sleeps on a busy machine may get its
    // core back only much later, holding up the walk.
    void idle(std::unique_lock<std::mutex>& lock)
    {
        const unsigned seen = m_changes.load(std::memory_order_acquire);
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(SpinMicroseconds);
        bool changed = false;
        for (int k = 0; !changed; ++k) {
            changed = m_changes.load(std::memory_order_acquire) != seen;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
            if ((k & 63) == 63 && std::chrono::steady_clock::now() > until)
                break;
        }
        lock.lock();
        if (changed)
            return;
        ++m_sleepers;
        m_wake.wait(lock, [&] { return m_changes.load(std::memory_order_acquire) != seen; });
        --m_sleepers;
    }

    static constexpr int SpinMicroseconds = 200;

    const Walk& m_walk;
    const VLT_VeltraneDLL_Control_Data& m_control;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<unsigned> m_changes{0};
    int m_sleepers = 0;
    std::deque<StepPtr> m_steps;
    const bool m_judge;
    bool m_done = false;
};

Result runFrog(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
               VarSel_random_frog& frog, int nRunTimes, int nInitVarNum, const FrogSettings& settings,
               const char* titleKey, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
               void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Two variables would make every size draw equal the current size.
    if (n < 1 || p < 3 || Y.n_rows != n || Y.n_cols != 1 || xWeights.n_elem != p || yWeights.n_elem != 1
        || settings.nMaxPC <= 0 || nRunTimes <= 0 || nInitVarNum <= 0 || static_cast<arma::uword>(nInitVarNum) > p
        || static_cast<unsigned int>(settings.regcoefSr) > 1u) {
        frog = VarSel_random_frog();
        return BadInput;
    }

    // A large run's line is kept alive from the pretreatment through the walk.
    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    VLT::detail::ProgressPulse pulse(title, nRunTimes, control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    arma::mat Xp = X, y, centre, scale;
    Xp.each_row() %= xWeights;
    if (CDataPretreat::Center(Xp, settings.center, Xp, centre, 1) != Success
        || CDataPretreat::Scale(Xp, settings.scale, Xp, scale, 1) != Success
        || CDataPretreat::Center(arma::mat(Y * yWeights(0)), CDataPretreat::Center_Mean, y, centre, 1) != Success) {
        frog = VarSel_random_frog();
        return BadInput;
    }

    const arma::uword N = static_cast<arma::uword>(nRunTimes);
    const arma::uword Q0 = static_cast<arma::uword>(std::max(nInitVarNum, 2));
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const Walk walk(std::move(Xp), std::move(y), settings, control);
    const arma::uvec all = arma::regspace<arma::uvec>(0, p - 1);

    arma::uvec V = shuffled(all, Q0, rng);
    arma::vec counts(p, arma::fill::zeros);
    arma::vec rmsep(N, arma::fill::zeros);
    std::vector<arma::uword> rows, cols;
    arma::uword lastSize = 0;
    const bool reporting = callback != nullptr && user != nullptr;
    // The ranking and the error of a subset depend on its columns alone, so
    // an unchanged subset keeps them; with a random sample order the folds,
    // and so the error, change with every cross-validation.
    const bool randomOrder = settings.cvYOrder == CV_Y_Random;
    // The draws of one iteration depend on the current subset alone, and the
    // walk stays where it is in most iterations. So the next iterations are
    // drawn ahead as if every candidate were refused and evaluated by one
    // team of threads for the whole walk while the walk takes them in order;
    // after a move the draws are made again from its state. The record is
    // the one of a walk taken step by step.
    const int threads = walk.lean() && !randomOrder ? VLT::openmpThreadCount() : 1;
    // As many steps ahead as threads, up to eight: the walk moves every
    // third step or so, and nearer steps go first, so the later ones only
    // take threads that would wait.
    const std::size_t window = std::min<std::size_t>(static_cast<std::size_t>(threads), 8);
    // The walk's own work; BLAS threads would only wait on it.
    VLT::detail::SingleThreadedBlas blas;
    Lookahead ahead(walk, control, !randomOrder);

    const auto walkAll = [&]() -> Result {
        auto origin = std::make_shared<Origin>();
        origin->V = V;
        if (walk.lean())
            origin->block = walk.block(V, Walk::Block());
        StepPtr movedWith;      // the step that brought the walk to origin
        arma::uvec outside;     // the variables outside origin, once needed
        double currentError = 0.0;
        bool errorKnown = false;
        const auto errorOf = [&](const arma::uvec& S, const Walk::Block& b) {
            if (!walk.splits(S))
                return walk.error(S, b);
            arma::mat squares;
            for (arma::uword t = 0; t < walk.foldTasks(); ++t)
                squares = arma::join_rows(squares, walk.foldSquares(b, t));
            return walk.errorFrom(squares);
        };
        arma::uword drawn = 0;
        for (arma::uword i = 0; i < N;) {
            const arma::uword m = origin->V.n_elem;
            while (ahead.size() < window && drawn < N) {
                auto st = std::make_shared<Step>();
                st->size = drawSize(m, p, rng);
                if (st->size > m) {
                    if (outside.is_empty()) {
                        outside = all;
                        outside.shed_rows(arma::sort(origin->V));
                    }
                    st->outsiders = shuffled(outside, 3 * (st->size - m), rng);
                }
                st->draw = uniform(rng);
                st->after = rng;
                if (st->size < m && !origin->ranked) {
                    auto ranked = std::make_shared<Origin>(*origin);
                    ranked->rankedV = movedWith && movedWith->rankIt ? ahead.rankingOf(*movedWith)
                                                                      : walk.ranked(origin->V, origin->block);
                    ranked->ranked = true;
                    origin = std::move(ranked);
                }
                if (!errorKnown || randomOrder) {
                    currentError = errorOf(origin->V, origin->block);
                    errorKnown = true;
                }
                st->origin = origin;
                st->originError = currentError;
                ahead.push(std::move(st));
                ++drawn;
            }
            const StepPtr st = ahead.takeFront();
            // A failure counts only where the walk reaches its candidate.
            if (st->failure)
                std::rethrow_exception(st->failure);
            const int step = static_cast<int>(i);
            if (control.stop.load())
                return Stopped;
            VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
            if (reporting
                && Gfun::CheckCancleOrPause(step, nRunTimes, title, i > 0, *record, control, pulse.callback(),
                                            pulse.user())
                       == Stopped)
                return Stopped;
            lastSize = st->size;
            const double u = stepError(walk, *st), v = currentError;
            const bool moves = movesTo(u, v, st->draw);
            if (moves) {
                ahead.dropAll();
                auto next = std::make_shared<Origin>();
                next->V = st->candidate;
                next->block = st->block;
                origin = std::move(next);
                movedWith = st;
                outside.reset();
                currentError = u;
                rng = st->after;
                drawn = i + 1;
                rmsep(i) = u;
            } else {
                rmsep(i) = v;
            }
            for (const arma::uword c : origin->V) {
                rows.push_back(i);
                cols.push_back(c);
                counts(c) += 1.0;
            }
            if (reporting
                && Gfun::ReportStepMsg(step, nRunTimes, title, true, *record, control, pulse.callback(), pulse.user())
                       == Stopped)
                return Stopped;
            ++i;
        }
        return Success;
    };
    // The walk's thread reports the outcome; the others evaluate until it is known.
    Result outcome = Success;
    std::exception_ptr thrown;
    const auto walkOrFail = [&] {
        try {
            outcome = walkAll();
        } catch (...) {
            thrown = std::current_exception();
        }
        ahead.finish();
    };
    if (threads > 1) {
#pragma omp parallel num_threads(threads)
        {
            if (omp_get_thread_num() == 0)
                walkOrFail();
            else
                ahead.work();
        }
    } else {
        walkOrFail();
    }
    try {
        if (thrown)
            std::rethrow_exception(thrown);
        if (outcome != Success)
            return outcome;
    } catch (const WalkFailure& f) {
        if (f.code == BadInput)
            frog = VarSel_random_frog();
        return f.code;
    } catch (const VLT::detail::SubsetCrossValidation::StoppedRun&) {
        return Stopped;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }

    // The subsets column by column: the rows of each column come in
    // ascending order as recorded, so nothing needs sorting.
    arma::uvec colStart(p + 1, arma::fill::zeros);
    for (arma::uword j = 0; j < p; ++j)
        colStart(j + 1) = colStart(j) + static_cast<arma::uword>(counts(j));
    arma::uvec rowIndex(rows.size(), arma::fill::none);
    {
        arma::uvec next = colStart.head(p);
        for (std::size_t k = 0; k < rows.size(); ++k)
            rowIndex(next(cols[k])++) = rows[k];
    }
    VarSel_random_frog out;
    out.CentMethod = settings.center;
    out.ScaleMethod = settings.scale;
    out.Q = static_cast<int>(Q0);
    out.N = nRunTimes;
    out.probability = counts / static_cast<double>(N);
    out.Vrank = arma::conv_to<arma::Col<unsigned int>>::from(arma::stable_sort_index(out.probability, "descend") + 1);
    out.nVar = arma::Col<unsigned int>{static_cast<unsigned int>(lastSize)};
    out.model = arma::SpMat<unsigned int>(rowIndex, colStart, arma::Col<unsigned int>(rows.size(), arma::fill::ones),
                                          N, p);
    out.RMSEP = std::move(rmsep);
    frog = std::move(out);
    return Success;
}

} // namespace

Result randomfrog_pls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                      const arma::rowvec& yWeights, VarSel_random_frog& frog, int nMaxPC, int nRunTimes,
                      int nInitVarNum, int regcoef_sr, int nFold, CV_Type cvType, CV_Y_Order cvYOrder,
                      int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                      CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                      PLS1::PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                      ProgressCallback callback, void* user)
{
    const FrogSettings s{nMaxPC, regcoef_sr, nFold, cvType, cvYOrder, nStartIndex, &cvIndex,
                         centerMethod, scaleMethod, algorithm};
    return runFrog(X, Y, xWeights, yWeights, frog, nRunTimes, nInitVarNum, s, "Random-Frog-PLS", control, callback,
                   user);
}

Result randomfrog_plsda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                        const arma::rowvec& yWeights, int /*reserved*/, VarSel_random_frog& frog, int nMaxPC,
                        int nRunTimes, int nInitVarNum, int regcoef_sr, int nFold, CV_Type cvType,
                        CV_Y_Order cvYOrder, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                        CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                        PLS1::PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                        ProgressCallback callback, void* user)
{
    const FrogSettings s{nMaxPC, regcoef_sr, nFold, cvType, cvYOrder, nStartIndex, &cvIndex,
                         centerMethod, scaleMethod, algorithm};
    return runFrog(X, Y, xWeights, yWeights, frog, nRunTimes, nInitVarNum, s, "Random-Frog-PLSDA", control,
                   callback, user);
}

} // namespace CVariableSelection
} // namespace VLT
