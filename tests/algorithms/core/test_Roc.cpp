/*
 * Checks the counting of hits by sign, the trapezoid area and the ROC curve that brings them
 * together. Curve rows hold specificity first and sensitivity second, one row per threshold from
 * lowest to highest. Small cases are compared with tables made by hand; the last test recomputes
 * each row of larger random curves through the sign counts, so the two routines have to agree
 * exactly.
 */
#include "core/Roc.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace VLT::Gfun;

TEST(ClassificationRates, CountsBySign)
{
    struct Case { arma::mat predicted, reference; double sensitivity, specificity, accuracy; };
    const Case cases[] = {
        {{1, 1, -1, -1}, {1, -1, 1, -1}, 0.5, 0.5, 0.5},
        {{0.3, 0.0, -2, 5}, {1, 1, -1, -1}, 0.5, 0.5, 0.5},  // 0.3 is a positive call, 0 a negative one
        {{7, -1, 0.1, -3, 2}, {4, 4, 0.5, -1, -6}, static_cast<float>(2) / 3, 0.5, 0.6f},
    };
    // In the third case two of three positives are found, one of two negatives is kept and three
    // of five calls are right: 2/3, 0.5 and 0.6. The expected values are float quotients widened
    // to double, which is why exact comparison works.
    for (const Case& c : cases) {
        double se = 0, sp = 0, acc = 0;
        sesp(c.predicted, c.reference, se, sp, acc);
        EXPECT_EQ(se, c.sensitivity);
        EXPECT_EQ(sp, c.specificity);
        EXPECT_EQ(acc, c.accuracy);
    }
    // Rates are single-precision quotients.
    double se = 0, sp = 0, acc = 0;
    sesp(arma::mat{1, 1, -1}, arma::mat{1, 1, 1}, se, sp, acc);
    EXPECT_EQ(se, 0.6666666865348816);
    // Without a negative in the reference, specificity is 0/0 and comes out as NaN, not 0 or 1.
    EXPECT_TRUE(std::isnan(sp));

    sesp(arma::mat{1, -1}, arma::mat{-1, -1}, se, sp, acc);
    EXPECT_TRUE(std::isnan(se));
    EXPECT_EQ(sp, 0.5);

    EXPECT_THROW(sesp(arma::mat{1}, arma::mat{1, -1}, se, sp, acc), std::logic_error);
}

TEST(ClassificationRates, TrapezoidRule)
{
    EXPECT_DOUBLE_EQ(trapz(arma::vec{0, 1, 2}, arma::vec{0, 1, 0}), 1.0);
    // The area is signed: falling x values turn it negative.
    EXPECT_DOUBLE_EQ(trapz(arma::vec{2, 1, 0}, arma::vec{0, 1, 0}), -1.0);
    EXPECT_DOUBLE_EQ(trapz(arma::vec{0, 0.5, 2}, arma::vec{1, 3, 3}), 0.5 * 2 + 1.5 * 3);
    // Different lengths give 0 without an exception, whereas a single point throws.
    EXPECT_EQ(trapz(arma::vec{0, 1, 2}, arma::vec{0, 1}), 0.0);
    EXPECT_THROW(trapz(arma::vec{1}, arma::vec{1}), std::logic_error);
}

TEST(RocCurve, PerfectSeparationHasAreaOne)
{
    arma::mat roc;
    double se = 0, sp = 0, acc = 0, auc = 0;
    roccurve(arma::mat{0.9, 1.2, 1.8, 2.1}.t(), arma::mat{1, 1, 2, 2}.t(), roc, se, sp, acc, auc);
    // Halfway between codes 1 and 2 is 1.5, so the scores become -0.6, -0.3, 0.3, 0.6. The lowest
    // threshold calls everything positive (0, 1), the two inner ones separate the classes (1, 1),
    // and the highest calls nothing positive (1, 0).
    const arma::mat expected = {{0, 1}, {1, 1}, {1, 1}, {1, 0}};
    ASSERT_EQ(roc.n_rows, 4u);
    ASSERT_EQ(roc.n_cols, 2u);
    EXPECT_TRUE(arma::approx_equal(roc, expected, "absdiff", 0.0));
    EXPECT_EQ(auc, 1.0);
    EXPECT_EQ(se, 1.0);
    EXPECT_EQ(sp, 1.0);
    EXPECT_EQ(acc, 1.0);
}

TEST(RocCurve, OverlappingClassesByHand)
{
    // Shifted scores -0.6, 0.3 (class 1) and -0.3, 0.6 (class 2); the two inner
    // thresholds call 0.3 and 0.6 positive: one hit and one false alarm.
    arma::mat roc;
    double se = 0, sp = 0, acc = 0, auc = 0;
    roccurve(arma::mat{0.9, 1.8, 1.2, 2.1}.t(), arma::mat{1, 1, 2, 2}.t(), roc, se, sp, acc, auc);
    const arma::mat expected = {{0, 1}, {0.5, 0.5}, {0.5, 0.5}, {1, 0}};
    EXPECT_TRUE(arma::approx_equal(roc, expected, "absdiff", 0.0));
    // The curve runs along the diagonal: 0.375 + 0 + 0.125 = 0.5.
    EXPECT_DOUBLE_EQ(auc, 0.5);
    EXPECT_EQ(se, 0.5);
    EXPECT_EQ(sp, 0.5);
    EXPECT_EQ(acc, 0.5);
}

