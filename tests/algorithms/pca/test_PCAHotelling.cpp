#include "HotellingReference.h"
#include "PcaTestData.h"

#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pca/PCAFit.h"
#include "pca/PCANewSamples.h"

using namespace pcatest;
namespace CP = VLT::CDataPretreat;
namespace H = hotellingtest;
using VLT::PCA::PCA_Model;
using VLT::PCA::PCA_Model_NoCV;

namespace {

struct Case
{
    const char* name;
    arma::mat X;
    CP::CenterMethod centre;
    bool leaveOneOut;
};

arma::Col<unsigned int> foldLabels(arma::uword n, bool leaveOneOut)
{
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(leaveOneOut ? i : i * 5 / n);
    return index;
}

} // namespace

// Hotelling's T2 is sum t^2 / var(t) over the components, var(t) being the
// spread of the scores of the model that gives t: the calibration's for its
// own samples and for new ones, each fold's own fit of its training rows for
// the samples it leaves out. That holds with more samples than variables
// (iris, 150 x 4: T2 was (p - 1) / (n - 1) = 1/49.7 of it) as on a wide
// table (gasoline, 60 x 401), for k folds and leave-one-out alike. The
// leverage is 1/n + t^2 / |t|^2 with the n and the scores of the same model.
TEST(PCAHotelling, CalibrationFoldsAndNewSamplesAgainstTheirScores)
{
    const arma::mat iris = load("pcamd", "iris_X.txt");
    const arma::mat gas = gasoline();
    const Case cases[] = {
        {"iris, k folds", iris, CP::Center_Mean, false},
        {"iris, leave-one-out", iris, CP::Center_Mean, true},
        {"iris, median centre", iris, CP::Center_Median, false},
        {"gasoline, k folds", gas, CP::Center_Mean, false},
        {"gasoline, leave-one-out", gas, CP::Center_Mean, true},
    };
    const int A = 3;
    const H::LimitSwitch usual(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::uword n = c.X.n_rows, p = c.X.n_cols;
        const bool meanCentred = c.centre == CP::Center_Mean;
        const arma::rowvec ones = arma::ones<arma::rowvec>(p);
        const arma::Col<unsigned int> index = foldLabels(n, c.leaveOneOut);
        VLT_VeltraneDLL_Control_Data control;
        PCA_Model m;
        ASSERT_EQ(VLT::PCA::pca(c.X, ones, VLT::PCA::PCA_SVD, A, m, VLT::CV_Custom, 5, 1, index, c.centre,
                                CP::Scale_Std, true, control, nullptr, nullptr),
                  VLT::Success);
        const double tol = H::t2Tolerance(n);
        EXPECT_TRUE(columnsClose(m.HotellingT2, H::t2(m.xScores, m.xScores, meanCentred), tol));
        EXPECT_TRUE(columnsClose(m.SampleLeverage, H::leverage(m.xScores, m.xScores), 1e-7));
        if (meanCentred) {
            EXPECT_TRUE(H::limitsAndEllipse(m.HotellingT2Limits, m.HotellingT2Ellipse, m.xScores, n - 1.0, false));
        }

        for (unsigned int g = 0; g <= index.max(); ++g) {
            const arma::uvec test = arma::find(index == g), train = arma::find(index != g);
            PCA_Model_NoCV f;
            ASSERT_EQ(VLT::PCA::pca(arma::mat(c.X.rows(train)), ones, VLT::PCA::PCA_SVD, A, f, c.centre,
                                    CP::Scale_Std, true),
                      VLT::Success);
            const arma::mat T = m.xScoresValidation.rows(test);
            ASSERT_TRUE(columnsClose(m.HotellingT2Validation.rows(test), H::t2(f.xScores, T, meanCentred),
                                     H::t2Tolerance(train.n_elem)))
                << "fold " << g;
            ASSERT_TRUE(columnsClose(m.xSampleLeverageValidation.rows(test), H::leverage(f.xScores, T), 1e-7))
                << "fold " << g;
        }

        // New samples: the calibration samples give back their own T2.
        const arma::mat Xnew = arma::join_cols(c.X.rows(0, 4), c.X.rows(0, 4) * 1.05);
        VLT::PCA::PCA_Projection pr;
        ASSERT_EQ(VLT::PCA::pca4new(Xnew, A, m, pr), VLT::Success);
        EXPECT_TRUE(columnsClose(pr.HotellingT2, H::t2(m.xScores, pr.xScores.cols(0, A - 1), meanCentred), tol));
        EXPECT_TRUE(columnsClose(pr.HotellingT2.rows(0, 4), m.HotellingT2.rows(0, 4), tol));
    }
}
