/*
 * Checks the cross-validation curves of PLS2, PLS2-DA and OPLS2-DA, and the S-plot, against
 * reference tables and against values recomputed in the tests. Fold runs take labels from pattern
 * or a fold count. Monte Carlo runs draw their splits at random, so drawnSets repeats the draws
 * from the same seed and bySubset finds the reference row of each split. Discriminant error rates
 * are counts of scores on one side of a cut, so some tests first look at how near the scores lie
 * to it. Records are often filled beforehand, to tell a call that empties its output from one that
 * leaves it alone.
 */
#include "../pls/ClassDecisions.h"
#include "../varsel/Pls2VarselData.h"
#include "core/SeedSource.h"
#include "pls/PLS1CVCurve.h"
#include "pls2/OPLS2DACVCurve.h"
#include "pls2/OPLS2SPlot.h"
#include "pls2/PLS2CVCurve.h"
#include "pls2/PLS2DACVCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace VLT::PLS2;
namespace CP = VLT::CDataPretreat;
using pls2varsel::close;
using pls2varsel::load;

namespace {

// Shared by the runs that are neither paused nor stopped; being const, it cannot carry a stop from
// one test into another.
const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

// Deals the labels out in turn: n = 20, K = 3, first = 1 gives 1, 2, 3, 1, .. and folds of 7, 7
// and 6. With K = n each sample gets a label of its own, which is leave-one-out.
arma::Col<unsigned int> pattern(arma::uword n, unsigned int K, unsigned int first)
{
    arma::Col<unsigned int> c(n);
    for (arma::uword i = 0; i < n; ++i)
        c(i) = first + static_cast<unsigned int>(i % K);
    return c;
}

// Records the progress messages; optionally raises stop at the first.
struct Recorder
{
    // The run must be given this same object, or the stop raised in the callback would not reach
    // it.
    VLT_VeltraneDLL_Control_Data control;
    std::vector<std::pair<int, int>> steps;
    bool stopAtFirst = false;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        // The callback is static so that it fits a plain function pointer; the user argument must
        // therefore be the address of a Recorder.
        auto* self = static_cast<Recorder*>(user);
        self->steps.emplace_back(data->current, data->total);
        if (self->stopAtFirst)
            self->control.stop = true;
    }
};

// Per-subset reference rows keyed by the sorted calibration indices.
std::map<std::vector<arma::uword>, arma::rowvec> bySubset(const arma::mat& rows, arma::uword h)
{
    // The first h columns of a row are the calibration indices and the rest its values. Keys are
    // taken as they stand in the file, so the indices there must already be ascending to match
    // those of drawnSets.
    std::map<std::vector<arma::uword>, arma::rowvec> out;
    for (arma::uword r = 0; r < rows.n_rows; ++r) {
        std::vector<arma::uword> key(h);
        for (arma::uword k = 0; k < h; ++k)
            key[k] = static_cast<arma::uword>(rows(r, k));
        out[key] = rows.row(r).tail(rows.n_cols - h);
    }
    return out;
}

// The calibration sets a call with the given seed draws (the library draws
// one random order of n per split from one generator).
std::vector<std::vector<arma::uword>> drawnSets(std::uint64_t seed, arma::uword runs, arma::uword n, arma::uword h)
{
    // The seed has to be fixed before the engine is made. All runs then draw from this one engine
    // in turn, so the set of a run depends on the draws before it.
    VLT::detail::FixedSeeds seeds(seed);
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    std::vector<std::vector<arma::uword>> sets;
    for (arma::uword r = 0; r < runs; ++r) {
        // The first h of the random order form the calibration set; sorting them makes the set
        // usable as a key of bySubset.
        const arma::uvec cal = arma::sort(pls2varsel::drawOrder(rng, n).head(h));
        sets.emplace_back(cal.begin(), cal.end());
    }
    return sets;
}

} // namespace

