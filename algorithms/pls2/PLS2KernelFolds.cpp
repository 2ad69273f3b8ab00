#include "PLS2KernelFolds.h"
#include "PLS2Nipals.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/Gemm.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1LeaveOneOut.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

// Largest p whose p x p cross-products are kept (512 MB each).
constexpr arma::uword MaxVariables = 8192;

// Budget of a batch's side-by-side state, and of the per-chunk sums of one
// pass over the working copy.
constexpr double BatchBytes = 64.0 * 1024 * 1024, ChunkBytes = 48.0 * 1024 * 1024;

// G M over fixed tiles of G's rows, each a whole product on one thread, and
// Z_f' (Z_f V_f) for every fold f given, Z_f the rows of Z in the ranges
// [first, last) of ranges[f], over fixed tiles of rows, each two whole
// products on one thread with the tile still in cache. One team takes both:
// threads done with G's tiles go on to the left-out rows, so the pass that
// waits on memory runs beside the one that computes. The tiles' sums are
// added in tile order, so the numbers do not depend on the number of
// threads. Every tile's matrix is made on the calling thread: the heap the
// process keeps serves the next pass. check before every tile; once it
// says stop the results are incomplete.
using Ranges = std::vector<std::pair<arma::uword, arma::uword>>;

std::vector<arma::mat> foldProducts(const arma::mat& G, const arma::mat& M, arma::mat& GM, const arma::mat& Z,
                                    const std::vector<Ranges>& ranges, const std::vector<const arma::mat*>& V,
                                    const CheckPoint& check)
{
    // A tile of 64 rows stays in cache between its two products.
    const arma::uword n = Z.n_rows, p = Z.n_cols, F = ranges.size(), tile = 64;
    const arma::uword gw = M.n_cols;
    GM.set_size(G.n_rows, gw);
    const long long gTiles = gw == 0 ? 0 : static_cast<long long>((G.n_rows + tile - 1) / tile);
    struct Tile
    {
        arma::uword fold, r0, r1;
    };
    std::vector<Tile> tiles;
    for (arma::uword f = 0; f < F; ++f)
        if (V[f]->n_cols > 0)
            for (const auto& r : ranges[f])
                for (arma::uword r0 = r.first; r0 < r.second; r0 += tile)
                    tiles.push_back({f, r0, std::min(r.second, r0 + tile)});
    std::vector<arma::mat> out(F);
    for (arma::uword f = 0; f < F; ++f)
        out[f].zeros(p, V[f]->n_cols);
    arma::field<arma::mat> sums(tiles.size()), scores(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        sums(t).set_size(p, V[tiles[t].fold]->n_cols);
        scores(t).set_size(tiles[t].r1 - tiles[t].r0, V[tiles[t].fold]->n_cols);
    }
    // Each fold's tile sums are added in tile order, a block of rows at a
    // time: every entry sees the additions in the order of a single pass.
    std::vector<std::vector<arma::uword>> tilesOf(F);
    for (std::size_t t = 0; t < tiles.size(); ++t)
        tilesOf[tiles[t].fold].push_back(static_cast<arma::uword>(t));
    const arma::uword block = 512, blocks = (p + block - 1) / block;
    const long long T = static_cast<long long>(tiles.size()), units = static_cast<long long>(F * blocks);
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
    {
#pragma omp for schedule(dynamic) nowait
        for (long long t = 0; t < gTiles; ++t) try {
            if (check && check())
                continue;
            const arma::uword r0 = static_cast<arma::uword>(t) * tile, rows = std::min(tile, G.n_rows - r0);
            VLT::detail::gemm("N", "N", rows, gw, G.n_cols, G.memptr() + r0, G.n_rows, M.memptr(), M.n_rows, 0.0,
                              GM.memptr() + r0, G.n_rows);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(dynamic)
        for (long long tt = 0; tt < T; ++tt) try {
            if (check && check())
                continue;
            const Tile& t = tiles[static_cast<std::size_t>(tt)];
            const arma::mat& v = *V[t.fold];
            arma::mat& s = scores(static_cast<arma::uword>(tt));
            const arma::uword rows = t.r1 - t.r0, w = v.n_cols;
            VLT::detail::gemm("N", "N", rows, w, p, Z.memptr() + t.r0, n, v.memptr(), p, 0.0, s.memptr(), rows);
            VLT::detail::gemm("T", "N", p, w, rows, Z.memptr() + t.r0, n, s.memptr(), rows, 0.0,
                              sums(static_cast<arma::uword>(tt)).memptr(), p);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(dynamic)
        for (long long u = 0; u < units; ++u) try {
            const arma::uword f = static_cast<arma::uword>(u) / blocks;
            const arma::uword j0 = (static_cast<arma::uword>(u) % blocks) * block, j1 = std::min(p, j0 + block);
            for (arma::uword c = 0; c < out[f].n_cols; ++c) {
                double* o = out[f].colptr(c);
                for (const arma::uword t : tilesOf[f]) {
                    const double* x = sums(t).colptr(c);
                    for (arma::uword j = j0; j < j1; ++j)
                        o[j] += x[j];
                }
            }
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
    return out;
}

// The rows order of X (out(i, :) = X(order(i), :)), and rows of A back in
// the caller's order (row i of A is the caller's row order(i)): a column at
// a time on the library's threads.
arma::mat sortedRows(const arma::mat& X, const arma::uvec& order)
{
    arma::mat out(order.n_elem, X.n_cols);
    const long long p = static_cast<long long>(X.n_cols);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (long long j = 0; j < p; ++j) {
        const double* x = X.colptr(static_cast<arma::uword>(j));
        double* o = out.colptr(static_cast<arma::uword>(j));
        for (arma::uword i = 0; i < order.n_elem; ++i)
            o[i] = x[order(i)];
    }
    return out;
}

void unsortRows(arma::mat& A, const arma::uvec& order)
{
    const long long p = static_cast<long long>(A.n_cols);
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
    {
        arma::vec column;
        try {
            column.zeros(A.n_rows);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(static)
        for (long long j = 0; j < p; ++j) {
            if (carried.failed())
                continue;
            double* a = A.colptr(static_cast<arma::uword>(j));
            for (arma::uword i = 0; i < A.n_rows; ++i)
                column(order(i)) = a[i];
            std::copy(column.begin(), column.end(), a);
        }
    }
    carried.rethrow();
}

} // namespace

namespace {

// What NIPALS on a fold's rows goes on from, where the cross-products handed
// the fold over after a components: those, unless it was the first or the
// first response of the residual was spent (NIPALS's own start decides then).
void handOver(const arma::mat& W, const arma::mat& P, const arma::mat& Cload, arma::uword a, bool responses,
              Taken* taken)
{
    if (!taken)
        return;
    *taken = Taken();
    if (a == 0 || responses)
        return;
    taken->W = W.head_cols(a);
    taken->P = P.head_cols(a);
    taken->C = Cload.head_cols(a);
}

} // namespace

Result foldComponents(DeflatedCrossProduct& EE, arma::mat& S, arma::mat& FF, arma::uword A,
                      const VLT_VeltraneDLL_Control_Data& control, Decomposition& d, const RoundingFloors& floors,
                      Taken* taken)
{
    const arma::uword p = S.n_rows, m = S.n_cols;
    d.W.set_size(p, A);
    d.P.set_size(p, A);
    arma::mat Cload(m, A);
    arma::vec w, pa, c, g;
    for (arma::uword a = 0; a < A; ++a) {
        if (VLT::stopRequested(control))
            return Stopped;
        bool responses = false;
        if (!crossProductComponent(EE, S, FF, w, pa, c, g, nullptr, floors, &responses)) {
            handOver(d.W, d.P, Cload, a, responses, taken);
            return Failed;
        }
        d.W.col(a) = w;
        d.P.col(a) = pa;
        Cload.col(a) = c;
    }
    if (!rotatedWeights(d.W, d.P, d.Wstar))
        return Failed;
    d.Ct = Cload.t();
    return Success;
}

bool FoldKernelModels::applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                               arma::uword n, arma::uword p, const Folds& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || !VLT::detail::FoldCrossProducts::handles(centering, scaling)
        || p > MaxVariables)
        return false;
    const bool downdates = centering == CDataPretreat::Center_Mean && folds.samples() == n && folds.leavesOneOut();
    if (!downdates && !VLT::detail::FoldCrossProducts::fits(n, folds.size()))
        return false;
    // The p x p form pays where the folds have more samples than variables;
    // wide folds keep their own decompositions.
    return folds.fewestTrain() > p;
}

FoldKernelModels::FoldKernelModels(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                   const arma::rowvec& yWeights, CDataPretreat::CenterMethod centering,
                                   CDataPretreat::ScaleMethod scaling, const Folds& folds,
                                   const VLT_VeltraneDLL_Control_Data* control)
    : m_meanCentred(centering == CDataPretreat::Center_Mean)
{
    const arma::uword n = X.n_rows, m = Y.n_cols, K = folds.size();
    // Uncentred folds this far from zero keep fewer digits of the spread in
    // their cross-products than NIPALS on their rows: the rows decide them.
    m_rowsDecide = VLT::detail::FoldCrossProducts::farFromZero(X, xWeights, centering, scaling);
    m_folds = K;
    if (m_rowsDecide)
        return;
    const VLT::CheckPoint check =
        control ? VLT::CheckPoint([control] { return VLT::stopRequested(*control); }) : VLT::CheckPoint();
    const auto stopped = [control] { return control && control->stop.load(); };
    if (m_meanCentred && folds.samples() == n && folds.leavesOneOut()) {
        // One subset of all samples: the working copy, its X'X and the fit
        // on all samples; every fold is down-dated from them.
        m_leaveOneOut = true;
        m_scaled = scaling == CDataPretreat::Scale_Std || scaling == CDataPretreat::Scale_SqrtStd;
        m_sqrtScale = scaling == CDataPretreat::Scale_SqrtStd;
        m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling,
                                                                      arma::mat(n, 1, arma::fill::ones), check);
        if (stopped())
            return;
        m_G = m_products->crossProduct(check);
        if (stopped())
            return;
        m_Y = Y;
        m_Y.each_row() %= yWeights;
        m_leftOut.set_size(K);
        for (arma::uword k = 0; k < K; ++k)
            m_leftOut(k) = folds.test(k)(0);
        const arma::mat& Z = m_products->workingCopy();
        m_sums = arma::sum(Z, 0).t();
        if (m_scaled)
            m_squares = arma::sum(arma::square(Z), 0).t();
        m_yMean = arma::mean(m_Y, 0);
        m_E = m_Y;
        m_E.each_row() -= m_yMean;
        m_g = VLT::detail::transposeProductByColumnBlocks(Z, m_E, check);
        return;
    }
    // Mean-centred, a last subset of all samples serves the fit on all of
    // them: its working copy and X'X are the fit's.
    const arma::uword subsets = K + (m_meanCentred ? 1 : 0);
    // Where the folds' left-out rows cover every sample once, the working
    // copy holds them fold after fold: each fold's are one block of rows,
    // read in place by the products of the folds side by side.
    arma::uword covered = 0;
    for (arma::uword k = 0; k < K; ++k)
        covered += folds.test(k).n_elem;
    const bool sorted = folds.samples() == n && covered == n && K > 1;
    arma::mat train(n, subsets, arma::fill::ones);
    if (sorted) {
        m_order.set_size(n);
        m_first.set_size(K + 1);
        m_first(0) = 0;
        for (arma::uword k = 0; k < K; ++k) {
            m_first(k + 1) = m_first(k) + folds.test(k).n_elem;
            m_order.subvec(m_first(k), m_first(k + 1) - 1) = folds.test(k);
            train.submat(m_first(k), k, m_first(k + 1) - 1, k).zeros();
        }
        m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling, train,
                                                                      check, m_order);
    } else {
        for (arma::uword k = 0; k < K; ++k)
            train.submat(folds.test(k), arma::uvec{k}).zeros();
        m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling, train, check);
    }
    if (stopped())
        return;
    m_G = m_products->crossProduct(check);
    if (stopped())
        return;
    m_Y = sorted ? sortedRows(Y, m_order) : Y;
    m_Y.each_row() %= yWeights;
    // Every fold's X'F from one pass.
    arma::mat Fz(n, K * m, arma::fill::zeros);
    m_yCent.set_size(K, m);
    for (arma::uword k = 0; k < K; ++k) {
        const arma::uvec rows = m_products->trainingRows(k);
        arma::mat F = m_Y.rows(rows);
        m_yCent.row(k) = arma::mean(F, 0);
        F.each_row() -= m_yCent.row(k);
        Fz.submat(rows, arma::regspace<arma::uvec>(k * m, k * m + m - 1)) = F;
    }
    m_S = m_products->subsetsTransposeTimes(arma::join_rows(Fz, arma::mat(n, (subsets - K) * m, arma::fill::zeros)),
                                            check);
}

