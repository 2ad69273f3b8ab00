/*
 * Checks the functions that fit a slope and a bias between two sets of predictions, or between
 * predictions and known responses. Each pair is compared with a second calculation of the same
 * line from the eigenvectors of a scatter matrix. Small hand-made PLS, PCR, PLS2, MLR and OPLS
 * records supply coefficients, so no calibration is run and the predictions can be recomputed in
 * the test. Seeded master and slave matrices provide the samples. Misfit cases check the result
 * code and that the output list stays empty.
 */
#include "transfer/SlopeBias.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::SlopeBias;

namespace {

// The total least squares line of a on b from the principal axis of the 2 x 2
// scatter of (b, a): an eigenvector formula, independent of the kernel's.
SBData principalAxis(const arma::vec& a, const arma::vec& b)
{
    // b is the first column and a the second, so the slope below reads as the change of a per unit
    // of b.
    const arma::mat centred = arma::join_rows(b - arma::mean(b), a - arma::mean(a));
    arma::vec values;
    arma::mat vectors;
    arma::eig_sym(values, vectors, centred.t() * centred);
    const arma::vec axis = vectors.col(1);  // largest eigenvalue
    // An eigenvector is defined only up to its sign; the ratio of its components removes that
    // ambiguity.
    const double slope = axis(1) / axis(0);
    // The line passes through both means, which fixes the bias once the slope is known.
    return {slope, arma::mean(a) - slope * arma::mean(b)};
}

// A tolerance of 0 demands equal numbers; it is used where two calls must run the same arithmetic
// or where a pair must stay untouched.
void expectPair(const SBData& got, const SBData& want, double tol = 1e-10)
{
    EXPECT_NEAR(got.slope, want.slope, tol);
    EXPECT_NEAR(got.bias, want.bias, tol);
}

// A one-response record of two components on three variables.
VLT::PLS1::PLS1_Model smallPLS()
{
    VLT::PLS1::PLS1_Model m;
    m.MaxPC = 2;
    // Row k belongs to k + 1 components and holds three coefficients followed by the intercept.
    // With one component, the prediction is 0.5 x1 - x2 + 2 x3 + 0.3.
    m.regcoef_original_all = {{0.5, -1.0, 2.0, 0.3}, {1.5, 0.25, -0.5, -0.2}};
    return m;
}

struct Data
{
    arma::mat master, slave;
    Data()
    {
        // Seeding inside the constructor gives each test the same matrices whatever ran before it.
        // The master is drawn first and the noise second; swapping the draws would change the
        // numbers.
        arma::arma_rng::set_seed(40);
        master = arma::randu(10, 3);
        // The slave follows the master with a gain of 1.1, an offset of 0.02 and noise below 0.01,
        // so the fitted pairs are neither the identity nor an exact line.
        slave = 1.1 * master + 0.02 + 0.01 * arma::randu(10, 3);
    }
};

} // namespace

TEST(SlopeBias, FitIsTheOrthogonalLine)
{
    const arma::vec a = {1, 2, 4, 7, 11};
    SBData pair;
    // The pair maps the second argument onto the first: with b = 2a + 3, a = 0.5b - 1.5. Swapping
    // the arguments would give (2, 3).
    ASSERT_EQ(fitSlopeBias(a, 2 * a + 3, pair), VLT::Success);
    expectPair(pair, {0.5, -1.5}, 1e-12);
    ASSERT_EQ(fitSlopeBias(a, a, pair), VLT::Success);
    expectPair(pair, {1, 0}, 1e-12);
    const arma::vec noisy = {1.2, 1.9, 4.3, 6.6, 11.4};
    ASSERT_EQ(fitSlopeBias(a, noisy, pair), VLT::Success);
    expectPair(pair, principalAxis(a, noisy));
    // A constant prediction has no direction: the slope is not finite.
    ASSERT_EQ(fitSlopeBias(a, arma::vec(5, arma::fill::value(2.0)), pair), VLT::Success);
    // The call still reports Success in this case, so a caller that needs a usable pair has to
    // test the slope itself.
    EXPECT_FALSE(std::isfinite(pair.slope));
    // Starts from recognisable values to show that a length misfit, five against two, leaves the
    // caller's pair as it was.
    SBData kept{2, -1};
    EXPECT_EQ(fitSlopeBias(a, arma::vec{1, 2}, kept), VLT::BadInput);
    expectPair(kept, {2, -1}, 0);
}

