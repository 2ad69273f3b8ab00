#include "pretreat/Sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace VLT::CDataPretreat;

namespace {
std::vector<unsigned int> asVector(const arma::Col<unsigned int>& v)
{
    return std::vector<unsigned int>(v.begin(), v.end());
}
} // namespace

TEST(KennardStone, WorkedCases)
{
    struct Case { const char* name; arma::Mat<double> X; std::vector<unsigned int> expected; };
    const Case cases[] = {
        // Largest squared distance 2 first met at row 3, column 0; then 1 and 2 tie at 1.
        {"unit square corners", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {3, 0, 1, 2}},
        {"points on a line", {{0, 5}, {1, 5}, {10, 5}}, {2, 0, 1}},
        // 0 and 4 are farthest apart (squared 16); then 2 (min 4) beats 1 and 3 (min 1).
        {"five on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {4, 0, 2, 1, 3}},
        // |x0|^2 + |x1|^2 - 2 x0.x1 summed in the two orders rounds to two
        // values one ulp apart (0.9177640000000002 for (0, 1), 0.917764 for
        // (1, 0)); the pair is one distance, so the scan meets it at (1, 0)
        // first. Products of these values with the zero column are exact.
        {"pair distance rounding", {{1.98, 0}, {1.022, 0}, {1.5, 0}}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arma::Col<unsigned int> order;
        ASSERT_EQ(Sampling_KS(c.X, order), VLT::Success);
        EXPECT_EQ(asVector(order), c.expected);
    }
}

TEST(KennardStone, RanksEverySampleOnce)
{
    arma::arma_rng::set_seed(7);
    const arma::Mat<double> X = arma::randn<arma::Mat<double>>(40, 6);
    arma::Col<unsigned int> order;
    ASSERT_EQ(Sampling_KS(X, order), VLT::Success);
    std::vector<unsigned int> sorted = asVector(order);
    std::sort(sorted.begin(), sorted.end());
    std::vector<unsigned int> all(40);
    for (unsigned int i = 0; i < 40; ++i)
        all[i] = i;
    EXPECT_EQ(sorted, all);

    // The first pair is the most distant pair of samples.
    double best = 0.0;
    for (arma::uword i = 0; i < 40; ++i)
        for (arma::uword j = 0; j < 40; ++j)
            best = std::max(best, arma::accu(arma::square(X.row(i) - X.row(j))));
    EXPECT_NEAR(arma::accu(arma::square(X.row(order(0)) - X.row(order(1)))), best, 1e-10);
}

TEST(KennardStone, DegenerateInputs)
{
    arma::Col<unsigned int> order = {9, 9};
    EXPECT_EQ(Sampling_KS(arma::Mat<double>(5, 1, arma::fill::randu), order), VLT::BadInput);
    EXPECT_TRUE(order.is_empty());
    EXPECT_EQ(Sampling_KS(arma::Mat<double>(0, 3), order), VLT::BadInput);
    EXPECT_TRUE(order.is_empty());

    ASSERT_EQ(Sampling_KS(arma::Mat<double>{{1, 2}}, order), VLT::Success);
    EXPECT_EQ(asVector(order), std::vector<unsigned int>{0});

    // Coinciding samples still give two different first picks.
    ASSERT_EQ(Sampling_KS(arma::Mat<double>(3, 2, arma::fill::ones), order), VLT::Success);
    std::vector<unsigned int> sorted = asVector(order);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<unsigned int>{0, 1, 2}));
}

TEST(Mcr, NotAvailable)
{
    arma::Mat<double> a(1, 1), b(1, 1);
    a(0, 0) = 1.0;
    b(0, 0) = 2.0;
    EXPECT_EQ(MCR(arma::Mat<double>(10, 20, arma::fill::randu), a, b, 3, true, false), VLT::Failed);
    EXPECT_EQ(a(0, 0), 1.0);
    EXPECT_EQ(b(0, 0), 2.0);
    EXPECT_EQ(MCR(arma::Mat<double>(10, 1, arma::fill::randu), a, b, 3, true, false), VLT::BadInput);
    EXPECT_TRUE(a.is_empty());
    EXPECT_TRUE(b.is_empty());
}
