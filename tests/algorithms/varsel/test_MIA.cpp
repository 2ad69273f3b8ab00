#include "../svm/SvmTestData.h"
#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "varsel/MIA.h"
#include "varsel/RandSample.h"

#include <gtest/gtest.h>

using namespace VLT::CVariableSelection;
namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// 40 samples of 8 variables; variable 3 alone separates the classes
// (labels 1 / -1) and alone carries the continuous response.
struct Data
{
    arma::mat X, labels, y;
    arma::Col<unsigned int> cv;
    Data()
    {
        arma::arma_rng::set_seed(41);
        X = arma::randn(40, 8);
        labels = arma::sign(X.col(3));
        X.col(3) += 1.5 * labels;
        y = 3.0 * X.col(3) + 0.1 * arma::randn(40, 1);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 40, cv);
    }
};

svm_parameter linearSvc() { return svmtest::param(C_SVC, LINEAR, 1.0, 0.125); }
svm_parameter linearSvr() { return svmtest::param(EPSILON_SVR, LINEAR, 1.0, 0.125); }

VLT::Result svc(const Data& d, VarSel_MIA_4_SVC& rec, int Q, int N, bool cvMode,
                arma::Col<unsigned int> T = {}, double alpha = 0.05, int nFold = 5,
                const VLT_VeltraneDLL_Control_Data& control = kQuiet, ProgressCallback cb = nullptr,
                void* user = nullptr)
{
    return mia4svc(d.X, d.labels, arma::rowvec(d.X.n_cols, arma::fill::ones), linearSvc(), Q, N, std::move(T), cvMode,
                   false, alpha, rec, nFold, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv, CP::Center_Mean,
                   CP::Scale_Std, control, cb, user);
}

VLT::Result svr(const Data& d, VarSel_MIA_4_SVR& rec, int Q, int N, bool cvMode)
{
    return mia4svr(d.X, d.y, arma::rowvec(d.X.n_cols, arma::fill::ones), arma::rowvec{1.0}, linearSvr(), Q, N, {},
                   cvMode, false, 0.05, rec, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv,
                   CP::Center_Mean, CP::Scale_Std, kQuiet, nullptr, nullptr);
}

void expectPermutation(const arma::Col<unsigned int>& order, arma::uword p)
{
    EXPECT_TRUE(arma::all(arma::sort(order) == arma::regspace<arma::Col<unsigned int>>(1, p)));
}

} // namespace

// The separating variable raises the cross-validated accuracy of every
// sub-model holding it (SVC), and lowers the RMSECV (SVR, reflected p-value).
TEST(MIA, SeparatingVariableRanksFirst)
{
    const Data d;
    const VLT::detail::FixedSeeds seeds(1);
    VarSel_MIA_4_SVC c;
    ASSERT_EQ(svc(d, c, 3, 60, true), VLT::Success);
    EXPECT_EQ(c.VarOrder(0), 4u);
    EXPECT_LT(c.pvalue(3), 0.05);
    EXPECT_GT(c.DMEAN(3), 0.0);
    expectPermutation(c.VarOrder, 8);
    EXPECT_EQ(c.AUC.n_elem, 60u);
    EXPECT_TRUE(c.margin.is_empty());
    EXPECT_TRUE(c.OBJ);
    EXPECT_EQ(c.K, 5);
    // Every sub-model holds Q variables; the usage stays balanced.
    const arma::uvec perRow = arma::sum(arma::conv_to<arma::umat>::from(c.modelVar), 1);
    EXPECT_TRUE(arma::all(perRow == 3u));

    VarSel_MIA_4_SVR r;
    ASSERT_EQ(svr(d, r, 3, 60, true), VLT::Success);
    EXPECT_EQ(r.VarOrder(0), 4u);
    EXPECT_LT(r.DMEAN(3), 0.0);
    EXPECT_LT(r.pvalue(3), 0.05);
    // Variables that do nothing get no small reflected value.
    EXPECT_TRUE(arma::all(r.pvalue >= 0.0 && r.pvalue <= 2.0));
    EXPECT_EQ(r.RMSE.n_elem, 60u);
}

