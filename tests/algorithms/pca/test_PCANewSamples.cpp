/*
 * Checks pca4new, which projects samples onto a fitted PCA model, from two sides. The first test
 * projects the calibration rows themselves and compares the result with the statistics that the
 * fit stored. The second projects seven other rows, checks the shapes and recomputes the residuals
 * by hand, then passes unusable arguments and looks at both the return code and the output. Both
 * take their model from one helper, and a scoped switch sets the global flag for residual
 * matrices.
 */
#include "PcaTestData.h"

#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pca/PCANewSamples.h"

using namespace pcatest;
namespace CP = VLT::CDataPretreat;
using VLT::PCA::PCA_Model;
using VLT::PCA::PCA_Projection;

namespace {

// A failed fit is recorded by EXPECT_EQ and the model is still returned, since the ASSERT macros
// need a function returning void.
PCA_Model model(const arma::mat& X, int nPC, CP::CenterMethod c, CP::ScaleMethod s, const arma::rowvec& w)
{
    VLT_VeltraneDLL_Control_Data control;
    PCA_Model m;
    arma::Col<unsigned int> index(X.n_rows);
    for (arma::uword i = 0; i < X.n_rows; ++i)
        index(i) = static_cast<unsigned int>(i % 4);
    EXPECT_EQ(VLT::PCA::pca(X, w, VLT::PCA::PCA_SVD, nPC, m, VLT::CV_Systematic123123, 4, 1, index, c, s, false,
                            control, nullptr, nullptr), VLT::Success);
    return m;
}

// The member initialiser reads the old flag before the constructor body overwrites it. The
// destructor puts it back even when an ASSERT leaves the test early.
struct ResidualSwitch
{
    bool saved = gCalculate_x_residual.load();
    explicit ResidualSwitch(bool on) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = saved; }
};

} // namespace

// Projecting the calibration samples gives back their calibration statistics,
// whatever statistic centred them.
TEST(PCANewSamples, CalibrationSamplesReproduceTheModel)
{
    arma::arma_rng::set_seed(31);
    // The column offsets 0 to 8 put the centres far from zero, so a projection that skipped
    // centring would miss by a wide margin.
    const arma::mat X = arma::randu(40, 9) + arma::repmat(arma::linspace<arma::rowvec>(0, 8, 9), 40, 1);
    const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 2.5, 9);
    for (auto centre : {CP::Center_Mean, CP::Center_Median, CP::Center_Min}) {
        for (auto scale : {CP::Scale_None, CP::Scale_Std}) {
            // Set before the fit, because the residual matrices of both the model and the
            // projection are read below.
            ResidualSwitch on(true);
            const PCA_Model m = model(X, 5, centre, scale, w);
            PCA_Projection r;
            ASSERT_EQ(VLT::PCA::pca4new(X, 5, m, r), VLT::Success);
            const double tol = 1e-10;
            EXPECT_TRUE(columnsClose(r.xScores, m.xScores, tol)) << centre << scale;
            EXPECT_TRUE(columnsClose(r.HotellingT2, m.HotellingT2, tol)) << centre << scale;
            EXPECT_TRUE(columnsClose(r.SampleLeverage, m.SampleLeverage, tol));
            EXPECT_TRUE(columnsClose(r.xSampleResiduals, m.xSampleResiduals, tol));
            EXPECT_TRUE(columnsClose(r.xSample_Q_Residuals, m.xSample_Q_Residuals, tol));
            EXPECT_TRUE(columnsClose(r.xVariableResiduals.t(), m.xVariableResiduals.t(), tol));
            EXPECT_TRUE(columnsClose(r.xTotalResiduals, m.xTotalResiduals, tol));
            EXPECT_TRUE(columnsClose(r.xDModX, m.xDModX, tol));
            EXPECT_TRUE(columnsClose(r.explained_X_TotalVariance, m.explained_X_TotalVariance, tol));
            EXPECT_TRUE(columnsClose(r.explained_X_SampleVariance, m.explained_X_SampleVariance, tol));
            // One matrix for each count from 0 to 5 components. This has to be an ASSERT, as the
            // next line indexes element 3.
            ASSERT_EQ(r.xResiduals.n_elem, 6u);
            EXPECT_TRUE(columnsClose(r.xResiduals(3), m.xResiduals(3), tol));
            EXPECT_EQ(r.CenterMethod, centre);
            EXPECT_EQ(r.ScaleMethod, scale);
            EXPECT_EQ(r.nPC, 5);
            EXPECT_TRUE(r.fTestResiduals.is_empty());
        }
    }
}

