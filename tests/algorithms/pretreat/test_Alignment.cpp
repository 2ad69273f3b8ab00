/*
 * Checks two ways of aligning a spectrum: piecewise warping towards a reference (Aligns_COW) and
 * stretching between given landmarks (Aligns_LocalLS). The inputs are synthetic: peaks() supplies
 * spectra with a known shift, irregular() supplies signals without symmetry, and at() resamples by
 * linear interpolation. For short signals the warping is compared with bruteForceCow(), which
 * searches the boundary sets exhaustively and so gives an independent answer. The remaining tests
 * cover in-place output, the band limit, matrix input, and the status and output left by refused
 * calls.
 */
#include "pretreat/Alignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VLT::CDataPretreat;

namespace {

const arma::Col<unsigned int> kDefaultOptions = {0, 1, 0, 0, 0};

// Fills entries 1 to 3 of the option vector. In the cases below, mode 0 uses the same segment
// length on both signals, mode 1 takes the segment count from the reference and derives the
// spectrum's own segment length, and band 0 gives the unrestricted search.
arma::Col<unsigned int> options(unsigned int power, unsigned int mode, unsigned int band)
{
    return {0, power, mode, band, 0};
}

// Peaks on a slow wave, shifted right by `shift` points; no segment is flat.
arma::Row<double> peaks(arma::uword n, double shift)
{
    arma::Row<double> x(n);
    for (arma::uword i = 0; i < n; ++i) {
        // Subtracting the shift from the index moves features right: with shift 3 the peak centred
        // at 50 appears at index 53, and with shift -20 at index 30.
        const double t = static_cast<double>(i) - shift;
        const auto g = [t](double c, double h, double s) { return h * std::exp(-0.5 * (t - c) * (t - c) / (s * s)); };
        x[i] = g(50, 1.0, 4) + g(95, 0.5, 6) + g(140, 0.8, 3) + 0.1 * std::sin(t / 13.0) + 0.2;
    }
    return x;
}

// Deterministic irregular test signal.
arma::Row<double> irregular(arma::uword n, double phase)
{
    arma::Row<double> x(n);
    for (arma::uword i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) + phase;
        x[i] = std::sin(0.9 * t) + 0.5 * std::cos(2.3 * t) + 0.05 * t;
    }
    return x;
}

// Linear interpolation of x (abscissae 0 .. n-1) at position q.
double at(const arma::Row<double>& x, double q)
{
    // Capping j at n-2 keeps x[j + 1] in range when q is the last position: for n = 201 and q =
    // 200, j is 199 and the weight 1 returns x[200]. It needs q >= 0 and at least two points,
    // since n_elem - 2 is unsigned.
    const arma::uword j = std::min(static_cast<arma::uword>(std::floor(q)), x.n_elem - 2);
    return x[j] + (q - static_cast<double>(j)) * (x[j + 1] - x[j]);
}

