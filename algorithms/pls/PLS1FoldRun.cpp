#include "PLS1FoldRun.h"

#include "PLS1Decomposition.h"
#include "PLS1Diagnostics.h"
#include "PLS1LeaveOneOut.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include <omp.h>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

using VLT::detail::FoldProgress;
using VLT::detail::Folds;

} // namespace

void foldResponses(const arma::mat& Tt, arma::uword p, const arma::mat& Y, double yWeight, const arma::uvec& test,
                   arma::uword nk, const FoldModelView& fm, bool meanCentred, FoldTables& s)
{
    const arma::uword A = Tt.n_cols;
    s.scores.rows(test) = Tt;
    // Score scale, T2 and leverage exactly as the fit defines them for its calibration.
    const double dof = static_cast<double>(std::min(nk, p)) - (meanCentred ? 1.0 : 0.0);
    const double levDof = static_cast<double>(nk) - (meanCentred ? 1.0 : 0.0);
    const arma::vec scale = detail::serialSqrt(arma::vec(fm.scoreVariance * dof));
    const arma::mat T2 = detail::hotellingT2(Tt, scale, A, dof);
    s.t2.rows(test) = T2;
    s.leverage.rows(test) = T2 / levDof + detail::leverageConstant(nk);

    arma::vec F = Y.col(0).eval().elem(test) * yWeight - fm.yCent;
    arma::vec yhat(test.n_elem, arma::fill::value(fm.yCent));
    s.yRes.slice(0).rows(test) = F;
    for (arma::uword a = 1; a <= A; ++a) {
        F -= Tt.col(a - 1) * fm.q(a - 1);
        yhat += Tt.col(a - 1) * fm.q(a - 1);
        // Predictions in the units of the caller's y.
        s.pred.slice(a - 1).rows(test) = yhat / yWeight;
        s.yRes.slice(a).rows(test) = F;
    }
}

namespace {

// Projects the left-out samples of one fold, E (already pretreated as the fold
// model's calibration samples), onto the fold model.
// With offsetScores (1 x A, not empty), E is about the calibration means and
// offsets (p x (A + 1)) their deflated offsets (offsetSteps).
void projectFold(arma::mat E, arma::uword n, const arma::mat& Y, double yWeight, const arma::uvec& test,
                 arma::uword nk, const FoldModelView& fm, bool meanCentred, bool keepX, FoldTables& s,
                 arma::mat& xVarShare, const arma::rowvec& offsetScores = arma::rowvec(),
                 const arma::mat& offsets = arma::mat())
{
    const arma::uword A = fm.Wstar.n_cols, p = E.n_cols;
    const bool apart = !offsetScores.is_empty();
    // Past the sequence's end (no y loading: every component formed has
    // one) the rows stay as they are.
    arma::uword formed = A;
    while (formed > 0 && fm.q(formed - 1) == 0.0)
        --formed;
    arma::mat Tt(E.n_rows, A, arma::fill::zeros);
    if (formed > 0)
        Tt.head_cols(formed) = E * fm.Wstar.head_cols(formed);
    foldResponses(apart ? arma::mat(Tt.each_row() + offsetScores) : Tt, p, Y, yWeight, test, nk, fm, meanCentred, s);
    for (arma::uword a = 0; a <= A; ++a) {
        if (a > 0 && a <= formed)
            E -= Tt.col(a - 1) * fm.P.col(a - 1).t();
        arma::mat withOffset;
        if (apart)
            withOffset = E.each_row() + offsets.col(a).t();
        const arma::mat& R = apart ? withOffset : E;
        if (keepX) {
            s.xRes(a).rows(test) = R;
        } else if (a <= formed) {
            xVarShare.row(a) = arma::sum(arma::square(R), 0) / static_cast<double>(n);
            s.xSample.submat(test, arma::uvec{a}) = arma::sum(arma::square(R), 1) / static_cast<double>(p);
        } else {
            xVarShare.row(a) = xVarShare.row(formed);
            s.xSample.submat(test, arma::uvec{a}) = s.xSample.submat(test, arma::uvec{formed});
        }
    }
}

} // namespace