TEST(RocCurve, RowInputGivesTheSameCurveAsAColumn)
{
    arma::mat rocColumn, rocRow;
    double se = 0, sp = 0, acc = 0, aucColumn = 0, aucRow = 0;
    const arma::mat scores = {0.9, 1.8, 1.2, 2.1, 0.2, 2.5};
    const arma::mat codes = {-1, -1, 1, 1, -1, 1};
    roccurve(scores.t(), codes.t(), rocColumn, se, sp, acc, aucColumn);
    roccurve(scores, codes, rocRow, se, sp, acc, aucRow);
    // One threshold per sample; a row read as a single sample would fail here.
    ASSERT_EQ(rocRow.n_rows, 6u);
    EXPECT_TRUE(arma::approx_equal(rocRow, rocColumn, "absdiff", 0.0));
    EXPECT_EQ(aucRow, aucColumn);
}

TEST(RocCurve, ThresholdCountIsCappedAt128)
{
    // One size on each side of the cap: 50 samples give 50 rows, 200 give 128.
    for (arma::uword n : {50u, 200u}) {
        arma::mat scores(n, 1), codes(n, 1);
        for (arma::uword i = 0; i < n; ++i) {
            codes(i) = (i % 2) ? 1.0 : 0.0;
            // The added slope breaks ties but stays below 0.2, so the classes remain a full step
            // apart and the area is 1.
            scores(i) = codes(i) + 0.001 * i;
        }
        arma::mat roc;
        double se = 0, sp = 0, acc = 0, auc = 0;
        roccurve(scores, codes, roc, se, sp, acc, auc);
        EXPECT_EQ(roc.n_rows, std::min<arma::uword>(n, 128));
        EXPECT_DOUBLE_EQ(auc, 1.0);
        // Specificity rises and sensitivity falls along the thresholds.
        EXPECT_EQ(roc(0, 0), 0.0);
        // The last threshold lies above the highest score, so nothing is called positive.
        EXPECT_EQ(roc(roc.n_rows - 1, 1), 0.0);
    }
}

TEST(RocCurve, UnusableInputsThrow)
{
    arma::mat roc;
    double se = 0, sp = 0, acc = 0, auc = 0;
    // A NaN among the codes is refused, while a NaN score is accepted, as the next test shows.
    EXPECT_THROW(roccurve(arma::mat{1, 2}, arma::mat{1, arma::datum::nan}, roc, se, sp, acc, auc), std::logic_error);
    EXPECT_THROW(roccurve(arma::mat(), arma::mat{1, 2}, roc, se, sp, acc, auc), std::logic_error);
}

// Every row of the curve is sesp's count at its threshold, on scores with
// ties, a NaN and codes other than -1/+1, for fewer and more samples than
// thresholds.
TEST(RocCurve, EveryRowIsTheCountAtItsThreshold)
{
    arma::arma_rng::set_seed(21);
    for (const arma::uword n : {arma::uword(40), arma::uword(1000)}) {
        // Rounding to quarters produces many equal scores.
        arma::vec reference(n), scores = arma::round(4.0 * arma::randn(n)) / 4.0;
        for (arma::uword i = 0; i < n; ++i)
            reference(i) = i % 3 == 0 ? 2.0 : 1.0;
        // Moves the classes apart by 0.5 in steps of 0.25, so the scores stay on the quarter grid
        // and the ties survive.
        scores += 0.5 * (reference - 1.5);
        scores(n / 2) = arma::datum::nan;
        arma::mat roc;
        double se = 0, sp = 0, acc = 0, auc = 0;
        VLT::Gfun::roccurve(scores, reference, roc, se, sp, acc, auc);
        const arma::uword count = std::min<arma::uword>(n, 128);
        ASSERT_EQ(roc.n_rows, count);
        // The thresholds as the sweep lays them over the shifted scores.
        const arma::vec shifted = scores - 1.5;
        // The margin of 1e-6 puts the first threshold below every score and the last above every
        // score. Both ends are finite only because min and max pass over the NaN.
        arma::vec t = arma::linspace<arma::vec>(shifted.min() - 1e-6, shifted.max() + 1e-6, count);
        // Pins the last threshold to the exact upper end, whatever rounding the spacing brings.
        t(count - 1) = shifted.max() + 1e-6;
        for (arma::uword k = 0; k < count; ++k) {
            double s = 0, e = 0, a = 0;
            // Subtracting 1.5 turns codes 1 and 2 into -0.5 and 0.5, the signs that sesp counts
            // by.
            VLT::Gfun::sesp(arma::mat(shifted - t(k)), arma::mat(reference - 1.5), s, e, a);
            // e is the specificity and s the sensitivity, in reverse of the order in which sesp
            // returns them.
            EXPECT_EQ(roc(k, 0), e) << n << " " << k;
            EXPECT_EQ(roc(k, 1), s) << n << " " << k;
        }
    }
}
