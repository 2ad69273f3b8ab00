/*
 * Checks tied ranking and the rank-sum test built on ranks, against values worked out by hand or
 * taken from a reference script. The ranking tests go through a small wrapper that returns ranks
 * and tie adjustment together. The rank-sum tests call the function directly and cover its normal
 * approximation, its exact counting and its automatic choice between them. Outputs are often
 * preset to a wrong value, so a call that leaves them untouched fails.
 */
#include "core/Ranks.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace VLT::Gfun;

namespace {

// r holds the ranks in the order of the input, not sorted. adj has one element without tieFlag and
// three with it.
struct Ranked { arma::vec r, adj; };

// Passes an empty vector as the last argument, so these cases rank by the values alone.
Ranked rank(const arma::vec& x, bool tieFlag = false, bool twoEnded = false)
{
    Ranked out;
    tiedrank(x, out.r, out.adj, tieFlag, twoEnded, arma::vec());
    return out;
}

// The length check returns from this helper before the loop can read past the shorter vector; the
// calling test carries on.
void expectVec(const arma::vec& actual, const arma::vec& expected)
{
    ASSERT_EQ(actual.n_elem, expected.n_elem);
    for (arma::uword i = 0; i < expected.n_elem; ++i)
        EXPECT_DOUBLE_EQ(actual(i), expected(i)) << "element " << i;
}

} // namespace

// A group of t equal values adds t(t*t-1)/2 to the single adjustment: 3 for a pair, 12 for a
// triple. With tieFlag it adds t(t-1)/2, t(t-1)(t-2) and t(t-1)(2t+5): 1, 0, 18 for a pair and 3,
// 6, 66 for a triple. Two-ended ranks count inwards from both ends.
TEST(TiedRank, TiesShareTheirMeanRank)
{
    struct Case { arma::vec x; bool tieFlag, twoEnded; arma::vec r, adj; };
    const Case cases[] = {
        {{10, 20, 20, 30}, false, false, {1, 2.5, 2.5, 4}, {3}},
        {{10, 20, 20, 30}, true, false, {1, 2.5, 2.5, 4}, {1, 0, 18}},
        {{5, 5, 5}, false, false, {2, 2, 2}, {12}},
        {{5, 5, 5}, true, false, {2, 2, 2}, {3, 6, 66}},
        {{3, 1, 2}, false, false, {3, 1, 2}, {0}},
        // Two groups: 7 x2 (ranks 4, 5) and 1 x3 (ranks 1..3); adj = 3 + 12.
        {{7, 1, 9, 1, 7, 1}, false, false, {4.5, 2, 6, 2, 4.5, 2}, {15}},
        {{7, 1, 9, 1, 7, 1}, true, false, {4.5, 2, 6, 2, 4.5, 2}, {1 + 3, 0 + 6, 18 + 66}},
        {{1, 2, 3, 4, 5}, false, true, {1, 2, 3, 2, 1}, {0}},
        {{4, 3, 2, 1}, false, true, {1, 2, 2, 1}, {0}},
        // Two-ended with a tie across the middle: positions 2 and 3 carry 3 and 2.
        {{1, 2, 5, 5, 9}, false, true, {1, 2, 2.5, 2.5, 1}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.t() << " tie " << c.tieFlag << " two-ended " << c.twoEnded);
        const Ranked out = rank(c.x, c.tieFlag, c.twoEnded);
        expectVec(out.r, c.r);
        expectVec(out.adj, c.adj);
    }
}

TEST(TiedRank, EmptyAndUnusableInputs)
{
    // Filled beforehand to show that empty input clears both outputs instead of leaving old
    // results in them.
    arma::vec r = {1, 2}, adj = {3};
    tiedrank(arma::vec(), r, adj, false, false, arma::vec());
    EXPECT_TRUE(r.is_empty());
    EXPECT_TRUE(adj.is_empty());

    // Empty input is accepted, but a single value is not.
    EXPECT_THROW(rank(arma::vec{4.0}), std::logic_error);
    EXPECT_THROW(rank(arma::vec{1, arma::datum::nan, 2}), std::logic_error);
    // The last vector may be empty or longer than x; one shorter than x throws.
    EXPECT_THROW(tiedrank(arma::vec{1, 2, 3}, r, adj, false, false, arma::vec{1, 2}), std::logic_error);
    tiedrank(arma::vec{3, 2, 1}, r, adj, false, false, arma::vec{9, 9, 9, 9});
    expectVec(r, {3, 2, 1});
}

TEST(RankSum, NormalApproximationMatchesReference)
{
    // Reference p-values: tests/reference/ranksum.py.
    const arma::vec x = arma::linspace(1, 10, 10), y = arma::linspace(11, 20, 10);
    struct Case { rankSumTail tail; double p; bool h; };
    const Case cases[] = {
        {rankSumBoth, 0.00018267179110955002, true},
        {rankSumLeft, 9.133589555477501e-05, true},
        {rankSumRight, 0.9999325785388228, false},
    };
    for (const Case& c : cases) {
        double p = 0;
        // Starts as the opposite of the expected answer, so the call has to write it.
        bool h = !c.h;
        rankSum(x, y, p, h, 0.05, rankSumNormal, c.tail);
        // The absolute part governs the tiny p-values and the relative part the one near 1.
        EXPECT_NEAR(p, c.p, 1e-12 + 1e-9 * c.p) << c.tail;
        EXPECT_EQ(h, c.h) << c.tail;
    }
    // Automatic choice: 10 + 10 values are not small.
    double p = 0;
    bool h = false;
    // Exact counting would give 2/184756, about 1.1e-5, so this value shows that the normal path
    // was taken.
    rankSum(x, y, p, h, 0.05, rankSumAuto, rankSumBoth);
    EXPECT_NEAR(p, 0.00018267179110955002, 1e-15);
}

