#include "PartialEigen.h"

#include "FixedFiller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

using arma::blas_int;

extern "C" {
void dsyevr_(const char* jobz, const char* range, const char* uplo, const blas_int* n, double* a, const blas_int* lda,
             const double* vl, const double* vu, const blas_int* il, const blas_int* iu, const double* abstol,
             blas_int* m, double* w, double* z, const blas_int* ldz, blas_int* isuppz, double* work,
             const blas_int* lwork, blas_int* iwork, const blas_int* liwork, blas_int* info, std::size_t, std::size_t,
             std::size_t);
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
void dgeqrf_(const blas_int* m, const blas_int* n, double* a, const blas_int* lda, double* tau, double* work,
             const blas_int* lwork, blas_int* info);
void dlarft_(const char* direct, const char* storev, const blas_int* n, const blas_int* k, const double* v,
             const blas_int* ldv, const double* tau, double* t, const blas_int* ldt, std::size_t, std::size_t);
void dlaset_(const char* uplo, const blas_int* m, const blas_int* n, const double* alpha, const double* beta, double* a,
             const blas_int* lda, std::size_t);
void dgemm_(const char* transa, const char* transb, const blas_int* m, const blas_int* n, const blas_int* k,
            const double* alpha, const double* a, const blas_int* lda, const double* b, const blas_int* ldb,
            const double* beta, double* c, const blas_int* ldc, std::size_t, std::size_t);
void dsymm_(const char* side, const char* uplo, const blas_int* m, const blas_int* n, const double* alpha,
            const double* a, const blas_int* lda, const double* b, const blas_int* ldb, const double* beta, double* c,
            const blas_int* ldc, std::size_t, std::size_t);
void dsyr2k_(const char* uplo, const char* trans, const blas_int* n, const blas_int* k, const double* alpha,
             const double* a, const blas_int* lda, const double* b, const blas_int* ldb, const double* beta, double* c,
             const blas_int* ldc, std::size_t, std::size_t);
void dsb2st_kernels_(const char* uplo, const blas_int* wantz, const blas_int* ttype, const blas_int* st,
                     const blas_int* ed, const blas_int* sweep, const blas_int* n, const blas_int* nb,
                     const blas_int* ib, double* a, const blas_int* lda, double* v, double* tau, const blas_int* ldvt,
                     double* work, std::size_t);
void dormqr_(const char* side, const char* trans, const blas_int* m, const blas_int* n, const blas_int* k,
             const double* a, const blas_int* lda, const double* tau, double* c, const blas_int* ldc, double* work,
             const blas_int* lwork, blas_int* info, std::size_t, std::size_t);
}

namespace VLT {
namespace detail {

std::atomic<double> gBandCheckWork{134217728.0};

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();

// From this size on the reduction goes through a band: the dense part is
// then all matrix-matrix work, where the one-step reduction reads the
// trailing matrix from memory once per column (and several reductions side
// by side share the memory bandwidth).
constexpr arma::uword TwoStageFrom = 512;
// Half-bandwidth of the band.
constexpr blas_int Band = 32;
// Rows of a block of the symmetric product and columns of a piece of the
// two-sided update in the reduction to the band, and reflectors applied per
// call on the way back: fixed, so that the products have the same shapes
// whatever the spacing of the check points (the library's kernels round by
// the shapes they are given).
constexpr blas_int SymmetricRows = 256;
constexpr blas_int UpdateColumns = 256;
constexpr blas_int ReflectorRange = 128;

// The band and inverse-iteration kernels run at a fraction of the speed of
// matrix-matrix work: their operations count this many times.
constexpr double SlowWork = 4.0;

// Eigenvalues bisected per call: about 15 ms on 3000 rows.
constexpr blas_int ValueRange = 16;

enum class Outcome { Solved, Failed, Stopped };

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
Outcome bandInverseIteration(const arma::mat& B, const arma::vec& lambda, arma::mat& Z, Pace& pace)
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
            return Outcome::Failed;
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
            x *= static_cast<double>(n) * onenrm * std::max(Eps, last) / arma::accu(arma::abs(x));
            const blas_int one = 1;
            dgbtrs_("N", &n, &kl, &ku, &one, F.memptr(), &ld, pivots.memptr(), x.memptr(), &n, &info, 1);
            if (info != 0 || !x.is_finite())
                return Outcome::Failed;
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
            return Outcome::Failed;
        x /= arma::norm(x, 2);
        if (x(arma::abs(x).index_max()) < 0.0)
            x = -x;
        Z.col(j) = x;
        previous = shift;
        // The factorisation and the solves of this vector.
        if (pace.spend(SlowWork * static_cast<double>(n) * kd * (6.0 * kd + 8.0 * maxIterations)))
            return Outcome::Stopped;
    }
    return Outcome::Solved;
}

