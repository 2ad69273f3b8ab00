#include "OplsTestData.h"

#include "opls/OPLSDAFit.h"
#include "opls/OPLSDANewSamples.h"
#include "pls/PLSDAFit.h"

using namespace oplstest;
using VLT::PLS1::OPLS1_LDA_NoCV;

namespace {

// Gasoline spectra with the octane numbers coded 1 (at most the median) and 2.
struct Coded
{
    plstest::Gasoline g;
    arma::mat codes = fixture("../oplsda/codes.txt");
};

inline arma::mat daFixture(const std::string& name) { return fixture("../oplsda/" + name); }

VLT::Result fitDA(const arma::mat& X, const arma::mat& y, OPLS1_LDA_NoCV& m, int components,
                  VLT::CDataPretreat::CenterMethod centre = VLT::CDataPretreat::Center_Mean)
{
    return VLT::PLS1::oplslda(X, y, arma::ones<arma::rowvec>(X.n_cols), m, components, 0, centre,
                              VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS);
}

} // namespace

// Stage k fits the codes as a (k + 1)-component PLS model; its calibration
// rates are those of the confusion counts and ROC area of those fits.
TEST(OPLSDAFit, StagesAgreeWithPlsAndClassificationReference)
{
    const Coded d;
    OPLS1_LDA_NoCV m;
    ASSERT_EQ(fitDA(d.g.X, d.codes, m, 10), VLT::Success);
    ASSERT_EQ(m.A(0), 10.0);
    EXPECT_TRUE(plstest::columnsClose(slices(m.YPredicted), daFixture("ref_fitted.txt"), 1e-8));

    // Columns: error by sign, sensitivity, specificity, exact AUC, 1 - accuracy,
    // AUC of the curve swept through evenly spaced thresholds.
    const arma::mat rates = daFixture("rates_calibration.txt");
    for (arma::uword k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(m.error(k), rates(k, 4), 1e-7);
        EXPECT_NEAR(m.sensitivity(k), rates(k, 1), 1e-7);
        EXPECT_NEAR(m.specificity(k), rates(k, 2), 1e-7);
        EXPECT_NEAR(m.AUC(k), rates(k, 5), 1e-7);
        EXPECT_NEAR(m.AUC(k), rates(k, 3), 0.01);  // the swept curve against the exact area
    }
    EXPECT_TRUE(arma::all(arma::diff(arma::vec(m.R2Xortho)) >= 0.0));
    EXPECT_TRUE(arma::all(arma::diff(arma::vec(m.R2Yortho)) >= 0.0));
    EXPECT_EQ(m.CovTX.n_rows, 10u);
    EXPECT_EQ(m.regcoef_lda_origin.n_cols, 402u);
    EXPECT_TRUE(m.yreal.is_empty() && m.t_LDA_tpt.is_empty() && m.coef_lda_pc.is_empty() && m.ldaSpare.is_empty());
    EXPECT_EQ(m.nReserved, 0);

    // Stage 0 is the one-component PLS-DA model of the mean-centred data.
    VLT::PLS1::PLS1_LDA_NoCV plsda;
    ASSERT_EQ(VLT::PLS1::plslda(d.g.X, d.codes, arma::ones<arma::rowvec>(401), plsda, 1,
                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                VLT::PLS1::PLS_NIPALS),
              VLT::Success);
    EXPECT_TRUE(plstest::columnsClose(m.xScores.col(0), plsda.xScores.col(0), 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.xCent, arma::mean(d.g.X, 0), "absdiff", 1e-12));
}

// Inputs that do not fit leave the caller's record untouched; the component
// count is cut to what the data allow.
TEST(OPLSDAFit, InputsAndModelSize)
{
    const Coded d;
    const arma::mat X = d.g.X.cols(0, 19);
    struct Case { const char* what; arma::mat X, y; int components; };
    const Case cases[] = {
        {"one variable", X.col(0), d.codes, 2},
        {"two response columns", X, arma::join_rows(d.codes, d.codes), 2},
        {"fewer codes than samples", X, d.codes.head_rows(59), 2},
        {"no component", X, d.codes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OPLS1_LDA_NoCV m;
        m.nReserved = 7;
        m.yreal = arma::mat(1, 1, arma::fill::value(3.0));
        EXPECT_EQ(fitDA(c.X, c.y, m, c.components), VLT::BadInput);
        EXPECT_EQ(m.nReserved, 7);
        EXPECT_EQ(m.yreal.n_elem, 1u);
        EXPECT_TRUE(m.xScores.is_empty());
    }
    // m centred samples have rank m - 1: the predictive direction and at
    // most m - 2 orthogonal ones; the next orthogonal weight is zero but for
    // rounding, and the filter ends there, short of min(n - 1, p - 1).
    OPLS1_LDA_NoCV m;
    ASSERT_EQ(fitDA(X.rows(0, 5), d.codes.rows(0, 5), m, 50), VLT::Success);
    EXPECT_EQ(m.A(0), 4.0);
    EXPECT_EQ(m.xScores.n_cols, 5u);
    EXPECT_EQ(m.error.n_rows, 5u);
    OPLS1_LDA_NoCV two;
    ASSERT_EQ(fitDA(X.rows(0, 1), arma::mat(arma::vec{1.0, 2.0}), two, 5), VLT::Success);
    EXPECT_EQ(two.A(0), 0.0);
}

// With the residual switch off the residual matrices are not written.
TEST(OPLSDAFit, ResidualSwitchLeavesResidualsAlone)
{
    const Coded d;
    OPLS1_LDA_NoCV off;
    off.xResiduals.set_size(1);
    {
        ResidualSwitch s(gCalculate_x_residual, false);
        ASSERT_EQ(fitDA(d.g.X, d.codes, off, 3), VLT::Success);
    }
    EXPECT_EQ(off.xResiduals.n_elem, 1u);
    OPLS1_LDA_NoCV on;
    {
        ResidualSwitch s(gCalculate_x_residual, true);
        ASSERT_EQ(fitDA(d.g.X, d.codes, on, 3), VLT::Success);
    }
    ASSERT_EQ(on.xResiduals.n_elem, 4u);
    EXPECT_NEAR(arma::accu(arma::square(on.xResiduals(2))) / (60.0 * 401.0), on.xTotalResiduals(2), 1e-12);
    EXPECT_TRUE(arma::approx_equal(on.xSampleResiduals, off.xSampleResiduals, "reldiff", 1e-12));
}
