/*
 * Checks variable rating by cross-validated coefficients for the single-response PLS and OPLS
 * kinds and their discriminant twins. Noise columns are joined to X, and each variable gets a
 * rating t from the mean and spread of its coefficients over the fold models. Two tests compare
 * real columns with stored tables; the others use small random sets whose sizes, stop behaviour or
 * selection can be worked out by hand. The data come from Armadillo's generator, seeded in each
 * test, while the noise follows a separate seed that FixedSeeds pins. Where that seed is not
 * pinned, checks on ratings must tolerate a different noise draw.
 */
#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "varsel/PLS1UVE.h"

#include <gtest/gtest.h>

#include <limits>

using namespace VLT::PLS1;
namespace CP = VLT::CDataPretreat;

namespace {

// Shared by the calls that are meant to run to their end; the stop test passes its own control
// object instead.
const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

// Runs plsuve with unit weights, mean centring and no scaling, so a test states only what it
// varies. Without scaling, the noise columns keep their tiny amplitude beside the real ones. The
// single y weight fits a one-column y.
template<class Record>
VLT::Result callPLS(const arma::mat& X, const arma::mat& y, int pZ, double cutoff, Record& r, int nMaxPC, int kFold,
                    const arma::Col<unsigned int>& cv, const VLT_VeltraneDLL_Control_Data& c = kQuiet,
                    ProgressCallback cb = nullptr, void* user = nullptr)
{
    return plsuve(X, y, pZ, cutoff, ones(X.n_cols), ones(1), r, nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original, kFold,
                  1, cv, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, c, cb, user);
}

// The four kinds behind one signature, for the shared checks.
enum class Kind { PLS, PLSDA, OPLS, OPLSDA };

// The part of a result record that the shared checks need, since the four record types differ.
// Rows of t_all stand for 1, 2, ... components; its columns are the real variables followed by the
// noise.
struct Any
{
    int A = 0;
    arma::mat t_all;
    arma::Col<unsigned int> retain;
};

template<class Record>
Any summary(const Record& r)
{
    return Any{r.A, r.t_values_all, r.var_retain};
}

// Runs one kind with cut-off 1.0 and autoscaling, and copies its record into out whatever the
// result code. After a refused call, out therefore holds what that call left in a fresh record, so
// callers look at the code first.
VLT::Result call(Kind kind, const arma::mat& X, const arma::mat& y, int pZ, int nMaxPC, int kFold,
                 const arma::Col<unsigned int>& cv, Any& out)
{
    const arma::rowvec xw = ones(X.n_cols), yw = ones(1);
    const auto c = CP::Center_Mean;
    const auto s = CP::Scale_Std;
    VLT::Result r = VLT::Failed;
    switch (kind) {
    case Kind::PLS: {
        PLS1_UVE rec;
        r = plsuve(X, y, pZ, 1.0, xw, yw, rec, nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original, kFold, 1, cv, c, s,
                   PLS_NIPALS, kQuiet, nullptr, nullptr);
        out = summary(rec);
        break;
    }
    case Kind::PLSDA: {
        PLS1_LDA_UVE rec;
        r = plsldauve(X, y, pZ, 1.0, xw, yw, 7, rec, nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original, kFold, 1, cv, c,
                      s, PLS_NIPALS, kQuiet, nullptr, nullptr);
        // The weight is compared only after success, as a refused call need not have recorded it.
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a Result.
        if (r == VLT::Success) {
            EXPECT_EQ(rec.weight, 7);
        }
        out = summary(rec);
        break;
    }
    case Kind::OPLS: {
        OPLS1_UVE rec;
        r = oplsuve(X, y, pZ, 1.0, xw, yw, rec, nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original, kFold, 1, cv, c, s,
                    PLS_NIPALS, kQuiet, nullptr, nullptr);
        out = summary(rec);
        break;
    }
    case Kind::OPLSDA: {
        OPLS1_LDA_UVE rec;
        r = oplsldauve(X, y, pZ, 1.0, xw, yw, 7, rec, nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original, kFold, 1, cv, c,
                       s, PLS_NIPALS, kQuiet, nullptr, nullptr);
        out = summary(rec);
        break;
    }
    }
    return r;
}

} // namespace