// Brute-force warping: tries every admissible boundary set, scoring each
// segment by the Pearson correlation (arma::cor) of the reference segment
// with the spectrum segment resampled onto it.
arma::Row<double> bruteForceCow(const arma::Row<double>& ref, const arma::Row<double>& x,
                                const std::vector<long>& LT, const std::vector<long>& LX, long slack)
{
    // LT and LX count intervals, not points, so their sums are one less than the signal lengths.
    // {4, 4, 4, 4, 4, 6} gives boundaries 0, 4, 8, 12, 16, 20, 26 for 27 points.
    const long nSeg = static_cast<long>(LT.size());
    std::vector<long> tb(1, 0), xb(1, 0);
    for (long k = 0; k < nSeg; ++k) {
        tb.push_back(tb.back() + LT[k]);
        xb.push_back(xb.back() + LX[k]);
    }
    // Resamples the spectrum between two boundaries onto the LT[k] + 1 points of a reference
    // segment, both ends included. With LT[k] = 5 and boundaries 0 and 7 it reads positions 0,
    // 1.4, 2.8, 4.2, 5.6 and 7.
    const auto stretched = [&](long k, long from, long to) {
        arma::Col<double> seg(static_cast<arma::uword>(LT[k]) + 1);
        for (long j = 0; j <= LT[k]; ++j)
            seg[static_cast<arma::uword>(j)] = at(x, from + static_cast<double>(j) * (to - from) / LT[k]);
        return seg;
    };
    double best = -1e300;
    std::vector<long> bestW;
    std::vector<long> w(static_cast<std::size_t>(nSeg) + 1);
    // Both end points are fixed; the search moves just the inner boundaries.
    w[0] = 0;
    w[static_cast<std::size_t>(nSeg)] = xb[static_cast<std::size_t>(nSeg)];
    // Enumerate the inner boundaries as an odometer.
    std::vector<long> offset(static_cast<std::size_t>(nSeg) + 1, 0);
    // Each segment may change by at most slack, so a boundary can drift by slack times the number
    // of segments to its nearer end. Six segments with slack 1 give limits 1, 2, 3, 2, 1, hence 3
    // * 5 * 7 * 5 * 3 = 1575 combinations to try.
    for (long k = 1; k < nSeg; ++k)
        offset[k] = -slack * std::min(k, nSeg - k);
    while (true) {
        bool ok = true;
        for (long k = 1; k < nSeg; ++k)
            w[k] = xb[k] + offset[k];
        // The offset limits alone are not enough: neighbours at offsets -1 and +1 would change the
        // segment between them by 2, which slack 1 forbids.
        for (long k = 0; k < nSeg && ok; ++k)
            ok = std::abs((w[k + 1] - w[k]) - LX[k]) <= slack;
        if (ok) {
            double total = 0.0;
            for (long k = 0; k < nSeg; ++k) {
                const arma::Col<double> r = ref.subvec(static_cast<arma::uword>(tb[k]), static_cast<arma::uword>(tb[k + 1])).t();
                total += arma::as_scalar(arma::cor(r, stretched(k, w[k], w[k + 1])));
            }
            // The strict comparison keeps the first of equally good sets. A NaN total, as from a
            // flat segment without a defined correlation, would never be chosen, which is why the
            // test signals vary in every segment.
            if (total > best) {
                best = total;
                bestW = w;
            }
        }
        long k = 1;
        // Advances the first boundary; one that passes its limit returns to its lowest offset and
        // carries into the next. When the carry runs past the last inner boundary, k reaches nSeg
        // and the enumeration is complete.
        for (; k < nSeg; ++k) {
            if (++offset[k] <= slack * std::min(k, nSeg - k))
                break;
            offset[k] = -slack * std::min(k, nSeg - k);
        }
        if (k >= nSeg)
            break;
    }
    arma::Row<double> out(ref.n_elem);
    for (long k = 0; k < nSeg; ++k) {
        const arma::Col<double> seg = stretched(k, bestW[k], bestW[k + 1]);
        // Neighbouring segments both write their shared boundary point. The order does not matter,
        // because both read the spectrum at the same integer position there.
        out.subvec(static_cast<arma::uword>(tb[k]), static_cast<arma::uword>(tb[k + 1])) = seg.t();
    }
    return out;
}

} // namespace

TEST(CowAlignment, SpectrumAgainstItselfIsUnchanged)
{
    const arma::Row<double> x = peaks(201, 0.0);
    arma::Row<double> out;
    ASSERT_EQ(Aligns_COW(x, x, out, 20, 3, kDefaultOptions), VLT::Success);
    EXPECT_LT(arma::abs(out - x).max(), 1e-12);
    // The output may be the input object.
    arma::Row<double> same = x;
    ASSERT_EQ(Aligns_COW(x, same, same, 20, 3, kDefaultOptions), VLT::Success);
    EXPECT_LT(arma::abs(same - x).max(), 1e-12);
}

