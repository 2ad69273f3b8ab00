// The block Krylov partial eigen-solver against matrices of known spectrum:
// a converged answer holds the eigenpairs to rounding, whatever the spectrum.
#include "Spectrum.h"
#include "core/BlockKrylov.h"
#include "core/PartialEigen.h"
#include "core/VeltraneDLL.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>

namespace {

using VLT::detail::KrylovOutcome;

using spectrumtest::withSpectrum;

// Largest distance between the span of V's first a columns and of Q's
// (both orthonormal).
double subspaceError(const arma::mat& V, const arma::mat& Q, arma::uword a)
{
    const arma::mat Qa = Q.cols(0, a - 1), Va = V.cols(0, a - 1);
    return arma::norm(Va - Qa * (Qa.t() * Va), 2);
}

} // namespace

TEST(BlockKrylov, ConvergedPairsAreTheEigenpairs)
{
    const arma::uword p = 300;
    arma::vec decay = arma::exp(-0.15 * arma::regspace<arma::vec>(0, p - 1));
    arma::vec tight = decay;
    tight(5) = tight(4) * (1.0 - 1e-6);        // a pair closer than the solver's gap part
    arma::vec repeated = decay;
    repeated(2) = repeated(1) = repeated(0);   // one eigenvalue three times
    arma::arma_rng::set_seed(5);
    const arma::vec flat = 1.0 + 0.05 * arma::sort(arma::randu<arma::vec>(p), "descend");
    const struct
    {
        std::string what;
        arma::vec values;
        arma::uword a;
        bool warm;
        bool mayGiveUp;   // a spectrum the iteration need not settle on
    } cases[] = {
        {"decaying", decay, 5, false, false},
        {"decaying, started from a nearby matrix's vectors", decay, 5, true, false},
        {"a close pair inside the wanted ones", tight, 8, false, false},
        {"an eigenvalue three times", repeated, 6, false, false},
        {"a close pair at the cut", tight, 5, false, true},
        {"a nearly flat spectrum", flat, 5, false, true},
    };
    for (const auto& c : cases) {
        arma::mat Q;
        const arma::mat C = withSpectrum(c.values, Q, 11);
        arma::mat start;
        if (c.warm) {
            arma::arma_rng::set_seed(12);
            arma::mat E = 1e-3 * arma::randn(p, p);
            arma::vec mu;
            arma::eig_sym(mu, start, C + E + E.t());
            start = arma::fliplr(start);
        }
        arma::vec values;
        arma::mat V;
        const KrylovOutcome o = VLT::detail::leadingEigenKrylov(C, c.a, start, false, VLT::CheckPoint(), values, V);
        if (o != KrylovOutcome::Converged) {
            // The caller then takes the exact solver.
            EXPECT_TRUE(c.mayGiveUp) << c.what;
            EXPECT_TRUE(values.is_empty() && V.is_empty()) << c.what;
            continue;
        }
        const arma::uword b = VLT::detail::krylovBlock(c.a, p);
        ASSERT_EQ(values.n_elem, b) << c.what;
        ASSERT_EQ(arma::size(V), arma::size(p, b)) << c.what;
        EXPECT_LT(arma::norm(V.t() * V - arma::eye(b, b), "inf"), 1e-12) << c.what;
        const arma::vec sorted = arma::sort(c.values, "descend");
        EXPECT_LT(arma::abs(values.head(c.a) - sorted.head(c.a)).max(), 1e-13 * sorted(0)) << c.what;
        // Every split of the wanted pairs the spectrum defines: subspaces up
        // to a gap, single vectors where they stand apart.
        for (arma::uword i = 1; i <= c.a; ++i) {
            const double gap = (sorted(i - 1) - sorted(i)) / sorted(0);
            if (gap > 1e-3) {
                EXPECT_LT(subspaceError(V, Q, i), 1e-10) << c.what << " first " << i;
            }
        }
        // Residuals at rounding level.
        const arma::mat R = C * V.cols(0, c.a - 1) - V.cols(0, c.a - 1) * arma::diagmat(values.head(c.a));
        EXPECT_LT(arma::abs(R).max(), 1e-12 * sorted(0)) << c.what;
    }
}

