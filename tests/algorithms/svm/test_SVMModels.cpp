/*
 * Trains SVM classifiers and regressors and compares labels, values and fit figures with reference
 * results read from text files. A table of eight parameter sets drives the two reference tests,
 * and the later tests pick single rows of it by position. The fixture holds the calibration and
 * new samples and wraps the two long training calls, so that a test varies just the parameters and
 * the centring. The remaining tests compare the model forms with each other, apply models to their
 * own samples, and check the result codes for inputs of the wrong size.
 */
#include "SvmTestData.h"

#include "svm/SVMBridge.h"
#include "svm/SVMCrossValidation.h"
#include "svm/SVMModels.h"

#include <cstdio>
#include <string>

using namespace VLT;
using namespace VLT::SVM;
using CDataPretreat::Center_Mean;
using CDataPretreat::Center_Median;
using CDataPretreat::Scale_Std;

namespace {

struct RefCase
{
    // Serves both as the trace label and as the middle of the reference file names: "csvc_rbf"
    // leads to ref_csvc_rbf_fit.txt, ref_csvc_rbf_new.txt and ref_csvc_rbf_nsv.txt. Renaming a
    // case therefore means renaming its files.
    const char* name;
    svm_parameter param;
    // Selects the SVR calls, the centred responses and a nonzero tolerance; false selects the SVC
    // calls with labels that must match exactly.
    bool regression;
};

// The order matters: later tests use rows 0 and 1 as linear and RBF classifiers and rows 4 and 5
// as linear and RBF epsilon regressions. Insert new cases at the end, or adapt those indices.
const RefCase kCases[] = {
    {"csvc_linear", svmtest::param(C_SVC, LINEAR, 1, 0), false},
    {"csvc_rbf", svmtest::param(C_SVC, RBF, 10, 0.1), false},
    {"nusvc_linear", svmtest::param(NU_SVC, LINEAR, 1, 0, 0.3), false},
    {"nusvc_rbf", svmtest::param(NU_SVC, RBF, 1, 0.2, 0.3), false},
    {"esvr_linear", svmtest::param(EPSILON_SVR, LINEAR, 1, 0, 0.5, 0.1), true},
    {"esvr_rbf", svmtest::param(EPSILON_SVR, RBF, 10, 0.1, 0.5, 0.05), true},
    {"nusvr_linear", svmtest::param(NU_SVR, LINEAR, 1, 0, 0.5), true},
    {"nusvr_rbf", svmtest::param(NU_SVR, RBF, 10, 0.1, 0.5), true},
};

struct SVMModels : ::testing::Test
{
    svmtest::Data d;
    VLT_VeltraneDLL_Control_Data control;

    Result fitSVC(const svm_parameter& p, SVC_Model& m, CDataPretreat::CenterMethod c = Center_Mean)
    {
        // Scaling and the cross-validation settings are fixed here, so two fits with equal
        // parameters differ only through the centring method c.
        return svc(d.X, d.labels, p, d.ones, m, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex, c, Scale_Std, control,
                   nullptr, nullptr);
    }
    Result fitSVR(const svm_parameter& p, SVR_Model& m, CDataPretreat::CenterMethod c = Center_Mean)
    {
        // Regression takes a second weight row, d.one, for the response; the classification call
        // has no counterpart.
        return svr(d.X, d.y, p, d.ones, d.one, m, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex, c, Scale_Std,
                   control, nullptr, nullptr);
    }
};

} // namespace

