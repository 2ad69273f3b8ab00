#include "PartialEigen.h"

#include "FixedFiller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

using arma::blas_int;

extern "C" {
void dsyevr_(const char* jobz, const char* range, const char* uplo, const blas_int* n, double* a, const blas_int* lda,
             const double* vl, const double* vu, const blas_int* il, const blas_int* iu, const double* abstol,
             blas_int* m, double* w, double* z, const blas_int* ldz, blas_int* isuppz, double* work,
             const blas_int* lwork, blas_int* iwork, const blas_int* liwork, blas_int* info, std::size_t, std::size_t,
             std::size_t);
void dsytrd_sy2sb_(const char* uplo, const blas_int* n, const blas_int* kd, double* a, const blas_int* lda, double* ab,
                   const blas_int* ldab, double* tau, double* work, const blas_int* lwork, blas_int* info,
                   std::size_t);
void dsytrd_sb2st_(const char* stage1, const char* vect, const char* uplo, const blas_int* n, const blas_int* kd,
                   double* ab, const blas_int* ldab, double* d, double* e, double* hous, const blas_int* lhous,
                   double* work, const blas_int* lwork, blas_int* info, std::size_t, std::size_t, std::size_t);
void dstebz_(const char* range, const char* order, const blas_int* n, const double* vl, const double* vu,
             const blas_int* il, const blas_int* iu, const double* abstol, const double* d, const double* e,
             blas_int* m, blas_int* nsplit, double* w, blas_int* iblock, blas_int* isplit, double* work,
             blas_int* iwork, blas_int* info, std::size_t, std::size_t);
void dgbtrf_(const blas_int* m, const blas_int* n, const blas_int* kl, const blas_int* ku, double* ab,
             const blas_int* ldab, blas_int* ipiv, blas_int* info);
void dgbtrs_(const char* trans, const blas_int* n, const blas_int* kl, const blas_int* ku, const blas_int* nrhs,
             const double* ab, const blas_int* ldab, const blas_int* ipiv, double* b, const blas_int* ldb,
             blas_int* info, std::size_t);
void dsbmv_(const char* uplo, const blas_int* n, const blas_int* k, const double* alpha, const double* a,
            const blas_int* lda, const double* x, const blas_int* incx, const double* beta, double* y,
            const blas_int* incy, std::size_t);
void dormqr_(const char* side, const char* trans, const blas_int* m, const blas_int* n, const blas_int* k,
             const double* a, const blas_int* lda, const double* tau, double* c, const blas_int* ldc, double* work,
             const blas_int* lwork, blas_int* info, std::size_t, std::size_t);
}