TEST(PLS1UVE, GasolineRatingsFollowRFoldByFold)
{
    const plstest::Gasoline g;
    const arma::Col<unsigned int> cv = varseltest::folds("contiguous");
    PLS1_UVE r;
    ASSERT_EQ(callPLS(g.X, g.y, 20, 2.0, r, 10, 10, cv), VLT::Success);
    const arma::uword p = g.X.n_cols;
    ASSERT_EQ(r.A, 10);
    // One row per component count and one column per variable: the p real ones, then the 20 noise
    // columns.
    ASSERT_EQ(arma::size(r.mean_b_all), arma::size(10, p + 20));
    // The noise columns are cut off because they are random and have no reference values.
    // Transposing makes each component count a column. The noise seed is not fixed here, so the
    // tolerance also has to absorb the noise's small effect on the real coefficients.
    EXPECT_TRUE(plstest::columnsClose(r.mean_b_all.head_cols(p).t(), varseltest::load("uve_pls_mean.txt").t(), 1e-6));
    EXPECT_TRUE(plstest::columnsClose(r.std_b_all.head_cols(p).t(), varseltest::load("uve_pls_sd.txt").t(), 1e-6));
    EXPECT_TRUE(plstest::columnsClose(r.t_values_all.head_cols(p).t(), varseltest::load("uve_pls_t.txt").t(), 1e-6));
    // The last rows, the selection and the recorded arguments.
    EXPECT_TRUE(arma::approx_equal(r.t_values, r.t_values_all.row(9), "absdiff", 0.0));
    // Tolerance 0.0 asks for the very same numbers: the short fields repeat the row of the largest
    // component count, index 9 for 10 components.
    EXPECT_TRUE(arma::approx_equal(r.mean_b, r.mean_b_all.row(9), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.std_b, r.std_b_all.row(9), "absdiff", 0.0));
    ASSERT_EQ(r.var_retain_all.n_elem, 10u);
    // Rebuilds each selection from the ratings: zero-based indices of the real variables with |t|
    // strictly above 2.0, in ascending order. A rating of -2.5 is kept, one of 1.9 is not.
    for (arma::uword a = 0; a < 10; ++a) {
        const arma::uvec expected = arma::find(arma::abs(r.t_values_all.row(a).head(p)) > 2.0);
        EXPECT_TRUE(arma::all(arma::conv_to<arma::uvec>::from(r.var_retain_all(a)) == expected));
    }
    EXPECT_TRUE(arma::all(r.var_retain == r.var_retain_all(9)));
    // Two empty selections would also compare as equal, so the checks above need at least one
    // retained variable to mean anything.
    EXPECT_GT(r.var_retain.n_elem, 0u);
    EXPECT_EQ(r.pZ, 20);
    EXPECT_EQ(r.cutoff, 2.0);
    EXPECT_EQ(r.crit, 2.0);
    EXPECT_EQ(r.kFold, 10);
    EXPECT_EQ(r.cvType, VLT::CV_Custom);
    EXPECT_TRUE(arma::all(r.cvIndex == cv));
    // The noise columns are rated too, at their own tiny amplitude.
    EXPECT_LT(arma::abs(r.mean_b.tail_cols(20)).max(), 1e-3 * arma::abs(r.mean_b.head_cols(p)).max());
}

