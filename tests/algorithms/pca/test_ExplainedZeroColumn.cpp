// A column of zeros has nothing to explain: its explained variance has no
// value (NaN, an empty cell) at every count past the first, in the fit and in
// cross-validation, on each route, where it read nan or -inf as the rounding
// of its loadings fell.
#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cmath>
#include <functional>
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

namespace {

// The explained variable variances of one family's run: the fit's and the
// cross-validation's, one row per count (OPLS: per stage).
struct Route
{
    const char* name;
    std::function<VLT::Result(const arma::mat& X, const arma::vec& y, CP::ScaleMethod scale, Tables& t)> run;
};

template <typename Model>
Tables tablesOf(const Model& m)
{
    return {m.explained_X_VariableVariance, m.explained_X_VariableVarianceValidation};
}

} // namespace

// A column whose centred values are the rounding of its centring (a constant
// whose mean is not exact, 0.3; a constant far from zero whose values lie a
// few units in the last place apart) has no share, as a column of zeros:
// NaN at every count in the fit and in cross-validation, on every route;
// PCA, PCR, PLS1, PLS-DA, PLS2, PLS2-DA, OPLS, OPLS-DA, O2PLS and O2PLS-DA,
// centred and autoscaled. The bound is n eps |mean| on the root mean square
// of the centred values (the most any order of the mean's sum leaves, twice
// over): a column far from zero with a real spread of 1e-11 of its size
// (1e-8 about 1e3, 1500 times that bound at n = 30) keeps its shares, as do
// the other columns. Before, both read numbers of the rounding: the 0.3
// column -8.94 % at count 1 of autoscaled PCA NIPALS and from -2e-14 to
// 7e-11 % elsewhere (-1503 % at count 2 of PCA SVD on the 30 x 6 table
// above with its zero column at 0.3), the 1e5 column from -7.26 % (OPLS-DA)
// to 26.1 % (autoscaled PCA NIPALS).
TEST(ExplainedConstantColumn, CentringsRoundingHasNoShareOnEveryRoute)
{
    const arma::uword n = 30, p = 7;
    arma::arma_rng::set_seed(7);
    arma::mat X = arma::randn(n, p);
    const arma::uword kPoint3 = 2, kFar = 4, kSmallSpread = 5;
    X.col(kPoint3).fill(0.3);
    // 1e5 and its neighbours a unit or two in the last place away.
    const double ulp = std::nextafter(1e5, 2e5) - 1e5;
    for (arma::uword i = 0; i < n; ++i)
        X(i, kFar) = 1e5 + ulp * static_cast<double>(static_cast<int>(i % 5) - 2);
    X.col(kSmallSpread) = 1e3 + 1e-8 * arma::randn(n);
    const arma::vec y = X.col(0) - 0.5 * X.col(1) + arma::randn(n);
    const arma::mat twoCodes = arma::sign(y - arma::median(y));
    arma::mat threeCodes(n, 1);
    const arma::uvec order = arma::sort_index(y);
    for (arma::uword r = 0; r < n; ++r)
        threeCodes(order(r)) = 1.0 + static_cast<double>(3 * r / n);
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = i % 5;
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    const VLT_VeltraneDLL_Control_Data control;
    const int A = 3;
    const Route routes[] = {
        {"PCA SVD",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PCA::PCA_Model m;
             const VLT::Result r = VLT::PCA::pca(x, w, VLT::PCA::PCA_SVD, A, m, VLT::CV_Custom, 5, 1, folds,
                                                 CP::Center_Mean, s, true, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PCA NIPALS",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PCA::PCA_Model m;
             const VLT::Result r = VLT::PCA::pca(x, w, VLT::PCA::PCA_NIPALS, A, m, VLT::CV_Custom, 5, 1, folds,
                                                 CP::Center_Mean, s, true, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PCR",
         [&](const arma::mat& x, const arma::vec& yy, CP::ScaleMethod s, Tables& t) {
             VLT::PCR1::PCR1_Model m;
             const VLT::Result r = VLT::PCR1::pcr(x, arma::mat(yy), w, arma::rowvec{1.0}, m, A, VLT::CV_Custom,
                                                  VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, s,
                                                  VLT::PCR1::PCR_SVD, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PLS1",
         [&](const arma::mat& x, const arma::vec& yy, CP::ScaleMethod s, Tables& t) {
             VLT::PLS1::PLS1_Model m;
             const VLT::Result r = VLT::PLS1::pls(x, arma::mat(yy), w, arma::rowvec{1.0}, m, A, VLT::CV_Custom,
                                                  VLT::CV_Y_Original, 5, 1, folds, CP::Center_Mean, s,
                                                  VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PLS-DA",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PLS1::PLS1_LDA m;
             const VLT::Result r = VLT::PLS1::plslda(x, twoCodes, w, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 5, 1,
                                                     folds, CP::Center_Mean, s, 0, VLT::PLS1::PLS_NIPALS, control,
                                                     nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PLS2",
         [&](const arma::mat& x, const arma::vec& yy, CP::ScaleMethod s, Tables& t) {
             VLT::PLS2::PLS2_Model m;
             const VLT::Result r = VLT::PLS2::pls(x, arma::join_rows(yy, arma::square(yy)), w,
                                                  arma::rowvec{1.0, 1.0}, m, A, VLT::CV_Custom, VLT::CV_Y_Original,
                                                  0, 1, folds, CP::Center_Mean, s, VLT::PLS2::PLS_NIPALS, control,
                                                  nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"PLS2-DA",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PLS2::PLS2_LDA m;
             const VLT::Result r = VLT::PLS2::plslda(x, threeCodes, w, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0,
                                                     1, folds, CP::Center_Mean, s, 0, VLT::PLS2::PLS_NIPALS,
                                                     control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"OPLS",
         [&](const arma::mat& x, const arma::vec& yy, CP::ScaleMethod s, Tables& t) {
             VLT::PLS1::OPLS1_Model m;
             const VLT::Result r = VLT::PLS1::opls(x, arma::mat(yy), w, arma::rowvec{1.0}, m, A, VLT::CV_Custom,
                                                   VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, s,
                                                   VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"OPLS-DA",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PLS1::OPLS1_LDA m;
             const VLT::Result r = VLT::PLS1::oplslda(x, twoCodes, w, m, A, 0, VLT::CV_Custom, VLT::CV_Y_Original, 0,
                                                      1, folds, CP::Center_Mean, s, VLT::PLS1::PLS_NIPALS, control,
                                                      nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"O2PLS",
         [&](const arma::mat& x, const arma::vec& yy, CP::ScaleMethod s, Tables& t) {
             VLT::PLS2::OPLS2_Model m;
             const VLT::Result r = VLT::PLS2::opls(x, arma::mat(yy), w, arma::rowvec{1.0}, m, A, VLT::CV_Custom,
                                                   VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, s,
                                                   VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
        {"O2PLS-DA",
         [&](const arma::mat& x, const arma::vec&, CP::ScaleMethod s, Tables& t) {
             VLT::PLS2::OPLS2_LDA m;
             const VLT::Result r = VLT::PLS2::oplslda(x, twoCodes, w, m, A, 0, VLT::CV_Custom, VLT::CV_Y_Original,
                                                      0, 1, folds, CP::Center_Mean, s, VLT::PLS2::PLS_NIPALS,
                                                      control, nullptr, nullptr);
             t = tablesOf(m);
             return r;
         }},
    };
    for (const Route& route : routes) {
        for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
            SCOPED_TRACE(std::string(route.name) + (scale == CP::Scale_None ? ", centred" : ", autoscaled"));
            Tables t;
            ASSERT_EQ(route.run(X, y, scale, t), VLT::Success);
            for (const arma::mat* m : {&t.fit, &t.cv}) {
                ASSERT_EQ(m->n_cols, p);
                ASSERT_GT(m->n_rows, 1u);
                // Counts past the first (PCA and the PLS tables hold 0 or
                // no value before any component).
                for (arma::uword a = 1; a < m->n_rows; ++a)
                    for (arma::uword j = 0; j < p; ++j) {
                        if (j == kPoint3 || j == kFar)
                            EXPECT_TRUE(std::isnan((*m)(a, j))) << "row " << a << " column " << j << ": "
                                                                 << (*m)(a, j);
                        else
                            EXPECT_TRUE(std::isfinite((*m)(a, j))) << "row " << a << " column " << j;
                    }
                for (const arma::uword j : {kPoint3, kFar})
                    EXPECT_FALSE(std::isinf((*m)(0, j))) << "column " << j;
            }
        }
    }
}
