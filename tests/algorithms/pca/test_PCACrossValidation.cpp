/*
 * Checks cross-validated PCA against per-fold reference tables, and checks how a run reacts to
 * thread caps, a stop or pause request, and input it must refuse. Most tests go through a small
 * run holder that owns the control record and the model, while a listener receives the progress
 * messages and can set the stop or pause flag of that same control in mid-run. Thread count and
 * residual storage are process-wide settings, so scoped guards change them and put the old value
 * back. After a refused, failed or stopped run the tests expect a model still in its default
 * state.
 */
#include "PcaTestData.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pca/PCACrossValidation.h"
#include "pca/PCAFit.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace pcatest;
namespace CP = VLT::CDataPretreat;
using VLT::PCA::PCA_Model;

namespace {

// One run with its own control flags and result. Tests take a fresh instance where a leftover stop
// flag or an already filled model would blur what is being checked.
struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    PCA_Model model;

    // The folds come from index. The scheme, fold count 10 and start sample 1 are passed unchanged
    // whatever index holds, so a five-fold index still goes in with a count of 10. An empty w
    // stands for unit weights, one per column of X.
    VLT::Result fit(const arma::mat& X, const arma::Col<unsigned int>& index, int nPC,
                    CP::ScaleMethod s = CP::Scale_None, ProgressCallback cb = nullptr, void* user = nullptr,
                    VLT::PCA::PCA_Algorithm alg = VLT::PCA::PCA_SVD,
                    const arma::rowvec& w = arma::rowvec())
    {
        return VLT::PCA::pca(X, w.is_empty() ? arma::ones<arma::rowvec>(X.n_cols) : w, alg, nPC, model,
                             VLT::CV_Systematic112233, 10, 1, index, CP::Center_Mean, s, true, control, cb, user);
    }
};

// Collects progress messages and can raise a flag at a chosen one. Point control at the running
// fit's control before setting stopAt or pauseAt, since the callback dereferences it without a
// null check.
struct Listener
{
    // Folds may report from several threads at once; the lock keeps the message list and the count
    // taken from it consistent.
    std::mutex mutex;
    std::vector<std::string> messages;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    // Message counts starting at 1; -1 never matches a list that has just grown, so the flag stays
    // untouched.
    int stopAt = -1, pauseAt = -1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        // The message is stored before the count is compared, so stopAt = 3 acts during the third
        // message.
        self->messages.push_back(d->message);
        if (static_cast<int>(self->messages.size()) == self->stopAt)
            self->control->stop = true;
        if (static_cast<int>(self->messages.size()) == self->pauseAt)
            self->control->pause = true;
    }
};

// Caps the global thread number for one scope. The member initializer reads the old value before
// the constructor body overwrites it, and the destructor restores it even when a failed ASSERT
// leaves the test early.
struct ThreadCap
{
    unsigned short saved = gOpenMP_core_num.load();
    explicit ThreadCap(unsigned short n) { gOpenMP_core_num = n; }
    ~ThreadCap() { gOpenMP_core_num = saved; }
};

struct ResidualSwitch
{
    bool saved = gCalculate_x_residual.load();
    explicit ResidualSwitch(bool on) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = saved; }
};

// Samples fields from the calibration part, the validation part and the settings, so a model that
// was only partly filled before a failure is noticed too.
bool isDefault(const PCA_Model& m)
{
    return m.MaxPC == 0 && m.xScores.is_empty() && m.cvIndex.is_empty() && m.HotellingT2Validation.is_empty()
        && m.optLV.is_empty() && m.xCent.is_empty();
}

} // namespace

