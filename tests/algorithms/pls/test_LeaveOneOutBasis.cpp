// The eigendecomposition of the leave-one-out basis with check points inside
// against the divide-and-conquer driver on the same matrix.
#include "core/VeltraneDLL.h"
#include "pls/LeaveOneOutBasis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <armadillo>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// Q diag(values) Q' with a random orthogonal Q.
arma::mat withSpectrum(const arma::vec& values, unsigned seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat Q, R;
    arma::qr(Q, R, arma::randn(values.n_elem, values.n_elem));
    arma::mat G = Q * arma::diagmat(values) * Q.t();
    return 0.5 * (G + G.t());
}

} // namespace

// Eigenvalues 1 .. n, one apart, so every eigenvector is fixed to its sign;
// and a spectrum with a block of equal eigenvalues and zeros, as the
// cross-product of wide data has, checked by what it must reproduce.
TEST(LeaveOneOutBasis, EigenWithCheckPointsAgreesWithTheDriver)
{
    for (arma::uword n : {300u, 700u}) {
        const arma::mat G = withSpectrum(arma::regspace(1.0, static_cast<double>(n)), 3);
        arma::vec dv, ev;
        arma::mat DV, EV, A = G;
        ASSERT_TRUE(arma::eig_sym(dv, DV, G, "dc"));
        bool stopped = true;
        ASSERT_TRUE(VLT::detail::symmetricEigen(ev, EV, A, [] { return false; }, stopped)) << n;
        EXPECT_FALSE(stopped);
        // Backward-stable both: eigenvalues within a few n eps |G|, vectors
        // within that over the gap (1).
        const double tol = 20.0 * static_cast<double>(n) * eps * static_cast<double>(n);
        EXPECT_LE(arma::abs(ev - dv).max(), tol) << n;
        for (arma::uword j = 0; j < n; ++j) {
            const double sign = arma::dot(EV.col(j), DV.col(j)) < 0.0 ? -1.0 : 1.0;
            ASSERT_LE(arma::abs(sign * EV.col(j) - DV.col(j)).max(), tol) << n << " column " << j;
        }
    }
    arma::vec spectrum(400, arma::fill::zeros);
    spectrum.head(150).fill(2.0);
    spectrum.subvec(150, 299) = arma::regspace(3.0, 152.0);
    const arma::mat G = withSpectrum(spectrum, 5);
    arma::mat A = G, V;
    arma::vec d;
    bool stopped = true;
    ASSERT_TRUE(VLT::detail::symmetricEigen(d, V, A, [] { return false; }, stopped));
    const double tol = 20.0 * 400.0 * eps * 152.0;
    EXPECT_LE(arma::abs(d - arma::sort(spectrum)).max(), tol);
    EXPECT_LE(arma::abs(V * arma::diagmat(d) * V.t() - G).max(), tol);
    EXPECT_LE(arma::abs(V.t() * V - arma::eye(400, 400)).max(), 20.0 * 400.0 * eps);
}

// A stop asked at any check point ends the decomposition there: no check
// point after it, and the reduction alone gives one per panel of 32 columns.
TEST(LeaveOneOutBasis, EigenStopsAtEveryCheckPoint)
{
    const arma::uword n = 700;
    const arma::mat G = withSpectrum(arma::regspace(1.0, static_cast<double>(n)), 7);
    int total = 0;
    {
        arma::mat A = G, V;
        arma::vec d;
        bool stopped = true;
        ASSERT_TRUE(VLT::detail::symmetricEigen(d, V, A, [&] { return ++total < 0; }, stopped));
    }
    EXPECT_GE(total, static_cast<int>(n / 32));
    for (int at : {1, total / 2, total - 1, total}) {
        int calls = 0;
        arma::mat A = G, V;
        arma::vec d;
        bool stopped = false;
        EXPECT_FALSE(VLT::detail::symmetricEigen(d, V, A, [&] { return ++calls >= at; }, stopped)) << at;
        EXPECT_TRUE(stopped) << at;
        EXPECT_EQ(calls, at);
    }
}

