/*
 * Exercises the layer that turns Armadillo matrices into libsvm problems: size checks, node
 * layout, refused parameter sets, ownership of trained models and pausing. svmtrain fills a
 * LibSvmStore and svmpredict reads that store's model, while svc, svcCV and svr are run on top to
 * show that refusals and copying carry through to their records. Predictions of copied or paused
 * models are compared with a tolerance of 0.0, so they have to be identical and not just close.
 */
#include "SvmTestData.h"
#include "../core/StopWhenHeld.h"

#include "svm/SVMBridge.h"
#include "svm/SVMCrossValidation.h"
#include "svm/SVMModels.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace VLT;
using namespace VLT::SVM;

namespace {

// Centres and scales each column by its own mean and standard deviation (divisor n - 1). New
// samples treated this way use their own statistics instead of the training ones, which is enough
// where predictions for the same rows are only compared with each other. A constant column would
// give a division by zero.
arma::mat pretreated(const arma::mat& X)
{
    arma::mat P = X;
    P.each_row() -= arma::mean(X, 0);
    P.each_row() /= arma::stddev(X, 0, 0);
    return P;
}

// The hook receives only the text and no user pointer, so the messages have to be collected at
// namespace scope.
std::vector<std::string> gMessages;
void collect(const std::string& text) { gMessages.push_back(text); }

} // namespace

TEST(SVMBridge, SizeChecksOfTrainingAndPrediction)
{
    const arma::mat X = arma::randu(5, 3);
    // The braces build a row, and the transpose makes it one label per sample.
    const arma::mat y = arma::mat{1, 2, 1, 2, 1}.t();
    const svm_parameter prm = svmtest::param(C_SVC, LINEAR, 1, 0);
    LibSvmStore store;
    EXPECT_EQ(svmtrain(X.cols(0, 0), y, prm, store), BadInput);   // a single variable
    // One call each for two label columns, four samples against five labels, and no samples at
    // all.
    EXPECT_EQ(svmtrain(X, arma::join_rows(y, y), prm, store), BadInput);
    EXPECT_EQ(svmtrain(X.rows(0, 3), y, prm, store), BadInput);
    EXPECT_EQ(svmtrain(arma::mat(0, 3), arma::mat(0, 1), prm, store), BadInput);
    EXPECT_EQ(store.model(), nullptr);

    // The output starts filled, so finding it empty afterwards shows that a refused prediction
    // clears old results.
    arma::mat pred = arma::ones(2, 2);
    EXPECT_EQ(svmpredict(X, nullptr, pred), BadInput);
    EXPECT_TRUE(pred.is_empty());
    ASSERT_EQ(svmtrain(X, y, prm, store), Success);
    pred = arma::ones(2, 2);
    // The model was trained on three variables and gets one.
    EXPECT_EQ(svmpredict(X.cols(0, 0), store.model(), pred), BadInput);
    EXPECT_TRUE(pred.is_empty());
    EXPECT_EQ(svm_SV_multiply_coef(store.model()), 0.0);
}

TEST(SVMBridge, DenseRowsKeepZeroValues)
{
    // Each row contains zeros, which a sparse conversion would drop.
    const arma::mat X = {{0, 1, 0}, {2, 0, 0}, {0, 0, 3}};
    LibSvmStore store;
    // The label vector is a temporary that ends with this statement, so the check of y below holds
    // only if the store keeps its own copy.
    store.buildProblem(X.memptr(), 3, 3, arma::vec{1, 2, 3}.eval().memptr());
    ASSERT_EQ(store.problem().l, 3);
    for (int i = 0; i < 3; ++i) {
        const svm_node* row = store.problem().x[i];
        // The rows lie back to back in one block, each with three values and a terminator: row 2
        // starts at node 8.
        EXPECT_EQ(row, store.nodes() + i * 4);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(row[k].index, k + 1);
            EXPECT_EQ(row[k].value, X(i, k));
        }
        // libsvm reads a row until it meets index -1.
        EXPECT_EQ(row[3].index, -1);
        EXPECT_EQ(store.problem().y[i], i + 1.0);
    }
}

