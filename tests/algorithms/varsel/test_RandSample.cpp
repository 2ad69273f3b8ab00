#include "varsel/RandSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using VLT::CVariableSelection::detail::drawWithoutReplacement;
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

namespace {

// The draw without replacement by its definition: the total of the weights
// left, the edges summed one by one from zero, the first edge beyond u (the
// last positive weight when u lies beyond them all), that weight zeroed.
std::vector<unsigned int> sequentialDraw(arma::vec w, const std::vector<double>& u)
{
    std::vector<unsigned int> out;
    for (const double v : u) {
        const double total = arma::accu(w);
        if (!(total > 0.0))
            break;
        arma::uword j = w.n_elem;
        double e = 0.0;
        for (arma::uword k = 0; k < w.n_elem && j == w.n_elem; ++k) {
            e = e + w(k) / total;
            if (e > v)
                j = k;
        }
        if (j == w.n_elem) {
            j = w.n_elem - 1;
            while (!(w(j) > 0.0))
                --j;
        }
        out.push_back(static_cast<unsigned int>(j));
        w(j) = 0.0;
    }
    return out;
}

// The sequentially summed edges of the weights.
std::vector<double> sequentialEdges(const arma::vec& w)
{
    const double total = arma::accu(w);
    std::vector<double> e(w.n_elem);
    double s = 0.0;
    for (arma::uword k = 0; k < w.n_elem; ++k)
        e[k] = s = s + w(k) / total;
    return e;
}

void expectSameDraws(const arma::Col<unsigned int>& drawn, const std::vector<unsigned int>& expected,
                     const char* what)
{
    ASSERT_EQ(drawn.n_elem, expected.size()) << what;
    for (std::size_t t = 0; t < expected.size(); ++t)
        ASSERT_EQ(drawn(t), expected[t]) << what << ", draw " << t;
}

struct WeightCase
{
    const char* what;
    arma::vec w;
    int k;
};

// Weights of many shapes and lengths (one block of the fast search, a few,
// many), zeros among them, whole runs of zeros, a single positive weight, all
// mass in the last bin, a total beyond the largest double.
std::vector<WeightCase> weightCases()
{
    arma::arma_rng::set_seed(17);
    std::vector<WeightCase> cases = {
        {"flat", arma::ones(20000), 50},
        {"skewed", arma::exp(8.0 * arma::randu(3000)), 200},
        {"usage counts", 51.0 - arma::floor(50.0 * arma::randu(20000)), 50},
        {"one", arma::vec{2.5}, 3},
        {"short", arma::randu(7), 7},
        {"one block and one more", arma::randu(129), 129},
        {"single positive", arma::vec(arma::join_cols(arma::zeros(700), arma::vec{1e-3}, arma::zeros(300))), 4},
        {"all mass last", arma::vec(arma::join_cols(arma::vec(5000, arma::fill::value(1e-30)), arma::vec{1.0})), 3},
        {"tiny and huge", arma::exp2(arma::round(1800.0 * arma::randu(1000) - 900.0)), 40},
        {"total near the smallest doubles", 1e-300 * arma::randu(500), 30},
        {"sum beyond the largest double", arma::vec(300, arma::fill::value(1e307)), 5},
    };
    arma::vec sparse = arma::randu(5000);
    sparse(arma::find(arma::randu(5000) < 0.9)).zeros();
    sparse.subvec(1000, 2999).zeros();
    cases.push_back({"zeros among them", sparse, 600});
    return cases;
}

} // namespace

// The draw from a generator equals the definition on the same generator's
// uniforms, for every case and seed.
TEST(RandSample, DrawEqualsTheSequentialDefinition)
{
    for (const auto& c : weightCases())
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            VLT::detail::RandomEngine a(seed), b(seed);
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            std::vector<double> u(static_cast<std::size_t>(c.k));
            for (double& v : u)
                v = uniform(b);
            expectSameDraws(randsample(a, c.k, false, c.w), sequentialDraw(c.w, u), c.what);
        }
}

// Uniforms that lie on a sequentially summed edge of the weights left, or an
// ulp or a few to either side of it, where a faster sum of the same weights
// is as likely to fall on either side: the bins are still the first edges
// beyond them.
TEST(RandSample, UniformsAtTheEdgesTakeTheSequentialBin)
{
    std::mt19937_64 pick(5);
    for (const auto& c : weightCases()) {
        arma::vec left = c.w;
        std::vector<double> u;
        for (int t = 0; t < c.k && arma::accu(left) > 0.0; ++t) {
            const std::vector<double> e = sequentialEdges(left);
            const arma::uvec positive = arma::find(left > 0.0);
            const arma::uword k = positive(pick() % positive.n_elem);
            double v = e[k];
            for (int step = static_cast<int>(pick() % 7) - 3; step != 0; step += step > 0 ? -1 : 1)
                v = std::nextafter(v, step > 0 ? 2.0 : -1.0);
            v = std::min(std::max(v, 0.0), std::nextafter(1.0, 0.0));
            u.push_back(v);
            left(sequentialDraw(left, {v})[0]) = 0.0;
        }
        expectSameDraws(drawWithoutReplacement(c.w, u), sequentialDraw(c.w, u), c.what);
    }
}
