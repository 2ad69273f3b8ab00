#include "VarselTestData.h"
#include "pls/PLS1Nipals.h"
#include "varsel/UVEKernel.h"

#include <gtest/gtest.h>

#include <limits>

namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// NIPALS's regression vectors (A x cols) on the rows of w: the variables
// centred and scaled on them, the noise raw, y centred. kappa receives the
// condition of A components of those variables, s1 / sA.
arma::mat nipalsRows(const VLT::detail::uve::Working& w, const arma::uvec& rows, arma::uword A, CP::ScaleMethod scale,
                     double& kappa)
{
    arma::mat Xt = w.X.rows(rows), real = Xt.head_cols(w.p), c, s;
    CP::Center(real, CP::Center_Mean, real, c, 1);
    CP::Scale(real, scale, real, s, 1);
    Xt.head_cols(w.p) = real;
    const arma::vec sv = arma::svd(real);
    kappa = sv(0) / sv(A - 1);
    arma::mat yt;
    CP::Center(arma::mat(w.y.rows(rows)), CP::Center_Mean, yt, c, 1);
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    EXPECT_EQ(VLT::PLS1::NIPALS(Xt, yt, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
    return B.t();
}

} // namespace

// Every subset's regression vectors, real variables and raw noise alike, are
// NIPALS's on a copy of its rows: tall, square and wide data, columns far
// from zero against their spread, weights folded into X, autoscaling and
// subsets of unequal size; the same bits on one thread and on eight.
TEST(UVEKernel, SubsetModelsFollowNipalsOnCopies)
{
    struct Case { arma::uword n, p; double offset; CP::ScaleMethod scale; const char* what; };
    const Case cases[] = {{60, 15, 0.0, CP::Scale_None, "tall"},
                          {30, 30, 0.0, CP::Scale_Std, "square, autoscaled"},
                          {20, 50, 0.0, CP::Scale_None, "wide"},
                          {40, 12, 1e6, CP::Scale_None, "badly centred"},
                          {40, 12, 1e6, CP::Scale_SqrtStd, "badly centred, Pareto"}};
    const arma::uword A = 4, noise = 3;
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(71);
        VLT::detail::uve::Working w;
        w.p = c.p;
        const arma::mat latent = arma::randn(c.n, 3);
        w.X.set_size(c.n, c.p + noise);
        // One draw a statement: the order in which the operands of one
        // expression are evaluated is the compiler's, and so would be the data.
        const arma::mat spread = arma::randn(c.n, c.p);
        const arma::mat loadings = arma::randn(3, c.p);
        w.X.head_cols(c.p) = latent * loadings + 0.3 * spread;
        w.X.head_cols(c.p).each_row() %= arma::linspace<arma::rowvec>(0.5, 2.0, c.p);   // weights
        w.X.head_cols(c.p).each_row() += c.offset * arma::linspace<arma::rowvec>(1.0, 3.0, c.p);
        w.X.tail_cols(noise) = 1e-10 * arma::randn(c.n, noise);
        w.y = latent * arma::vec{1.0, -0.6, 0.4} + 0.1 * arma::randn(c.n, 1);
        std::vector<arma::uvec> subsets;
        for (arma::uword size : {c.n - 5, c.n - 7, c.n / 2 + 3})
            subsets.push_back(arma::randperm(c.n, size));
        arma::cube one(A, c.p + noise, subsets.size()), eight(arma::size(one));
        {
            varseltest::ThreadCap cap(1);
            ASSERT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, subsets, A, CP::Center_Mean, c.scale, "UVE", kQuiet,
                                                               nullptr, nullptr, one),
                      VLT::Success)
                << c.what;
        }
        {
            varseltest::ThreadCap cap(8);
            ASSERT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, subsets, A, CP::Center_Mean, c.scale, "UVE", kQuiet,
                                                               nullptr, nullptr, eight),
                      VLT::Success);
        }
        EXPECT_TRUE(arma::approx_equal(one, eight, "absdiff", 0.0)) << c.what;
        // How far the variables lie from zero against their spread.
        const arma::mat real = w.X.head_cols(c.p);
        const double offset = arma::max(arma::abs(arma::mean(real, 0)) / arma::stddev(real, 0, 0));
        const double eps = std::numeric_limits<double>::epsilon();
        for (std::size_t k = 0; k < subsets.size(); ++k) {
            double kappa = 0.0;
            const arma::mat ref = nipalsRows(w, subsets[k], A, c.scale, kappa);
            // Both fits round at eps amplified by the condition of the
            // components. The noise stays raw, and its products meet scores
            // that carry the rounding of centring variables lying `offset`
            // spreads from zero. 256: about three times the worst ratio of 40
            // seeds of each case, with either compiler's code.
            const double realTol = 256 * eps * kappa, noiseTol = 256 * eps * (1 + offset) * kappa;
            for (arma::uword a = 0; a < A; ++a) {
                const arma::rowvec got = one.slice(k).row(a), b = ref.row(a);
                EXPECT_LT(arma::abs(got.head(c.p) - b.head(c.p)).max(), realTol * arma::abs(b.head(c.p)).max())
                    << c.what << ", subset " << k << ", " << a + 1 << " components";
                EXPECT_LT(arma::abs(got.tail(noise) - b.tail(noise)).max(), noiseTol * arma::abs(b.tail(noise)).max())
                    << c.what << ", noise, subset " << k << ", " << a + 1 << " components";
            }
        }
    }
}