TEST(PLS1UVE, GasolineOrthogonalPassesFollowR)
{
    const plstest::Gasoline g;
    const arma::Col<unsigned int> cv = varseltest::folds("contiguous");
    const arma::rowvec xw = ones(g.X.n_cols), yw = ones(1);
    OPLS1_UVE r;
    ASSERT_EQ(oplsuve(g.X, g.y, 5, 1.0, xw, yw, r, 5, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv, CP::Center_Mean,
                      CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    const arma::uword p = g.X.n_cols;
    ASSERT_EQ(r.A, 5);
    EXPECT_TRUE(plstest::columnsClose(r.mean_b_all.head_cols(p).t(), varseltest::load("uve_opls_mean.txt").t(), 1e-6));
    EXPECT_TRUE(plstest::columnsClose(r.std_b_all.head_cols(p).t(), varseltest::load("uve_opls_sd.txt").t(), 1e-6));
    EXPECT_TRUE(plstest::columnsClose(r.t_values_all.head_cols(p).t(), varseltest::load("uve_opls_t.txt").t(), 1e-6));
    // The discriminant kind computes the same ratings on the same codes.
    OPLS1_LDA_UVE d;
    // The same continuous y is passed with a weight of 3, and the ratings are held to the table
    // used for oplsuve, so neither the weight nor the discriminant kind may alter them.
    ASSERT_EQ(oplsldauve(g.X, g.y, 5, 1.0, xw, yw, 3, d, 5, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv,
                         CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_TRUE(plstest::columnsClose(d.t_values_all.head_cols(p).t(), varseltest::load("uve_opls_t.txt").t(), 1e-6));
}

TEST(PLS1UVE, SizesAndInputCodesOfEveryKind)
{
    arma::arma_rng::set_seed(7);
    const arma::mat X = arma::randn(10, 5), y = arma::randn(10, 1);
    const arma::Col<unsigned int> five = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    const arma::Col<unsigned int> loo = arma::regspace<arma::Col<unsigned int>>(0, 9);
    for (Kind kind : {Kind::PLS, Kind::PLSDA, Kind::OPLS, Kind::OPLSDA}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Any out;
        ASSERT_EQ(call(kind, X, y, 3, 20, 5, five, out), VLT::Success);
        // 20 components are asked for, but 10 samples allow 9 and 5 + 3 columns allow 7, so A is
        // 7. Leaving out one fold of two keeps 8 samples, just more than A.
        EXPECT_EQ(out.A, 7);
        EXPECT_EQ(arma::size(out.t_all), arma::size(7, 8));
        EXPECT_TRUE(out.t_all.is_finite());
        struct Case { int pZ, nMaxPC, kFold; arma::Col<unsigned int> cv; VLT::Result code; const char* what; };
        // Each row departs from an accepted call in one respect. Every training set must hold more
        // than A samples: with three samples in fold 0, leaving it out keeps 7 while A is 7, which
        // is refused. The last three rows ask for 3 components, so that this limit does not
        // interfere. There, 10 labels with kFold 5 give Failed rather than BadInput, while 5
        // labels with kFold 9 are accepted.
        const Case cases[] = {
            {0, 20, 5, five, VLT::BadInput, "no noise"},
            {3, 20, 1, five, VLT::BadInput, "one fold"},
            {3, 20, 11, loo, VLT::BadInput, "more folds than samples"},
            {3, 20, 5, arma::Col<unsigned int>(10, arma::fill::value(2u)), VLT::BadInput, "one label"},
            {3, 20, 5, five.head(9), VLT::BadInput, "short labels"},
            {3, 20, 5, arma::join_cols(five, arma::Col<unsigned int>{0}), VLT::BadInput, "long labels"},
            {3, 0, 5, five, VLT::BadInput, "no components"},
            {3, 20, 5, arma::Col<unsigned int>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4}, VLT::BadInput,
             "training set of exactly A samples"},
            {3, 3, 5, loo, VLT::Failed, "more labels than folds"},
            {3, 3, 10, loo, VLT::Success, "leave-one-out"},
            {3, 3, 9, arma::Col<unsigned int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, VLT::Success, "fewer labels than folds"},
        };
        for (const Case& c : cases) {
            Any o;
            EXPECT_EQ(call(kind, X, y, c.pZ, c.nMaxPC, c.kFold, c.cv, o), c.code) << c.what;
        }
    }
}

// Rows of rank 2 and two noise columns leave at most three orthogonal
// components; the passes past the filter's end model the same matrix.
TEST(PLS1UVE, OrthogonalPassesPastTheFiltersEndRepeatTheLastModel)
{
    arma::arma_rng::set_seed(5);
    const arma::mat T = arma::randn(12, 2);
    const arma::mat X = T * arma::randn(2, 6), y = T.col(0) + 0.3 * T.col(1);
    arma::Col<unsigned int> cv(12);
    // Four folds of three samples leave 9 for training, enough for the 6 components asked for.
    for (unsigned int i = 0; i < 12; ++i)
        cv(i) = i % 4;
    for (Kind kind : {Kind::OPLS, Kind::OPLSDA}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Any out;
        ASSERT_EQ(call(kind, X, y, 2, 6, 4, cv, out), VLT::Success);
        // A follows the table's size and not its rank: 12 samples allow 11, 6 + 2 columns allow 7,
        // and 6 are asked for. The rows past the filter's end are therefore still present and must
        // be filled.
        ASSERT_EQ(out.A, 6);
        EXPECT_TRUE(out.t_all.is_finite());
        EXPECT_TRUE(arma::approx_equal(out.t_all.row(4), out.t_all.row(3), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(out.t_all.row(5), out.t_all.row(3), "absdiff", 0.0));
    }
}

TEST(PLS1UVE, CutoffIsStrictAndNoiseNeverRetained)
{
    arma::arma_rng::set_seed(11);
    const arma::mat X = arma::randn(30, 6), y = X.col(0) + 0.1 * arma::randn(30, 1);
    // Integer division gives blocks of three: samples 0 to 2 are fold 0, 3 to 5 fold 1, up to fold
    // 9.
    const arma::Col<unsigned int> cv = arma::conv_to<arma::Col<unsigned int>>::from(
        arma::regspace<arma::uvec>(0, 29) / 3);
    PLS1_UVE first, second;
    {
        // The inner block ends the fixed seed with this call. The second run starts again from 5
        // and so draws the same noise.
        VLT::detail::FixedSeeds seeds(5);
        ASSERT_EQ(callPLS(X, y, 4, 0.0, first, 3, 10, cv), VLT::Success);
    }
    // Cut-off 0 keeps every real variable and no noise column.
    EXPECT_TRUE(arma::all(first.var_retain == arma::regspace<arma::Col<unsigned int>>(0, 5)));
    // Covers the smaller component counts too. Emptiness is tested first because max() of an empty
    // vector is an error.
    for (arma::uword a = 0; a < first.var_retain_all.n_elem; ++a)
        EXPECT_TRUE(first.var_retain_all(a).is_empty() || first.var_retain_all(a).max() < 6u);
    // A cut-off equal to a rating drops that variable (same seed, same noise).
    const double t2 = std::abs(first.t_values(2));
    {
        VLT::detail::FixedSeeds seeds(5);
        ASSERT_EQ(callPLS(X, y, 4, t2, second, 3, 10, cv), VLT::Success);
    }
    // Everything below rests on this: had the ratings moved even by rounding, t2 would no longer
    // equal the rating of variable 2 and the strict comparison would go untested. It also shows
    // that the cut-off has no influence on the ratings.
    ASSERT_TRUE(arma::approx_equal(second.t_values, first.t_values, "absdiff", 0.0));
    const arma::uvec expected = arma::find(arma::abs(second.t_values.head_cols(6)) > t2);
    EXPECT_TRUE(arma::all(arma::conv_to<arma::uvec>::from(second.var_retain) == expected));
    EXPECT_FALSE(arma::any(second.var_retain == 2u));
    // A failed call leaves the plsuve record untouched.
    EXPECT_EQ(callPLS(X, y, 0, 1.0, second, 3, 10, cv), VLT::BadInput);
    // second still holds the ratings of its earlier successful run, which equal those of first.
    EXPECT_TRUE(arma::approx_equal(second.t_values_all, first.t_values_all, "absdiff", 0.0));
}

TEST(PLS1UVE, StopAndWeights)
{
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(40, 8), y = X.col(1) - X.col(4) + 0.05 * arma::randn(40, 1);
    arma::Col<unsigned int> cv(40);
    for (unsigned int i = 0; i < 40; ++i)
        cv(i) = i % 10;
    // The control goes in as the run's control and the object itself as the callback's user
    // pointer, so that a stop raised in the callback reaches the run.
    varseltest::StopAt stop;
    stop.at = 2;
    PLS1_UVE r;
    // A run limited to 4 components cannot give 99, so finding it afterwards proves that plsuve
    // did not write to the record.
    r.A = 99;
    EXPECT_EQ(callPLS(X, y, 4, 1.0, r, 4, 10, cv, stop.control, &varseltest::StopAt::callback, &stop),
              VLT::Stopped);
    EXPECT_EQ(r.A, 99);
    // A fresh object, because the first one has already counted its messages and raised its stop.
    varseltest::StopAt stop2;
    stop2.at = 2;
    OPLS1_UVE o;
    o.A = 99;
    EXPECT_EQ(oplsuve(X, y, 4, 1.0, ones(8), ones(1), o, 4, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv,
                      CP::Center_Mean, CP::Scale_None, PLS_NIPALS, stop2.control, &varseltest::StopAt::callback,
                      &stop2),
              VLT::Stopped);
    // Unlike plsuve, oplsuve resets its record when stopped, so earlier results do not survive in
    // it.
    EXPECT_EQ(o.A, 0);
    // Wrong weight rows are refused.
    EXPECT_EQ(plsuve(X, y, 4, 1.0, ones(7), ones(1), r, 4, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv,
                     CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::BadInput);
    // Under autoscaling only the signs of the X weights matter; the noise
    // keeps its amplitude, so the real ratings agree closely.
    arma::rowvec w = ones(8);
    // A column multiplied by -3 has three times the standard deviation, so autoscaling leaves it
    // with its sign reversed and its size unchanged. The 0.25 below cancels entirely.
    w(2) = -3.0;
    w(5) = 0.25;
    PLS1_UVE plain, weighted;
    ASSERT_EQ(plsuve(X, y, 4, 1.0, ones(8), ones(1), plain, 4, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv,
                     CP::Center_Mean, CP::Scale_Std, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    ASSERT_EQ(plsuve(X, y, 4, 1.0, w, ones(1), weighted, 4, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, cv,
                     CP::Center_Mean, CP::Scale_Std, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    // Reversing a column reverses its coefficient in each fold model: the mean changes sign, the
    // spread does not, and t changes sign. Noise columns are left out, since the two runs draw
    // different noise, which is also why the match is relative and not exact.
    arma::rowvec flipped = plain.t_values.head_cols(8);
    flipped(2) = -flipped(2);
    EXPECT_TRUE(arma::approx_equal(weighted.t_values.head_cols(8), flipped, "reldiff", 1e-6));
}
