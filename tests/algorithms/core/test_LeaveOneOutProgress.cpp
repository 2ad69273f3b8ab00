// Every family's leave-one-out cross-validation sends one progress message
// per fold, current 1 .. K of total K, however many folds a path fits
// together, on one thread and on eight. (KNN's folds only hold a pause or
// answer a stop; its line is kept alive by the step under way.)
#include "FoldEngineCases.h"
#include "LeaveOneOutCases.h"

#include "core/VeltraneDLL.h"
#include "mlr/MLR.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcamd/PCAMD.h"
#include "pcr/PCRCrossValidation.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

struct Steps
{
    std::mutex lock;
    std::vector<int> current;
    std::vector<int> total;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Steps*>(user);
        std::lock_guard<std::mutex> g(self->lock);
        self->current.push_back(d->current);
        self->total.push_back(d->total);
    }
};

using Run = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*)>;

struct Family
{
    std::string name;
    Run run;
};

std::vector<Family> families(const foldengine::Case& c, CP::ScaleMethod scale)
{
    const arma::mat X = c.X, y(c.y);
    const arma::rowvec w = c.weights;
    const arma::Col<unsigned int> folds = c.folds;
    const arma::uword n = X.n_rows;
    // Two classes about the median, and three by thirds of y.
    const arma::mat twoCodes = 2.0 * arma::conv_to<arma::mat>::from(c.y > arma::median(c.y)) - 1.0;
    const arma::uvec order = arma::sort_index(c.y);
    arma::Col<int> three(n);
    for (arma::uword r = 0; r < n; ++r)
        three(order(r)) = 1 + static_cast<int>(3 * r / n);
    const arma::mat threeCodes = arma::conv_to<arma::mat>::from(three);
    const int A = 3;
    std::vector<Family> out;
    out.push_back({"PCA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PCA::PCA_Model m;
                       return VLT::PCA::pca(X, w, VLT::PCA::PCA_SVD, A, m, VLT::CV_LeaveOneOut, 0, 1, folds,
                                            CP::Center_Mean, scale, true, control, cb, u);
                   }});
    out.push_back({"PCR", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PCR1::PCR1_Model m;
                       return VLT::PCR1::pcr(X, y, w, arma::rowvec{1.0}, m, A, VLT::CV_LeaveOneOut,
                                             VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                             VLT::PCR1::PCR_SVD, control, cb, u);
                   }});
    out.push_back({"PCA-MD", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PCAMD::PCAMD_Model m;
                       return VLT::PCAMD::pcamd(X, three, w, m, VLT::CV_LeaveOneOut, 0, 1, folds, VLT::PCA::PCA_SVD, 2,
                                         true, CP::Center_Mean, scale, control, cb, u);
                   }});
    out.push_back({"PLS1", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS1::PLS1_Model m;
                       return VLT::PLS1::pls(X, y, w, arma::rowvec{1.0}, m, A, VLT::CV_LeaveOneOut,
                                             VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                             VLT::PLS1::PLS_NIPALS, control, cb, u);
                   }});
    out.push_back({"PLS-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS1::PLS1_LDA m;
                       return VLT::PLS1::plslda(X, twoCodes, w, m, A, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0, 1,
                                                folds, CP::Center_Mean, scale, 0, VLT::PLS1::PLS_NIPALS, control, cb,
                                                u);
                   }});
    out.push_back({"PLS2", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS2::PLS2_Model m;
                       const arma::mat Y = arma::join_rows(y, arma::square(y));
                       return VLT::PLS2::pls(X, Y, w, arma::rowvec{1.0, 1.0}, m, A, VLT::CV_LeaveOneOut,
                                             VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                             VLT::PLS2::PLS_NIPALS, control, cb, u);
                   }});
    out.push_back({"PLS2-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS2::PLS2_LDA m;
                       return VLT::PLS2::plslda(X, threeCodes, w, m, A, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0,
                                                1, folds, CP::Center_Mean, scale, 0, VLT::PLS2::PLS_NIPALS, control,
                                                cb, u);
                   }});
    out.push_back({"OPLS", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS1::OPLS1_Model m;
                       return VLT::PLS1::opls(X, y, w, arma::rowvec{1.0}, m, A, VLT::CV_LeaveOneOut,
                                              VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                              VLT::PLS1::PLS_NIPALS, control, cb, u);
                   }});
    out.push_back({"OPLS-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS1::OPLS1_LDA m;
                       return VLT::PLS1::oplslda(X, twoCodes, w, m, A, 0, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0,
                                                 1, folds, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, control,
                                                 cb, u);
                   }});
    out.push_back({"OPLS2", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS2::OPLS2_Model m;
                       return VLT::PLS2::opls(X, y, w, arma::rowvec{1.0}, m, A, VLT::CV_LeaveOneOut,
                                              VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                              VLT::PLS2::PLS_NIPALS, control, cb, u);
                   }});
    out.push_back({"OPLS2-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::PLS2::OPLS2_LDA m;
                       return VLT::PLS2::oplslda(X, twoCodes, w, m, A, 0, VLT::CV_LeaveOneOut, VLT::CV_Y_Original,
                                                 0, 1, folds, CP::Center_Mean, scale, VLT::PLS2::PLS_NIPALS, control,
                                                 cb, u);
                   }});
    out.push_back({"MLR", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u) {
                       VLT::MLR::MLR_Model m;
                       return VLT::MLR::mlr(X.cols(0, 4), y, w.cols(0, 4), arma::rowvec{1.0}, m, true,
                                            VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean,
                                            scale, control, cb, u);
                   }});
    return out;
}

} // namespace

TEST(LeaveOneOutProgress, OneMessagePerFoldInOrderOfTheCount)
{
    const arma::uword n = 20;
    const foldengine::Case c =
        foldengine::makeCase("20 samples", foldengine::structured(n, 12, 40), CP::Scale_None,
                             foldengine::eachAlone(n), false);
    for (CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
        for (unsigned short threads : {1, 8}) {
            const unsigned short saved = gOpenMP_core_num.load();
            gOpenMP_core_num = threads;
            for (const Family& f : families(c, scale)) {
                const std::string what = f.name + (scale == CP::Scale_Std ? ", autoscaled" : "") + ", "
                                       + std::to_string(threads) + " threads";
                Steps steps;
                VLT_VeltraneDLL_Control_Data control;
                ASSERT_EQ(f.run(control, &Steps::callback, &steps), VLT::Success) << what;
                std::vector<int> expected(n);
                for (arma::uword k = 0; k < n; ++k)
                    expected[k] = static_cast<int>(k + 1);
                std::sort(steps.current.begin(), steps.current.end());
                EXPECT_EQ(steps.current, expected) << what;
                EXPECT_EQ(steps.total, std::vector<int>(n, static_cast<int>(n))) << what;
            }
            gOpenMP_core_num = saved;
        }
    }
}