TEST(PCANewSamples, ShapesAndRefusedInputs)
{
    arma::arma_rng::set_seed(33);
    const arma::mat X = arma::randu(30, 8);
    const PCA_Model m = model(X, 5, CP::Center_Mean, CP::Scale_None, arma::ones<arma::rowvec>(8));
    const arma::mat Y = arma::randu(7, 8);
    PCA_Projection r;
    {
        ResidualSwitch off(false);
        ASSERT_EQ(VLT::PCA::pca4new(Y, 2, m, r), VLT::Success);
    }
    // Scores keep all 5 components of the model though 2 were asked for. T2 and leverage have a
    // column for each of the 2, and residuals have 3 entries, for 0, 1 and 2 components.
    EXPECT_EQ(arma::size(r.xScores), arma::size(7, 5));
    EXPECT_EQ(arma::size(r.HotellingT2), arma::size(7, 2));
    EXPECT_EQ(arma::size(r.SampleLeverage), arma::size(7, 2));
    EXPECT_EQ(arma::size(r.xSampleResiduals), arma::size(7, 3));
    EXPECT_EQ(arma::size(r.xVariableResiduals), arma::size(3, 8));
    EXPECT_EQ(arma::size(r.explained_X_TotalVariance), arma::size(3, 1));
    EXPECT_EQ(r.xResiduals.n_elem, 0u);
    // Residuals of new samples follow from their own scores.
    arma::mat E = Y.each_row() - m.xCent;
    // Loadings are stored one component per row, so rows 0 and 1 give the two-component
    // reconstruction that is subtracted. Unit weights and no scaling leave centring as the only
    // pretreatment to repeat.
    E -= E * m.xLoadings.rows(0, 1).t() * m.xLoadings.rows(0, 1);
    EXPECT_TRUE(columnsClose(r.xSample_Q_Residuals.col(2), arma::sum(arma::square(E), 1), 1e-12));
    EXPECT_TRUE(columnsClose(r.xVariableResiduals.row(2).t(), arma::mean(arma::square(E), 0).t(), 1e-12));

    // Changes a copy, so each case has a single defect and m stays usable for the others.
    const auto damaged = [&](auto change) { PCA_Model d = m; change(d); return d; };
    // Arguments whose sizes or counts don't fit the model expect BadInput; a zero eigenvalue among
    // those used, or two eigenvalues for three components, expects Failed.
    const struct { arma::mat X; int k; PCA_Model m; VLT::Result want; } cases[] = {
        {Y, 6, m, VLT::BadInput},
        {Y, 0, m, VLT::BadInput},
        {arma::randu(7, 9), 2, m, VLT::BadInput},
        {arma::mat(0, 8), 2, m, VLT::BadInput},
        {Y, 2, damaged([](PCA_Model& d) { d.xCent = d.xCent.head_cols(7); }), VLT::BadInput},
        {Y, 2, damaged([](PCA_Model& d) { d.xScale.reset(); }), VLT::BadInput},
        {Y, 2, damaged([](PCA_Model& d) { d.xWeights = arma::ones(1, 9); }), VLT::BadInput},
        {Y, 2, damaged([](PCA_Model& d) { d.vEigVal(1) = 0.0; }), VLT::Failed},
        {Y, 3, damaged([](PCA_Model& d) { d.vEigVal = d.vEigVal.head(2); }), VLT::Failed},
    };
    for (const auto& c : cases) {
        PCA_Projection out;
        // Fills the output first, so the emptiness check below proves that a refused call clears
        // earlier results.
        ASSERT_EQ(VLT::PCA::pca4new(Y, 2, m, out), VLT::Success);
        EXPECT_EQ(VLT::PCA::pca4new(c.X, c.k, c.m, out), c.want);
        EXPECT_TRUE(out.xScores.is_empty() && out.HotellingT2.is_empty() && out.nPC == 0);
    }
}