arma::uword FoldKernelModels::batch(arma::uword A) const
{
    if (m_leaveOneOut)
        return VLT::detail::foldBatch(m_leftOut.n_elem);
    const arma::uword K = m_folds;
    if (!m_products || m_first.is_empty())
        return VLT::detail::foldBatch(K);
    // Per fold: X'F, its product, its input and the deflated loadings, the
    // weights, loadings and their projection (p x m thrice, p x A four times).
    const double p = static_cast<double>(m_products->variables()), m = static_cast<double>(m_Y.n_cols);
    const double perFold = 8.0 * p * (3.0 * m + 4.0 * static_cast<double>(A));
    return std::clamp<arma::uword>(static_cast<arma::uword>(BatchBytes / perFold), 1, K);
}

RoundingFloors FoldKernelModels::floors(arma::uword k, const arma::mat& FF) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    // The diagonal of G down-dated by no row: the fold's own squares and
    // those of the rows it leaves out, which its products take off G.
    const double xx = arma::accu(z.subsetCovarianceDiagonal(k, m_G, arma::mat(0, z.variables()), false));
    return RoundingFloors::of(z.samples(), z.variables(), FF.n_rows, xx, arma::trace(FF));
}

bool FoldKernelModels::covarianceTimes(const std::vector<arma::uword>& ks, const std::vector<arma::mat>& V,
                                       std::vector<arma::mat>& H, const CheckPoint& check) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword F = ks.size(), n = z.samples();
    std::vector<arma::mat> Vd(F);
    std::vector<bool> own(F);
    std::vector<Ranges> ranges(F);
    std::vector<const arma::mat*> blocks(F);
    arma::uword columns = 0;
    std::vector<arma::uword> offset(F, 0);
    for (arma::uword f = 0; f < F; ++f) {
        const arma::uword k = ks[f], first = m_first(k), last = m_first(k + 1);
        Vd[f] = z.subsetCovarianceInput(k, V[f]);
        // Down-dated from G by the left-out rows, or built from the fold's
        // own when they are the fewer.
        own[f] = 2.0 * z.trainingCount(k) < static_cast<double>(n);
        if (own[f]) {
            if (first > 0)
                ranges[f].emplace_back(0, first);
            if (last < n)
                ranges[f].emplace_back(last, n);
        } else {
            ranges[f].emplace_back(first, last);
            offset[f] = columns;
            columns += Vd[f].n_cols;
        }
        blocks[f] = &Vd[f];
    }
    arma::mat M(z.variables(), columns);
    for (arma::uword f = 0; f < F; ++f)
        if (!own[f] && Vd[f].n_cols > 0)
            M.cols(offset[f], offset[f] + Vd[f].n_cols - 1) = Vd[f];
    arma::mat GM;
    const std::vector<arma::mat> RRVd = foldProducts(m_G, M, GM, z.workingCopy(), ranges, blocks, check);
    M.reset();
    if (check && check())
        return false;
    H.resize(F);
    for (arma::uword f = 0; f < F; ++f)
        H[f] = z.subsetCovarianceFinishFrom(
            ks[f], own[f] || Vd[f].n_cols == 0 ? arma::mat() : arma::mat(GM.cols(offset[f], offset[f] + Vd[f].n_cols - 1)),
            RRVd[f], own[f], Vd[f]);
    return true;
}

