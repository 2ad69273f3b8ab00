#include "CARS.h"

#include "PhasedWork.h"
#include "RandSample.h"
#include "SubsetCrossValidation.h"
#include "UVEFrame.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ProgressPulse.h"
#include "core/WaitPolicy.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Nipals.h"
#include "pls2/PLS2FoldLoop.h"
#include "pretreat/ColumnBlocks.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

void emptyMatrices(VarSel_CARS& cars)
{
    const int center = cars.CentMethod, scale = cars.ScaleMethod;
    cars = VarSel_CARS();
    cars.CentMethod = center;
    cars.ScaleMethod = scale;
}

// Regression vector of the final model of a PLS fit on these rows and
// variables: the pretreatment and NIPALS kernel of the full fit (unit
// weights), without the calibration diagnostics no run reads. Empty when
// no component can be fitted; throws on a constant response.
arma::vec runCoefficients(arma::mat X, arma::mat y, int A, CDataPretreat::CenterMethod center,
                          CDataPretreat::ScaleMethod scale)
{
    arma::mat c, s;
    CDataPretreat::Center(X, center, X, c, 1);
    CDataPretreat::Scale(X, scale, X, s, 1);
    CDataPretreat::Center(y, CDataPretreat::Center_Mean, y, c, 1);
    arma::mat B, Wstar, T, P, Q, Us, Wt, R2X, R2Y;
    if (PLS1::NIPALS(X, y, A, B, Wstar, T, P, Q, Us, Wt, R2X, R2Y) != Success || B.n_cols == 0)
        return arma::vec();
    return B.col(B.n_cols - 1);
}

// The rows and columns of V, copied column by column: Armadillo's
// two-index view reads element by element, which is slow on wide data.
// allRows: rows are all of V's, in order.
arma::mat gather(const arma::mat& V, const arma::uvec& rows, bool allRows, const arma::uvec& cols)
{
    arma::mat out(rows.n_elem, cols.n_elem, arma::fill::none);
    for (arma::uword c = 0; c < cols.n_elem; ++c) {
        const double* from = V.colptr(cols(c));
        double* to = out.colptr(c);
        if (allRows)
            std::copy_n(from, V.n_rows, to);
        else
            for (arma::uword i = 0; i < rows.n_elem; ++i)
                to[i] = from[rows(i)];
    }
    return out;
}

// Cross-validation summary of one run; valid is false when it failed.
struct RunCV
{
    double rmsecv = 0.0;
    double q2 = 0.0;
    unsigned int lv = 0;
    bool valid = false;
};


using Lean = VLT::detail::SubsetCrossValidation;
using VLT::detail::phased::Job;

// The cross-validation of one sampling run, worked out while the later runs
// are drawn: a run's variables are known once it has been fitted.
struct RunTask
{
    arma::uword run = 0;
    arma::uvec sel;
    Lean::Block block;
    arma::vec press;
    // Where no cross-products serve, the run's plscv summary instead of press.
    bool plain = false;
    RunCV cv;
    Job job;
};
using TaskPtr = std::shared_ptr<RunTask>;

// One team for the sampling runs and the cross-validations: the runs follow
// one another on the calling thread, each fit in phases whose items any
// thread may take, and the threads the current fit leaves idle take the
// items of the runs' cross-validations in run order. Every item is a check
// point of the run: a pause holds there, a stop ends the work.
class RunTeam
{
public:
    explicit RunTeam(const VLT_VeltraneDLL_Control_Data& control) : m_control(control) {}

    // The walk's piece, worked out here with the help of idle threads.
    void runHere(std::unique_ptr<Lean::Phases> phases)
    {
        auto job = std::make_shared<Job>();
        job->start(std::move(phases));
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_walk = job;
        }
        m_changes.notify();
        for (;;) {
            const unsigned seen = m_changes.seen();
            if (job->done() || job->failed())
                break;
            if (!run(*job))
                m_changes.wait(seen);
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_walk.reset();
        }
        if (job->failed())
            std::rethrow_exception(job->failure());
    }

    void add(TaskPtr task)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_tasks.push_back(std::move(task));
        }
        m_changes.notify();
    }

    // The calling thread's share once the runs are drawn: until every
    // cross-validation has ended.
    void drain()
    {
        for (std::size_t t = 0;; ++t) {
            TaskPtr task;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (t == m_tasks.size())
                    return;
                task = m_tasks[t];
            }
            for (;;) {
                const unsigned seen = m_changes.seen();
                if (task->job.done() || task->job.failed())
                    break;
                std::shared_ptr<void> owner;
                Job* job = pick(owner);
                if (!job || !run(*job))
                    m_changes.wait(seen);
            }
        }
    }

    // The other threads of the team: until finish().
    void work()
    {
        for (;;) {
            const unsigned seen = m_changes.seen();
            if (m_finished.load())
                return;
            std::shared_ptr<void> owner;
            Job* job = pick(owner);
            if (!job || !run(*job))
                m_changes.wait(seen);
        }
    }
    void finish()
    {
        m_finished = true;
        m_changes.notify();
    }

    const std::deque<TaskPtr>& tasks() const { return m_tasks; }

