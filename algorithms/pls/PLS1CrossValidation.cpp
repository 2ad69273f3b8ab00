#include "PLS1CrossValidation.h"

#include "PLS1Decomposition.h"
#include "PLS1Diagnostics.h"
#include "PLS1Fit.h"
#include "PLS1KernelFolds.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

// RAII for the run's OpenMP lock.
class RunLock
{
public:
    RunLock() { omp_init_lock(&m_lock); }
    ~RunLock() { omp_destroy_lock(&m_lock); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    void lock() { omp_set_lock(&m_lock); }
    void unlock() { omp_unset_lock(&m_lock); }

private:
    omp_lock_t m_lock;
};

// Each fold is announced before its work and reported when done, in the
// order the folds finish, as the progress callback expects.
class FoldProgress
{
public:
    FoldProgress(int total, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                 ProgressCallback callback, void* user)
        : m_total(total), m_title(title), m_control(control), m_callback(callback), m_user(user),
          m_records(static_cast<std::size_t>(total), nullptr)
    {
    }

    // false when the run was stopped before the fold.
    bool begin(arma::uword k)
    {
        m_lock.lock();
        const bool isFirst = m_first;
        m_first = false;
        const int current = m_counter;
        m_lock.unlock();
        m_records[k] = gMsgDataPool.getNextOne();
        if (Gfun::CheckCancleOrPause(current, m_total, m_title, !isFirst, *m_records[k], m_control, m_callback,
                                     m_user) == Stopped) {
            m_stopped = true;
            return false;
        }
        return true;
    }

    void end(arma::uword k)
    {
        m_lock.lock();
        const int done = ++m_counter;
        m_lock.unlock();
        Gfun::ReportStepMsg(done, m_total, m_title, true, *m_records[k], m_control, m_callback, m_user);
    }

    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped.load(); }

private:
    const int m_total;
    const std::string& m_title;
    const VLT_VeltraneDLL_Control_Data& m_control;
    ProgressCallback m_callback;
    void* m_user;
    std::vector<VLT_VeltraneDLL_CallBackFun_Data*> m_records;
    RunLock m_lock;
    int m_counter = 0;
    bool m_first = true;
    std::atomic<bool> m_stopped{false};
};

struct Fold
{
    arma::uvec train, test;
};

// What every fold writes: the rows of its own test samples, and (while the
// residual matrices are not kept) its share of the per-variable sums.
struct SharedTables
{
    arma::mat scores, t2, leverage;      // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p
    arma::mat xSample;                   // n x (A + 1)
    arma::cube yRes;                     // n x 1 x (A + 1)
    arma::cube pred;                     // n x 1 x A
};

// What the projection needs of a fold model, from either decomposition.
struct FoldModelView
{
    const arma::mat& Wstar;   // p x A
    const arma::mat& P;       // p x A
    arma::vec q;              // A
    double yCent;
    arma::vec scoreVariance;  // A  of the calibration scores
};

// Scores, T2, leverage and the response side of one fold's left-out samples,
// from their scores Tt on the fold model.
void foldResponses(const arma::mat& Tt, arma::uword p, const arma::mat& Y, double yWeight, const Fold& fold,
                   const FoldModelView& fm, bool meanCentred, SharedTables& s)
{
    const arma::uword A = Tt.n_cols;
    const arma::uword nk = fold.train.n_elem;
    s.scores.rows(fold.test) = Tt;
    // Score scale, T2 and leverage exactly as the fit defines them for its calibration.
    const double dof = static_cast<double>(std::min(nk, p)) - (meanCentred ? 1.0 : 0.0);
    const double levDof = static_cast<double>(nk) - (meanCentred ? 1.0 : 0.0);
    const arma::vec scale = detail::serialSqrt(arma::vec(fm.scoreVariance * dof));
    const arma::mat T2 = detail::hotellingT2(Tt, scale, A, dof);
    s.t2.rows(fold.test) = T2;
    s.leverage.rows(fold.test) = T2 / levDof + detail::leverageConstant(nk);

    arma::vec F = Y.col(0).eval().elem(fold.test) * yWeight - fm.yCent;
    arma::vec yhat(fold.test.n_elem, arma::fill::value(fm.yCent));
    s.yRes.slice(0).rows(fold.test) = F;
    for (arma::uword a = 1; a <= A; ++a) {
        F -= Tt.col(a - 1) * fm.q(a - 1);
        yhat += Tt.col(a - 1) * fm.q(a - 1);
        // Predictions in the units of the caller's y.
        s.pred.slice(a - 1).rows(fold.test) = yhat / yWeight;
        s.yRes.slice(a).rows(fold.test) = F;
    }
}

