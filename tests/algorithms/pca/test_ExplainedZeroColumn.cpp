// A column of zeros has nothing to explain: its explained variance has no
// value (NaN, an empty cell) at every count past the first, in the fit and in
// cross-validation, on each route, where it read nan or -inf as the rounding
// of its loadings fell.
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pls/PLS1CrossValidation.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cmath>
#include <string>

namespace {

namespace CP = VLT::CDataPretreat;

constexpr arma::uword kZero = 2;

struct Tables
{
    arma::mat fit, cv;
};

void expectNoValueOnlyInTheZeroColumn(const Tables& t, const std::string& what)
{
    SCOPED_TRACE(what);
    for (const arma::mat* m : {&t.fit, &t.cv}) {
        ASSERT_GT(m->n_rows, 1u);
        for (arma::uword a = 1; a < m->n_rows; ++a)
            for (arma::uword j = 0; j < m->n_cols; ++j) {
                if (j == kZero)
                    EXPECT_TRUE(std::isnan((*m)(a, j))) << "count " << a << ": " << (*m)(a, j);
                else
                    EXPECT_TRUE(std::isfinite((*m)(a, j))) << "count " << a << " column " << j;
            }
        EXPECT_FALSE(std::isinf((*m)(0, kZero)));
    }
}

} // namespace

TEST(ExplainedZeroColumn, HasNoValueOnEveryRoute)
{
    arma::arma_rng::set_seed(7);
    arma::mat X = arma::randn(30, 6);
    X.col(kZero).zeros();
    const arma::vec y = arma::randn(30);
    arma::Col<unsigned int> folds(30);
    for (arma::uword i = 0; i < 30; ++i)
        folds(i) = i % 5;
    VLT_VeltraneDLL_Control_Data control;

    for (const auto alg : {VLT::PCA::PCA_SVD, VLT::PCA::PCA_NIPALS}) {
        VLT::PCA::PCA_Model m;
        ASSERT_EQ(VLT::PCA::pca(X, arma::ones<arma::rowvec>(6), alg, 4, m, VLT::CV_Custom, 5, 1, folds,
                                CP::Center_Mean, CP::Scale_None, true, control, nullptr, nullptr),
                  0);
        expectNoValueOnlyInTheZeroColumn({m.explained_X_VariableVariance, m.explained_X_VariableVarianceValidation},
                                         alg == VLT::PCA::PCA_SVD ? "PCA SVD" : "PCA NIPALS");
    }
    for (const bool scaled : {false, true}) {
        VLT::PLS1::PLS1_Model m;
        ASSERT_EQ(VLT::PLS1::pls(X, arma::mat(y), arma::ones<arma::rowvec>(6), arma::ones<arma::rowvec>(1), m, 4,
                                 VLT::CV_Custom, VLT::CV_Y_Original, 5, 1, folds, CP::Center_Mean,
                                 scaled ? CP::Scale_Std : CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                 nullptr),
                  0);
        expectNoValueOnlyInTheZeroColumn({m.explained_X_VariableVariance, m.explained_X_VariableVarianceValidation},
                                         scaled ? "PLS1 autoscaled" : "PLS1 centred");
    }
}
