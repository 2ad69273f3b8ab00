/*
 * Checks the search over C and gamma: how the exponent axes are built, how the best cell is
 * picked, and that each grid cell equals a separate cross-validation with the same parameters.
 * Grid rows follow the C exponents and columns the gamma exponents, and the parameter is the base
 * raised to the exponent. Exhaustive loops rebuild the grid cell by cell and must arrive at the
 * same best indices, ties included. The remaining tests cover inputs that do not fit, stops and
 * pauses.
 */
#include "SvmTestData.h"
#include "../core/PauseAtShares.h"

#include "svm/SVMCrossValidation.h"
#include "svm/SVMGridSearch.h"

#include <cmath>
#include <limits>

using namespace VLT;
using namespace VLT::SVM;
using CDataPretreat::Center_Mean;
using CDataPretreat::Scale_Std;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

struct SVMGridSearch : ::testing::Test
{
    svmtest::Data d;
    VLT_VeltraneDLL_Control_Data control;
    // C and gamma are only starting values here; the comparison loops replace both with powers of
    // the base for each cell.
    svm_parameter svcParam = svmtest::param(C_SVC, RBF, 1, 1);
    svm_parameter svrParam = svmtest::param(EPSILON_SVR, RBF, 1, 1, 0.5, 0.05);

    // C exponents -1, 0.5, 2; gamma exponents -3, -2, -1, 0 (base 10).
    Result searchSVC(SVC_GridSearch& g, int base = 10, double cLow = -1, double cHigh = 2)
    {
        // After the base come the C range, the gamma range, the C step 1.5 and the gamma step 1.
        // The default C range of 3 holds two steps, so C takes the three values 0.1, about 3.16
        // and 100, and gamma runs from 0.001 to 1.
        return svcGridSearch(d.X, d.labels, d.ones, svcParam, g, base, cLow, cHigh, -3, 0, 1.5, 1, CV_Custom,
                             CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr);
    }
    Result searchSVR(SVR_GridSearch& g)
    {
        return svrGridSearch(d.X, d.y, d.ones, d.one, svrParam, g, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                             CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr);
    }
};

} // namespace

TEST(SVMGridAxis, ExponentAxes)
{
    struct Case { double low, high, step; arma::vec expected; };
    // The step is adjusted so that the axis ends on the upper bound: 1 / 0.3 holds three whole
    // steps, so the values lie 1/3 apart. From -5 to 15 by 2 there are ten steps and eleven
    // values. Equal or reversed bounds, a step that is not positive and an infinite bound give an
    // empty axis.
    const Case cases[] = {
        {-5, 15, 2, arma::regspace(-5, 2, 15)},
        {0, 1, 0.3, {0, 1.0 / 3, 2.0 / 3, 1}},
        {0, 1, 2, {1}},          // a step wider than the range: the upper bound alone
        {-3, 0, 3, {-3, 0}},
        {1, 1, 1, {}},           // low = high
        {2, 1, 1, {}},
        {0, 1, 0, {}},
        {0, 1, -1, {}},
        {0, std::numeric_limits<double>::infinity(), 1, {}},
    };
    for (const Case& c : cases) {
        const arma::vec axis = detail::exponentAxis(c.low, c.high, c.step);
        // Asserted before the loop, which would otherwise index past the shorter vector.
        ASSERT_EQ(axis.n_elem, c.expected.n_elem) << c.low << " " << c.high << " " << c.step;
        for (arma::uword k = 0; k < axis.n_elem; ++k)
            EXPECT_NEAR(axis(k), c.expected(k), 1e-14);
        if (!axis.is_empty()) {
            // The upper bound must be met exactly, without the rounding that adding up steps can
            // leave.
            EXPECT_EQ(axis(axis.n_elem - 1), c.high);
        }
    }
}

