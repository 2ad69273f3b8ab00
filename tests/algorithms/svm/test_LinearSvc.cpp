/*
 * Trains the same two-class linear problem once through the libsvm bridge and once through
 * LinearSvc, and requires both machines to agree bit for bit. The problems are random but seeded,
 * so each case is repeatable. svmtrain fills a store whose model serves as the reference, and
 * LinearSvc::train gets the same samples, labels and parameters. A second test pins down the data
 * that train refuses and the parameter sets that handles turns away.
 */
#include "SvmTestData.h"
#include "svm/LinearSvc.h"
#include "svm/SVMBridge.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using VLT::SVM::detail::LinearSvc;

namespace {

// Two overlapping classes: the machines have free and bounded support
// vectors, so every branch of the solver and the shrinking is taken.
struct Problem
{
    arma::mat X, T;
    arma::vec y;
    Problem(arma::uword n, arma::uword q, int seed, double first, double second, double shift)
    {
        // X, T and the label noise are drawn from one seeded stream, so changing the order or
        // number of draws changes the problem behind each case.
        arma::arma_rng::set_seed(seed);
        X = arma::randn(n, q);
        T = arma::randn(n / 3 + 1, q);
        y.set_size(n);
        // A sample gets the first label when its noisy score exceeds shift. With q = 1 the index 1
        // % q is 0, so column 0 is used twice instead of reading past the matrix.
        for (arma::uword i = 0; i < n; ++i)
            y(i) = X(i, 0) + 0.8 * X(i, 1 % q) + 0.7 * arma::randn() > shift ? first : second;
    }
};

// 1 / |w| from libsvm's own support-vector nodes.
double libsvmMargin(const svm_model& m, arma::uword q)
{
    // The t-th node is read as variable t. That holds because the bridge stores rows densely,
    // zeros included; with sparse nodes the position would not tell the variable.
    arma::vec w(q, arma::fill::zeros);
    for (int i = 0; i < m.l; ++i)
        for (arma::uword t = 0; t < q; ++t)
            w(t) += m.sv_coef[0][i] * m.SV[i][t].value;
    return 1.0 / arma::norm(w, 2);
}

} // namespace