TEST(BlockKrylov, ParallelProductsDoNotDependOnThreadsAndAgreeWithTheProductForm)
{
    arma::mat Q;
    const arma::mat C = withSpectrum(arma::exp(-0.1 * arma::regspace<arma::vec>(0, 399)), Q, 3);
    const unsigned short saved = gOpenMP_core_num.load();
    arma::vec one, all, plain, form;
    arma::mat V1, V8, Vp, Vf;
    gOpenMP_core_num = 1;
    ASSERT_EQ(VLT::detail::leadingEigenKrylov(C, 6, arma::mat(), true, VLT::CheckPoint(), one, V1), KrylovOutcome::Converged);
    gOpenMP_core_num = 8;
    ASSERT_EQ(VLT::detail::leadingEigenKrylov(C, 6, arma::mat(), true, VLT::CheckPoint(), all, V8), KrylovOutcome::Converged);
    gOpenMP_core_num = saved;
    EXPECT_TRUE(arma::approx_equal(one, all, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(V1, V8, "absdiff", 0.0));

    ASSERT_EQ(VLT::detail::leadingEigenKrylov(C, 6, arma::mat(), false, VLT::CheckPoint(), plain, Vp), KrylovOutcome::Converged);
    const VLT::detail::SymmetricProduct times = [&C](const arma::mat& B, arma::mat& W) { W = C * B; };
    ASSERT_EQ(VLT::detail::leadingEigenKrylov(times, 400, arma::norm(C, "fro"), 6, arma::mat(), VLT::CheckPoint(), form, Vf),
              KrylovOutcome::Converged);
    for (const arma::vec* v : {&plain, &form})
        EXPECT_LT(arma::abs(one.head(6) - v->head(6)).max(), 1e-13 * one(0));
    for (const arma::mat* V : {&Vp, &Vf})
        EXPECT_LT(subspaceError(*V, V1, 6), 1e-10);
}

TEST(BlockKrylov, TooSmallNonFiniteStopAndPause)
{
    arma::mat Q;
    const arma::mat C = withSpectrum(arma::exp(-0.1 * arma::regspace<arma::vec>(0, 199)), Q, 4);
    arma::vec values;
    arma::mat V;
    // A matrix the iteration does not pay on, and one it cannot read.
    EXPECT_EQ(VLT::detail::krylovBlock(5, 40), 0u);
    EXPECT_EQ(VLT::detail::leadingEigenKrylov(C.submat(0, 0, 39, 39), 5, arma::mat(), false, VLT::CheckPoint(), values, V),
              KrylovOutcome::NotConverged);
    arma::mat bad = C;
    bad(3, 7) = bad(7, 3) = arma::datum::nan;
    EXPECT_EQ(VLT::detail::leadingEigenKrylov(bad, 5, arma::mat(), false, VLT::CheckPoint(), values, V),
              KrylovOutcome::NotConverged);
    EXPECT_TRUE(values.is_empty() && V.is_empty());

    // A stop already set: no block is multiplied.
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    int products = 0;
    const VLT::detail::SymmetricProduct counted = [&](const arma::mat& B, arma::mat& W) {
        ++products;
        W = C * B;
    };
    const VLT::CheckPoint stopNow = [&control] { return VLT::stopRequested(control); };
    EXPECT_EQ(VLT::detail::leadingEigenKrylov(counted, 200, arma::norm(C, "fro"), 5, arma::mat(), stopNow, values, V),
              KrylovOutcome::Stopped);
    EXPECT_EQ(products, 0);

    // A pause holds before the next block; the stop given while held ends
    // the iteration there.
    VLT_VeltraneDLL_Control_Data paused;
    paused.pause = true;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        while (!done.load() && VLT::gCheckPoints.held.load() == heldBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        paused.stop = true;
    });
    products = 0;
    const VLT::CheckPoint held = [&paused] { return VLT::stopRequested(paused); };
    const KrylovOutcome o =
        VLT::detail::leadingEigenKrylov(counted, 200, arma::norm(C, "fro"), 5, arma::mat(), held, values, V);
    done = true;
    stopper.join();
    EXPECT_EQ(o, KrylovOutcome::Stopped);
    EXPECT_EQ(products, 0);
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
}

