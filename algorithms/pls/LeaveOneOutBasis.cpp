#include "LeaveOneOutBasis.h"

#include "FoldCrossProducts.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/Gemm.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

using arma::blas_int;

extern "C" {
blas_int ilaenv_(const blas_int* ispec, const char* name, const char* opts, const blas_int* n1, const blas_int* n2,
                 const blas_int* n3, const blas_int* n4, std::size_t, std::size_t);
void dlatrd_(const char* uplo, const blas_int* n, const blas_int* nb, double* a, const blas_int* lda, double* e,
             double* tau, double* w, const blas_int* ldw, std::size_t);
void dsyr2k_(const char* uplo, const char* trans, const blas_int* n, const blas_int* k, const double* alpha,
             const double* a, const blas_int* lda, const double* b, const blas_int* ldb, const double* beta, double* c,
             const blas_int* ldc, std::size_t, std::size_t);
void dsytd2_(const char* uplo, const blas_int* n, double* a, const blas_int* lda, double* d, double* e, double* tau,
             blas_int* info, std::size_t);
void dstedc_(const char* compz, const blas_int* n, double* d, double* e, double* z, const blas_int* ldz, double* work,
             const blas_int* lwork, blas_int* iwork, const blas_int* liwork, blas_int* info, std::size_t);
void dlarft_(const char* direct, const char* storev, const blas_int* n, const blas_int* k, const double* v,
             const blas_int* ldv, const double* tau, double* t, const blas_int* ldt, std::size_t, std::size_t);
void dlarfb_(const char* side, const char* trans, const char* direct, const char* storev, const blas_int* m,
             const blas_int* n, const blas_int* k, const double* v, const blas_int* ldv, const double* t,
             const blas_int* ldt, double* c, const blas_int* ldc, double* work, const blas_int* ldwork, std::size_t,
             std::size_t, std::size_t, std::size_t);
void dormtr_(const char* side, const char* uplo, const char* trans, const blas_int* m, const blas_int* n,
             const double* a, const blas_int* lda, const double* tau, double* c, const blas_int* ldc, double* work,
             const blas_int* lwork, blas_int* info, std::size_t, std::size_t, std::size_t);
}