TEST(SlopeBias, PretreatmentAndPredictionHelpers)
{
    const arma::mat x = {{1, 2}, {3, 4}};
    // The three rows are weight, centre and scale, applied in that order. For the first sample, 1
    // x 2 - 1 = 1 and (2 x 1 - 1) / 3 = 1/3; centring before weighting would give 0 for the first
    // value.
    const arma::mat p = applyModelPretreatment(x, arma::rowvec{2, 1}, arma::rowvec{1, 1}, arma::rowvec{1, 3});
    EXPECT_TRUE(arma::approx_equal(p, arma::mat{{1, 1.0 / 3}, {5, 1}}, "absdiff", 1e-15));
    // The last coefficient is the intercept: 1 - 2 + 10 = 9 and 3 - 4 + 10 = 9.
    EXPECT_TRUE(arma::approx_equal(predictWithInterceptLast(x, arma::vec{1, -1, 10}), arma::vec{9, 9}, "absdiff", 0.0));

    VLT::MLR::MLR_Model mlr;
    mlr.xWeights = {1, 1};
    mlr.xCent = {0, 0};
    mlr.xScale = {1, 1};
    mlr.Intercept = true;
    // With Intercept set, the constant comes first in the row, unlike in the helper above, where
    // it comes last.
    mlr.BetaCoefficients = {{0.5, 2, 0}};  // 0.5 + 2 x1
    EXPECT_TRUE(arma::approx_equal(predictMLR(x, mlr), arma::mat(arma::vec{2.5, 6.5}), "absdiff", 1e-15));
    mlr.Intercept = false;
    mlr.BetaCoefficients = {{2, 0}};
    // Without an intercept column the constant comes from yCent, so both forms give 0.5 + 2 x 1 =
    // 2.5 and 0.5 + 2 x 3 = 6.5.
    mlr.yCent = {0.5};
    EXPECT_TRUE(arma::approx_equal(predictMLR(x, mlr), arma::mat(arma::vec{2.5, 6.5}), "absdiff", 1e-15));
    // A width that does not match the model yields an empty matrix instead of a result code, so
    // callers have to test for emptiness.
    EXPECT_TRUE(predictMLR(x.col(0), mlr).is_empty());
    EXPECT_TRUE(predictMLR(arma::mat(2, 3, arma::fill::ones), mlr).is_empty());
}

TEST(SlopeBias, CoefficientPathKernels)
{
    const Data d;
    const VLT::PLS1::PLS1_Model pls = smallPLS();
    SBList pairs;
    ASSERT_EQ(fitSB_PLS_MasterSlave(pairs, pls, d.master, d.slave), VLT::Success);
    ASSERT_EQ(pairs.size(), 2u);
    for (arma::uword k = 0; k < 2; ++k) {
        const arma::vec b = pls.regcoef_original_all.row(k).t();
        // Recomputes the predictions from the raw samples: three coefficients, then the intercept
        // in position 3.
        const arma::vec ym = d.master * b.head(3) + b(3), ys = d.slave * b.head(3) + b(3);
        // The master predictions are the target and the slave predictions the argument, so a pair
        // turns slave results into master results.
        expectPair(pairs[k], principalAxis(ym, ys));
    }
    // A second call appends.
    ASSERT_EQ(fitSB_PLS_MasterSlave(pairs, pls, d.master, d.slave), VLT::Success);
    // The list is not cleared on entry. A caller that reuses it must empty it first, or pair k no
    // longer sits at position k.
    EXPECT_EQ(pairs.size(), 4u);

    VLT::PCR1::PCR1_Model pcr;
    pcr.MaxPC = pls.MaxPC;
    pcr.regcoef_original_all = pls.regcoef_original_all;
    SBList pcrPairs;
    ASSERT_EQ(fitSB_PCR_MasterSlave(pcrPairs, pcr, d.master, d.slave), VLT::Success);
    // The PCR record carries the same coefficients as the PLS one, so both paths must produce the
    // same numbers, not merely close ones.
    expectPair(pcrPairs[1], pairs[1], 0);

    const arma::vec y = arma::linspace(80, 90, 10);
    SBList yPairs;
    ASSERT_EQ(fitSB_PLS_SlaveY(yPairs, pls, y, d.slave), VLT::Success);
    const arma::vec b = pls.regcoef_original_all.row(1).t();
    // Here the known responses take the place of the master predictions; the slave side is
    // unchanged.
    expectPair(yPairs[1], principalAxis(y, d.slave * b.head(3) + b(3)));
    SBList pcrY;
    ASSERT_EQ(fitSB_PCR_SlaveY(pcrY, pcr, y, d.slave), VLT::Success);
    EXPECT_EQ(pcrY.size(), 2u);
}

