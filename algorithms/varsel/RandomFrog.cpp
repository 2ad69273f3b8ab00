#include "RandomFrog.h"

#include "PhasedWork.h"
#include "SubsetCrossValidation.h"

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ProgressPulse.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "core/WaitPolicy.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1Nipals.h"
#include "pretreat/ColumnBlocks.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <random>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

using Lean = VLT::detail::SubsetCrossValidation;
using Phases = Lean::Phases;
using Block = Lean::Block;
using VLT::detail::phased::Chain;
using VLT::detail::phased::Job;
using VLT::detail::phased::Single;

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

// The piece as it is where each of its phases has work enough to share out
// (the meeting between two phases costs some tens of microseconds), else as
// one item: the numbers are the same either way.
std::unique_ptr<Phases> shared(std::unique_ptr<Phases> piece, double workPerPhase)
{
    const double grain = VLT::gWorkPerThread.load();
    if (!(grain > 0.0) || workPerPhase >= grain / 4.0)
        return piece;
    auto whole = std::shared_ptr<Phases>(std::move(piece));
    return std::make_unique<Single>([whole] { whole->runHere(); });
}

class Walk
{
public:
    // The shared cross-validations hold a pause and end at a stop of control
    // between their steps; check is the run's check point while the
    // cross-products are formed.
    Walk(arma::mat Xp, arma::mat y, const FrogSettings& settings, const VLT_VeltraneDLL_Control_Data& control,
         const CheckPoint& check)
        : m_X(std::move(Xp)), m_y(std::move(y)), m_s(settings)
    {
        // The errors of all subsets from one set of cross-products, where
        // plscv would take the folds as they are.
        const arma::uword n = m_X.n_rows;
        if (!VLT::detail::gFoldCrossProducts.load() || settings.nFold <= 0
            || static_cast<arma::uword>(settings.nFold) > n || settings.cvIndex->n_elem != n
            || !Lean::handles(m_X.n_cols, settings.cvYOrder, settings.center, settings.scale))
            return;
        try {
            m_errors = std::make_unique<Lean>(m_X, m_y.col(0), *settings.cvIndex, settings.cvYOrder, settings.nMaxPC,
                                              settings.center, settings.scale, check);
            m_errors->runUnder(control);
        } catch (const std::bad_alloc&) {
            // Without room for the cross-products every subset is cross-validated on its own.
            m_errors.reset();
        }
    }

    // Whether the walk's subsets have blocks of cross-products.
    bool lean() const { return m_errors != nullptr; }
    // Whether V's ranking comes from its block.
    bool rankedHere() const { return m_s.regcoefSr == 0 && m_errors; }
    // Whether V's error comes from its block.
    bool splits(const arma::uvec& V) const { return m_errors && m_errors->acceptsAnyWidth(V.n_elem); }

    // Floating-point work of one step on subsets of m columns.
    double stepWork(arma::uword m) const
    {
        if (m_errors)
            return m_errors->crossValidationWork(m) + m_errors->fitWork(m);
        return static_cast<double>(std::max(m_s.nFold, 1) + 1) * copyFitWork(m);
    }

    // The block of V (near as for SubsetCrossValidation::block) into out.
    std::unique_ptr<Phases> block(const arma::uvec& V, const Block& near, Block& out) const
    {
        const double m = static_cast<double>(V.n_elem);
        return shared(m_errors->blockInPhases(V, near, out), 2.0 * m * m);
    }

    // V ordered by decreasing |ranking weight| into out; b is V's block where
    // it is ranked from one.
    std::unique_ptr<Phases> ranked(const arma::uvec& V, const Block& b, arma::uvec& out) const
    {
        if (!rankedHere())
            return std::make_unique<Single>([this, V, &out] { out = sortedBy(V, rankingOnCopy(V)); });
        auto weights = std::make_shared<arma::vec>();
        auto chain = std::make_unique<Chain>();
        chain->then([this, V, b, weights] {
            const double m = static_cast<double>(V.n_elem);
            return shared(m_errors->coefficientsInPhases(V, b, *weights), 2.0 * m * m);
        });
        chain->then([V, weights, &out] {
            return std::make_unique<Single>([V, weights, &out] { out = sortedBy(V, arma::abs(*weights)); });
        });
        return chain;
    }

    // Smallest cross-validated RMSE of a PLS model on the variables V into
    // out; b is V's block where it splits.
    std::unique_ptr<Phases> error(const arma::uvec& V, const Block& b, double& out) const
    {
        if (splits(V))
            return shared(m_errors->errorInPhases(b, out),
                          2.0 * static_cast<double>(V.n_elem * V.n_elem * m_errors->folds()));
        return std::make_unique<Single>([this, V, &out] { out = errorOnCopy(V); });
    }