// The pretreated data that libsvm's command-line tools were run on, through
// the bridge. svm-predict reads the model back from its file, so the model is
// compared after the same round trip: identical labels, regression values to
// 1e-9, the same number of support vectors, on the calibration samples and on
// new ones.
TEST_F(SVMModels, BridgeAgreesWithLibsvmTools)
{
    const arma::mat P = svmtest::load("pretreated_x.txt"), Pn = svmtest::load("pretreated_x_new.txt");
    const arma::mat yc = svmtest::load("pretreated_y.txt");
    // All cases share this one path. It works because each pass deletes the file after loading it,
    // before the next case writes its own.
    const std::string path = ::testing::TempDir() + "svm_reference.model";
    for (const RefCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const arma::mat fit = svmtest::load(std::string("ref_") + c.name + "_fit.txt");
        const arma::mat fresh = svmtest::load(std::string("ref_") + c.name + "_new.txt");
        const int nsv = static_cast<int>(svmtest::load(std::string("ref_") + c.name + "_nsv.txt")(0));
        // The tools take the numbers of their command line in single
        // precision (their model file shows gamma 0.10000000149011612).
        svm_parameter q = c.param;
        // The detour through float changes 0.1 to 0.10000000149011612 but leaves values such as 1,
        // 10 and 0.5 as they are. It acts on the copy q, so the table keeps its double values for
        // the other tests.
        for (double* v : {&q.gamma, &q.C, &q.p, &q.nu, &q.eps})
            *v = static_cast<float>(*v);
        LibSvmStore store;
        ASSERT_EQ(svmtrain(P, c.regression ? yc : d.labels, q, store), Success);
        // In a libsvm model the field l is the number of support vectors. A difference here points
        // to the training itself, before any prediction is compared.
        EXPECT_EQ(store.model()->l, nsv);
        ASSERT_EQ(svm_save_model(path.c_str(), store.model()), 0);
        LibSvmStore read;
        // Prediction below goes through this reloaded model and not through the one in store,
        // since the reference values also come from a model read from a file.
        read.adopt(svm_load_model(path.c_str()), nullptr, 0);
        // svm_load_model has read everything into memory by now, so the file can go before the
        // predictions are made.
        std::remove(path.c_str());
        arma::mat pf, pn;
        ASSERT_EQ(svmpredict(P, read.model(), pf), Success);
        ASSERT_EQ(svmpredict(Pn, read.model(), pn), Success);
        // Labels are discrete, so a single differing sample must fail the test; regression values
        // carry rounding from the text files and the kernel sums.
        const double tol = c.regression ? 1e-9 : 0.0;
        EXPECT_TRUE(arma::approx_equal(pf, fit, "absdiff", tol));
        EXPECT_TRUE(arma::approx_equal(pn, fresh, "absdiff", tol));
    }
}

// The models pretreat the raw data as the reference did: class labels agree
// with the tools, regression values of the model in memory with
// scikit-learn's fit of the same machine.
TEST_F(SVMModels, ModelsAgreeWithReferences)
{
    const arma::mat P = svmtest::load("pretreated_x.txt");
    // The in-memory references are in centred units, while the models report in the units of y.
    // Subtracting this mean brings the two together.
    const double ym = arma::mean(d.y.col(0));
    for (const RefCase& c : kCases) {
        SCOPED_TRACE(c.name);
        if (!c.regression) {
            SVC_Model m;
            ASSERT_EQ(fitSVC(c.param, m), Success);
            // Repeats the pretreatment with the centre and scale stored in the model. The centre
            // has to be subtracted before dividing, because xCent is in the units of the raw data.
            arma::mat Pm = d.X;
            Pm.each_row() -= m.xCent;
            Pm.each_row() /= m.xScale;
            EXPECT_TRUE(arma::approx_equal(Pm, P, "absdiff", 1e-12));
            EXPECT_TRUE(arma::approx_equal(m.YPredicted, svmtest::load(std::string("ref_") + c.name + "_fit.txt"),
                                           "absdiff", 0.0));
            SVC_Prediction p;
            // The raw new samples go in, so the labels can match only if svc4new applies the
            // stored centre and scale itself.
            ASSERT_EQ(svc4new(d.Xnew, m, p), Success);
            EXPECT_TRUE(arma::approx_equal(p.YPredicted, svmtest::load(std::string("ref_") + c.name + "_new.txt"),
                                           "absdiff", 0.0));
        } else {
            SVR_Model m;
            ASSERT_EQ(fitSVR(c.param, m), Success);
            EXPECT_NEAR(m.yCent(0), ym, 1e-14);
            // These references differ from the _fit.txt files of the bridge test: they belong to a
            // model that has not been through a model file, whose text form may round the numbers.
            const arma::mat fit = svmtest::load(std::string("ref_") + c.name + "_inmemory_fit.txt");
            EXPECT_TRUE(arma::approx_equal(m.YPredicted - ym, fit, "absdiff", 1e-9));
            SVR_Prediction p;
            ASSERT_EQ(svr4new(d.Xnew, m, p), Success);
            const arma::mat fresh = svmtest::load(std::string("ref_") + c.name + "_inmemory_new.txt");
            EXPECT_TRUE(arma::approx_equal(p.YPredicted - ym, fresh, "absdiff", 1e-9));
        }
    }
}