TEST(CowAlignment, ShiftedCopyIsAlignedBack)
{
    const arma::Row<double> target = peaks(201, 0.0);
    const arma::Row<double> shifted = peaks(201, 3.0);
    arma::Row<double> out;
    // Length 20 means 19 intervals here. The first segment has to grow from 19 to 22 intervals to
    // take up the shift of 3, so a slack below 3 could not bring the boundary at 19 into place.
    ASSERT_EQ(Aligns_COW(target, shifted, out, 20, 4, kDefaultOptions), VLT::Success);
    // The segments holding the peaks (boundaries 19 .. 152) move by exactly 3
    // points and match the target; the end segments are stretched between
    // the fixed end points.
    EXPECT_LT(arma::abs(out.subvec(19, 152) - target.subvec(19, 152)).max(), 1e-12);
    EXPECT_LT(arma::abs(out - target).max(), 0.03);
    EXPECT_EQ(out.index_max(), target.index_max());
    // Confirms that the signals differ clearly before alignment, so the small differences above
    // come from the warping.
    EXPECT_GT(arma::abs(shifted - target).max(), 0.3);

    // A band of one point keeps the boundaries from following the shift.
    arma::Row<double> banded;
    ASSERT_EQ(Aligns_COW(target, shifted, banded, 20, 4, options(1, 0, 1)), VLT::Success);
    EXPECT_GT(arma::abs(banded.subvec(19, 152) - target.subvec(19, 152)).max(), 0.05);
}

