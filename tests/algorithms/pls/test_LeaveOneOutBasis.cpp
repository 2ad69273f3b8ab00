// The eigendecomposition of the leave-one-out basis with check points inside
// against the divide-and-conquer driver on the same matrix.
#include "pls/LeaveOneOutBasis.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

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