// Margin mode trains and frees one machine per sub-model; the margins are
// finite and positive and the p-values lie in [0, 2].
TEST(MIA, MarginMode)
{
    const Data d;
    VarSel_MIA_4_SVC c;
    ASSERT_EQ(svc(d, c, 4, 40, false, {5, 50, 5}, 1.999999), VLT::Success);
    ASSERT_EQ(c.margin.n_elem, 40u);
    EXPECT_TRUE(c.margin.is_finite() && arma::all(c.margin > 0.0));
    EXPECT_TRUE(c.AUC.is_empty());
    expectPermutation(c.VarOrder, 8);
    EXPECT_TRUE(arma::all(c.pvalue >= 0.0 && c.pvalue <= 2.0));
    // T = (5, 50, 5) is capped to the m p-values below alpha and made unique.
    const unsigned int m = static_cast<unsigned int>(arma::accu(c.pvalue < 1.999999));
    ASSERT_GE(m, 5u);
    EXPECT_TRUE(c.T.n_elem == 2 && c.T(0) == 5u && c.T(1) == m) << c.T.t();
    EXPECT_EQ(c.cv.n_elem, 2u);
    EXPECT_EQ(c.Copt.n_elem, 2u);

    VarSel_MIA_4_SVR r;
    ASSERT_EQ(svr(d, r, 4, 20, false), VLT::Success);
    EXPECT_EQ(r.margin.n_elem, 20u);
    EXPECT_TRUE(r.cv.is_empty() && r.Copt.is_empty());
}

TEST(MIA, OneSubModelOrAllVariablesGiveNoTest)
{
    const Data d;
    for (int Q : {3, 8}) {
        VarSel_MIA_4_SVC c;
        ASSERT_EQ(svc(d, c, Q, Q == 3 ? 1 : 4, false, {}, 0.05, 100), VLT::Success);
        EXPECT_TRUE(arma::all(c.pvalue == 2.0));
        EXPECT_TRUE(arma::all(c.DMEAN == -1000000.0));
        EXPECT_TRUE(c.T.is_empty() && c.cv.is_empty() && c.Copt.is_empty());
        EXPECT_EQ(c.K, 40);   // nFold clamped to n
    }
}

TEST(MIA, BadInputEmptiesAndStopKeeps)
{
    const Data d;
    const struct { const char* what; int Q, N, nFold; double alpha; } cases[] = {
        {"Q beyond p", 9, 10, 5, 0.05}, {"Q 0", 0, 10, 5, 0.05},   {"Q 1", 1, 10, 5, 0.05},
        {"N 0", 3, 0, 5, 0.05},         {"no folds", 3, 10, 0, 0.05}, {"alpha 0", 3, 10, 5, 0.0},
        {"alpha 2", 3, 10, 5, 2.0},
    };
    for (const auto& c : cases) {
        VarSel_MIA_4_SVC rec;
        rec.pvalue = {1.0};
        rec.AUC = {1.0};
        EXPECT_EQ(svc(d, rec, c.Q, c.N, false, {}, c.alpha, c.nFold), VLT::BadInput) << c.what;
        EXPECT_TRUE(rec.pvalue.is_empty() && rec.AUC.is_empty()) << c.what;
    }
    svm_parameter refused = linearSvc();
    refused.C = -1.0;
    VarSel_MIA_4_SVC rec;
    EXPECT_EQ(mia4svc(d.X, d.labels, arma::rowvec(8, arma::fill::ones), refused, 3, 5, {}, false, false, 0.05, rec,
                      5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv, CP::Center_Mean, CP::Scale_Std,
                      kQuiet, nullptr, nullptr),
              VLT::BadInput);

    varseltest::StopAt stop;
    stop.at = 2;
    rec.pvalue = {1.0};
    EXPECT_EQ(svc(d, rec, 3, 50, false, {}, 0.05, 5, stop.control, varseltest::StopAt::callback, &stop),
              VLT::Stopped);
    EXPECT_EQ(rec.pvalue.n_elem, 1u);
}

// Linear SVC sub-models go through the dense solver; a polynomial kernel of
// degree 1 with gamma 1 and coef0 0 gives libsvm the same kernel values bit
// for bit and keeps it on svmtrain / svcCV. Both give the same record, with
// weights and autoscaling, margins and cross-validated accuracies.
TEST(MIA, LinearSolverGivesLibsvmRecord)
{
    const Data d;
    const varseltest::ThreadCap one(1);
    arma::rowvec weights = arma::linspace<arma::rowvec>(0.5, 2.0, 8);
    svm_parameter poly = svmtest::param(C_SVC, POLY, 1.0, 1.0);
    poly.degree = 1;
    poly.coef0 = 0.0;
    for (const bool cvMode : {false, true})
        for (const CP::ScaleMethod scale : {CP::Scale_Std, CP::Scale_None}) {
            VarSel_MIA_4_SVC fast, slow;
            for (VarSel_MIA_4_SVC* rec : {&fast, &slow}) {
                const VLT::detail::FixedSeeds seeds(7);
                ASSERT_EQ(mia4svc(d.X, d.labels, weights, rec == &fast ? linearSvc() : poly, 3, 40, {2, 4}, cvMode,
                                  false, 0.5, *rec, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.cv,
                                  CP::Center_Mean, scale, kQuiet, nullptr, nullptr),
                          VLT::Success);
            }
            const std::string what = std::string(cvMode ? "accuracies" : "margins") + (scale == CP::Scale_Std ? ", autoscaled" : "");
            EXPECT_TRUE(arma::all(arma::vectorise(fast.modelVar == slow.modelVar))) << what;
            if (cvMode)
                EXPECT_TRUE(arma::all(fast.AUC == slow.AUC)) << what;
            else
                EXPECT_TRUE(arma::all(fast.margin == slow.margin)) << what;
            EXPECT_TRUE(arma::all(fast.pvalue == slow.pvalue)) << what;
            EXPECT_TRUE(arma::all(fast.DMEAN == slow.DMEAN)) << what;
            EXPECT_TRUE(arma::all(fast.VarOrder == slow.VarOrder)) << what;
            EXPECT_TRUE(arma::all(fast.T == slow.T)) << what;
        }
}