TEST(SVMGridAxis, TiesGoToLowestGammaThenLowestC)
{
    int row = -1, col = -1;
    double v = 0;
    // 3 C rows x 3 gamma columns; the largest value 90 sits at (2, 0), (0, 1) and (1, 1).
    const arma::mat g = {{10, 90, 90}, {20, 90, 5}, {90, 1, 90}};
    // Gamma columns are compared before C rows, so the 90 at (2, 0) wins over the one at (0, 1)
    // despite its higher C.
    ASSERT_TRUE(detail::extremeOf(g, true, row, col, v));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    // The 90 in column 0 now sits in row 1 and again wins over (0, 1).
    const arma::mat h = {{10, 90, 90}, {90, 90, 5}, {3, 1, 3}};
    ASSERT_TRUE(detail::extremeOf(h, true, row, col, v));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    // false asks for the smallest value, as needed for an error such as RMSECV; the 1 at (2, 1) is
    // the only one.
    ASSERT_TRUE(detail::extremeOf(h, false, row, col, v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    // NaN (a failed point) is never chosen.
    const arma::mat n = {{NaN, 50}, {40, NaN}};
    ASSERT_TRUE(detail::extremeOf(n, true, row, col, v));
    EXPECT_EQ(v, 50);
    // With NaN in each cell there is no best point, and the return value has to say so.
    EXPECT_FALSE(detail::extremeOf(arma::mat(2, 2, arma::fill::value(NaN)), true, row, col, v));
}

// Every point equals a cross-validation at that C and gamma; the best point
// is the one an exhaustive loop finds.
TEST_F(SVMGridSearch, SVCEqualsExhaustiveCrossValidation)
{
    SVC_GridSearch g;
    ASSERT_EQ(searchSVC(g), Success);
    ASSERT_EQ(g.scoreGrid.n_rows, 3u);
    ASSERT_EQ(g.scoreGrid.n_cols, 4u);
    EXPECT_TRUE(arma::approx_equal(g.cExponents, arma::vec{-1, 0.5, 2}, "absdiff", 1e-14));
    // Below the lowest possible accuracy of 0 percent, so the first cell is always taken.
    double best = -1;
    int bi = -1, bj = -1;
    // 2.0 is used as the mean of the class labels, so this sum is right only for test data whose
    // labels average to 2.
    const double sst = arma::accu(arma::square(d.labels - 2.0));
    // Gamma runs in the outer loop and C in the inner one, and only a strictly better score
    // replaces the best. A tie thus keeps the lowest gamma and then the lowest C, the same order
    // as in extremeOf.
    for (arma::uword j = 0; j < 4; ++j)
        for (arma::uword i = 0; i < 3; ++i) {
            svm_parameter p = svcParam;
            p.C = std::pow(10.0, g.cExponents(i));
            p.gamma = std::pow(10.0, g.gammaExponents(j));
            SVC_CV cv;
            ASSERT_EQ(svcCV(d.X, d.labels, d.ones, p, cv, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex, Center_Mean,
                            Scale_Std, control, nullptr, nullptr),
                      Success);
            // The accuracies are compared exactly, so the search must predict the same class as
            // svcCV for as many samples in each cell.
            EXPECT_EQ(g.scoreGrid(i, j), cv.AccuracyCV) << i << "," << j;
            // The second grid treats class labels as numbers: predicting 3 for a sample of class 1
            // adds 4 to the squared error, predicting 2 adds only 1.
            EXPECT_NEAR(g.scoreGrid2(i, j), 1.0 - arma::accu(arma::square(cv.YPredictedCV - d.labels)) / sst, 1e-12);
            if (cv.AccuracyCV > best) {
                best = cv.AccuracyCV;
                bi = static_cast<int>(i);
                bj = static_cast<int>(j);
            }
        }
    EXPECT_EQ(g.bestCIndex, bi);
    EXPECT_EQ(g.bestGammaIndex, bj);
    EXPECT_EQ(g.bestScore, best);
    // The best second score is the maximum of its own grid and may lie in another cell than
    // bestCIndex and bestGammaIndex.
    EXPECT_EQ(g.bestScore2, g.scoreGrid2.max());

    // The second variant must give the same first grid and best point, but leaves scoreGrid2
    // empty.
    SVC_GridSearch g2;
    ASSERT_EQ(svcGridSearch2(d.X, d.labels, d.ones, svcParam, g2, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                             CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr),
              Success);
    EXPECT_TRUE(arma::approx_equal(g2.scoreGrid, g.scoreGrid, "absdiff", 0.0));
    EXPECT_TRUE(g2.scoreGrid2.is_empty());
    EXPECT_EQ(g2.bestCIndex, bi);
    EXPECT_EQ(g2.bestGammaIndex, bj);
}

TEST_F(SVMGridSearch, SVREqualsExhaustiveCrossValidation)
{
    SVR_GridSearch g;
    ASSERT_EQ(searchSVR(g), Success);
    // A smaller RMSECV is better, so the search for the best starts from infinity.
    double best = std::numeric_limits<double>::infinity();
    int bi = -1, bj = -1;
    for (arma::uword j = 0; j < g.gammaExponents.n_elem; ++j)
        for (arma::uword i = 0; i < g.cExponents.n_elem; ++i) {
            svm_parameter p = svrParam;
            p.C = std::pow(10.0, g.cExponents(i));
            p.gamma = std::pow(10.0, g.gammaExponents(j));
            SVR_CV cv;
            ASSERT_EQ(svrCV(d.X, d.y, d.ones, d.one, p, cv, CV_Custom, CV_Y_Original, 4, 1, d.cvIndex,
                            Center_Mean, Scale_Std, control, nullptr, nullptr),
                      Success);
            // These scores are sums of real numbers whose rounding may differ between the two
            // routes, hence a small tolerance in place of the exact match used for accuracy.
            EXPECT_NEAR(g.scoreGrid(i, j), cv.RMSECV, 1e-12);
            EXPECT_NEAR(g.scoreGrid2(i, j), cv.Q2, 1e-12);
            if (cv.RMSECV < best) {
                best = cv.RMSECV;
                bi = static_cast<int>(i);
                bj = static_cast<int>(j);
            }
        }
    // The smallest RMSE and the largest Q2 come from the same PRESS.
    EXPECT_EQ(g.bestCIndex, bi);
    EXPECT_EQ(g.bestGammaIndex, bj);
    EXPECT_NEAR(g.bestScore, best, 1e-12);
    EXPECT_EQ(g.bestScore2, g.scoreGrid2.max());

    SVR_GridSearch g2;
    ASSERT_EQ(svrGridSearch2(d.X, d.y, d.ones, d.one, svrParam, g2, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                             CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr),
              Success);
    EXPECT_TRUE(arma::approx_equal(g2.scoreGrid, g.scoreGrid, "absdiff", 1e-12));
    EXPECT_EQ(g2.bestCIndex, bi);
    EXPECT_EQ(g2.bestGammaIndex, bj);
}

TEST_F(SVMGridSearch, InputsThatDoNotFit)
{
    SVC_GridSearch g;
    // A base has to be positive: 0 to the power -1 is infinite, and a negative base has no real
    // value at the exponent 0.5.
    EXPECT_EQ(searchSVC(g, 0), BadInput);
    EXPECT_EQ(searchSVC(g, -10), BadInput);
    // Equal bounds give an empty C axis, so there is no grid to search.
    EXPECT_EQ(searchSVC(g, 10, 1, 1), BadInput);
    EXPECT_TRUE(g.scoreGrid.is_empty());
    // Zeros throughout put all 48 samples in one fold, leaving nothing to train on.
    EXPECT_EQ(svcGridSearch(d.X, d.labels, d.ones, svcParam, g, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                            CV_Y_Original, 4, 1, arma::Col<unsigned int>(48, arma::fill::zeros), Center_Mean,
                            Scale_Std, control, nullptr, nullptr),
              BadInput);
    // libsvm accepts nu only up to 1. The whole search is refused with BadInput, instead of
    // returning a grid of failed points.
    svm_parameter badNu = svmtest::param(NU_SVC, RBF, 1, 1, 2.0);
    EXPECT_EQ(svcGridSearch2(d.X, d.labels, d.ones, badNu, g, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom, CV_Y_Original, 4,
                             1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr),
              BadInput);
    SVR_GridSearch r;
    // One entry too many for the single response column.
    EXPECT_EQ(svrGridSearch(d.X, d.y, d.ones, arma::rowvec{1, 1}, svrParam, r, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                            CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr),
              BadInput);
}

TEST_F(SVMGridSearch, StopEndsTheSearch)
{
    // The flag is up before the search begins, so not even a first cell may appear in the record.
    // The regression search below runs under the same control and must stop as well.
    control.stop = true;
    SVC_GridSearch g;
    EXPECT_EQ(searchSVC(g), Stopped);
    EXPECT_TRUE(g.scoreGrid.is_empty());
    SVR_GridSearch r;
    EXPECT_EQ(svrGridSearch2(d.X, d.y, d.ones, d.one, svrParam, r, 10, -1, 2, -3, 0, 1.5, 1, CV_Custom,
                             CV_Y_Original, 4, 1, d.cvIndex, Center_Mean, Scale_Std, control, nullptr, nullptr),
              Stopped);
}

// A pause asked at any point of a search (the folds' kernels, the pairs, a
// training's solver) holds at the next check point and the search then ends
// with the same grid; a stop there ends it as stopped with an empty record.
TEST(SVMGridSearchPause, PauseAtAnyPointIsHeldAndStopEndsTheSearch)
{
    arma::arma_rng::set_seed(41);
    const arma::mat X = arma::randn(300, 12);
    // The tiny offset turns a sum of exactly zero into a positive one, since arma::sign(0) would
    // add a third class.
    const arma::mat labels = arma::sign(X.col(0) + 0.3 * X.col(1) + 0.2 * arma::randn(300) + 1e-9);
    arma::Col<unsigned int> folds(300);
    // Samples are dealt out in turn, which gives five folds of 60.
    for (arma::uword i = 0; i < 300; ++i)
        folds(i) = static_cast<unsigned int>(i % 5);
    const svm_parameter param = svmtest::param(C_SVC, RBF, 1, 1);
    const arma::rowvec ones(12, arma::fill::ones);
    const auto search = [&](const VLT_VeltraneDLL_Control_Data& c, SVC_GridSearch& g) {
        // Base 2 with C exponents -2 to 6 and gamma exponents -8 to 0, both in steps of 2, gives 5
        // x 5 = 25 pairs. Over five folds that makes 125 trainings, which leaves many places for a
        // pause to land.
        return svcGridSearch(X, labels, ones, param, g, 2, -2, 6, -8, 0, 2, 2, CV_Custom, CV_Y_Original, 5, 1, folds,
                             Center_Mean, Scale_Std, c, nullptr, nullptr);
    };
    VLT_VeltraneDLL_Control_Data quiet;
    // The grid of an undisturbed run, against which the held runs are compared.
    SVC_GridSearch plain;
    ASSERT_EQ(search(quiet, plain), Success);
    expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
        // A new record for each call, so that a grid left by an earlier run cannot pass for the
        // result of this one.
        SVC_GridSearch g;
        const Result result = search(control, g);
        // A run that was only paused must reproduce the grid exactly. With a result other than
        // Success, no partly filled grid may be left behind.
        if (result == Success)
            EXPECT_TRUE(arma::approx_equal(g.scoreGrid, plain.scoreGrid, "absdiff", 0.0));
        else
            EXPECT_TRUE(g.scoreGrid.is_empty());
        return result;
    }));
}
