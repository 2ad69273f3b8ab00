#include "SvmTestData.h"
#include "../core/StopWhenHeld.h"

#include "svm/KernelTable.h"
#include "svm/SVMBridge.h"
#include "svm/SVMCrossValidation.h"

#include <cstdlib>
#include <vector>

using namespace VLT;
using namespace VLT::SVM;

namespace {

// Switches libsvm's own kernels on for the length of a scope.
struct LibsvmKernels
{
    LibsvmKernels() { detail::gKernelTables = false; }
    ~LibsvmKernels() { detail::gKernelTables = true; }
};

// Two machines libsvm trained are the same when every number they hold is.
void expectSameModel(const svm_model* a, const svm_model* b, arma::uword p)
{
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->nr_class, b->nr_class);
    ASSERT_EQ(a->l, b->l);
    EXPECT_EQ(a->param.kernel_type, b->param.kernel_type);
    const int k = a->nr_class, pairs = k * (k - 1) / 2;
    // Regression and one-class machines keep no labels.
    ASSERT_EQ(a->label == nullptr, b->label == nullptr);
    for (int c = 0; c < k && a->label; ++c) {
        EXPECT_EQ(a->label[c], b->label[c]);
        EXPECT_EQ(a->nSV[c], b->nSV[c]);
    }
    for (int r = 0; r < pairs; ++r)
        EXPECT_EQ(a->rho[r], b->rho[r]) << "rho " << r;
    // Regression keeps one probability parameter and no second one.
    ASSERT_EQ(a->probA == nullptr, b->probA == nullptr);
    ASSERT_EQ(a->probB == nullptr, b->probB == nullptr);
    for (int r = 0; r < pairs && a->probA; ++r)
        EXPECT_EQ(a->probA[r], b->probA[r]);
    for (int r = 0; r < pairs && a->probB; ++r)
        EXPECT_EQ(a->probB[r], b->probB[r]);
    for (int i = 0; i < a->l; ++i) {
        EXPECT_EQ(a->sv_indices[i], b->sv_indices[i]) << "support vector " << i;
        for (int c = 0; c + 1 < k; ++c)
            EXPECT_EQ(a->sv_coef[c][i], b->sv_coef[c][i]) << "support vector " << i;
        for (arma::uword v = 0; v <= p; ++v) {
            EXPECT_EQ(a->SV[i][v].index, b->SV[i][v].index);
            EXPECT_EQ(a->SV[i][v].value, b->SV[i][v].value);
        }
    }
}

} // namespace

// Every machine and kernel formed from the kernel computed here is the one
// libsvm trains on the rows themselves, to the last bit of every support
// vector coefficient, rho and probability parameter, and its predictions of
// new rows are those of svm_predict on the rows.
TEST(KernelTable, MachinesAndPredictionsAreLibsvmsOwn)
{
    const svmtest::Data d;
    // Centred and scaled as the models do it, so that every kernel is in range.
    arma::mat X = d.X, Xn = d.Xnew;
    const arma::rowvec mu = arma::mean(X, 0), sd = arma::stddev(X, 0, 0);
    X.each_row() -= mu;
    X.each_row() /= sd;
    Xn.each_row() -= mu;
    Xn.each_row() /= sd;
    const arma::mat yc = d.y - arma::mean(d.y.col(0));
    struct Case
    {
        const char* name;
        int type;
        bool regression;
    };
    const Case machines[] = {{"C-SVC", C_SVC, false},          {"nu-SVC", NU_SVC, false},
                             {"one-class", ONE_CLASS, false},  {"epsilon-SVR", EPSILON_SVR, true},
                             {"nu-SVR", NU_SVR, true}};
    for (const Case& m : machines)
        for (const int kernel : {LINEAR, POLY, RBF, SIGMOID})
            for (const int probability : {0, 1}) {
                if (probability && m.type == ONE_CLASS)
                    continue;
                SCOPED_TRACE(testing::Message() << m.name << ", kernel " << kernel << ", probability " << probability);
                svm_parameter q = svmtest::param(m.type, kernel, 4, 0.3, 0.4, 0.1);
                q.coef0 = 0.5;
                q.probability = probability;
                const arma::mat& y = m.regression ? yc : d.labels;
                LibSvmStore ours, theirs;
                // libsvm's probability estimates shuffle with rand(): the
                // same seed for both.
                std::srand(7);
                ASSERT_EQ(svmtrain(X, y, q, ours), Success);
                arma::mat oursFit, oursNew, theirsFit, theirsNew;
                ASSERT_EQ(svmpredict(X, ours.model(), oursFit), Success);
                ASSERT_EQ(svmpredict(Xn, ours.model(), oursNew), Success);
                {
                    const LibsvmKernels plain;
                    std::srand(7);
                    ASSERT_EQ(svmtrain(X, y, q, theirs), Success);
                    ASSERT_EQ(svmpredict(X, theirs.model(), theirsFit), Success);
                    ASSERT_EQ(svmpredict(Xn, theirs.model(), theirsNew), Success);
                }
                expectSameModel(ours.model(), theirs.model(), X.n_cols);
                EXPECT_TRUE(arma::approx_equal(oursFit, theirsFit, "absdiff", 0.0));
                EXPECT_TRUE(arma::approx_equal(oursNew, theirsNew, "absdiff", 0.0));
            }
}

// The kernel is formed before libsvm runs: a stop asked there ends the
// training with -3 and an empty store; a pause holds there and the machine
// is then the same.
TEST(KernelTable, PauseAndStopWhileTheKernelIsFormed)
{
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(400, 30);
    const arma::mat y = arma::sign(X.col(0) + 0.01);
    const svm_parameter q = svmtest::param(C_SVC, RBF, 1, 0.05);
    VLT_VeltraneDLL_Control_Data stopped;
    stopped.stop = true;
    LibSvmStore store;
    EXPECT_EQ(svmtrain(X, y, q, store, &stopped), Stopped);
    EXPECT_EQ(store.model(), nullptr);
    LibSvmStore plain, paused;
    ASSERT_EQ(svmtrain(X, y, q, plain), Success);
    VLT_VeltraneDLL_Control_Data control;
    const LiftedRun run = liftWhenHeld(control, [&] { return svmtrain(X, y, q, paused, &control); });
    EXPECT_EQ(run.result, Success);
    EXPECT_TRUE(run.returnedAfterLift);
    expectSameModel(paused.model(), plain.model(), X.n_cols);
}