// The sub-models' variables are drawn in their order whatever the threads
// that train them: a fixed seed gives one record, bit for bit, on one thread
// and on four, for margins, accuracies and the regression's errors.
TEST(MIA, RecordDoesNotDependOnThreads)
{
    const Data d;
    for (const bool cvMode : {false, true}) {
        VarSel_MIA_4_SVC c[2];
        VarSel_MIA_4_SVR r[2];
        for (int t = 0; t < 2; ++t) {
            const varseltest::ThreadCap cap(t == 0 ? 1 : 4);
            {
                const VLT::detail::FixedSeeds seeds(11);
                ASSERT_EQ(svc(d, c[t], 3, 80, cvMode, {2, 4}, 0.5), VLT::Success);
            }
            const VLT::detail::FixedSeeds seeds(12);
            ASSERT_EQ(svr(d, r[t], 3, 80, cvMode), VLT::Success);
        }
        SCOPED_TRACE(cvMode ? "accuracies" : "margins");
        EXPECT_TRUE(arma::all(arma::vectorise(c[0].modelVar == c[1].modelVar)));
        EXPECT_TRUE(arma::all(arma::vectorise(r[0].modelVar == r[1].modelVar)));
        EXPECT_TRUE(arma::all(c[0].AUC == c[1].AUC) && arma::all(c[0].margin == c[1].margin));
        EXPECT_TRUE(arma::all(r[0].RMSE == r[1].RMSE) && arma::all(r[0].margin == r[1].margin));
        EXPECT_TRUE(arma::all(c[0].pvalue == c[1].pvalue) && arma::all(c[0].DMEAN == c[1].DMEAN));
        EXPECT_TRUE(arma::all(r[0].pvalue == r[1].pvalue) && arma::all(r[0].DMEAN == r[1].DMEAN));
        EXPECT_TRUE(arma::all(c[0].VarOrder == c[1].VarOrder) && arma::all(c[0].T == c[1].T));
        EXPECT_TRUE(arma::all(r[0].VarOrder == r[1].VarOrder));
    }
}

// Each sub-model draws its variables from the run's one generator with the
// weights (c - usage) / sum(c - usage), usage the counts of the sub-models
// before it and c one above the largest count: the record's sub-models are
// those draws, on data wider than the fast search's blocks.
TEST(MIA, SubModelsAreTheUsageWeightedDraws)
{
    arma::arma_rng::set_seed(43);
    Data d;
    d.X = arma::randn(40, 700);
    d.labels = arma::sign(d.X.col(3));
    const int Q = 9, N = 60;
    VarSel_MIA_4_SVC rec;
    {
        const VLT::detail::FixedSeeds seeds(21);
        ASSERT_EQ(svc(d, rec, Q, N, false), VLT::Success);
    }
    VLT::detail::RandomEngine rng = [] {
        const VLT::detail::FixedSeeds seeds(21);
        return VLT::detail::SeedSource::engine();
    }();
    arma::vec usage(d.X.n_cols, arma::fill::zeros);
    ASSERT_EQ(rec.modelVar.n_rows, static_cast<arma::uword>(N));
    for (int s = 0; s < N; ++s) {
        const double c = usage.max() + 1.0;
        const arma::vec g = (c - usage) / arma::accu(c - usage);
        const arma::Col<unsigned int> sel = detail::randsample(rng, Q, false, g);
        ASSERT_EQ(sel.n_elem, static_cast<arma::uword>(Q));
        arma::Row<unsigned char> expected(d.X.n_cols, arma::fill::zeros);
        for (const unsigned int j : sel) {
            expected(j) = 1;
            usage(j) += 1.0;
        }
        ASSERT_TRUE(arma::all(rec.modelVar.row(s) == expected)) << "sub-model " << s;
    }
}
