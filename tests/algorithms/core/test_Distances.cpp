/*
 * Checks pdist2, the distances from the observations of one matrix to those of another, and pdist,
 * those among the observations of one. Reference values and small cases worked by hand fix the
 * numbers; further tests compare the two functions, the two layouts and the plain and threaded
 * forms with each other. In a result of pdist2 the rows follow the second matrix and the columns
 * the first, and the labels belong to the first. The tests also pin down what is left in the
 * output when a call is refused or stopped.
 */
#include "core/Distances.h"
#include "core/Progress.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace VLT::Gfun;

namespace {

// Observations are rows (layout 1).
const arma::mat X = {{1, 2, 3, 4, 0.5}, {2, 2, 5, 1, 3}, {0, 4, 1, 1, 2}};
const arma::mat Y = {{3, 1, 4, 1, 5}, {2.5, 0, 1, 6, 2}};

// Distance of a single pair, with a as the first matrix and b as the second. A result that is not
// 1 x 1 comes back as -999, a value no distance takes, so the caller's comparison fails too.
// Exceptions from pdist2 pass through, which the one-variable case below relies on.
double between(const arma::rowvec& a, const arma::rowvec& b, Distance_Type type, int p = 2)
{
    arma::mat D;
    EXPECT_EQ(pdist2(arma::mat(a), arma::Col<int>{1}, arma::mat(b), D, type, p, 1), VLT::Success);
    return D.n_elem == 1 ? D(0, 0) : -999.0;
}

} // namespace

TEST(Distances, EveryTypeMatchesReference)
{
    // Reference: tests/reference/distances.py; row l of Y against observation m of X.
    struct Case { int type; std::vector<double> d; };
    // Each list runs along the rows of the result, so d[3] is row 1 of Y against row 0 of X. Their
    // differences are 1.5, 2, 2, 2 and 1.5 in size: type 1 sums the squares to 16.5, type 0 takes
    // the root 4.062, type 4 adds the sizes to 9 and type 6 keeps the largest, 2. Type 5 uses the
    // p = 3 passed below: the cube root of 30.75 is 3.133. Types 9 and 10 differ where the
    // correlation is negative: for d[0] it is -0.576, giving 1.576 and 0.424.
    const Case cases[] = {
        {0, {5.937171043518958, 2.6457513110645907, 6.0, 4.06201920231798, 6.800735254367722, 6.87386354243376}},
        {1, {35.25, 7.0, 36.0, 16.5, 46.25, 47.25}},
        {2, {5.584282454023596, 2.605661851470855, 5.960395606792697, 3.675129786465836, 4.931771326922268, 6.314665470157545}},
        {4, {11.5, 5.0, 12.0, 9.0, 12.5, 11.5}},
        {5, {5.041324188045261, 2.2239800905693152, 4.762203155904598, 3.1329132780291356, 5.829702956522071, 5.892770998784445}},
        {6, {4.5, 2.0, 3.0, 2.0, 5.0, 5.0}},
        {7, {0.40747933585032337, 0.06949914423681003, 0.4382532238103716, 0.1932550724608767, 0.5119238945308706, 0.6588224561872273}},
        {8, {0.40747933585032337, 0.06949914423681003, 0.4382532238103716, 0.1932550724608767, 0.5119238945308706, 0.6588224561872273}},
        {9, {1.575890746964235, 0.29965070826423856, 1.3133141568291564, 0.5137774108585971, 1.5710859953166623, 1.534941312068772}},
        {10, {0.4241092530357651, 0.29965070826423856, 0.6866858431708436, 0.5137774108585971, 0.42891400468333785, 0.46505868793122773}},
        {11, {1.0, 0.8, 0.8, 1.0, 1.0, 0.6}},
        {12, {1.0, 0.8, 0.8, 1.0, 1.0, 0.6}},
        {13, {1.6155870112510926, 0.18421052631578927, 1.0789473684210527, 0.8, 1.5642880936468346, 1.6668859288553501}},
        {14, {0.8, 0.1, 0.4, 0.4, 0.7, 0.8}},
        {15, {0.46938775510204084, 0.18518518518518517, 0.5454545454545454, 0.4090909090909091, 0.5102040816326531, 0.5897435897435898}},
    };
    const arma::Col<int> labels = {1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // Counting types hold single-precision quotients.
        const double tolerance = (c.type == 11 || c.type == 12 || c.type == 14) ? 1e-7 : 1e-12;
        arma::mat D;
        ASSERT_EQ(pdist2(X, labels, Y, D, static_cast<Distance_Type>(c.type), 3, 1), VLT::Success);
        ASSERT_EQ(D.n_rows, 2u);
        ASSERT_EQ(D.n_cols, 3u);
        for (arma::uword l = 0; l < 2; ++l)
            for (arma::uword m = 0; m < 3; ++m)
                EXPECT_NEAR(D(l, m), c.d[l * 3 + m], tolerance) << l << "," << m;

        // The same with observations as columns.
        arma::mat Dc;
        ASSERT_EQ(pdist2(arma::mat(X.t()), labels, arma::mat(Y.t()), Dc, static_cast<Distance_Type>(c.type), 3, 0),
                  VLT::Success);
        // A tolerance of zero: the layout may change how the elements are read but not a single
        // bit of the result.
        EXPECT_TRUE(arma::approx_equal(D, Dc, "absdiff", 0.0));

        // All pairs of X: symmetric, zero diagonal, each pair as pdist2 gives it.
        arma::mat P, Q;
        ASSERT_EQ(pdist(X, labels, P, static_cast<Distance_Type>(c.type), 3, 1), VLT::Success);
        ASSERT_EQ(pdist2(X, labels, X, Q, static_cast<Distance_Type>(c.type), 3, 1), VLT::Success);
        ASSERT_EQ(P.n_rows, 3u);
        for (arma::uword i = 0; i < 3; ++i) {
            // Exactly zero, not merely close: pdist must not leave rounding on its diagonal.
            EXPECT_EQ(P(i, i), 0.0);
            for (arma::uword j = i + 1; j < 3; ++j) {
                EXPECT_EQ(P(i, j), P(j, i));
                // The indices are swapped because the rows of Q belong to the second argument.
                // Here a rounding difference is allowed between the two functions, while the
                // symmetry of P itself is exact.
                EXPECT_NEAR(P(i, j), Q(j, i), 1e-12);
            }
        }
    }
}