    arma::uword variables() const { return m_X.n_cols; }

private:
    // One fit on a copy of m columns: some four passes over it per component.
    double copyFitWork(arma::uword m) const
    {
        const arma::uword n = m_X.n_rows;
        const arma::uword A = std::min<arma::uword>({static_cast<arma::uword>(m_s.nMaxPC), m > 0 ? m - 1 : 0,
                                                    n > 0 ? n - 1 : 0});
        return 4.0 * static_cast<double>(n) * static_cast<double>(m) * static_cast<double>(std::max<arma::uword>(A, 1));
    }

    // Threads for `fits` fits on a copy of m columns: as their work has it on
    // the walk's own thread, one within the walk's team, whose threads take
    // whole steps. Without the cap, small fits would wake every thread of the
    // machine in each of their loops.
    class CopyThreads
    {
    public:
        CopyThreads(double work, double largestCall)
        {
            if (omp_in_parallel()) {
                m_outer = VLT::detail::runThreadCap();
                VLT::detail::setRunThreadCap(1);
                m_capped = true;
            } else {
                m_run.emplace(work, largestCall);
            }
        }
        ~CopyThreads()
        {
            if (m_capped)
                VLT::detail::setRunThreadCap(m_outer);
        }
        CopyThreads(const CopyThreads&) = delete;
        CopyThreads& operator=(const CopyThreads&) = delete;

    private:
        std::optional<VLT::detail::RunThreads> m_run;
        bool m_capped = false;
        int m_outer = 0;
    };

    static arma::uvec sortedBy(const arma::uvec& V, const arma::vec& weights)
    {
        return V.elem(arma::stable_sort_index(weights, "descend"));
    }