TEST(SlopeBias, SizeMisfitsTable)
{
    const Data d;
    const VLT::PLS1::PLS1_Model pls = smallPLS();
    VLT::PCR1::PCR1_Model pcr;
    pcr.MaxPC = 2;
    pcr.regcoef_original_all = pls.regcoef_original_all;
    // Each matrix breaks one size: two columns or one instead of three, and nine rows instead of
    // ten.
    const arma::mat narrow = d.slave.cols(0, 1), single = d.slave.col(0), fewRows = d.slave.rows(0, 8);
    const arma::vec y = arma::linspace(1, 10, 10);
    struct Case
    {
        const char* what;
        // One signature covers all kernels. The lambdas below capture nothing, which lets them
        // convert to this plain function pointer, and each ignores the arguments its kernel does
        // not need.
        VLT::Result (*run)(SBList&, const VLT::PLS1::PLS1_Model&, const VLT::PCR1::PCR1_Model&, const Data&,
                      const arma::mat&, const arma::vec&);
        // The table stores addresses only, so the matrices and vectors it points to must outlive
        // the loop.
        const arma::mat* slave;
        const arma::vec* y;
    };
    auto plsMS = [](SBList& o, const VLT::PLS1::PLS1_Model& m, const VLT::PCR1::PCR1_Model&, const Data& dd,
                    const arma::mat& s, const arma::vec&) { return fitSB_PLS_MasterSlave(o, m, dd.master, s); };
    auto pcrMS = [](SBList& o, const VLT::PLS1::PLS1_Model&, const VLT::PCR1::PCR1_Model& m, const Data& dd,
                    const arma::mat& s, const arma::vec&) { return fitSB_PCR_MasterSlave(o, m, dd.master, s); };
    auto plsY = [](SBList& o, const VLT::PLS1::PLS1_Model& m, const VLT::PCR1::PCR1_Model&, const Data&,
                   const arma::mat& s, const arma::vec& yy) { return fitSB_PLS_SlaveY(o, m, yy, s); };
    const arma::vec shortY = y.head(9), noY;
    const Case cases[] = {
        {"PLS narrower slave", plsMS, &narrow, &y},  {"PCR narrower slave", pcrMS, &narrow, &y},
        {"PLS single column", plsMS, &single, &y},   {"PLS fewer rows", plsMS, &fewRows, &y},
        {"PLS/Y single column", plsY, &single, &y},  {"PLS/Y short y", plsY, &d.slave, &shortY},
        {"PLS/Y empty y", plsY, &d.slave, &noY},     {"PLS/Y narrower slave", plsY, &narrow, &y},
    };
    for (const Case& c : cases) {
        SBList pairs;
        EXPECT_EQ(c.run(pairs, pls, pcr, d, *c.slave, *c.y), VLT::BadInput) << c.what;
        // The checks must come before the first append: a rejected call may not leave part of a
        // list behind.
        EXPECT_TRUE(pairs.empty()) << c.what;
    }
    SBList pairs;
    VLT::PLS1::PLS1_Model none = smallPLS();
    // MaxPC alone sets the number of pairs. The record still holds two coefficient rows, yet
    // nothing is fitted and the call succeeds.
    none.MaxPC = 0;
    EXPECT_EQ(fitSB_PLS_MasterSlave(pairs, none, d.master, d.slave), VLT::Success);
    EXPECT_TRUE(pairs.empty());
}