// Dense to band (all matrix-matrix work), band to tridiagonal, the wanted
// eigenvalues by bisection, their eigenvectors of the band by inverse
// iteration, and these taken back through the first reduction. Failed where
// the vectors do not come out as the eigenvectors of a backward-stable
// solver: the caller then takes the one-step reduction.
Outcome twoStage(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V, const CheckPoint& check)
{
    const blas_int n = static_cast<blas_int>(C.n_rows), kd = Band, ldab = kd + 1;
    // A pass over the whole matrix, bound by memory bandwidth when many
    // solves run side by side: a check point of its own.
    const double frobenius = arma::norm(C, "fro");
    if (check && check())
        return Outcome::Stopped;
    arma::mat AB;
    arma::vec tau;
    if (!reduceToBand(C, static_cast<arma::uword>(kd), AB, tau, check))
        return Outcome::Stopped;
    arma::vec d, e;
    if (!bandToTridiagonal(AB, d, e, check))
        return Outcome::Stopped;
    Pace pace(check);
    // The a largest eigenvalues, to full accuracy, by bisection over ranges
    // of ValueRange indices with a check point between. A range's bisection
    // starts from its own bounds, so its eigenvalues may differ from those
    // of one call in the last digits: the ranges are fixed, not drawn from
    // the check spacing, so that the numbers do not hang on it.
    const blas_int il = n - static_cast<blas_int>(a) + 1, iu = n, span = ValueRange;
    const double vl = 0.0, vu = 0.0, abstol = 2.0 * std::numeric_limits<double>::min();
    // About 64 Sturm counts per eigenvalue, each a pass over the n rows
    // whose every step waits on a division: some 160 operations of
    // matrix-matrix work per row (a range of 3000 rows takes about 15 ms).
    const double perValue = 64.0 * 160.0 * static_cast<double>(n);
    arma::vec found(a), w(static_cast<arma::uword>(n)), work(4 * static_cast<arma::uword>(n));
    arma::Col<blas_int> iblock(static_cast<arma::uword>(n)), isplit(static_cast<arma::uword>(n)),
        iwork(3 * static_cast<arma::uword>(n));
    arma::uword filled = 0;
    for (blas_int lo = il; lo <= iu; lo += span) {
        const blas_int hi = std::min(iu, lo + span - 1);
        blas_int m = 0, nsplit = 0, info = 0;
        dstebz_("I", "E", &n, &vl, &vu, &lo, &hi, &abstol, d.memptr(), e.memptr(), &m, &nsplit, w.memptr(),
                iblock.memptr(), isplit.memptr(), work.memptr(), iwork.memptr(), &info, 1, 1);
        if (info != 0 || m != hi - lo + 1)
            return Outcome::Failed;
        found.subvec(filled, filled + static_cast<arma::uword>(m) - 1) = w.head(static_cast<arma::uword>(m));
        filled += static_cast<arma::uword>(m);
        if (pace.spend(perValue * m))
            return Outcome::Stopped;
    }
    if (pace.now())
        return Outcome::Stopped;
    const arma::vec lambda = arma::sort(found);
    arma::mat Z;
    const Outcome inverse = bandInverseIteration(AB, lambda, Z, pace);
    if (inverse != Outcome::Solved)
        return inverse;
    // Residuals and orthogonality at the level of a backward-stable solver.
    const double floor = 64.0 * Eps * frobenius;
    for (arma::uword j = 0; j < a; ++j) {
        arma::vec r = -lambda(j) * Z.col(j);
        const double one = 1.0;
        const blas_int inc = 1;
        dsbmv_("L", &n, &kd, &one, AB.memptr(), &ldab, Z.colptr(j), &inc, &one, r.memptr(), &inc, 1);
        if (!(arma::norm(r) <= floor))
            return Outcome::Failed;
    }
    if (!(arma::abs(Z.t() * Z - arma::eye(a, a)).max() <= 64.0 * Eps * static_cast<double>(n)))
        return Outcome::Failed;
    // Back through the first reduction: Q = I (kd) + the reflectors below the
    // band, a QR factor of C(kd:, 0 : n - kd). Applied a fixed range of
    // reflectors at a time, the last range first, a check point between; a
    // short last range joins the one before it.
    const blas_int rows = n - kd, cols = static_cast<blas_int>(a);
    const double perReflector = 4.0 * static_cast<double>(rows) * static_cast<double>(a);
    std::vector<blas_int> starts;
    for (blas_int r0 = 0; r0 < rows; r0 += ReflectorRange)
        starts.push_back(r0);
    if (starts.size() > 1 && rows - starts.back() < ReflectorRange)
        starts.pop_back();
    arma::vec qwork;
    for (std::size_t i = starts.size(); i-- > 0;) {
        const blas_int r0 = starts[i], r1 = i + 1 < starts.size() ? starts[i + 1] : rows, m = rows - r0,
                       k = r1 - r0;
        double* reflectors = C.memptr() + kd + r0 + static_cast<std::size_t>(r0) * n;
        double* target = Z.memptr() + kd + r0;
        blas_int lwork = -1, info = 0;
        double size = 0.0;
        dormqr_("L", "N", &m, &cols, &k, reflectors, &n, tau.memptr() + r0, target, &n, &size, &lwork, &info, 1, 1);
        if (info != 0)
            return Outcome::Failed;
        lwork = std::max<blas_int>(1, static_cast<blas_int>(size));
        if (qwork.n_elem < static_cast<arma::uword>(lwork))
            qwork.set_size(static_cast<arma::uword>(lwork));
        dormqr_("L", "N", &m, &cols, &k, reflectors, &n, tau.memptr() + r0, target, &n, qwork.memptr(), &lwork,
                &info, 1, 1);
        if (info != 0)
            return Outcome::Failed;
        if (pace.spend(perReflector * k))
            return Outcome::Stopped;
    }
    values = arma::flipud(lambda);
    V = arma::fliplr(Z);
    return Outcome::Solved;
}

} // namespace