private:
    // The walk's items first: the next runs wait on them.
    Job* pick(std::shared_ptr<void>& owner)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_walk && m_walk->available()) {
            owner = m_walk;
            return m_walk.get();
        }
        while (m_open < m_tasks.size() && (m_tasks[m_open]->job.done() || m_tasks[m_open]->job.failed()))
            ++m_open;
        for (std::size_t t = m_open; t < m_tasks.size(); ++t)
            if (m_tasks[t]->job.available()) {
                owner = m_tasks[t];
                return &m_tasks[t]->job;
            }
        return nullptr;
    }

    bool run(Job& job)
    {
        const Job::Ran ran = job.runOne([this] { return stopRequested(m_control); });
        if (ran == Job::Ran::Nothing)
            return false;
        // A failed job leaves its free items untaken, so its last phase may
        // never end: its failure is itself the change its waiters look for.
        if (ran == Job::Ran::Phase || job.failed())
            m_changes.notify();
        return true;
    }

    const VLT_VeltraneDLL_Control_Data& m_control;
    std::mutex m_lock;   // m_walk, m_tasks, m_open
    std::shared_ptr<Job> m_walk;
    std::deque<TaskPtr> m_tasks;
    std::size_t m_open = 0;   // tasks before it have ended
    VLT::detail::ChangeWait m_changes;
    std::atomic<bool> m_finished{false};
};
// plscv of the columns sel, as a run's summary; invalid where plscv fails
// with a result code or a standard error.
RunCV plainCrossValidation(const arma::mat& V, const arma::mat& U, const arma::uvec& sel, int A, CV_Type cvType,
                           CV_Y_Order cvYOrder, int nFold, const arma::Col<unsigned int>& cvIndex,
                           CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    RunCV out;
    const VLT_VeltraneDLL_Control_Data quiet;
    PLS1::PLS1_CV cv;
    try {
        const Result r = PLS1::plscv(V.cols(sel), U, cv, A, cvType, cvYOrder, nFold, 1, cvIndex,
                                     arma::rowvec(sel.n_elem, arma::fill::ones), arma::rowvec(1, arma::fill::ones),
                                     centerMethod, scaleMethod, PLS1::PLS_NIPALS, quiet, nullptr, nullptr);
        if (r != Success || cv.RMSECV_min.is_empty())
            return out;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return out;
    }
    out.rmsecv = cv.RMSECV_min(0, 0);
    out.q2 = cv.Q2Y_opt(0, 0);
    out.lv = cv.optLV(0, 0);
    out.valid = true;
    return out;
}

} // namespace

