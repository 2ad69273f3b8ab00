#include "OplsTestData.h"

#include "opls/OPLSDANewSamples.h"

#include <cmath>

using namespace oplstest;

namespace {

// A model of two variables whose discriminant value is the first variable:
// one orthogonal component that removes nothing, 40 calibration samples.
VLT::PLS1::OPLS1_LDA firstVariableModel()
{
    VLT::PLS1::OPLS1_LDA m;
    m.CenterMethod = -1;
    m.ScaleMethod = -1;
    m.MaxPC = 1;
    m.xWeights = arma::ones(1, 2);
    m.xCent = arma::zeros(1, 2);
    m.xScale = arma::ones(1, 2);
    m.Wortho = arma::mat{{0.0, 1.0}};
    m.Portho = arma::zeros(1, 2);
    m.Wstar = arma::mat{{1.0, 0.0}, {1.0, 0.0}};
    m.xLoadings = m.Wstar;
    m.yLoadings = arma::ones(2, 1);
    m.vEigVal = arma::ones(2);
    m.yCent = arma::zeros(1, 1);
    m.xScores = arma::zeros(40, 2);
    m.yResiduals = arma::zeros(40, 1, 2);
    return m;
}

} // namespace

// The class boundary is the mean of the distinct codes of the new samples; a
// value on it is wrong for either class; the error is the share of the new
// samples.
TEST(OPLSDANewSamples, ClassBoundaryAndErrorShare)
{
    struct Case { const char* what; arma::vec values, codes; double error; };
    const Case cases[] = {
        {"codes 1 and 2: boundary 1.5", {1.2, 1.7, 1.5, 1.9}, {1, 2, 1, 1}, 0.5},
        {"codes 0 and 1: boundary 0.5", {0.2, 0.5, 0.9, 0.4}, {0, 1, 1, 1}, 0.5},
        {"on the boundary for both classes", {1.5, 1.5}, {1, 2}, 1.0},
        {"5 wrong of 10 new samples", arma::vec(10, arma::fill::value(1.9)), {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, 0.5},
        {"all right", {0.9, 2.1}, {1, 2}, 0.0},
    };
    const VLT::PLS1::OPLS1_LDA m = firstVariableModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const arma::mat X = arma::join_rows(c.values, arma::ones(c.values.n_elem));
        VLT::PLS1::OPLS1_LDA_Validation v;
        ASSERT_EQ(VLT::PLS1::oplslda4new(X, arma::mat(c.codes), m, 1, v), VLT::Success);
        ASSERT_EQ(v.error.n_rows, 2u);
        EXPECT_DOUBLE_EQ(v.error(0), c.error);
        EXPECT_DOUBLE_EQ(v.error(1), c.error);
        EXPECT_TRUE(arma::approx_equal(arma::vec(v.YPredicted.slice(1)), c.values, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(v.Q2X, v.explained_X_TotalVariance, "absdiff", 0.0));
        EXPECT_TRUE(arma::all(arma::vectorise(v.yDModY) == 0.0));
    }
    // Rates of the first case by hand: the one sample coded 2 is called
    // positive; of the three coded 1, the value on the boundary is called
    // negative and 1.9 positive. AUC: 2 of 3 pairs ordered, one tied.
    const arma::mat X{{1.2, 1}, {1.7, 1}, {1.5, 1}, {1.9, 1}};
    VLT::PLS1::OPLS1_LDA_Validation v;
    ASSERT_EQ(VLT::PLS1::oplslda4new(X, arma::mat{1, 2, 1, 1}.t(), m, 1, v), VLT::Success);
    EXPECT_DOUBLE_EQ(v.sensitivity(1), 1.0);
    EXPECT_DOUBLE_EQ(v.specificity(1), static_cast<double>(2.0f / 3.0f));
    EXPECT_TRUE(std::isnan(v.PredictionDiagnostics(1, 0)));  // the model holds no R2Y
    EXPECT_DOUBLE_EQ(v.PredictionDiagnostics(1, 7), 0.5);
}

// A model whose tables hold fewer stages than c + 1 is refused.
TEST(OPLSDANewSamples, ShortModelRefused)
{
    VLT::PLS1::OPLS1_LDA m = firstVariableModel();
    m.MaxPC = 2;
    const arma::mat X{{1.0, 1.0}, {2.0, 1.0}};
    VLT::PLS1::OPLS1_LDA_Validation v;
    VLT::PLS1::OPLS1_LDA_Prediction p;
    EXPECT_EQ(VLT::PLS1::oplslda4new(X, arma::mat{1, 2}.t(), m, 2, v), VLT::BadInput);
    EXPECT_EQ(VLT::PLS1::oplslda4new(X, m, 2, p), VLT::BadInput);
    EXPECT_TRUE(p.YPredicted.is_empty());
}