TEST(SlopeBias, ResponseKernels)
{
    const Data d;
    // PLS2 with two responses and two components; slice k-1 holds one row per response.
    VLT::PLS2::PLS2_Model pls2;
    pls2.MaxPC = 2;
    pls2.yCent = {0, 0};
    // The dimensions are responses x (variables + intercept) x component counts, hence 2 x 4 x 2.
    pls2.regcoef_original_all.set_size(2, 4, 2);
    pls2.regcoef_original_all.slice(0) = {{0.5, -1.0, 2.0, 0.3}, {1, 1, 1, 0}};
    pls2.regcoef_original_all.slice(1) = {{1.5, 0.25, -0.5, -0.2}, {-1, 2, 0.5, 1}};
    SBTable table;
    ASSERT_EQ(fitSB_PLS2_MasterSlave(table, pls2, d.master, d.slave), VLT::Success);
    ASSERT_EQ(table.size(), 2u);
    ASSERT_EQ(table[1].size(), 2u);
    // The table is indexed first by component count and then by response: table[1][1] uses the
    // second slice and its second row, (-1, 2, 0.5) with intercept 1.
    const arma::vec b = pls2.regcoef_original_all.slice(1).row(1).t();
    expectPair(table[1][1], principalAxis(d.master * b.head(3) + b(3), d.slave * b.head(3) + b(3)));
    // Widths are not compared; the coefficient length is.
    SBTable bad;
    EXPECT_EQ(fitSB_PLS2_MasterSlave(bad, pls2, d.master, d.slave.cols(0, 1)), VLT::BadInput);
    EXPECT_TRUE(bad.empty());
    const arma::mat y = arma::join_rows(arma::linspace(1, 10, 10), arma::linspace(5, 0, 10));
    SBTable yTable;
    ASSERT_EQ(fitSB_PLS2_SlaveY(yTable, pls2, y, d.slave), VLT::Success);
    expectPair(yTable[1][1], principalAxis(y.col(1), d.slave * b.head(3) + b(3)));

    // MLR: one pair per response.
    VLT::MLR::MLR_Model mlr;
    // Unit weights, zero centres and unit scales make the pretreatment an identity, so the
    // expected predictions can be written directly from the raw columns.
    mlr.xWeights = arma::ones(1, 3);
    mlr.xCent = arma::zeros(1, 3);
    mlr.xScale = arma::ones(1, 3);
    mlr.yCent = {1, 2, 3};
    mlr.BetaCoefficients = {{1, 0, 0}, {0, 2, 0}, {0.5, 0.5, 0.5}};
    SBList pairs;
    ASSERT_EQ(fitSB_MLR_MasterSlave(pairs, mlr, d.master, d.slave), VLT::Success);
    ASSERT_EQ(pairs.size(), 3u);
    // The second response is 2 times the second variable plus its yCent of 2, on both instruments.
    expectPair(pairs[1], principalAxis(2 * d.master.col(1) + 2, 2 * d.slave.col(1) + 2));
    SBList none;
    EXPECT_EQ(fitSB_MLR_MasterSlave(none, mlr, d.master.cols(0, 1), d.slave.cols(0, 1)), VLT::BadInput);
    // The same width misfit has two codes: BadInput from the master/slave form above, Failed from
    // this one. Neither appends a pair.
    EXPECT_EQ(fitSB_MLR_SlaveY(none, mlr, arma::randu(10, 3), d.slave.cols(0, 1)), VLT::Failed);
    EXPECT_TRUE(none.empty());
    // Exact predictions of the targets give the identity pair.
    SBList exact;
    ASSERT_EQ(fitSB_MLR_SlaveY(exact, mlr, predictMLR(d.slave, mlr), d.slave), VLT::Success);
    expectPair(exact[2], {1, 0}, 1e-12);
}