namespace VLT {
namespace detail {

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();

// From this size on the reduction goes through a band: the dense part is
// then all matrix-matrix work, where the one-step reduction reads the
// trailing matrix from memory once per column (and several reductions side
// by side share the memory bandwidth).
constexpr arma::uword TwoStageFrom = 512;
// Half-bandwidth of the band.
constexpr blas_int Band = 32;

// The reduction to tridiagonal form in one step, with the wanted
// eigenvectors transformed back.
bool oneStage(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    const arma::uword r = C.n_rows;
    const blas_int n = static_cast<blas_int>(r), il = static_cast<blas_int>(r - a + 1), iu = static_cast<blas_int>(r);
    const double vl = 0.0, vu = 0.0, abstol = 0.0;
    blas_int m = 0, info = 0, lwork = -1, liwork = -1, iworkSize = 0;
    arma::vec w(r);
    arma::mat Z(r, a);
    arma::Col<blas_int> isuppz(2 * a);
    double workSize = 0.0;
    // Workspace query first.
    dsyevr_("V", "I", "U", &n, C.memptr(), &n, &vl, &vu, &il, &iu, &abstol, &m, w.memptr(), Z.memptr(), &n,
            isuppz.memptr(), &workSize, &lwork, &iworkSize, &liwork, &info, 1, 1, 1);
    if (info != 0)
        return false;
    lwork = std::max<blas_int>(static_cast<blas_int>(workSize), 26 * n);
    liwork = std::max<blas_int>(iworkSize, 10 * n);
    arma::vec work(static_cast<arma::uword>(lwork));
    arma::Col<blas_int> iwork(static_cast<arma::uword>(liwork));
    dsyevr_("V", "I", "U", &n, C.memptr(), &n, &vl, &vu, &il, &iu, &abstol, &m, w.memptr(), Z.memptr(), &n,
            isuppz.memptr(), work.memptr(), &lwork, iwork.memptr(), &liwork, &info, 1, 1, 1);
    if (info != 0 || m != static_cast<blas_int>(a))
        return false;
    // Ascending from the solver; the leading component first.
    values = arma::flipud(w.head(a));
    V = arma::fliplr(Z);
    return true;
}

// The eigenvectors of the symmetric band B (lower storage, kd + 1 rows) for
// the eigenvalues lambda (ascending) by inverse iteration with B - lambda I,
// each vector made orthogonal to those of the eigenvalues close to its own
// (within 1e-3 of the norm) and equal eigenvalues pulled apart by a few
// ulps, as the tridiagonal inverse iteration of LAPACK does it. False when a
// vector does not grow as an eigenvector does within the iterations.
bool bandInverseIteration(const arma::mat& B, const arma::vec& lambda, arma::mat& Z)
{
    const blas_int n = static_cast<blas_int>(B.n_cols), kd = static_cast<blas_int>(B.n_rows) - 1;
    const arma::uword t = lambda.n_elem;
    const blas_int kl = kd, ku = kd, ld = 2 * kl + ku + 1;
    // One-norm of B.
    double onenrm = 0.0;
    {
        arma::vec col(static_cast<arma::uword>(n), arma::fill::zeros);
        for (blas_int j = 0; j < n; ++j)
            for (blas_int i = 0; i <= kd && j + i < n; ++i) {
                const double v = std::abs(B(static_cast<arma::uword>(i), static_cast<arma::uword>(j)));
                col(static_cast<arma::uword>(j)) += v;
                if (i > 0)
                    col(static_cast<arma::uword>(j + i)) += v;
            }
        onenrm = col.max();
    }
    const double ortol = 1e-3 * onenrm, growth = std::sqrt(0.1 / static_cast<double>(n));
    const int maxIterations = 5, extra = 2;
    Z.set_size(static_cast<arma::uword>(n), t);
    arma::mat F(static_cast<arma::uword>(ld), static_cast<arma::uword>(n));
    arma::Col<blas_int> pivots(static_cast<arma::uword>(n));
    FixedFiller filler(0xBA5EBA11ull);
    double previous = 0.0;
    arma::uword cluster = 0;
    for (arma::uword j = 0; j < t; ++j) {
        double shift = lambda(j);
        if (j > 0) {
            const double apart = 10.0 * std::abs(Eps * shift);
            if (shift - previous < apart)
                shift = previous + apart;
            if (shift - previous > ortol)
                cluster = j;
        }
        // B - shift I in the general band layout, factored.
        F.zeros();
        for (blas_int c = 0; c < n; ++c)
            for (blas_int i = 0; i <= kd && c + i < n; ++i) {
                const double v = B(static_cast<arma::uword>(i), static_cast<arma::uword>(c)) - (i == 0 ? shift : 0.0);
                F(static_cast<arma::uword>(kl + ku + i), static_cast<arma::uword>(c)) = v;
                if (i > 0)
                    F(static_cast<arma::uword>(kl + ku - i), static_cast<arma::uword>(c + i)) = v;
            }
        blas_int info = 0;
        dgbtrf_(&n, &n, &kl, &ku, F.memptr(), &ld, pivots.memptr(), &info);
        if (info < 0)
            return false;
        // An exact zero pivot stands for a singular shift: a tiny one instead.
        const double tiny = Eps * onenrm;
        for (blas_int c = 0; c < n; ++c) {
            double& u = F(static_cast<arma::uword>(kl + ku), static_cast<arma::uword>(c));
            if (std::abs(u) < tiny)
                u = u < 0.0 ? -tiny : tiny;
        }
        const double last = std::abs(F(static_cast<arma::uword>(kl + ku), static_cast<arma::uword>(n - 1)));
        arma::vec x(static_cast<arma::uword>(n));
        for (double& v : x)
            v = filler.next();
        int checks = 0;
        bool grown = false;
        for (int it = 0; it < maxIterations; ++it) {
            x *= static_cast<double>(n) * onenrm * std::max(Eps, last) / arma::norm(x, 1);
            const blas_int one = 1;
            dgbtrs_("N", &n, &kl, &ku, &one, F.memptr(), &ld, pivots.memptr(), x.memptr(), &n, &info, 1);
            if (info != 0 || !x.is_finite())
                return false;
            for (arma::uword i = cluster; i < j; ++i)
                x -= arma::dot(Z.col(i), x) * Z.col(i);
            // An eigenvector's iterate grows by about 1 / (n eps) in a solve.
            if (arma::abs(x).max() < growth)
                continue;
            if (++checks < extra + 1)
                continue;
            grown = true;
            break;
        }
        if (!grown)
            return false;
        x /= arma::norm(x, 2);
        if (x(arma::abs(x).index_max()) < 0.0)
            x = -x;
        Z.col(j) = x;
        previous = shift;
    }
    return true;
}

// Dense to band (all matrix-matrix work), band to tridiagonal, the wanted
// eigenvalues by bisection, their eigenvectors of the band by inverse
// iteration, and these taken back through the first reduction. False where
// the vectors do not come out as the eigenvectors of a backward-stable
// solver: the caller then takes the one-step reduction.
bool twoStage(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    const blas_int n = static_cast<blas_int>(C.n_rows), kd = Band, ldab = kd + 1;
    const double frobenius = arma::norm(C, "fro");
    arma::mat AB(static_cast<arma::uword>(ldab), static_cast<arma::uword>(n));
    arma::vec tau(static_cast<arma::uword>(n));
    blas_int info = 0, lwork = -1;
    double size = 0.0;
    dsytrd_sy2sb_("L", &n, &kd, C.memptr(), &n, AB.memptr(), &ldab, tau.memptr(), &size, &lwork, &info, 1);
    if (info != 0)
        return false;
    lwork = std::max<blas_int>(1, static_cast<blas_int>(size));
    {
        arma::vec work(static_cast<arma::uword>(lwork));
        dsytrd_sy2sb_("L", &n, &kd, C.memptr(), &n, AB.memptr(), &ldab, tau.memptr(), work.memptr(), &lwork, &info,
                      1);
        if (info != 0)
            return false;
    }
    // Band to tridiagonal, on a copy: the band itself gives the vectors.
    arma::vec d(static_cast<arma::uword>(n)), e(static_cast<arma::uword>(n));
    {
        arma::mat band = AB;
        blas_int lhous = -1, lw = -1;
        double hq = 0.0, wq = 0.0;
        dsytrd_sb2st_("N", "N", "L", &n, &kd, band.memptr(), &ldab, d.memptr(), e.memptr(), &hq, &lhous, &wq, &lw,
                      &info, 1, 1, 1);
        if (info != 0)
            return false;
        lhous = std::max<blas_int>(1, static_cast<blas_int>(hq));
        lw = std::max<blas_int>(1, static_cast<blas_int>(wq));
        arma::vec hous(static_cast<arma::uword>(lhous)), work(static_cast<arma::uword>(lw));
        dsytrd_sb2st_("N", "N", "L", &n, &kd, band.memptr(), &ldab, d.memptr(), e.memptr(), hous.memptr(), &lhous,
                      work.memptr(), &lw, &info, 1, 1, 1);
        if (info != 0)
            return false;
    }
    // The a largest eigenvalues, to full accuracy.
    const blas_int il = n - static_cast<blas_int>(a) + 1, iu = n;
    const double vl = 0.0, vu = 0.0, abstol = 2.0 * std::numeric_limits<double>::min();
    blas_int m = 0, nsplit = 0;
    arma::vec w(static_cast<arma::uword>(n)), work(4 * static_cast<arma::uword>(n));
    arma::Col<blas_int> iblock(static_cast<arma::uword>(n)), isplit(static_cast<arma::uword>(n)),
        iwork(3 * static_cast<arma::uword>(n));
    dstebz_("I", "E", &n, &vl, &vu, &il, &iu, &abstol, d.memptr(), e.memptr(), &m, &nsplit, w.memptr(),
            iblock.memptr(), isplit.memptr(), work.memptr(), iwork.memptr(), &info, 1, 1);
    if (info != 0 || m != static_cast<blas_int>(a))
        return false;
    const arma::vec lambda = arma::sort(w.head(a));
    arma::mat Z;
    if (!bandInverseIteration(AB, lambda, Z))
        return false;
    // Residuals and orthogonality at the level of a backward-stable solver.
    const double floor = 64.0 * Eps * frobenius;
    for (arma::uword j = 0; j < a; ++j) {
        arma::vec r = -lambda(j) * Z.col(j);
        const double one = 1.0;
        const blas_int inc = 1;
        dsbmv_("L", &n, &kd, &one, AB.memptr(), &ldab, Z.colptr(j), &inc, &one, r.memptr(), &inc, 1);
        if (!(arma::norm(r) <= floor))
            return false;
    }
    if (!(arma::abs(Z.t() * Z - arma::eye(a, a)).max() <= 64.0 * Eps * static_cast<double>(n)))
        return false;
    // Back through the first reduction: Q = I (kd) + the reflectors below the
    // band, a QR factor of C(kd:, 0 : n - kd).
    const blas_int rows = n - kd, cols = static_cast<blas_int>(a);
    lwork = -1;
    dormqr_("L", "N", &rows, &cols, &rows, C.memptr() + kd, &n, tau.memptr(), Z.memptr() + kd, &n, &size, &lwork, &info,
            1, 1);
    if (info != 0)
        return false;
    lwork = std::max<blas_int>(1, static_cast<blas_int>(size));
    arma::vec qwork(static_cast<arma::uword>(lwork));
    dormqr_("L", "N", &rows, &cols, &rows, C.memptr() + kd, &n, tau.memptr(), Z.memptr() + kd, &n, qwork.memptr(),
            &lwork, &info, 1, 1);
    if (info != 0)
        return false;
    values = arma::flipud(lambda);
    V = arma::fliplr(Z);
    return true;
}

} // namespace

bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    values.reset();
    V.reset();
    if (C.n_cols != C.n_rows || a == 0 || a > C.n_rows || !C.is_finite())
        return false;
    return oneStage(C, a, values, V);
}

bool leadingEigenThroughBand(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    const arma::uword r = C.n_rows;
    values.reset();
    V.reset();
    if (C.n_cols != r || a == 0 || a > r || !C.is_finite())
        return false;
    if (r >= TwoStageFrom && a < r / 4) {
        // The band path works on the lower triangle, mirrored from the upper
        // one, and leaves the upper one as it was: with the diagonal kept,
        // the one-step reduction still has the matrix where the band path
        // cannot vouch for its vectors.
        const arma::uword tile = 32;
        for (arma::uword j0 = 0; j0 < r; j0 += tile)
            for (arma::uword i0 = j0; i0 < r; i0 += tile)
                for (arma::uword j = j0; j < std::min(r, j0 + tile); ++j)
                    for (arma::uword i = std::max(i0, j + 1); i < std::min(r, i0 + tile); ++i)
                        C(i, j) = C(j, i);
        const arma::vec diagonal = C.diag();
        if (twoStage(C, a, values, V))
            return true;
        values.reset();
        V.reset();
        C.diag() = diagonal;
    }
    return oneStage(C, a, values, V);
}

} // namespace detail
} // namespace VLT
