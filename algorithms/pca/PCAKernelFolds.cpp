#include "PCAKernelFolds.h"

#include "PCADiagnostics.h"

#include "core/Gemm.h"
#include "core/BlasThreads.h"
#include "core/BlockKrylov.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"
#include "core/PartialEigen.h"
#include "core/ReleaseAside.h"
#include "pca/PCA_SVD.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace VLT {
namespace PCA {
namespace detail {

namespace {

// A fold's covariance is applied without being formed when p is this many
// block widths or more: about the work of forming it, at the few blocks the
// iteration from all samples' eigenvectors takes.
constexpr arma::uword Implicit = 24;

// Memory the folds' models may hold side by side, in p x p matrices. Not
// drawn from the number of threads: which route a fold takes sets its
// numbers, and they do not hang on the threads.
constexpr double SideBySide = 10.0;

arma::mat trainMembership(arma::uword n, const VLT::detail::Folds& folds, bool allSamples)
{
    arma::mat train(n, folds.size() + (allSamples ? 1 : 0), arma::fill::ones);
    for (arma::uword k = 0; k < folds.size(); ++k)
        train.submat(folds.test(k), arma::uvec{k}).zeros();
    return train;
}


// check, remembering in halt that it said stop; from then on it says so at
// once, on every thread.
CheckPoint haltOnce(const CheckPoint& check, std::atomic<bool>& halt)
{
    return [&check, &halt] {
        if (!halt.load() && check && check())
            halt = true;
        return halt.load();
    };
}

// G M for a square G and a wide M over fixed tiles of G's rows, each a whole
// product on one thread: the same numbers for any number of threads. Under
// SingleThreadedBlas; check is called before every tile.
arma::mat byRowTiles(const arma::mat& G, const arma::mat& M, const CheckPoint& check)
{
    const arma::uword p = G.n_rows, m = M.n_cols, tile = 256;
    arma::mat out(p, m);
    const long long tiles = static_cast<long long>((p + tile - 1) / tile);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long t = 0; t < tiles; ++t) try {
        if (check())
            continue;
        const arma::uword r0 = static_cast<arma::uword>(t) * tile, rows = std::min(tile, p - r0);
        VLT::detail::gemm("N", "N", rows, m, G.n_cols, G.memptr() + r0, p, M.memptr(), M.n_rows, 0.0,
                          out.memptr() + r0, p);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return out;
}

// rows_k' (rows_k V_k) for every fold k given, over fixed tiles of the
// rows and then of the columns on the library's threads, each tile a whole
// product on one thread: the folds need not wait on the slowest of them, and
// the numbers do not depend on the number of threads. Under
// SingleThreadedBlas.
std::vector<arma::mat> downdateProducts(const std::vector<const arma::mat*>& rows,
                                        const std::vector<const arma::mat*>& V, const CheckPoint& check)
{
    const arma::uword F = rows.size(), tile = 256;
    std::vector<arma::mat> scores(F), out(F);
    std::vector<std::pair<arma::uword, arma::uword>> rowTiles, columnTiles;
    for (arma::uword f = 0; f < F; ++f) {
        scores[f].set_size(rows[f]->n_rows, V[f]->n_cols);
        out[f].zeros(rows[f]->n_cols, V[f]->n_cols);
        if (rows[f]->n_rows == 0)
            continue;
        for (arma::uword r0 = 0; r0 < rows[f]->n_rows; r0 += tile)
            rowTiles.emplace_back(f, r0);
        for (arma::uword c0 = 0; c0 < rows[f]->n_cols; c0 += tile)
            columnTiles.emplace_back(f, c0);
    }
    const long long RT = static_cast<long long>(rowTiles.size()), CT = static_cast<long long>(columnTiles.size());
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
    {
#pragma omp for schedule(dynamic)
        for (long long t = 0; t < RT; ++t) try {
            if (check())
                continue;
            const arma::uword f = rowTiles[t].first, r0 = rowTiles[t].second;
            const arma::mat& R = *rows[f];
            const arma::uword rb = std::min(tile, R.n_rows - r0);
            VLT::detail::gemm("N", "N", rb, V[f]->n_cols, R.n_cols, R.memptr() + r0, R.n_rows, V[f]->memptr(),
                              V[f]->n_rows, 0.0, scores[f].memptr() + r0, R.n_rows);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(dynamic)
        for (long long t = 0; t < CT; ++t) try {
            if (check())
                continue;
            const arma::uword f = columnTiles[t].first, c0 = columnTiles[t].second;
            const arma::mat& R = *rows[f];
            const arma::uword cb = std::min(tile, R.n_cols - c0);
            VLT::detail::gemm("T", "N", cb, V[f]->n_cols, R.n_rows, R.colptr(c0), R.n_rows, scores[f].memptr(),
                              R.n_rows, 0.0, out[f].memptr() + c0, R.n_cols);
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
    return out;
}

// A copy of G by blocks of columns, check before each: a pass over a large
// matrix, bound by memory bandwidth where many run side by side. False once
// check said stop.
bool copyByColumns(const arma::mat& G, arma::mat& C, const CheckPoint& check)
{
    C.set_size(G.n_rows, G.n_cols);
    const arma::uword columns = std::max<arma::uword>(1, (arma::uword(1) << 20) / std::max<arma::uword>(1, G.n_rows));
    for (arma::uword c0 = 0; c0 < G.n_cols; c0 += columns) {
        if (check())
            return false;
        const arma::uword c1 = std::min(G.n_cols, c0 + columns);
        std::copy(G.colptr(c0), G.colptr(c0) + (c1 - c0) * G.n_rows, C.colptr(c0));
    }
    return true;
}

} // namespace

bool clearOfRounding(const arma::vec& values, double trace, arma::uword n, arma::uword p)
{
    if (values.is_empty())
        return false;
    const double last = values(values.n_elem - 1);
    return last > NegligibleEigenvalue * trace && last > 4.0 * VLT::detail::vanishedShare(n, p) * values(0);
}

bool FoldEigenModels::applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                              CDataPretreat::ScaleMethod scale, arma::uword p,
                              const VLT::detail::Folds& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || algorithm != PCA_SVD
        || !VLT::detail::FoldCrossProducts::handles(center, scale) || folds.empty())
        return false;
    const arma::uword n = folds.samples();
    if (!VLT::detail::FoldCrossProducts::fits(n, folds.size()))
        return false;
    const arma::uword fewest = folds.fewestTrain();
    const bool scaled = scale == CDataPretreat::Scale_SqrtStd || scale == CDataPretreat::Scale_Std;
    return (fewest > p && p <= MaxCrossProductSide) || (!scaled && n <= MaxCrossProductSide);
}

bool FoldEigenModels::fitsAllSamples(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                                     CDataPretreat::ScaleMethod scale, arma::uword n, arma::uword p, arma::uword A)
{
    const arma::uword side = n > p ? p : n;
    return VLT::detail::gFoldCrossProducts.load() && algorithm == PCA_SVD && center == CDataPretreat::Center_Mean
        && VLT::detail::FoldCrossProducts::handles(center, scale) && side <= MaxCrossProductSide && A < side;
}

FoldEigenModels::FoldEigenModels(const arma::mat& X, const arma::rowvec& xWeights,
                                 CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                 const VLT::detail::Folds& folds, arma::uword A,
                                 const CheckPoint& check)
    : m_folds(folds.size()), m_A(A)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool tall = n > p;
    if (m_folds > 0) {
        const arma::uword fewest = folds.fewestTrain();
        m_sampleSpace = !(fewest > p && p <= MaxCrossProductSide);
    } else {
        m_sampleSpace = !tall;
    }
    // The model of all samples shares the folds' cross-products where both
    // work in the same space.
    m_hasAll = fitsAllSamples(PCA_SVD, center, scale, n, p, A) && m_sampleSpace == !tall;
    std::atomic<bool> halt{false};
    const CheckPoint once = haltOnce(check, halt);
    m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, center, scale,
                                                                  trainMembership(n, folds, m_hasAll), once);
    if (halt.load())
        return;
    m_G = m_sampleSpace ? m_products->gram(once) : m_products->crossProduct(once);
    if (m_sampleSpace && m_folds > 0)
        m_shiftScores = m_products->shiftScores();
    m_frobenius = arma::norm(m_G, "fro");
    m_trace = arma::trace(m_G);
    if (halt.load())
        return;
    if (VLT::detail::krylovBlock(A, m_G.n_rows) == 0) {
        // Too small for the iteration: the exact solver on the same product,
        // on one thread as every fold's, so that the numbers do not hang on
        // the threads.
        if (m_hasAll) {
            VLT::detail::SingleThreadedBlas blas;
            arma::mat C = m_G;
            if (!VLT::detail::leadingEigen(C, A, m_values, m_vectors))
                m_hasAll = false;
        }
        return;
    }

