/*
 * Checks cross-validated classification and regression against stored reference predictions and
 * against separate fits per fold, then covers thread counts, progress reports, stops and folds
 * that fail. The fixture holds the data and a control, and its two helpers fix the fold settings
 * and the pretreatment, so that tests vary little more than the fold labels and the callback.
 * ThreadCap changes the global core count for one scope, which lets the same run be repeated under
 * different limits.
 */
#include "SvmTestData.h"

#include "core/VeltraneDLL.h"
#include "svm/SVMBridge.h"
#include "svm/SVMCrossValidation.h"
#include "svm/SVMModels.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

using namespace VLT;
using namespace VLT::SVM;
using CDataPretreat::Center_Mean;
using CDataPretreat::Scale_IQR;
using CDataPretreat::Scale_Std;

namespace {

const svm_parameter kSVC = svmtest::param(C_SVC, RBF, 10, 0.1);
const svm_parameter kSVR = svmtest::param(EPSILON_SVR, RBF, 10, 0.1, 0.5, 0.05);

// Folds report from their own threads.
struct Progress
{
    // Guards both vectors, since push_back from two folds at once would be a data race.
    std::mutex mutex;
    std::vector<int> current, total;
    // When set, the first report raises this control's stop flag; null lets the run finish.
    VLT_VeltraneDLL_Control_Data* stopAfterFirst = nullptr;
};

// user is the Progress that the test passed along with the callback.
void record(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    auto* p = static_cast<Progress*>(user);
    const std::lock_guard<std::mutex> guard(p->mutex);
    p->current.push_back(data->current);
    p->total.push_back(data->total);
    if (p->stopAfterFirst != nullptr)
        p->stopAfterFirst->stop = true;
}

// Limits the global core count and puts the old value back at the end of the scope, also when a
// failed ASSERT leaves the test early.
class ThreadCap
{
public:
    // The old value is read in the initialiser, before the body overwrites it.
    explicit ThreadCap(unsigned short n) : m_saved(gOpenMP_core_num.load()) { gOpenMP_core_num = n; }
    ~ThreadCap() { gOpenMP_core_num = m_saved; }

private:
    unsigned short m_saved;
};

// gtest builds a new fixture for each test, so a stop flag raised in one test does not reach the
// next.
struct SVMCrossValidation : ::testing::Test
{
    svmtest::Data d;
    VLT_VeltraneDLL_Control_Data control;

    Result runSVC(SVC_CV& out, const arma::Col<unsigned int>& cv, ProgressCallback cb = nullptr, void* user = nullptr)
    {
        return svcCV(d.X, d.labels, d.ones, kSVC, out, CV_Custom, CV_Y_Original, 4, 1, cv, Center_Mean, Scale_Std,
                     control, cb, user);
    }
    Result runSVR(SVR_CV& out, const arma::Col<unsigned int>& cv)
    {
        return svrCV(d.X, d.y, d.ones, d.one, kSVR, out, CV_Custom, CV_Y_Original, 4, 1, cv, Center_Mean,
                     Scale_Std, control, nullptr, nullptr);
    }
};

} // namespace

// Folds labelled 0, 5, 7 and 9 against scikit-learn's cross_val_predict with
// the same folds and the same pretreatment inside each fold.
TEST_F(SVMCrossValidation, AgreesWithPredefinedSplitReference)
{
    SVC_CV c;
    ASSERT_EQ(runSVC(c, d.cvIndex), Success);
    const arma::mat refC = svmtest::load("ref_cv_csvc_rbf.txt");
    EXPECT_TRUE(arma::approx_equal(c.YPredictedCV, refC, "absdiff", 0.0));
    EXPECT_EQ(c.AccuracyCV, detail::accuracyPercent(refC, d.labels));

    SVR_CV r;
    ASSERT_EQ(runSVR(r, d.cvIndex), Success);
    const arma::vec refR = svmtest::load("ref_cv_esvr_rbf.txt");
    // Regression values are continuous and get a tolerance, whereas the class labels above had to
    // match exactly.
    EXPECT_TRUE(arma::approx_equal(r.YPredictedCV, arma::mat(refR), "absdiff", 1e-6));
    const arma::vec e = d.y - refR;
    // The mean of the squared errors divides by n, not by n - 1.
    EXPECT_NEAR(r.RMSECV, std::sqrt(arma::mean(arma::square(e))), 1e-6);
    // Q2 over the mean of all responses, not per fold.
    const arma::vec yc = d.y - arma::mean(d.y.col(0));
    // Q2 is 1 - PRESS / SST: a PRESS of 2 against an SST of 10 gives 0.8.
    EXPECT_NEAR(r.Q2, 1.0 - arma::dot(e, e) / arma::dot(yc, yc), 1e-6);
    // The error is measured minus predicted, so a prediction that is too high gives a negative
    // value.
    EXPECT_TRUE(arma::approx_equal(r.YPredictedErrorCV, d.y - r.YPredictedCV, "absdiff", 1e-12));
}

