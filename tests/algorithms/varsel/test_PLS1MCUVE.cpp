/*
 * Checks a ranking of variables that adds noise columns to X, fits PLS or OPLS models on random
 * subsets of the samples, and scores a column by the mean of its coefficients over their
 * deviation. Two helpers fix the pretreatment and the quiet control, so that most tests vary just
 * the sizes and the ratio. A call fills a record whose fields are then checked against one
 * another. The data come from Armadillo's seeded generator, while noise and subsets repeat only
 * with a FixedSeeds object in scope.
 */
#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "varsel/PLS1MCUVE.h"

#include <gtest/gtest.h>

#include <limits>

using namespace VLT::PLS1;
namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

VLT::Result callPLS(const arma::mat& X, const arma::mat& y, int pZ, int nMaxPC, int N, double ratio,
                    PLS1_MCUVE& r)
{
    return plsmcuve(X, y, pZ, nMaxPC, N, ratio, r, ones(X.n_cols), ones(1), CP::Center_Mean, CP::Scale_None,
                    PLS_NIPALS, kQuiet, nullptr, nullptr);
}

// Unlike callPLS this one also scales the columns to unit deviation.
VLT::Result callOPLS(const arma::mat& X, const arma::mat& y, int pZ, int nMaxPC, int N, double ratio,
                     OPLS1_MCUVE& r)
{
    return oplsmcuve(X, y, pZ, nMaxPC, N, ratio, r, ones(X.n_cols), ones(1), CP::Center_Mean, CP::Scale_Std,
                     PLS_NIPALS, kQuiet, nullptr, nullptr);
}

// Only columns 0 and 1 shape y, with weights 1 and -2 against noise of 0.1, so a sound ranking
// puts them first. The constructor reseeds the global generator, so equal arguments give equal
// data.
struct Data
{
    arma::mat X, y;
    Data(arma::uword n, arma::uword p, int seed)
    {
        arma::arma_rng::set_seed(seed);
        X = arma::randn(n, p);
        y = X.col(0) - 2.0 * X.col(1) + 0.1 * arma::randn(n, 1);
    }
};

// A template because the PLS and OPLS records are separate types that share these fields.
template<class Record>
void expectSame(const Record& a, const Record& b)
{
    EXPECT_TRUE(arma::approx_equal(a.regcoef, b.regcoef, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.t_values_all, b.t_values_all, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(arma::vectorise(a.SortedVariable == b.SortedVariable)));
}

} // namespace

TEST(PLS1MCUVE, RecordHoldsTogether)
{
    const Data d(40, 12, 4);
    PLS1_MCUVE r;
    ASSERT_EQ(callPLS(d.X, d.y, 5, 4, 60, 0.7, r), VLT::Success);
    // 12 variables plus 5 noise columns; the record keeps both kinds, with the noise at the end.
    const arma::uword pa = 17;
    EXPECT_EQ(r.A(0, 0), 4u);
    EXPECT_EQ(r.N(0, 0), 60u);
    EXPECT_EQ(r.ratio(0, 0), 0.7);
    EXPECT_EQ(r.pZ, 5);
    ASSERT_EQ(arma::size(r.regcoef), arma::size(pa, 60));
    ASSERT_EQ(arma::size(r.mean_b_all), arma::size(4, pa));
    // Row means of regcoef are MEAN, their sample deviations SD.
    EXPECT_TRUE(arma::approx_equal(arma::mean(r.regcoef, 1).t(), r.MEAN, "reldiff", 1e-12));
    // The 0 asks Armadillo for the deviation with N - 1 in the divisor, here 59.
    EXPECT_TRUE(arma::approx_equal(arma::stddev(r.regcoef, 0, 1).t(), r.SD, "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(r.MEAN / (r.SD + std::numeric_limits<double>::epsilon()), r.t_values, "reldiff",
                                   1e-12));
    // Rows count model sizes from 1, so row 3 is the model of four components, the largest asked
    // for.
    EXPECT_TRUE(arma::approx_equal(r.t_values, r.t_values_all.row(3), "absdiff", 0.0));
    // SortedVariable: a permutation of every column, by decreasing |t|.
    ASSERT_EQ(r.SortedVariable.n_elem, pa);
    // Sorted, the entries must be exactly 0 to 16, which rules out gaps and repeats.
    EXPECT_TRUE(arma::all(arma::sort(arma::vectorise(r.SortedVariable)) == arma::regspace<arma::Col<unsigned int>>(0, pa - 1)));
    const arma::rowvec at = arma::abs(r.t_values);
    for (arma::uword i = 1; i < pa; ++i)
        EXPECT_GE(at(r.SortedVariable(i - 1)), at(r.SortedVariable(i)));
    // The two informative variables lead.
    EXPECT_TRUE((r.SortedVariable(0) == 0 && r.SortedVariable(1) == 1)
                || (r.SortedVariable(0) == 1 && r.SortedVariable(1) == 0));
    ASSERT_EQ(r.var_retain_all.n_elem, 4u);
    for (arma::uword a = 0; a < 4; ++a)
        EXPECT_TRUE(r.var_retain_all(a).is_empty());
}