TEST(SVMBridge, RefusedParameterSetsReachTheHookAndGiveMinus2)
{
    svmtest::Data d;
    setSvmMessageHook(&collect);
    // 40 of one class and 8 of the other: nu 0.5 asks for more support
    // vectors than the small class can give.
    arma::mat unbalanced(48, 1, arma::fill::ones);
    // libsvm finds nu infeasible when nu * (n1 + n2) / 2 exceeds the smaller class: 0.5 * 48 / 2 =
    // 12 is more than 8.
    unbalanced.rows(40, 47).fill(2.0);
    struct Case { const char* name; svm_parameter p; arma::mat labels; };
    const Case cases[] = {
        {"C = 0", svmtest::param(C_SVC, RBF, 0, 0.1), d.labels},
        {"nu < 0", svmtest::param(NU_SVC, RBF, 1, 0.1, -0.2), d.labels},
        {"nu infeasible", svmtest::param(NU_SVC, RBF, 1, 0.1, 0.5), unbalanced},
        {"negative gamma", svmtest::param(C_SVC, RBF, 1, -0.1), d.labels},
        {"precomputed", svmtest::param(C_SVC, PRECOMPUTED, 1, 0.1), d.labels},
    };
    for (const Case& c : cases) {
        // Emptied for each case, because the count below covers svmtrain alone and the later calls
        // may add messages of their own.
        gMessages.clear();
        LibSvmStore store;
        EXPECT_EQ(svmtrain(d.X, c.labels, c.p, store), BadInput) << c.name;
        EXPECT_EQ(store.model(), nullptr) << c.name;
        EXPECT_EQ(gMessages.size(), 1u) << c.name;
        // The refusal has to come out of calibration and cross-validation as BadInput too, and not
        // as the Failed that a fold gives when it cannot be trained.
        SVC_NoCV out;
        EXPECT_EQ(svc(d.X, c.labels, c.p, d.ones, out, CDataPretreat::Center_Mean, CDataPretreat::Scale_Std),
                  BadInput)
            << c.name;
        SVC_CV cv;
        VLT_VeltraneDLL_Control_Data control;
        EXPECT_EQ(svcCV(d.X, c.labels, d.ones, c.p, cv, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex,
                        CDataPretreat::Center_Mean, CDataPretreat::Scale_Std, control, nullptr, nullptr),
                  BadInput)
            << c.name;
    }
    // Without this, later tests would go on writing into gMessages.
    setSvmMessageHook(nullptr);
}

// Copies own their model and nodes: after the original and every other copy
// are gone, each copy still predicts what the original did.
TEST(SVMBridge, StoreCopiesAreDeepAndIndependent)
{
    svmtest::Data d;
    const arma::mat P = pretreated(d.X), Pn = pretreated(d.Xnew);
    for (int kernel : {LINEAR, RBF}) {
        const svm_parameter prm = svmtest::param(C_SVC, kernel, 10, 0.1);
        arma::mat expected;
        std::vector<LibSvmStore> copies;
        {
            LibSvmStore original;
            ASSERT_EQ(svmtrain(P, d.labels, prm, original), Success);
            ASSERT_EQ(svmpredict(Pn, original.model(), expected), Success);
            LibSvmStore current(original);
            // Each round makes a copy, moves it and assigns it over a held model. A pointer shared
            // between stores or released twice would show up as a crash or a changed prediction.
            for (int i = 0; i < 100; ++i) {
                LibSvmStore next;
                next = current;            // copy assignment
                LibSvmStore moved(std::move(next));
                current = moved;           // assignment over a held model
                // Keeps the copies of rounds 0, 25, 50 and 75; the final one moved in below makes
                // five.
                if (i % 25 == 0)
                    copies.push_back(current);
            }
            copies.push_back(std::move(current));
            // A move must leave the source without a model, or both stores would release the same
            // one.
            EXPECT_EQ(current.model(), nullptr);
            // Addresses are compared while the original is still alive, since freed memory may be
            // handed out again.
            EXPECT_NE(copies.front().model(), original.model());
            EXPECT_NE(copies.front().nodes(), original.nodes());
        }
        // A model that keeps its support vectors itself, as one read from a
        // file, is copied too.
        const std::string path = ::testing::TempDir() + "svm_store_copy.model";
        ASSERT_EQ(svm_save_model(path.c_str(), copies.back().model()), 0);
        LibSvmStore loaded;
        // A model from svm_load_model owns its support vectors, so there is no separate node block
        // to pass along.
        loaded.adopt(svm_load_model(path.c_str()), nullptr, 0);
        ASSERT_NE(loaded.model(), nullptr);
        std::remove(path.c_str());
        // The reference here is the loaded model's own prediction and not expected, because the
        // text format can round the support vectors.
        arma::mat loadedPred, copyPred;
        ASSERT_EQ(svmpredict(Pn, loaded.model(), loadedPred), Success);
        LibSvmStore loadedCopy(loaded);
        // The source is released before the copy is used, so a copy that still pointed into it
        // would fail here.
        loaded.reset();
        EXPECT_EQ(loadedCopy.nodes(), nullptr);
        ASSERT_EQ(svmpredict(Pn, loadedCopy.model(), copyPred), Success);
        EXPECT_TRUE(arma::approx_equal(copyPred, loadedPred, "absdiff", 0.0));
        for (const LibSvmStore& c : copies) {
            arma::mat pred;
            ASSERT_EQ(svmpredict(Pn, c.model(), pred), Success);
            EXPECT_TRUE(arma::approx_equal(pred, expected, "absdiff", 0.0));
        }
    }
}