// Each fold equals a calibration fit on the fold's raw training rows, its
// left-out rows pretreated with the training centre and scale.
TEST_F(SVMCrossValidation, FoldsEqualCalibrationFits)
{
    SVC_CV c;
    ASSERT_EQ(runSVC(c, d.cvIndex), Success);
    for (unsigned int label : {0u, 5u, 7u, 9u}) {
        const arma::uvec test = arma::find(d.cvIndex == label), train = arma::find(d.cvIndex != label);
        const arma::mat Xtr = d.X.rows(train);
        SVC_NoCV fold;
        // svc gets raw rows and pretreats them itself, so its model expects pretreated input.
        ASSERT_EQ(svc(Xtr, d.labels.rows(train), kSVC, d.ones, fold, Center_Mean, Scale_Std), Success);
        arma::mat Xte = d.X.rows(test);
        // Centre and scale come from Xtr. Taking them from Xte would let the left-out rows shape
        // their own pretreatment and give other predictions.
        Xte.each_row() -= arma::mean(Xtr, 0);
        Xte.each_row() /= arma::stddev(Xtr, 0, 0);
        arma::mat pred;
        ASSERT_EQ(svmpredict(Xte, fold.LibSVM.model(), pred), Success);
        // YPredictedCV is in the order of the samples, not of the folds, so the indices found for
        // the fold pick out its rows.
        EXPECT_TRUE(arma::approx_equal(pred, arma::mat(c.YPredictedCV.rows(test)), "absdiff", 0.0)) << label;
    }
}

TEST_F(SVMCrossValidation, ThreadCountDoesNotChangeResults)
{
    SVR_CV one, many;
    {
        ThreadCap cap(1);
        ASSERT_EQ(runSVR(one, d.cvIndex), Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(runSVR(many, d.cvIndex), Success);
    }
    EXPECT_TRUE(arma::approx_equal(one.YPredictedCV, many.YPredictedCV, "absdiff", 0.0));
    // Exact equality requires that the squared errors are summed in an order that does not depend
    // on which fold finishes first.
    EXPECT_EQ(one.RMSECV, many.RMSECV);
}

TEST_F(SVMCrossValidation, ProgressCountsFolds)
{
    ThreadCap cap(8);
    Progress p;
    SVC_CV c;
    ASSERT_EQ(runSVC(c, d.cvIndex, &record, &p), Success);
    ASSERT_EQ(p.current.size(), 4u);
    // Folds may report out of order from several threads, so the last entry need not be 4, but the
    // largest must be.
    EXPECT_EQ(*std::max_element(p.current.begin(), p.current.end()), 4);
    for (int t : p.total)
        EXPECT_EQ(t, 4);
}

TEST_F(SVMCrossValidation, FoldLabelsAndSizes)
{
    SVC_CV c;
    EXPECT_EQ(runSVC(c, arma::Col<unsigned int>(48, arma::fill::value(3))), BadInput);   // one fold
    // 47 fold labels for 48 samples.
    EXPECT_EQ(runSVC(c, d.cvIndex.head(47)), BadInput);
    EXPECT_TRUE(c.YPredictedCV.is_empty());
    SVC_Model m;
    // Calibration reports a cross-validation that cannot run as Failed, where svcCV returned
    // BadInput for a single fold.
    EXPECT_EQ(svc(d.X, d.labels, kSVC, d.ones, m, CV_Custom, CV_Y_Original, 4, 1,
                  arma::Col<unsigned int>(48, arma::fill::zeros), Center_Mean, Scale_Std, control, nullptr, nullptr),
              Failed);
    // The calibration fit needs no folds, yet no model is kept when its cross-validation fails.
    EXPECT_EQ(m.LibSVM.model(), nullptr);
    SVR_CV r;
    // Two entries are passed where y has a single column.
    EXPECT_EQ(svrCV(d.X, d.y, d.ones, arma::rowvec{1.0, 2.0}, kSVR, r, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex,
                    Center_Mean, Scale_Std, control, nullptr, nullptr),
              BadInput);
}

TEST_F(SVMCrossValidation, StopEndsTheRun)
{
    for (unsigned short threads : {1, 8}) {
        ThreadCap cap(threads);
        // A control of its own, because its flag stays raised after the first run.
        VLT_VeltraneDLL_Control_Data stopping;
        Progress p;
        p.stopAfterFirst = &stopping;
        SVC_CV c;
        EXPECT_EQ(svcCV(d.X, d.labels, d.ones, kSVC, c, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex, Center_Mean,
                        Scale_Std, stopping, &record, &p),
                  Stopped);
        EXPECT_TRUE(c.YPredictedCV.is_empty());
        SVC_Model m;
        // The flag is still up from the run above, so this run begins already stopped. svc gives
        // Failed here, while svcCV gives Stopped.
        EXPECT_EQ(svc(d.X, d.labels, kSVC, d.ones, m, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex, Center_Mean,
                      Scale_Std, stopping, nullptr, nullptr),
                  Failed);
        EXPECT_EQ(m.LibSVM.model(), nullptr);
    }
}

// A fold that cannot be trained fails the whole run: here the interquartile
// range of a two-sample training set, which the scaling refuses.
TEST_F(SVMCrossValidation, FailedFoldFailsTheRun)
{
    // Leaving out label 0 leaves only samples 4 and 5 for training; leaving out label 1 leaves
    // four samples.
    const arma::Col<unsigned int> cv = {0, 0, 0, 0, 1, 1};
    for (unsigned short threads : {1, 8}) {
        ThreadCap cap(threads);
        SVC_CV c;
        EXPECT_EQ(svcCV(d.X.rows(0, 5), d.labels.rows(0, 5), d.ones, kSVC, c, CV_Custom, CV_Y_Original, 2, 1, cv,
                        Center_Mean, Scale_IQR, control, nullptr, nullptr),
                  Failed);
        // Predictions of a fold that did succeed must not remain as a partial result.
        EXPECT_TRUE(c.YPredictedCV.is_empty());
    }
}