Result plainFold(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                 const arma::uvec& train, const arma::uvec& test, arma::uword A,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, bool keepX,
                 const VLT_VeltraneDLL_Control_Data& control, FoldTables& s, arma::mat& xVarShare)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!keepX)
        xVarShare.set_size(A + 1, p);
    // The fold needs only the decomposition of its training samples, not the
    // calibration diagnostics of a full fit, nor its regression vectors.
    Decomposition fm;
    if (decompose(X, Y, &train, xWeights, yWeight, A, centerMethod, scaleMethod, fm, false) != Success)
        return Failed;
    if (VLT::stopRequested(control))
        return Stopped;
    arma::mat Et = X.rows(test);
    Et.each_row() %= xWeights;
    Et.each_row() -= fm.xCent;
    Et.each_row() /= fm.xScale;
    const FoldModelView view{fm.Wstar, fm.P, fm.Q.col(0), fm.yCent(0), arma::vec(arma::var(fm.T, 0, 0).t())};
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    if (centerMethod != CDataPretreat::Center_None) {
        projectFold(std::move(Et), n, Y, yWeight, test, train.n_elem, view, meanCentred, keepX, s, xVarShare);
        return Success;
    }
    // Uncentred rows about the calibration means, each component's offset
    // score the mean of its calibration scores (offsetSteps): E W* of the
    // rows themselves rounds the predictions by eps times the offset times
    // the length of the regression vector.
    const arma::rowvec means = arma::mean(fm.Xp, 0), taus = arma::mean(fm.T, 0);
    Et.each_row() -= means;
    projectFold(std::move(Et), n, Y, yWeight, test, train.n_elem, view, meanCentred, keepX, s, xVarShare, taus,
                offsetSteps(means.t(), taus.t(), fm.P));
    return Success;
}

namespace {

// Fixed pieces of each fold's left-out samples for the kernel path: ten
// folds on eight threads would leave most threads idle in a second round.
struct Chunk
{
    arma::uword fold, begin, end;   // positions in the fold's test rows
};

// A fold handed over to its own fit is one chunk.
std::vector<Chunk> projectionChunks(const Folds& folds, arma::uword p, arma::uword A,
                                    const std::vector<KernelModel>& models)
{
    const arma::uword K = folds.size();
    // The chunks' per-variable sums stay within 32 MB.
    const arma::uword cap = std::max<arma::uword>(K, (arma::uword(1) << 22) / ((A + 1) * p));
    const arma::uword perFold = std::max<arma::uword>(1, cap / K);
    std::vector<Chunk> out;
    // The refits first, the longest pieces of work, so that the other
    // chunks fill in beside them; the other chunks keep their order.
    for (arma::uword k = 0; k < K; ++k)
        if (models[k].handedOver)
            out.push_back({k, 0, folds.test(k).n_elem});
    for (arma::uword k = 0; k < K; ++k) {
        if (models[k].handedOver)
            continue;
        const arma::uword nk = folds.test(k).n_elem;
        const arma::uword chunks = std::clamp<arma::uword>(nk / 64, 1, perFold);
        for (arma::uword c = 0; c < chunks; ++c)
            out.push_back({k, nk * c / chunks, nk * (c + 1) / chunks});
    }
    return out;
}

// An item of the projection region: a chunk, or one of the two products
// (part 0: W*, 1: P) that bring the chunk's fold from sample space into
// variable space.
struct Item
{
    std::size_t chunk;
    int part;
};

// The refits first, then each fold's two products ahead of its chunks by
// lead folds: ten folds on eight threads, each fold's products and chunk
// taken together, ran a second round of two folds with six threads idle;
// apart, the products of the last folds run beside the first folds'
// chunks, and no more than about 2 lead + 1 folds hold their loadings at
// once (one on one thread, as before).
// A chunk whose products still run waits for them; they were handed out
// before it and never wait themselves.
std::vector<Item> projectionItems(const std::vector<Chunk>& chunks, const std::vector<KernelModel>& models,
                                  arma::uword lead)
{
    std::vector<Item> out;
    std::vector<std::vector<std::size_t>> chunksOf(models.size());
    std::vector<arma::uword> order;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const arma::uword k = chunks[c].fold;
        if (models[k].handedOver) {
            out.push_back({c, -1});
            continue;
        }
        if (chunksOf[k].empty())
            order.push_back(k);
        chunksOf[k].push_back(c);
    }
    std::size_t next = 0;
    const auto chunksOfNext = [&] {
        for (const std::size_t c : chunksOf[order[next]])
            out.push_back({c, -1});
        ++next;
    };
    for (std::size_t f = 0; f < order.size(); ++f) {
        const arma::uword k = order[f];
        if (!models[k].sampleWstar.is_empty()) {
            out.push_back({chunksOf[k].front(), 0});
            out.push_back({chunksOf[k].front(), 1});
        }
        if (f + 1 - next > lead)
            chunksOfNext();
    }
    while (next < order.size())
        chunksOfNext();
    return out;
}