// Reference: every fold of six samples projected onto prcomp of the other 54.
TEST(PCACrossValidation, GasolineAgreesWithPerFoldReference)
{
    const arma::Col<unsigned int> index = contiguousFolds();
    for (const auto& mode : {std::make_pair("mean", CP::Scale_None), std::make_pair("auto", CP::Scale_Std)}) {
        const std::string pre = std::string("ref_") + mode.first + "_cv_";
        CvRun r;
        ASSERT_EQ(r.fit(gasoline(), index, 10, mode.second), VLT::Success) << pre;
        const PCA_Model& m = r.model;
        EXPECT_TRUE(columnsClose(m.HotellingT2Validation, reference(pre + "t2.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.xSampleLeverageValidation, reference(pre + "leverage.txt"), 1e-7)) << pre;
        EXPECT_TRUE(columnsClose(m.xSample_Q_ResidualsValidation, reference(pre + "q.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.explained_X_TotalVarianceValidation, reference(pre + "explained.txt"), 1e-8)) << pre;
        EXPECT_TRUE(columnsClose(m.explained_X_VariableVarianceValidation.t(),
                                 reference(pre + "explained_var.txt").t(), 1e-8)) << pre;
        // Scores carry the signs of each fold's own model.
        const arma::mat scores = reference(pre + "scores.txt");
        // The sign of a component is arbitrary and each fold has its own fit, so a column can flip
        // in one fold and not in the next. Comparing the whole column at once would fail;
        // comparing one fold's rows at a time allows one sign per fold and column.
        for (unsigned int k = 0; k < 10; ++k) {
            const arma::uvec rows = arma::find(index == k);
            EXPECT_TRUE(columnsCloseUpToSign(m.xScoresValidation.rows(rows), scores.rows(rows), 1e-8)) << k;
        }
        // The calibration part is the model without cross-validation.
        VLT::PCA::PCA_Model_NoCV c;
        ASSERT_EQ(VLT::PCA::pca(gasoline(), arma::ones<arma::rowvec>(401), VLT::PCA::PCA_SVD, 10, c, CP::Center_Mean,
                                mode.second, true), VLT::Success);
        // The cross-validated model keeps loadings with components as rows, the plain model with
        // variables as rows, hence the transpose. The tolerance of zero demands identical numbers,
        // not just close ones.
        EXPECT_TRUE(arma::approx_equal(m.xLoadings, arma::mat(c.xLoadings.t()), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.HotellingT2, c.HotellingT2, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.explained_X_TotalVariance, c.explained_X_TotalVariance, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.HotellingT2Limits, c.HotellingT2Limits, "absdiff", 0.0));
        EXPECT_EQ(m.MaxPC, 10);
        EXPECT_TRUE(arma::all(m.cvIndex == index));
        EXPECT_EQ(m.CVType, VLT::CV_Systematic112233);
        EXPECT_EQ(m.KFold, 10);
        EXPECT_EQ(m.StartSample, 1);
        EXPECT_TRUE(m.fTestResidualsValidation.is_empty() && m.QResidualLimits.is_empty());
        // The validation residual before any component is each fold centred
        // by its own training mean, not the calibration residual.
        EXPECT_GT(m.xTotalResidualsValidation(0), m.xTotalResiduals(0));
    }
    // 97.66 percent with six components, 96.70 with five.
    CvRun r;
    ASSERT_EQ(r.fit(gasoline(), index, 10), VLT::Success);
    EXPECT_EQ(r.model.optLV(0), 6u);
    // Fewer components than reach 97 percent: the suggestion is 1.
    ASSERT_EQ(r.fit(gasoline(), index, 3), VLT::Success);
    EXPECT_EQ(r.model.optLV(0), 1u);
}

TEST(PCACrossValidation, ResultsDoNotDependOnThreadsOrResidualSwitch)
{
    const arma::Col<unsigned int> index = contiguousFolds();
    CvRun one, all, kept;
    {
        ThreadCap cap(1);
        ASSERT_EQ(one.fit(gasoline(), index, 8, CP::Scale_Std), VLT::Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(all.fit(gasoline(), index, 8, CP::Scale_Std), VLT::Success);
        // Switched on only after the second run, so that run and the first one store no residual
        // matrices and the third does.
        ResidualSwitch on(true);
        ASSERT_EQ(kept.fit(gasoline(), index, 8, CP::Scale_Std), VLT::Success);
    }
    const PCA_Model &a = one.model, &b = all.model;
    for (auto pair : {std::make_pair(&a.xVariableResidualsValidation, &b.xVariableResidualsValidation),
                      std::make_pair(&a.xSampleResidualsValidation, &b.xSampleResidualsValidation),
                      std::make_pair(&a.HotellingT2Validation, &b.HotellingT2Validation),
                      std::make_pair(&a.xScoresValidation, &b.xScoresValidation),
                      std::make_pair(&a.xSampleLeverageValidation, &b.xSampleLeverageValidation),
                      std::make_pair(&a.explained_X_TotalVarianceValidation, &b.explained_X_TotalVarianceValidation),
                      std::make_pair(&a.xScores, &b.xScores)})
        EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 1e-12));

    EXPECT_EQ(a.xResidualsValidation.n_elem, 0u);
    EXPECT_EQ(a.xResiduals.n_elem, 0u);
    // One matrix for each component count from 0 to 8.
    ASSERT_EQ(kept.model.xResidualsValidation.n_elem, 9u);
    EXPECT_EQ(kept.model.xResiduals.n_elem, 9u);
    EXPECT_TRUE(arma::approx_equal(kept.model.xSampleResidualsValidation, a.xSampleResidualsValidation, "absdiff", 1e-12));
    const arma::mat& E3 = kept.model.xResidualsValidation(3);
    // Entry 3 is the residual after three components. Its row means of squares must give the
    // per-sample table, and its column sums of squares over the 60 samples the per-variable table.
    EXPECT_TRUE(columnsClose(arma::mean(arma::square(E3), 1), a.xSampleResidualsValidation.col(3), 1e-12));
    EXPECT_TRUE(columnsClose(arma::sum(arma::square(E3), 0).t() / 60.0, a.xVariableResidualsValidation.row(3).t(),
                             1e-12));
}

TEST(PCACrossValidation, ProgressAndStop)
{
    arma::arma_rng::set_seed(21);
    const arma::mat X = arma::randn(50, 200);
    arma::Col<unsigned int> five;
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 50, five), VLT::Success);
    Listener l;
    CvRun r;
    l.control = &r.control;
    ASSERT_EQ(r.fit(X, five, 4, CP::Scale_None, &Listener::callback, &l), VLT::Success);
    // One message per fold.
    ASSERT_EQ(l.messages.size(), 5u);
    std::vector<std::string> sorted = l.messages;
    // Folds finish in an order that depends on the threads. Sorting as text restores 1 to 5
    // because the fold numbers have a single digit.
    std::sort(sorted.begin(), sorted.end());
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("PCA-CV");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(sorted[static_cast<size_t>(k - 1)], title + "  [ " + std::to_string(k) + " / 5 ]");

    arma::Col<unsigned int> loo = arma::regspace<arma::Col<unsigned int>>(0, 49);
    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener s;
        CvRun stopped;
        s.control = &stopped.control;
        s.stopAt = 3;
        EXPECT_EQ(stopped.fit(X, loo, 4, CP::Scale_None, &Listener::callback, &s), VLT::Stopped);
        // Folds already under way when the third message sets the flag may still report, so the
        // count is only bounded by the 50 folds, not fixed at 3.
        EXPECT_LT(s.messages.size(), 50u);
        EXPECT_TRUE(isDefault(stopped.model));
    }
    CvRun pre;
    // The flag is raised before the call, so the run has to honour it rather than reset it on
    // entry.
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(X, five, 2), VLT::Stopped);
    EXPECT_TRUE(isDefault(pre.model));
}

// A run large enough to keep its progress line alive opens the line before
// any of its work, not an interval after: nothing before the first message
// adds to the wait for it.
TEST(PCACrossValidation, LargeRunOpensItsLineBeforeItsWork)
{
    // Keeps what the first message showed: its position and the global checkpoint counter at that
    // moment. Later messages are only counted.
    struct First
    {
        std::mutex mutex;
        int messages = 0, current = -1;
        unsigned long long passed = 0;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
        {
            auto* self = static_cast<First*>(user);
            std::lock_guard<std::mutex> g(self->mutex);
            if (self->messages++ == 0) {
                self->current = d->current;
                self->passed = VLT::gCheckPoints.passed.load();
            }
        }
    };
    // Leave-one-out of 1000 x 1000: a cross-product worth the pulse.
    arma::arma_rng::set_seed(5);
    const arma::mat X = arma::randn(1000, 1000);
    const arma::Col<unsigned int> folds = arma::regspace<arma::Col<unsigned int>>(0, 999);
    VLT_VeltraneDLL_Control_Data control;
    First first;
    // Read just before the call. An equal value at the first message means that no checkpoint was
    // passed in between.
    const unsigned long long before = VLT::gCheckPoints.passed.load();
    VLT::PCA::PCA_Model m;
    ASSERT_EQ(VLT::PCA::pca(X, arma::ones<arma::rowvec>(1000), VLT::PCA::PCA_SVD, 3, m, VLT::CV_LeaveOneOut, 1000, 1,
                            folds, CP::Center_Mean, CP::Scale_None, true, control, &First::callback, &first),
              VLT::Success);
    // The 1000 folds alone would account for 1000 messages; the opening one, at position 0, comes
    // on top.
    EXPECT_GT(first.messages, 1000);
    EXPECT_EQ(first.current, 0);
    EXPECT_EQ(first.passed, before);
}

TEST(PCACrossValidation, PauseHoldsAndContinueGivesTheSameNumbers)
{
    arma::arma_rng::set_seed(25);
    const arma::mat X = arma::randn(40, 30);
    arma::Col<unsigned int> index;
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 8, 1, 40, index), VLT::Success);
    CvRun plain;
    ASSERT_EQ(plain.fit(X, index, 3), VLT::Success);

    // One thread runs the folds one after another, so the pause always meets
    // a fold that has not started (on many threads all may be under way).
    ThreadCap one(1);
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 2;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    // The fit blocks this thread, so another one has to lift the pause. It waits until the flag is
    // seen, because clearing it earlier would do nothing; the run must therefore reach its second
    // message for this loop to end.
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r.control.pause = false;
    });
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result res = r.fit(X, index, 3, CP::Scale_None, &Listener::callback, &l);
    // Joined before any assertion: an ASSERT that returned with the thread still joinable would
    // end the whole program.
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    // The clock started before the fit, and the 300 ms sleep begins only once the pause is seen,
    // so the elapsed time covers the whole sleep.
    const double held = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(held, 300.0);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    // The plain run was made before the thread cap, so this asks for exact equality across the
    // pause and the cap together.
    EXPECT_TRUE(arma::approx_equal(r.model.HotellingT2Validation, plain.model.HotellingT2Validation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.xVariableResidualsValidation, plain.model.xVariableResidualsValidation,
                                   "absdiff", 0.0));
}