// The machine equals libsvm's exactly: the same support vectors in the same
// order, coefficients, rho, margin and predicted labels, whatever the label
// values and their order of appearance, class weights, C, tolerance and
// shrinking.
TEST(LinearSvc, SameMachineAsLibsvm)
{
    // The score is symmetric around zero, so a positive shift leaves fewer samples with the first
    // label and a negative one leaves more.
    const struct { const char* what; arma::uword n, q; int seed; double first, second, shift, C, eps; int shrink;
                   bool weighted; } cases[] = {
        {"+1 first", 60, 5, 1, 1.0, -1.0, 0.0, 1.0, 1e-3, 1, false},
        {"-1 first", 60, 5, 2, -1.0, 1.0, 0.0, 1.0, 1e-3, 1, false},
        {"labels 2 / 7", 80, 8, 3, 2.0, 7.0, 0.3, 0.5, 1e-3, 1, false},
        {"large C", 70, 4, 4, 1.0, -1.0, -0.4, 50.0, 1e-3, 1, false},
        {"no shrinking", 90, 6, 5, -1.0, 1.0, 0.2, 2.0, 1e-3, 0, false},
        {"tight tolerance", 120, 10, 6, 1.0, -1.0, 0.0, 1.0, 1e-6, 1, false},
        {"class weights", 100, 7, 7, -1.0, 1.0, 0.6, 1.0, 1e-3, 1, true},
        {"wide", 40, 60, 8, 1.0, -1.0, 0.0, 1.0, 1e-3, 1, false},
        {"many samples", 300, 50, 9, 1.0, -1.0, 0.1, 1.0, 1e-3, 1, false},
    };
    // svm_parameter holds plain pointers to these arrays, so they must outlive the loop. libsvm
    // multiplies C by the weight: label 1 is penalised with 1.0 * 3.0 = 3.0 in the weighted case.
    int weightLabel[1] = {1};
    double weight[1] = {3.0};
    for (const auto& c : cases) {
        const Problem d(c.n, c.q, c.seed, c.first, c.second, c.shift);
        svm_parameter param = svmtest::param(C_SVC, LINEAR, c.C, 0.5);
        param.eps = c.eps;
        param.shrinking = c.shrink;
        if (c.weighted) {
            param.nr_weight = 1;
            param.weight_label = weightLabel;
            param.weight = weight;
        }
        VLT::SVM::LibSvmStore store;
        ASSERT_EQ(VLT::SVM::svmtrain(d.X, d.y, param, store), VLT::Success) << c.what;
        const svm_model& m = *store.model();
        LinearSvc svc;
        ASSERT_TRUE(svc.train(d.X, d.y, param)) << c.what;
        // The count is asserted first because the loop below indexes both machines up to m.l.
        ASSERT_EQ(svc.supportRows().size(), static_cast<std::size_t>(m.l)) << c.what;
        for (int i = 0; i < m.l; ++i) {
            // libsvm counts samples from 1 and supportRows from 0, so libsvm's 5 is row 4 here.
            EXPECT_EQ(svc.supportRows()[i], static_cast<arma::uword>(m.sv_indices[i] - 1)) << c.what << " SV " << i;
            // Doubles are compared exactly, so a change that merely reorders a floating-point sum
            // in the solver can fail this test.
            EXPECT_EQ(svc.coefficients()[i], m.sv_coef[0][i]) << c.what << " SV " << i;
        }
        EXPECT_EQ(svc.rho(), m.rho[0]) << c.what;
        EXPECT_EQ(svc.label(0), m.label[0]) << c.what;
        EXPECT_EQ(svc.label(1), m.label[1]) << c.what;
        EXPECT_EQ(svc.margin(d.X), libsvmMargin(m, c.q)) << c.what;
        arma::mat predicted;
        ASSERT_EQ(VLT::SVM::svmpredict(d.T, store.model(), predicted), VLT::Success);
        for (arma::uword r = 0; r < d.T.n_rows; ++r)
            EXPECT_EQ(svc.predict(d.X, d.T, r), predicted(r)) << c.what << " row " << r;
    }
}

TEST(LinearSvc, OnlyTwoClassesLinearWithoutProbabilitiesOnSmallProblems)
{
    const Problem d(30, 3, 11, 1.0, -1.0, 0.0);
    LinearSvc svc;
    // Ones throughout leave a single class, so there is nothing to separate.
    EXPECT_FALSE(svc.train(d.X, arma::vec(30, arma::fill::ones), svmtest::param(C_SVC, LINEAR, 1.0, 0.5)));
    arma::vec three = d.y;
    // With 1 and -1 already present, this adds a third class.
    three(5) = 3.0;
    EXPECT_FALSE(svc.train(d.X, three, svmtest::param(C_SVC, LINEAR, 1.0, 0.5)));
    arma::vec notInt = d.y;
    // NaN cannot be turned into an integer class label.
    notInt(4) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(svc.train(d.X, notInt, svmtest::param(C_SVC, LINEAR, 1.0, 0.5)));
    // Beyond 2048 samples the kept kernel would outgrow libsvm's cache.
    const Problem big(2049, 2, 12, 1.0, -1.0, 0.0);
    EXPECT_FALSE(svc.train(big.X, big.y, svmtest::param(C_SVC, LINEAR, 1.0, 0.5)));

    // handles judges the parameters alone, without data; the refusals above depend on the samples
    // and labels given to train.
    EXPECT_TRUE(LinearSvc::handles(svmtest::param(C_SVC, LINEAR, 1.0, 0.5)));
    EXPECT_FALSE(LinearSvc::handles(svmtest::param(C_SVC, RBF, 1.0, 0.5)));
    EXPECT_FALSE(LinearSvc::handles(svmtest::param(NU_SVC, LINEAR, 1.0, 0.5)));
    svm_parameter probability = svmtest::param(C_SVC, LINEAR, 1.0, 0.5);
    probability.probability = 1;
    EXPECT_FALSE(LinearSvc::handles(probability));
}