TEST(Distances, EuclideanAllPairsByHand)
{
    const arma::mat A = {{0, 0}, {3, 4}, {6, 8}};
    arma::mat P;
    ASSERT_EQ(pdist(A, arma::Col<int>{1, 1, 1}, P, Euclidean, 2, 1), VLT::Success);
    const arma::mat expected = {{0, 5, 10}, {5, 0, 5}, {10, 5, 0}};
    EXPECT_TRUE(arma::approx_equal(P, expected, "absdiff", 1e-14));
}

TEST(Distances, DegenerateObservations)
{
    const arma::rowvec zero = {0, 0, 0}, some = {1, 2, 3}, flat = {4, 4, 4}, flat2 = {7, 7, 7};
    struct Case { arma::rowvec a, b; Distance_Type type; double expected; };
    // A zero vector has no direction and a constant one no spread, so the usual quotient would be
    // 0/0. Against an ordinary vector the distance is then 2 for the cosine and correlation types
    // and 1 for their absolute forms and for Spearman; two such vectors are at distance 0. The
    // Hamming value is 1/3 rounded to single precision, so 1.0/3.0 in its place would fail the
    // comparison.
    const Case cases[] = {
        {zero, some, Cosine, 2.0},
        {some, zero, Cosine, 2.0},
        {zero, some, AbsoluteCosine, 1.0},
        {zero, zero, Cosine, 0.0},
        {zero, zero, AbsoluteCosine, 0.0},
        {flat, some, Correlation, 2.0},
        {flat, some, AbsoluteCorrelation, 1.0},
        {flat, flat2, Correlation, 0.0},
        {flat, flat2, AbsoluteCorrelation, 0.0},
        {flat, some, SpearmanRankCorrelation, 1.0},
        {flat, flat2, SpearmanRankCorrelation, 0.0},
        {some, {1, 2, 4}, Hamming, 0.3333333432674408},
        {some, {3, 2, 1}, Kendall_tau, 1.0},
        {some, {3, 2, 1}, SpearmanRankCorrelation, 2.0},
        {zero, zero, BrayCurtis, 0.0},
        {{1, 0}, {0, 1}, BrayCurtis, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(between(c.a, c.b, c.type), c.expected) << "type " << c.type << " " << c.a << c.b;

    // With no nonzero coordinate, or no pair of variables to rank, the result is NaN. These cases
    // stay out of the table because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(between(zero, zero, Jaccard)));
    EXPECT_TRUE(std::isnan(between(arma::rowvec{2}, arma::rowvec{5}, Kendall_tau)));
    EXPECT_THROW(between(arma::rowvec{2}, arma::rowvec{5}, SpearmanRankCorrelation), std::logic_error);
}

TEST(Distances, MinkowskiReducesToCityBlockAndEuclidean)
{
    const arma::rowvec a = X.row(0), b = Y.row(1);
    EXPECT_NEAR(between(a, b, Minkowski, 1), between(a, b, CityBlock), 1e-12);
    EXPECT_NEAR(between(a, b, Minkowski, 2), between(a, b, Euclidean), 1e-12);
}

TEST(Distances, StandardisedScaleComesFromTheFirstMatrixOnly)
{
    arma::mat D1, D2;
    const arma::Col<int> labels = {1, 1, 1};
    ASSERT_EQ(pdist2(X, labels, Y, D1, StandardizedEuclidean, 2, 1), VLT::Success);
    // The added row has extreme values, so any share of the second matrix in the scale would
    // change the first two rows. The scale divides by the number of observations: the first column
    // of X, 1, 2 and 0, has variance 2/3.
    const arma::mat farY = arma::join_cols(Y, arma::mat{{100, -50, 300, 7, 1e4}});
    ASSERT_EQ(pdist2(X, labels, farY, D2, StandardizedEuclidean, 2, 1), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(D1, D2.rows(0, 1), "absdiff", 0.0));
}

TEST(Distances, MahalanobisPerClass)
{
    // Reference: tests/reference/distances.py (inverse scatter matrix of each class).
    const arma::mat Xm = {{1, 2}, {2, 1}, {3, 5}, {0, 0}, {4, 4}, {5, 7}, {6, 5}};
    const arma::Col<int> labels = {1, 1, 1, 2, 2, 2, 2};
    const arma::mat Ym = {{2, 2}, {5, 5}};
    // Each column uses the matrix of its own class: the first three class 1, the other four class
    // 2. The scatter matrix is a sum, not divided by the count. Class 1 has 2, 3 and 8.667 as its
    // entries, with determinant 8.333, so from (2, 2) to (1, 2) the distance is sqrt(8.667 /
    // 8.333) = 1.0198.
    const double d2[] = {1.019803902718557, 0.4898979485566357, 1.0198039027185568, 0.43919631261570086,
                         0.43919631261570086, 1.1163301005531536, 1.0012682313276446, 3.1874754901018454,
                         2.135415650406262, 2.039607805437114, 1.0979907815392516, 0.21959815630785043,
                         0.917954026032148, 0.5137697839139085};
    arma::mat D;
    ASSERT_EQ(pdist2(Xm, labels, Ym, D, Mahalanobis, 2, 1), VLT::Success);
    ASSERT_EQ(D.n_rows, 2u);
    ASSERT_EQ(D.n_cols, 7u);
    for (arma::uword l = 0; l < 2; ++l)
        for (arma::uword m = 0; m < 7; ++m)
            EXPECT_NEAR(D(l, m), d2[l * 7 + m], 1e-12) << l << "," << m;

    arma::mat P;
    ASSERT_EQ(pdist(Xm, labels, P, Mahalanobis, 2, 1), VLT::Success);
    // Within class 1: every pair of three points is sqrt(2) apart in its own metric.
    for (arma::uword i = 0; i < 3; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            EXPECT_NEAR(P(i, j), i == j ? 0.0 : std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(P(3, 4), 0.8783926252314017, 1e-12);
    EXPECT_NEAR(P(3, 5), 1.4133159338711252, 1e-12);
    EXPECT_NEAR(P(3, 6), 1.4061142771503636, 1e-12);
    EXPECT_NEAR(P(4, 5), 0.938461858520887, 1e-12);
    EXPECT_NEAR(P(4, 6), 0.6431994898601407, 1e-12);
    EXPECT_NEAR(P(5, 6), 1.3997824341461649, 1e-12);
    EXPECT_TRUE(P.is_symmetric());
    // Pairs from different classes have no common metric and are left at 0, so a zero here does
    // not mean that two observations coincide.
    EXPECT_TRUE(arma::all(arma::vectorise(P.submat(0, 3, 2, 6)) == 0.0));

    // Two observations of two variables cannot form an invertible scatter matrix.
    EXPECT_THROW(pdist(Xm.rows(0, 1), arma::Col<int>{1, 1}, P, Mahalanobis, 2, 1), std::runtime_error);
}

TEST(Distances, InputsThatDoNotFit)
{
    const arma::Col<int> labels = {1, 1, 1};
    arma::mat D = arma::ones(2, 2);
    struct Case { const char* what; VLT::Result result; arma::uword rows, cols; };
    std::vector<Case> cases;
    // Fills D anew before each call, so that the 0 x 0 size checked below can only come from that
    // call and not from the one before it.
    auto run2 = [&](const char* what, const arma::mat& a, const arma::Col<int>& l, const arma::mat& b, int type) {
        D = arma::ones(2, 2);
        const VLT::Result r = pdist2(a, l, b, D, static_cast<Distance_Type>(type), 2, 1);
        cases.push_back({what, r, D.n_rows, D.n_cols});
    };
    auto run = [&](const char* what, const arma::mat& a, const arma::Col<int>& l, int type) {
        D = arma::ones(2, 2);
        const VLT::Result r = pdist(a, l, D, static_cast<Distance_Type>(type), 2, 1);
        cases.push_back({what, r, D.n_rows, D.n_cols});
    };
    run2("short labels", X, arma::Col<int>{1, 1}, Y, 0);
    run2("other variables", X, labels, arma::mat(2, 4, arma::fill::ones), 0);
    run2("empty X", arma::mat(), arma::Col<int>(), Y, 0);
    run2("empty Y", X, labels, arma::mat(0, 5), 0);
    run("short labels", X, arma::Col<int>{1, 1}, 3);
    run("empty", arma::mat(), arma::Col<int>(), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, VLT::BadInput) << c.what;
        EXPECT_EQ(c.rows, 0u) << c.what;
        EXPECT_EQ(c.cols, 0u) << c.what;
    }

    // An unknown type is refused differently from inputs that do not fit: the output keeps its
    // full size, filled with zeros. A caller that ignores the result would read these as
    // distances.
    for (int type : {16, -1}) {
        ASSERT_EQ(pdist2(X, labels, Y, D, static_cast<Distance_Type>(type), 2, 1), VLT::BadInput);
        EXPECT_EQ(D.n_rows, 2u);
        EXPECT_EQ(D.n_cols, 3u);
        EXPECT_TRUE(arma::all(arma::vectorise(D) == 0.0));
        ASSERT_EQ(pdist(X, labels, D, static_cast<Distance_Type>(type), 2, 1), VLT::BadInput);
        EXPECT_EQ(D.n_rows, 3u);
        EXPECT_TRUE(arma::all(arma::vectorise(D) == 0.0));
    }

    // Five observations as rows: labels need five entries.
    const arma::mat five = arma::randu(5, 3);
    EXPECT_EQ(pdist(five, arma::Col<int>(5, arma::fill::ones), D, Euclidean, 2, 1), VLT::Success);
    EXPECT_EQ(D.n_rows, 5u);
    EXPECT_EQ(D.n_cols, 5u);
    // Three labels would match the three columns, so this fails only if the observations are
    // counted along the rows.
    EXPECT_EQ(pdist(five, labels, D, Euclidean, 2, 1), VLT::BadInput);
}

// The form for long runs shares the rows among threads and checks the run's
// flags before each: every element as the plain form gives it, and nothing
// computed once a pause is held and a stop ends it.
TEST(Distances, RowsOnThreadsWithStopAndPause)
{
    arma::arma_rng::set_seed(4);
    const arma::mat A = arma::randn(40, 6), B = arma::randn(25, 6);
    // Two classes of twenty, well above the six variables, so that a scatter matrix formed per
    // class can be inverted.
    arma::Col<int> labels(40);
    for (arma::uword i = 0; i < 40; ++i)
        labels(i) = static_cast<int>(i % 2);
    for (int type = Euclidean; type <= BrayCurtis; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        VLT_VeltraneDLL_Control_Data control;
        arma::mat plain, threaded;
        ASSERT_EQ(pdist2(A, labels, B, plain, static_cast<Distance_Type>(type), 3, 1), VLT::Success);
        ASSERT_EQ(pdist2(A, labels, B, threaded, static_cast<Distance_Type>(type), 3, 1, control), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(plain, threaded, "absdiff", 0.0));
    }

    VLT_VeltraneDLL_Control_Data control;
    control.pause = true;
    // Both counters are read before the second thread and the call start; read later, they could
    // already include this run's hold, and the stopper would wait for another one.
    const unsigned long long held = VLT::gCheckPoints.held.load(), passed = VLT::gCheckPoints.passed.load();
    std::thread stopper([&] {
        // The stop waits until the run is really held. Set earlier, it could end the run before
        // the pause had any effect, and the hold would go untested.
        while (VLT::gCheckPoints.held.load() == held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        control.stop = true;
    });
    arma::mat D(2, 2, arma::fill::ones);
    // An EXPECT and not an ASSERT: returning here would destroy a thread that has not been joined,
    // which ends the program.
    EXPECT_EQ(pdist2(A, labels, B, D, Euclidean, 2, 1, control), VLT::Stopped);
    stopper.join();
    EXPECT_TRUE(D.is_empty());
    // No check point was passed, so no row was begun: the pause stays set and the stop alone ends
    // the hold.
    EXPECT_EQ(VLT::gCheckPoints.passed.load(), passed);
}