TEST(PCACrossValidation, RefusedAndFailingInputs)
{
    arma::arma_rng::set_seed(23);
    const arma::mat X = arma::randu(10, 12);
    const arma::Col<unsigned int> loo = arma::regspace<arma::Col<unsigned int>>(0, 9);
    // Leave-one-out trains on 9 samples: 8 components fit, 9 do not.
    CvRun ok;
    ASSERT_EQ(ok.fit(X, loo, 8), VLT::Success);
    EXPECT_EQ(ok.model.MaxPC, 8);
    // Ten samples by nine columns: zero to eight components.
    EXPECT_EQ(arma::size(ok.model.xSampleResidualsValidation), arma::size(10, 9));

    // An empty w becomes unit weights in the run holder, so only the case with 11 weights for 12
    // columns tests the weight length. Malformed shapes and counts give BadInput, while non-finite
    // values give Failed.
    const struct { arma::mat X; arma::Col<unsigned int> index; int nPC; arma::rowvec w; VLT::Result want; } cases[] = {
        {X, loo, 9, arma::rowvec(), VLT::BadInput},
        {X, arma::Col<unsigned int>(10, arma::fill::value(3)), 1, arma::rowvec(), VLT::BadInput},  // one fold
        {X, loo.head(9), 1, arma::rowvec(), VLT::BadInput},
        {X.col(0), loo, 1, arma::rowvec(), VLT::BadInput},
        {X, loo, 0, arma::rowvec(), VLT::BadInput},
        {X, loo, 2, arma::ones<arma::rowvec>(11), VLT::BadInput},
        {arma::mat(0, 12), arma::Col<unsigned int>(), 1, arma::rowvec(), VLT::BadInput},
        {[&] { arma::mat Y = X; Y(4, 4) = arma::datum::nan; return Y; }(), loo, 2, arma::rowvec(), VLT::Failed},
        {[&] { arma::mat Y = X; Y(2, 7) = arma::datum::inf; return Y; }(), loo, 2, arma::rowvec(), VLT::Failed},
    };
    for (const auto& c : cases) {
        CvRun r;
        EXPECT_EQ(r.fit(c.X, c.index, c.nPC, CP::Scale_None, nullptr, nullptr, VLT::PCA::PCA_SVD, c.w), c.want);
        EXPECT_TRUE(isDefault(r.model));
    }
    CvRun bad;
    EXPECT_EQ(bad.fit(X, loo, 2, CP::Scale_None, nullptr, nullptr, VLT::PCA::PCA_Algorithm(2)), VLT::Failed);
    EXPECT_TRUE(isDefault(bad.model));

    // A fold trained on identical samples has only zero singular values: the
    // error of its decomposition comes back as a failure, not an exception.
    arma::mat same = arma::repmat(arma::rowvec{1, 2, 3, 4, 5}, 8, 1);
    // With fold 1 left out, training uses rows 0 to 5, which are identical and become zero once
    // centred. With fold 0 left out, it uses the two random rows, which do support one component.
    same.rows(6, 7) = arma::randu(2, 5);
    const arma::Col<unsigned int> twoFolds = {0, 0, 0, 0, 0, 0, 1, 1};
    for (auto alg : {VLT::PCA::PCA_SVD, VLT::PCA::PCA_NIPALS}) {
        CvRun r;
        EXPECT_EQ(r.fit(same, twoFolds, 1, CP::Scale_None, nullptr, nullptr, alg), VLT::Failed) << alg;
        EXPECT_TRUE(isDefault(r.model));
    }
}