TEST(PLS2CVCurve, LeaveOneOutMatchesReferenceAndSingleResponseCurve)
{
    const pls2varsel::D1 d;
    const arma::mat y = d.Y.col(0);
    const arma::uword n = y.n_rows;
    const arma::Col<unsigned int> loo = pattern(n, static_cast<unsigned int>(n), 0);
    Recorder rec;
    PLS2_CV r;
    ASSERT_EQ(plscv(d.X, y, r, 5, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, static_cast<int>(n), 0, loo, ones(8),
                    ones(1), CP::Center_Mean, CP::Scale_Std, PLS_NIPALS, rec.control, &Recorder::callback, &rec),
              VLT::Success);
    EXPECT_TRUE(close(r.yPredictedCV, load("plscv_loo_pred.txt"), 1e-8));
    const arma::mat rmsecv = load("plscv_loo_rmsecv.txt");
    EXPECT_TRUE(close(r.RMSECV, rmsecv, 1e-8));
    EXPECT_TRUE(close(r.Q2, load("plscv_loo_q2.txt"), 1e-8));
    // Component counts start at 1 and indices at 0: a minimum at index 2 means three components.
    EXPECT_EQ(r.optLV(0, 0), rmsecv.index_min() + 1);
    EXPECT_NEAR(r.RMSECV_min(0, 0), rmsecv.min(), 1e-12);
    EXPECT_DOUBLE_EQ(r.Q2_opt(0, 0), r.Q2(rmsecv.index_min()));
    arma::mat err = r.yPredictedCV;
    // The sign of the error is predicted minus observed.
    err.each_col() -= y.col(0);
    EXPECT_TRUE(arma::approx_equal(r.yPredictedErrorCV, err, "absdiff", 1e-12));
    // Fold steps are numbered 0 .. n - 1 out of nFold.
    ASSERT_FALSE(rec.steps.empty());
    EXPECT_EQ(rec.steps.back(), std::make_pair(static_cast<int>(n) - 1, static_cast<int>(n)));

    // The single-response curve on the same folds.
    VLT::PLS1::PLS1_CV one;
    ASSERT_EQ(VLT::PLS1::plscv(d.X, y, one, 5, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, static_cast<int>(n), 0, loo,
                               ones(8), ones(1), CP::Center_Mean, CP::Scale_Std, VLT::PLS1::PLS_NIPALS, kQuiet,
                               nullptr, nullptr),
              VLT::Success);
    // With one response the two-block method must give the curve of the single-response one.
    EXPECT_TRUE(close(r.RMSECV, one.RMSECV, 1e-9));
}

