/*
 * Checks how makeCVindex deals n samples into folds numbered from 0, for the fixed schemes, the
 * random one and sizes it refuses. The first two tests go through a helper that turns the result
 * into a std::vector, so that a whole list of labels compares at once. The last test calls
 * makeCVindex directly, since it has to hand in an output that already holds something.
 */
#include "core/CVIndex.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using VLT::CV_Type;
using VLT::Gfun::makeCVindex;

namespace {

std::vector<unsigned int> folds(CV_Type type, int k, int s, int n, int* rc = nullptr)
{
    arma::Col<unsigned int> out;
    const int r = makeCVindex(type, k, s, n, out);
    if (rc != nullptr)
        *rc = r;
    return std::vector<unsigned int>(out.begin(), out.end());
}

} // namespace

TEST(CVIndex, WorkedDivisions)
{
    struct Case { int type; int k; int s; int n; std::vector<unsigned int> expected; };
    // The start s counts from 1. Scheme 3 gives sample i (from 0) the fold (i + s - 1) % k: with k
    // = 3 and s = 3, sample 0 gets 2 and sample 1 gets 0. Scheme 2 starts fold 0 at sample s - 1
    // and wraps its blocks round the end, with the fold sizes of scheme 3. Scheme 0 counts modulo
    // n instead of k.
    const Case cases[] = {
        {0, 3, 1, 7, {0, 1, 2, 3, 4, 5, 6}},
        {0, 3, 3, 7, {2, 3, 4, 5, 6, 0, 1}},
        {2, 3, 1, 7, {0, 0, 0, 1, 1, 2, 2}},
        {2, 3, 3, 7, {2, 2, 0, 0, 1, 1, 2}},
        {3, 3, 1, 7, {0, 1, 2, 0, 1, 2, 0}},
        {3, 3, 3, 7, {2, 0, 1, 2, 0, 1, 2}},
        {4, 3, 3, 7, {2, 0, 1, 2, 0, 1, 2}},
        {3, 3, 1, 10, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},
        {2, 3, 1, 10, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {2, 3, 4, 10, {2, 2, 2, 0, 0, 0, 0, 1, 1, 1}},
        {3, 3, 7, 7, {0, 1, 2, 0, 1, 2, 0}},
        {2, 3, 7, 7, {0, 0, 1, 1, 2, 2, 0}},
        {2, 7, 7, 7, {1, 2, 3, 4, 5, 6, 0}},
        {5, 3, 1, 7, {0, 1, 2, 0, 1, 2, 0}},
        {-1, 3, 3, 7, {2, 0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        int rc = 99;
        EXPECT_EQ(folds(static_cast<CV_Type>(c.type), c.k, c.s, c.n, &rc), c.expected)
            << "scheme " << c.type << " k " << c.k << " s " << c.s << " n " << c.n;
        EXPECT_EQ(rc, 0);
    }
}

TEST(CVIndex, RandomIsABalancedPermutation)
{
    for (int s : {1, 3}) {
        int rc = 99;
        std::vector<unsigned int> a = folds(VLT::CV_Random, 3, s, 7, &rc);
        ASSERT_EQ(rc, 0);
        std::sort(a.begin(), a.end());
        // The start still decides which fold takes the extra sample: fold 0 for s = 1, fold 2 for
        // s = 3, as in scheme 3.
        const std::vector<unsigned int> expected = s == 1 ? std::vector<unsigned int>{0, 0, 0, 1, 1, 2, 2}
                                                          : std::vector<unsigned int>{0, 0, 1, 1, 2, 2, 2};
        EXPECT_EQ(a, expected);
    }
    // Not reproducible: over a few draws of 40 samples two orders differ.
    const std::vector<unsigned int> first = folds(VLT::CV_Random, 5, 1, 40);
    bool differs = false;
    for (int i = 0; i < 5 && !differs; ++i)
        differs = folds(VLT::CV_Random, 5, 1, 40) != first;
    EXPECT_TRUE(differs);
}

TEST(CVIndex, BadSizesGiveEmptyResult)
{
    struct Case { int type; int k; int s; int n; };
    const Case cases[] = {
        {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}, {3, 2, 1, 1},   // n = 1: no k fits
        {3, 1, 1, 7}, {3, 8, 1, 7}, {0, 8, 1, 7},                 // k out of range, also for scheme 0
        {3, 3, 8, 7}, {3, 3, -1, 7}, {2, 3, 0, 7}, {3, 3, 0, 7},  // start out of range (0 included)
        {3, 3, 1, 0}, {3, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Five elements to begin with, so that a refusal must empty the output and cannot pass by
        // leaving it alone.
        arma::Col<unsigned int> out(5, arma::fill::ones);
        EXPECT_EQ(makeCVindex(static_cast<CV_Type>(c.type), c.k, c.s, c.n, out), VLT::BadInput)
            << "scheme " << c.type << " k " << c.k << " s " << c.s << " n " << c.n;
        EXPECT_EQ(out.n_elem, 0u);
    }
}