// Threads for the projections where folds were handed over to their own fit.
// The run's cap was set from its size before those were known; each refit
// is a whole fit on its fold's rows, milliseconds of work on one thread, so
// the refits take a thread each where their work earns it, one more for the
// other chunks. Within another team's region the cap stays.
int projectionThreads(const Folds& folds, arma::uword p, arma::uword A, const std::vector<KernelModel>& models)
{
    const int capped = openmpThreadCount();
    double work = 0.0;
    int refits = 0;
    for (arma::uword k = 0; k < folds.size(); ++k) {
        if (!models[k].handedOver)
            continue;
        // NIPALS: X'y, Xw, X't and the deflation, each 2 n p per component.
        work += 8.0 * static_cast<double>(folds.trainCount(k)) * static_cast<double>(p) * static_cast<double>(A);
        ++refits;
    }
    if (refits == 0 || omp_in_parallel())
        return capped;
    const int outer = VLT::detail::runThreadCap();
    VLT::detail::setRunThreadCap(0);
    const int earned = threadsFor(work);
    VLT::detail::setRunThreadCap(outer);
    return std::max(capped, std::min(earned, refits + 1));
}

} // namespace

void allocateTables(FoldTables& s, arma::uword n, arma::uword p, arma::uword A, bool keepX)
{
    s.scores.zeros(n, A); s.t2.zeros(n, A); s.leverage.zeros(n, A);
    if (keepX) {
        s.xRes.set_size(A + 1);
        for (arma::uword a = 0; a <= A; ++a) s.xRes(a).zeros(n, p);
    }
    s.xVar.zeros(A + 1, p);
    s.xSample.zeros(n, A + 1);
    s.yRes.zeros(n, 1, A + 1);
    s.pred.zeros(n, 1, A);
}

