// Cross-validation folds of wide data from the samples' Gram matrix: the
// numbers of the folds decomposed from their own rows, the fallback to those
// rows where the Gram form would lose digits, the same numbers on any number
// of threads, and a pause held inside the Gram path.
#include "../core/StopWhenHeld.h"

#include "core/CVFolds.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2GramFolds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

struct GramSwitch
{
    bool saved = VLT::PLS2::detail::gGramFolds.load();
    explicit GramSwitch(bool on) { VLT::PLS2::detail::gGramFolds = on; }
    ~GramSwitch() { VLT::PLS2::detail::gGramFolds = saved; }
};

struct Threads
{
    unsigned short saved = gOpenMP_core_num.load();
    explicit Threads(unsigned short n) { gOpenMP_core_num = n; }
    ~Threads() { gOpenMP_core_num = saved; }
};

// Eight strong directions over noise, columns far from zero: n x p.
arma::mat wideTable(arma::uword n, arma::uword p, int seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat X = arma::randn(n, 8) * arma::randn(8, p) + 0.3 * arma::randn(n, p);
    X.each_row() += 5.0 + arma::randu<arma::rowvec>(p);
    return X;
}

arma::Col<unsigned int> interleaved(arma::uword n, arma::uword K)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i % K + 1);
    return f;
}

// The validation tables a fold writes, side by side.
struct Tables
{
    std::vector<std::string> names;
    std::vector<arma::mat> values;
    void add(const std::string& name, const arma::mat& m) { names.push_back(name); values.push_back(m); }
    void add(const std::string& name, const arma::cube& c)
    {
        add(name, arma::mat(arma::vectorise(c)));
    }
};

// Every table of got equal to the same table of want, to the bit.
void expectSameBits(const Tables& got, const Tables& want)
{
    ASSERT_EQ(got.values.size(), want.values.size());
    for (size_t i = 0; i < got.values.size(); ++i)
        EXPECT_TRUE(arma::approx_equal(got.values[i], want.values[i], "absdiff", 0.0)) << got.names[i];
}

template <typename Model>
Tables tablesOf(const Model& m)
{
    Tables t;
    t.add("scores", m.xScoresValidation);
    t.add("T2", m.HotellingT2Validation);
    t.add("leverage", m.xSampleLeverageValidation);
    t.add("x variable residuals", m.xVariableResidualsValidation);
    t.add("x sample residuals", m.xSampleResidualsValidation);
    t.add("y residuals", m.yResidualsValidation);
    t.add("predictions", m.YPredictedValidation);
    t.add("Q2", m.Q2Y);
    return t;
}

struct Variant
{
    std::string name;
    bool classes;
    CP::CenterMethod center;
    bool weighted;
};

VLT::Result crossValidate(const Variant& r, const arma::mat& X, const arma::Col<unsigned int>& folds, int A,
                          Tables& out, VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb = nullptr,
                          void* user = nullptr)
{
    arma::arma_rng::set_seed(3);
    const arma::rowvec xw =
        r.weighted ? arma::rowvec(0.5 + arma::randu<arma::rowvec>(X.n_cols)) : arma::ones<arma::rowvec>(X.n_cols);
    if (r.classes) {
        arma::mat labels(X.n_rows, 1);
        for (arma::uword i = 0; i < X.n_rows; ++i)
            labels(i) = X(i, 0) > arma::median(X.col(0)) ? 2.0 : (X(i, 1) > arma::median(X.col(1)) ? 1.0 : 3.0);
        VLT::PLS2::PLS2_LDA m;
        const VLT::Result res = VLT::PLS2::plslda(X, labels, xw, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                                                  folds, r.center, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control,
                                                  cb, user);
        out = tablesOf(m);
        return res;
    }
    const arma::mat Y = arma::join_rows(X.cols(0, 1) * arma::vec{1.0, -0.5}, X.col(2) - X.col(3));
    VLT::PLS2::PLS2_Model m;
    const VLT::Result res = VLT::PLS2::pls(X, Y, xw, arma::rowvec{1.0, 2.0}, m, A, VLT::CV_Custom,
                                           VLT::CV_Y_Original, 0, 1, folds, r.center, CP::Scale_None,
                                           VLT::PLS2::PLS_NIPALS, control, cb, user);
    out = tablesOf(m);
    return res;
}

const std::vector<Variant> runs = {
    {"PLS2, mean-centred", false, CP::Center_Mean, false},
    {"PLS2, mean-centred, weighted", false, CP::Center_Mean, true},
    {"PLS2, not centred, weighted", false, CP::Center_None, true},
    {"PLS2-DA, mean-centred, weighted", true, CP::Center_Mean, true},
    {"PLS2-DA, not centred", true, CP::Center_None, false},
};

} // namespace

TEST(PLS2GramFolds, WideFoldsGiveTheNumbersOfTheirOwnRows)
{
    const arma::mat X = wideTable(40, 200, 1);
    const arma::Col<unsigned int> folds = interleaved(40, 5);
    for (const Variant& r : runs) {
        SCOPED_TRACE(r.name);
        Tables gram, rows;
        VLT_VeltraneDLL_Control_Data c1, c2;
        {
            GramSwitch on(true);
            ASSERT_EQ(crossValidate(r, X, folds, 6, gram, c1), VLT::Success);
        }
        {
            GramSwitch off(false);
            ASSERT_EQ(crossValidate(r, X, folds, 6, rows, c2), VLT::Success);
        }
        // The Gram path takes a fold only while every component's rounding
        // stays within 1e-10 of its scores (sqrt(n) eps trace / tt); the
        // NIPALS passes then follow the same path, so the tables agree to
        // 1e-9 of their own scale.
        for (size_t i = 0; i < gram.values.size(); ++i) {
            const double scale = arma::abs(rows.values[i]).max();
            EXPECT_TRUE(arma::approx_equal(gram.values[i], rows.values[i], "absdiff", 1e-9 * scale))
                << gram.names[i] << ": " << arma::abs(gram.values[i] - rows.values[i]).max() << " of " << scale;
        }
    }
}

