/*
 * Checks the window functions, the one-sided spectrum and the frequency filter, each against
 * values worked out by hand or by a direct DFT sum. FFT1 fills an FFT_result from x and y, and
 * FFT1Filter takes that record and returns a signal, so a filter test has to run the transform
 * first. The expected numbers depend on the conventions checked here: bin k lies at k divided by
 * the span of x, and an even length N gives N / 2 + 1 bins. Refused calls must leave their output
 * as it was.
 */
#include "core/FFT.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using VLT::FFT;

namespace {

const double pi = arma::datum::pi;

// Direct evaluation of the DFT sum, independent of the library's transform.
std::complex<double> dftBin(const arma::vec& z, arma::uword k)
{
    // The forward sum has a negative exponent and no scaling, so eight ones give 8 in bin 0. It
    // costs N operations per bin, which is fine for the short signals here.
    std::complex<double> sum = 0.0;
    const double N = static_cast<double>(z.n_elem);
    for (arma::uword n = 0; n < z.n_elem; ++n)
        sum += z(n) * std::polar(1.0, -2.0 * pi * static_cast<double>(k * n) / N);
    return sum;
}

// Evaluates f at 0, 1, ..., N - 1. It takes a plain function pointer, so the lambdas passed in
// cannot capture anything; they can use pi because it is a namespace constant.
arma::vec samples(arma::uword N, double (*f)(double))
{
    arma::vec y(N);
    for (arma::uword n = 0; n < N; ++n)
        y(n) = f(static_cast<double>(n));
    return y;
}

void expectVec(const arma::vec& actual, const std::vector<double>& expected, double tolerance)
{
    // The size is checked first because the loop indexes both vectors. A mismatch returns from
    // this helper only, and the calling test goes on.
    ASSERT_EQ(actual.n_elem, expected.size());
    for (arma::uword i = 0; i < actual.n_elem; ++i)
        EXPECT_NEAR(actual(i), expected[i], tolerance) << "element " << i;
}

} // namespace

TEST(FFTWindows, KnownValues)
{
    struct Case { int N; FFT::WindowFun type; std::vector<double> w; double tolerance; };
    // The windows do not share one width. Welch of 5 points fits 1 - ((n - 2) / 3)^2, so its ends
    // are 1 - 4 / 9 = 5 / 9 and not 0. Triangular of 5 points fits 1 - |n - 2.5| / 2.5, which
    // gives 0 at the start but 0.4 at the end. An unknown type yields ones, and so does a single
    // Hann point, where a division by N - 1 would be 0 / 0.
    const Case cases[] = {
        {5, FFT::Hann, {0, 0.5, 1, 0.5, 0}, 1e-15},
        {5, FFT::Hamming, {0.08, 0.54, 1, 0.54, 0.08}, 1e-15},
        {5, FFT::Welch, {5.0 / 9, 8.0 / 9, 1, 8.0 / 9, 5.0 / 9}, 1e-15},
        {5, FFT::Bartlett, {0, 0.5, 1, 0.5, 0}, 0},
        {5, FFT::Blackman, {0, 0.34, 1, 0.34, 0}, 1e-15},
        {4, FFT::Triangular, {0, 0.5, 1, 0.5}, 0},
        {5, FFT::Triangular, {0, 0.4, 0.8, 0.8, 0.4}, 1e-7},  // centre N/2 = 2.5, single precision
        {3, FFT::Rectangular, {1, 1, 1}, 0},
        {3, static_cast<FFT::WindowFun>(9), {1, 1, 1}, 0},
        {1, FFT::Hann, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " N " << c.N);
        arma::vec w;
        ASSERT_EQ(FFT::CalWindowVector(c.N, w, c.type), VLT::Success);
        expectVec(w, c.w, c.tolerance);
    }
    // A length of zero or less is refused, and the old content must survive the call.
    arma::vec w = {7};
    EXPECT_EQ(FFT::CalWindowVector(0, w, FFT::Hann), VLT::Failed);
    EXPECT_EQ(FFT::CalWindowVector(-3, w, FFT::Hann), VLT::Failed);
    ASSERT_EQ(w.n_elem, 1u);
    EXPECT_EQ(w(0), 7.0);
}