// Hundreds of subsets, as MC-UVE draws them, are fitted in few large batches;
// each still follows NIPALS on its own copy, autoscaled or not.
TEST(UVEKernel, ManySubsetsFollowNipalsOnCopies)
{
    const arma::uword n = 40, p = 12, noise = 2, A = 3;
    for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
        arma::arma_rng::set_seed(72);
        VLT::detail::uve::Working w;
        w.p = p;
        const arma::mat latent = arma::randn(n, 3);
        w.X.set_size(n, p + noise);
        w.X.head_cols(p) = latent * arma::randn(3, p) + 0.3 * arma::randn(n, p);
        w.X.tail_cols(noise) = 1e-10 * arma::randn(n, noise);
        w.y = latent * arma::vec{1.0, -0.6, 0.4} + 0.1 * arma::randn(n, 1);
        std::vector<arma::uvec> subsets;
        for (int k = 0; k < 600; ++k)
            subsets.push_back(arma::randperm(n, 32));
        arma::cube store(A, p + noise, subsets.size());
        ASSERT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, subsets, A, CP::Center_Mean, scale, "UVE", kQuiet,
                                                           nullptr, nullptr, store),
                  VLT::Success);
        for (std::size_t k = 0; k < subsets.size(); ++k) {
            double kappa = 0.0;
            const arma::mat ref = nipalsRows(w, subsets[k], A, scale, kappa);
            const arma::mat got = store.slice(k);
            ASSERT_LT(arma::abs(got.head_cols(p) - ref.head_cols(p)).max(), 1e-9 * arma::abs(ref.head_cols(p)).max())
                << "subset " << k;
            ASSERT_LT(arma::abs(got.tail_cols(noise) - ref.tail_cols(noise)).max(),
                      1e-9 * arma::abs(ref.tail_cols(noise)).max())
                << "noise, subset " << k;
        }
    }
}

// Enough samples for several row chunks and enough subsets for several
// groups of them: the products are shared out by both, with the same bits on
// one thread and on eight, and each subset still follows NIPALS on its copy.
TEST(UVEKernel, ChunksAndSubsetGroupsKeepTheBitsOnAnyThreadCount)
{
    const arma::uword n = 700, p = 300, noise = 2, A = 3;
    arma::arma_rng::set_seed(73);
    VLT::detail::uve::Working w;
    w.p = p;
    const arma::mat latent = arma::randn(n, 3);
    const arma::mat loadings = arma::randn(3, p);
    const arma::mat spread = arma::randn(n, p);
    w.X.set_size(n, p + noise);
    w.X.head_cols(p) = latent * loadings + 0.3 * spread;
    w.X.tail_cols(noise) = 1e-10 * arma::randn(n, noise);
    w.y = latent * arma::vec{1.0, -0.6, 0.4} + 0.1 * arma::randn(n, 1);
    std::vector<arma::uvec> subsets;
    for (int k = 0; k < 75; ++k)
        subsets.push_back(arma::randperm(n, 560));
    arma::cube one(A, p + noise, subsets.size()), eight(arma::size(one));
    {
        varseltest::ThreadCap cap(1);
        ASSERT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, subsets, A, CP::Center_Mean, CP::Scale_None, "UVE",
                                                           kQuiet, nullptr, nullptr, one),
                  VLT::Success);
    }
    {
        varseltest::ThreadCap cap(8);
        ASSERT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, subsets, A, CP::Center_Mean, CP::Scale_None, "UVE",
                                                           kQuiet, nullptr, nullptr, eight),
                  VLT::Success);
    }
    EXPECT_TRUE(arma::approx_equal(one, eight, "absdiff", 0.0));
    const double eps = std::numeric_limits<double>::epsilon();
    for (const std::size_t k : {std::size_t(0), std::size_t(40), subsets.size() - 1}) {
        double kappa = 0.0;
        const arma::mat ref = nipalsRows(w, subsets[k], A, CP::Scale_None, kappa);
        // Rounding at eps amplified by the components' condition, as above.
        const double tol = 256 * eps * kappa;
        const arma::mat got = one.slice(k);
        EXPECT_LT(arma::abs(got.head_cols(p) - ref.head_cols(p)).max(), tol * arma::abs(ref.head_cols(p)).max())
            << "subset " << k;
    }
}

// A subset that cannot hold the components, or a constant response, fails
// as NIPALS's sub-model would; a raised stop flag stops.
TEST(UVEKernel, FailuresAndStop)
{
    arma::arma_rng::set_seed(72);
    VLT::detail::uve::Working w;
    w.p = 6;
    w.X = arma::randn(12, 8);
    w.y = arma::randn(12, 1);
    arma::cube store(3, 8, 2);
    EXPECT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, {arma::regspace<arma::uvec>(0, 9), arma::uvec{0, 1, 2}}, 3,
                                                       CP::Center_Mean, CP::Scale_None, "UVE", kQuiet, nullptr,
                                                       nullptr, store),
              VLT::Failed);
    VLT::detail::uve::Working flat = w;
    flat.y.fill(2.0);
    EXPECT_EQ(VLT::PLS1::detail::uveKernelCoefficients(flat, {arma::regspace<arma::uvec>(0, 9)}, 3, CP::Center_Mean,
                                                       CP::Scale_None, "UVE", kQuiet, nullptr, nullptr, store),
              VLT::Failed);
    VLT_VeltraneDLL_Control_Data stopped;
    stopped.stop = true;
    EXPECT_EQ(VLT::PLS1::detail::uveKernelCoefficients(w, {arma::regspace<arma::uvec>(0, 9)}, 3, CP::Center_Mean,
                                                       CP::Scale_None, "UVE", stopped, nullptr, nullptr, store),
              VLT::Stopped);
}
