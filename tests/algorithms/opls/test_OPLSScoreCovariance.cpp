// X'S and the column deviations of X from one pass over X hold the numbers
// of the two passes they replace, bit for bit, for any block layout and
// number of threads.
#include "OplsTestData.h"

#include "opls/OPLSCovarianceStages.h"
#include "pls/FoldCrossProducts.h"

using namespace oplstest;

TEST(OPLSScoreCovariance, OnePassHoldsTheNumbersOfTheTwoPasses)
{
    struct Shape
    {
        arma::uword n, p, K;
    };
    // Fewer columns than a block, a short last block, many blocks, no scores.
    const Shape shapes[] = {{7, 3, 2}, {50, 37, 1}, {300, 1100, 4}, {40, 20, 0}};
    arma::arma_rng::set_seed(5);
    for (const Shape& s : shapes) {
        const arma::mat X = arma::randn(s.n, s.p) * 3.0 + 1e3;
        const arma::mat S = arma::randn(s.n, s.K);
        const arma::mat product = VLT::detail::transposeProductByColumnBlocks(X, S);
        const arma::rowvec deviations = VLT::detail::columnDeviationsByBlocks(X);
        for (unsigned short threads : {1, 4}) {
            ThreadCap cap(gOpenMP_core_num, threads);
            arma::mat XtS;
            arma::rowvec sd;
            ASSERT_TRUE(VLT::PLS1::detail::productAndDeviations(X, S, XtS, sd));
            const std::string what = std::to_string(s.n) + " x " + std::to_string(s.p) + ", " +
                                     std::to_string(s.K) + " scores, " + std::to_string(threads) + " threads";
            ASSERT_EQ(XtS.n_rows, s.p) << what;
            ASSERT_EQ(XtS.n_cols, s.K) << what;
            EXPECT_TRUE(arma::approx_equal(XtS, product, "absdiff", 0.0)) << what;
            EXPECT_TRUE(arma::approx_equal(sd, deviations, "absdiff", 0.0)) << what;
        }
    }
}

TEST(OPLSScoreCovariance, StopBeforeTheFirstBlockSaysSo)
{
    arma::mat XtS;
    arma::rowvec sd;
    const arma::mat X(30, 40, arma::fill::ones), S(30, 2, arma::fill::ones);
    EXPECT_FALSE(VLT::PLS1::detail::productAndDeviations(X, S, XtS, sd, [] { return true; }));
}