TEST(PLS2CVCurve, SortedOrderInterleavesFoldsOverY)
{
    const pls2varsel::D1 d;
    const arma::mat y = d.Y.col(0);
    PLS2_CV r;
    // The labels run from 1 here and from 0 in the other tests; both are accepted. They are dealt
    // out along the sorted y, while the predictions are compared with the reference table row by
    // row.
    ASSERT_EQ(plscv(d.X, y, r, 5, VLT::CV_Custom, VLT::CV_Y_Sorted, 3, 0, pattern(20, 3, 1), ones(8), ones(1),
                    CP::Center_Mean, CP::Scale_Std, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_TRUE(close(r.yPredictedCV, load("plscv_sorted_pred.txt"), 1e-8));
    EXPECT_TRUE(close(r.RMSECV, load("plscv_sorted_rmsecv.txt"), 1e-8));
}

TEST(PLS2CVCurve, InputsThatDoNotFitAndStop)
{
    const pls2varsel::D1 d;
    const arma::mat y = d.Y.col(0);
    const arma::Col<unsigned int> folds = pattern(20, 4, 0);
    struct Case
    {
        std::string name;
        int nFold;
        VLT::CV_Y_Order order;
        arma::Col<unsigned int> cvIndex;
        arma::rowvec xWeights;
        // Whether the refusal empties the record. The last case passes the size checks, but its
        // single label leaves no samples to fit on, and the record then keeps its old content.
        bool resets;
    };
    const std::vector<Case> cases = {
        {"nFold 1", 1, VLT::CV_Y_Original, folds, ones(8), true},
        {"nFold n + 1", 21, VLT::CV_Y_Original, folds, ones(8), true},
        {"order 5", 4, static_cast<VLT::CV_Y_Order>(5), folds, ones(8), true},
        {"labels short", 4, VLT::CV_Y_Original, folds.head(19), ones(8), true},
        {"weights short", 4, VLT::CV_Y_Original, folds, ones(7), true},
        {"one label", 4, VLT::CV_Y_Original, arma::Col<unsigned int>(20, arma::fill::value(2u)), ones(8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLS2_CV r;
        // No centring used here has this value, so afterwards 0 means a reset and 7 an untouched
        // record.
        r.CenterMethod = 7;
        EXPECT_EQ(plscv(d.X, y, r, 3, VLT::CV_Custom, c.order, c.nFold, 0, c.cvIndex, c.xWeights, ones(1),
                        CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::BadInput);
        EXPECT_EQ(r.CenterMethod, c.resets ? 0 : 7);
    }
    Recorder rec;
    // The stop is raised inside the first progress message; the run must end as Stopped and leave
    // the record as it was.
    rec.stopAtFirst = true;
    PLS2_CV r;
    r.CenterMethod = 7;
    EXPECT_EQ(plscv(d.X, y, r, 3, VLT::CV_Custom, VLT::CV_Y_Original, 4, 0, folds, ones(8), ones(1), CP::Center_Mean,
                    CP::Scale_None, PLS_NIPALS, rec.control, &Recorder::callback, &rec),
              VLT::Stopped);
    EXPECT_EQ(r.CenterMethod, 7);
}

TEST(PLS2CVCurve, MonteCarloMatchesTheDrawnSplits)
{
    const arma::mat X = load("d2_X.txt"), y = load("d2_y.txt");
    const auto ref = bySubset(load("mccv_subsets.txt"), 4);
    // R splits of eight samples, with l = 4 of them left out each time.
    const arma::uword R = 12, A = 3, l = 4;
    const auto sets = drawnSets(21, R, 8, 4);
    PLS2_MCCV r;
    {
        // The block ends the fixed seed with the call, which must draw with the seed given to
        // drawnSets above.
        VLT::detail::FixedSeeds seeds(21);
        ASSERT_EQ(plsmccv(X, y, r, 3, static_cast<int>(R), 0.5, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS, kQuiet,
                          nullptr, nullptr),
                  VLT::Success);
    }
    ASSERT_EQ(arma::size(r.RMSEP_all), arma::size(A, R));
    arma::rowvec press(A, arma::fill::zeros);
    double sy = 0, syy = 0;
    for (arma::uword k = 0; k < R; ++k) {
        // A row holds A calibration errors, A prediction errors, then the sum and the sum of
        // squares of the left-out y. at() throws when a drawn set has no reference row, so a
        // change in the drawing order cannot pass unnoticed.
        const arma::rowvec& e = ref.at(sets[k]);
        EXPECT_TRUE(close(r.RMSEC_all.col(k).t(), e.head(A), 1e-8)) << k;
        EXPECT_TRUE(close(r.RMSEP_all.col(k).t(), e.subvec(A, 2 * A - 1), 1e-8)) << k;
        // Turns the root mean square back into a sum of squares: an error of 0.5 over four samples
        // adds 0.25 * 4 = 1.
        press += arma::square(e.subvec(A, 2 * A - 1)) * static_cast<double>(l);
        sy += e(2 * A);
        syy += e(2 * A + 1);
    }
    // Pools 12 * 4 = 48 left-out values, a sample counting as often as it was drawn. The total sum
    // of squares below is taken about the mean of these 48.
    const double total = static_cast<double>(R * l);
    const arma::rowvec rmsecv = arma::sqrt(press / total);
    EXPECT_TRUE(close(r.RMSECV, rmsecv, 1e-8));
    EXPECT_TRUE(close(r.Q2, (1.0 - press / (syy - sy * sy / total)).t(), 1e-8));
    EXPECT_EQ(r.optLV(0, 0), rmsecv.index_min() + 1);
    EXPECT_EQ(r.nTimes(0, 0), R);

    // Calibration sets of two samples support one component; of one, none.
    PLS2_MCCV small;
    // The share is cut down to whole samples: 0.3 of 8 is 2.4 and gives two, 0.2 of 8 is 1.6 and
    // gives one.
    ASSERT_EQ(plsmccv(X, y, small, 3, 5, 0.3, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(small.RMSECV.n_elem, 1u);
    EXPECT_EQ(plsmccv(X, y, small, 3, 5, 0.2, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::BadInput);
    // The refused call must also clear what the successful one had stored.
    EXPECT_TRUE(small.RMSECV.is_empty());
}

TEST(PLS2DACVCurve, FoldScoresMatchReferenceDiscriminant)
{
    const arma::mat X = load("d3_X.txt"), labels = load("d3_labels.txt");
    const arma::mat summary = load("ldacv_summary.txt");
    PLS2_LDA_CV r;
    ASSERT_EQ(plsldacv(X, labels, r, 4, 4, VLT::CV_Y_Original, 1, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS),
              VLT::Success);
    const arma::mat scores = load("ldacv_scores.txt");
    EXPECT_TRUE(close(r.yPredictedCV, scores, 1e-8));
    // The counts below are the reference's where no score comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(scores, 0.0, 1e-8 * arma::abs(scores).max()));
    EXPECT_TRUE(close(r.errorCV, load("ldacv_error.txt"), 1e-12));
    // The summary row holds the chosen component count, then the sensitivity and specificity at
    // that count.
    EXPECT_EQ(r.optLV(0, 0), static_cast<arma::uword>(summary(0, 0)));
    EXPECT_DOUBLE_EQ(r.sensitivity(0, 0), summary(0, 1));
    EXPECT_DOUBLE_EQ(r.specificity(0, 0), summary(0, 2));
    EXPECT_TRUE(arma::approx_equal(r.yLabels, labels, "absdiff", 0.0));
    EXPECT_GE(r.AUC(0, 0), 0.0);
    EXPECT_LE(r.AUC(0, 0), 1.0);

    // Sorted order: scores still in input order, and the same folds' sizes.
    PLS2_LDA_CV sorted;
    ASSERT_EQ(plsldacv(X, labels, sorted, 4, 4, VLT::CV_Y_Sorted, 1, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS),
              VLT::Success);
    EXPECT_TRUE(arma::approx_equal(sorted.yLabels, labels, "absdiff", 0.0));

    for (int nFold : {1, 13}) {
        PLS2_LDA_CV bad;
        bad.CenterMethod = 7;
        EXPECT_EQ(plsldacv(X, labels, bad, 4, nFold, VLT::CV_Y_Original, 1, CP::Center_Mean, CP::Scale_Std,
                           PLS_NIPALS),
                  VLT::BadInput);
        // A refused fold count resets the record, here at 1 and at 13 folds.
        EXPECT_EQ(bad.CenterMethod, 0);
    }
    EXPECT_EQ(plsldacv(X, labels, r, 4, 4, static_cast<VLT::CV_Y_Order>(2), 1, CP::Center_Mean, CP::Scale_Std,
                       PLS_NIPALS),
              VLT::BadInput);
}

TEST(PLS2DACVCurve, MonteCarloMatchesTheDrawnSplits)
{
    const arma::mat X = load("d2_X.txt"), labels = load("d2_labels.txt");
    const auto ref = bySubset(load("ldamccv_subsets.txt"), 4);
    const arma::uword R = 15, A = 3;
    const auto sets = drawnSets(33, R, 8, 4);
    PLS2_LDA_MCCV r;
    {
        VLT::detail::FixedSeeds seeds(33);
        // Five components are asked for, but four centred calibration samples support only three,
        // hence A = 3.
        ASSERT_EQ(plsldamccv(X, labels, r, 5, static_cast<int>(R), 0.5, 1, CP::Center_Mean, CP::Scale_Std,
                             PLS_NIPALS),
                  VLT::Success);
    }
    arma::rowvec wrong(A, arma::fill::zeros);
    for (const auto& s : sets)
        wrong += ref.at(s);
    arma::vec expected(A);
    // The rate is formed in float and then widened, and has to be repeated that way for the zero
    // tolerance below. Six wrong out of 15 * 4 = 60 give 0.1f, which is not the double 0.1.
    for (arma::uword a = 0; a < A; ++a)
        expected(a) = static_cast<double>(static_cast<float>(wrong(a)) / static_cast<float>(R * 4));
    // Counts against the reference's counts of its own values: the same
    // unless a split's value lies within rounding of 0 (the script keeps the
    // counts only).
    EXPECT_TRUE(arma::approx_equal(r.errorCV, expected, "absdiff", 0.0));
    EXPECT_EQ(r.optLV(0, 0), expected.index_min() + 1);
    EXPECT_EQ(r.nTimes(0, 0), R);
    EXPECT_EQ(r.ratio(0, 0), 0.5);

    PLS2_LDA_MCCV bad;
    // First a share that leaves one calibration sample out of eight, then a run count of zero.
    EXPECT_EQ(plsldamccv(X, labels, bad, 3, 5, 0.2, 1, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS), VLT::BadInput);
    EXPECT_EQ(plsldamccv(X, labels, bad, 3, 0, 0.5, 1, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS), VLT::BadInput);
}

// Model rows of one class make no model, and that split's test samples all
// count as wrong, whatever is left of X'y after centring. A large offset
// leaves centred columns whose sums are well above the rounding of the
// products, enough for the kernel to form a weight out of them; the split
// must not make a model of it.
TEST(PLS2DACVCurve, ModelRowsOfOneClassMakeNoModelWhateverTheOffset)
{
    arma::arma_rng::set_seed(61);
    const arma::uword n = 12;
    const arma::mat Z(n, 4, arma::fill::randn);
    // Fold 0 holds the even positions: its model rows, the odd ones, are all -1.
    arma::mat labels(n, 1);
    // The positive class is at 2, 6 and 10 only, all in fold 0. Fold 1's model rows are thus three
    // of each class, while its test samples are all negative.
    for (arma::uword i = 0; i < n; ++i)
        labels(i) = (i % 2 == 1 || i % 4 == 0) ? -1.0 : 1.0;
    const arma::uvec fold0 = arma::regspace<arma::uvec>(0, 2, n - 1);
    arma::vec error[2];
    arma::mat values[2];
    for (int shifted = 0; shifted < 2; ++shifted) {
        SCOPED_TRACE(shifted ? "offset 1e8" : "no offset");
        // The sum is made a matrix at once, since both branches of the conditional need a common
        // type.
        const arma::mat X = shifted ? arma::mat(Z + 1e8) : Z;
        PLS2_LDA_CV r;
        ASSERT_EQ(plsldacv(X, labels, r, 2, 2, VLT::CV_Y_Original, 1, CP::Center_Mean, CP::Scale_None, PLS_NIPALS),
                  VLT::Success);
        // No finite value may appear in fold 0: a sample without a model has no score, though it
        // still counts as wrong.
        EXPECT_TRUE(arma::find_finite(r.yPredictedCV.rows(fold0)).is_empty());
        const arma::mat other = r.yPredictedCV.rows(fold0 + 1);
        EXPECT_TRUE(other.is_finite());
        // Fold 1's model is fitted: its misclassified samples add to fold 0's six.
        arma::vec expected(2);
        // Fold 1's samples are all -1, so a score of 0 or more is an error, 0 itself going to the
        // positive class. Two such scores give (6 + 2) / 12, about 0.667.
        for (arma::uword a = 0; a < 2; ++a)
            expected(a) = (6.0 + static_cast<double>(arma::accu(other.col(a) >= 0.0))) / static_cast<double>(n);
        error[shifted] = arma::vectorise(r.errorCV);
        values[shifted] = other;
        EXPECT_TRUE(arma::approx_equal(error[shifted], expected, "absdiff", 0.0));
    }
    // The offset's centring leaves about 1e8 eps in every entry: the two
    // tables' values agree to far less than 1e-6 of their size, and their
    // decisions differ at most where a value lies that near 0.
    EXPECT_LE(arma::abs(values[1] - values[0]).max(), 1e-6 * arma::abs(values[0]).max());
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(
        error[0], error[1], decisions::nearTheCut(values[0], 0.0, 1e-6 * arma::abs(values[0]).max()),
        static_cast<double>(n)));
}

TEST(OPLS2DACVCurve, ComponentCountAndLabels)
{
    arma::arma_rng::set_seed(4);
    const arma::uword n = 10;
    arma::mat labels(n, 1);
    for (arma::uword i = 0; i < n; ++i)
        labels(i) = i % 3 == 0 ? 1.0 : 2.0;   // 2 is the negative class
    // Adds a multiple of the label to each variable, the multiple differing by variable, so the
    // classes differ along one direction under the noise.
    const arma::mat Xwide = arma::randn(n, 20) + 0.5 * labels * arma::randn(1, 20);
    struct Case
    {
        arma::uword p;
        int maxComp;
        arma::uword A;
    };
    // Each case meets another limit. Leaving one of ten samples out fits on nine, which allows 8;
    // five variables allow 4; the last is held by the 3 asked for.
    for (const Case& c : {Case{20, 20, 8}, Case{5, 20, 4}, Case{20, 3, 3}}) {
        SCOPED_TRACE(c.A);
        OPLS2_LDA_CV r;
        ASSERT_EQ(oplsldacv(Xwide.head_cols(c.p), labels, r, c.maxComp, static_cast<int>(n), VLT::CV_Y_Sorted,
                            CP::Center_None, CP::Scale_None),
                  VLT::Success);
        EXPECT_EQ(r.errorCV.n_elem, c.A);
        EXPECT_EQ(arma::size(r.yPredictedCV), arma::size(n, c.A));
        EXPECT_EQ(r.CenterMethod, CP::Center_None);
    }
    OPLS2_LDA_CV r;
    ASSERT_EQ(oplsldacv(Xwide, labels, r, 3, 5, VLT::CV_Y_Original, CP::Center_Mean, CP::Scale_Std), VLT::Success);
    arma::mat coded = labels;
    // The record keeps the labels as 1 and -1, not as the 1 and 2 passed in.
    coded.transform([](double v) { return v == 1.0 ? 1.0 : -1.0; });
    EXPECT_TRUE(arma::approx_equal(r.yLabels, coded, "absdiff", 0.0));
    const arma::uword best = r.errorCV.index_min();
    EXPECT_EQ(r.optLV(0, 0), best + 1);
    EXPECT_DOUBLE_EQ(r.errorCV_min(0, 0), r.errorCV(best));

    arma::mat withNaN = labels;
    withNaN(3) = arma::datum::nan;
    // The NaN case runs in sorted order, where a NaN cannot be ranked; the call has to answer
    // BadInput.
    const std::vector<std::pair<std::string, std::function<VLT::Result(OPLS2_LDA_CV&)>>> cases = {
        {"NaN label", [&](OPLS2_LDA_CV& o) {
             return oplsldacv(Xwide, withNaN, o, 3, 5, VLT::CV_Y_Sorted, CP::Center_Mean, CP::Scale_None); }},
        {"one class", [&](OPLS2_LDA_CV& o) {
             return oplsldacv(Xwide, arma::mat(n, 1, arma::fill::value(2.0)), o, 3, 5, VLT::CV_Y_Original,
                              CP::Center_Mean, CP::Scale_None); }},
        {"nFold 1", [&](OPLS2_LDA_CV& o) {
             return oplsldacv(Xwide, labels, o, 3, 1, VLT::CV_Y_Original, CP::Center_Mean, CP::Scale_None); }},
        {"order 5", [&](OPLS2_LDA_CV& o) {
             return oplsldacv(Xwide, labels, o, 3, 5, static_cast<VLT::CV_Y_Order>(5), CP::Center_Mean,
                              CP::Scale_None); }},
        {"one variable", [&](OPLS2_LDA_CV& o) {
             return oplsldacv(Xwide.col(0), labels, o, 3, 5, VLT::CV_Y_Original, CP::Center_Mean, CP::Scale_None); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Starts from a filled record, so an empty errorCV shows that the refusal cleared it.
        OPLS2_LDA_CV o = r;
        EXPECT_EQ(c.second(o), VLT::BadInput);
        EXPECT_TRUE(o.errorCV.is_empty());
    }
}

TEST(OPLS2SPlot, RegressionScoreCovariances)
{
    const pls2varsel::D1 d;
    const arma::mat y = d.Y.col(0);   // a regression: the five orthogonal components asked for
    OPLS2_S_PLOT r;
    // Filled beforehand to show that a successful call empties it too.
    r.sPlotSpare = arma::mat(2, 2, arma::fill::ones);
    ASSERT_EQ(opls_s_plot(d.X, y, r, 5, 0, CP::Center_Mean, CP::Scale_Std), VLT::Success);
    EXPECT_TRUE(close(r.covScoreX, load("splot_cov.txt"), 1e-8));
    EXPECT_TRUE(close(r.corrScoreX, load("splot_corr.txt"), 1e-8));
    EXPECT_EQ(r.Tortho.n_cols, 5u);
    // One standard deviation belongs to the single score vector, so the entries must all be equal.
    EXPECT_TRUE(arma::all(r.stdScore == r.stdScore(0)));
    EXPECT_TRUE(close(r.stdX, arma::vec(8, arma::fill::ones), 1e-12));   // autoscaled columns
    EXPECT_TRUE(r.sPlotSpare.is_empty());

    // Discriminant path: classes 1 and 2.
    arma::mat labels = y;
    // Values above the median become class 1 and the others class 2. The median is taken once,
    // when the lambda is made, before the values are replaced.
    labels.transform([m = arma::median(y.col(0))](double v) { return v > m ? 1.0 : 2.0; });
    OPLS2_S_PLOT da;
    ASSERT_EQ(opls_s_plot(d.X, labels, da, 5, 1, CP::Center_Mean, CP::Scale_Std), VLT::Success);
    EXPECT_EQ(da.covScoreX.n_elem, 8u);
    EXPECT_GE(da.Tortho.n_cols, 2u);
    EXPECT_FALSE(da.error.is_empty());
    // The small allowance is for rounding, which can take a perfect correlation just past 1.
    EXPECT_TRUE(arma::all(arma::abs(da.corrScoreX) <= 1.0 + 1e-12));

    // Three labels: the discriminant fit refuses them.
    arma::mat three = labels;
    three(0) = 3.0;
    // A copy of a good result, to show that a failed inner fit leaves no old covariances behind.
    // Two responses, by contrast, are answered with BadInput.
    OPLS2_S_PLOT failed = da;
    EXPECT_EQ(opls_s_plot(d.X, three, failed, 5, 1, CP::Center_Mean, CP::Scale_Std), VLT::Failed);
    EXPECT_TRUE(failed.covScoreX.is_empty());
    EXPECT_EQ(opls_s_plot(d.X, arma::join_rows(y, y), failed, 5, 0, CP::Center_Mean, CP::Scale_Std), VLT::BadInput);
}