Result carspls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
               VarSel_CARS& cars, int nRunTimes, int nMaxPC, int nFold, CV_Type cvType, CV_Y_Order cvYOrder,
               int /*nStartIndex*/, const arma::Col<unsigned int>& cvIndex, bool bRandSampling, double ratio,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // One run would divide the decay by zero.
    if (!VLT::detail::uve::inputsFit(X, Y, xWeights, yWeights) || nMaxPC <= 0 || nRunTimes < 2
        || (bRandSampling && !(ratio > 0.0 && ratio <= 1.0))) {
        emptyMatrices(cars);
        return BadInput;
    }
    const arma::uword n = X.n_rows, p = X.n_cols, N = static_cast<arma::uword>(nRunTimes);
    // A large run's line is kept alive through the cross-products and the runs.
    const std::string title = VeltraneDllLanguage::Instance()->getString("CARS-PLS");
    const bool large = VLT::detail::ProgressPulse::needed(n, p);
    std::optional<VLT::detail::ProgressPulse> pulse;
    pulse.emplace(title, nRunTimes, control, callback, user, large);

    // The library's threads share out the work that earns them; BLAS
    // threads, woken once by a small product, would spin beside them.
    VLT::detail::SingleThreadedBlas blas;
    // Large data takes long to pretreat and to form its cross-products: a
    // pause holds and a stop ends the run within both.
    const CheckPoint check = pulse->checkPoint();
    arma::mat V, U, c, s;
    const Result pretreated = CDataPretreat::pretreatColumns(X, xWeights, centerMethod, scaleMethod, V, c, s, check);
    if (pretreated == Stopped)
        return Stopped;
    if (pretreated != Success) {
        emptyMatrices(cars);
        return BadInput;
    }
    CDataPretreat::Center(arma::mat(Y * yWeights(0)), CDataPretreat::Center_Mean, U, c, 1);
    const int A = static_cast<int>(std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)}));

    // Retention ratio r(j) = a e^(-c j) of 1-based run j: r(1) = 1, r(N) = 2 / p.
    const double rEnd = 2.0 / static_cast<double>(p);
    const double decay = std::log(1.0 / rEnd) / static_cast<double>(N - 1);
    const double a = std::exp(decay);
    arma::uvec J = arma::regspace<arma::uvec>(0, p - 1);
    arma::mat W(p, N, arma::fill::zeros);
    arma::mat ratios(1, N, arma::fill::zeros);
    const arma::uword nMC = static_cast<arma::uword>(static_cast<double>(n) * ratio);
    const arma::uvec allSamples = arma::regspace<arma::uvec>(0, n - 1);

    // Every run's fit and cross-validation from one set of cross-products,
    // where plscv would take the folds as they are.
    std::unique_ptr<Lean> lean;
    if (VLT::detail::gFoldCrossProducts.load() && nFold > 0 && static_cast<arma::uword>(nFold) <= n
        && cvIndex.n_elem == n && Lean::handles(p, cvYOrder, centerMethod, scaleMethod))
        try {
            // Its cross-products, on the threads they earn.
            const VLT::detail::StepThreads products(static_cast<double>(n) * static_cast<double>(p)
                                                    * static_cast<double>(p));
            lean = std::make_unique<Lean>(V, U.col(0), cvIndex, cvYOrder, A, centerMethod, scaleMethod, check);
            lean->runUnder(control);
        } catch (const Lean::StoppedRun&) {
            return Stopped;
        } catch (const std::bad_alloc&) {
            lean.reset();   // each run on its own copy instead
        }
    Lean::Block block;

    VLT::detail::RandomEngine rng = bRandSampling ? VLT::detail::SeedSource::engine() : VLT::detail::RandomEngine();
    arma::uword R = N;
    // Where the runs are worth a team, its other threads cross-validate the
    // runs already drawn while the next ones are fitted.
    // Without them (wide data) each run's plscv goes to the team as a whole:
    // the runs' fits on one thread, their cross-validations beside them.
    const double plainWork = 4.0 * static_cast<double>(A) * static_cast<double>(nFold) * static_cast<double>(n)
                             * static_cast<double>(p);
    // The share of the variables run i leaves to the next (exponentially
    // decreasing), and the count it keeps.
    const auto ratioAfter = [&](arma::uword i) { return a * std::exp(-decay * static_cast<double>(i + 2)); };
    const auto keptFor = [p](double r) {
        return std::min<arma::uword>(static_cast<arma::uword>(r * static_cast<double>(p) + 0.5), p - 1);
    };
    // A run's cross-validation on cols of the variables.
    const auto runWork = [&](arma::uword cols) {
        return lean ? lean->crossValidationWork(std::max<arma::uword>(cols, 1))
                    : plainWork * static_cast<double>(cols) / static_cast<double>(p);
    };
    // The runs keep fewer variables as they go: the team is sized by the
    // work of the columns each run is left with at most.
    double runsWork = 0.0;
    for (arma::uword i = 0; i < N; ++i)
        runsWork += runWork(i == 0 ? p : keptFor(ratioAfter(i - 1)));
    // A run's cross-validation is one task of the team: where the average
    // one does not earn a thread, the team's waking and waiting cost more
    // than it saves, and the runs go on one thread.
    const double grain = VLT::gWorkPerThread.load();
    const int threads = runsWork >= grain * static_cast<double>(N) ? VLT::threadsFor(runsWork) : 1;
    std::unique_ptr<RunTeam> team;
    if (threads > 1)
        team = std::make_unique<RunTeam>(control);
    std::vector<char> validated(N, 0);   // cross-validated beside the runs
    const auto sample = [&]() -> Result {
    for (arma::uword i = 0; i < N; ++i) {
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        if (Gfun::CheckCancleOrPause(static_cast<int>(i), nRunTimes, title, i > 0, *record, control, pulse->callback(),
                                     pulse->user())
            == Stopped)
            return Stopped;
        const arma::uvec rows = bRandSampling ? VLT::detail::uve::drawSubset(n, nMC, rng) : allSamples;
        arma::vec b;
        try {
            if (lean && lean->fits(J)) {
                // The runs shrink: most of a block comes from the last one.
                // A fit too small to share runs on this thread alone, while
                // the others cross-validate the runs before it.
                if (team && VLT::threadsFor(lean->fitWork(J.n_elem)) > 1) {
                    Lean::Block next;
                    team->runHere(lean->blockInPhases(J, block, next));
                    block = next;
                    team->runHere(lean->trainingCoefficientsInPhases(J, block, rows, b));
                } else {
                    block = lean->block(J, block);
                    b = lean->trainingCoefficients(J, block, rows);
                }
            } else {
                b = runCoefficients(gather(V, rows, !bRandSampling, J), U.rows(rows), A, centerMethod, scaleMethod);
            }
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            b.reset();
        }
        if (control.stop.load())
            return Stopped;
        if (b.n_elem != J.n_elem)
            return Failed;
        arma::vec L(p, arma::fill::zeros);
        L.elem(J) = b;
        W.col(i) = L;

        L = arma::abs(L);
        const arma::uvec order = arma::stable_sort_index(L, "descend");
        const double r = ratioAfter(i);
        ratios(0, i) = r;
        const arma::uword K = keptFor(r);
        L.elem(order.tail(p - K)).zeros();

        if (bRandSampling) {
            const arma::Col<unsigned int> drawn =
                detail::randsample(rng, static_cast<int>(p), true, L);
            J = arma::conv_to<arma::uvec>::from(arma::unique(drawn));
        } else {
            J = arma::find(L != 0.0);
        }
        if (J.is_empty()) {
            R = i;
            break;
        }
        // The run counts: its cross-validation may begin.
        if (team && !lean) {
            auto task = std::make_shared<RunTask>();
            task->run = i;
            task->plain = true;
            task->sel = arma::find(W.col(i) != 0.0);
            RunTask* t = task.get();
            task->job.start(std::make_unique<VLT::detail::phased::Single>([&, t] {
                t->cv = plainCrossValidation(V, U, t->sel, A, cvType, cvYOrder, nFold, cvIndex, centerMethod,
                                             scaleMethod);
            }));
            team->add(std::move(task));
        } else if (team) {
            auto task = std::make_shared<RunTask>();
            task->run = i;
            task->sel = arma::find(W.col(i) != 0.0);
            if (lean->accepts(task->sel)) {
                RunTask* t = task.get();
                const Lean& cv = *lean;
                auto chain = std::make_unique<VLT::detail::phased::Chain>();
                // The run's own block where the fit kept every variable.
                if (!block.empty() && block.cols.n_elem == t->sel.n_elem && arma::all(block.cols == t->sel))
                    t->block = block;
                else
                    chain->then([&cv, t] { return cv.blockInPhases(t->sel, Lean::Block(), t->block); });
                chain->then([&cv, t] { return cv.pressInPhases(t->block, t->press); });
                chain->then([t] {
                    return std::make_unique<VLT::detail::phased::Single>([t] { t->block = Lean::Block(); });
                });
                task->job.start(std::move(chain));
                team->add(std::move(task));
            }
        }
        if (Gfun::ReportStepMsg(static_cast<int>(i + 1), nRunTimes, title, true, *record, control, pulse->callback(),
                                pulse->user())
            == Stopped)
            return Stopped;
    }
    return Success;
    };
    Result sampled = Success;
    std::exception_ptr thrown;
    const auto sampleOrFail = [&] {
        try {
            sampled = sample();
            if (team && sampled == Success)
                team->drain();
        } catch (...) {
            thrown = std::current_exception();
        }
        if (team)
            team->finish();
    };
    if (team) {
#pragma omp parallel num_threads(threads)
        {
            if (omp_get_thread_num() == 0)
                sampleOrFail();
            else
                team->work();
        }
        VLT::detail::releaseIdleThreads();
    } else {
        sampleOrFail();
    }
    if (thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const Lean::StoppedRun&) {
            return Stopped;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
    }
    if (sampled != Success)
        return sampled;
    if (control.stop.load())
        return Stopped;
    block = Lean::Block();
    if (R == 0) {
        emptyMatrices(cars);
        return Failed;
    }
    W = W.head_cols(R);
    ratios = ratios.head_cols(R);

    // Cross-validation of every kept run; a run that fails with a result
    // code or a standard error is left out of the choice.
    const std::string cvTitle = VeltraneDllLanguage::Instance()->getString("CARS-PLS-CV");
    std::vector<RunCV> runs(R);
    const arma::vec u = U.col(0);
    const double ssY = arma::accu(arma::square(u - arma::mean(u)));
    if (team)
        for (const TaskPtr& task : team->tasks()) {
            const arma::uword l = task->run;
            if (l >= R)
                continue;
            if (task->job.failed()) {
                try {
                    std::rethrow_exception(task->job.failure());
                } catch (const Lean::StoppedRun&) {
                    return Stopped;
                } catch (const std::bad_alloc&) {
                    return OutOfMemory;
                } catch (const std::exception&) {
                    validated[l] = 1;   // left out of the choice, as a failed fit
                }
                continue;
            }
            if (task->plain) {
                runs[l] = task->cv;
                validated[l] = 1;
                continue;
            }
            const arma::vec rmsecv = arma::sqrt(task->press / static_cast<double>(n));
            const arma::uword best = Lean::firstMinimum(rmsecv);
            runs[l].rmsecv = rmsecv(best);
            runs[l].q2 = 1.0 - task->press(best) / ssY;
            runs[l].lv = static_cast<unsigned int>(best + 1);
            runs[l].valid = true;
            validated[l] = 1;
        }
    auto crossValidate = [&](arma::uword l) -> Result {
        if (validated[l])
            return Success;
        const arma::uvec sel = arma::find(W.col(l) != 0.0);
        if (lean && lean->accepts(sel)) {
            arma::vec press;
            try {
                press = lean->press(sel, lean->block(sel));
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                return Success;
            }
            const arma::vec rmsecv = arma::sqrt(press / static_cast<double>(n));
            const arma::uword best = Lean::firstMinimum(rmsecv);
            runs[l].rmsecv = rmsecv(best);
            runs[l].q2 = 1.0 - press(best) / ssY;
            runs[l].lv = static_cast<unsigned int>(best + 1);
            runs[l].valid = true;
            return Success;
        }
        runs[l] = plainCrossValidation(V, U, sel, A, cvType, cvYOrder, nFold, cvIndex, centerMethod, scaleMethod);
        return Success;
    };
    // What the team left, on the threads its work earns (mostly nothing).
    double leftWork = 0.0;
    for (arma::uword l = 0; l < R; ++l)
        if (!validated[l])
            leftWork += runWork(static_cast<arma::uword>(arma::accu(W.col(l) != 0.0)));
    const VLT::detail::StepThreads leftThreads(leftWork);
    pulse.reset();
    pulse.emplace(cvTitle, static_cast<int>(R), control, callback, user, large);
    const Result r = PLS2::detail::runFolds(R, R, cvTitle, control, pulse->callback(), pulse->user(), crossValidate,
                                            [](arma::uword) {});
    pulse.reset();
    if (r != Success)
        return r;

    // Strict less-than: among equal errors the earlier run wins.
    arma::uword best = R;
    double q2Max = 0.0;
    for (arma::uword l = 0; l < R; ++l) {
        if (!runs[l].valid)
            continue;
        if (best == R || runs[l].q2 > q2Max)
            q2Max = runs[l].q2;
        if (best == R || runs[l].rmsecv < runs[best].rmsecv)
            best = l;
    }
    if (best == R) {
        emptyMatrices(cars);
        return Failed;
    }

    VarSel_CARS out;
    out.CentMethod = centerMethod;
    out.ScaleMethod = scaleMethod;
    out.RMSECV.zeros(1, R);
    for (arma::uword l = 0; l < R; ++l)
        out.RMSECV(0, l) = runs[l].rmsecv;
    out.RMSECV_min = arma::mat(1, 1, arma::fill::value(runs[best].rmsecv));
    out.Q2_max = arma::mat(1, 1, arma::fill::value(q2Max));
    out.iterOPT = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    out.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(runs[best].lv));
    out.vsel = arma::conv_to<arma::Row<unsigned int>>::from(arma::find(W.col(best) != 0.0).t());
    out.W = std::move(W);
    out.ratio = std::move(ratios);
    cars = std::move(out);
    return Success;
}

} // namespace CVariableSelection
} // namespace VLT