namespace {

// Every fold model from the cross-products; the folds then only project
// their left-out samples, in fixed chunks of rows, each deflated block by
// block while the block is in cache. The per-variable sums are kept per chunk
// and added in chunk order, whatever the number of threads.
// A fold whose model the cross-products handed over is fitted on its own
// rows of X instead, in its chunk, its per-variable sums kept apart.
Result projectKernelFolds(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                          const Folds& folds, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                          CDataPretreat::ScaleMethod scaleMethod, bool keepX,
                          const VLT_VeltraneDLL_Control_Data& control, FoldProgress& progress,
                          void (*hook)(unsigned int), std::vector<KernelModel>& models,
                          const VLT::detail::FoldCrossProducts& engine, FoldTables& s)
{
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const arma::uword K = folds.size(), n = engine.samples(), p = engine.variables();
    // The projection and deflation of every left-out row, and for folds
    // left in sample space the two products that bring them into variable
    // space.
    arma::uword sampleSpaceFolds = 0;
    for (arma::uword k = 0; k < K; ++k)
        sampleSpaceFolds += models[k].sampleWstar.is_empty() ? 0 : 1;
    const double foldPass = 2.0 * static_cast<double>(n) * static_cast<double>(p) * static_cast<double>(A);
    VLT::detail::StepThreads step(foldPass * (1.0 + static_cast<double>(sampleSpaceFolds)));
    const int threads = projectionThreads(folds, p, A, models);
    std::atomic<bool> okFlag{true}, memoryFlag{false};
    auto fail = [&](bool memory) {
        if (memory) memoryFlag = true;
        okFlag = false;
    };
    const std::vector<Chunk> chunks = projectionChunks(folds, p, A, models);
    arma::field<arma::mat> handedShares(keepX ? 0 : K);
    const arma::uword rowsPerBlock = std::clamp<arma::uword>(32768 / p, 4, 256);
    std::vector<std::atomic<arma::uword>> left(K);
    for (const Chunk& c : chunks) ++left[c.fold];
    std::vector<std::once_flag> started(K);
    std::vector<std::atomic<bool>> broken(K), began(K);
    // Products still to run of each fold left in sample space.
    std::vector<std::atomic<int>> partsLeft(K);
    for (arma::uword k = 0; k < K; ++k)
        partsLeft[k] = models[k].handedOver || models[k].sampleWstar.is_empty() ? 0 : 2;
    const std::vector<Item> items = projectionItems(chunks, models, static_cast<arma::uword>(std::max(threads, 1) - 1));
    // One matrix per chunk rather than one block: each stays on the heap the
    // process keeps, where one large block would be fresh pages.
    arma::field<arma::mat> colSquares(keepX ? 0 : chunks.size());
    const long long count = static_cast<long long>(items.size());
    {
        VLT::detail::SingleThreadedBlas blas;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
        for (long long ii = 0; ii < count; ++ii) {
            const Item& item = items[static_cast<std::size_t>(ii)];
            const long long cc = static_cast<long long>(item.chunk);
            const Chunk& chunk = chunks[item.chunk];
            const arma::uword k = chunk.fold;
            // The first item of a fold announces it. A failure there is
            // passed on after call_once: an exception through it is not
            // taken back by every implementation of the once flag (the
            // thread sanitizer's own leaves its thread's state behind).
            const auto begin = [&] {
                std::exception_ptr failure;
                std::call_once(started[k], [&] {
                    try {
                        if (!progress.begin(k))
                            return;
                        began[k] = true;
                        if (hook)
                            hook(static_cast<unsigned int>(k));
                    } catch (...) {
                        failure = std::current_exception();
                        broken[k] = true;
                    }
                });
                if (failure)
                    std::rethrow_exception(failure);
                return began[k].load() && !broken[k].load();
            };
            if (item.part >= 0) {
                // Counted down however it ends, after broken is set, so that
                // the fold's chunks neither wait for ever nor take half a model.
                struct Done
                {
                    std::atomic<int>& left;
                    ~Done() { --left; }
                } done{partsLeft[k]};
                if (!okFlag.load() || progress.stopped())
                    continue;
                try {
                    if (begin())
                        variableSpace(engine, k, models[k], item.part == 1);
                } catch (const std::bad_alloc&) {
                    broken[k] = true;
                    fail(true);
                } catch (...) {
                    broken[k] = true;
                    fail(false);
                }
                continue;
            }
            if (!okFlag.load() || progress.stopped())
                continue;
            try {
                KernelModel& km = models[k];
                if (km.handedOver) {
                    if (!progress.begin(k))
                        continue;
                    if (hook)
                        hook(static_cast<unsigned int>(k));
                    arma::mat dummy;
                    const Result r = plainFold(X, Y, xWeights, yWeight, folds.train(k), folds.test(k), A,
                                               centerMethod, scaleMethod, keepX, control, s,
                                               keepX ? dummy : handedShares(k));
                    if (r == Stopped)
                        progress.stop();
                    else if (r != Success)
                        fail(false);
                    else
                        progress.end(k);
                    continue;
                }
                // Wide data: the fold's model in variable space first.
                while (partsLeft[k].load() > 0)
                    std::this_thread::yield();
                // The fold's other chunks leave a fold whose start failed.
                if (!begin() || progress.stopped())
                    continue;
                arma::mat dummy;
                arma::mat& cols = keepX ? dummy : colSquares(static_cast<arma::uword>(cc));
                if (!keepX)
                    cols.zeros(p, A + 1);
                arma::mat rowSquares;
                const bool apart = !km.offsetScores.is_empty();
                const arma::mat offsets = apart ? offsetSteps(engine.subsetOffset(k), km.offsetScores, km.P)
                                                : arma::mat();
                // Past the sequence's end the rows stay as they are.
                const arma::uword formed = formedComponents(km);
                for (arma::uword r0 = chunk.begin; r0 < chunk.end; r0 += rowsPerBlock) {
                    if (VLT::stopRequested(control)) {
                        progress.stop();
                        break;
                    }
                    const arma::uvec rows = folds.test(k).subvec(r0, std::min(chunk.end, r0 + rowsPerBlock) - 1);
                    // Where the fold's offset is kept apart its rows are
                    // taken about its means, the offset's scores and
                    // deflated offsets added (offsetSteps).
                    arma::mat E = apart ? engine.rowsAboutMeans(k, rows) : engine.pretreatedRows(k, rows);
                    arma::mat Tt(rows.n_elem, A, arma::fill::zeros);
                    if (formed > 0)
                        Tt.head_cols(formed) = E * km.Wstar.head_cols(formed);
                    s.scores.rows(rows) = apart ? arma::mat(Tt.each_row() + km.offsetScores.t()) : Tt;
                    if (keepX) {
                        for (arma::uword a = 0; a <= A; ++a) {
                            if (a > 0 && a <= formed)
                                E -= Tt.col(a - 1) * km.P.col(a - 1).t();
                            s.xRes(a).rows(rows) = apart ? arma::mat(E.each_row() + offsets.col(a).t()) : E;
                        }
                        continue;
                    }
                    rowSquares.zeros(rows.n_elem, A + 1);
                    if (apart)
                        deflateAndSquare(E, Tt, km.P, 0, offsets, rowSquares, cols, formed);
                    else
                        deflateAndSquare(E, Tt, km.P, 0, rowSquares, cols, formed);
                    s.xSample.rows(rows) = rowSquares / static_cast<double>(p);
                }
                if (progress.stopped())
                    continue;
                if (--left[k] == 0) {
                    // Released fold by fold: the next fold's matrices reuse the memory.
                    km.Wstar.reset();
                    km.P.reset();
                    progress.end(k);
                }
            } catch (const std::bad_alloc&) {
                fail(true);
            } catch (...) {
                fail(false);
            }
        }
    }
    if (progress.stopped())
        return Stopped;
    if (!okFlag.load())
        return memoryFlag.load() ? OutOfMemory : Failed;
    if (!keepX) {
        for (arma::uword c = 0; c < colSquares.n_elem; ++c)
            if (!colSquares(c).is_empty())
                s.xVar += colSquares(c).t();
        s.xVar /= static_cast<double>(n);
        for (arma::uword k = 0; k < K; ++k)
            if (models[k].handedOver)
                s.xVar += handedShares(k);
    }
    for (arma::uword k = 0; k < K; ++k) {
        const KernelModel& km = models[k];
        if (km.handedOver)
            continue;
        foldResponses(s.scores.rows(folds.test(k)), p, Y, yWeight, folds.test(k), folds.trainCount(k),
                      FoldModelView{km.Wstar, km.P, km.q, km.yCent, km.scoreVariance()}, meanCentred, s);
    }
    return Success;
}

} // namespace