// Projects the left-out samples of one fold, E (already pretreated as the fold
// model's calibration samples), onto the fold model.
void projectFold(arma::mat E, arma::uword n, const arma::mat& Y, double yWeight, const Fold& fold,
                 const FoldModelView& fm, bool meanCentred, bool keepX, SharedTables& s, arma::mat& xVarShare)
{
    const arma::uword A = fm.Wstar.n_cols, p = E.n_cols;
    const arma::mat Tt = E * fm.Wstar;
    foldResponses(Tt, p, Y, yWeight, fold, fm, meanCentred, s);
    for (arma::uword a = 0; a <= A; ++a) {
        if (a > 0)
            E -= Tt.col(a - 1) * fm.P.col(a - 1).t();
        if (keepX) {
            s.xRes(a).rows(fold.test) = E;
        } else {
            xVarShare.row(a) = arma::sum(arma::square(E), 0) / static_cast<double>(n);
            s.xSample.submat(fold.test, arma::uvec{a}) = arma::sum(arma::square(E), 1) / static_cast<double>(p);
        }
    }
}

// Fixed pieces of each fold's left-out samples for the kernel path: ten
// folds on eight threads would leave most threads idle in a second round.
struct Chunk
{
    arma::uword fold, begin, end;   // positions in the fold's test rows
};

std::vector<Chunk> projectionChunks(const std::vector<Fold>& folds, arma::uword p, arma::uword A)
{
    const arma::uword K = folds.size();
    // The chunks' per-variable sums stay within 32 MB.
    const arma::uword cap = std::max<arma::uword>(K, (arma::uword(1) << 22) / ((A + 1) * p));
    const arma::uword perFold = std::max<arma::uword>(1, cap / K);
    std::vector<Chunk> out;
    for (arma::uword k = 0; k < K; ++k) {
        const arma::uword nk = folds[k].test.n_elem;
        const arma::uword chunks = std::clamp<arma::uword>(nk / 64, 1, perFold);
        for (arma::uword c = 0; c < chunks; ++c)
            out.push_back({k, nk * c / chunks, nk * (c + 1) / chunks});
    }
    return out;
}

template <typename Record>
void copyCalibration(PLS1_NoCV& f, Record& m)
{
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale);
    m.yCent = std::move(f.yCent);
    m.xScores = std::move(f.xScores); m.xLoadings = std::move(f.xLoadings);
    m.yScores = std::move(f.yScores); m.yLoadings = std::move(f.yLoadings);
    m.LoadingWeights = std::move(f.LoadingWeights);
    m.HotellingT2 = std::move(f.HotellingT2); m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.SampleLeverage = std::move(f.SampleLeverage); m.VariableLeverage = std::move(f.VariableLeverage);
    m.vEigVal = std::move(f.vEigVal);
    m.xResiduals = std::move(f.xResiduals);
    m.xTotalResiduals = std::move(f.xTotalResiduals); m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xSampleResiduals = std::move(f.xSampleResiduals); m.xDModX = std::move(f.xDModX);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.yResiduals = std::move(f.yResiduals); m.yTotalResiduals = std::move(f.yTotalResiduals);
    m.yVariableResiduals = std::move(f.yVariableResiduals); m.ySampleResiduals = std::move(f.ySampleResiduals);
    m.yDModY = std::move(f.yDModY);
    m.YPredicted = std::move(f.YPredicted); m.YPredictedError = std::move(f.YPredictedError);
    m.StudentizedResiduals = std::move(f.StudentizedResiduals);
    m.RMSE_Calibration = std::move(f.RMSE_Calibration);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(f.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(f.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(f.explained_Y_SampleVariance);
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.X_pretreat = std::move(f.X_pretreat); m.y_pretreat = std::move(f.y_pretreat);
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.regcoef_original_all = std::move(f.regcoef_original_all);
    m.regcoef_original = std::move(f.regcoef_original);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.tpscores = std::move(f.tpscores); m.tploadings = std::move(f.tploadings); m.SR = std::move(f.SR);
    m.SST = std::move(f.SST); m.SSR = std::move(f.SSR); m.SSE = std::move(f.SSE);
    m.RMSEF = std::move(f.RMSEF); m.R2 = std::move(f.R2);
}

arma::mat toMat(const arma::cube& c, arma::uword slice) { return c.slice(slice); }

} // namespace

