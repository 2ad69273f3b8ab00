// The leading eigenpairs through a band against matrices of known spectrum,
// the hard ones for inverse iteration included: no gap anywhere, a repeated
// eigenvalue, a pair closer than a millionth.
#include "Spectrum.h"
#include "core/PartialEigen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using spectrumtest::withSpectrum;

} // namespace

TEST(PartialEigen, ThroughABandGivesTheEigenpairsOfABackwardStableSolver)
{
    const arma::uword p = 640;
    arma::arma_rng::set_seed(3);
    const arma::vec flat = 1.0 + 0.05 * arma::sort(arma::randu<arma::vec>(p), "descend");
    const arma::vec decay = arma::exp(-0.02 * arma::regspace<arma::vec>(0, p - 1));
    arma::vec hard = decay;
    hard(2) = hard(1) = hard(0);         // one eigenvalue three times
    hard(6) = hard(5) * (1.0 - 1e-7);    // a close pair inside the wanted ones
    const struct
    {
        std::string what;
        arma::vec values;
        arma::uword a;
    } cases[] = {
        {"no gap anywhere", flat, 20},
        {"decaying", decay, 10},
        {"a repeated eigenvalue and a close pair", hard, 12},
    };
    const double eps = std::numeric_limits<double>::epsilon();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        arma::mat Q;
        const arma::mat C = withSpectrum(c.values, Q, 17);
        arma::mat work = C;
        arma::vec values;
        arma::mat V;
        ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(work, c.a, values, V));
        ASSERT_EQ(values.n_elem, c.a);
        ASSERT_EQ(V.n_cols, c.a);
        // A backward-stable reduction solves C + E with |E| about p eps |C|
        // (and C itself was formed with that rounding): the eigenvalues move
        // by |E|, the residuals and the loss of orthogonality are of its
        // size, and the span of the first i vectors turns by |E| over the gap
        // after the i-th value (Davis-Kahan).
        const double norm = c.values.max(), E = 8.0 * p * eps * norm;
        EXPECT_LT(arma::abs(values - c.values.head(c.a)).max(), E);
        EXPECT_LT(arma::abs(V.t() * V - arma::eye(c.a, c.a)).max(), E / norm);
        EXPECT_LT(arma::abs(C * V - V * arma::diagmat(values)).max(), E);
        for (arma::uword i = 1; i <= c.a; ++i) {
            const double gap = c.values(i - 1) - c.values(i);
            if (!(gap > 100.0 * E))
                continue;
            const arma::mat Qi = Q.cols(0, i - 1), Vi = V.cols(0, i - 1);
            EXPECT_LT(arma::norm(Vi - Qi * (Qi.t() * Vi), 2), E / gap) << "first " << i;
        }
    }
    // Nothing to find: a zero matrix still gives orthonormal vectors.
    arma::mat zero(p, p, arma::fill::zeros);
    arma::vec values;
    arma::mat V;
    ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(zero, 4, values, V));
    EXPECT_TRUE(arma::all(values == 0.0));
    EXPECT_LT(arma::abs(V.t() * V - arma::eye(4, 4)).max(), 8.0 * p * eps);
}

extern "C" {
void dsytrd_sy2sb_(const char* uplo, const arma::blas_int* n, const arma::blas_int* kd, double* a,
                   const arma::blas_int* lda, double* ab, const arma::blas_int* ldab, double* tau, double* work,
                   const arma::blas_int* lwork, arma::blas_int* info, std::size_t);
void dsytrd_sb2st_(const char* stage1, const char* vect, const char* uplo, const arma::blas_int* n,
                   const arma::blas_int* kd, double* ab, const arma::blas_int* ldab, double* d, double* e,
                   double* hous, const arma::blas_int* lhous, double* work, const arma::blas_int* lwork,
                   arma::blas_int* info, std::size_t, std::size_t, std::size_t);
void dormqr_(const char* side, const char* trans, const arma::blas_int* m, const arma::blas_int* n,
             const arma::blas_int* k, const double* a, const arma::blas_int* lda, const double* tau, double* c,
             const arma::blas_int* ldc, double* work, const arma::blas_int* lwork, arma::blas_int* info, std::size_t,
             std::size_t);
}