    // |ranking weight| of every variable of V, in V's order, from a fit on V's copy.
    arma::vec rankingOnCopy(const arma::uvec& V) const
    {
        const CopyThreads threads(copyFitWork(V.n_elem), static_cast<double>(m_X.n_rows * V.n_elem));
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

    double errorOnCopy(const arma::uvec& V) const
    {
        const CopyThreads threads(static_cast<double>(std::max(m_s.nFold, 1) + 1) * copyFitWork(V.n_elem),
                                  static_cast<double>(m_X.n_rows * V.n_elem));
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

    arma::mat m_X;
    arma::mat m_y;
    const FrogSettings& m_s;
    std::unique_ptr<Lean> m_errors;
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
    take = std::min<arma::uword>(take, indices.n_elem);
    // Only the first few are kept, so the smallest draws so far are held in
    // a heap, the largest on top, while the draws go by: with tens of
    // thousands of outsiders most draws are refused by one comparison, and
    // the walk's own thread, which every step waits on, draws all of them.
    // A draw and its position order the kept ones, so ties stay in index
    // order as a stable sort leaves them.
    using Drawn = std::pair<double, arma::uword>;
    std::vector<Drawn> kept;
    kept.reserve(take);
    for (arma::uword k = 0; k < indices.n_elem; ++k) {
        const Drawn d{uniform(rng), k};
        if (kept.size() < take) {
            kept.push_back(d);
            std::push_heap(kept.begin(), kept.end());
        } else if (take > 0 && d < kept.front()) {
            std::pop_heap(kept.begin(), kept.end());
            kept.back() = d;
            std::push_heap(kept.begin(), kept.end());
        }
    }
    std::sort_heap(kept.begin(), kept.end());
    arma::uvec out(take);
    for (arma::uword k = 0; k < take; ++k)
        out(k) = indices(kept[k].second);
    return out;
}

// A subset the walk stands on, read by the evaluations of the candidates
// drawn from it; some may still run after the walk has left it.
struct Origin
{
    arma::uvec V;
    Block block;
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

    arma::uvec extended, candidate, ranked;
    Block extendedBlock, block;
    double error = 0.0;

    Job evaluation;   // the candidate, its block and its error
    Job ranking;      // the candidate by decreasing weight, for a step the walk moves to

    // Once evaluated, whether the walk moves here should it get here; the
    // steps after one that moves are dead: the walk never takes them.
    std::atomic<bool> judged{false}, moves{false}, dead{false};
    bool evaluated() const { return evaluation.done() || evaluation.failed(); }
};

using StepPtr = std::shared_ptr<Step>;

// The acceptance rule: from a subset of error v to a candidate of error u.
bool movesTo(double u, double v, double draw)
{
    const double P = v > u ? 1.0 : 0.1 * v / u;
    return P > draw;
}

// The evaluation of a step's candidate in pieces: a shrunk one is the head
// of its origin's ranking; a grown one the head of its extension's ranking.
std::unique_ptr<Phases> evaluation(const Walk& walk, Step& st)
{
    auto chain = std::make_unique<Chain>();
    const Origin& o = *st.origin;
    const arma::uword m = o.V.n_elem, l = st.size;
    Step* s = &st;
    if (l < m) {
        st.candidate = o.rankedV.head(l);
    } else {
        st.extended = arma::join_cols(o.V, st.outsiders);
        if (walk.rankedHere())
            chain->then([&walk, s] { return walk.block(s->extended, s->origin->block, s->extendedBlock); });
        chain->then([&walk, s] { return walk.ranked(s->extended, s->extendedBlock, s->ranked); });
        chain->then([s, l] {
            return std::make_unique<Single>([s, l] {
                s->candidate = s->ranked.head(l);
                s->ranked.reset();
            });
        });
    }
    // A grown candidate lies within its extension's block where that was formed.
    if (walk.lean())
        chain->then([&walk, s] {
            const Block& near = s->extendedBlock.empty() ? s->origin->block : s->extendedBlock;
            return walk.block(s->candidate, near, s->block);
        });
    chain->then([&walk, s] {
        s->extendedBlock = Block();
        return walk.error(s->candidate, s->block, s->error);
    });
    return chain;
}

// The iterations drawn ahead and their evaluations, shared out among the
// threads of one team for the whole walk. Every evaluation is worked out in
// phases whose items any thread may take; the walk takes the steps in
// order, and nearer steps go first, so spare threads work on the later
// ones. A step evaluated is judged at once: where the walk will move, the
// steps after it are never taken, so no thread starts on them, and only a
// move's ranking is worked out ahead. Every item is a check point of the
// run: a pause holds there, a stop ends the evaluations.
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
        st->evaluation.start(evaluation(m_walk, *st));
        {
            std::unique_lock<std::shared_mutex> lock(m_lock);
            if (!m_steps.empty() && (m_steps.back()->dead || m_steps.back()->moves))
                st->dead = true;
            m_steps.push_back(st);
        }
        // Evaluated at once (a failure): judged as any other.
        if (st->evaluated())
            ended(st);
        m_changes.notify();
    }
    std::size_t size() const
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        return m_steps.size();
    }

    // The first step, evaluated; the calling thread helps meanwhile with
    // that one only: a later step, or a ranking, would hold up the walk and
    // with it the draws that keep the others busy.
    StepPtr takeFront()
    {
        for (;;) {
            const unsigned seen = m_changes.seen();
            StepPtr front;
            {
                std::shared_lock<std::shared_mutex> lock(m_lock);
                front = m_steps.front();
            }
            if (front->evaluated()) {
                std::unique_lock<std::shared_mutex> lock(m_lock);
                m_steps.pop_front();
                return front;
            }
            if (!run(front, front->evaluation))
                m_changes.wait(seen);
        }
    }

    // After a move the steps drawn from the old subset are dropped (those
    // running finish their items on their own copies).
    void dropAll()
    {
        std::unique_lock<std::shared_mutex> lock(m_lock);
        m_steps.clear();
    }

    // The ranking of a step taken, worked out here as far as no other thread has it.
    const arma::uvec& rankingOf(const StepPtr& st)
    {
        startRanking(st);
        for (;;) {
            const unsigned seen = m_changes.seen();
            if (st->ranking.failed())
                std::rethrow_exception(st->ranking.failure());
            if (st->ranking.done())
                return st->ranked;
            if (!run(st, st->ranking))
                m_changes.wait(seen);
        }
    }

    // Team threads other than the walk's: until finish().
    void work()
    {
        for (;;) {
            const unsigned seen = m_changes.seen();
            if (m_done.load())
                return;
            StepPtr st;
            Job* job = pick(st);
            if (!job || !run(st, *job))
                m_changes.wait(seen);
        }
    }
    void finish()
    {
        m_done = true;
        m_changes.notify();
    }