TEST(RankSum, TieCorrectionAndSwappedSamples)
{
    // x is the larger sample here, so the tails are read from y's rank sum.
    const arma::vec x = {1, 2, 2, 3, 5, 5, 7, 8, 8, 8, 9, 10};
    const arma::vec y = {2, 4, 5, 6, 8, 11, 12, 12};
    struct Case { rankSumTail tail; double p; };
    const Case cases[] = {
        {rankSumBoth, 0.3123929925095793},
        {rankSumLeft, 0.15619649625478965},
        {rankSumRight, 0.8616852894735698},
    };
    // The two-sided value is twice the smaller tail. Left and right add up to more than 1 because
    // the continuity correction moves each towards its own side.
    for (const Case& c : cases) {
        double p = 0;
        bool h = true;
        rankSum(x, y, p, h, 0.05, rankSumNormal, c.tail);
        EXPECT_NEAR(p, c.p, 1e-12) << c.tail;
        EXPECT_FALSE(h);
    }
    double leftXY = 0, rightYX = 0;
    bool h = false;
    // Swapping the samples mirrors the tails, so both calls must reach the same number whichever
    // sample is the larger.
    rankSum(x, y, leftXY, h, 0.05, rankSumNormal, rankSumLeft);
    rankSum(y, x, rightYX, h, 0.05, rankSumNormal, rankSumRight);
    EXPECT_DOUBLE_EQ(leftXY, rightYX);
}

TEST(RankSum, ExactPathGivesAPValue)
{
    // Without ties: reference from tests/reference/ranksum.py.
    const arma::vec x = {0.5, 2.1, 3.3, 4.8}, y = {1.2, 5.5, 6.1, 7.3, 8.0, 9.9};
    struct Case { rankSumMethod method; rankSumTail tail; double p; };
    const Case cases[] = {
        {rankSumAuto, rankSumBoth, 0.06666666666666667},
        {rankSumExact, rankSumLeft, 0.03333333333333333},
        {rankSumExact2, rankSumRight, 0.9809523809523809},
    };
    // x has ranks 1, 3, 4, 5, sum 13. Of the 210 ways to choose 4 ranks from 10, 7 give 13 or
    // less, so left is 7/210 = 0.0333 and both is twice that. Only 4 give less than 13, so right
    // is 206/210 = 0.981.
    for (const Case& c : cases) {
        double p = -5;
        bool h = false;
        rankSum(x, y, p, h, 0.05, c.method, c.tail);
        EXPECT_NEAR(p, c.p, 1e-12) << c.tail;
        EXPECT_EQ(h, c.p <= 0.05) << c.tail;
    }
    // Swapped: the left tail of (x, y) is the right tail of (y, x).
    double p = 0;
    bool h = false;
    rankSum(y, x, p, h, 0.05, rankSumExact, rankSumRight);
    EXPECT_NEAR(p, 0.03333333333333333, 1e-12);

    // Three of six: only {1, 2, 3} reaches the smallest sum, 1 of 20 subsets.
    rankSum(arma::vec{1, 2, 3}, arma::vec{4, 5, 6}, p, h, 0.05, rankSumAuto, rankSumBoth);
    EXPECT_NEAR(p, 0.1, 1e-14);
    // Even complete separation stays above 0.05 with samples this small.
    EXPECT_FALSE(h);

    // With ties: ranks {1, 3, 3, 3, 5, 6}; x holds 1, 3, 3 (sum 7), reached by
    // 3 of the 20 subsets and by none smaller.
    rankSum(arma::vec{1, 2, 2}, arma::vec{2, 3, 4}, p, h, 0.05, rankSumExact, rankSumLeft);
    EXPECT_NEAR(p, 0.15, 1e-14);
    rankSum(arma::vec{1, 2, 2}, arma::vec{2, 3, 4}, p, h, 0.05, rankSumExact, rankSumBoth);
    EXPECT_NEAR(p, 0.3, 1e-14);
    rankSum(arma::vec{1, 2, 2}, arma::vec{2, 3, 4}, p, h, 0.05, rankSumExact, rankSumRight);
    // No subset has a smaller sum, so all 20 count towards the right tail.
    EXPECT_NEAR(p, 1.0, 1e-14);
}

TEST(RankSum, RefusedArgumentsAndAlphaEdges)
{
    const arma::vec x = arma::linspace(1, 10, 10), y = arma::linspace(11, 20, 10);
    struct Case { arma::vec x, y; double alpha; };
    const Case refused[] = {{arma::vec(), y, 0.05}, {x, arma::vec(), 0.05}, {x, y, -0.1}, {x, y, 1.0}};
    // Refusal is reported through the outputs, not by an exception: p becomes -1, which no real
    // p-value can be, and h is false.
    for (const Case& c : refused) {
        double p = 0.5;
        bool h = true;
        rankSum(c.x, c.y, p, h, c.alpha, rankSumNormal, rankSumBoth);
        EXPECT_EQ(p, -1.0);
        EXPECT_FALSE(h);
    }
    double p = 0;
    bool h = true;
    // Alpha 0 is valid: p is still computed, but being above 0 it can never be significant.
    rankSum(x, y, p, h, 0.0, rankSumNormal, rankSumBoth);
    EXPECT_GT(p, 0.0);
    EXPECT_FALSE(h);
    rankSum(x, y, p, h, 1.5, rankSumNormal, rankSumBoth);
    EXPECT_TRUE(h);
}