namespace {

// The knob of the work between check points, set for a scope.
struct CheckWork
{
    double saved = VLT::detail::gBandCheckWork.load();
    explicit CheckWork(double work) { VLT::detail::gBandCheckWork = work; }
    ~CheckWork() { VLT::detail::gBandCheckWork = saved; }
};

// The symmetric band held in lower storage AB ((kd + 1) x n), in full.
arma::mat bandMatrix(const arma::mat& AB)
{
    const arma::uword n = AB.n_cols, kd = AB.n_rows - 1;
    arma::mat B(n, n, arma::fill::zeros);
    for (arma::uword j = 0; j < n; ++j)
        for (arma::uword i = 0; i <= kd && j + i < n; ++i)
            B(j + i, j) = B(j, j + i) = AB(i, j);
    return B;
}

// Q of the first reduction: I (kd) beside the reflectors below the band of
// R (a QR factor of R(kd:, 0 : n - kd)) with their factors tau.
arma::mat firstReductionQ(const arma::mat& R, const arma::vec& tau, arma::uword kd)
{
    using arma::blas_int;
    const arma::uword n = R.n_rows;
    const blas_int m = static_cast<blas_int>(n - kd), N = static_cast<blas_int>(n);
    arma::mat Q1 = arma::eye(n - kd, n - kd);
    blas_int info = 0, lwork = -1;
    double size = 0.0;
    dormqr_("L", "N", &m, &m, &m, R.memptr() + kd, &N, tau.memptr(), Q1.memptr(), &m, &size, &lwork, &info, 1, 1);
    lwork = static_cast<blas_int>(size);
    arma::vec work(static_cast<arma::uword>(lwork));
    dormqr_("L", "N", &m, &m, &m, R.memptr() + kd, &N, tau.memptr(), Q1.memptr(), &m, work.memptr(), &lwork, &info,
            1, 1);
    arma::mat Q = arma::eye(n, n);
    Q.submat(kd, kd, n - 1, n - 1) = Q1;
    return Q;
}

} // namespace