TEST(PLS1MCUVE, FixedSeedRepeatsOnAnyThreadCount)
{
    const Data d(30, 10, 9);
    PLS1_MCUVE one, eight;
    OPLS1_MCUVE oOne, oEight;
    {
        varseltest::ThreadCap cap(1);
        // Both blocks use the same seed and make their two calls in the same order, so the thread
        // cap is the one thing that differs.
        VLT::detail::FixedSeeds seeds(42);
        ASSERT_EQ(callPLS(d.X, d.y, 4, 5, 40, 0.8, one), VLT::Success);
        ASSERT_EQ(callOPLS(d.X, d.y, 4, 3, 40, 0.8, oOne), VLT::Success);
    }
    {
        varseltest::ThreadCap cap(8);
        VLT::detail::FixedSeeds seeds(42);
        ASSERT_EQ(callPLS(d.X, d.y, 4, 5, 40, 0.8, eight), VLT::Success);
        ASSERT_EQ(callOPLS(d.X, d.y, 4, 3, 40, 0.8, oEight), VLT::Success);
    }
    expectSame(one, eight);
    expectSame(oOne, oEight);
    // Without a fixed seed two calls draw other noise and other subsets.
    PLS1_MCUVE a, b;
    ASSERT_EQ(callPLS(d.X, d.y, 4, 5, 40, 0.8, a), VLT::Success);
    ASSERT_EQ(callPLS(d.X, d.y, 4, 5, 40, 0.8, b), VLT::Success);
    EXPECT_FALSE(arma::approx_equal(a.regcoef, b.regcoef, "absdiff", 0.0));
}