Result FoldKernelModels::prepareFolds(arma::uword k0, arma::uword k1, arma::uword A,
                                      const VLT_VeltraneDLL_Control_Data& control)
{
    m_ready.clear();
    m_readyFirst = k0;
    if (m_rowsDecide || m_leaveOneOut || !m_products || m_first.is_empty() || k1 <= k0)
        return Success;
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword p = z.variables(), m = m_Y.n_cols, F = k1 - k0;
    // One stop seen is kept, so that the threads of a pass give up together.
    std::atomic<bool> halt{false};
    const CheckPoint check = [&halt, &control] {
        if (halt.load())
            return true;
        if (VLT::stopRequested(control))
            halt = true;
        return halt.load();
    };
    struct Lane
    {
        arma::mat S, FF, H, Cload;
        arma::vec tt;  // A  the scores' sums of squares
        RoundingFloors floors;
        std::unique_ptr<DeflatedCrossProduct> EE;
    };
    std::vector<Lane> lanes(F);
    std::vector<Prepared> ready(F);
    for (arma::uword f = 0; f < F; ++f) {
        const arma::uword k = k0 + f;
        Lane& lane = lanes[f];
        Decomposition& d = ready[f].d;
        arma::mat Fk = m_Y.rows(z.trainingRows(k));
        d.yCent = m_yCent.row(k);
        Fk.each_row() -= d.yCent;
        lane.FF = Fk.t() * Fk;
        lane.floors = floors(k, lane.FF);
        lane.S = m_S.cols(k * m, k * m + m - 1);
        // Each component's product with the fold's X'X is made for all
        // folds at once before the component; the deflation by the earlier
        // components is the object's own.
        lane.EE = std::make_unique<DeflatedCrossProduct>([&H = lane.H](const arma::mat&) { return H; });
        lane.Cload.set_size(m, A);
        lane.tt.set_size(A);
        d.W.set_size(p, A);
        d.P.set_size(p, A);
        ready[f].result = Success;
    }
    std::vector<arma::uword> ks;
    std::vector<arma::mat> V, H;
    for (arma::uword a = 0; a < A; ++a) {
        if (check())
            return Stopped;
        ks.clear();
        V.clear();
        for (arma::uword f = 0; f < F; ++f)
            if (ready[f].result == Success) {
                ks.push_back(k0 + f);
                V.push_back(lanes[f].S);
            }
        if (ks.empty())
            break;
        if (!covarianceTimes(ks, V, H, check))
            return Stopped;
        // Each fold's component from its product on its own thread: the
        // deflations are p x a products per fold.
        const long long count = static_cast<long long>(ks.size());
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
        for (long long i = 0; i < count; ++i) try {
            const arma::uword f = ks[static_cast<std::size_t>(i)] - k0;
            Lane& lane = lanes[f];
            lane.H = std::move(H[static_cast<std::size_t>(i)]);
            arma::vec w, pa, c, g;
            bool responses = false;
            if (!crossProductComponent(*lane.EE, lane.S, lane.FF, w, pa, c, g, &lane.tt(a), lane.floors,
                                       &responses)) {
                ready[f].result = Failed;
                handOver(ready[f].d.W, ready[f].d.P, lane.Cload, a, responses, &ready[f].taken);
                continue;
            }
            ready[f].d.W.col(a) = w;
            ready[f].d.P.col(a) = pa;
            lane.Cload.col(a) = c;
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
    for (arma::uword f = 0; f < F; ++f) {
        Decomposition& d = ready[f].d;
        lanes[f].EE.reset();
        lanes[f].S.reset();
        lanes[f].H.reset();
        if (ready[f].result != Success)
            continue;
        if (!rotatedWeights(d.W, d.P, d.Wstar)) {
            ready[f].result = Failed;
            continue;
        }
        d.Ct = lanes[f].Cload.t();
        d.xCent = z.centre(k0 + f);
        d.xScale = z.scale(k0 + f);
        // Scores centred on the fold: t_a = E_a w_a = X_k w*_a, so their
        // sums of squares are the components' t't, with no pass over X.
        if (m_meanCentred)
            d.tVariance = lanes[f].tt / (z.trainingCount(k0 + f) - 1.0);
    }
    if (check())
        return Stopped;
    m_ready = std::move(ready);
    return Success;
}

LeftOutRows FoldKernelModels::leftOutRows(arma::uword k) const
{
    if (m_leaveOneOut || !m_products || m_first.is_empty())
        return LeftOutRows();
    const VLT::detail::FoldCrossProducts* z = m_products.get();
    const arma::uword first = m_first(k);
    // Interleaved folds would read every cache line of X per fold; here
    // each fold's rows are one contiguous block.
    return [z, k, first](arma::uword r0, arma::uword r1) { return z->pretreatedRows(k, first + r0, first + r1); };
}

bool FoldKernelModels::servesFullFit() const
{
    return m_meanCentred && m_products && (m_leaveOneOut || m_products->subsets() > m_yCent.n_rows);
}

Result FoldKernelModels::fullFit(arma::uword A, Decomposition& d, const VLT_VeltraneDLL_Control_Data& control)
{
    if (!servesFullFit())
        return Failed;
    const arma::uword all = m_products->subsets() - 1;
    d.xCent = m_products->centre(all);
    d.xScale = m_products->scale(all);
    d.Xp = m_products->releaseAllSamples(all);
    m_products.reset();
    d.yp = std::move(m_Y);
    if (!m_order.is_empty()) {
        unsortRows(d.Xp, m_order);
        unsortRows(d.yp, m_order);
    }
    if (CDataPretreat::Center(d.yp, CDataPretreat::Center_Mean, d.yp, d.yCent, 1) != Success)
        return BadInput;
    const Result r = kernelNIPALS(d.Xp, d.yp, static_cast<int>(A), d.B, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X,
                                  d.R2Y, &m_G, &control);
    // The fit's diagnostics take their X'X products from it.
    if (r == Success)
        d.XtX = std::move(m_G);
    m_G.reset();
    return r == Success || r == Stopped ? r : Failed;
}

Result FoldKernelModels::fold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                              Decomposition& d, Taken* taken)
{
    if (taken)
        *taken = Taken();
    if (m_rowsDecide)
        return Failed;
    if (m_leaveOneOut)
        return leaveOneOutFold(k, A, control, d, taken);
    const VLT::detail::FoldCrossProducts& z = *m_products;
    if (k >= m_readyFirst && k - m_readyFirst < m_ready.size() && m_ready[k - m_readyFirst].d.W.n_cols == A) {
        Prepared& ready = m_ready[k - m_readyFirst];
        if (ready.result != Success) {
            if (taken)
                *taken = std::move(ready.taken);
            return ready.result;
        }
        d = std::move(ready.d);
        ready.d = Decomposition();
        if (!m_meanCentred)
            d.T = z.pretreatedRowsTimes(k, z.trainingRows(k), d.Wstar);
        return Success;
    }
    const arma::uword m = m_Y.n_cols;
    arma::mat F = m_Y.rows(z.trainingRows(k));
    d.yCent = m_yCent.row(k);
    F.each_row() -= d.yCent;
    // E'E of the fold (deflated through its components), E'F and F'F,
    // the last two renewed after every component.
    // Folds under way when a run stops free their p x p products at once:
    // the pages go back aside.
    arma::mat C = z.subsetCovariance(k, m_G, [&control] { return stopRequested(control); });
    const VLT::detail::ReleaseOnExit releaseC(C);
    if (C.is_empty())
        return Stopped;
    DeflatedCrossProduct EE(C, true);
    arma::mat S = m_S.cols(k * m, k * m + m - 1);
    arma::mat FF = F.t() * F;
    F.reset();

    const Result r = foldComponents(EE, S, FF, A, control, d, floors(k, FF), taken);
    if (r != Success)
        return r;
    d.xCent = z.centre(k);
    d.xScale = z.scale(k);
    if (m_meanCentred) {
        // Scores centred on the fold: their variances follow from E'E.
        d.tVariance = arma::sum(d.Wstar % timesInRowTasks(C, d.Wstar), 0).t() / (z.trainingCount(k) - 1.0);
    } else {
        d.T = z.pretreatedRowsTimes(k, z.trainingRows(k), d.Wstar);
    }
    return Success;
}

Result FoldKernelModels::leaveOneOutFold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                                         Decomposition& d, Taken* taken) const
{
    const VLT::detail::FoldCrossProducts& products = *m_products;
    const arma::mat& Z = products.workingCopy();
    const arma::uword n = Z.n_rows, p = Z.n_cols, i = m_leftOut(k);
    const double nk = static_cast<double>(n - 1);
    const arma::rowvec c0 = products.centre(0), s0 = products.scale(0);
    // The fold's mean m and factor f in the units of Z, and h = S_k - n_k m / 2:
    // its centred cross-product is Z'Z - z z' - h m' - m h'.
    arma::vec z = Z.row(i).t(), mean(p), h(p), f(p, arma::fill::ones);
    d.xScale.ones(1, p);
    for (arma::uword j = 0; j < p; ++j) {
        const double Sk = m_sums(j) - z(j);
        mean(j) = Sk / nk;
        h(j) = Sk - 0.5 * nk * mean(j);
        if (m_scaled) {
            const double rest = PLS1::detail::squaresWithout(Z, j, i, m_squares(j), m_sums(j));
            const double sd = s0(j) * std::sqrt(std::max(0.0, rest) / (nk - 1.0));
            const double divisor = m_sqrtScale ? std::sqrt(sd) : sd;
            d.xScale(j) = divisor < 1e-15 ? 1.0 : divisor;
            f(j) = s0(j) / d.xScale(j);
        }
    }
    d.xCent = c0 + s0 % mean.t();
    arma::mat C(p, p);
    for (arma::uword b = 0; b < p; ++b) {
        if (b % 256 == 0 && VLT::stopRequested(control))
            return Stopped;
        const double zb = z(b), mb = mean(b), hb = h(b), fb = f(b);
        const double* g = m_G.colptr(b);
        double* out = C.colptr(b);
        for (arma::uword a = 0; a < p; ++a)
            out[a] = (g[a] - z(a) * zb - h(a) * mb - mean(a) * hb) * f(a) * fb;
    }
    // Z_k'F_k = Z'E - z e_i + S_k e_i / n_k, with F_k the fold's responses
    // about their own mean.
    const arma::rowvec ei = m_E.row(i);
    arma::mat S = m_g + (m_sums - static_cast<double>(n) * z) * (ei / nk);
    S.each_col() %= f;
    arma::mat F = m_Y;
    F.shed_row(i);
    d.yCent = arma::mean(F, 0);
    F.each_row() -= d.yCent;
    arma::mat FF = F.t() * F;
    F.reset();

    // C's rounding is at the scale of the working copy's X'X, pretreated as
    // the fold pretreats.
    const RoundingFloors floors = RoundingFloors::of(n, p, FF.n_rows, arma::dot(arma::square(f), m_G.diag()),
                                                     arma::trace(FF));
    DeflatedCrossProduct EE(C, true);
    const Result r = foldComponents(EE, S, FF, A, control, d, floors, taken);
    if (r != Success)
        return r;
    d.tVariance = arma::sum(d.Wstar % timesInRowTasks(C, d.Wstar), 0).t() / (nk - 1.0);
    return Success;
}

Result decomposeFoldWith(FoldKernelModels* kernel, const arma::mat& X, const arma::mat& Y, const Folds& folds,
                         arma::uword k, const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                         CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                         const VLT_VeltraneDLL_Control_Data& control, Decomposition& d, LeftOutRows& leftOut)
{
    leftOut = LeftOutRows();
    Result r = Failed;
    Taken taken;
    if (kernel) {
        r = kernel->fold(k, A, control, d, &taken);
        if (r == Success)
            leftOut = kernel->leftOutRows(k);
        if (r != Failed)
            return r;
        d = Decomposition();
    }
    // The fold's rows go on from the components the cross-products took. A
    // fold they could not tell from rounding is plain NIPALS's; folds left
    // to their rows from the start take the rows' fold form, as without a
    // kernel (its passes read E S, not E).
    const bool plain = kernel != nullptr && taken.W.is_empty() && !kernel->rowsDecide();
    r = decomposeFold(X, Y, folds.train(k), xWeights, yWeights, A, centering, scaling, d, plain,
                      taken.W.is_empty() ? nullptr : &taken);
    return r == Success || r == Stopped ? r : Failed;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