TEST(FFTSpectrum, ConstantSignalWithRectangularWindow)
{
    const arma::vec x = arma::regspace(0, 7), y(8, arma::fill::ones);
    FFT::FFT_result r;
    ASSERT_EQ(FFT::FFT1(x, y, r, FFT::Rectangular, FFT::PowerBySquaredN), VLT::Success);
    EXPECT_EQ(r.window, FFT::Rectangular);
    EXPECT_EQ(r.normalisation, FFT::PowerBySquaredN);
    // The span of x is 7, so neighbouring bins lie 1 / 7 apart.
    expectVec(r.frequencies, {0, 1.0 / 7, 2.0 / 7, 3.0 / 7, 4.0 / 7}, 1e-15);
    // From the sum of 8 follow the other fields of bin 0: amplitude 8 / 4 halved to 1, power 8^2 =
    // 64, power over N squared 64 / 64 = 1, and rms amplitude 1 / sqrt(2).
    expectVec(r.magnitude, {8, 0, 0, 0, 0}, 1e-12);
    expectVec(r.amplitude, {1, 0, 0, 0, 0}, 1e-12);
    expectVec(r.power, {64, 0, 0, 0, 0}, 1e-12);
    expectVec(r.normalisedPower, {1, 0, 0, 0, 0}, 1e-12);
    expectVec(r.phase, {0, 0, 0, 0, 0}, 1e-12);
    expectVec(r.rmsAmplitude, {std::sqrt(0.5), 0, 0, 0, 0}, 1e-12);
    // An amplitude of 1 is 0 dB. It is also the largest amplitude, so the relative scale gives 0
    // there as well.
    EXPECT_NEAR(r.decibels(0), 0.0, 1e-12);
    EXPECT_NEAR(r.relativeDecibels(0), 0.0, 1e-12);
    EXPECT_TRUE(arma::approx_equal(r.x, x, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.y, y, "absdiff", 0.0));

    struct Norm { FFT::NormalizePowerMethod method; double first; };
    // The plain power of 64 becomes 64 / 8 = 8 when divided by N. The density multiplies that by
    // the sampling step, which is 1 here, so the two agree until the step changes.
    for (const Norm& n : {Norm{FFT::PowerPlain, 64}, Norm{FFT::PowerByN, 8}, Norm{FFT::PowerDensity, 8}}) {
        ASSERT_EQ(FFT::FFT1(x, y, r, FFT::Rectangular, n.method), VLT::Success);
        EXPECT_NEAR(r.normalisedPower(0), n.first, 1e-12) << n.method;
    }
    // Sampling step 0.5: the density scaling halves, the frequencies double.
    ASSERT_EQ(FFT::FFT1(arma::vec(x * 0.5), y, r, FFT::Rectangular, FFT::PowerDensity), VLT::Success);
    // 64 * 0.5 / 8 = 4, and the span is now 3.5, so bin 1 lies at 1 / 3.5 = 2 / 7.
    EXPECT_NEAR(r.normalisedPower(0), 4.0, 1e-12);
    EXPECT_NEAR(r.frequencies(1), 2.0 / 7, 1e-15);
    ASSERT_EQ(FFT::FFT1(x, y, r, FFT::Rectangular, static_cast<FFT::NormalizePowerMethod>(4)), VLT::Success);
    // An unknown scaling still succeeds. The record is reused from the call before, so this also
    // shows that the old values are cleared.
    EXPECT_TRUE(r.normalisedPower.is_empty());
}

