#include "varsel/RandSample.h"

#include <gtest/gtest.h>

using VLT::CVariableSelection::detail::randsample;

// A draw of k without replacement equals k single draws, each from the full
// cumulative edges of the weights left (a draw with replacement of one),
// the drawn weight zeroed after each: the same generator gives the same
// indices, for flat, skewed and sparse weights and draws that use them up.
TEST(RandSample, WithoutReplacementEqualsSuccessiveSingleDraws)
{
    arma::arma_rng::set_seed(3);
    const struct { const char* what; arma::vec w; int k; } cases[] = {
        {"flat", arma::ones(1000), 50},
        {"skewed", arma::exp(3.0 * arma::randu(500)), 60},
        {"sparse", arma::vec{0.0, 2.0, 0.0, 0.0, 1e-3, 5.0, 0.0, 1.0}, 6},
        {"tiny last", arma::vec{1.0, 1.0, 1e-300}, 3},
        {"usage counts", 51.0 - arma::floor(50.0 * arma::randu(300)), 40},
    };
    for (const auto& c : cases)
        for (std::uint64_t seed : {1u, 2u, 77u}) {
            VLT::detail::RandomEngine a(seed), b(seed);
            const arma::Col<unsigned int> drawn = randsample(a, c.k, false, c.w);
            arma::vec left = c.w;
            std::vector<unsigned int> expected;
            for (int t = 0; t < c.k && arma::accu(left) > 0.0; ++t) {
                const arma::Col<unsigned int> one = randsample(b, 1, true, left);
                ASSERT_EQ(one.n_elem, 1u);
                expected.push_back(one(0));
                left(one(0)) = 0.0;
            }
            ASSERT_EQ(drawn.n_elem, expected.size()) << c.what;
            for (std::size_t t = 0; t < expected.size(); ++t)
                EXPECT_EQ(drawn(t), expected[t]) << c.what << " draw " << t;
        }
}
