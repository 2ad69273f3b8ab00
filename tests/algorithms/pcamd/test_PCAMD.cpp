// PCA-MD class model. The iris references under tests/data/pcamd come from
// tests/reference/pcamd_iris.R (prcomp refits per fold, mahalanobis()).

#include "../pca/HotellingReference.h"
#include "../pca/PcaTestData.h"

#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pcamd/PCAMD.h"

#include <limits>

using pcatest::load;
namespace CP = VLT::CDataPretreat;
using namespace VLT::PCAMD;

namespace {

const arma::mat& irisX()
{
    static const arma::mat X = load("pcamd", "iris_X.txt");
    return X;
}

const arma::Col<int>& irisClass()
{
    static const arma::Col<int> y = arma::conv_to<arma::Col<int>>::from(load("pcamd", "iris_class.txt"));
    return y;
}

arma::Col<unsigned int> modFolds(arma::uword n, unsigned int k)
{
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % k);
    return index;
}

struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    PCAMD_Model model;

    VLT::Result fit(const arma::mat& X, const arma::Col<int>& y, int maxPC, unsigned int folds = 5,
                    ProgressCallback cb = nullptr, void* user = nullptr)
    {
        return pcamd(X, y, arma::ones<arma::rowvec>(X.n_cols), model, VLT::CV_Systematic123123, int(folds), 1,
                     modFolds(X.n_rows, folds), VLT::PCA::PCA_SVD, maxPC, true, CP::Center_Mean, CP::Scale_None,
                     control, cb, user);
    }
};

bool emptyModel(const PCAMD_Model& m)
{
    return m.xScores.is_empty() && m.YPredicted.is_empty() && m.error.is_empty() && m.optLV.is_empty()
           && m.vPCAMD_scores_nocv_Vec.empty() && m.cvIndex.is_empty();
}

// Two classes on one score column with equal scatter (18): class 3 around
// 0, class 7 around 10; a point at 5 is equally far from both.
const arma::mat kTieScores = arma::vec{-3.0, 0.0, 3.0, 7.0, 10.0, 10.0, 13.0};
const arma::Col<int> kTieLabels{3, 3, 3, 7, 7, 7, 7};

} // namespace