Result pls(const arma::mat& X, const arma::mat& Y,
           const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS1_Model& model, int ncomp,
           CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
           const arma::Col<unsigned int>& cvIndex,
           CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
           PLS_Algorithm algorithm,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = PLS1_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols != 1 || ncomp < 1
        || cvIndex.n_elem != n || yWeights.n_elem != 1)
        return BadInput;

    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return BadInput;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});
    std::vector<Fold> folds(K);
    for (arma::uword k = 0; k < K; ++k) {
        folds[k].train = arma::find(cvIndex != labels(k));
        folds[k].test = arma::find(cvIndex == labels(k));
        // Every fold model must hold the A components the shared tables have.
        if (folds[k].train.n_elem <= A)
            return BadInput;
    }

    const bool keepX = gCalculate_x_residual.load();
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const double yWeight = yWeights(0);
    SharedTables s;
    s.scores.zeros(n, A); s.t2.zeros(n, A); s.leverage.zeros(n, A);
    if (keepX) {
        s.xRes.set_size(A + 1);
        for (arma::uword a = 0; a <= A; ++a) s.xRes(a).zeros(n, p);
    }
    s.xVar.zeros(A + 1, p);
    s.xSample.zeros(n, A + 1);
    s.yRes.zeros(n, 1, A + 1);
    s.pred.zeros(n, 1, A);

    // Every fold model at once from cross-products, when the pretreatment
    // follows from sums and the residual matrices are not kept; the folds
    // below then only project their left-out samples.
    // BLAS stays on the calling thread for any thread count, so that the fold
    // results are the same whether the folds run on one thread or on many;
    // the cross-product engine runs its large products on the library's threads.
    auto blas = std::make_unique<VLT::detail::SingleThreadedBlas>();
    std::unique_ptr<VLT::detail::FoldCrossProducts> engine;
    std::vector<detail::KernelModel> kernelModels;
    if (!keepX && VLT::detail::FoldCrossProducts::handles(centerMethod, scaleMethod)
        && VLT::detail::FoldCrossProducts::fits(n, K)) {
        try {
            // A last subset of all samples gives the final model from the
            // same passes and the same working copy.
            arma::mat train(n, K + 1, arma::fill::ones);
            for (arma::uword k = 0; k < K; ++k)
                train.submat(folds[k].test, arma::uvec{k}).zeros();
            engine = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centerMethod, scaleMethod, train);
            if (detail::kernelPLS1(*engine, Y.col(0) * yWeight, A, control.stop, kernelModels, true) == Stopped)
                return Stopped;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
    }

    const std::string title = VeltraneDllLanguage::Instance()->getString("PLS-CV");
    const int threads = openmpThreadCount();
    FoldProgress progress(static_cast<int>(K), title, control, callback, user);
    std::atomic<bool> okFlag{true}, memoryFlag{false};
    auto fail = [&](bool memory) {
        if (memory) memoryFlag = true;
        okFlag = false;
    };
    if (engine) {
        // Fixed chunks of the folds' left-out rows, each deflated block by
        // block while the block is in cache; the per-variable sums are kept
        // per chunk and added in chunk order, whatever the number of threads.
        const std::vector<Chunk> chunks = projectionChunks(folds, p, A);
        const arma::uword rowsPerBlock = std::clamp<arma::uword>(32768 / p, 4, 256);
        std::vector<std::atomic<arma::uword>> left(K);
        for (const Chunk& c : chunks) ++left[c.fold];
        std::vector<std::once_flag> started(K);
        // One matrix per chunk rather than one block: each stays on the
        // heap the process keeps, where one large block would be fresh pages.
        arma::field<arma::mat> colSquares(chunks.size());
        const long long count = static_cast<long long>(chunks.size());
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
        for (long long cc = 0; cc < count; ++cc) {
            const Chunk& chunk = chunks[static_cast<std::size_t>(cc)];
            const arma::uword k = chunk.fold;
            if (!okFlag.load() || progress.stopped())
                continue;
            try {
                detail::KernelModel& km = kernelModels[k];
                // The first chunk of a fold announces it and, for wide data,
                // brings its model into variable space.
                std::call_once(started[k], [&] {
                    if (progress.begin(k))
                        detail::variableSpace(*engine, k, km);
                });
                if (progress.stopped())
                    continue;
                arma::mat& cols = colSquares(static_cast<arma::uword>(cc));
                cols.zeros(p, A + 1);
                arma::mat rowSquares;
                for (arma::uword r0 = chunk.begin; r0 < chunk.end; r0 += rowsPerBlock) {
                    const arma::uvec rows = folds[k].test.subvec(r0, std::min(chunk.end, r0 + rowsPerBlock) - 1);
                    arma::mat E = engine->pretreatedRows(k, rows);
                    const arma::mat Tt = E * km.Wstar;
                    s.scores.rows(rows) = Tt;
                    rowSquares.zeros(rows.n_elem, A + 1);
                    detail::deflateAndSquare(E, Tt, km.P, 0, rowSquares, cols);
                    s.xSample.rows(rows) = rowSquares / static_cast<double>(p);
                }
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
        if (okFlag.load() && !progress.stopped()) {
            for (arma::uword c = 0; c < colSquares.n_elem; ++c)
                s.xVar += colSquares(c).t();
            s.xVar /= static_cast<double>(n);
            for (arma::uword k = 0; k < K; ++k) {
                const detail::KernelModel& km = kernelModels[k];
                foldResponses(s.scores.rows(folds[k].test), p, Y, yWeight, folds[k],
                              FoldModelView{km.Wstar, km.P, km.q, km.yCent, km.scoreVariance()}, meanCentred, s);
            }
        }
    } else {
        // Folds run in batches; each fold keeps its share of the per-variable
        // sums in its own slot and the slots are added in fold order after
        // the batch, so the sums do not depend on the number of threads.
        const arma::uword batch = std::min<arma::uword>(K, static_cast<arma::uword>(4 * threads));
        arma::field<arma::mat> shares(keepX ? 0 : batch);
        for (arma::uword b0 = 0; b0 < K && okFlag.load() && !progress.stopped(); b0 += batch) {
            const arma::uword b1 = std::min(K, b0 + batch);
            const long long first = static_cast<long long>(b0), last = static_cast<long long>(b1);
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
            for (long long kk = first; kk < last; ++kk) {
                const arma::uword k = static_cast<arma::uword>(kk);
                if (!okFlag.load() || !progress.begin(k))
                    continue;
                try {
                    // The fold needs only the decomposition of its training
                    // samples, not the calibration diagnostics of a full fit.
                    const Fold& fold = folds[k];
                    arma::mat dummy;
                    arma::mat& share = keepX ? dummy : shares(k - b0);
                    if (!keepX) share.set_size(A + 1, p);
                    detail::Decomposition fm;
                    if (detail::decompose(X, Y, &fold.train, xWeights, yWeight, A, centerMethod, scaleMethod, fm)
                        != Success) {
                        fail(false);
                        continue;
                    }
                    if (control.stop.load()) {
                        progress.stop();
                        continue;
                    }
                    arma::mat Et = X.rows(fold.test);
                    Et.each_row() %= xWeights;
                    Et.each_row() -= fm.xCent;
                    Et.each_row() /= fm.xScale;
                    projectFold(std::move(Et), n, Y, yWeight, fold,
                                FoldModelView{fm.Wstar, fm.P, fm.Q.col(0), fm.yCent(0),
                                              arma::vec(arma::var(fm.T, 0, 0).t())},
                                meanCentred, keepX, s, share);
                    progress.end(k);
                } catch (const std::bad_alloc&) {
                    fail(true);
                } catch (...) {
                    fail(false);
                }
            }
            if (!keepX && okFlag.load() && !progress.stopped())
                for (arma::uword k = b0; k < b1; ++k)
                    s.xVar += shares(k - b0);
        }
    }
    blas.reset();
    detail::KernelModel finalModel;
    if (engine) {
        finalModel = std::move(kernelModels[K]);
        kernelModels.clear();
    }
    if (progress.stopped() || control.stop.load())
        return Stopped;
    if (!okFlag.load())
        return memoryFlag.load() ? OutOfMemory : Failed;

    // Cross-validation statistics.
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    if (keepX) {
        for (arma::uword a = 0; a <= A; ++a) {
            s.xVar.row(a) = arma::sum(arma::square(s.xRes(a)), 0) / nd;
            s.xSample.col(a) = arma::sum(arma::square(s.xRes(a)), 1) / pd;
        }
    }
    arma::mat yVar(A + 1, 1), ySample(n, A + 1), xTotal(A + 1, 1);
    for (arma::uword a = 0; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        yVar(a) = arma::accu(arma::square(r)) / nd;
        ySample.col(a) = arma::square(r);
        xTotal(a) = arma::accu(s.xVar.row(a)) / pd;
    }
    const arma::vec y = Y.col(0);
    arma::cube predErr(n, 1, A);
    arma::mat rmsecv(A, 1), q2(A, 1);
    // Reference sum of squares of Q2: every sample's response minus the centre
    // of its own fold model, about its mean (in the caller's units of y).
    const arma::vec e0 = toMat(s.yRes, 0) / yWeight;
    const double ss0 = arma::accu(arma::square(e0 - arma::mean(e0)));
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec e = y - toMat(s.pred, a);
        predErr.slice(a) = e;
        const double press = arma::accu(arma::square(e));
        rmsecv(a) = std::sqrt(press / nd);
        q2(a) = 1.0 - press / ss0;
    }
    arma::uword best = 0;
    for (arma::uword a = 1; a < A; ++a)
        if (q2(a) > q2(best) || (std::isnan(q2(best)) && !std::isnan(q2(a))))
            best = a;
    arma::cube studentized(n, 1, A);
    for (arma::uword a = 1; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        studentized.slice(a - 1) = (r - arma::mean(r)) / arma::stddev(r, 1) 
                                    / detail::serialSqrt(arma::vec(1.0 - s.leverage.col(a - 1)));
    }

    // Final model on all samples.
    PLS1_NoCV fin;
    if (engine) {
        try {
            // Every large product below runs on the library's threads; BLAS
            // threads spinning beside them would only take their cores.
            VLT::detail::SingleThreadedBlas finalBlas;
            detail::Decomposition d;
            detail::decomposeFromKernel(*engine, K, finalModel, Y, yWeight, d);
            engine.reset();
            if (detail::finishFit(X, Y, xWeights, yWeights, A, centerMethod, scaleMethod, algorithm,
                                  centerMethod == CDataPretreat::Center_Mean, d, fin) != Success)
                return Failed;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
    } else if (pls(X, Y, xWeights, yWeights, fin, static_cast<int>(A), centerMethod, scaleMethod, algorithm)
               != Success) {
        return Failed;
    }

    arma::mat diag(A, 12);
    const double sdY = arma::stddev(y);
    for (arma::uword a = 0; a < A; ++a) {
        const detail::ErrorFigures cal = detail::errorFigures(toMat(fin.YPredicted, a), y);
        const detail::ErrorFigures cv = detail::errorFigures(toMat(s.pred, a), y);
        diag.row(a) = arma::rowvec{fin.R2Y(a), q2(a), fin.RMSE_Calibration(a), rmsecv(a), cal.sd, cv.sd,
                                   nd * rmsecv(a) * rmsecv(a), sdY / cv.sd, cv.bias, cv.slope, cv.offset,
                                   cv.correlation};
    }

    PLS1_Model m;
    m.CenterMethod = centerMethod;
    m.ScaleMethod = scaleMethod;
    m.CVType = cvType;
    m.KFold = kFold;
    m.StartSample = startSample;
    m.cvIndex = cvIndex;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.xWeights = xWeights;
    m.yWeights = yWeights;
    copyCalibration(fin, m);

    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    if (keepX) m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = xTotal;
    m.xVariableResidualsValidation = s.xVar;
    m.xSampleResidualsValidation = s.xSample;
    m.xDModXValidation = detail::distanceToModel(s.xSample);
    m.xSample_Q_ResidualsValidation = s.xSample * pd;
    m.yResidualsValidation = std::move(s.yRes);
    m.yTotalResidualsValidation = yVar;
    m.yVariableResidualsValidation = yVar;
    m.ySampleResidualsValidation = ySample;
    m.yDModYValidation = detail::distanceToModel(ySample);
    m.YPredictedValidation = std::move(s.pred);
    m.YPredictedErrorValidation = std::move(predErr);
    m.StudentizedResidualsValidation = std::move(studentized);
    m.RMSE_Validation = rmsecv;
    m.explained_X_TotalVarianceValidation = detail::explainedPercent(xTotal, 0);
    m.explained_X_VariableVarianceValidation = detail::explainedPercent(s.xVar, 0);
    m.explained_X_SampleVarianceValidation = detail::explainedPercent(s.xSample, 1);
    m.explained_Y_TotalVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_VariableVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_SampleVarianceValidation = detail::explainedPercent(ySample, 1);
    m.PredictionDiagnostics = std::move(diag);
    m.Q2X.zeros(A, 1);
    m.Q2Y = q2;
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2(best)));
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    model = std::move(m);
    return Success;
}

} // namespace PLS1
} // namespace VLT
