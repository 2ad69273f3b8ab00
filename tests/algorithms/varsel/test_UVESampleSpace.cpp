#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "pls/PLS1Nipals.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/UVESampleSpace.h"

#include <gtest/gtest.h>

namespace CP = VLT::CDataPretreat;
using VLT::PLS1::detail::UVESampleSpace;

namespace {

// 24 samples of 70 variables with large, unequal means, and 6 tiny noise
// columns; the response rests on three variables.
struct Wide
{
    arma::mat X, y;
    Wide()
    {
        arma::arma_rng::set_seed(58);
        X = arma::randn(24, 76);
        X.head_cols(70).each_row() += arma::linspace<arma::rowvec>(20.0, 300.0, 70);
        X.tail_cols(6) *= 1e-10;
        y = X.col(4) - 2.0 * X.col(30) + 0.5 * X.col(61) + 0.1 * arma::randn(24, 1);
    }
};

} // namespace

// Every coefficient row equals NIPALS's regression vector on the subset's
// rows with the variables centred on them and the noise raw.
TEST(UVESampleSpace, CoefficientsFollowNipalsOnTheSubset)
{
    const Wide d;
    ASSERT_TRUE(UVESampleSpace::handles(24, 76, 18, CP::Center_Mean, CP::Scale_None));
    const UVESampleSpace wide(d.X, 70);
    const arma::uvec subsets[] = {{0, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22, 23, 1, 2},
                                  {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7}};
    for (const arma::uvec& rows : subsets) {
        arma::mat Xt = d.X.rows(rows);
        Xt.head_cols(70).each_row() -= arma::mean(Xt.head_cols(70), 0);
        const arma::mat yt = d.y.rows(rows) - arma::mean(d.y.rows(rows).eval().col(0));
        arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
        ASSERT_EQ(VLT::PLS1::NIPALS(Xt, yt, 6, B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
        const arma::mat rowsOut = wide.coefficients(rows, d.y.col(0), 6);
        ASSERT_EQ(arma::size(rowsOut), arma::size(6, 76));
        for (arma::uword a = 0; a < 6; ++a) {
            const arma::vec b = B.col(a);
            EXPECT_LT(arma::abs(rowsOut.row(a).head(70).t() - b.head(70)).max(), 1e-10 * arma::abs(b).max()) << a;
            EXPECT_LT(arma::abs(rowsOut.row(a).tail(6).t() - b.tail(6)).max(), 1e-10 * arma::abs(b.tail(6)).max())
                << a;
        }
    }
    // Rows that cannot hold the components fail like NIPALS's sub-model.
    EXPECT_THROW(wide.coefficients(arma::uvec{0, 1, 2}, d.y.col(0), 3), std::runtime_error);
    // Scaling, other centrings and subsets of more than half the columns stay with NIPALS.
    EXPECT_FALSE(UVESampleSpace::handles(24, 76, 18, CP::Center_Mean, CP::Scale_Std));
    EXPECT_FALSE(UVESampleSpace::handles(24, 76, 18, CP::Center_None, CP::Scale_None));
    EXPECT_FALSE(UVESampleSpace::handles(60, 76, 40, CP::Center_Mean, CP::Scale_None));
}

// MC-UVE on wide data gives the same record on one and on eight threads.
TEST(UVESampleSpace, WideMcuveRepeatsOnAnyThreadCount)
{
    const Wide d;
    const arma::mat X = d.X.head_cols(70);
    VLT::PLS1::PLS1_MCUVE one, eight;
    const VLT_VeltraneDLL_Control_Data quiet;
    for (auto* r : {&one, &eight}) {
        varseltest::ThreadCap cap(r == &one ? 1 : 8);
        VLT::detail::FixedSeeds seeds(11);
        ASSERT_EQ(VLT::PLS1::plsmcuve(X, d.y, 5, 4, 30, 0.75, *r, arma::ones<arma::rowvec>(70), arma::rowvec{1.0},
                                      CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, quiet, nullptr,
                                      nullptr),
                  VLT::Success);
    }
    EXPECT_TRUE(arma::approx_equal(one.regcoef, eight.regcoef, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.t_values_all, eight.t_values_all, "absdiff", 0.0));
}