namespace VLT {
namespace detail {

namespace {

// Largest side of the cross-product kept (512 MB).
constexpr arma::uword MaxSide = 8192;

// Below this side the whole decomposition takes a few milliseconds.
constexpr arma::uword EigenCheckSide = 256;

// Work (multiply-adds) between two check points of the back-transformation.
constexpr double EigenBlockWork = 1.25e8;

// Columns split for products that keep every digit. Each column, scaled by
// a power of two to a largest entry in [1/2, 1), is held as [hi; lo; whole]
// (3 m rows): hi on the grid 2^(shift - 53), so that products of two high
// parts over m rows sum without rounding in any order and under any BLAS
// kernel, and lo = whole - hi, below 2^-(53 - shift) of the largest entry.
// x'y is then the exact hi'hi plus [hi; lo]'[lo; whole] = hi'lo + lo'y,
// whose rounding is that much below the result's: more digits than long
// double, at the speed of BLAS.
struct SplitColumns
{
    arma::mat parts;           // 3 m x c
    std::vector<int> exponent; // column j is 2^exponent[j] times its parts
    arma::uword m = 0;
};

// The grid for sums over m rows: a product of two high parts has
// 2 (53 - shift) bits, and m of them fit in 53.
int splitShift(arma::uword m)
{
    int bits = 0;
    while (bits < 60 && (arma::uword(1) << bits) < m)
        ++bits;
    return (53 + bits + 1) / 2;
}

// A column of m entries into out (3 m). The loops are kept apart from the
// rare scaling entry by entry, so that they vectorise.
void splitColumn(const double* a, arma::uword m, int shift, double* out, int& exponent)
{
    double top = 0.0;
#pragma omp simd reduction(max : top)
    for (arma::uword i = 0; i < m; ++i) {
        const double v = std::abs(a[i]);
        top = v > top ? v : top;
    }
    exponent = 0;
    if (top > 0.0)
        std::frexp(top, &exponent);
    // Adding sigma leaves a scaled entry (below 1) on the grid of a sum
    // in [2^(shift - 1), 2^shift): 2^(shift - 53). The scale is a power of
    // two, so scaling is exact; where it would leave the range of doubles
    // itself, each entry is scaled apart.
    const double sigma = std::ldexp(0.75, shift);
    double* hi = out;
    double* lo = out + m;
    double* whole = out + 2 * m;
    if (exponent > -1000 && exponent < 1000) {
        const double scale = std::ldexp(1.0, -exponent);
#pragma omp simd
        for (arma::uword i = 0; i < m; ++i) {
            const double x = a[i] * scale;
            const double h = (x + sigma) - sigma;
            hi[i] = h;
            lo[i] = x - h;
            whole[i] = x;
        }
        return;
    }
    for (arma::uword i = 0; i < m; ++i) {
        const double x = std::ldexp(a[i], -exponent);
        const double h = (x + sigma) - sigma;
        hi[i] = h;
        lo[i] = x - h;
        whole[i] = x;
    }
}

// Columns c0 .. c0 + cb - 1 of A (m x c), or of A' (c x m) with transposed,
// into s, its storage kept where it has the size. On the run's threads with
// spread; rows of A are gathered eight at a time, a cache line of each
// column, not one by one along the row.
void splitColumns(const arma::mat& A, bool transposed, arma::uword c0, arma::uword cb, bool spread,
                  SplitColumns& s)
{
    constexpr arma::uword gather = 8;
    s.m = transposed ? A.n_cols : A.n_rows;
    s.parts.set_size(3 * s.m, cb);
    s.exponent.assign(cb, 0);
    const int shift = splitShift(s.m);
    const arma::uword m = s.m, lead = A.n_rows;
    const long long tasks = static_cast<long long>(transposed ? (cb + gather - 1) / gather : cb);
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (spread && cb > 16)
    {
        arma::mat rows;
        try {
            if (transposed)
                rows.set_size(m, gather);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(static)
        for (long long tt = 0; tt < tasks; ++tt) try {
            if (carried.failed())
                continue;
            if (!transposed) {
                const arma::uword j = static_cast<arma::uword>(tt);
                splitColumn(A.colptr(c0 + j), m, shift, s.parts.colptr(j), s.exponent[j]);
                continue;
            }
            const arma::uword j0 = static_cast<arma::uword>(tt) * gather, g = std::min(gather, cb - j0);
            const double* from = A.memptr() + c0 + j0;
            double* to = rows.memptr();
            for (arma::uword i = 0; i < m; ++i, from += lead)
                for (arma::uword k = 0; k < g; ++k)
                    to[i + k * m] = from[k];
            for (arma::uword k = 0; k < g; ++k)
                splitColumn(rows.colptr(k), m, shift, s.parts.colptr(j0 + k), s.exponent[j0 + k]);
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
}

// Rows i0 .. i0 + ib - 1 and columns j0 .. j0 + jb - 1 of x'y (into out,
// leading dimension ld): the exact product of the high parts and the rest,
// each scaled back exactly, rounded once on adding. With lessIdentity the
// diagonal less one is taken before the rest is added: the high parts'
// square of a unit column is exact and near one, so that difference is
// exact too.
void splitTimes(const SplitColumns& x, const SplitColumns& y, arma::uword i0, arma::uword ib, arma::uword j0,
                arma::uword jb, bool lessIdentity, double* out, arma::uword ld)
{
    const arma::uword m = x.m, lead = 3 * m;
    arma::mat exact(ib, jb), rest(ib, jb);
    gemm("T", "N", ib, jb, m, x.parts.colptr(i0), lead, y.parts.colptr(j0), lead, 0.0, exact.memptr(), ib);
    gemm("T", "N", ib, jb, 2 * m, x.parts.colptr(i0), lead, y.parts.colptr(j0) + m, lead, 0.0, rest.memptr(), ib);
    for (arma::uword j = 0; j < jb; ++j)
        for (arma::uword i = 0; i < ib; ++i) {
            const int e = x.exponent[i0 + i] + y.exponent[j0 + j];
            double v = std::ldexp(exact(i, j), e);
            if (lessIdentity && i0 + i == j0 + j)
                v -= 1.0;
            out[i + j * ld] = v + std::ldexp(rest(i, j), e);
        }
}

// U'U - I for U (p x r), symmetric: tiles of the upper triangle on the run's
// threads, each mirrored by the thread that made it.
arma::mat orthonormalityError(const arma::mat& U, SplitColumns& s)
{
    const arma::uword r = U.n_cols;
    splitColumns(U, false, 0, r, true, s);
    arma::mat E(r, r);
    const arma::uword block = std::clamp<arma::uword>(32 * ((r / 8 + 31) / 32), 32, 256);
    const arma::uword blocks = (r + block - 1) / block;
    std::vector<std::pair<arma::uword, arma::uword>> pairs;
    for (arma::uword b = 0; b < blocks; ++b)
        for (arma::uword a = 0; a <= b; ++a)
            pairs.emplace_back(a, b);
    const long long count = static_cast<long long>(pairs.size());
    SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (count > 1)
    for (long long t = 0; t < count; ++t) try {
        const arma::uword i0 = pairs[t].first * block, j0 = pairs[t].second * block;
        const arma::uword ib = std::min(block, r - i0), jb = std::min(block, r - j0);
        splitTimes(s, s, i0, ib, j0, jb, true, E.memptr() + i0 + j0 * r, r);
        for (arma::uword c = 0; c < jb; ++c)
            for (arma::uword k = 0; k < ib && (i0 != j0 || k < c); ++k)
                E(j0 + c, i0 + k) = E(i0 + k, j0 + c);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return E;
}

// Z U (n x r) for Z (n x p), U (p x r): fixed blocks of samples, an eighth
// of them each, on the run's threads, each split by its thread (blocks of
// 16 left 200 samples in 13, a second round on eight threads).
arma::mat rowsInBasis(const arma::mat& Z, const arma::mat& U, SplitColumns& u)
{
    const arma::uword n = Z.n_rows, r = U.n_cols;
    splitColumns(U, false, 0, r, true, u);
    arma::mat Wt(r, n);
    const arma::uword block = std::clamp<arma::uword>((n + 7) / 8, 16, 256);
    const long long blocks = static_cast<long long>((n + block - 1) / block);
    SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (blocks > 1)
    for (long long bb = 0; bb < blocks; ++bb) try {
        const arma::uword i0 = static_cast<arma::uword>(bb) * block, ib = std::min(block, n - i0);
        SplitColumns z;
        splitColumns(Z, true, i0, ib, false, z);
        splitTimes(u, z, 0, r, 0, ib, false, Wt.colptr(i0), r);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return Wt.t();
}

// U <- U - U E / 2 over fixed blocks of U's rows on the run's threads. A
// block's new rows need only its own old ones, so each is written in place
// from a copy of its rows; the blocks and products are those of
// transposeProductByColumnBlocks on U', so the same numbers.
void halfStep(arma::mat& U, const arma::mat& E)
{
    const arma::uword p = U.n_rows, r = U.n_cols;
    const arma::uword block = std::clamp<arma::uword>(p / 64, 16, 512);
    const long long blocks = static_cast<long long>((p + block - 1) / block);
    SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (blocks > 1)
    {
        arma::mat rows, product;
        try {
            rows.set_size(r, block);
            product.set_size(block, r);
        } catch (...) {
            carried.keep();
        }
#pragma omp for schedule(dynamic)
        for (long long bb = 0; bb < blocks; ++bb) try {
            if (carried.failed())
                continue;
            const arma::uword j0 = static_cast<arma::uword>(bb) * block, pb = std::min(block, p - j0);
            double* copy = rows.memptr();
            for (arma::uword c = 0; c < r; ++c) {
                const double* from = U.colptr(c) + j0;
                for (arma::uword i = 0; i < pb; ++i)
                    copy[c + i * r] = from[i];
            }
            gemm("T", "N", pb, r, r, rows.memptr(), r, E.memptr(), r, 0.0, product.memptr(), block);
            for (arma::uword c = 0; c < r; ++c) {
                double* to = U.colptr(c) + j0;
                const double* by = product.colptr(c);
                for (arma::uword i = 0; i < pb; ++i)
                    to[i] -= 0.5 * by[i];
            }
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
}

// Z' for Z (n x p): blocks of eight rows on the run's threads, each row of
// Z a column of its own, so that no two threads fault in one page. On one
// thread the transposition of a 200 x 3000 copy took a millisecond.
arma::mat transposed(const arma::mat& Z)
{
    constexpr arma::uword gather = 8;
    const arma::uword n = Z.n_rows, p = Z.n_cols;
    arma::mat out(p, n, arma::fill::none);
    const long long blocks = static_cast<long long>((n + gather - 1) / gather);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (blocks > 1)
    for (long long bb = 0; bb < blocks; ++bb) {
        const arma::uword i0 = static_cast<arma::uword>(bb) * gather, g = std::min(gather, n - i0);
        const double* from = Z.memptr() + i0;
        double* to = out.colptr(i0);
        for (arma::uword j = 0; j < p; ++j, from += n)
            for (arma::uword k = 0; k < g; ++k)
                to[j + k * p] = from[k];
    }
    return out;
}

// Z'V / root (p x r) for Z (n x p), V (n x r), each block's rows scaled
// by the thread that made them.
arma::mat basisColumns(const arma::mat& Z, const arma::mat& V, const arma::rowvec& root, const CheckPoint& check)
{
    return transposeProductByColumnBlocks(Z, V, check, [&root](arma::mat& out, arma::uword j0, arma::uword rows) {
        for (arma::uword c = 0; c < out.n_cols; ++c) {
            double* to = out.colptr(c) + j0;
            for (arma::uword i = 0; i < rows; ++i)
                to[i] /= root(c);
        }
    });
}

// Makes the columns of U (p x r, nearly orthonormal) orthonormal to their
// last digits: U <- U (I - E / 2) with E = U'U - I to every digit, which
// squares E each step. In double, U'U carries rounding of the size of E
// itself and cannot take it off. False where U is too far from orthonormal
// for the step to converge.
bool orthonormalise(arma::mat& U, SplitColumns& s)
{
    for (int step = 0; step < 8; ++step) {
        const arma::mat E = orthonormalityError(U, s);
        const double worst = arma::abs(E).max();
        // The step converges where the spectral norm of E is below one.
        if (!(worst * static_cast<double>(U.n_cols) < 0.5))
            return false;
        // Over blocks of U's rows on the run's threads: the caller holds
        // BLAS to one thread, and this product is r times the size of U.
        halfStep(U, E);
        // The next E, about E^2, lies below the rounding of U's own entries.
        if (worst < 1e-8)
            return true;
    }
    return false;
}

} // namespace

// The driver's divide-and-conquer steps one by one, so a pause or stop is
// answered inside them: the same routines in the same order on the same
// blocks, so the same numbers. Matrices whose norm would make the driver
// rescale, and small ones, take the driver.
bool symmetricEigen(arma::vec& values, arma::mat& V, arma::mat& A, const CheckPoint& check, bool& stopped)
{
    stopped = false;
    const arma::uword side = A.n_rows;
    const double norm = side > 0 ? arma::abs(arma::trimatu(A)).max() : 0.0;
    if (side < EigenCheckSide || !check || norm > 1e140 || (norm > 0.0 && norm < 1e-140))
        return arma::eig_sym(values, V, A, "dc");
    const blas_int n = static_cast<blas_int>(side), one = 1, three = 3, none = -1;
    const char* uplo = "U";
    double* a = A.memptr();

    // Tridiagonal reduction by panels, the blocking the library's own
    // reduction chooses.
    blas_int nb = ilaenv_(&one, "DSYTRD", uplo, &n, &none, &none, &none, 6, 1);
    blas_int nx = n;
    if (nb > 1 && nb < n) {
        nx = std::max(nb, ilaenv_(&three, "DSYTRD", uplo, &n, &none, &none, &none, 6, 1));
        if (nx >= n)
            nx = n;
    } else {
        nb = 1;
    }
    arma::vec d(side), e(side), tau(side);
    arma::mat W(side, static_cast<arma::uword>(std::max<blas_int>(nb, 1)));
    const blas_int kk = n - ((n - nx + nb - 1) / nb) * nb;
    const double minusOne = -1.0, plusOne = 1.0;
    for (blas_int i = n - nb + 1; i >= kk + 1; i -= nb) {
        if (check()) {
            stopped = true;
            return false;
        }
        const blas_int rows = i + nb - 1, done = i - 1;
        dlatrd_(uplo, &rows, &nb, a, &n, e.memptr(), tau.memptr(), W.memptr(), &n, 1);
        dsyr2k_(uplo, "N", &done, &nb, &minusOne, a + static_cast<std::ptrdiff_t>(i - 1) * n, &n, W.memptr(), &n,
                &plusOne, a, &n, 1, 1);
        for (blas_int j = i; j <= i + nb - 1; ++j) {
            A(j - 2, j - 1) = e(j - 2);
            d(j - 1) = A(j - 1, j - 1);
        }
    }
    W.reset();
    if (check()) {
        stopped = true;
        return false;
    }
    blas_int info = 0;
    dsytd2_(uplo, &kk, a, &n, d.memptr(), e.memptr(), tau.memptr(), &info, 1);
    if (info != 0 || check()) {
        stopped = info == 0;
        return false;
    }

    // The tridiagonal solve: one call, no check point inside.
    arma::mat Z(side, side);
    {
        const blas_int lwork = 1 + 4 * n + n * n, liwork = 3 + 5 * n;
        arma::vec work(static_cast<arma::uword>(lwork));
        arma::Col<blas_int> iwork(static_cast<arma::uword>(liwork));
        dstedc_("I", &n, d.memptr(), e.memptr(), Z.memptr(), &n, work.memptr(), &lwork, iwork.memptr(), &liwork,
                &info, 1);
    }
    if (info != 0 || check()) {
        stopped = info == 0;
        return false;
    }

    // Back-transformation by blocks of columns: each column of Z is taken
    // through the reflectors on its own, so the blocks run side by side on
    // the library's threads, each with BLAS on its own thread and a check
    // point before it; the blocks are fixed, so the numbers are the same for
    // any number of threads. The routine's blocked loop is taken apart so
    // that each block reflector's triangular factor is formed once, not
    // once per column block (at 32 columns that doubled the work, all of it
    // matrix-vector).
    const arma::uword width = std::clamp<arma::uword>(
        static_cast<arma::uword>(EigenBlockWork / (static_cast<double>(side) * static_cast<double>(side))) / 32 * 32,
        32, side);
    {
        // Q = H(n-1) ... H(1) from the upper reduction acts on rows 1 .. n-1
        // of Z; its reflectors are the columns of A(0 .. n-2, 1 .. n-1).
        const blas_int m = n - 1, nbMax = 64, ldt = nbMax + 1;
        const char side2[3] = {'L', 'N', '\0'};
        blas_int nbq = std::min(nbMax, ilaenv_(&one, "DORMQL", side2, &m, &n, &m, &none, 6, 2));
        const bool blocked = nbq >= 2 && nbq < m;
        const double* v = a + n;
        const long long panels = blocked ? static_cast<long long>((m + nbq - 1) / nbq) : 0;
        arma::mat T(static_cast<arma::uword>(ldt), static_cast<arma::uword>(nbq) * static_cast<arma::uword>(panels));
        SingleThreadedBlas blas;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (panels > 1)
        for (long long pp = 0; pp < panels; ++pp) {
            const blas_int i = static_cast<blas_int>(pp) * nbq + 1, ib = std::min(nbq, m - i + 1), rows = i + ib - 1;
            dlarft_("B", "C", &rows, &ib, v + static_cast<std::ptrdiff_t>(i - 1) * n, &n, tau.memptr() + (i - 1),
                    T.colptr(static_cast<arma::uword>(pp) * static_cast<arma::uword>(nbq)), &ldt, 1, 1);
        }
        const blas_int wide = static_cast<blas_int>(width);
        const blas_int lwork = wide * 64 + 65 * 64 + 1;
        const long long blocks = static_cast<long long>((side + width - 1) / width);
        std::atomic<bool> halted{false}, failed{false};
        // One caller of check at a time, and none once it said stop.
        std::mutex checking;
        auto halt = [&] {
            std::lock_guard<std::mutex> g(checking);
            if (!halted.load() && check())
                halted = true;
            return halted.load();
        };
        VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (blocks > 1)
        {
            arma::vec work;
            try {
                work.zeros(static_cast<arma::uword>(lwork));
            } catch (...) {
                carried.keep();
            }
#pragma omp for schedule(dynamic)
            for (long long bb = 0; bb < blocks; ++bb) try {
                if (halted.load() || failed.load() || carried.failed())
                    continue;
                if (bb > 0 && halt())
                    continue;
                const arma::uword c0 = static_cast<arma::uword>(bb) * width;
                const blas_int cols = static_cast<blas_int>(std::min(width, side - c0));
                if (!blocked) {
                    blas_int status = 0;
                    dormtr_("L", uplo, "N", &n, &cols, a, &n, tau.memptr(), Z.colptr(c0), &n, work.memptr(),
                            &lwork, &status, 1, 1, 1);
                    if (status != 0)
                        failed = true;
                    continue;
                }
                for (long long pp = 0; pp < panels; ++pp) {
                    const blas_int i = static_cast<blas_int>(pp) * nbq + 1, ib = std::min(nbq, m - i + 1),
                                   rows = i + ib - 1;
                    dlarfb_("L", "N", "B", "C", &rows, &cols, &ib, v + static_cast<std::ptrdiff_t>(i - 1) * n, &n,
                            T.colptr(static_cast<arma::uword>(pp) * static_cast<arma::uword>(nbq)), &ldt, Z.colptr(c0),
                            &n, work.memptr(), &cols, 1, 1, 1, 1);
                }
            } catch (...) {
                carried.keep();
            }
        }
        carried.rethrow();
        if (failed.load())
            return false;
        if (halted.load()) {
            stopped = true;
            return false;
        }
    }
    values = std::move(d);
    V = std::move(Z);
    return true;
}

bool LeaveOneOutBasis::applies(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::uword n,
                               arma::uword p)
{
    return gFoldCrossProducts.load() && scale == CDataPretreat::Scale_None
        && (center == CDataPretreat::Center_Mean || center == CDataPretreat::Center_None) && n >= 4
        && std::min(n, p) <= MaxSide;
}

LeaveOneOutBasis::LeaveOneOutBasis(const arma::mat& X, const arma::rowvec& xWeights,
                                   CDataPretreat::CenterMethod center, const CheckPoint& check)
    : m_meanCentred(center == CDataPretreat::Center_Mean)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Column by column on the library's threads while each is in cache.
    m_Z.set_size(n, p);
    m_centre.zeros(p);
    m_sums.set_size(p);
    const long long columns = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (columns > 1)
    for (long long jj = 0; jj < columns; ++jj) {
        const arma::uword j = static_cast<arma::uword>(jj);
        arma::vec z(m_Z.colptr(j), n, false, true);
        z = X.col(j) * xWeights(j);
        if (m_meanCentred) {
            // Twice, so that far-off means leave only rounding in the sums.
            for (int pass = 0; pass < 2; ++pass) {
                const double mu = arma::mean(z);
                z -= mu;
                m_centre(j) += mu;
            }
        }
        m_sums(j) = arma::accu(z);
    }
    if (check && check())
        return;

    arma::mat G;
    {
        SingleThreadedBlas blas;
        // Wide, the n x n product of a few hundred samples would be one
        // block, on one thread; its pieces spread over the threads.
        G = n > p ? crossProductByBlocks(m_Z, check) : crossProductInPieces(transposed(m_Z), check);
    }
    if ((check && check()) || !G.is_finite())
        return;
    m_trace = arma::trace(G);
    arma::vec values;
    arma::mat V;
    bool stopped = false;
    if (!symmetricEigen(values, V, G, check, stopped))
        return;
    G.reset();
    // The whole basis, descending. A fold's own eigenvectors mix its
    // leading directions with the weak ones by about sqrt(weak / leading),
    // so even eigenvalues far below the leading ones may not be dropped:
    // only those within the rounding of the cross-product (its eigenvalues
    // move by about eps max(n, p) times the largest), which carry no
    // sample. Wide, their columns Z'V / sqrt(d) would be that rounding
    // blown up, whichever sign it left.
    const double floor = values.is_empty() ? 0.0
        : std::numeric_limits<double>::epsilon() * static_cast<double>(std::max(n, p)) * values.max();
    arma::uword r = 0;
    while (r < values.n_elem && (n > p || values(values.n_elem - 1 - r) > floor))
        ++r;
    if (r == 0)
        return;
    m_d = arma::flipud(values.tail(r));
    V = arma::fliplr(V.tail_cols(r));
    if (n > p) {
        m_U = std::move(V);
    } else {
        // Z' = U diag(sqrt d) V'. Each sample's coordinates sqrt(d) V(i, :)
        // are exact; through U they would carry the rounding of U's weak
        // columns, divided by their small sqrt(d).
        const arma::rowvec root = arma::sqrt(m_d).t();
        m_U = basisColumns(m_Z, V, root, check);
        // The folds' late components, near the end of their sequence, take
        // up any loss of orthonormality in U (some units of eps times the
        // eigenvalues' spread, from the eigenvectors of ZZ') and of digits
        // in the rows far beyond NIPALS's own rounding on them: U is made
        // orthonormal, and each row taken into it, to every digit.
        // Both steps split U afresh, into one buffer: a fresh one is
        // faulted in page by page.
        SplitColumns split;
        if (orthonormalise(m_U, split)) {
            m_W = rowsInBasis(m_Z, m_U, split);
        } else {
            // Each sample's coordinates sqrt(d) V(i, :) are exact; through
            // U they would carry the rounding of U's weak columns, divided
            // by their small sqrt(d). U is formed again rather than kept
            // beside its steps.
            split = SplitColumns();
            m_U = basisColumns(m_Z, V, root, check);
            V.each_row() %= root;
            m_W = std::move(V);
        }
    }
    if (check && check())
        return;
    m_sumsBasis = toBasis(m_sums);
    m_ready = true;
}

arma::mat LeaveOneOutBasis::rows(const arma::uvec& samples, const CheckPoint& check) const
{
    if (!m_W.is_empty())
        return m_W.rows(samples).t();
    const arma::uword B = samples.n_elem, n = m_Z.n_rows;
    bool contiguous = B > 0 && samples(B - 1) < n;
    for (arma::uword b = 1; b < B && contiguous; ++b)
        contiguous = samples(b) == samples(0) + b;
    SingleThreadedBlas blas;
    if (!contiguous) {
        arma::mat out = transposeProductByColumnBlocks(m_U, arma::mat(m_Z.rows(samples).t()), check);
        if (check && check())
            return arma::mat();
        return out;
    }
    // Consecutive samples (folds in the order of their samples) are read in
    // place: gathering their rows from the n x p copy is a strided serial
    // pass that costs more than the product. Fixed blocks of the basis, as
    // the product over a copy, so the same numbers for any number of threads.
    const arma::uword p = variables(), r = rank();
    arma::mat out(r, B, arma::fill::none);
    const arma::uword block = std::clamp<arma::uword>(r / 64, 16, 512);
    const long long blocks = static_cast<long long>((r + block - 1) / block);
    std::atomic<bool> halted{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
    for (long long bb = 0; bb < blocks; ++bb) try {
        if (halted.load() || (check && check())) {
            halted = true;
            continue;
        }
        const arma::uword j0 = static_cast<arma::uword>(bb) * block, rb = std::min(block, r - j0);
        gemm("T", "T", rb, B, p, m_U.colptr(j0), p, m_Z.memptr() + samples(0), n, 0.0, out.memptr() + j0, r);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halted.load())
        return arma::mat();
    return out;
}

void LeaveOneOutBasis::fold(const double* w, Fold& f) const
{
    const arma::uword r = rank();
    const double nk = static_cast<double>(samples() - 1);
    f.nTrain = nk;
    f.w = arma::vec(w, r);
    if (!m_meanCentred) {
        f.m.zeros(r);
        f.h.zeros(r);
        f.x = f.w;
        return;
    }
    // The fold's column sums S - z, its mean m of them, and h = S - z - n_k m / 2.
    const arma::vec sums = m_sumsBasis - f.w;
    f.m = sums / nk;
    f.h = sums - 0.5 * nk * f.m;
    f.x = f.w - f.m;
}

arma::vec LeaveOneOutBasis::times(const Fold& f, const arma::vec& v) const
{
    arma::vec out = m_d % v;
    out -= arma::dot(f.w, v) * f.w;
    if (m_meanCentred)
        out -= arma::dot(f.m, v) * f.h + arma::dot(f.h, v) * f.m;
    return out;
}

arma::vec LeaveOneOutBasis::foldNullDirection(const Fold& f) const
{
    // The cross-product is D - U M U' with U = [w h m] (M pairs h with m)
    // centred, U = w uncentred, D = diag(d): D g = U M U'g, so g = D^-1 U M c
    // with c = U'g a null vector of I - (U' D^-1 U) M.
    const arma::uword r = rank();
    if (r == 0 || f.w.n_elem != r)
        return arma::vec();
    arma::mat U, M;
    if (m_meanCentred) {
        U = arma::join_rows(arma::join_rows(f.w, f.h), f.m);
        M = {{1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}};
    } else {
        U = f.w;
        M = arma::mat(1, 1, arma::fill::ones);
    }
    arma::mat DiU = U;
    DiU.each_col() /= m_d;
    const arma::mat S = arma::eye(U.n_cols, U.n_cols) - U.t() * DiU * M;
    arma::mat left, right;
    arma::vec values;
    if (!arma::svd(left, values, right, S))
        return arma::vec();
    arma::vec g = DiU * (M * right.col(right.n_cols - 1));
    const double norm = arma::norm(g, 2);
    if (!(norm > 0.0) || !std::isfinite(norm))
        return arma::vec();
    g /= norm;
    // Each entry of the product is a sum of a few terms of these sizes.
    double scale = m_d.max() + arma::dot(f.w, f.w);
    if (m_meanCentred)
        scale += 2.0 * arma::norm(f.h, 2) * arma::norm(f.m, 2);
    const double tol = 64.0 * std::numeric_limits<double>::epsilon() * std::sqrt(static_cast<double>(r)) * scale;
    if (!(arma::norm(times(f, g), 2) <= tol))
        return arma::vec();
    return g;
}

arma::mat LeaveOneOutBasis::toBasis(const arma::mat& V) const
{
    SingleThreadedBlas blas;
    return transposeProductByColumnBlocks(m_U, V);
}

arma::mat LeaveOneOutBasis::toVariables(const arma::mat& F, const CheckPoint& check) const
{
    SingleThreadedBlas blas;
    return productByRowBlocks(m_U, F, check);
}

arma::rowvec LeaveOneOutBasis::foldCentre(arma::uword sample) const
{
    if (!m_meanCentred)
        return arma::rowvec(variables(), arma::fill::zeros);
    const double nk = static_cast<double>(samples() - 1);
    return m_centre + (m_sums.t() - m_Z.row(sample)) / nk;
}

bool LeaveOneOutBasis::addVariableSquares(const arma::mat& F, arma::uword groups, arma::mat& out,
                                          const CheckPoint& check, const arma::uvec& live,
                                          const std::function<void()>& beside) const
{
    constexpr arma::uword tile = 128;
    const arma::uword p = variables(), r = rank(), cols = F.n_cols;
    const arma::uword width = groups > 0 ? cols / groups : 0;
    // Zero columns add zero to every sum: the product takes the others
    // alone, gathered group by group.
    const bool gather = !live.is_empty() && live.n_elem < width;
    const arma::uword B = gather ? live.n_elem : width;
    if (B == 0) {
        if (beside)
            beside();
        return !(check && check());
    }
    arma::mat kept;
    if (gather)
        kept.set_size(r, groups * B);
    const arma::mat& G = gather ? kept : F;
    // One task per tile of variables and group: a tile alone would leave
    // p / 128 tasks (16 at p = 2000), too few to keep every thread busy.
    const long long tiles = static_cast<long long>((p + tile - 1) / tile);
    const long long tasks = tiles * static_cast<long long>(groups);
    std::atomic<bool> stopped{false};
    SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (tasks > 1 || static_cast<bool>(beside))
    {
        arma::mat T;
        try {
            T.set_size(tile, B);
        } catch (...) {
            carried.keep();
        }
        if (gather) {
#pragma omp for schedule(static)
            for (long long g = 0; g < static_cast<long long>(groups); ++g)
                for (arma::uword c = 0; c < B; ++c)
                    std::copy_n(F.colptr(static_cast<arma::uword>(g) * width + live(c)), r,
                                kept.colptr(static_cast<arma::uword>(g) * B + c));
        }
        // The other threads start on the tiles; this one joins them after.
        if (beside) {
#pragma omp single nowait
            try {
                const int cap = runThreadCap();
                setRunThreadCap(1);
                struct Restore
                {
                    int cap;
                    ~Restore() { setRunThreadCap(cap); }
                } restore{cap};
                beside();
            } catch (...) {
                carried.keep();
            }
        }
#pragma omp for schedule(dynamic)
        for (long long task = 0; task < tasks; ++task) try {
            if (carried.failed())
                continue;
            if (stopped.load() || (check && check())) {
                stopped = true;
                continue;
            }
            const arma::uword tt = static_cast<arma::uword>(task) / groups, g = static_cast<arma::uword>(task) % groups;
            const arma::uword j0 = tt * tile, rows = std::min(tile, p - j0);
            gemm("N", "N", rows, B, r, m_U.memptr() + j0, p, G.colptr(g * B), r, 0.0, T.memptr(), tile);
            double sums[tile];
            for (arma::uword j = 0; j < rows; ++j)
                sums[j] = out(g, j0 + j);
            for (arma::uword b = 0; b < B; ++b) {
                const double* e = T.colptr(b);
                for (arma::uword j = 0; j < rows; ++j)
                    sums[j] += e[j] * e[j];
            }
            for (arma::uword j = 0; j < rows; ++j)
                out(g, j0 + j) = sums[j];
        } catch (...) {
            carried.keep();
        }
    }
    carried.rethrow();
    return !stopped.load();
}

LeaveOneOutFolds::LeaveOneOutFolds(const arma::mat& X, const arma::rowvec& xWeights,
                                   CDataPretreat::CenterMethod center, const VLT_VeltraneDLL_Control_Data& control)
    : m_control(control), m_check([&control] { return VLT::stopRequested(control); }),
      m_basis(X, xWeights, center, m_check)
{
}

Result LeaveOneOutFolds::status() const
{
    if (m_control.stop.load())
        return Stopped;
    return m_basis.ready() ? Success : Failed;
}

arma::mat LeaveOneOutFolds::responsesInBasis(const arma::mat& E) const
{
    arma::mat g;
    {
        SingleThreadedBlas blas;
        g = transposeProductByColumnBlocks(m_basis.workingCopy(), E);
    }
    return m_basis.toBasis(g);
}

bool LeaveOneOutFolds::beginBatch(arma::uword k0, const arma::uvec& samples, arma::uword perFold)
{
    m_first = k0;
    m_rows = m_basis.rows(samples, m_check);
    if (m_rows.is_empty())
        return false;
    if (perFold > 0)
        m_residuals.set_size(m_basis.rank(), perFold * samples.n_elem);
    return true;
}

} // namespace detail
} // namespace VLT
