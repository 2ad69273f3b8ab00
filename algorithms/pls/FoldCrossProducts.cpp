#include "FoldCrossProducts.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <cmath>
#include <vector>

namespace VLT {
namespace detail {

namespace {

constexpr double SmallFactor = 1e-15;

// Row blocks small enough that one block of the working copy stays in the
// core's cache between the two products made with it; a fixed number of
// chunks of whole blocks, each summed on one thread and the chunks added in
// order, so that sums do not depend on the number of threads.
struct RowChunks
{
    arma::uword block = 1;
    std::vector<arma::uword> starts;   // chunk c: rows starts[c] .. starts[c + 1] - 1

    RowChunks(arma::uword n, arma::uword p, arma::uword partialColumns)
    {
        block = std::clamp<arma::uword>(65536 / std::max<arma::uword>(p, 1), 8, 256);
        const arma::uword blocks = (n + block - 1) / block;
        // Partial sums of all chunks stay within 32 MB.
        const arma::uword cap = std::max<arma::uword>(1, (arma::uword(1) << 22) / std::max<arma::uword>(1, p * partialColumns));
        const arma::uword chunks = std::max<arma::uword>(1, std::min<arma::uword>({blocks, 64, cap}));
        const arma::uword perChunk = (blocks + chunks - 1) / chunks;
        for (arma::uword b = 0; b < blocks; b += perChunk)
            starts.push_back(b * block);
        starts.push_back(n);
    }
    arma::uword count() const { return starts.size() - 1; }
};

// Adds the chunk partials in chunk order, element ranges on the library's
// threads: every element's sum is the same for any number of threads.
arma::mat addInOrder(const arma::cube& partial)
{
    arma::mat out(partial.n_rows, partial.n_cols, arma::fill::none);
    const arma::uword elems = out.n_elem, range = 4096;
    const long long ranges = static_cast<long long>((elems + range - 1) / range);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (ranges > 1)
    for (long long rr = 0; rr < ranges; ++rr) {
        const arma::uword e0 = static_cast<arma::uword>(rr) * range, e1 = std::min(elems, e0 + range);
        double* o = out.memptr();
        std::copy(partial.slice_memptr(0) + e0, partial.slice_memptr(0) + e1, o + e0);
        for (arma::uword c = 1; c < partial.n_slices; ++c) {
            const double* in = partial.slice_memptr(c);
            for (arma::uword e = e0; e < e1; ++e)
                o[e] += in[e];
        }
    }
    return out;
}

} // namespace

bool FoldCrossProducts::handles(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling)
{
    const bool centreOk = centering == CDataPretreat::Center_Mean
        || (centering != CDataPretreat::Center_Median && centering != CDataPretreat::Center_Min);
    const bool scaleOk = scaling == CDataPretreat::Scale_SqrtStd || scaling == CDataPretreat::Scale_Std
        || static_cast<unsigned int>(scaling) > static_cast<unsigned int>(CDataPretreat::Scale_MAD);
    return centreOk && scaleOk;
}

FoldCrossProducts::FoldCrossProducts(const arma::mat& X, const arma::rowvec& xWeights,
                                     CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                     arma::mat train, const CheckPoint& check, const arma::uvec& order)
    : m_Z(order.is_empty() ? X.n_rows : order.n_elem, X.n_cols, arma::fill::none), m_train(std::move(train)), m_meanCentred(centering == CDataPretreat::Center_Mean),
      m_scaled(scaling == CDataPretreat::Scale_SqrtStd || scaling == CDataPretreat::Scale_Std)
{
    const arma::uword n = m_Z.n_rows, p = X.n_cols, K = m_train.n_cols;
    const bool scaled = m_scaled;
    adviseHugePages(m_Z);
    auto divisor = [scaling](double sd) {
        const double f = scaling == CDataPretreat::Scale_SqrtStd ? std::sqrt(sd)
                       : scaling == CDataPretreat::Scale_Std ? sd : 1.0;
        return f < SmallFactor ? 1.0 : f;
    };

    // The working copy, column by column while each column is in cache. It is
    // always centred on all samples: sums of centred columns keep their digits
    // where the means are large against the spread.
    m_c.set_size(p);
    m_s.ones(p);
    m_colSquares.set_size(p);
    const long long pp = static_cast<long long>(p);
    std::atomic<bool> halted{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (long long jj = 0; jj < pp; ++jj) try {
        if (halted.load() || (check && check())) {
            halted = true;
            continue;
        }
        const arma::uword j = static_cast<arma::uword>(jj);
        arma::vec z(m_Z.colptr(j), n, false, true);
        if (order.is_empty()) {
            z = X.col(j) * xWeights(j);
        } else {
            const double* x = X.colptr(j);
            for (arma::uword i = 0; i < n; ++i)
                z(i) = x[order(i)] * xWeights(j);
        }
        m_c(j) = arma::mean(z);
        z -= m_c(j);
        if (scaled) {
            m_s(j) = divisor(arma::stddev(z));
            z /= m_s(j);
        }
        m_colSquares(j) = arma::dot(z, z);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();

    if (halted.load())
        return;
    // The sums pass over the working copy too: the same check, kept once it
    // said stop.
    const CheckPoint latched = check ? CheckPoint([&] {
        if (!halted.load() && check())
            halted = true;
        return halted.load();
    })
                                     : CheckPoint();
    m_sums = transposeTimes(m_train, false, latched);
    // Sums of squares only set the subsets' scales.
    const arma::mat squares = scaled ? transposeTimes(m_train, true, latched) : arma::mat();
    if (halted.load())
        return;
    m_count = arma::sum(m_train, 0).t();
    m_shift.set_size(p, K);
    m_factor.ones(p, K);
    m_divisor.set_size(p, K);
    const arma::vec noCentre = -m_c.t() / m_s.t();
    for (arma::uword k = 0; k < K; ++k) {
        const double nk = m_count(k);
        if (nk == static_cast<double>(n)) {
            // All samples: the working copy itself.
            m_shift.col(k) = m_meanCentred ? arma::vec(p, arma::fill::zeros) : noCentre;
            m_divisor.col(k) = m_s.t();
            continue;
        }
        const arma::vec mean = m_sums.col(k) / nk;
        m_shift.col(k) = m_meanCentred ? mean : noCentre;
        if (!scaled) {
            m_divisor.col(k).ones();
            m_factor.col(k) = m_s.t();
            continue;
        }
        const double* member = m_train.colptr(k);
        for (arma::uword j = 0; j < p; ++j) {
            const double rest = subsetSquares(squares(j, k) - m_sums(j, k) * mean(j), squares(j, k), nk, [&] {
                return squaresAboutMean(m_Z.colptr(j), n, [member](arma::uword l) { return member[l] != 0.0; });
            });
            const double var = rest / (nk - 1.0);
            m_divisor(j, k) = divisor(m_s(j) * std::sqrt(var));
            m_factor(j, k) = m_s(j) / m_divisor(j, k);
        }
    }
}

arma::rowvec FoldCrossProducts::centre(arma::uword k) const
{
    if (!m_meanCentred)
        return arma::rowvec(variables(), arma::fill::zeros);
    return m_c + m_s % m_shift.col(k).t();
}

arma::rowvec FoldCrossProducts::scale(arma::uword k) const
{
    return m_divisor.col(k).t();
}

double FoldCrossProducts::squaresBound(arma::uword k) const
{
    // A subset's columns about its own mean hold no more than the working
    // copy's about the mean of all; uncentred, its shift adds n_k shift^2
    // (within a factor of two of the cross term's bound).
    const arma::vec f = m_factor.col(k), m = m_shift.col(k);
    return arma::accu(arma::square(f) % (m_colSquares + m_count(k) * arma::square(m)));
}

double FoldCrossProducts::spreadBound(arma::uword k) const
{
    return arma::accu(arma::square(m_factor.col(k)) % m_colSquares);
}

arma::mat FoldCrossProducts::pretreatedRows(arma::uword k, const arma::uvec& rows) const
{
    return pretreatedAs(k, m_Z.rows(rows));
}

arma::mat FoldCrossProducts::pretreatedRows(arma::uword k, arma::uword first, arma::uword last) const
{
    return pretreatedAs(k, m_Z.rows(first, last));
}

arma::mat FoldCrossProducts::rowsAboutMeans(arma::uword k, const arma::uvec& rows) const
{
    arma::mat E = m_Z.rows(rows);
    E.each_row() -= (m_sums.col(k) / m_count(k)).t();
    E.each_row() %= m_factor.col(k).t();
    return E;
}

arma::mat FoldCrossProducts::pretreatedAs(arma::uword k, arma::mat E) const
{
    E.each_row() -= m_shift.col(k).t();
    E.each_row() %= m_factor.col(k).t();
    return E;
}

arma::mat FoldCrossProducts::pretreatedRowsTimes(arma::uword k, const arma::uvec& rows, const arma::mat& B) const
{
    // (Z - 1 s') diag(f) B = Z (diag(f) B) - 1 (s .* f)' B.
    arma::mat M = B;
    M.each_col() %= m_factor.col(k);
    arma::mat out = arma::mat(productByRowBlocks(m_Z, M)).rows(rows);
    out.each_row() -= (m_shift.col(k) % m_factor.col(k)).t() * B;
    return out;
}

namespace {

arma::mat transposeTimesImpl(const arma::mat& Z, const arma::mat& W, bool squared,
                             const CheckPoint& check = CheckPoint(), const BlockRows& finish = BlockRows())
{
    // Fixed blocks of Z's columns, each one whole product on one thread: no
    // partial sums to allocate and add, and the same numbers for any number
    // of threads.
    const arma::uword n = Z.n_rows, p = Z.n_cols, K = W.n_cols;
    if (n == 0 || p == 0 || K == 0)
        return arma::mat(p, K, arma::fill::zeros);
    // Every block writes a few rows of every column, so threads faulting in
    // the same fresh pages would queue on their lock: cleared here on one
    // thread, or, where the blocks finish their rows (the wide basis's
    // columns), column by column on the threads first, which took a third
    // of that clear on 200 x 3000.
    const bool byColumns = static_cast<bool>(finish);
    arma::mat out(p, K, arma::fill::none);
    if (!byColumns)
        out.zeros();
    const arma::uword block = std::clamp<arma::uword>(p / 64, 16, 512);
    const long long blocks = static_cast<long long>((p + block - 1) / block), columns = static_cast<long long>(K);
    SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
    {
        if (byColumns) {
#pragma omp for schedule(static)
            for (long long c = 0; c < columns; ++c)
                std::fill_n(out.colptr(static_cast<arma::uword>(c)), p, 0.0);
        }
#pragma omp for schedule(dynamic)
        for (long long bb = 0; bb < blocks; ++bb) try {
            if (check && check())
                continue;
            const arma::uword j0 = static_cast<arma::uword>(bb) * block, pb = std::min(block, p - j0);
            const double* A = Z.colptr(j0);
            arma::mat sq;
            if (squared) {
                sq = arma::square(Z.cols(j0, j0 + pb - 1));
                A = sq.memptr();
            }
            gemm("T", "N", pb, K, n, A, n, W.memptr(), n, 0.0, out.memptr() + j0, p);
            if (finish)
                finish(out, j0, pb);
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
    return out;
}

// The side of crossProductByBlocks's blocks: it shrinks with the rows so
// that one block, the work between two checks, stays near 256 x 256 x 4096
// multiply-adds on tall data.
arma::uword checkedSide(arma::uword n)
{
    return std::clamp<arma::uword>(
        32 * static_cast<arma::uword>((std::sqrt(256.0 * 256.0 * 4096.0 / std::max<double>(1.0, n)) + 16.0) / 32.0),
        32, 256);
}

arma::mat crossProductWithSide(const arma::mat& X, arma::uword block, const CheckPoint& check, bool inTeam = false)
{
    // Fixed square blocks of the upper triangle, each a whole product on one
    // thread and mirrored below: the same numbers for any number of threads.
    const arma::uword n = X.n_rows, p = X.n_cols;
    block = std::max<arma::uword>(block, 1);
    arma::mat C(p, p);
    const arma::uword blocks = (p + block - 1) / block;
    std::vector<std::pair<arma::uword, arma::uword>> pairs;
    for (arma::uword b = 0; b < blocks; ++b)
        for (arma::uword a = 0; a <= b; ++a)
            pairs.emplace_back(a, b);
    SingleThreadedBlas blas;
    const long long count = static_cast<long long>(pairs.size());
    VLT::detail::RegionFailure carried;
    const auto piece = [&](long long t) { try {
        if (check && check())
            return;
        const arma::uword i0 = pairs[t].first * block, j0 = pairs[t].second * block;
        const arma::uword ib = std::min(block, p - i0), jb = std::min(block, p - j0);
        if (i0 == j0) {
            // A diagonal block needs only its upper triangle.
            const arma::blas_int N = static_cast<arma::blas_int>(jb), K = static_cast<arma::blas_int>(n),
                                 LD = static_cast<arma::blas_int>(p);
            const double one = 1.0, zero = 0.0;
            arma::blas::syrk<double>("U", "T", &N, &K, &one, X.colptr(j0), &K, &zero, C.memptr() + j0 + j0 * p, &LD);
        } else {
            gemm("T", "N", ib, jb, n, X.colptr(i0), n, X.colptr(j0), n, 0.0, C.memptr() + i0 + j0 * p, p);
        }
        // Its mirror below the diagonal, by the thread that made it.
        for (arma::uword c = 0; c < jb; ++c)
            for (arma::uword r = 0; r < ib && (i0 != j0 || r < c); ++r)
                C(j0 + c, i0 + r) = C(i0 + r, j0 + c);
    } catch (...) {
        carried.keep();
    } };
    if (inTeam) {
#pragma omp taskloop grainsize(1)
        for (long long t = 0; t < count; ++t)
            piece(t);
    } else {
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
        for (long long t = 0; t < count; ++t)
            piece(t);
    }
    carried.rethrow();
    return C;
}

} // namespace

arma::mat crossProductByBlocks(const arma::mat& X, const CheckPoint& check)
{
    return crossProductWithSide(X, checkedSide(X.n_rows), check);
}

arma::mat crossProductInPieces(const arma::mat& X, const CheckPoint& check, bool inTeam)
{
    // Sides of a quarter of the columns (multiples of 32, as the blocks of
    // crossProductByBlocks and no larger): ten pieces where one block would
    // leave the other threads idle.
    const arma::uword quarter = 32 * ((X.n_cols + 127) / 128);
    return crossProductWithSide(X, std::clamp<arma::uword>(quarter, 32, checkedSide(X.n_rows)), check, inTeam);
}

arma::mat FoldCrossProducts::transposeTimes(const arma::mat& W, bool squared, const CheckPoint& check) const
{
    return transposeTimesImpl(m_Z, W, squared, check);
}

arma::mat transposeProductByColumnBlocks(const arma::mat& X, const arma::mat& W, const CheckPoint& check)
{
    return transposeTimesImpl(X, W, false, check);
}

arma::mat transposeProductByColumnBlocks(const arma::mat& X, const arma::mat& W, const CheckPoint& check,
                                         const BlockRows& finish)
{
    return transposeTimesImpl(X, W, false, check, finish);
}

void FoldCrossProducts::responseProducts(const arma::vec& y, arma::rowvec& centres, arma::rowvec& squares,
                                         arma::mat& products, arma::mat& Yc, const CheckPoint& check,
                                         bool aboutMeans) const
{
    const arma::uword n = m_Z.n_rows, K = subsets();
    centres.set_size(K);
    squares.set_size(K);
    Yc.zeros(n, K);
    arma::rowvec sums(K);
    // Each subset on its own: many subsets share out over the threads.
    const long long KK = static_cast<long long>(K);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
    for (long long kk = 0; kk < KK; ++kk) try {
        const arma::uword k = static_cast<arma::uword>(kk);
        const arma::uvec rows = arma::find(m_train.col(k));
        const arma::vec yk = y.elem(rows);
        centres(k) = arma::mean(yk);
        const arma::vec r = yk - centres(k);
        squares(k) = arma::dot(r, r);
        sums(k) = arma::accu(r);
        Yc.submat(rows, arma::uvec{k}) = r;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    products = transposeTimes(Yc, false, check);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
    for (long long kk = 0; kk < KK; ++kk) try {
        const arma::uword k = static_cast<arma::uword>(kk);
        const arma::vec shift = aboutMeans ? arma::vec(m_sums.col(k) / m_count(k)) : arma::vec(m_shift.col(k));
        products.col(k) = (products.col(k) - shift * sums(k)) % m_factor.col(k);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
}

arma::mat FoldCrossProducts::covarianceTimes(const arma::mat& V, arma::mat& scores, const CheckPoint& check,
                                             arma::uword columnGroup, bool aboutMeans, const arma::mat* residuals,
                                             arma::mat* residualProducts) const
{
    const arma::uword n = m_Z.n_rows, p = m_Z.n_cols, K = V.n_cols;
    const bool withResiduals = residuals != nullptr && residualProducts != nullptr;
    const arma::mat Vd = V % m_factor;
    // About their means each subset's shift is its own mean.
    const arma::mat shift = aboutMeans ? arma::mat(m_sums.each_row() / m_count.t()) : m_shift;
    // The subset's shift along each vector, taken off its scores.
    arma::rowvec offsets(K);
    for (arma::uword k = 0; k < K; ++k)
        offsets(k) = arma::dot(shift.col(k), Vd.col(k));
    scores.set_size(n, K);
    const RowChunks chunks(n, p, K);
    const arma::uword width = std::max<arma::uword>(1, columnGroup > 0 ? std::min(columnGroup, K) : K);
    const arma::uword groups = (K + width - 1) / width;
    // Each item clears its own columns of its chunk's slice on its own thread.
    arma::cube partial(p, K, chunks.count(), arma::fill::none);
    adviseHugePages(partial.memptr(), partial.n_elem);
    arma::cube residualPartial(withResiduals ? p : 0, withResiduals ? K : 0, withResiduals ? chunks.count() : 0,
                               arma::fill::none);
    std::atomic<bool> halted{false};
    {
        SingleThreadedBlas blas;
        const long long items = static_cast<long long>(chunks.count() * groups);
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
        for (long long item = 0; item < items; ++item) try {
            const arma::uword c = static_cast<arma::uword>(item) / groups;
            const arma::uword k0 = (static_cast<arma::uword>(item) % groups) * width, kb = std::min(width, K - k0);
            double* out = partial.slice_memptr(c) + k0 * p;
            std::fill(out, out + p * kb, 0.0);
            double* residualOut = withResiduals ? residualPartial.slice_memptr(c) + k0 * p : nullptr;
            if (withResiduals)
                std::fill(residualOut, residualOut + p * kb, 0.0);
            arma::mat T(chunks.block, kb, arma::fill::none);
            for (arma::uword r0 = chunks.starts[c]; r0 < chunks.starts[c + 1]; r0 += chunks.block) {
                // A chunk is a large share of the product on a few threads.
                if (halted.load(std::memory_order_relaxed) || (check && check())) {
                    halted = true;
                    break;
                }
                const arma::uword rb = std::min(chunks.block, chunks.starts[c + 1] - r0);
                // Scores of the block's samples under every subset's vector, kept
                // only where the sample calibrates the subset, then folded back.
                gemm("N", "N", rb, kb, p, m_Z.memptr() + r0, n, Vd.colptr(k0), p, 0.0, T.memptr(), chunks.block);
                for (arma::uword j = 0; j < kb; ++j) {
                    const arma::uword k = k0 + j;
                    for (arma::uword i = 0; i < rb; ++i) {
                        T(i, j) *= m_train(r0 + i, k);
                        scores(r0 + i, k) = m_train(r0 + i, k) * (T(i, j) - offsets(k));
                    }
                }
                gemm("T", "N", p, kb, rb, m_Z.memptr() + r0, n, T.memptr(), chunks.block, 1.0, out, p);
                if (withResiduals)
                    gemm("T", "N", p, kb, rb, m_Z.memptr() + r0, n, residuals->colptr(k0) + r0, n, 1.0, residualOut,
                         p);
            }
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
    if (halted.load())
        return arma::mat();
    arma::mat U = addInOrder(partial);
    if (withResiduals) {
        // As responseProducts: (Z_k - 1 m')' e = Z_k'e - m (1'e), then the scale.
        *residualProducts = addInOrder(residualPartial);
        for (arma::uword k = 0; k < K; ++k)
            residualProducts->col(k) =
                (residualProducts->col(k) - shift.col(k) * arma::accu(residuals->col(k))) % m_factor.col(k);
    }
    // (Z - 1 m')'(Z - 1 m') v = Z'Z v - S (m'v) - m (S'v) + n m (m'v), on the subset's samples.
    const long long KK = static_cast<long long>(K);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
    for (long long kk = 0; kk < KK; ++kk) {
        const arma::uword k = static_cast<arma::uword>(kk);
        const auto m = shift.col(k);
        const auto S = m_sums.col(k);
        const double mv = arma::dot(m, Vd.col(k)), sv = arma::dot(S, Vd.col(k));
        U.col(k) += m * (m_count(k) * mv - sv) - S * mv;
        U.col(k) %= m_factor.col(k);
    }
    return U;
}

namespace {

bool offsetOutweighsSpread(double offsetSquares, double spreadSquares, arma::uword n, arma::uword p)
{
    const double rows = static_cast<double>(n + p);
    return offsetSquares > rows * rows * spreadSquares;
}

// Sums of squares of the column means of X (weighted and scaled as
// subsets are; offsetSquares = sum_j n m_j^2) and about them (spreadSquares).
void offsetAndSpread(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::ScaleMethod scaling,
                     double& offsetSquares, double& spreadSquares)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    double offset = 0.0, spread = 0.0;
    for (arma::uword j = 0; j < p; ++j) {
        const double* x = X.colptr(j);
        const double w = xWeights(j);
        // Lanes of partial sums: one running sum would wait on every addition.
        double sum = 0.0;
#pragma omp simd reduction(+ : sum) simdlen(4)
        for (arma::uword i = 0; i < n; ++i)
            sum += x[i] * w;
        const double mean = sum / static_cast<double>(n);
        double squares = 0.0;
#pragma omp simd reduction(+ : squares) simdlen(4)
        for (arma::uword i = 0; i < n; ++i)
            squares += (x[i] * w - mean) * (x[i] * w - mean);
        // Scaling divides a column's offset and spread alike; it weighs the
        // columns against each other.
        const double variance = squares / static_cast<double>(n - 1);
        double f2 = 1.0;
        if (variance > 0.0 && scaling == CDataPretreat::Scale_Std)
            f2 = 1.0 / variance;
        else if (variance > 0.0 && scaling == CDataPretreat::Scale_SqrtStd)
            f2 = 1.0 / std::sqrt(variance);
        offset += f2 * static_cast<double>(n) * mean * mean;
        spread += f2 * squares;
    }
    offsetSquares = offset;
    spreadSquares = spread;
}

// The cross-products round the spread's part by eps (O + S) / S, products
// with the rows (and NIPALS on them) by eps sqrt((O + S) / S): beyond
// O = 3 S the first lose more than twice what the second do.
bool offsetTakesDigits(double offsetSquares, double spreadSquares)
{
    return offsetSquares > 3.0 * spreadSquares;
}

} // namespace

bool FoldCrossProducts::farFromZero(const arma::mat& X, const arma::rowvec& xWeights,
                                    CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (centering == CDataPretreat::Center_Mean || n < 2 || p == 0)
        return false;
    double offset = 0.0, spread = 0.0;
    offsetAndSpread(X, xWeights, scaling, offset, spread);
    return offsetOutweighsSpread(offset, spread, n, p);
}

bool FoldCrossProducts::offsetApart(const arma::mat& X, const arma::rowvec& xWeights,
                                    CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling)
{
    if (centering == CDataPretreat::Center_Mean || X.n_rows < 2 || X.n_cols == 0)
        return false;
    double offset = 0.0, spread = 0.0;
    offsetAndSpread(X, xWeights, scaling, offset, spread);
    return offsetTakesDigits(offset, spread);
}

bool FoldCrossProducts::offsetApart() const
{
    if (m_meanCentred)
        return false;
    const double n = static_cast<double>(samples());
    return offsetTakesDigits(n * arma::accu(arma::square(m_c / m_s)), arma::accu(m_colSquares));
}

arma::vec FoldCrossProducts::subsetOffset(arma::uword k) const
{
    if (m_meanCentred)
        return arma::vec(variables(), arma::fill::zeros);
    return (m_sums.col(k) / m_count(k) - m_shift.col(k)) % m_factor.col(k);
}

bool FoldCrossProducts::farFromZero() const
{
    if (m_meanCentred)
        return false;
    // The working copy is centred on all samples and scaled as the subsets
    // are, within their spread's share: its means are the offset.
    const double n = static_cast<double>(samples());
    const double offset = n * arma::accu(arma::square(m_c / m_s));
    return offsetOutweighsSpread(offset, arma::accu(m_colSquares), samples(), variables());
}

bool FoldCrossProducts::prefersSampleSpace() const
{
    return prefersSampleSpace(samples(), variables(), subsets(), m_scaled);
}

bool FoldCrossProducts::prefersSampleSpace(arma::uword n, arma::uword p, arma::uword subsets, bool scaled)
{
    // The n x n Gram matrix stays below 512 MB. A single subset gains little
    // there and keeps the covariance form's last digits for the fit alone.
    return !scaled && subsets > 1 && 2 * n <= p && n <= 8192;
}

arma::mat FoldCrossProducts::gram(const CheckPoint& check) const
{
    // Fixed tiles on and above the diagonal, each a whole product on one
    // thread, so that the matrix does not depend on the number of threads;
    // what lies above the diagonal is mirrored below, so the matrix is
    // symmetric whatever the kernel's rounding. Tiles rather than row
    // blocks: four row blocks of 200 rows would keep half of eight threads
    // idle.
    const arma::uword n = m_Z.n_rows, p = m_Z.n_cols, block = std::clamp<arma::uword>(n / 8, 32, 256);
    arma::mat G(n, n);
    SingleThreadedBlas blas;
    const arma::uword blocks = (n + block - 1) / block;
    const long long tiles = static_cast<long long>(blocks * (blocks + 1) / 2);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long tt = 0; tt < tiles; ++tt) try {
        if (check && check())
            continue;
        // Tile tt is (bi, bj), bi <= bj, column by column of the upper triangle.
        arma::uword bj = 0, t = static_cast<arma::uword>(tt);
        while (t > bj) {
            t -= bj + 1;
            ++bj;
        }
        const arma::uword bi = t;
        const arma::uword r0 = bi * block, rb = std::min(block, n - r0);
        const arma::uword c0 = bj * block, cb = std::min(block, n - c0);
        gemm("N", "T", rb, cb, p, m_Z.memptr() + r0, n, m_Z.memptr() + c0, n, 0.0, G.memptr() + r0 + c0 * n, n);
        // Above the diagonal mirrored below it, in a diagonal tile too.
        for (arma::uword j = c0; j < c0 + cb; ++j)
            for (arma::uword i = r0; i < std::min(r0 + rb, bi == bj ? j : r0 + rb); ++i)
                G(j, i) = G(i, j);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return G;
}

arma::mat FoldCrossProducts::shiftScores() const
{
    return productByRowBlocks(m_Z, m_shift);
}

arma::mat FoldCrossProducts::subsetKernel(arma::uword k, const arma::mat& G, const arma::mat& shiftScores) const
{
    // (Z_k - 1 s')(Z_k - 1 s')' = Z_k Z_k' - (Z_k s) 1' - 1 (Z_k s)' + s's
    const arma::uvec rows = trainingRows(k);
    arma::mat Kk = G.submat(rows, rows);
    const arma::vec zs = shiftScores.col(k).eval().elem(rows);
    Kk.each_col() -= zs;
    Kk.each_row() -= zs.t();
    Kk += arma::dot(m_shift.col(k), m_shift.col(k));
    return Kk;
}

arma::mat FoldCrossProducts::subsetTransposeTimes(arma::uword k, const arma::mat& C) const
{
    arma::mat out = transposeTimes(C, false);
    for (arma::uword j = 0; j < C.n_cols; ++j) {
        const double sum = arma::accu(C.col(j));
        double* o = out.colptr(j);
        const double* shift = m_shift.colptr(k);
        const double* factor = m_factor.colptr(k);
        for (arma::uword i = 0; i < out.n_rows; ++i)
            o[i] = (o[i] - shift[i] * sum) * factor[i];
    }
    return out;
}

arma::mat FoldCrossProducts::subsetsTransposeTimes(const arma::mat& C, const CheckPoint& check) const
{
    arma::mat out = transposeTimes(C, false, check);
    const arma::uword w = C.n_cols / std::max<arma::uword>(subsets(), 1);
    for (arma::uword j = 0; j < C.n_cols; ++j) {
        const arma::uword k = j / w;
        out.col(j) = (out.col(j) - m_shift.col(k) * arma::accu(C.col(j))) % m_factor.col(k);
    }
    return out;
}

arma::mat FoldCrossProducts::crossProduct(const CheckPoint& check) const
{
    return crossProductByBlocks(m_Z, check);
}

namespace {

// subsetCovariance of a subset whose rows Zr are taken off G (or, own, are
// the subset's): column panels of the upper triangle, each formed, shifted,
// scaled and mirrored on its own. The panels are OpenMP tasks, so that idle
// threads of an enclosing team take some; the panels and their arithmetic do
// not depend on who runs them. check (may be empty) before each; empty when
// it said stop.
arma::mat panelCovariance(const arma::mat& Zr, bool own, const arma::mat& G, const arma::vec& m, const arma::vec& u,
                          const arma::vec& f, const CheckPoint& check)
{
    const arma::uword p = Zr.n_cols, kr = Zr.n_rows, panel = 256, tile = 32;
    const bool shifted = arma::any(m != 0.0);
    // Left unfilled: each panel clears its own part on its task, after its
    // check point, so a large C is not zeroed on one thread before any check.
    arma::mat C(p, p, arma::fill::none);
    std::atomic<bool> stopped{false};
    const auto form = [&](arma::uword j0) {
        if (stopped.load() || (check && check())) {
            stopped = true;
            return;
        }
        const arma::uword j1 = std::min(p, j0 + panel);
        // The rows above the panel's diagonal block in pieces of the panel's
        // width, each a check point: a late panel is p x panel x rows.
        for (arma::uword i0 = 0; i0 < j0; i0 += panel) {
            if (i0 > 0 && check && check()) {
                stopped = true;
                return;
            }
            const arma::uword rowsHere = std::min(panel, j0 - i0);
            for (arma::uword j = j0; j < j1; ++j)
                std::fill_n(C.colptr(j) + i0, rowsHere, 0.0);
            gemm("T", "N", rowsHere, j1 - j0, kr, Zr.colptr(i0), kr, Zr.colptr(j0), kr, 0.0, C.colptr(j0) + i0, p);
        }
        for (arma::uword j = j0; j < j1; ++j)
            std::fill_n(C.colptr(j) + j0, j - j0 + 1, 0.0);
        const arma::blas_int NB = static_cast<arma::blas_int>(j1 - j0), K = static_cast<arma::blas_int>(kr),
                             LD = static_cast<arma::blas_int>(p);
        const double one = 1.0, zero = 0.0;
        arma::blas::syrk<double>("U", "T", &NB, &K, &one, Zr.colptr(j0), &K, &zero, C.colptr(j0) + j0, &LD);
        // (Z_k - 1 m')'(Z_k - 1 m') = Z_k'Z_k - (u m' + m u'), then the scale
        // on both sides.
        for (arma::uword j = j0; j < j1; ++j) {
            double* c = C.colptr(j);
            const double* g = G.colptr(j);
            const double mj = m(j), uj = u(j), fj = f(j);
            for (arma::uword i = 0; i <= j; ++i) {
                double v = own ? c[i] : g[i] - c[i];
                if (shifted)
                    v -= u(i) * mj + m(i) * uj;
                c[i] = v * f(i) * fj;
            }
        }
        // The panel's rows of the lower triangle, in tiles.
        for (arma::uword i0 = 0; i0 < j1; i0 += tile)
            for (arma::uword jt = j0; jt < j1; jt += tile)
                for (arma::uword j = jt; j < std::min(j1, jt + tile); ++j)
                    for (arma::uword i = i0; i < std::min(j, i0 + tile); ++i)
                        C(j, i) = C(i, j);
    };
    const long long panels = static_cast<long long>((p + panel - 1) / panel);
#pragma omp taskloop grainsize(1)
    for (long long b = 0; b < panels; ++b)
        form(static_cast<arma::uword>(b) * panel);
    if (stopped.load())
        return arma::mat();
    return C;
}

} // namespace

arma::mat FoldCrossProducts::subsetCovariance(arma::uword k, const arma::mat& G, const CheckPoint& check) const
{
    const arma::uword n = m_Z.n_rows;
    const double nk = m_count(k);
    const arma::vec m = m_shift.col(k), S = m_sums.col(k), f = m_factor.col(k);
    if (nk != static_cast<double>(n)) {
        // Z_k'Z_k = Z'Z - Z_o'Z_o over the samples o outside the subset, or
        // straight from the subset's samples when they are the fewer.
        const bool own = 2.0 * nk < static_cast<double>(n);
        const arma::uvec rows =
            own ? arma::uvec(arma::find(m_train.col(k))) : arma::uvec(arma::find(m_train.col(k) == 0.0));
        // A scattered gather reads nearly all of the working copy: by blocks
        // of columns, a check point between.
        arma::mat panel;
        if (!rowsByColumnBlocks(m_Z, rows, panel, check))
            return arma::mat();
        const ReleaseOnExit releasePanel(panel);
        return panelCovariance(panel, own, G, m, S - 0.5 * nk * m, f, check);
    }
    if (check && check())
        return arma::mat();
    // (Z - 1 m')'(Z - 1 m') = Z'Z - S m' - m S' + n m m', then the subset's
    // scale on both sides.
    arma::mat C = G;
    if (arma::any(m != 0.0)) {
        const arma::vec u = S - 0.5 * nk * m;   // -S m' - m S' + n m m' = -(u m' + m u')
        C -= u * m.t() + m * u.t();
    }
    C.each_col() %= f;
    C.each_row() %= f.t();
    return C;
}

arma::mat FoldCrossProducts::downdateRows(arma::uword k, bool& own) const
{
    own = 2.0 * m_count(k) < static_cast<double>(m_Z.n_rows);
    return m_Z.rows(own ? arma::uvec(arma::find(m_train.col(k))) : arma::uvec(arma::find(m_train.col(k) == 0.0)));
}

arma::mat FoldCrossProducts::subsetCovarianceTimes(arma::uword k, const arma::mat& G, const arma::mat& rows,
                                                   bool own, const arma::mat& V) const
{
    const arma::mat Vd = subsetCovarianceInput(k, V);
    return subsetCovarianceFinish(k, own ? arma::mat() : arma::mat(G * Vd), rows, own, Vd);
}

arma::mat FoldCrossProducts::subsetCovarianceInput(arma::uword k, const arma::mat& V) const
{
    return V.each_col() % m_factor.col(k);
}

arma::mat FoldCrossProducts::subsetCovarianceFinish(arma::uword k, const arma::mat& GVd, const arma::mat& rows,
                                                    bool own, const arma::mat& Vd) const
{
    const arma::mat scores = rows * Vd;
    return subsetCovarianceFinishFrom(k, GVd, rows.t() * scores, own, Vd);
}

arma::mat FoldCrossProducts::subsetCovarianceFinishFrom(arma::uword k, const arma::mat& GVd, const arma::mat& RRVd,
                                                        bool own, const arma::mat& Vd) const
{
    // As subsetCovariance, applied: f .* ((Z_k'Z_k) Vd - u m'Vd - m u'Vd) with Vd = f .* V.
    const arma::vec m = m_shift.col(k);
    arma::mat W = own ? RRVd : arma::mat(GVd - RRVd);
    if (arma::any(m != 0.0)) {
        const arma::vec u = m_sums.col(k) - 0.5 * m_count(k) * m;
        W -= u * (m.t() * Vd) + m * (u.t() * Vd);
    }
    W.each_col() %= m_factor.col(k);
    return W;
}

arma::vec FoldCrossProducts::subsetCovarianceDiagonal(arma::uword k, const arma::mat& G, const arma::mat& rows,
                                                      bool own) const
{
    const arma::vec m = m_shift.col(k), f = m_factor.col(k);
    const arma::vec squares = arma::sum(arma::square(rows), 0).t();
    arma::vec d = own ? squares : arma::vec(G.diag() - squares);
    d -= 2.0 * (m_sums.col(k) - 0.5 * m_count(k) * m) % m;
    return d % arma::square(f);
}

FoldCrossProducts::~FoldCrossProducts()
{
    releaseAside(m_Z);
}

void FoldCrossProducts::removeShift(arma::mat& Z, arma::uword k) const
{
    if (arma::any(m_shift.col(k) != 0.0))
        Z.each_row() -= m_shift.col(k).t();
}

arma::mat FoldCrossProducts::releaseAllSamples(arma::uword k)
{
    removeShift(m_Z, k);
    m_train.reset();
    return std::move(m_Z);
}

arma::mat FoldCrossProducts::allSamplesCopy(arma::uword k) const
{
    arma::mat Z = m_Z;
    removeShift(Z, k);
    return Z;
}

namespace {

// Columns of an n-row table in one block of the passes below: about a
// million entries, a millisecond's work between two checks.
arma::uword passBlock(arma::uword n)
{
    return std::max<arma::uword>(1, (arma::uword(1) << 20) / std::max<arma::uword>(1, n));
}

} // namespace

double squaresByColumnBlocks(const arma::mat& X, const CheckPoint& check)
{
    const arma::uword p = X.n_cols, block = passBlock(X.n_rows);
    const arma::uword blocks = (p + block - 1) / block;
    arma::vec sums(blocks, arma::fill::zeros);
    const long long nb = static_cast<long long>(blocks);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 21))
    for (long long bb = 0; bb < nb; ++bb) try {
        if (check && check())
            continue;
        const arma::uword j0 = static_cast<arma::uword>(bb) * block, j1 = std::min(p, j0 + block);
        sums(static_cast<arma::uword>(bb)) = arma::accu(arma::square(X.cols(j0, j1 - 1)));
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    double total = 0.0;
    for (arma::uword b = 0; b < blocks; ++b)
        total += sums(b);
    return total;
}

arma::rowvec columnDeviationsByBlocks(const arma::mat& X, const CheckPoint& check)
{
    const arma::uword p = X.n_cols, block = passBlock(X.n_rows);
    arma::rowvec out(p, arma::fill::zeros);
    const long long nb = static_cast<long long>((p + block - 1) / block);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 21))
    for (long long bb = 0; bb < nb; ++bb) try {
        if (check && check())
            continue;
        const arma::uword j0 = static_cast<arma::uword>(bb) * block, j1 = std::min(p, j0 + block);
        // Column by column, as over the whole table.
        out.cols(j0, j1 - 1) = arma::stddev(X.cols(j0, j1 - 1), 0, 0);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return out;
}

bool rowsByColumnBlocks(const arma::mat& X, const arma::uvec& rows, arma::mat& out, const CheckPoint& check)
{
    const arma::uword m = rows.n_elem, p = X.n_cols;
    // The whole of X is read whatever the rows: blocks by X's rows.
    const arma::uword block = passBlock(X.n_rows);
    out.set_size(m, p);
    // No rows: nothing to copy, and an empty matrix has no columns to point at.
    if (m == 0)
        return true;
    const arma::uword* r = rows.memptr();
    for (arma::uword j0 = 0; j0 < p; j0 += block) {
        if (check && check())
            return false;
        for (arma::uword j = j0; j < std::min(p, j0 + block); ++j) {
            const double* x = X.colptr(j);
            double* o = out.colptr(j);
            for (arma::uword i = 0; i < m; ++i)
                o[i] = x[r[i]];
        }
    }
    return true;
}

bool pretreatedRowsByColumnBlocks(const arma::mat& X, const arma::uvec& rows, const arma::rowvec& weights,
                                  const arma::mat& cent, const arma::mat& scale, arma::mat& out, const CheckPoint& check)
{
    if (!rowsByColumnBlocks(X, rows, out, check))
        return false;
    out.each_row() %= weights;
    out.each_row() -= cent;
    out.each_row() /= scale;
    return true;
}

arma::mat productByRowBlocks(const arma::mat& X, const arma::mat& B, const CheckPoint& check)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = B.n_cols;
    arma::mat out(n, m);
    const RowChunks chunks(n, p, 0);
    SingleThreadedBlas blas;
    const long long nc = static_cast<long long>(chunks.count());
    VLT::detail::RegionFailure carried;
    // One chunk (a small table, a step of a power iteration) stays on the
    // calling thread: waking a team costs more than the product.
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (nc > 1)
    for (long long cc = 0; cc < nc; ++cc) try {
        if (check && check())
            continue;
        const arma::uword c = static_cast<arma::uword>(cc);
        const arma::uword r0 = chunks.starts[c], rows = chunks.starts[c + 1] - r0;
        if (rows > 0 && m > 0)
            gemm("N", "N", rows, m, p, X.memptr() + r0, n, B.memptr(), p, 0.0, out.memptr() + r0, n);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return out;
}

} // namespace detail
} // namespace VLT