// The rows of consecutive samples are read in place from the working copy,
// any other set is gathered first: both must be U'z of the same samples,
// for a run inside, one that ends at the last sample and all of them.
TEST(LeaveOneOutBasis, RowsInPlaceAgreeWithGatheredRows)
{
    struct Case
    {
        arma::uword n, p, first, count;
    };
    for (const Case& c : {Case{300, 40, 17, 50}, Case{300, 40, 250, 50}, Case{120, 90, 0, 120}}) {
        arma::arma_rng::set_seed(11);
        const arma::mat X = arma::randn(c.n, c.p) + 3.0;
        const VLT::detail::LeaveOneOutBasis basis(X, arma::ones<arma::rowvec>(c.p), VLT::CDataPretreat::Center_Mean,
                                                  [] { return false; });
        ASSERT_TRUE(basis.ready());
        const arma::uvec run = arma::regspace<arma::uvec>(c.first, c.first + c.count - 1);
        // The same samples, the first two swapped: no longer consecutive.
        arma::uvec swapped = run;
        std::swap(swapped(0), swapped(1));
        const arma::mat inPlace = basis.rows(run, [] { return false; });
        arma::mat gathered = basis.rows(swapped, [] { return false; });
        ASSERT_EQ(inPlace.n_cols, c.count);
        gathered.swap_cols(0, 1);
        // Both are sums of p terms |u_j z_j| <= |z_j|: apart by a few p eps max|z|.
        const double tol = 4.0 * static_cast<double>(c.p) * eps * arma::abs(basis.workingCopy()).max();
        EXPECT_LE(arma::abs(inPlace - gathered).max(), tol) << c.n << " x " << c.p << " from " << c.first;
        // And against U'z formed here from the basis' own definition.
        const arma::mat direct = basis.toBasis(arma::mat(basis.workingCopy().rows(run).t()));
        EXPECT_LE(arma::abs(inPlace - direct).max(), tol) << c.n << " x " << c.p;
    }
}

// Where the basis holds every sample (wide data), a fold's rows, about its
// own centre or not, leave one direction of it out: each fold's null
// direction is a unit vector all its rows are orthogonal to, up to the
// rounding of the basis (eps n times its condition, per unit of a row).
// Tall folds span their basis and have none.
TEST(LeaveOneOutBasis, FoldNullDirectionIsOrthogonalToTheFoldsRows)
{
    struct Case
    {
        arma::uword n, p;
        VLT::CDataPretreat::CenterMethod center;
        bool wide;
    };
    for (const Case& c : {Case{30, 200, VLT::CDataPretreat::Center_Mean, true},
                          Case{30, 200, VLT::CDataPretreat::Center_None, true},
                          Case{200, 30, VLT::CDataPretreat::Center_Mean, false}}) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.p)
                     + (c.center == VLT::CDataPretreat::Center_Mean ? ", centred" : ", uncentred"));
        arma::arma_rng::set_seed(17);
        const arma::mat X = arma::randn(c.n, c.p) + 2.0;
        const VLT::detail::LeaveOneOutBasis basis(X, arma::ones<arma::rowvec>(c.p), c.center, [] { return false; });
        ASSERT_TRUE(basis.ready());
        const arma::mat R = basis.rows(arma::regspace<arma::uvec>(0, c.n - 1), [] { return false; });
        const double condition = basis.values().max() / basis.values().min();
        for (const arma::uword i : {arma::uword(0), c.n / 2, c.n - 1}) {
            VLT::detail::LeaveOneOutBasis::Fold f;
            basis.fold(R.colptr(i), f);
            const arma::vec g = basis.foldNullDirection(f);
            if (!c.wide) {
                EXPECT_TRUE(g.is_empty()) << "fold " << i;
                continue;
            }
            ASSERT_EQ(g.n_elem, basis.rank()) << "fold " << i;
            EXPECT_NEAR(arma::norm(g, 2), 1.0, 8.0 * eps);
            // The fold's rows in the basis, about the fold's mean where the
            // folds are centred.
            arma::mat Y = R;
            Y.shed_col(i);
            if (c.center == VLT::CDataPretreat::Center_Mean)
                Y.each_col() -= arma::mean(Y, 1);
            const double rowNorm = arma::sqrt(arma::sum(arma::square(Y), 0)).max();
            const double tol = 64.0 * static_cast<double>(c.n) * eps * condition * rowNorm;
            EXPECT_LE(arma::abs(Y.t() * g).max(), tol) << "fold " << i;
        }
    }
}