TEST(FFTSpectrum, PureCosineWithEveryWindow)
{
    const arma::vec x = arma::regspace(0, 7);
    // Two full cycles in eight samples put the cosine exactly on bin 2; only the windows spread it
    // to other bins.
    const arma::vec y = samples(8, [](double n) { return std::cos(2 * pi * 2 * n / 8); });
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(testing::Message() << "window " << type);
        const auto window = static_cast<FFT::WindowFun>(type);
        FFT::FFT_result r;
        ASSERT_EQ(FFT::FFT1(x, y, r, window, FFT::PowerPlain), VLT::Success);
        arma::vec w;
        // The reference gets the same window from the library, so a mistake in the window itself
        // would not show here; FFTWindows covers that.
        FFT::CalWindowVector(8, w, window);
        const arma::vec z = y % w;
        ASSERT_EQ(r.spectrum.n_elem, 5u);
        for (arma::uword k = 0; k < 5; ++k) {
            const std::complex<double> F = dftBin(z, k);
            EXPECT_NEAR(r.realPart(k), F.real(), 1e-12) << k;
            EXPECT_NEAR(r.imaginaryPart(k), F.imag(), 1e-12) << k;
            EXPECT_NEAR(r.magnitude(k), std::abs(F), 1e-12) << k;
            // Bins 0 and 4 have no mirror image in the full spectrum of 8, so the factor 2 / N
            // that joins a pair counts them twice and has to be halved.
            const double halved = (k == 0 || k == 4) ? 0.5 : 1.0;
            EXPECT_NEAR(r.amplitude(k), std::abs(F) / 4 * halved, 1e-12) << k;
            EXPECT_NEAR(r.power(k), std::norm(F) * (k == 0 ? 1 : 2), 1e-11) << k;
            EXPECT_NEAR(r.amplitudeSquared(k), r.amplitude(k) * r.amplitude(k), 1e-12) << k;
            EXPECT_NEAR(r.magnitudeSquared(k), std::norm(F), 1e-11) << k;
        }
    }
    FFT::FFT_result r;
    ASSERT_EQ(FFT::FFT1(x, y, r, FFT::Rectangular, FFT::PowerPlain), VLT::Success);
    // The unwindowed sum at bin 2 is 4, and 4 / 4 gives back the cosine's amplitude of 1.
    expectVec(r.amplitude, {0, 0, 1, 0, 0}, 1e-12);
    EXPECT_NEAR(r.relativeDecibels(2), 0.0, 1e-12);
}

TEST(FFTSpectrum, PhaseOfADelayedImpulseIsUnwrapped)
{
    // delta(n - 3) over 16 samples: phase -360 * 3k / 16 degrees, falling 67.5 per bin.
    arma::vec y(16, arma::fill::zeros);
    // An impulse has magnitude 1 in each bin, so the phase is well defined everywhere and no bin
    // is left to rounding noise.
    y(3) = 1.0;
    FFT::FFT_result r;
    ASSERT_EQ(FFT::FFT1(arma::regspace(0, 15), y, r, FFT::Rectangular, FFT::PowerPlain), VLT::Success);
    ASSERT_EQ(r.phase.n_elem, 9u);
    // Wrapped to 180 degrees, bin 3 would read 157.5 instead of -202.5. The last bin must reach
    // -540.
    for (arma::uword k = 0; k < 9; ++k)
        EXPECT_NEAR(r.phase(k), -67.5 * static_cast<double>(k), 1e-9) << k;
}

TEST(FFTSpectrum, RefusesShortOrMismatchedInput)
{
    FFT::FFT_result r;
    // The marker 42 shows that two points, or three x against four y, leave the record alone.
    r.y = {42};
    EXPECT_EQ(FFT::FFT1(arma::vec{0, 1}, arma::vec{1, 1}, r, FFT::Hann, FFT::PowerPlain), VLT::Failed);
    EXPECT_EQ(FFT::FFT1(arma::vec{0, 1, 2}, arma::vec{1, 1, 1, 1}, r, FFT::Hann, FFT::PowerPlain), VLT::Failed);
    ASSERT_EQ(r.y.n_elem, 1u);
    EXPECT_EQ(r.y(0), 42.0);
}