bool reduceToBand(arma::mat& C, arma::uword kdu, arma::mat& AB, arma::vec& tau, const CheckPoint& check)
{
    const blas_int n = static_cast<blas_int>(C.n_rows), kd = static_cast<blas_int>(kdu), lda = n;
    AB.zeros(kdu + 1, C.n_rows);
    tau.zeros(C.n_rows);
    Pace pace(check);
    // Column j of the lower band: C(j : j + kd, j), cut at the last row.
    const auto copyColumn = [&](blas_int j) {
        const blas_int lk = std::min(kd, n - 1 - j) + 1;
        std::copy_n(C.colptr(static_cast<arma::uword>(j)) + j, lk, AB.colptr(static_cast<arma::uword>(j)));
    };
    if (n <= kd + 1) {
        for (blas_int j = 0; j < n; ++j)
            copyColumn(j);
        return true;
    }
    const double one = 1.0, zero = 0.0, minusOne = -1.0, minusHalf = -0.5;
    arma::mat T(kdu, kdu), S1(kdu, kdu), S2(C.n_rows, kdu), W(C.n_rows, kdu);
    // Room for the blocked factorisation of any panel.
    blas_int info = 0, lwork = n * kd;
    arma::vec work(static_cast<arma::uword>(lwork));
    // Each panel of kd columns: the QR factor of the block below the band,
    // then the two-sided update of the trailing matrix, C - V W' - W V' with
    // W = C V T - V (T' V' C V T) / 2.
    for (blas_int i = 0; i < n - kd; i += kd) {
        const blas_int pn = n - i - kd, pk = std::min(pn, kd);
        double* panel = C.memptr() + (i + kd) + static_cast<std::size_t>(i) * lda;
        double* trailing = C.memptr() + (i + kd) + static_cast<std::size_t>(i + kd) * lda;
        // All kd columns: where fewer rows are left than kd, the columns past
        // the last reflector are still turned by them.
        dgeqrf_(&pn, &kd, panel, &lda, tau.memptr() + i, work.memptr(), &lwork, &info);
        for (blas_int j = i; j < i + pk; ++j)
            copyColumn(j);
        dlaset_("Upper", &pk, &pk, &zero, &one, panel, &lda, 1);
        dlarft_("Forward", "Columnwise", &pn, &pk, panel, &lda, tau.memptr() + i, T.memptr(), &kd, 1, 1);
        dgemm_("N", "N", &pn, &pk, &pk, &one, panel, &lda, T.memptr(), &kd, &zero, S2.memptr(), &n, 1, 1);
        const double pnd = static_cast<double>(pn), pkd = static_cast<double>(pk);
        if (pace.spend(4.0 * pnd * pkd * pkd))
            return false;
        // W = C V T by fixed blocks of rows, a check point between: each
        // block's rows of the lower triangle left of its diagonal block, the
        // diagonal block, and the columns below it, transposed. The blocks
        // hang on the size alone, so the numbers are the same however far
        // apart the check points are.
        for (blas_int r0 = 0; r0 < pn; r0 += SymmetricRows) {
            const blas_int rb = std::min(SymmetricRows, pn - r0), after = pn - r0 - rb;
            double* out = W.memptr() + r0;
            const double* diagonal = trailing + r0 + static_cast<std::size_t>(r0) * lda;
            double beta = 0.0;
            if (r0 > 0) {
                dgemm_("N", "N", &rb, &pk, &r0, &one, trailing + r0, &lda, S2.memptr(), &n, &zero, out, &n, 1, 1);
                beta = 1.0;
            }
            dsymm_("L", "L", &rb, &pk, &one, diagonal, &lda, S2.memptr() + r0, &n, &beta, out, &n, 1, 1);
            if (after > 0)
                dgemm_("T", "N", &rb, &pk, &after, &one, diagonal + rb, &lda, S2.memptr() + r0 + rb, &n, &one, out,
                       &n, 1, 1);
            if (pace.spend(2.0 * pnd * static_cast<double>(rb) * pkd))
                return false;
        }
        dgemm_("T", "N", &pk, &pk, &pn, &one, S2.memptr(), &n, W.memptr(), &n, &zero, S1.memptr(), &kd, 1, 1);
        dgemm_("N", "N", &pn, &pk, &pk, &minusHalf, panel, &lda, S1.memptr(), &kd, &one, W.memptr(), &n, 1, 1);
        if (pace.spend(4.0 * pnd * pkd * pkd))
            return false;
        // The two-sided update by fixed pieces of columns of the lower
        // triangle, each its diagonal block through the library routine and
        // the block below it through two products, a check point between.
        const blas_int piece = UpdateColumns;
        for (blas_int c0 = 0; c0 < pn; c0 += piece) {
            const blas_int cb = std::min(piece, pn - c0), below = pn - c0 - cb;
            dsyr2k_("L", "N", &cb, &pk, &minusOne, panel + c0, &lda, W.memptr() + c0, &n, &one,
                    trailing + c0 + static_cast<std::size_t>(c0) * lda, &lda, 1, 1);
            if (below > 0) {
                double* block = trailing + (c0 + cb) + static_cast<std::size_t>(c0) * lda;
                dgemm_("N", "T", &below, &cb, &pk, &minusOne, panel + c0 + cb, &lda, W.memptr() + c0, &n, &one,
                       block, &lda, 1, 1);
                dgemm_("N", "T", &below, &cb, &pk, &minusOne, W.memptr() + c0 + cb, &n, panel + c0, &lda, &one,
                       block, &lda, 1, 1);
            }
            if (pace.spend(4.0 * static_cast<double>(pn - c0) * pkd * static_cast<double>(cb)))
                return false;
        }
    }
    for (blas_int j = n - kd; j < n; ++j)
        copyColumn(j);
    return true;
}