    // Every fold's covariance is close to the one of all samples: its leading
    // eigenvectors start each fold's iteration.
    const VLT::detail::KrylovOutcome o =
        VLT::detail::leadingEigenKrylov(m_G, A, arma::mat(), true, once, m_values, m_vectors);
    if (o == VLT::detail::KrylovOutcome::Stopped)
        return;
    if (o == VLT::detail::KrylovOutcome::NotConverged) {
        // A spectrum the iteration does not settle on cheaply: the folds, so
        // alike, go to the exact solver at once, and so does the model of all
        // samples, beside the folds where there are any.
        m_exactAll = true;
        m_values.reset();
        m_vectors.reset();
    }
}

bool FoldEigenModels::solveAllSamples(const CheckPoint& check)
{
    // On one thread, as beside the folds: the same numbers either way.
    VLT::detail::SingleThreadedBlas blas;
    arma::mat C;
    const VLT::detail::ReleaseOnExit releaseC(C);
    if (!copyByColumns(m_G, C, check))
        return false;
    return solveLeading(C, m_A, 0.0, m_values, m_vectors, check);
}

bool FoldEigenModels::solveLeading(arma::mat& C, arma::uword A, double above, arma::vec& values, arma::mat& V,
                                   const CheckPoint& check)
{
    // No gap for the iteration on C: on its inverse shifted past the
    // spectrum first, the exact reduction where that does not settle.
    const VLT::detail::KrylovOutcome o = VLT::detail::leadingEigenShiftInvert(C, A, above, check, values, V);
    if (o == VLT::detail::KrylovOutcome::Stopped)
        return false;
    return o == VLT::detail::KrylovOutcome::Converged || VLT::detail::leadingEigenThroughBand(C, A, values, V, check);
}

bool FoldEigenModels::solveExactly(const CheckPoint& check)
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword K = m_folds, A = m_A;
    const bool all = m_hasAll && m_values.is_empty();
    m_iterated.assign(K, Iterated::None);
    m_foldValues.assign(K, arma::vec());
    m_foldVectors.assign(K, arma::mat());
    m_foldTrace.assign(K, 0.0);
    if (m_sampleSpace || A > z.variables())
        return true;
    // Every fold's vectors kept until it is run would grow with n in
    // leave-one-out: there each fold is solved when it is run.
    const double pd = static_cast<double>(z.variables());
    if (static_cast<double>(K) * pd * static_cast<double>(A) > SideBySide * pd * pd)
        return true;
    // Each decomposition on one thread, all of them side by side; the model
    // of all samples first, as it takes as long as a fold. A fold's
    // covariance is about its share of all samples' one, and so is its
    // largest eigenvalue, which places the fold's shift: estimated once, on
    // one thread too, so that the numbers do not hang on the threads.
    VLT::detail::SingleThreadedBlas blas;
    std::atomic<bool> halt{false};
    const CheckPoint once = haltOnce(check, halt);
    double top = 0.0;
    VLT::detail::largestEigenvalueBound(m_G, top, once);
    if (once())
        return false;
    bool allSolved = true;
    const long long problems = static_cast<long long>(K + (all ? 1 : 0));
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long j = 0; j < problems; ++j) try {
        if (once())
            continue;
        if (all && j == 0) {
            arma::mat C;
            const VLT::detail::ReleaseOnExit releaseC(C);
            if (!copyByColumns(m_G, C, once))
                continue;
            allSolved = solveLeading(C, A, 0.0, m_values, m_vectors, once);
            continue;
        }
        const arma::uword k = static_cast<arma::uword>(j) - (all ? 1 : 0);
        // Folds stopped together each give back a p x p: aside, not one
        // after another under the system's lock on the address space.
        arma::mat C = z.subsetCovariance(k, m_G, once);
        const VLT::detail::ReleaseOnExit releaseC(C);
        if (halt.load())
            continue;
        m_foldTrace[k] = arma::trace(C);
        const double above = m_trace > 0.0 ? top * std::max(m_foldTrace[k], 0.0) / m_trace : 0.0;
        const bool solved = solveLeading(C, A, above, m_foldValues[k], m_foldVectors[k], once);
        if (halt.load())
            continue;
        m_iterated[k] = solved ? Iterated::Converged : Iterated::Failed;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halt.load())
        return false;
    if (!allSolved) {
        m_values.reset();
        m_vectors.reset();
        m_hasAll = false;
    }
    return true;
}