TEST(FFTFilter, RemovesTheSelectedBins)
{
    // Bins 0, 1 and 3 carry 1, cos(2 pi n / 8) and 0.5 cos(2 pi 3n / 8); bin k sits at k / 7.
    const arma::vec x = arma::regspace(0, 7);
    const arma::vec c1 = samples(8, [](double n) { return std::cos(2 * pi * n / 8); });
    const arma::vec c3 = samples(8, [](double n) { return 0.5 * std::cos(2 * pi * 3 * n / 8); });
    const arma::vec one(8, arma::fill::ones);
    const arma::vec y = one + c1 + c3;
    FFT::FFT_result r;
    ASSERT_EQ(FFT::FFT1(x, y, r, FFT::Rectangular, FFT::PowerPlain), VLT::Success);

    struct Case { int type; double f1, f2; arma::vec expected; };
    // The bins lie at 0, 0.143, 0.286 and 0.429, so a low-pass at 0.2 keeps bins 0 and 1. The
    // high-pass and the band-pass also drop the constant. The band limits may come in either
    // order. The threshold of 0.75 compares amplitudes, 1, 1 and 0.5, and cuts bin 3. An unknown
    // type removes nothing.
    const Case cases[] = {
        {FFT::LowPass, 0.2, 0, one + c1},
        {FFT::HighPass, 0.2, 0, c3},
        {FFT::BandPass, 0.1, 0.5, c1 + c3},
        {FFT::BandPass, 0.5, 0.1, c1 + c3},
        {FFT::BandStop, 0.3, 0.1, one + c3},
        {FFT::AmplitudeThreshold, 0.75, 0, one + c1},
        {7, 0.2, 0.3, y},
    };
    for (const Case& c : cases) {
        arma::vec out;
        ASSERT_EQ(FFT::FFT1Filter(r, out, static_cast<FFT::FilterMethod>(c.type), c.f1, c.f2), VLT::Success);
        // The output has the full signal length again, not that of the five stored bins.
        ASSERT_EQ(out.n_elem, 8u);
        EXPECT_TRUE(arma::approx_equal(out, c.expected, "absdiff", 1e-12)) << "type " << c.type << "\n" << out;
    }
}

TEST(FFTFilter, OddLengthAndWindowedSignal)
{
    // Nine samples: bin 2 of 1 + cos(2 pi 2n / 9) sits at 2/8 and is cut by a low-pass at 0.2.
    const arma::vec y = samples(9, [](double n) { return 1 + std::cos(2 * pi * 2 * n / 9); });
    FFT::FFT_result r;
    ASSERT_EQ(FFT::FFT1(arma::regspace(0, 8), y, r, FFT::Rectangular, FFT::PowerPlain), VLT::Success);
    arma::vec out;
    ASSERT_EQ(FFT::FFT1Filter(r, out, FFT::LowPass, 0.2, 0), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(out, arma::vec(9, arma::fill::ones), "absdiff", 1e-12));

    // Nothing removed: the inverse gives back the windowed signal.
    ASSERT_EQ(FFT::FFT1(arma::regspace(0, 8), y, r, FFT::Hann, FFT::PowerPlain), VLT::Success);
    ASSERT_EQ(FFT::FFT1Filter(r, out, static_cast<FFT::FilterMethod>(7), 0, 0), VLT::Success);
    arma::vec w;
    FFT::CalWindowVector(9, w, FFT::Hann);
    // The filter does not divide the window out again, so with Hann the ends come back as 0
    // whatever the signal was.
    EXPECT_TRUE(arma::approx_equal(out, arma::vec(y % w), "absdiff", 1e-12));
}

TEST(FFTFilter, RefusesAResultWithoutSpectrum)
{
    // A record that never went through FFT1 has no spectrum to invert, and the call must fail
    // without touching the output.
    FFT::FFT_result empty;
    arma::vec out = {5};
    EXPECT_EQ(FFT::FFT1Filter(empty, out, FFT::LowPass, 0.1, 0), VLT::Failed);
    ASSERT_EQ(out.n_elem, 1u);
    EXPECT_EQ(out(0), 5.0);
}