// The forms without cross-validation train the same models; the SVC one
// keeps no pretreatment fields, the SVR one keeps the rows but not the
// methods.
TEST_F(SVMModels, CalibrationOnlyForms)
{
    SVC_Model full;
    ASSERT_EQ(fitSVC(kCases[1].param, full), Success);
    SVC_NoCV cal;
    ASSERT_EQ(svc(d.X, d.labels, kCases[1].param, d.ones, cal, Center_Mean, Scale_Std), Success);
    EXPECT_TRUE(arma::approx_equal(cal.YPredicted, full.YPredicted, "absdiff", 0.0));
    EXPECT_EQ(cal.ACC(0), full.ACC(0));
    // The value -1 marks a method that was not recorded. The full model fitted with the same
    // settings reports Center_Mean below.
    EXPECT_EQ(cal.CenterMethod, -1);
    EXPECT_EQ(cal.ScaleMethod, -1);
    EXPECT_TRUE(cal.xCent.is_empty());
    EXPECT_EQ(full.CenterMethod, Center_Mean);
    EXPECT_TRUE(arma::approx_equal(full.xCent, arma::mean(d.X, 0), "absdiff", 1e-12));
    // The first 0 asks stddev for division by n - 1, the second for one value per column. The
    // tolerance is relative because the size of a scale depends on its variable.
    EXPECT_TRUE(arma::approx_equal(full.xScale, arma::stddev(d.X, 0, 0), "reldiff", 1e-12));
    EXPECT_DOUBLE_EQ(full.yCent(0), 2.0);
    EXPECT_EQ(full.PredictionDiagnostics.n_cols, 2u);
    // The second diagnostic repeats the validation accuracy, so the two have to be kept in step
    // when either changes.
    EXPECT_EQ(full.PredictionDiagnostics(1), full.ACCValidation(0));

    SVR_NoCV reg;
    ASSERT_EQ(svr(d.X, d.y, kCases[5].param, d.ones, d.one, reg, Center_Mean, Scale_Std), Success);
    EXPECT_EQ(reg.CenterMethod, -1);
    EXPECT_TRUE(reg.RMSE_Calibration.is_empty());
    EXPECT_TRUE(arma::approx_equal(reg.xCent, arma::mean(d.X, 0), "absdiff", 1e-12));
    // R2Y from the residuals against the centred responses.
    const arma::vec yc = d.y - arma::mean(d.y.col(0));
    // Taking yCent off the prediction puts it in the same centred units as yc; the means cancel,
    // and e equals y minus the prediction. R2Y is then one minus the residual sum of squares over
    // the total sum of squares.
    const arma::vec e = yc - (reg.YPredicted - reg.yCent(0));
    EXPECT_NEAR(reg.R2Y(0), 1.0 - arma::dot(e, e) / arma::dot(yc, yc), 1e-12);
}

// Median centring included: new samples are centred with the centre that
// was subtracted, so the calibration samples get their calibration results.
TEST_F(SVMModels, ModelAppliedToItsCalibrationSamples)
{
    // With median centring, a model that stored the mean but subtracted the median would shift its
    // own calibration samples on reuse, and the comparisons below would fail.
    for (CDataPretreat::CenterMethod c : {Center_Mean, Center_Median}) {
        SCOPED_TRACE(c);
        SVC_Model m;
        ASSERT_EQ(fitSVC(kCases[1].param, m, c), Success);
        if (c == Center_Median) {
            EXPECT_TRUE(arma::approx_equal(m.xCent, arma::median(d.X, 0), "absdiff", 1e-12));
        }
        SVC_Validation v;
        ASSERT_EQ(svc4new(d.X, d.labels, m, v), Success);
        EXPECT_EQ(v.ACC(0), m.ACC(0));
        EXPECT_TRUE(arma::approx_equal(v.YPredicted, m.YPredicted, "absdiff", 0.0));
        // Validating a classifier on given samples fills ACC and the labels but no diagnostics,
        // whereas the regression record below holds R2Y and RMSE there, in that order.
        EXPECT_TRUE(v.PredictionDiagnostics.is_empty());
        EXPECT_EQ(v.CenterMethod, -1);

        SVR_Model r;
        ASSERT_EQ(fitSVR(kCases[5].param, r, c), Success);
        SVR_Validation rv;
        ASSERT_EQ(svr4new(d.X, d.y, r, rv), Success);
        EXPECT_NEAR(rv.R2Y(0), r.R2Y(0), 1e-12);
        EXPECT_NEAR(rv.RMSE(0), r.RMSE_Calibration(0), 1e-12);
        EXPECT_TRUE(arma::approx_equal(rv.YPredicted, r.YPredicted, "absdiff", 1e-12));
        EXPECT_EQ(rv.PredictionDiagnostics(0), rv.R2Y(0));
        EXPECT_EQ(rv.PredictionDiagnostics(1), rv.RMSE(0));
    }
}