bool FoldEigenModels::iterateFolds(const CheckPoint& check)
{
    if (m_exactAll)
        return solveExactly(check);
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword p = z.variables(), A = m_A, b = VLT::detail::krylovBlock(A, p);
    if (m_sampleSpace || b == 0 || Implicit * b >= p || A > p)
        return true;
    // Side by side every fold holds its basis (a quarter of p wide or
    // twelve blocks, twice over) and keeps its vectors. Leave-one-out has a
    // fold per sample: there that would grow with n, so each fold iterates
    // on its own when it is run, on the thread that runs it.
    const double pd = static_cast<double>(p);
    const double perFold = 2.0 * pd * static_cast<double>(std::min(p, std::max(p / 4, 12 * b) + b))
        + pd * static_cast<double>(A);
    if (static_cast<double>(m_folds) * perFold > SideBySide * pd * pd)
        return true;
    struct Iteration
    {
        bool own = false;
        arma::mat rows, Vd;
        double trace = 0.0;
        std::unique_ptr<VLT::detail::BlockKrylov> it;
        arma::uword offset = 0;
    };
    const arma::uword K = m_folds;
    std::vector<Iteration> folds(K);
    VLT::detail::SingleThreadedBlas blas;
    // Checked before every fold's share of a step, and every tile of G's.
    std::atomic<bool> halt{false};
    const CheckPoint once = haltOnce(check, halt);
    const long long KK = static_cast<long long>(K);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long kk = 0; kk < KK; ++kk) try {
        if (once())
            continue;
        const arma::uword k = static_cast<arma::uword>(kk);
        Iteration& f = folds[k];
        f.rows = z.downdateRows(k, f.own);
        f.trace = arma::sum(z.subsetCovarianceDiagonal(k, m_G, f.rows, f.own));
        f.it = std::make_unique<VLT::detail::BlockKrylov>(p, m_frobenius * std::max(f.trace, 0.0) / m_trace, A,
                                                          m_vectors);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    for (;;) {
        if (once())
            return false;
        // The blocks that G multiplies, side by side.
        std::vector<arma::uword> running;
        arma::uword columns = 0;
        for (arma::uword k = 0; k < K; ++k)
            if (folds[k].it->outcome() == VLT::detail::KrylovOutcome::Running) {
                running.push_back(k);
                folds[k].Vd = z.subsetCovarianceInput(k, folds[k].it->block());
                if (!folds[k].own) {
                    folds[k].offset = columns;
                    columns += folds[k].Vd.n_cols;
                }
            }
        if (running.empty())
            break;
        arma::mat M(p, columns);
        for (arma::uword k : running)
            if (!folds[k].own)
                M.cols(folds[k].offset, folds[k].offset + folds[k].Vd.n_cols - 1) = folds[k].Vd;
        const arma::mat GM = columns > 0 ? byRowTiles(m_G, M, once) : arma::mat();
        M.reset();
        std::vector<const arma::mat*> rows, blocks;
        for (arma::uword k : running) {
            rows.push_back(&folds[k].rows);
            blocks.push_back(&folds[k].Vd);
        }
        const std::vector<arma::mat> RRVd = downdateProducts(rows, blocks, once);
        const long long R = static_cast<long long>(running.size());
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
        for (long long rr = 0; rr < R; ++rr) try {
            if (once())
                continue;
            const arma::uword k = running[static_cast<arma::uword>(rr)];
            Iteration& f = folds[k];
            const arma::uword w = f.Vd.n_cols;
            arma::mat W = f.it->product();
            W = z.subsetCovarianceFinishFrom(
                k, f.own ? arma::mat() : arma::mat(GM.cols(f.offset, f.offset + w - 1)),
                RRVd[static_cast<arma::uword>(rr)], f.own, f.Vd);
            f.it->advance();
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        if (halt.load())
            return false;
    }
    m_iterated.assign(K, Iterated::GaveUp);
    m_foldValues.assign(K, arma::vec());
    m_foldVectors.assign(K, arma::mat());
    m_foldTrace.assign(K, 0.0);
    for (arma::uword k = 0; k < K; ++k)
        if (folds[k].it->outcome() == VLT::detail::KrylovOutcome::Converged) {
            folds[k].it->result(m_foldValues[k], m_foldVectors[k]);
            m_foldValues[k] = m_foldValues[k].head(A);
            m_foldVectors[k] = m_foldVectors[k].cols(0, A - 1);
            m_foldTrace[k] = folds[k].trace;
            m_iterated[k] = Iterated::Converged;
        }
    return true;
}

Result FoldEigenModels::fold(arma::uword k, arma::uword A, bool trainScores, const CheckPoint& check,
                             Decomposition& d) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword side = m_sampleSpace ? z.trainingRows(k).n_elem : z.variables();
    if (A > side)
        return Failed;
    arma::vec lambda;
    arma::mat V, C;
    const VLT::detail::ReleaseOnExit releaseC(C);
    double trace = 0.0;
    std::atomic<bool> halt{false};
    const CheckPoint once = haltOnce(check, halt);
    // A fold whose iteration gave up takes the exact solver.
    const Iterated done = k < m_iterated.size() && A == m_A ? m_iterated[k] : Iterated::None;
    if (done == Iterated::Failed)
        return Failed;
    const bool iterate = done == Iterated::None && !m_exactAll && VLT::detail::krylovBlock(A, side) > 0;
    arma::mat start;
    if (iterate && !m_vectors.is_empty())
        start = m_sampleSpace ? arma::mat(m_vectors.rows(z.trainingRows(k))) : m_vectors;
    VLT::detail::KrylovOutcome o = VLT::detail::KrylovOutcome::NotConverged;
    if (done == Iterated::Converged) {
        lambda = m_foldValues[k];
        V = m_foldVectors[k];
        o = VLT::detail::KrylovOutcome::Converged;
        trace = m_foldTrace[k];
    } else if (iterate && !m_sampleSpace && Implicit * VLT::detail::krylovBlock(A, side) < side) {
        // Large p: the fold's covariance only through its products, G less
        // the left-out samples' share, never formed.
        bool own = false;
        const arma::mat rows = z.downdateRows(k, own);
        trace = arma::sum(z.subsetCovarianceDiagonal(k, m_G, rows, own));
        const VLT::detail::SymmetricProduct times = [&](const arma::mat& Q, arma::mat& W) {
            W = z.subsetCovarianceTimes(k, m_G, rows, own, Q);
        };
        o = VLT::detail::leadingEigenKrylov(times, side, m_frobenius * std::max(trace, 0.0) / m_trace, A, start,
                                            once, lambda, V);
    } else {
        C = m_sampleSpace ? z.subsetKernel(k, m_G, m_shiftScores) : z.subsetCovariance(k, m_G, once);
        if (halt.load())
            return Stopped;
        trace = arma::trace(C);
        if (iterate)
            o = VLT::detail::leadingEigenKrylov(C, A, start, false, once, lambda, V);
    }
    if (o == VLT::detail::KrylovOutcome::Stopped)
        return Stopped;
    if (o == VLT::detail::KrylovOutcome::Converged) {
        lambda = lambda.head(A);
        V = V.cols(0, A - 1);
    } else {
        if (C.is_empty()) {
            C = z.subsetCovariance(k, m_G, once);
            if (halt.load())
                return Stopped;
        }
        // Where the folds go to the exact solver one by one, the one that
        // answers a pause and a stop.
        const bool solved = m_exactAll && !m_sampleSpace
            ? VLT::detail::leadingEigenThroughBand(C, A, lambda, V, once)
            : VLT::detail::leadingEigen(C, A, lambda, V);
        if (halt.load())
            return Stopped;
        if (!solved)
            return Failed;
    }
    if (!clearOfRounding(lambda, trace, z.trainingRows(k).n_elem, z.variables()))
        return Failed;
    VLT::detail::releaseAside(C);
    d.s = arma::sqrt(lambda);
    d.xCent = z.centre(k);
    d.xScale = z.scale(k);
    const arma::uvec rows = z.trainingRows(k);
    if (m_sampleSpace) {
        // X_k = U S P': P = X_k' U / s, and the training scores are U S.
        arma::mat coefficients(z.samples(), A, arma::fill::zeros);
        coefficients.rows(rows) = V.each_row() / d.s.t();
        d.P = z.subsetTransposeTimes(k, coefficients);
        if (trainScores)
            d.T = V.each_row() % d.s.t();
    } else {
        d.P = std::move(V);
        if (trainScores)
            d.T = z.pretreatedRowsTimes(k, rows, d.P);
    }
    orientComponents(d.P, d.T);
    return Success;
}