// The two reductions, done piece by piece between check points: their
// numbers do not hang on how far apart the check points are, the band is
// orthogonally similar to the matrix, and it has the spectrum of the band
// the library's one-call routine makes; the bulge chasing is the library's
// sweep for sweep. Sizes where the last panel is whole, short, and a single
// column.
TEST(PartialEigen, ReductionsBetweenCheckPointsAreBackwardStableAndDoNotHangOnTheirSpacing)
{
    using arma::blas_int;
    const double eps = std::numeric_limits<double>::epsilon();
    for (const arma::uword n : {544u, 530u, 513u, 97u}) {
        SCOPED_TRACE(n);
        arma::arma_rng::set_seed(n);
        arma::mat C = arma::randn(n, n);
        C = C + C.t();
        const blas_int N = static_cast<blas_int>(n), kd = 32, ldab = kd + 1;
        arma::mat ours = C, AB;
        arma::vec tau;
        ASSERT_TRUE(VLT::detail::reduceToBand(ours, 32, AB, tau, [] { return false; }));
        {
            // Check points so close that one passes after every piece of
            // work, two at least in every whole panel: the same calls on the
            // same data, so the same numbers.
            const CheckWork often(1 << 12);
            arma::mat cut = C, ABc;
            arma::vec tauc;
            unsigned calls = 0;
            ASSERT_TRUE(VLT::detail::reduceToBand(cut, 32, ABc, tauc, [&] { ++calls; return false; }));
            EXPECT_GE(calls, 2u * ((n - 1) / 32 - 1));
            EXPECT_TRUE(arma::approx_equal(ABc, AB, "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(tauc, tau, "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(cut, ours, "absdiff", 0.0));
        }
        // A reduction by Householder reflectors is backward stable: the band
        // is Q' (C + E) Q with |E| of a small multiple of n eps |C| (the
        // reflectors, the updates and the test's own products each add that
        // much), and the Q formed from the stored reflectors is orthogonal
        // to the same order.
        const arma::mat B = bandMatrix(AB), Q = firstReductionQ(ours, tau, 32);
        const double normC = arma::norm(C, "fro"), bound = 8.0 * static_cast<double>(n) * eps;
        EXPECT_LT(arma::norm(Q * B * Q.t() - C, "fro"), bound * normC);
        EXPECT_LT(arma::abs(Q.t() * Q - arma::eye(n, n)).max(), bound);

        arma::mat theirs = C, ABt(ldab, n, arma::fill::zeros);
        arma::vec taut(n, arma::fill::zeros);
        blas_int info = 0, lwork = -1;
        double size = 0.0;
        dsytrd_sy2sb_("L", &N, &kd, theirs.memptr(), &N, ABt.memptr(), &ldab, taut.memptr(), &size, &lwork, &info, 1);
        ASSERT_EQ(info, 0);
        lwork = static_cast<blas_int>(size);
        arma::vec work(static_cast<arma::uword>(lwork));
        dsytrd_sy2sb_("L", &N, &kd, theirs.memptr(), &N, ABt.memptr(), &ldab, taut.memptr(), work.memptr(), &lwork,
                      &info, 1);
        ASSERT_EQ(info, 0);
        // The library's routine cuts its products otherwise, so its band
        // differs in rounding; both are similar to C to within that bound,
        // which moves an eigenvalue of a symmetric matrix by no more (Weyl:
        // |E|_2 <= |E|_F), and so do the dense solves of the two bands.
        const arma::vec mine = arma::eig_sym(B), library = arma::eig_sym(bandMatrix(ABt));
        EXPECT_LT(arma::abs(mine - library).max(), 4.0 * bound * normC);

        // The bulge chasing on our band takes the library's kernels in the
        // library's order on the same data: its tridiagonal form to the bit.
        arma::vec d, e;
        ASSERT_TRUE(VLT::detail::bandToTridiagonal(AB, d, e, [] { return false; }));
        arma::vec dt(n), et(n, arma::fill::zeros);
        blas_int lhous = -1, lw = -1;
        double hq = 0.0, wq = 0.0;
        arma::mat band = AB;
        dsytrd_sb2st_("N", "N", "L", &N, &kd, band.memptr(), &ldab, dt.memptr(), et.memptr(), &hq, &lhous, &wq, &lw,
                      &info, 1, 1, 1);
        ASSERT_EQ(info, 0);
        lhous = static_cast<blas_int>(hq);
        lw = static_cast<blas_int>(wq);
        arma::vec hous(static_cast<arma::uword>(lhous)), work2(static_cast<arma::uword>(lw));
        dsytrd_sb2st_("N", "N", "L", &N, &kd, band.memptr(), &ldab, dt.memptr(), et.memptr(), hous.memptr(), &lhous,
                      work2.memptr(), &lw, &info, 1, 1, 1);
        ASSERT_EQ(info, 0);
        EXPECT_TRUE(arma::approx_equal(d, dt, "absdiff", 0.0)) << arma::abs(d - dt).max();
        EXPECT_TRUE(arma::approx_equal(e.head(n - 1), et.head(n - 1), "absdiff", 0.0))
            << arma::abs(e.head(n - 1) - et.head(n - 1)).max();
    }
}

// The band path calls its check point all through its work and, told to
// stop at any of them, returns at once with nothing: no check point after
// it and no pairs. Never told to stop, it gives the numbers of a run
// without check points, whatever their spacing.
TEST(PartialEigen, ThroughABandAnswersAStopAtEveryCheckPoint)
{
    const arma::uword p = 600, a = 10;
    arma::mat Q;
    const arma::mat C = withSpectrum(arma::exp(-0.01 * arma::regspace<arma::vec>(0, p - 1)), Q, 5);
    arma::mat work = C, V0, V;
    arma::vec values0, values;
    {
        const CheckWork never(1e300);
        ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(work, a, values0, V0));
    }
    const CheckWork often(1 << 20);
    work = C;
    ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(work, a, values, V));
    EXPECT_TRUE(arma::approx_equal(values, values0, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(V, V0, "absdiff", 0.0));
    unsigned calls = 0;
    work = C;
    ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(work, a, values, V, [&] { ++calls; return false; }));
    EXPECT_TRUE(arma::approx_equal(values, values0, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(V, V0, "absdiff", 0.0));
    // The reduction alone is 4/3 p^3 operations: a few hundred knobs' worth.
    ASSERT_GE(calls, 200u);
    for (const unsigned stopAt : {1u, calls / 4, calls / 2, calls - 1, calls}) {
        SCOPED_TRACE(stopAt);
        unsigned seen = 0;
        work = C;
        EXPECT_FALSE(VLT::detail::leadingEigenThroughBand(work, a, values, V, [&] { return ++seen >= stopAt; }));
        EXPECT_EQ(seen, stopAt);
        EXPECT_TRUE(values.is_empty() && V.is_empty());
    }
}