// Response weights: predictions are in weighted units.
TEST_F(SVMModels, ResponseWeightScalesTheUnits)
{
    SVR_Model m;
    const arma::rowvec two = {2.0};
    ASSERT_EQ(svr(d.X, d.y, kCases[4].param, d.ones, two, m, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex,
                  Center_Mean, Scale_Std, control, nullptr, nullptr),
              Success);
    EXPECT_NEAR(m.yCent(0), 2.0 * arma::mean(d.y.col(0)), 1e-12);
    SVR_Validation v;
    // d.y is passed without its weight. The RMSE can equal the calibration value only if svr4new
    // applies the stored factor 2 to the known responses too.
    ASSERT_EQ(svr4new(d.X, d.y, m, v), Success);
    EXPECT_NEAR(v.RMSE(0), m.RMSE_Calibration(0), 1e-12);
}

// Misfits in width, row count and weight length must give BadInput, and the checked prediction
// fields must stay empty. One valid model of each kind is fitted first, so that the failures come
// from the new inputs and not from training.
TEST_F(SVMModels, InputsThatDoNotFit)
{
    SVC_Model m;
    ASSERT_EQ(fitSVC(kCases[0].param, m), Success);
    SVR_Model r;
    ASSERT_EQ(fitSVR(kCases[4].param, r), Success);
    const arma::mat fewer = d.Xnew.cols(0, 4);

    SVC_Validation v;
    EXPECT_EQ(svc4new(fewer, d.labelsNew, m, v), BadInput);
    EXPECT_TRUE(v.YPredicted.is_empty());
    // The width is right here, but four labels do not match the rows of Xnew.
    EXPECT_EQ(svc4new(d.Xnew, d.labelsNew.rows(0, 3), m, v), BadInput);
    SVC_Prediction p;
    EXPECT_EQ(svc4new(fewer, m, p), BadInput);
    EXPECT_TRUE(p.YPredicted.is_empty());
    SVR_Validation rv;
    EXPECT_EQ(svr4new(fewer, d.yNew, r, rv), BadInput);
    EXPECT_TRUE(rv.YPredicted.is_empty());
    SVR_Prediction rp;
    EXPECT_EQ(svr4new(fewer, r, rp), BadInput);

    // Weight rows of the wrong length.
    const arma::rowvec five = arma::ones<arma::rowvec>(5), twoW = {1.0, 1.0};
    SVC_NoCV c;
    EXPECT_EQ(svc(d.X, d.labels, kCases[0].param, five, c, Center_Mean, Scale_Std), BadInput);
    SVR_NoCV s;
    EXPECT_EQ(svr(d.X, d.y, kCases[4].param, d.ones, twoW, s, Center_Mean, Scale_Std), BadInput);
    SVR_Model sm;
    EXPECT_EQ(svr(d.X, d.y, kCases[4].param, d.ones, twoW, sm, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex,
                  Center_Mean, Scale_Std, control, nullptr, nullptr),
              BadInput);
    // An empty response weight is a misfit as well; it is not read as "no weighting".
    EXPECT_EQ(svr(d.X, d.y, kCases[4].param, d.ones, arma::rowvec(), s, Center_Mean, Scale_Std), BadInput);
    // The weight row has the one entry that matches the one column, so the rejection comes from
    // the single variable and not from a weight length.
    EXPECT_EQ(svc(d.X.cols(0, 0), d.labels, kCases[0].param, arma::ones<arma::rowvec>(1), c, Center_Mean,
                  Scale_Std),
              BadInput);

    // A record without a trained model cannot predict.
    SVC_Model empty = m;
    // The copy keeps its pretreatment fields and loses only the trained machine. The input
    // therefore still fits, and the result is Failed instead of BadInput.
    empty.LibSVM.reset();
    EXPECT_EQ(svc4new(d.Xnew, empty, p), Failed);
}

TEST(SVMAccuracy, SinglePrecisionPercent)
{
    // Two of three agree: 200 / 3 rounded to single precision is 66.66666412353516, while double
    // precision would give 66.66666666666667. The exact comparison pins that rounding.
    EXPECT_EQ(detail::accuracyPercent(arma::mat{1, 2, 2}, arma::mat{1, 2, 3}), 66.66666412353516);
    EXPECT_EQ(detail::accuracyPercent(arma::mat{1, 2, 3}, arma::mat{1, 2, 3}), 100.0);
    // Values are compared as they are: 0.5 is not rounded up to the label 1.
    EXPECT_EQ(detail::accuracyPercent(arma::mat{0.5, 2}, arma::mat{1, 3}), 0.0);
}