namespace {

// a'b in long double with a compensated sum: within about 2^-64 of
// sum |a_j b_j| (each product rounded once), far below a double's rounding.
long double referenceDot(const double* a, const double* b, arma::uword m)
{
    long double s = 0.0L, c = 0.0L;
    for (arma::uword j = 0; j < m; ++j) {
        const long double t = static_cast<long double>(a[j]) * b[j];
        const long double y = s + t;
        c += std::abs(s) >= std::abs(t) ? (s - y) + t : (t - y) + s;
        s = y;
    }
    return s + c;
}

} // namespace

// The late components of wide folds magnify any loss of orthonormality in
// the basis and of digits in the samples' rows in it, so both are held to
// their last digits: U'U = I within the rounding of U's own entries, and
// each row within one rounding of z'U plus a small part of what a plain
// double product may round. Both are the same to the last bit on one
// thread as on all. Rows and columns of very different sizes (the
// samples' largest entries from 1e-3 to 1e3, columns by powers of 1.5), far
// more variables than samples (p above 2^13 too), centred and not; 200
// samples take their rows into the basis in blocks of 25, not 16.
TEST(LeaveOneOutBasis, WideBasisIsOrthonormalAndKeepsTheSamplesDigits)
{
    struct Case
    {
        arma::uword n, p;
        VLT::CDataPretreat::CenterMethod center;
        double offset;
        bool scaled;
    };
    const VLT::CDataPretreat::CenterMethod mean = VLT::CDataPretreat::Center_Mean,
                                           none = VLT::CDataPretreat::Center_None;
    for (const Case& c : {Case{60, 700, mean, 0.0, false}, Case{40, 900, none, 0.0, true},
                          Case{50, 3000, mean, 100.0, true}, Case{24, 9000, none, 5.0, false},
                          Case{200, 600, mean, 0.0, true}}) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.p) + (c.center == mean ? ", centred" : ", uncentred"));
        arma::arma_rng::set_seed(23);
        arma::mat X = arma::randn(c.n, c.p) + c.offset;
        if (c.scaled) {
            X.each_col() %= arma::exp10(arma::linspace<arma::vec>(-3.0, 3.0, c.n));
            X.each_row() %= arma::pow(1.5 * arma::ones<arma::rowvec>(c.p), arma::regspace<arma::rowvec>(0, c.p - 1) / 100.0);
        }
        const VLT::detail::LeaveOneOutBasis basis(X, arma::ones<arma::rowvec>(c.p), c.center, [] { return false; });
        ASSERT_TRUE(basis.ready());
        const arma::uword r = basis.rank();
        ASSERT_EQ(basis.sampleRows().n_rows, c.n);
        ASSERT_EQ(basis.sampleRows().n_cols, r);
        // U itself: U times the identity keeps every digit.
        const arma::mat U = basis.toVariables(arma::eye(r, r));
        {
            const unsigned short savedCap = gOpenMP_core_num.load();
            gOpenMP_core_num = 1;
            const VLT::detail::LeaveOneOutBasis single(X, arma::ones<arma::rowvec>(c.p), c.center,
                                                       [] { return false; });
            gOpenMP_core_num = savedCap;
            ASSERT_TRUE(single.ready());
            EXPECT_TRUE(arma::approx_equal(single.sampleRows(), basis.sampleRows(), "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(single.toVariables(arma::eye(r, r)), U, "absdiff", 0.0));
        }
        // Each entry of U rounded once (eps / 2 of it) moves u_k'u_l by at
        // most eps / 2 |u_k| |u_l| for each of the two columns; the step
        // that made them orthonormal leaves far less.
        double worstOrthonormality = 0.0;
        for (arma::uword k = 0; k < r; ++k)
            for (arma::uword l = 0; l <= k; ++l) {
                const long double e = referenceDot(U.colptr(k), U.colptr(l), c.p) - (k == l ? 1.0L : 0.0L);
                worstOrthonormality = std::max(worstOrthonormality, static_cast<double>(std::abs(e)));
            }
        EXPECT_LE(worstOrthonormality, 2.0 * eps);
        // Each row: one rounding of its own size, and eps / 16 of |z| for
        // all the rest (a plain product may round by eps |z| and more).
        const arma::mat Zt = basis.workingCopy().t();
        double worstRow = 0.0;
        for (arma::uword i = 0; i < c.n; ++i) {
            const double size = arma::norm(Zt.col(i), 2);
            for (arma::uword k = 0; k < r; ++k) {
                const long double exact = referenceDot(Zt.colptr(i), U.colptr(k), c.p);
                const double w = basis.sampleRows()(i, k);
                const double gap = static_cast<double>(std::abs(static_cast<long double>(w) - exact));
                worstRow = std::max(worstRow, gap / (eps * std::abs(w) + eps / 16.0 * size));
            }
        }
        EXPECT_LE(worstRow, 1.0);
    }
}