TEST(PCACrossValidation, FoldAssignmentRecord)
{
    const arma::mat X = arma::randu(12, 4);
    // The same record is reused by the calls below, so the last check also shows that a refused
    // call clears the index an earlier one stored.
    VLT::PCA::PCA_CV r;
    // Thirteen folds cannot be filled from twelve samples.
    EXPECT_EQ(VLT::PCA::pcaCV(X, VLT::CV_Random, 13, 1, VLT::PCA::PCA_SVD, 2, r, CP::Center_Mean, CP::Scale_None, true),
              VLT::BadInput);
    EXPECT_TRUE(r.cvIndex.is_empty());
    ASSERT_EQ(VLT::PCA::pcaCV(X, VLT::CV_Systematic123123, 3, 1, VLT::PCA::PCA_NIPALS, 2, r, CP::Center_Median,
                              CP::Scale_Std, false), VLT::Success);
    EXPECT_TRUE(arma::all(r.cvIndex == arma::Col<unsigned int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(r.CVType, VLT::CV_Systematic123123);
    // Only the assignment and its type are recorded. The fold count stays 0 although 3 was passed,
    // and the algorithm and centring do not follow the NIPALS and median arguments.
    EXPECT_EQ(r.KFold, 0);
    EXPECT_EQ(r.MaxPC, 0);
    EXPECT_EQ(r.Algorithm, VLT::PCA::PCA_SVD);
    EXPECT_EQ(r.CenterMethod, CP::Center_Mean);
    EXPECT_TRUE(std::all_of(r.Statistics.begin(), r.Statistics.end(), [](const arma::mat& m) { return m.is_empty(); }));
    const arma::Col<unsigned int> idx = {1, 1, 0, 0, 2, 2, 1, 1, 0, 0, 2, 2};
    ASSERT_EQ(VLT::PCA::pcaCV(X, idx, VLT::PCA::PCA_SVD, 1, r, CP::Center_Mean, CP::Scale_None, true), VLT::Success);
    EXPECT_TRUE(arma::all(r.cvIndex == idx));
    // With an index supplied by the caller the type reads leave-one-out, even though this index
    // forms three folds of four samples.
    EXPECT_EQ(r.CVType, VLT::CV_LeaveOneOut);
    EXPECT_EQ(VLT::PCA::pcaCV(X, idx.head(5), VLT::PCA::PCA_SVD, 1, r, CP::Center_Mean, CP::Scale_None, true),
              VLT::BadInput);
    EXPECT_TRUE(r.cvIndex.is_empty());
}
