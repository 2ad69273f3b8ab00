#include "VarselTestData.h"
#include "varsel/UVEFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace uve = VLT::detail::uve;

// Subsets drawn many at a time, over several chunks of draws and threads,
// are those of single draws one after the other from the same generator;
// a stop at a check point keeps the subsets drawn before it.
TEST(UVEFrame, SubsetsDrawnTogetherAreThoseDrawnOneByOne)
{
    // 4096 samples: a chunk holds 1024 subsets, so 1100 take two.
    const arma::uword n = 4096, size = 100, count = 1100;
    VLT::detail::RandomEngine single(11);
    std::vector<arma::uvec> expected;
    for (arma::uword r = 0; r < count; ++r)
        expected.push_back(uve::drawSubset(n, size, single));
    const varseltest::ThreadCap cap(4);
    for (const int stopAt : {0, 1050}) {
        VLT::detail::RandomEngine rng(11);
        int calls = 0;
        const std::vector<arma::uvec> drawn =
            uve::drawSubsets(count, n, size, rng, [&] { return ++calls == stopAt; });
        const arma::uword kept = stopAt == 0 ? count : static_cast<arma::uword>(stopAt - 1);
        ASSERT_EQ(drawn.size(), kept) << stopAt;
        for (arma::uword r = 0; r < kept; ++r)
            ASSERT_TRUE(arma::all(drawn[r] == expected[r])) << stopAt << " " << r;
        // Drawn whole, the generator stands where the single draws left it.
        if (stopAt == 0) {
            EXPECT_EQ(rng(), single());
        }
    }
}

namespace {

// A 64-bit generator that returns the words it is given, in turn.
struct Words
{
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type(0); }
    std::vector<result_type> words;
    std::size_t next = 0;
    result_type operator()() { return words[next++ % words.size()]; }
};

} // namespace

// The subsets' draws are the standard library's uniform draws: on the words
// where rounding lands at or next to 1, at the ends and in between, and on a
// long run of the seeded generator.
TEST(UVEFrame, UnitDrawsAreTheLibraryUniformDraws)
{
    const std::uint64_t top = ~std::uint64_t(0);
    Words words{{0, 1, 2, (std::uint64_t(1) << 53) - 1, std::uint64_t(1) << 53, (std::uint64_t(1) << 53) + 1,
                 std::uint64_t(1) << 63, top - 1024, top - 1023, top - 1, top, 0x123456789abcdefULL}};
    Words copy = words;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (std::size_t i = 0; i < words.words.size(); ++i) {
        const double ours = VLT::detail::uve::unitUniform(words), theirs = uniform(copy);
        EXPECT_EQ(ours, theirs) << "word " << i;
        EXPECT_LT(ours, 1.0) << "word " << i;
    }
    VLT::detail::RandomEngine a(2024), b(2024);
    int differ = 0;
    for (int i = 0; i < 200000; ++i)
        differ += VLT::detail::uve::unitUniform(a) != uniform(b);
    EXPECT_EQ(differ, 0);
}

// The statistics over the slices, shared out in runs of entries: the mean is
// the slice mean, the running mean where the plain sum overflows (an entry
// near the largest double in every slice), and the deviation the sample
// deviation of each entry's values; entries in several runs on many threads.
TEST(UVEFrame, ReliabilityIsTheSliceMeanAndDeviationOnManyThreads)
{
    arma::arma_rng::set_seed(91);
    arma::cube store(3, 400, 40, arma::fill::randn);
    store.tube(1, 300).fill(1.5e308);   // entry 901, in the second run
    arma::mat mean, sd, t;
    {
        const varseltest::ThreadCap cap(8);
        VLT::detail::uve::reliability(store, mean, sd, t);
    }
    const arma::mat sliceMean = arma::mean(store, 2).eval().slice(0);
    EXPECT_TRUE(arma::approx_equal(mean, sliceMean, "absdiff", 0.0));
    EXPECT_EQ(mean(1, 300), 1.5e308);
    EXPECT_EQ(sd(1, 300), 0.0);
    for (arma::uword j = 0; j < store.n_cols; ++j)
        for (arma::uword i = 0; i < store.n_rows; ++i) {
            if (i == 1 && j == 300)
                continue;
            const arma::vec values = arma::vectorise(store.tube(i, j));
            // Two sums of 40 terms of order one about the mean: a few ulps.
            const double expected = arma::stddev(values);
            ASSERT_NEAR(sd(i, j), expected, 1e-13 * expected) << i << ", " << j;
            ASSERT_NEAR(t(i, j), mean(i, j) / expected, 1e-12 * std::abs(mean(i, j) / expected)) << i << ", " << j;
        }
}