TEST(CowAlignment, MatchesBruteForceSearch)
{
    // nT and nX are lengths in points, while LT and LX are the segment layouts in intervals that
    // the function is expected to derive. In the last case 32 / 6 gives 5 segments with 8
    // intervals in the last, and the spectrum's 27 / 5 gives 5 per segment with 7 in the last.
    struct Case { const char* name; arma::uword nT, nX; int segment, slack; unsigned int mode; std::vector<long> LT, LX; };
    const Case cases[] = {
        // Equal segments of 4 intervals; the last one takes the remainder.
        {"equal segments", 27, 27, 5, 1, 0, {4, 4, 4, 4, 4, 6}, {4, 4, 4, 4, 4, 6}},
        // Segment count from the reference: 28 / 5 = 5 segments.
        {"counted segments, longer spectrum", 29, 36, 5, 1, 1, {5, 5, 5, 5, 8}, {7, 7, 7, 7, 7}},
        {"counted segments, shorter spectrum, slack 2", 33, 28, 6, 2, 1, {6, 6, 6, 6, 8}, {5, 5, 5, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::Row<double> ref = irregular(c.nT, 0.0);
        const arma::Row<double> x = irregular(c.nX, 0.7);
        arma::Row<double> out;
        ASSERT_EQ(Aligns_COW(ref, x, out, c.segment, c.slack, options(1, c.mode, 0)), VLT::Success);
        const arma::Row<double> expected = bruteForceCow(ref, x, c.LT, c.LX, c.slack);
        EXPECT_LT(arma::abs(out - expected).max(), 1e-12);

        // A band as wide as the whole spectrum changes nothing.
        ASSERT_EQ(Aligns_COW(ref, x, out, c.segment, c.slack, options(1, c.mode, 100)), VLT::Success);
        EXPECT_LT(arma::abs(out - expected).max(), 1e-12);
    }
}

TEST(CowAlignment, RefusedInputs)
{
    const arma::Row<double> ref = irregular(40, 0.0);
    struct Bad { const char* name; arma::uword nX; int segment, slack; arma::Col<unsigned int> opts; };
    const Bad bad[] = {
        {"segment longer than the spectrum", 30, 35, 1, kDefaultOptions},
        {"segment longer than the reference", 50, 45, 1, kDefaultOptions},
        {"slack too large for the segments", 40, 6, 3, kDefaultOptions}, // 5 intervals <= 3 + 2
        {"different segment counts", 50, 6, 1, kDefaultOptions},         // 39/5 = 7 but 49/5 = 9
        {"band narrower than the length difference", 46, 8, 1, options(1, 1, 5)},
        {"negative slack", 40, 8, -1, kDefaultOptions},
        {"too few options", 40, 8, 1, arma::Col<unsigned int>{0, 1, 0}},
        {"one-point segments", 40, 1, 0, kDefaultOptions},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // Starts with three ones so that the checks below prove a refused call resizes the output
        // to the reference length and overwrites it with zeros.
        arma::Row<double> out(3, arma::fill::ones);
        EXPECT_EQ(Aligns_COW(ref, irregular(b.nX, 0.3), out, b.segment, b.slack, b.opts), VLT::BadInput);
        ASSERT_EQ(out.n_elem, 40u);
        EXPECT_EQ(arma::abs(out).max(), 0.0);
    }
    arma::Row<double> out(3, arma::fill::ones);
    // A one-point spectrum is turned down before the output is prepared, unlike the cases in the
    // table, so the caller's old content survives.
    EXPECT_EQ(Aligns_COW(ref, arma::Row<double>{1.0}, out, 5, 1, kDefaultOptions), VLT::BadInput);
    EXPECT_EQ(out.n_elem, 3u); // untouched
}

TEST(CowAlignment, BandUsesTheLengthRatio)
{
    // A spectrum 20% shorter than the reference: the band follows the
    // positions scaled by the real length ratio 161/201, so a band just wider
    // than the length difference still leaves room for every boundary.
    const arma::Row<double> ref = peaks(201, 0.0);
    arma::Row<double> shorter(161);
    // Position i * 1.25 spreads 161 samples over the full 0 .. 200 range, so both end points
    // coincide with those of the reference.
    for (arma::uword i = 0; i < 161; ++i)
        shorter[i] = at(ref, static_cast<double>(i) * 200.0 / 160.0);
    arma::Row<double> free, banded;
    // Mode 1 is needed here: with segments of 19 intervals the reference would have 200 / 19 = 10
    // and the spectrum 160 / 19 = 8, and differing counts are refused.
    ASSERT_EQ(Aligns_COW(ref, shorter, free, 20, 3, options(1, 1, 0)), VLT::Success);
    ASSERT_EQ(Aligns_COW(ref, shorter, banded, 20, 3, options(1, 1, 45)), VLT::Success);
    EXPECT_LT(arma::abs(banded - free).max(), 1e-12);
    EXPECT_LT(arma::abs(free - ref).max(), 0.05);
}

TEST(CowAlignment, MatrixAlignsEveryRow)
{
    const arma::Row<double> ref = peaks(201, 0.0);
    arma::Mat<double> X(4, 201);
    for (arma::uword r = 0; r < 4; ++r)
        X.row(r) = peaks(201, static_cast<double>(r) - 1.5);
    arma::Mat<double> out;
    ASSERT_EQ(Aligns_COW(ref, X, out, 20, 4, kDefaultOptions), VLT::Success);
    ASSERT_EQ(out.n_rows, 4u);
    for (arma::uword r = 0; r < 4; ++r) {
        arma::Row<double> one;
        ASSERT_EQ(Aligns_COW(ref, X.row(r), one, 20, 4, kDefaultOptions), VLT::Success);
        // The tolerance is zero: a matrix row has to give exactly the result of a separate call on
        // that row.
        EXPECT_EQ(arma::abs(out.row(r) - one).max(), 0.0);
    }

    // A matrix without rows returns Failed, whereas bad segment settings return BadInput; callers
    // that tell the codes apart depend on this.
    EXPECT_EQ(Aligns_COW(ref, arma::Mat<double>(0, 201), out, 20, 4, kDefaultOptions), VLT::Failed);
    EXPECT_EQ(out.n_rows, 0u);
    EXPECT_EQ(Aligns_COW(ref, X, out, 300, 4, kDefaultOptions), VLT::BadInput);
    EXPECT_EQ(arma::abs(out).max(), 0.0);
    // The reference now has 151 points, so 150 / 19 = 7 segments face the spectrum's 10.
    EXPECT_EQ(Aligns_COW(ref.subvec(0, 150), X, out, 20, 4, kDefaultOptions), VLT::BadInput);
}

TEST(LandmarkStretch, MapsSourceLandmarksOntoTargets)
{
    // On a ramp each value equals its own index, so an output value directly shows which source
    // position was read.
    const arma::Row<double> ramp = arma::regspace<arma::Row<double>>(0, 20);
    arma::Row<double> out;
    // Identical lists, and lists completed to [0, 10, 20]: a copy.
    ASSERT_EQ(Aligns_LocalLS(ramp, out, {3, 9, 15}, {3, 9, 15}), VLT::Success);
    EXPECT_LT(arma::abs(out - ramp).max(), 1e-12);
    ASSERT_EQ(Aligns_LocalLS(ramp, out, {10}, {10}), VLT::Success);
    EXPECT_LT(arma::abs(out - ramp).max(), 1e-12);

    // Source 0..10 squeezed onto 0..5, source 10..20 stretched onto 5..20.
    ASSERT_EQ(Aligns_LocalLS(ramp, out, {5}, {10}), VLT::Success);
    // Both loops include index 5, where the two pieces must agree on 10. Beyond it the slope is 10
    // / 15, so index 8 reads source position 12.
    for (arma::uword i = 0; i <= 5; ++i)
        EXPECT_NEAR(out[i], 2.0 * static_cast<double>(i), 1e-12);
    for (arma::uword i = 5; i <= 20; ++i)
        EXPECT_NEAR(out[i], 10.0 + (static_cast<double>(i) - 5.0) * 10.0 / 15.0, 1e-12);

    // A peak marked at 30 lands on 42, and each landmark keeps its value.
    const arma::Row<double> x = peaks(201, -20.0); // peaks at 30, 75, 120
    // The target list comes before the source list. Swapping them would move the peak at 30 the
    // wrong way.
    ASSERT_EQ(Aligns_LocalLS(x, out, {42, 80, 130}, {30, 75, 120}), VLT::Success);
    EXPECT_EQ(out.index_max(), 42u);
    EXPECT_NEAR(out[42], x[30], 1e-12);
    EXPECT_NEAR(out[80], x[75], 1e-12);
    EXPECT_NEAR(out[130], x[120], 1e-12);
    EXPECT_NEAR(out[0], x[0], 1e-12);
    EXPECT_NEAR(out[200], x[200], 1e-12);
}

TEST(LandmarkStretch, RefusedLists)
{
    const arma::Row<double> x = arma::regspace<arma::Row<double>>(0, 20);
    // Lists are completed with the first and last index before their lengths are compared. On 21
    // points target {5} becomes 0, 5, 20 but source {0} becomes 0, 20, so the pair is refused
    // although both lists hold one entry.
    struct Bad { const char* name; arma::Col<unsigned int> target, source; };
    const Bad bad[] = {
        {"different lengths", {4, 8}, {5}},
        {"empty list", {}, {}},
        {"lengths differ after completion", {5}, {0}},
        {"decreasing", {8, 4}, {5, 10}},
        {"repeated source", {4, 8}, {5, 5}},
        {"beyond the spectrum", {4, 25}, {5, 10}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        arma::Row<double> out;
        EXPECT_EQ(Aligns_LocalLS(x, out, b.target, b.source), VLT::Failed);
    }
    arma::Row<double> out;
    // With one point the first and last index coincide, which leaves no interval to stretch.
    EXPECT_EQ(Aligns_LocalLS(arma::Row<double>{5.0}, out, {0}, {0}), VLT::Failed); // a single anchor
    EXPECT_EQ(Aligns_LocalLS(arma::Row<double>(), out, {0}, {0}), VLT::Failed);
}