private:
    // The most urgent job with an item free. A step's ranking comes after
    // the next step's evaluation, as the walk moves in a minority of steps.
    Job* pick(StepPtr& owner) const
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        for (std::size_t i = 0; i < m_steps.size(); ++i) {
            const StepPtr& st = m_steps[i];
            // The first step is the walk's whatever was judged.
            if (i > 0 && st->dead)
                return nullptr;
            if (st->evaluation.available()) {
                owner = st;
                return &st->evaluation;
            }
            // Judged, only the ranking of a step the walk moves to is
            // wanted, and that one at once: the next draws may need it.
            if (st->moves && st->ranking.available()) {
                owner = st;
                return &st->ranking;
            }
        }
        return nullptr;
    }

    // Runs an item of job (of st); false when none was free.
    bool run(const StepPtr& st, Job& job)
    {
        const Job::Ran ran = job.runOne([this] { return stopRequested(m_control); });
        if (ran == Job::Ran::Nothing)
            return false;
        if (ran == Job::Ran::Phase) {
            if (&job == &st->evaluation && st->evaluated())
                ended(st);
            m_changes.notify();
        } else if (job.failed()) {
            // Its free items stay untaken, so no phase end will tell.
            m_changes.notify();
        }
        return true;
    }

    // st evaluated: judged; the steps after one that moves are dead, and the
    // ranking of its candidate begins.
    void ended(const StepPtr& st)
    {
        if (!m_judge || st->evaluation.failed())
            return;
        std::unique_lock<std::shared_mutex> lock(m_lock);
        if (st->judged)
            return;
        st->judged = true;
        st->moves = movesTo(st->error, st->originError, st->draw);
        if (!st->moves)
            return;
        bool after = false;
        for (const StepPtr& other : m_steps) {
            if (after)
                other->dead = true;
            after = after || other.get() == st.get();
        }
        if (!st->ranking.started())
            st->ranking.start(m_walk.ranked(st->candidate, st->block, st->ranked));
    }

    void startRanking(const StepPtr& st)
    {
        std::unique_lock<std::shared_mutex> lock(m_lock);
        if (!st->ranking.started())
            st->ranking.start(m_walk.ranked(st->candidate, st->block, st->ranked));
    }

    const Walk& m_walk;
    const VLT_VeltraneDLL_Control_Data& m_control;
    mutable std::shared_mutex m_lock;   // the steps
    VLT::detail::ChangeWait m_changes;
    std::deque<StepPtr> m_steps;
    const bool m_judge;
    std::atomic<bool> m_done{false};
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
    const CheckPoint check = pulse.checkPoint();
    arma::mat Xp, y, centre, divisors;
    const Result pretreated =
        CDataPretreat::pretreatColumns(X, xWeights, settings.center, settings.scale, Xp, centre, divisors, check);
    if (pretreated == Stopped)
        return Stopped;
    if (pretreated != Success
        || CDataPretreat::Center(arma::mat(Y * yWeights(0)), CDataPretreat::Center_Mean, y, centre, 1) != Success) {
        frog = VarSel_random_frog();
        return BadInput;
    }

    const arma::uword N = static_cast<arma::uword>(nRunTimes);
    const arma::uword Q0 = static_cast<arma::uword>(std::max(nInitVarNum, 2));
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::unique_ptr<Walk> walkOwner;
    try {
        walkOwner = std::make_unique<Walk>(std::move(Xp), std::move(y), settings, control, check);
    } catch (const VLT::detail::SubsetCrossValidation::StoppedRun&) {
        return Stopped;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    const Walk& walk = *walkOwner;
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
    // the one of a walk taken step by step. A walk whose steps are short
    // (a fraction of a millisecond) keeps to the calling thread. Subsets
    // cross-validated on copies (too many variables for their
    // cross-products) are worked out one step a thread.
    const int threads = !randomOrder && VLT::threadsFor(8.0 * walk.stepWork(Q0)) > 1
                            ? VLT::openmpThreadCount()
                            : 1;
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
            walk.block(V, Block(), origin->block)->runHere();
        StepPtr movedWith;      // the step that brought the walk to origin
        arma::uvec outside;     // the variables outside origin, once needed
        double currentError = 0.0;
        bool errorKnown = false;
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
                    if (movedWith)
                        ranked->rankedV = ahead.rankingOf(movedWith);
                    else
                        walk.ranked(origin->V, origin->block, ranked->rankedV)->runHere();
                    ranked->ranked = true;
                    origin = std::move(ranked);
                }
                if (!errorKnown || randomOrder) {
                    walk.error(origin->V, origin->block, currentError)->runHere();
                    errorKnown = true;
                }
                st->origin = origin;
                st->originError = currentError;
                ahead.push(std::move(st));
                ++drawn;
            }
            const StepPtr st = ahead.takeFront();
            // A failure counts only where the walk reaches its candidate.
            if (st->evaluation.failed())
                std::rethrow_exception(st->evaluation.failure());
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
            const double u = st->error, v = currentError;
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
        VLT::detail::releaseIdleThreads();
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