// The per-variable squares of U F, group by group, added to what out holds:
// against long-double sums, with every column taken and with the zero
// columns left out through live (the first, the last, several apart, all
// but one), over one group and several and a last tile of variables that
// is short (p = 300 over tiles of 128).
TEST(LeaveOneOutBasis, VariableSquaresSkipOnlyZeroColumns)
{
    arma::arma_rng::set_seed(31);
    const arma::mat X = arma::randn(40, 300);
    const VLT::detail::LeaveOneOutBasis basis(X, arma::ones<arma::rowvec>(300), VLT::CDataPretreat::Center_Mean,
                                              [] { return false; });
    ASSERT_TRUE(basis.ready());
    const arma::uword r = basis.rank(), p = basis.variables();
    const arma::mat U = basis.toVariables(arma::eye(r, r));
    struct Case
    {
        arma::uword groups, width;
        std::vector<arma::uword> zero;
    };
    for (const Case& c : {Case{1, 9, {}}, Case{1, 9, {0}}, Case{3, 9, {8}}, Case{3, 9, {1, 2, 5}},
                          Case{4, 6, {0, 1, 2, 4, 5}}}) {
        SCOPED_TRACE(std::to_string(c.groups) + " groups of " + std::to_string(c.width) + ", "
                     + std::to_string(c.zero.size()) + " zero");
        arma::mat F = arma::randn(r, c.groups * c.width);
        std::vector<arma::uword> kept;
        for (arma::uword b = 0; b < c.width; ++b) {
            const bool zero = std::find(c.zero.begin(), c.zero.end(), b) != c.zero.end();
            if (!zero)
                kept.push_back(b);
            for (arma::uword g = 0; g < c.groups && zero; ++g)
                F.col(g * c.width + b).zeros();
        }
        const arma::mat start = arma::randu(c.groups, p);
        arma::mat all = start, skipped = start;
        ASSERT_TRUE(basis.addVariableSquares(F, c.groups, all, [] { return false; }));
        ASSERT_TRUE(basis.addVariableSquares(F, c.groups, skipped, [] { return false; }, arma::uvec(kept)));
        // Every term is a square: each sum is within (2 r + width + 2) eps
        // of the sum of |u_j|^2 |f_b|^2 it is bounded by (Cauchy-Schwarz).
        for (arma::uword g = 0; g < c.groups; ++g)
            for (arma::uword j = 0; j < p; ++j) {
                long double exact = start(g, j), bound = start(g, j), uu = 0.0L;
                for (arma::uword k = 0; k < r; ++k)
                    uu += static_cast<long double>(U(j, k)) * U(j, k);
                for (arma::uword b = 0; b < c.width; ++b) {
                    const double* f = F.colptr(g * c.width + b);
                    long double dot = 0.0L, ff = 0.0L;
                    for (arma::uword k = 0; k < r; ++k) {
                        dot += static_cast<long double>(U(j, k)) * f[k];
                        ff += static_cast<long double>(f[k]) * f[k];
                    }
                    exact += dot * dot;
                    bound += uu * ff;
                }
                const double tol = (2.0 * static_cast<double>(r) + static_cast<double>(c.width) + 2.0) * eps
                    * static_cast<double>(bound);
                ASSERT_LE(std::abs(static_cast<double>(all(g, j) - exact)), tol) << g << ", " << j;
                ASSERT_LE(std::abs(static_cast<double>(skipped(g, j) - exact)), tol) << g << ", " << j;
            }
    }
}