Result fitFromEngine(FoldEngine& engine, const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     double yWeight, const arma::rowvec& yWeights, arma::uword A,
                     CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, PLS1_NoCV& fit)
{
    if (engine.finishedFit && yWeights.n_elem == 1 && yWeights(0) == yWeight) {
        const Result r = engine.finishedResult;
        if (r == Success) {
            fit = std::move(*engine.finishedFit);
            fit.Algorithm = algorithm;
        }
        engine = FoldEngine();
        return r == Success || r == Stopped || r == OutOfMemory ? r : Failed;
    }
    const Result r = fitFromKernel(
        [&](Decomposition& d) -> KernelModel& {
            d.Xp = engine.products->releaseAllSamples(engine.allSamplesSubset);
            return engine.allSamples;
        },
        X, Y, xWeights, yWeight, yWeights, A, centerMethod, scaleMethod, algorithm, control, fit);
    engine = FoldEngine();
    return r;
}

Result fitFromKernel(const std::function<KernelModel&(Decomposition&)>& source, const arma::mat& X,
                     const arma::mat& Y, const arma::rowvec& xWeights, double yWeight, const arma::rowvec& yWeights,
                     arma::uword A, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, PLS1_NoCV& fit,
                     bool inTeam)
{
    try {
        // Every large product below runs on the library's threads; BLAS
        // threads spinning beside them would only take their cores.
        VLT::detail::SingleThreadedBlas finalBlas;
        Decomposition d;
        decomposeFromKernel(source(d), Y, yWeight, d);
        const Result r = finishFit(X, Y, xWeights, yWeights, A, centerMethod, scaleMethod, algorithm,
                                   centerMethod == CDataPretreat::Center_Mean, d, fit, &control, inTeam);
        return r == Success || r == Stopped ? r : Failed;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
}

VLT::detail::RunThreads crossValidationThreads(const Folds& folds, arma::uword n, arma::uword p, arma::uword A,
                                               CDataPretreat::CenterMethod centerMethod,
                                               CDataPretreat::ScaleMethod scaleMethod)
{
    using VLT::detail::FoldCrossProducts;
    const double work = pls1RunWork(n, p, A), largestCall = static_cast<double>(n) * static_cast<double>(p);
    if (folds.leavesOneOut() && takesLeaveOneOut(n, p, centerMethod, scaleMethod))
        return VLT::detail::RunThreads(work, largestCall);
    const bool scaled = scaleMethod == CDataPretreat::Scale_Std || scaleMethod == CDataPretreat::Scale_SqrtStd;
    // Tall unscaled folds on the cross-products, where their left-out rows
    // (2 n p A, the step the fit's diagnostics follow in size) earn three
    // threads or more. Below that the steps stay on one or two threads,
    // which save less than the team's waking costs over the run's many
    // regions (1000 x 200 at 10 components, 1000 x 500 at 10: no gain).
    const bool tallTeam = !scaled
        && VLT::threadsFor(2.0 * static_cast<double>(n) * static_cast<double>(p) * static_cast<double>(A)) >= 3;
    if (VLT::detail::gFoldCrossProducts.load() && FoldCrossProducts::handles(centerMethod, scaleMethod)
        && FoldCrossProducts::fits(n, folds.size())
        && (tallTeam || FoldCrossProducts::prefersSampleSpace(n, p, folds.size(), scaled)))
        return VLT::detail::RunThreads(work, largestCall);
    return VLT::detail::RunThreads(VLT::detail::WholeRun{}, work, largestCall);
}

Result runPLS1Folds(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                    const Folds& folds, arma::uword A,
                    CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                    bool withAllSamples, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                    ProgressCallback callback, void* user, void (*hook)(unsigned int), FoldTables& s,
                    FoldEngine& engine)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = folds.size();
    const bool keepX = gCalculate_x_residual.load();
    const bool products = VLT::detail::gFoldCrossProducts.load()
        && VLT::detail::FoldCrossProducts::handles(centerMethod, scaleMethod);
    // Leave-one-out from down-dates of one cross-product, where the engine's
    // membership table would not fit or would cost more.
    if (folds.leavesOneOut() && takesLeaveOneOut(X, xWeights, centerMethod, scaleMethod)) {
        const Result r = runPLS1LeaveOneOut(X, Y, xWeights, yWeight, folds, A, centerMethod, scaleMethod,
                                            withAllSamples, title, control, callback, user, hook, s, engine);
        if (r == Failed)
            reportVanishedComponent(title, callback, user);
        return r;
    }
    allocateTables(s, n, p, A, keepX);
    engine = FoldEngine();

    if (products && VLT::detail::FoldCrossProducts::fits(n, K)) {
        std::vector<KernelModel> models;
        FoldProgress progress(static_cast<int>(K), title, control, callback, user);
        // The small products between the engine's passes stay on this thread
        // too, so that the models are the same for any number of threads;
        // the passes themselves run on the library's threads.
        VLT::detail::SingleThreadedBlas blas;
        try {
            // A last subset of all samples gives the final model from the
            // same passes and the same working copy.
            arma::mat train(n, K + (withAllSamples ? 1 : 0), arma::fill::ones);
            for (arma::uword k = 0; k < K; ++k)
                train.submat(folds.test(k), arma::uvec{k}).zeros();
            {
                // The working copy and the subsets' sums (and squares, when scaled).
                VLT::detail::StepThreads step(static_cast<double>(n) * static_cast<double>(p)
                                              * (1.0 + 2.0 * static_cast<double>(train.n_cols)));
                engine.products = std::make_unique<VLT::detail::FoldCrossProducts>(
                    X, xWeights, centerMethod, scaleMethod, train, [&control] { return VLT::stopRequested(control); });
            }
            if (control.stop.load())
                return Stopped;
            KernelUse use;
            use.lazyFolds = true;
            if (kernelPLS1(*engine.products, Y.col(0) * yWeight, A, control, models, use) == Stopped)
                return Stopped;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            reportVanishedComponent(title, callback, user);
            return Failed;
        }
        const Result r = projectKernelFolds(X, Y, xWeights, yWeight, folds, A, centerMethod, scaleMethod, keepX,
                                            control, progress, hook, models, *engine.products, s);
        if (r == Failed)
            reportVanishedComponent(title, callback, user);
        if (r != Success)
            return r;
        if (withAllSamples) {
            engine.allSamplesSubset = K;
            engine.allSamples = std::move(models[K]);
        }
        return control.stop.load() ? Stopped : Success;
    }

    // Each fold keeps its share of the per-variable sums in its own slot and
    // the slots are added in fold order, so the sums do not depend on the
    // number of threads.
    const arma::uword batch = VLT::detail::foldBatch(K);
    arma::field<arma::mat> shares(keepX ? 0 : batch);
    const Result r = VLT::detail::runFolds(
        K, batch, title, control, callback, user,
        [&](arma::uword k) {
            if (hook)
                hook(static_cast<unsigned int>(k));
            arma::mat dummy;
            return plainFold(X, Y, xWeights, yWeight, folds.train(k), folds.test(k), A, centerMethod, scaleMethod,
                             keepX, control, s, keepX ? dummy : shares(k % batch));
        },
        [&](arma::uword k) {
            if (!keepX) s.xVar += shares(k % batch);
        });
    if (r == Failed)
        reportVanishedComponent(title, callback, user);
    return r;
}

void reportVanishedComponent(const std::string& title, ProgressCallback callback, void* user)
{
    Gfun::ReportMessage(title,
                        VeltraneDllLanguage::Instance()->getString("A component could not be formed: its scores or loadings vanish on these "
                                        "data. The data hold fewer components than asked, or the response does not "
                                        "vary; choose fewer components."),
                        callback, user);
}

arma::mat summariseX(FoldTables& s, bool keepX)
{
    const arma::uword A = s.xVar.n_rows - 1;
    const double nd = static_cast<double>(s.xSample.n_rows), pd = static_cast<double>(s.xVar.n_cols);
    if (keepX) {
        for (arma::uword a = 0; a <= A; ++a) {
            s.xVar.row(a) = arma::sum(arma::square(s.xRes(a)), 0) / nd;
            s.xSample.col(a) = arma::sum(arma::square(s.xRes(a)), 1) / pd;
        }
    }
    arma::mat xTotal(A + 1, 1);
    for (arma::uword a = 0; a <= A; ++a)
        xTotal(a) = arma::accu(s.xVar.row(a)) / pd;
    return xTotal;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
