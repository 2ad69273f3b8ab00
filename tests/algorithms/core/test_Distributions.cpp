/*
 * Compares the F, normal and Student t functions with stored reference numbers, then probes the
 * places where rounding or the domain is hard: far tails, tails next to 1, the ends of the range
 * and refused arguments. Inverses are also fed back through their cdf, which tests the pair more
 * tightly than the t references can. Refusals go through expectMessage, which wants the exact
 * exception text. The HeapSelect tests report by return code instead, and fill the output with a
 * marker to see which elements were written. The tests share no mutable state, so their order does
 * not matter.
 */
#include "core/Distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace nr = VLT::nr3wrapper;

namespace {

// Reference values from tests/reference/distributions.py (scipy).
struct Value { const char* what; double got; double expected; double tol = 1e-12; };
// scipy's Student t quantile is good to about 1e-10 only; the round trip
// through the cdf checks those values tightly.
constexpr double tQuantileTol = 1e-9;

// Passes only if the call throws something derived from std::exception whose text equals the
// message exactly. A call that returns normally records a failure without ending the test, so the
// checks after it still run.
void expectMessage(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace

TEST(Distributions, MatchReferenceValues)
{
    // The calls run while the table is being built, so an exception from one entry ends the test
    // before anything is compared. Some rows check each other: the two-tailed cdf at 2.228 is 2 *
    // 0.97499411... - 1 = 0.94998822..., and the two-tailed quantile of 0.95 equals the one-tailed
    // quantile of 0.975.
    const Value values[] = {
        {"Fcdf 0.5", nr::Fdist_cdf(0.5, 2, 10), 0.37907867694084485},
        {"Fcdf 1.7", nr::Fdist_cdf(1.7, 2, 10), 0.7685399683482814},
        {"Fcdf 4.1028", nr::Fdist_cdf(4.1028, 2, 10), 0.9499994228361758},
        {"Fcdf 3.3 (5,7)", nr::Fdist_cdf(3.3, 5, 7), 0.9244765676958158},
        {"Finv .95", nr::Fdist_invcdf(0.95, 2, 10), 4.1028210151304005},
        {"Finv .999", nr::Fdist_invcdf(0.999, 3, 20), 8.098379786583402},
        {"Finv .75", nr::Fdist_invcdf(0.75, 7, 4), 2.0790004941988873},
        {"Fpdf 0.5", nr::Fdist_p(0.5, 2, 10), 0.5644739300537778},
        {"Fpdf 1.7", nr::Fdist_p(1.7, 5, 7), 0.22025216285434263},
        {"Fpdf 0.2", nr::Fdist_p(0.2, 1, 3), 0.7223489578845704},
        {"Ncdf", nr::Ndist_cdf(1.3, 0.5, 2), 0.6554217416103242},
        {"Ncdf tail", nr::Ndist_cdf(-2.1, 0, 1), 0.017864420562816542},
        {"Ninv .975", nr::Ndist_invcdf(0.975, 0, 1), 1.959963984540054},
        {"Ninv .01", nr::Ndist_invcdf(0.01, 3, 0.5), 1.8368260629795796},
        {"Npdf", nr::Ndist_p(1.3, 0.5, 2), 0.18413507015166167},
        {"Tcdf 2.228", nr::Tdist_cdf(2.228, 10), 0.9749941140914443},
        {"Tcdf -1.5", nr::Tdist_cdf(-1.5, 3), 0.11529193262241141},
        {"Tcdf 0.3", nr::Tdist_cdf(0.3, 1), 0.5927735790777423},
        {"Tinv .975", nr::Tdist_invcdf(0.975, 10), 2.2281388519649385, tQuantileTol},
        {"Tinv .1", nr::Tdist_invcdf(0.1, 4), -1.5332062737131438, tQuantileTol},
        {"Tinv .6", nr::Tdist_invcdf(0.6, 30), 0.2556053644420514, tQuantileTol},
        {"Tpdf", nr::Tdist_p(0.7, 5), 0.2867654575766978},
        {"Tpdf -2", nr::Tdist_p(-2, 2), 0.06804138174397717},
        {"T2cdf", nr::Tdist_two_tailed_cdf(2.228, 10), 0.9499882281828886},
        {"T2cdf 0.8", nr::Tdist_two_tailed_cdf(0.8, 6), 0.5457896355357053},
        {"T2inv .95", nr::Tdist_two_tailed_invcdf(0.95, 10), 2.2281388519649385, tQuantileTol},
        {"T2inv .99", nr::Tdist_two_tailed_invcdf(0.99, 17), 2.8982305196347173, tQuantileTol},
    };
    // The tolerance is relative above 1 and absolute below: 8.098 may be off by about 8.1e-12,
    // while 0.0179 may be off by 1e-12.
    for (const Value& v : values)
        EXPECT_NEAR(v.got, v.expected, v.tol * std::max(1.0, std::fabs(v.expected))) << v.what;
}

// Upper tails of large F and t keep their digits, compared by their relative
// size; 1 - cdf left them 0. The references are scipy's survival functions.
TEST(Distributions, UpperTailsKeepTheirDigits)
{
    // The moderate rows tie the upper tails to the cdf: 0.23146... is 1 - 0.76853..., the F cdf at
    // 1.7 with (2, 10). The far rows have no such check, because their cdf rounds to 1.
    const Value values[] = {
        {"F 1.7 (2, 10)", nr::Fdist_uppercdf(1.7, 2, 10), 0.23146003165171852},
        {"F 386.9 (40, 79)", nr::Fdist_uppercdf(386.9, 40, 79), 2.4989406047334954e-76},
        {"F 2301.9 (6, 63)", nr::Fdist_uppercdf(2301.9, 6, 63), 8.541747382816208e-72},
        {"F 5e3 (3, 200)", nr::Fdist_uppercdf(5e3, 3, 200), 9.329782645916282e-188},
        {"|t| 0.8 (6)", nr::Tdist_two_tailed_uppercdf(0.8, 6), 0.45421036446429475},
        {"|t| 26.37 (45)", nr::Tdist_two_tailed_uppercdf(26.37, 45), 5.254528342272149e-29},
        {"|t| 60 (10)", nr::Tdist_two_tailed_uppercdf(60.0, 10), 4.018522850688411e-14},
        {"|t| 40 (120)", nr::Tdist_two_tailed_uppercdf(40.0, 120), 3.1336483986165214e-71},
    };
    // Purely relative, without the floor of 1 used for the cdf values. With that floor a result of
    // 0 would pass for 9.3e-188; here the error may be at most about 9.3e-200.
    for (const Value& v : values)
        EXPECT_NEAR(v.got, v.expected, v.tol * v.expected) << v.what;
    // The ends must be exact: the whole distribution lies above 0 and nothing lies above infinity.
    EXPECT_EQ(nr::Fdist_uppercdf(0, 3, 8), 1.0);
    EXPECT_EQ(nr::Fdist_uppercdf(std::numeric_limits<double>::infinity(), 3, 8), 0.0);
    EXPECT_EQ(nr::Tdist_two_tailed_uppercdf(0, 7), 1.0);
    EXPECT_EQ(nr::Tdist_two_tailed_uppercdf(std::numeric_limits<double>::infinity(), 7), 0.0);
    // A NaN statistic comes back as NaN and must not be caught by the check that refuses negative
    // statistics.
    EXPECT_TRUE(std::isnan(nr::Fdist_uppercdf(std::nan(""), 2, 3)));
    EXPECT_TRUE(std::isnan(nr::Tdist_two_tailed_uppercdf(std::nan(""), 3)));
    // A bad parameter and a bad statistic have different messages, so each call breaks one rule
    // only.
    expectMessage([] { nr::Fdist_uppercdf(1, 2, 0); }, "bad nu1,nu2 in Fdist");
    expectMessage([] { nr::Fdist_uppercdf(-0.1, 2, 3); }, "bad f in Fdist");
    expectMessage([] { nr::Tdist_two_tailed_uppercdf(1, 0); }, "bad sig,nu in Studentdist");
    expectMessage([] { nr::Tdist_two_tailed_uppercdf(-0.5, 3); }, "bad t in Studentdist");
}

// Tails within 1e-8 of 1 where the other is small: t of one degree of
// freedom near 0 and far out, F of (1, 1) near 0. The beta function's own
// complement rounds there (1 exactly at |t| = 1e-10, where the tail is
// 0.99999999993634); these come from the small side. References:
// tests/reference/distributions_small_arguments.py (mpmath). Each value is
// 1 - a small tail, or half of it, that the beta function gives to a few
// eps of its size: a few eps of 1 absolute.
TEST(Distributions, TailsBesideOneKeepTheirDigits)
{
    // About 8.9e-16. A tail rounded to 1 at |t| = 1e-10 would be off by 6.4e-11 and fail by a wide
    // margin.
    const double tol = 4.0 * std::numeric_limits<double>::epsilon();
    // With one degree of freedom the two-tailed cdf is (2 / pi) atan(t), and atan(t) + atan(1 / t)
    // = pi / 2. So the cdf at 1e8 equals the upper tail at 1e-8. F of (1, 1) is the square of that
    // t, which is why F at 1e-16 shares the value too.
    const Value values[] = {
        {"two-tailed upper 1e-12 (1)", nr::Tdist_two_tailed_uppercdf(1e-12, 1), 0.99999999999936338},
        {"two-tailed upper 1e-10 (1)", nr::Tdist_two_tailed_uppercdf(1e-10, 1), 0.99999999993633802},
        {"two-tailed upper 1e-9 (1)", nr::Tdist_two_tailed_uppercdf(1e-9, 1), 0.99999999936338023},
        {"two-tailed upper 1e-8 (1)", nr::Tdist_two_tailed_uppercdf(1e-8, 1), 0.99999999363380228},
        {"two-tailed upper 1e-6 (1)", nr::Tdist_two_tailed_uppercdf(1e-6, 1), 0.99999936338022763},
        {"cdf 1e-12 (1)", nr::Tdist_cdf(1e-12, 1), 0.50000000000031831},
        {"cdf 1e-10 (1)", nr::Tdist_cdf(1e-10, 1), 0.50000000003183099},
        {"cdf -1e-10 (1)", nr::Tdist_cdf(-1e-10, 1), 1.0 - 0.50000000003183099},
        {"cdf 1e-8 (1)", nr::Tdist_cdf(1e-8, 1), 0.50000000318309886},
        {"two-tailed cdf 1e8 (1)", nr::Tdist_two_tailed_cdf(1e8, 1), 0.99999999363380228},
        {"two-tailed cdf 1e10 (1)", nr::Tdist_two_tailed_cdf(1e10, 1), 0.99999999993633802},
        {"F upper 1e-20 (1, 1)", nr::Fdist_uppercdf(1e-20, 1, 1), 0.99999999993633802},
        {"F upper 1e-16 (1, 1)", nr::Fdist_uppercdf(1e-16, 1, 1), 0.99999999363380228},
    };
    for (const Value& v : values)
        EXPECT_NEAR(v.got, v.expected, tol) << v.what;
}

TEST(Distributions, InversesRoundTrip)
{
    // The probabilities lie on both sides of the median, so the one-tailed t inverse has to return
    // negative and positive quantiles. The tolerance is absolute in p.
    for (double p : {0.001, 0.1, 0.6, 0.975, 0.999}) {
        EXPECT_NEAR(nr::Tdist_cdf(nr::Tdist_invcdf(p, 10), 10), p, 1e-14) << p;
        EXPECT_NEAR(nr::Tdist_two_tailed_cdf(nr::Tdist_two_tailed_invcdf(p, 17), 17), p, 1e-14) << p;
        EXPECT_NEAR(nr::Fdist_cdf(nr::Fdist_invcdf(p, 3, 20), 3, 20), p, 1e-14) << p;
        EXPECT_NEAR(nr::Ndist_cdf(nr::Ndist_invcdf(p, 3, 0.5), 3, 0.5), p, 1e-14) << p;
    }
}

TEST(Distributions, BoundaryValues)
{
    // Both ends are compared exactly, as a rounded 0 or 1 would leave a small false tail.
    EXPECT_EQ(nr::Fdist_cdf(0, 3, 8), 0.0);
    EXPECT_EQ(nr::Fdist_cdf(std::numeric_limits<double>::infinity(), 3, 8), 1.0);
    // At the mean the normal cdf is one half whatever the spread.
    for (double sig : {0.1, 1.0, 7.5})
        EXPECT_DOUBLE_EQ(nr::Ndist_cdf(2.5, 2.5, sig), 0.5);
    EXPECT_DOUBLE_EQ(nr::Tdist_cdf(0, 7), 0.5);
    EXPECT_EQ(nr::Tdist_two_tailed_cdf(0, 7), 0.0);
    EXPECT_EQ(nr::Tdist_two_tailed_cdf(std::numeric_limits<double>::infinity(), 7), 1.0);
    // The two-tailed inverse accepts p = 0, since |t| starts at 0; the one-tailed inverse refuses
    // it because that quantile is minus infinity.
    EXPECT_EQ(nr::Tdist_two_tailed_invcdf(0, 4), 0.0);
    // The median may carry rounding, so it is compared within 1e-15 and not for equality.
    EXPECT_NEAR(nr::Tdist_invcdf(0.5, 4), 0.0, 1e-15);
    // A statistic that is undefined (0/0) stays undefined instead of raising.
    EXPECT_TRUE(std::isnan(nr::Fdist_cdf(std::nan(""), 2, 3)));
    EXPECT_TRUE(std::isnan(nr::Tdist_two_tailed_cdf(std::nan(""), 3)));
}

TEST(Distributions, DomainErrorsCarryTheirMessages)
{
    // The texts are part of what callers see, so a changed wording fails here even if the same
    // inputs are refused.
    const std::string badNu = "bad nu1,nu2 in Fdist", badF = "bad f in Fdist", badPF = "bad p in Fdist";
    expectMessage([] { nr::Fdist_cdf(1, 0, 3); }, badNu);
    expectMessage([] { nr::Fdist_invcdf(0.5, 3, -1); }, badNu);
    expectMessage([] { nr::Fdist_p(-1, 0, 3); }, badNu);  // parameters are checked first
    expectMessage([] { nr::Fdist_cdf(-0.1, 2, 3); }, badF);
    // The density refuses f = 0, although the cdf accepts it and returns 0.
    expectMessage([] { nr::Fdist_p(0, 2, 3); }, badF);
    // The quantile needs p strictly between 0 and 1; both ends are refused.
    expectMessage([] { nr::Fdist_invcdf(1, 2, 10); }, badPF);
    expectMessage([] { nr::Fdist_invcdf(0, 2, 10); }, badPF);

    const std::string badSig = "bad sig in Normaldist";
    expectMessage([] { nr::Ndist_cdf(0, 0, 0); }, badSig);
    expectMessage([] { nr::Ndist_p(0, 0, -1); }, badSig);
    // Both arguments are out of range here, and the message about sigma must win, as with the F
    // parameters.
    expectMessage([] { nr::Ndist_invcdf(2, 0, 0); }, badSig);
    expectMessage([] { nr::Ndist_invcdf(1, 0, 1); }, "bad p in Normaldist");

    const std::string badNuT = "bad sig,nu in Studentdist", badPT = "bad p in Studentdist";
    expectMessage([] { nr::Tdist_cdf(1, 0); }, badNuT);
    expectMessage([] { nr::Tdist_invcdf(0.5, 0); }, badNuT);
    expectMessage([] { nr::Tdist_p(1, 0); }, badNuT);
    expectMessage([] { nr::Tdist_two_tailed_cdf(1, 0); }, badNuT);
    expectMessage([] { nr::Tdist_two_tailed_invcdf(0.5, 0); }, badNuT);
    expectMessage([] { nr::Tdist_invcdf(0, 3); }, badPT);
    expectMessage([] { nr::Tdist_invcdf(1, 3); }, badPT);
    expectMessage([] { nr::Tdist_two_tailed_invcdf(-0.1, 3); }, badPT);
    expectMessage([] { nr::Tdist_two_tailed_invcdf(1, 3); }, badPT);
    // The two-tailed cdf works on |t| and refuses a negative argument, while Tdist_cdf takes
    // either sign.
    expectMessage([] { nr::Tdist_two_tailed_cdf(-0.5, 3); }, "bad t in Studentdist");
}

TEST(HeapSelect, LargestValuesInDescendingOrder)
{
    const double src[] = {3, 1, 4, 1, 5};
    // The marker -7 does not occur in the source, so an element still holding it was not written.
    double dst[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_EQ(nr::HeapSelect(src, 5, dst, 3), 1);
    // Three values were asked for, so the fourth element must keep its marker.
    EXPECT_EQ(std::vector<double>(dst, dst + 4), (std::vector<double>{5, 4, 3, -7}));
    // Asking for as many values as there are is allowed and gives a full descending sort, with the
    // repeated 1 kept twice.
    EXPECT_EQ(nr::HeapSelect(src, 5, dst, 5), 1);
    EXPECT_EQ(std::vector<double>(dst, dst + 5), (std::vector<double>{5, 4, 3, 1, 1}));

    // The last 8 comes near the end of the input, so values found early have to give way to later
    // ones. Equal values count separately, giving 9, 9, 8, 8.
    const double longer[] = {2, 9, -1, 9, 0, 7, 3, 8, 8, 6};
    EXPECT_EQ(nr::HeapSelect(longer, 10, dst, 4), 1);
    EXPECT_EQ(std::vector<double>(dst, dst + 4), (std::vector<double>{9, 9, 8, 8}));
}

TEST(HeapSelect, BadArgumentsWriteNothing)
{
    const double src[] = {3, 1, 4, 1, 5};
    double dst[6] = {-7, -7, -7, -7, -7, -7};
    // A count above the source length, a count of 0, an empty source and a null pointer on either
    // side each return -1. The marker check after them covers the five calls together.
    EXPECT_EQ(nr::HeapSelect(src, 5, dst, 6), -1);
    EXPECT_EQ(nr::HeapSelect(src, 5, dst, 0), -1);
    EXPECT_EQ(nr::HeapSelect(src, 0, dst, 1), -1);
    EXPECT_EQ(nr::HeapSelect(nullptr, 5, dst, 1), -1);
    EXPECT_EQ(nr::HeapSelect(src, 5, nullptr, 1), -1);
    for (double d : dst)
        EXPECT_EQ(d, -7);
}
