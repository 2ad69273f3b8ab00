#include "PcrTestData.h"
#include "../pca/HotellingReference.h"

#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRFit.h"
#include "pcr/PCRNewSamples.h"

using namespace VLT::PCR1;
namespace CP = VLT::CDataPretreat;
namespace H = hotellingtest;
using pcrtest::columnsClose;

// T2 of the calibration, of every fold's left-out samples and of new samples
// is sum t^2 / var(t) with the scores of the model that gives t, and the
// leverage 1/n + t^2 / |t|^2, with more samples than variables (120 x 6: T2
// was (p - 1) / (n - 1) = 1/23.8 of it, the limits without the switch too)
// as on a wide table (gasoline, 60 x 401). Limits and ellipse are
// Hotelling's, with n - 1 degrees of freedom.
TEST(PCRHotelling, CalibrationFoldsNewSamplesAndLimits)
{
    arma::arma_rng::set_seed(41);
    arma::mat tallX = arma::randn(120, 6) * arma::diagmat(arma::vec{4, 3, 2, 1.5, 1, 0.5});
    const arma::mat tallY = tallX.cols(0, 2) * arma::vec{1, -0.5, 2} + 0.3 * arma::randn(120);
    const plstest::Gasoline g;
    const struct { const char* name; const arma::mat& X; const arma::mat& y; } cases[] = {
        {"120 x 6", tallX, tallY},
        {"gasoline", g.X, g.y},
    };
    const H::LimitSwitch usual(false);
    const int A = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::uword n = c.X.n_rows, p = c.X.n_cols;
        const arma::rowvec ones = arma::ones<arma::rowvec>(p);
        arma::Col<unsigned int> index(n);
        for (arma::uword i = 0; i < n; ++i)
            index(i) = static_cast<unsigned int>(i * 4 / n);
        VLT_VeltraneDLL_Control_Data control;
        PCR1_Model m;
        ASSERT_EQ(pcr(c.X, c.y, ones, arma::rowvec{1.0}, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 4, 1, index,
                      CP::Center_Mean, CP::Scale_None, PCR_SVD, control, nullptr, nullptr),
                  VLT::Success);
        const double tol = H::t2Tolerance(n);
        EXPECT_TRUE(columnsClose(m.HotellingT2, H::t2(m.xScores, m.xScores, true), tol));
        EXPECT_TRUE(columnsClose(m.SampleLeverage, H::leverage(m.xScores, m.xScores), 1e-7));
        EXPECT_TRUE(H::limitsAndEllipse(m.HotellingT2Limits, m.HotellingT2Ellipse, m.xScores, n - 1.0, false));

        for (unsigned int k = 0; k < 4; ++k) {
            const arma::uvec test = arma::find(index == k), train = arma::find(index != k);
            PCR1_NoCV f;
            ASSERT_EQ(pcr(arma::mat(c.X.rows(train)), arma::mat(c.y.rows(train)), ones, arma::rowvec{1.0}, f, A,
                          CP::Center_Mean, CP::Scale_None, PCR_SVD),
                      VLT::Success);
            const arma::mat T = m.xScoresValidation.rows(test);
            EXPECT_TRUE(columnsClose(m.HotellingT2Validation.rows(test), H::t2(f.xScores, T, true),
                                     H::t2Tolerance(train.n_elem)))
                << "fold " << k;
            EXPECT_TRUE(columnsClose(m.xSampleLeverageValidation.rows(test), H::leverage(f.xScores, T), 1e-7))
                << "fold " << k;
        }

        PCR1_Prediction pr;
        ASSERT_EQ(pcr4new(c.X.rows(0, 9), m, A, pr), VLT::Success);
        EXPECT_TRUE(columnsClose(pr.HotellingT2, m.HotellingT2.rows(0, 9), tol));
        EXPECT_TRUE(columnsClose(pr.SampleLeverage, m.SampleLeverage.rows(0, 9), 1e-12));
    }
}