TEST(PLS2GramFolds, TakesWellScaledFoldsAndLeavesComponentsBelowTheSpreadToTheRows)
{
    // Rank two under noise 1e-9 of the signal: with four components the last
    // two hold about 1e-18 of the spread, far below what the Gram form keeps.
    arma::arma_rng::set_seed(5);
    const arma::mat flat = arma::randn(30, 2) * arma::randn(2, 120) + 1e-9 * arma::randn(30, 120);
    const arma::mat strong = wideTable(30, 120, 6);
    const arma::Col<unsigned int> labels = interleaved(30, 3);
    VLT::detail::Folds folds;
    ASSERT_TRUE(VLT::detail::splitFolds(labels, 4, folds));
    const arma::mat Y = arma::randn(30, 2);
    for (bool low : {false, true}) {
        SCOPED_TRACE(low ? "rank two" : "eight directions");
        const arma::mat& X = low ? flat : strong;
        ASSERT_TRUE(VLT::PLS2::detail::GramFolds::applies(CP::Center_Mean, CP::Scale_None, false, 30, 120));
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::detail::GramFolds gram(X, arma::ones<arma::rowvec>(120), CP::Center_Mean, folds, 3, control);
        VLT::PLS2::detail::FoldTables s;
        // What a fold writes: its rows of these.
        s.scores.zeros(30, 4);
        s.t2.zeros(30, 4);
        s.leverage.zeros(30, 4);
        s.yRes.zeros(30, 2, 5);
        s.pred.zeros(30, 2, 4);
        for (arma::uword k = 0; k < 3; ++k) {
            bool taken = !low;
            EXPECT_EQ(gram.fold(k, Y, arma::ones<arma::rowvec>(2), 4, s, control, taken), VLT::Success);
            EXPECT_EQ(taken, !low) << "fold " << k;
        }
        // A fold left to its rows writes nothing.
        if (low) {
            EXPECT_EQ(arma::abs(s.pred).max() + arma::abs(s.scores).max(), 0.0);
        }
    }
    // Left to their rows, the folds give those rows' numbers exactly.
    Tables gram, rows;
    VLT_VeltraneDLL_Control_Data c1, c2;
    const Variant r{"PLS2", false, CP::Center_Mean, false};
    {
        GramSwitch on(true);
        ASSERT_EQ(crossValidate(r, flat, labels, 4, gram, c1), VLT::Success);
    }
    {
        GramSwitch off(false);
        ASSERT_EQ(crossValidate(r, flat, labels, 4, rows, c2), VLT::Success);
    }
    expectSameBits(gram, rows);
}

TEST(PLS2GramFolds, SameNumbersOnOneThreadAndOnMany)
{
    // Ten folds: batches of four on one thread, all ten at once on eight.
    const arma::mat X = wideTable(60, 260, 7);
    const arma::Col<unsigned int> folds = interleaved(60, 10);
    for (const Variant& r : {runs[1], runs[3]}) {
        SCOPED_TRACE(r.name);
        Tables one, many;
        VLT_VeltraneDLL_Control_Data c1, c2;
        {
            Threads cap(1);
            ASSERT_EQ(crossValidate(r, X, folds, 5, one, c1), VLT::Success);
        }
        {
            Threads cap(8);
            ASSERT_EQ(crossValidate(r, X, folds, 5, many, c2), VLT::Success);
        }
        expectSameBits(many, one);
    }
}

TEST(PLS2GramFolds, HoldsAPauseAndGoesOnWithTheSameNumbersOrStops)
{
    const arma::mat X = wideTable(40, 200, 8);
    const arma::Col<unsigned int> folds = interleaved(40, 5);
    const Variant& r = runs[1];
    Tables expected;
    VLT_VeltraneDLL_Control_Data quiet;
    ASSERT_EQ(crossValidate(r, X, folds, 6, expected, quiet), VLT::Success);
    for (unsigned short threads : {1, 4}) {
        Threads cap(threads);
        for (int pauseAt : {0, 1}) {
            for (bool resume : {true, false}) {
                SCOPED_TRACE(std::to_string(threads) + " threads, pause at message " + std::to_string(pauseAt)
                             + (resume ? ", lifted" : ", stopped"));
                VLT_VeltraneDLL_Control_Data control;
                PauseAtMessage messages;
                messages.control = &control;
                messages.pauseAt = pauseAt;
                control.pause = pauseAt == 0;
                Tables got;
                const HeldRun h = stopWhenHeld(
                    control,
                    [&] { return crossValidate(r, X, folds, 6, got, control, &PauseAtMessage::callback, &messages); },
                    resume);
                EXPECT_TRUE(h.held);
                if (resume) {
                    ASSERT_EQ(h.result, VLT::Success);
                    expectSameBits(got, expected);
                } else {
                    EXPECT_EQ(h.result, VLT::Stopped);
                    EXPECT_FALSE(h.passedAfterStop);
                }
            }
        }
    }
}