TEST(PCAMD, IrisAgreesWithPerFoldReference)
{
    CvRun run;
    ASSERT_EQ(run.fit(irisX(), irisClass(), 3), VLT::Success);
    const PCAMD_Model& m = run.model;
    ASSERT_EQ(m.MaxPC, 3);
    ASSERT_EQ(m.vPCAMD_scores_nocv_Vec.size(), 3u);

    // Distances of the class models with 1 and 3 components (sign-free forms).
    EXPECT_TRUE(pcatest::columnsClose(m.vPCAMD_scores_nocv_Vec[0].mDistanceToEveryClass,
                                      load("pcamd", "ref_distances_pc1.txt"), 1e-9));
    EXPECT_TRUE(pcatest::columnsClose(m.vPCAMD_scores_nocv_Vec[2].mDistanceToEveryClass,
                                      load("pcamd", "ref_distances_pc3.txt"), 1e-9));
    EXPECT_TRUE(arma::approx_equal(m.YPredicted, load("pcamd", "ref_ypredicted.txt"), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.YPredictedValidation, load("pcamd", "ref_ypredicted_cv.txt"), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.error, load("pcamd", "ref_error.txt"), "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(m.errorValidation, load("pcamd", "ref_error_cv.txt"), "absdiff", 1e-15));
    EXPECT_EQ(m.optLV(0), static_cast<unsigned int>(load("pcamd", "ref_optlv.txt")(0)));
    EXPECT_DOUBLE_EQ(m.errorValidationMin, m.errorValidation.min());
    EXPECT_TRUE(arma::approx_equal(m.PredictionDiagnostics, arma::join_rows(m.error, m.errorValidation), "absdiff",
                                   0.0));

    const PCAMD_Scores_NoCV& c3 = m.vPCAMD_scores_nocv_Vec[2];
    EXPECT_TRUE(arma::approx_equal(c3.vClassLable, arma::vec{1, 2, 3}, "absdiff", 0.0));
    ASSERT_EQ(c3.mStaticsOfEveryClass.n_rows, 3u);
    for (arma::uword k = 0; k < 3; ++k) {
        const arma::vec own = c3.mDistanceToEveryClass(arma::conv_to<arma::uvec>::from(c3.vClass(k)), arma::uvec{k});
        EXPECT_NEAR(c3.mStaticsOfEveryClass(k, 0), arma::mean(own), 1e-12);
        EXPECT_NEAR(c3.mStaticsOfEveryClass(k, 3), arma::stddev(own) / arma::mean(own), 1e-12);
        EXPECT_EQ(c3.mStaticsOfEveryClass(k, 4), 0.0);
        // The own distances of a class add up to the trace of M times the
        // scatter, i.e. to a = 3: their mean is 3 / 50.
        EXPECT_NEAR(c3.mDistanceInterClass(k, k), 3.0 / 50.0, 1e-12);
    }

    // The PCA members are those of the PCA algorithm on the same folds.
    VLT::PCA::PCA_Model pca;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(VLT::PCA::pca(irisX(), arma::ones<arma::rowvec>(4), VLT::PCA::PCA_SVD, 3, pca,
                            VLT::CV_Systematic123123, 5, 1, modFolds(150, 5), CP::Center_Mean, CP::Scale_None, true,
                            control, nullptr, nullptr),
              VLT::Success);
    EXPECT_TRUE(arma::approx_equal(m.xScores, pca.xScores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.xLoadings, pca.xLoadings, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.HotellingT2Validation, pca.HotellingT2Validation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.xSample_Q_ResidualsValidation, pca.xSample_Q_ResidualsValidation, "absdiff",
                                   0.0));
    EXPECT_TRUE(arma::approx_equal(m.explained_X_TotalVariance, pca.explained_X_TotalVariance, "absdiff", 0.0));
}

TEST(PCAMD, ClassModelCases)
{
    // Equal distances: the smaller label wins.
    PCAMD_Scores_NoCV tie;
    ASSERT_EQ(pcamd(kTieScores, kTieLabels, tie), VLT::Success);
    PCAMD_Validation v;
    ASSERT_EQ(pcamd4new(arma::mat(1, 1, arma::fill::value(5.0)), arma::Col<int>{7}, tie, v), VLT::Success);
    EXPECT_DOUBLE_EQ(v.mDistanceToEveryClass(0, 0), 25.0 / 18.0);
    EXPECT_DOUBLE_EQ(v.mDistanceToEveryClass(0, 1), 25.0 / 18.0);
    EXPECT_EQ(v.vCalculatedClassLable(0, 0), 3.0);
    EXPECT_EQ(v.error(0), 1.0);

    // Labels are ordered by value; rows of each class ascending.
    PCAMD_Scores_NoCV neg;
    const arma::mat s = arma::vec{0.0, 5.0, 1.0, 6.0, 0.5, 5.5};
    ASSERT_EQ(pcamd(s, arma::Col<int>{5, -1, 5, -1, 5, -1}, neg), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(neg.vClassLable, arma::vec{-1, 5}, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(neg.vClass(0) == arma::Col<unsigned int>{1, 3, 5}));
    // Scores near 0 carry label 5 and those near 5 label -1: all correct.
    EXPECT_EQ(neg.errorRate, 0.0);

    // Sizes that do not fit leave an empty record.
    PCAMD_Scores_NoCV bad;
    EXPECT_EQ(pcamd(arma::mat(3, 0), arma::Col<int>{1, 1, 1}, bad), VLT::Failed);
    EXPECT_EQ(pcamd(kTieScores, arma::Col<int>{1, 2}, bad), VLT::Failed);
    // A class of one sample has a zero scatter over two columns: refused, no exception.
    EXPECT_EQ(pcamd(arma::mat{{0, 0}, {1, 2}, {2, 1}, {3, 5}}, arma::Col<int>{1, 2, 2, 2}, bad), VLT::Failed);
    EXPECT_TRUE(bad.mTrainScores.is_empty() && bad.vClassLable.is_empty());
    // A score row without any defined distance cannot be assigned.
    arma::mat withNaN = kTieScores;
    withNaN(2, 0) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(pcamd(withNaN, kTieLabels, bad), VLT::Failed);
    EXPECT_TRUE(bad.vClassLable.is_empty());

    // The scores form of pcamd4new writes only its five members.
    PCAMD_Validation keep;
    keep.nPC = 9;
    keep.HotellingT2 = arma::mat(2, 2, arma::fill::ones);
    ASSERT_EQ(pcamd4new(arma::mat(arma::vec{1.0, 12.0}), arma::Col<int>{3, 3}, tie, keep), VLT::Success);
    EXPECT_EQ(keep.nPC, 9);
    EXPECT_EQ(keep.HotellingT2.n_elem, 4u);
    EXPECT_TRUE(arma::approx_equal(keep.vCalculatedClassLable, arma::mat(arma::vec{3.0, 7.0}), "absdiff", 0.0));
    EXPECT_EQ(keep.error(0), 0.5);
    EXPECT_EQ(pcamd4new(arma::mat{{1.0, 2.0}}, arma::Col<int>{3}, tie, keep), VLT::Failed);
}

TEST(PCAMD, CrossValidatedCases)
{
    // 30 samples, 4 variables; labels in blocks.
    arma::arma_rng::set_seed(7);
    const arma::mat X = arma::randn(30, 4) + arma::repmat(arma::linspace(0, 3, 30), 1, 4);
    arma::Col<int> y(30);
    for (arma::uword i = 0; i < 30; ++i)
        y(i) = i < 15 ? 1 : 2;

    struct Case
    {
        const char* what;
        arma::Col<int> labels;
        int maxPC;
        VLT::Result result;
        int maxPCStored;
    };
    arma::Col<int> two = y, three = y;
    two.head(28).fill(1);
    two.tail(2).fill(2);   // a class of 2 samples
    three.head(27).fill(1);
    three.tail(3).fill(2); // a class of 3 samples caps a at 1
    arma::Col<int> threeFirst = arma::reverse(three);
    const Case cases[] = {
        {"two classes", y, 3, VLT::Success, 3},
        {"maxPC capped by p - 1", y, 10, VLT::Success, 3},
        {"class of two", two, 3, VLT::BadInput, 0},
        {"class of three", three, 3, VLT::Success, 1},
        {"class of three first", threeFirst, 3, VLT::Success, 1},
        {"maxPC 0", y, 0, VLT::BadInput, 0},
        {"fold training set too small", y, 24, VLT::BadInput, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvRun run;
        EXPECT_EQ(run.fit(X, c.labels, c.maxPC), c.result);
        EXPECT_EQ(run.model.MaxPC, c.maxPCStored);
        if (c.result == VLT::Success) {
            EXPECT_EQ(run.model.YPredictedValidation.n_cols, arma::uword(c.maxPCStored));
            EXPECT_EQ(run.model.vPCAMD_scores_nocv_Vec.size(), std::size_t(c.maxPCStored));
        } else {
            EXPECT_TRUE(emptyModel(run.model));
        }
    }

    // One class: nothing misclassified; optLV from the 97 % rule. The data
    // are nearly two-dimensional, so two components pass 97 % and one does not.
    const arma::mat planar = arma::randn(30, 2) * arma::mat{{1.0, 2.0, -1.0, 0.5}, {0.5, -1.0, 2.0, 1.0}}
                             + 0.01 * arma::randn(30, 4);
    CvRun one;
    ASSERT_EQ(one.fit(planar, arma::Col<int>(30, arma::fill::zeros), 3), VLT::Success);
    EXPECT_EQ(arma::accu(one.model.error), 0.0);
    EXPECT_EQ(arma::accu(one.model.errorValidation), 0.0);
    ASSERT_LT(one.model.explained_X_TotalVariance(1), 97.0);
    ASSERT_GT(one.model.explained_X_TotalVariance(2), 97.0);
    EXPECT_EQ(one.model.optLV(0), 2u);
    // Without any count above 97 %, the first smallest error: 1.
    CvRun noisy;
    ASSERT_EQ(noisy.fit(arma::randn(30, 4), arma::Col<int>(30, arma::fill::zeros), 2), VLT::Success);
    EXPECT_EQ(noisy.model.optLV(0), 1u);

    // Stop before the folds: -3 and an empty record.
    CvRun stopped;
    stopped.control.stop = true;
    EXPECT_EQ(stopped.fit(X, y, 3), VLT::Stopped);
    EXPECT_TRUE(emptyModel(stopped.model));

    // The form without cross-validation is not available.
    PCAMD_NoCV nocv;
    nocv.mClassModel.errorRate = 1.0;
    EXPECT_EQ(pcamd(X, y, arma::ones<arma::rowvec>(4), nocv, VLT::PCA::PCA_SVD, 2, true, CP::Center_Mean,
                    CP::Scale_None),
              VLT::Failed);
    EXPECT_EQ(nocv.mClassModel.errorRate, 0.0);
}

TEST(PCAMD, NewSamples)
{
    CvRun run;
    ASSERT_EQ(run.fit(irisX(), irisClass(), 3), VLT::Success);
    const PCAMD_Model& m = run.model;
    const arma::uvec rows = arma::regspace<arma::uvec>(0, 15, 149);
    const arma::mat Xn = irisX().rows(rows);
    const arma::Col<int> yn = irisClass().elem(rows);

    // With all components the calibration samples are assigned as in calibration.
    PCAMD_Validation v;
    ASSERT_EQ(pcamd4new(Xn, yn, 3, m, v), VLT::Success);
    EXPECT_EQ(v.vCalculatedClassLable.n_cols, 3u);
    EXPECT_EQ(v.mDistanceToEveryClass.n_cols, 9u);
    EXPECT_TRUE(arma::approx_equal(v.vCalculatedClassLable, arma::mat(m.YPredicted.rows(rows)), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(v.mDistanceToEveryClass.cols(6, 8),
                                   arma::mat(m.vPCAMD_scores_nocv_Vec[2].mDistanceToEveryClass.rows(rows)), "absdiff",
                                   1e-9));
    EXPECT_TRUE(arma::approx_equal(v.mNewScores, arma::mat(m.xScores.rows(rows)), "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.PredictionDiagnostics, v.error, "absdiff", 0.0));
    EXPECT_EQ(v.HotellingT2.n_cols, 3u);

    // Fewer components: the first nPC scores, all scores kept.
    PCAMD_Prediction p;
    ASSERT_EQ(pcamd4new(Xn, 1, m, p), VLT::Success);
    EXPECT_EQ(p.nPC, 1);
    EXPECT_EQ(p.mNewScores.n_cols, 3u);
    EXPECT_EQ(p.vCalculatedClassLable.n_cols, 1u);
    EXPECT_EQ(p.mDistanceToEveryClass.n_cols, 3u);
    EXPECT_TRUE(arma::approx_equal(p.mDistanceToEveryClass,
                                   arma::mat(m.vPCAMD_scores_nocv_Vec[0].mDistanceToEveryClass.rows(rows)), "absdiff",
                                   1e-9));

    // Refusals leave the record untouched.
    PCAMD_Validation keep;
    keep.nPC = 42;
    arma::mat withNaN = Xn;
    withNaN(1, 2) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(pcamd4new(withNaN, yn, 3, m, keep), VLT::Failed);
    EXPECT_EQ(pcamd4new(Xn, yn, 0, m, keep), VLT::Failed);
    EXPECT_EQ(pcamd4new(Xn, yn, 4, m, keep), VLT::Failed);
    EXPECT_EQ(pcamd4new(Xn, arma::Col<int>{1}, 3, m, keep), VLT::Failed);
    EXPECT_EQ(pcamd4new(arma::mat(Xn.cols(0, 0)), yn, 1, m, keep), VLT::BadInput);
    PCAMD_Model damaged = m;
    damaged.vPCAMD_scores_nocv_Vec.resize(2);
    EXPECT_EQ(pcamd4new(Xn, yn, 3, damaged, keep), VLT::BadInput);
    damaged.vPCAMD_scores_nocv_Vec = m.vPCAMD_scores_nocv_Vec;
    damaged.vPCAMD_scores_nocv_Vec[1].mMinvOfEachClass.reset();
    EXPECT_EQ(pcamd4new(Xn, yn, 2, damaged, keep), VLT::BadInput);
    EXPECT_EQ(keep.nPC, 42);
    EXPECT_TRUE(keep.vCalculatedClassLable.is_empty());
}

// The PCA statistics of the model and of new samples are Hotelling's on the
// tall iris table, 150 x 4: T2 = sum t^2 / var(t) of the calibration scores
// (it was (p - 1) / (n - 1) = 3/149 of it).
TEST(PCAMD, HotellingT2OfATallTable)
{
    CvRun run;
    ASSERT_EQ(run.fit(irisX(), irisClass(), 3), VLT::Success);
    const PCAMD_Model& m = run.model;
    const arma::mat t2 = hotellingtest::t2(m.xScores, m.xScores, true);
    const double tol = hotellingtest::t2Tolerance(150);
    EXPECT_TRUE(pcatest::columnsClose(m.HotellingT2, t2, tol));
    const arma::uvec rows = arma::regspace<arma::uvec>(0, 15, 149);
    PCAMD_Validation v;
    ASSERT_EQ(pcamd4new(irisX().rows(rows), irisClass().elem(rows), 3, m, v), VLT::Success);
    EXPECT_TRUE(pcatest::columnsClose(v.HotellingT2, t2.rows(rows), tol));
    PCAMD_Prediction p;
    ASSERT_EQ(pcamd4new(irisX().rows(rows), 2, m, p), VLT::Success);
    EXPECT_TRUE(pcatest::columnsClose(p.HotellingT2, t2.rows(rows).eval().cols(0, 1), tol));
}