// Without a gap anywhere (a sample covariance of noise) the iteration would
// need about as much work as the exact solver: it hands over within a
// quarter of p columns. An eigenvalue repeated as many times as a block is
// wide is found whole.
TEST(BlockKrylov, GivesUpEarlyWithoutAGapAndFindsAnEigenvalueRepeatedAcrossABlock)
{
    const arma::uword p = 1000;
    arma::arma_rng::set_seed(21);
    arma::mat X = arma::randn(2 * p, p);
    X.each_row() -= arma::mean(X, 0);
    const arma::mat noise = X.t() * X;
    arma::uword columns = 0;
    const VLT::detail::SymmetricProduct times = [&](const arma::mat& B, arma::mat& W) {
        columns += B.n_cols;
        W = noise * B;
    };
    arma::vec values;
    arma::mat V;
    const KrylovOutcome o =
        VLT::detail::leadingEigenKrylov(times, p, arma::norm(noise, "fro"), 20, arma::mat(), VLT::CheckPoint(), values, V);
    if (o != KrylovOutcome::Converged) {
        EXPECT_TRUE(values.is_empty() && V.is_empty());
    }
    EXPECT_LE(columns, p / 4);

    arma::vec repeated = arma::exp(-0.15 * arma::regspace<arma::vec>(0, 399));
    repeated.subvec(1, 7).fill(repeated(0));
    arma::mat Q;
    const arma::mat C = withSpectrum(repeated, Q, 13);
    ASSERT_EQ(VLT::detail::leadingEigenKrylov(C, 10, arma::mat(), false, VLT::CheckPoint(), values, V),
              KrylovOutcome::Converged);
    const arma::vec sorted = arma::sort(repeated, "descend");
    EXPECT_LT(arma::abs(values.head(10) - sorted.head(10)).max(), 1e-13 * sorted(0));
    // The eight-fold eigenspace, then each single vector after it.
    for (arma::uword i : {8u, 9u, 10u})
        EXPECT_LT(subspaceError(V, Q, i), 1e-10) << "first " << i;
}

// The spectrum of noise has no gap the iteration on the matrix settles on;
// on the inverse shifted past it the leading values stand apart. The pairs
// found are those of the known spectrum to rounding: a value within the
// residual bound 64 eps |C|_F, the span of the first i vectors within that
// bound over the gap after the i-th value (twice, for the Ritz gaps).
TEST(BlockKrylov, ShiftInvertFindsTheLeadingPairsOfNoise)
{
    const arma::uword p = 600, a = 10;
    arma::arma_rng::set_seed(31);
    arma::mat X = arma::randn(3 * p, p);
    X.each_row() -= arma::mean(X, 0);
    const arma::vec spectrum = arma::sort(arma::eig_sym(X.t() * X), "descend");
    arma::mat Q;
    const arma::mat C = withSpectrum(spectrum, Q, 32);
    arma::vec values;
    arma::mat V;
    // The iteration on C itself hands over here.
    ASSERT_NE(VLT::detail::leadingEigenKrylov(C, a, arma::mat(), false, VLT::CheckPoint(), values, V),
              KrylovOutcome::Converged);
    const double bound = 64.0 * 2.220446049250313e-16 * arma::norm(C, "fro");
    // Its own estimate, the largest value, and estimates below it that
    // take one and three tries to place the shift.
    for (const double above : {0.0, spectrum(0), 0.99 * spectrum(0), 0.95 * spectrum(0)}) {
        SCOPED_TRACE(above);
        arma::mat work = C;
        ASSERT_EQ(VLT::detail::leadingEigenShiftInvert(work, a, above, VLT::CheckPoint(), values, V),
                  KrylovOutcome::Converged);
        ASSERT_EQ(values.n_elem, a);
        ASSERT_EQ(V.n_cols, a);
        EXPECT_LE(arma::abs(values - spectrum.head(a)).max(), bound);
        for (arma::uword i = 1; i <= a; ++i)
            EXPECT_LE(subspaceError(V, Q, i), 2.0 * std::sqrt(double(i)) * bound / (spectrum(i - 1) - spectrum(i)))
                << "first " << i;
        EXPECT_LE(arma::abs(V.t() * V - arma::eye(a, a)).max(), 64.0 * 2.220446049250313e-16 * p);
    }
}

