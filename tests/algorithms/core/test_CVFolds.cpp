// The folds of a cross-validation from its labels: fold k holds the samples
// of the k-th smallest label, its training rows are every other sample.
#include "core/CVFolds.h"

#include <gtest/gtest.h>

#include <vector>

using VLT::detail::Folds;

TEST(CVFolds, EachFoldHoldsTheSamplesOfItsLabel)
{
    const arma::Col<unsigned int> labels{2, 0, 1, 0, 2, 1, 2};
    Folds f;
    ASSERT_TRUE(VLT::detail::splitFolds(labels, 3, f));
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f.samples(), 7u);
    const std::vector<arma::uvec> test{{1, 3}, {2, 5}, {0, 4, 6}};
    const std::vector<arma::uvec> train{{0, 2, 4, 5, 6}, {0, 1, 3, 4, 6}, {1, 2, 3, 5}};
    for (arma::uword k = 0; k < 3; ++k) {
        EXPECT_TRUE(arma::all(f.test(k) == test[k])) << k;
        EXPECT_TRUE(arma::all(f.train(k) == train[k])) << k;
        EXPECT_EQ(f.trainCount(k), train[k].n_elem) << k;
    }
    EXPECT_EQ(f.fewestTrain(), 4u);
    EXPECT_FALSE(f.leavesOneOut());
    // A fold that leaves no more than minTrain samples, or a single fold.
    EXPECT_FALSE(VLT::detail::splitFolds(labels, 4, f));
    EXPECT_FALSE(VLT::detail::splitFolds(arma::Col<unsigned int>(5, arma::fill::ones), 0, f));
}

TEST(CVFolds, LeaveOneOutFoldsFollowTheLabelsNotTheSamples)
{
    const arma::Col<arma::uword> labels{30, 10, 40, 20};
    Folds f;
    ASSERT_TRUE(VLT::detail::splitFolds(labels, 2, f));
    EXPECT_TRUE(f.leavesOneOut());
    const arma::uvec sample{1, 3, 0, 2};
    for (arma::uword k = 0; k < 4; ++k) {
        ASSERT_EQ(f.test(k).n_elem, 1u);
        EXPECT_EQ(f.test(k)(0), sample(k));
        EXPECT_EQ(f.train(k).n_elem, 3u);
    }
    // Two samples are too few for leave-one-out forms.
    ASSERT_TRUE(VLT::detail::splitFolds(arma::Col<arma::uword>{1, 0}, 0, f));
    EXPECT_FALSE(f.leavesOneOut());
}