void FoldEigenModels::responseLoadings(arma::uword k, const arma::vec& y, const Decomposition& d, double& yCent,
                                       arma::vec& q) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uvec rows = z.trainingRows(k);
    yCent = arma::mean(arma::vec(y.elem(rows)));
    arma::mat centred(z.samples(), 1, arma::fill::zeros);
    centred.rows(rows) = y.elem(rows) - yCent;
    // T'y / T'T with T = X_k P and T'T = diag(s^2).
    q = (d.P.t() * z.subsetTransposeTimes(k, centred)) / arma::square(d.s);
}

bool FoldEigenModels::allSamples(bool bTEqualXP, Decomposition& d, const CheckPoint& check)
{
    const arma::uword A = m_A;
    if (m_hasAll && m_products && m_exactAll && m_values.is_empty()) {
        std::atomic<bool> halt{false};
        const bool solved = solveAllSamples(haltOnce(check, halt));
        if (halt.load())
            return false;
        if (!solved)
            m_hasAll = false;
    }
    if (!m_hasAll || !m_products || m_values.n_elem < A
        || !clearOfRounding(m_values.head(A), arma::trace(m_G), m_products->samples(), m_products->variables()))
        return false;
    const arma::uword all = m_folds;
    d.s = arma::sqrt(m_values.head(A));
    d.xCent = m_products->centre(all);
    d.xScale = m_products->scale(all);
    arma::mat Z = m_products->releaseAllSamples(all);
    m_products.reset();
    m_G.reset();
    // As the thin decomposition through the smaller cross-product forms it:
    // the factor from the eigenvectors is exact, the other one is Z (or Z')
    // times it over the singular values.
    if (!m_sampleSpace) {
        d.P = m_vectors.cols(0, A - 1);
        arma::mat ZP = VLT::detail::productByRowBlocks(Z, d.P, check);
        if (bTEqualXP) {
            d.T = std::move(ZP);
            d.scoresAreXpP = true;
        } else {
            ZP.each_row() /= d.s.t();
            d.T = ZP.each_row() % d.s.t();
        }
    } else {
        const arma::mat U = m_vectors.cols(0, A - 1);
        d.P = VLT::detail::transposeProductByColumnBlocks(Z, U);
        d.P.each_row() /= d.s.t();
        d.T = bTEqualXP ? VLT::detail::productByRowBlocks(Z, d.P, check) : arma::mat(U.each_row() % d.s.t());
        d.scoresAreXpP = bTEqualXP;
    }
    d.Xp = std::move(Z);
    m_values.reset();
    m_vectors.reset();
    orientComponents(d.P, d.T);
    return true;
}

} // namespace detail
} // namespace PCA
} // namespace VLT