TEST(SVMBridge, RecordsCopyAssignAndResetTheirModels)
{
    svmtest::Data d;
    const svm_parameter prm = svmtest::param(EPSILON_SVR, RBF, 10, 0.1, 0.5, 0.05);
    SVR_Model base;
    const arma::Col<unsigned int> cv = d.cvIndex;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(svr(d.X, d.y, prm, d.ones, d.one, base, CV_Custom, CV_Y_Original, 4, 1, cv,
                  CDataPretreat::Center_Mean, CDataPretreat::Scale_Std, control, nullptr, nullptr),
              Success);
    SVR_Prediction expected;
    ASSERT_EQ(svr4new(d.Xnew, base, expected), Success);
    SVR_Model copy = base;
    // Assigns in both directions over records that already hold a model, so each round replaces
    // and releases one.
    for (int i = 0; i < 100; ++i) {
        SVR_Model other;
        other = copy;
        copy = other;
    }
    // Kept only to compare addresses; the model behind it is gone after the next line.
    const svm_model* old = base.LibSVM.model();
    base = SVR_Model();   // reset releases the model
    EXPECT_EQ(base.LibSVM.model(), nullptr);
    // The last model assigned to copy was made while base still held its own, so equal addresses
    // could only mean sharing.
    EXPECT_NE(copy.LibSVM.model(), old);
    SVR_Prediction again;
    ASSERT_EQ(svr4new(d.Xnew, copy, again), Success);
    EXPECT_TRUE(arma::approx_equal(again.YPredicted, expected.YPredicted, "absdiff", 0.0));
}

// A pause holds a libsvm training under the run's control inside the
// solver; the model is the one of an unpaused training.
TEST(SVMBridge, APauseHoldsWithinATrainingUnderControl)
{
    // 600 noisy samples and a large C: the solver passes many thousands of
    // iterations, and shows a mark every 600.
    arma::arma_rng::set_seed(11);
    const arma::mat X = arma::randn(600, 4);
    arma::mat y = arma::sign(X.col(0) + 1.5 * arma::randn(600, 1));
    // arma::sign gives 0 for an exact zero, which would be a third class.
    y.elem(arma::find(y == 0.0)).ones();
    const svm_parameter prm = svmtest::param(C_SVC, RBF, 1000, 2);
    LibSvmStore plain;
    ASSERT_EQ(svmtrain(X, y, prm, plain), Success);

    VLT_VeltraneDLL_Control_Data control;
    LibSvmStore held;
    const LiftedRun r = liftWhenHeld(control, [&] {
        // svmtrain takes no control argument, so this guard connects the two and has to live until
        // the training has returned.
        const detail::TrainingUnderControl underControl(control);
        return svmtrain(X, y, prm, held);
    });
    ASSERT_EQ(r.result, Success);
    EXPECT_TRUE(r.returnedAfterLift);
    ASSERT_NE(held.model(), nullptr);
    const arma::mat Xt = arma::randn(20, 4);
    arma::mat a, b;
    ASSERT_EQ(svmpredict(Xt, plain.model(), a), Success);
    ASSERT_EQ(svmpredict(Xt, held.model(), b), Success);
    EXPECT_TRUE(arma::approx_equal(a, b, "absdiff", 0.0));
}