bool bandToTridiagonal(const arma::mat& AB, arma::vec& d, arma::vec& e, const CheckPoint& check)
{
    const blas_int n = static_cast<blas_int>(AB.n_cols), kd = static_cast<blas_int>(AB.n_rows) - 1;
    d = AB.row(0).t();
    e.zeros(AB.n_cols);
    Pace pace(check);
    if (n == 0 || kd <= 1) {
        if (kd == 1 && n > 1)
            e.head(AB.n_cols - 1) = AB.row(1).head(AB.n_cols - 1).t();
        return true;
    }
    // The band with room below it for the bulge, as the sweep kernels want it.
    const blas_int lda = 2 * kd + 1, ib = kd, ldv = kd + ib, wantz = 0;
    arma::mat A(static_cast<arma::uword>(lda), AB.n_cols, arma::fill::zeros);
    A.rows(0, AB.n_rows - 1) = AB;
    arma::vec v(2 * AB.n_cols, arma::fill::zeros), tau(2 * AB.n_cols, arma::fill::zeros),
        work(4 * static_cast<arma::uword>(kd), arma::fill::zeros);
    // Sweep s takes column s to tridiagonal form and chases the bulge it
    // makes to the end of the band; sweep after sweep, each whole.
    for (blas_int sweep = 1; sweep <= n - 1; ++sweep) {
        for (blas_int id = 1;; ++id) {
            const blas_int type = id == 1 ? 1 : id % 2 + 2;
            blas_int colpt, last;
            if (type == 2)
                colpt = (id / 2) * kd + sweep;
            else
                colpt = ((id + 1) / 2) * kd + sweep;
            const blas_int st = colpt - kd + 1, ed = std::min(colpt, n);
            if (type == 2)
                last = colpt;
            else
                last = st >= ed - 1 && ed == n ? n : 0;
            dsb2st_kernels_("L", &wantz, &type, &st, &ed, &sweep, &n, &kd, &ib, A.memptr(), &lda, v.memptr(),
                            tau.memptr(), &ldv, work.memptr(), 1);
            if (last >= n - 1)
                break;
        }
        // About 12 kd operations per column the sweep passes.
        if (pace.spend(SlowWork * 12.0 * static_cast<double>(kd) * static_cast<double>(n - sweep)))
            return false;
    }
    d = A.row(0).t();
    e.head(AB.n_cols - 1) = A.row(1).head(AB.n_cols - 1).t();
    return true;
}

bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    values.reset();
    V.reset();
    if (C.n_cols != C.n_rows || a == 0 || a > C.n_rows || !C.is_finite())
        return false;
    return oneStage(C, a, values, V);
}

bool leadingEigenThroughBand(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V, const CheckPoint& check)
{
    const arma::uword r = C.n_rows;
    values.reset();
    V.reset();
    if (C.n_cols != r || a == 0 || a > r)
        return false;
    if (r >= TwoStageFrom && a < r / 4) {
        // The band path works on the lower triangle, mirrored from the upper
        // one, and leaves the upper one as it was: with the diagonal kept,
        // the one-step reduction still has the matrix where the band path
        // cannot vouch for its vectors.
        const arma::uword tile = 32;
        Pace pace(check);
        // The finiteness test by blocks of columns: a pass over the matrix,
        // bound by memory bandwidth when many solves run side by side.
        for (arma::uword j0 = 0; j0 < r; j0 += 8 * tile) {
            if (!C.cols(j0, std::min(r, j0 + 8 * tile) - 1).is_finite())
                return false;
            if (pace.spend(SlowWork * 8.0 * static_cast<double>(tile) * static_cast<double>(r)))
                return false;
        }
        if (pace.now())
            return false;
        for (arma::uword j0 = 0; j0 < r; j0 += tile) {
            for (arma::uword i0 = j0; i0 < r; i0 += tile)
                for (arma::uword j = j0; j < std::min(r, j0 + tile); ++j)
                    for (arma::uword i = std::max(i0, j + 1); i < std::min(r, i0 + tile); ++i)
                        C(i, j) = C(j, i);
            // A transposing copy runs far below matrix-matrix speed.
            if (pace.spend(SlowWork * 16.0 * static_cast<double>(tile) * static_cast<double>(r - j0)))
                return false;
        }
        if (pace.now())
            return false;
        const arma::vec diagonal = C.diag();
        const Outcome o = twoStage(C, a, values, V, check);
        if (o == Outcome::Solved)
            return true;
        values.reset();
        V.reset();
        if (o == Outcome::Stopped)
            return false;
        C.diag() = diagonal;
    } else if (!C.is_finite()) {
        return false;
    }
    return oneStage(C, a, values, V);
}

} // namespace detail
} // namespace VLT