TEST(SlopeBias, OPLSKernels)
{
    const Data d;
    VLT::PLS1::OPLS1_Model m;
    m.MaxPC = 2;
    m.xWeights = arma::ones(1, 3);
    m.xCent = {0.5, 0.5, 0.5};
    m.xScale = arma::ones(1, 3);
    m.yCent = {10};
    m.xLoadings = arma::zeros(3, 3);
    // The row index of Wstar, like that of yLoadings, is the number of orthogonal components
    // already removed, from 0 to MaxPC; Wortho and Portho have one row per removed component.
    m.Wstar = {{1, 0, 0}, {0.5, 0.5, 0}, {0.2, 0.3, 0.5}};
    m.yLoadings = arma::mat(arma::vec{1, 2, 3});
    m.Wortho = {{0, 1, 0}, {0, 0, 1}};
    m.Portho = {{0.1, 0.9, 0}, {0, 0.2, 0.8}};
    m.yResiduals.zeros(10, 1, 3);

    // The prediction steps by hand on one sample.
    const arma::mat x = {{1.5, 2.5, 0.5}};
    const arma::cube yHat = predictOPLS(x, m, 2);
    // The sample minus its centre of 0.5: (1.5, 2.5, 0.5) becomes (1, 2, 0).
    arma::rowvec x0 = {1, 2, 0};
    EXPECT_NEAR(yHat(0, 0, 0), 10 + 1 * 1.0, 1e-12);
    const double to1 = 2.0;  // x0 . (0 1 0)
    // Removing the first orthogonal component gives (1, 2, 0) - 2 x (0.1, 0.9, 0) = (0.8, 0.2, 0),
    // and the prediction 10 + 2 x 0.5 = 11.
    const arma::rowvec x1 = x0 - to1 * arma::rowvec{0.1, 0.9, 0};
    EXPECT_NEAR(yHat(0, 0, 1), 10 + 2 * arma::dot(x1, arma::rowvec{0.5, 0.5, 0}), 1e-12);
    // The second orthogonal score is taken from the already deflated x1, not from x0. It is 0
    // here, so x2 stays (0.8, 0.2, 0) and the prediction is 10 + 3 x 0.22 = 10.66.
    const double to2 = x1(2);
    const arma::rowvec x2 = x1 - to2 * arma::rowvec{0, 0.2, 0.8};
    EXPECT_NEAR(yHat(0, 0, 2), 10 + 3 * arma::dot(x2, arma::rowvec{0.2, 0.3, 0.5}), 1e-12);

    SBList pairs;
    ASSERT_EQ(fitSB_OPLS_MasterSlave(pairs, m, d.master, d.slave), VLT::Success);
    // Two orthogonal components give three pairs, because the step without any removed component
    // has its own.
    ASSERT_EQ(pairs.size(), 3u);
    const arma::cube ym = predictOPLS(d.master, m, 2), ys = predictOPLS(d.slave, m, 2);
    expectPair(pairs[2], principalAxis(arma::vectorise(ym.slice(2)), arma::vectorise(ys.slice(2))));
    const arma::vec y = arma::linspace(1, 10, 10);
    SBList yPairs;
    ASSERT_EQ(fitSB_OPLS_SlaveY(yPairs, m, y, d.slave), VLT::Success);
    EXPECT_EQ(yPairs.size(), 3u);
    SBList none;
    // Changes the shared record, so it has to follow the checks that need two components. With
    // none, the master/slave form refuses, while the form against y still fits the one pair of
    // step 0.
    m.MaxPC = 0;
    EXPECT_EQ(fitSB_OPLS_MasterSlave(none, m, d.master, d.slave), VLT::BadInput);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(fitSB_OPLS_SlaveY(none, m, y, d.slave), VLT::Success);
    EXPECT_EQ(none.size(), 1u);
}