TEST(PLS1MCUVE, SubsetSizeAndCodes)
{
    const Data d(7, 6, 2);
    // n = 7, r = 0.5: three samples per subset, so at most two components.
    PLS1_MCUVE r;
    EXPECT_EQ(callPLS(d.X, d.y, 2, 2, 10, 0.5, r), VLT::Success);
    EXPECT_EQ(r.A(0, 0), 2u);
    EXPECT_EQ(callPLS(d.X, d.y, 2, 3, 10, 0.5, r), VLT::Failed);   // ns = 3 <= A = 3
    // The record was filled by the successful call above, so this shows that a failed call clears
    // it.
    EXPECT_TRUE(r.regcoef.is_empty());
    struct Case { int pZ, nMaxPC, N; double ratio; VLT::Result code; const char* what; };
    // BadInput marks values outside their range; Failed marks values that leave nothing to fit.
    // The subset size is cut to a whole number: 0.1 x 7 = 0.7 gives 0 samples, while 0.999 x 7 =
    // 6.993 gives 6, enough for two components.
    const Case cases[] = {
        {2, 2, 10, 0.0, VLT::BadInput, "r = 0"},
        {2, 2, 10, 1.0, VLT::BadInput, "r = 1"},
        {2, 2, 0, 0.5, VLT::BadInput, "T = 0"},
        {2, 0, 10, 0.5, VLT::BadInput, "no components"},
        {0, 2, 10, 0.5, VLT::Failed, "no noise"},
        {2, 2, 10, 0.1, VLT::Failed, "empty subsets"},
        {2, 2, 10, 0.999, VLT::Success, "r just below 1"},
    };
    for (const Case& c : cases) {
        PLS1_MCUVE rec;
        EXPECT_EQ(callPLS(d.X, d.y, c.pZ, c.nMaxPC, c.N, c.ratio, rec), c.code) << c.what;
        PLS1_LDA_MCUVE lda;
        EXPECT_EQ(plsldamcuve(d.X, d.y, c.pZ, c.nMaxPC, c.N, c.ratio, lda, ones(6), ones(1), 5, CP::Center_Mean,
                              CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
                  c.code)
            << c.what;
        EXPECT_EQ(lda.weight, 0);
    }
    // One sub-model: zero deviation, t = mean / eps.
    PLS1_MCUVE single;
    ASSERT_EQ(callPLS(d.X, d.y, 2, 2, 1, 0.9, single), VLT::Success);
    EXPECT_TRUE(arma::all(arma::vectorise(single.std_b_all) == 0.0));
    // The epsilon in the divisor keeps the quotient finite: a mean of 0.5 becomes about 2.25e15.
    EXPECT_TRUE(arma::approx_equal(single.t_values_all,
                                   single.mean_b_all / std::numeric_limits<double>::epsilon(), "reldiff", 1e-15));
}

TEST(PLS1MCUVE, OrthogonalKindsAndStop)
{
    const Data d(30, 8, 5);
    OPLS1_LDA_MCUVE r;
    ASSERT_EQ(oplsldamcuve(d.X, d.y, 3, 3, 20, 0.7, r, ones(8), ones(1), 0, CP::Center_Mean, CP::Scale_Std,
                           PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(arma::size(r.mean_b_all), arma::size(3, 11));
    EXPECT_TRUE(r.t_values_all.is_finite());
    varseltest::StopAt stop;
    // With 200 sub-models asked for, plenty of work is left when the stop comes.
    stop.at = 3;
    PLS1_MCUVE p;
    EXPECT_EQ(plsmcuve(d.X, d.y, 3, 3, 200, 0.7, p, ones(8), ones(1), CP::Center_Mean, CP::Scale_None, PLS_NIPALS,
                       stop.control, &varseltest::StopAt::callback, &stop),
              VLT::Stopped);
    EXPECT_TRUE(p.regcoef.is_empty());
    EXPECT_TRUE(p.A.is_empty());
}

// The orthogonal sub-models of a table of rank 2 with two noise columns
// run past the filter's end: the later passes repeat the last model.
TEST(PLS1MCUVE, OrthogonalPassesPastTheFiltersEnd)
{
    arma::arma_rng::set_seed(5);
    const arma::mat T = arma::randn(12, 2);
    // X has rank 2, and the two noise columns raise it to at most 4. Subsets of 9 samples (0.8 x
    // 12 = 9.6) would allow six components, but sizes 5 and 6 find nothing more to extract, so row
    // 5 must equal row 3.
    const arma::mat X = T * arma::randn(2, 6), y = T.col(0) + 0.3 * T.col(1);
    OPLS1_MCUVE r;
    ASSERT_EQ(callOPLS(X, y, 2, 6, 20, 0.8, r), VLT::Success);
    ASSERT_EQ(r.t_values_all.n_rows, 6u);
    EXPECT_TRUE(r.t_values_all.is_finite());
    EXPECT_TRUE(arma::approx_equal(r.t_values_all.row(5), r.t_values_all.row(3), "absdiff", 0.0));
}
