#include "VarselTestData.h"
#include "varsel/ClassSeparation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::CVariableSelection;

namespace {

using Score = VLT::Result (*)(const arma::mat&, const arma::Col<int>&, arma::rowvec&);

arma::Col<int> labelsOf(const arma::mat& m) { return arma::conv_to<arma::Col<int>>::from(m.col(0)); }

} // namespace

// Three classes of unequal size with labels -4, 2, 9 against scipy's one-way
// ANOVA and the two w formulas worked in numpy.
TEST(ClassSeparation, ScoresFollowReference)
{
    const arma::mat X = varseltest::load("cs_X.txt");
    const arma::Col<int> labels = labelsOf(varseltest::load("cs_labels.txt"));
    const struct { Score score; const char* file; } cases[] = {
        {FisherCoefficient, "cs_fisher.txt"}, {Unweighted_w, "cs_unweighted_w.txt"}, {Weighted_w, "cs_weighted_w.txt"}};
    for (const auto& c : cases) {
        arma::rowvec s;
        ASSERT_EQ(c.score(X, labels, s), VLT::Success) << c.file;
        EXPECT_TRUE(arma::approx_equal(s, arma::rowvec(varseltest::load(c.file)), "reldiff", 1e-10)) << c.file;
    }
}

// Two classes of two samples, values (1, 3 | 5, 7): F = 8, w = sqrt(0.3).
TEST(ClassSeparation, TwoByTwoByHand)
{
    const arma::mat X = {{1, 0}, {5, 1}, {3, 2}, {7, 4}};
    const arma::Col<int> labels = {-5, 7, -5, 7};
    arma::rowvec f, u, w;
    ASSERT_EQ(FisherCoefficient(X, labels, f), VLT::Success);
    ASSERT_EQ(Unweighted_w(X, labels, u), VLT::Success);
    ASSERT_EQ(Weighted_w(X, labels, w), VLT::Success);
    EXPECT_NEAR(f(0), 8.0, 1e-12);
    EXPECT_NEAR(u(0), std::sqrt(0.3), 1e-12);
    EXPECT_NEAR(w(0), std::sqrt(0.3), 1e-12);

    std::map<int, arma::Col<unsigned int>> classes{{99, {0}}};
    VLT::Gfun::ClassGather(labels, classes);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes.begin()->first, -5);
    EXPECT_TRUE(arma::all(classes.at(-5) == arma::Col<unsigned int>({0, 2})));
    EXPECT_TRUE(arma::all(classes.at(7) == arma::Col<unsigned int>({1, 3})));
}

TEST(ClassSeparation, OneClassSingletonsAndBadInput)
{
    const arma::mat X = {{1, 2}, {3, 5}, {4, 4}};
    for (Score score : {FisherCoefficient, Unweighted_w, Weighted_w}) {
        arma::rowvec s;
        ASSERT_EQ(score(X, arma::Col<int>{3, 3, 3}, s), VLT::Success);
        EXPECT_TRUE(arma::all(s == 1.0));

        s = {5.0};
        EXPECT_EQ(score(X, arma::Col<int>{1, 2}, s), VLT::BadInput);
        EXPECT_TRUE(s.is_empty());
        s = {5.0};
        EXPECT_EQ(score(arma::mat(3, 1, arma::fill::ones), arma::Col<int>{1, 2, 1}, s), VLT::BadInput);
        EXPECT_TRUE(s.is_empty());
    }
    // Every sample its own class: no within-class degrees of freedom.
    arma::rowvec f;
    ASSERT_EQ(FisherCoefficient(X, arma::Col<int>{1, 2, 3}, f), VLT::Success);
    EXPECT_TRUE(f.has_nan());
    // A singleton class adds no spread to the w scores: sd of (1, 4) over sd of all.
    arma::rowvec u;
    ASSERT_EQ(Unweighted_w(X, arma::Col<int>{1, 2, 1}, u), VLT::Success);
    EXPECT_NEAR(u(0), (std::sqrt(4.5) / 2.0) / arma::stddev(X.col(0)), 1e-12);
}