// Where it does not settle it hands over with the matrix as it was, for the
// exact solver: a shift it cannot place above the spectrum (an estimate far
// below it), or one so far above that the inverse is as flat as the matrix;
// a stop asked ends it as stopped.
TEST(BlockKrylov, ShiftInvertHandsOverWithTheMatrixUntouched)
{
    const arma::uword p = 600, a = 10;
    arma::arma_rng::set_seed(33);
    arma::mat X = arma::randn(3 * p, p);
    X.each_row() -= arma::mean(X, 0);
    const arma::mat C = X.t() * X;
    const double top = arma::eig_sym(C).max();
    for (const double above : {1e-3 * top, 1e3 * top}) {
        SCOPED_TRACE(above);
        arma::mat work = C;
        arma::vec values;
        arma::mat V;
        EXPECT_EQ(VLT::detail::leadingEigenShiftInvert(work, a, above, VLT::CheckPoint(), values, V),
                  KrylovOutcome::NotConverged);
        EXPECT_TRUE(arma::approx_equal(work, C, "absdiff", 0.0));
        EXPECT_TRUE(values.is_empty() && V.is_empty());
    }
    arma::mat work = C;
    arma::vec values;
    arma::mat V;
    EXPECT_EQ(VLT::detail::leadingEigenShiftInvert(work, a, 0.0, [] { return true; }, values, V),
              KrylovOutcome::Stopped);
}

// Check points inside the shift-invert solve come by work, through the band
// path's setting: with it at its widest only the solve's fixed ones are
// left; at one operation every piece of work ends in one, at least each of
// the estimate's 24 Lanczos steps (each reads C once) and each piece of the
// factorisation's trailing updates (three at 640 rows, 256 columns wide).
// The numbers do not hang on the setting, and a stop at any share of the
// check points ends the solve with no check after it.
TEST(BlockKrylov, ShiftInvertChecksByWorkWithTheSameNumbers)
{
    const arma::uword p = 640, a = 10;
    arma::arma_rng::set_seed(31);
    arma::mat X = arma::randn(3 * p, p);
    X.each_row() -= arma::mean(X, 0);
    arma::mat Q;
    const arma::mat C = withSpectrum(arma::sort(arma::eig_sym(X.t() * X), "descend"), Q, 32);
    const double savedWork = VLT::detail::gBandCheckWork.load();
    unsigned long long calls = 0, stopAt = 0, afterStop = 0;
    const VLT::CheckPoint count = [&] {
        ++calls;
        if (stopAt > 0 && calls > stopAt)
            ++afterStop;
        return stopAt > 0 && calls >= stopAt;
    };
    arma::vec values[2];
    arma::mat V[2];
    unsigned long long made[2] = {0, 0};
    const double settings[2] = {1e300, 1.0};
    for (int s = 0; s < 2; ++s) {
        VLT::detail::gBandCheckWork = settings[s];
        arma::mat work = C;
        calls = 0;
        ASSERT_EQ(VLT::detail::leadingEigenShiftInvert(work, a, 0.0, count, values[s], V[s]), KrylovOutcome::Converged)
            << s;
        made[s] = calls;
    }
    EXPECT_GE(made[1], made[0] + 24 + 3) << made[0] << " then " << made[1];
    EXPECT_TRUE(arma::approx_equal(values[0], values[1], "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(V[0], V[1], "absdiff", 0.0));
    // The estimate alone, on its own check.
    calls = 0;
    double bound = 0.0;
    VLT::detail::largestEigenvalueBound(C, bound, count);
    EXPECT_GE(calls, 24u);
    EXPECT_TRUE(std::isfinite(bound));
    for (const double share : {0.02, 0.2, 0.4, 0.6, 0.8, 0.98}) {
        SCOPED_TRACE(share);
        arma::mat work = C;
        arma::vec v;
        arma::mat W;
        calls = afterStop = 0;
        stopAt = std::max<unsigned long long>(1, static_cast<unsigned long long>(share * made[1]));
        EXPECT_EQ(VLT::detail::leadingEigenShiftInvert(work, a, 0.0, count, v, W), KrylovOutcome::Stopped);
        EXPECT_EQ(afterStop, 0u);
    }
    VLT::detail::gBandCheckWork = savedWork;
}
