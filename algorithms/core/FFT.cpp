/*
 * Computes one-sided spectra of real signals and rebuilds filtered signals from them. FFT1 gets
 * its weights from CalWindowVector, transforms the weighted signal and derives its tables from the
 * first N/2 + 1 bins. FFT1Filter needs a result that FFT1 has filled: it takes the spectrum,
 * frequencies and amplitudes from there, and the stored y only for its length. Nothing is kept
 * between calls, so what one step hands to the next travels in FFT_result.
 */
#include "core/FFT.h"

#include <algorithm>
#include <cmath>

namespace VLT {

namespace {

const double pi = arma::datum::pi;

// Phase continued across bins: each value moves by whole turns to lie nearest
// to the previous one (the first candidate wins a tie).
void unwrapDegrees(arma::vec& phase)
{
    for (arma::uword k = 1; k < phase.n_elem; ++k) {
        // The previous value is already unwrapped, so whole turns add up along the bins. After 170
        // a raw -170 has c = 360 and candidates -170, 190 and 550; 190 is nearest and becomes the
        // reference for the next bin.
        const double previous = phase(k - 1);
        const double c = 360.0 * std::ceil(previous / 360.0);
        const double candidates[] = {phase(k) + c - 360.0, phase(k) + c, phase(k) + c + 360.0};
        double best = candidates[0];
        for (double candidate : candidates)
            if (std::abs(candidate - previous) < std::abs(best - previous))
                best = candidate;
        phase(k) = best;
    }
}

} // namespace

Result FFT::CalWindowVector(int N, arma::Col<double>& w, WindowFun type)
{
    if (N <= 0)
        return Failed;
    w.set_size(N);
    // With N - 1 = 0 the Bartlett, Hann, Hamming and Blackman formulas would divide zero by zero.
    if (N == 1) {
        // A single point carries the whole signal whatever the window.
        w.fill(1.0);
        return Success;
    }
    const double n1 = N - 1;
    for (int n = 0; n < N; ++n) {
        double value = 1.0;
        switch (type) {
        case Welch: {
            // The half width (N + 1) / 2 reaches past the end points, so the ends keep some
            // weight: N = 5 gives t = -2/3 and 0.556 at n = 0.
            const double t = (n - n1 / 2) / ((N + 1) / 2.0);
            value = 1.0 - t * t;
            break;
        }
        case Triangular: {
            // The peak lies at N / 2, so N = 4 gives 0, 0.5, 1, 0.5. Bartlett peaks at (N - 1) / 2
            // and falls to zero at both ends: N = 5 gives 0, 0.5, 1, 0.5, 0.
            const float half = static_cast<float>(N) / 2.0f;
            value = (half - std::abs(static_cast<float>(n) - half)) * 2.0f / static_cast<float>(N);
            break;
        }
        case Bartlett: {
            const float half = static_cast<float>(N - 1) / 2.0f;
            value = (half - std::abs(static_cast<float>(n) - half)) * 2.0f / static_cast<float>(N - 1);
            break;
        }
        case Hann:
            value = 0.5 * (1.0 - std::cos(2.0 * pi * n / n1));
            break;
        case Hamming:
            value = 0.54 - 0.46 * std::cos(2.0 * pi * n / n1);
            break;
        case Blackman:
            value = 0.42 - 0.5 * std::cos(2.0 * pi * n / n1) + 0.08 * std::cos(4.0 * pi * n / n1);
            break;
        default:
            break;
        }
        w(n) = value;
    }
    return Success;
}

Result FFT::FFT1(const arma::Col<double>& x, const arma::Col<double>& y, FFT_result& result, WindowFun window,
                 NormalizePowerMethod normalisation)
{
    if (x.n_elem != y.n_elem || y.n_elem < 3)
        return Failed;
    const arma::uword N = y.n_elem;
    const arma::uword M = N / 2 + 1;
    const double halfN = N / 2.0;

    arma::vec w;
    CalWindowVector(static_cast<int>(N), w, window);
    const arma::cx_vec F = arma::fft(arma::vec(y % w));

    FFT_result r;
    r.window = window;
    r.normalisation = normalisation;
    r.x = x;
    r.y = y;
    // Only the two end abscissas set the frequency scale; the spacing between them is not looked
    // at. With x running from 0 to 4 the bins lie 0.25 apart.
    const double span = x(N - 1) - x(0);
    r.frequencies = arma::regspace<arma::vec>(0, static_cast<double>(M - 1)) / span;
    r.spectrum = F.head(M);
    r.realPart = arma::real(r.spectrum);
    r.imaginaryPart = arma::imag(r.spectrum);
    r.magnitude = arma::abs(r.spectrum);
    r.magnitudeSquared = arma::square(r.magnitude);
    r.amplitude = r.magnitude / halfN;
    // Bin 0 has no mirror bin to share its signal with. Without a window, a constant 5 over N = 8
    // gives |F| = 40, then 40 / 4 = 10, and the halving brings back 5.
    r.amplitude(0) *= 0.5;
    r.amplitude(M - 1) *= 0.5;
    r.amplitudeSquared = arma::square(r.amplitude);
    r.rmsAmplitude = r.amplitude * std::sqrt(2.0) / 2.0;
    // A bin of zero amplitude becomes -inf here; the maximum passes over it as long as some other
    // bin is not zero.
    r.decibels = 20.0 * arma::log10(r.amplitude);
    r.relativeDecibels = r.decibels - r.decibels.max();

    r.phase.set_size(M);
    for (arma::uword k = 0; k < M; ++k)
        r.phase(k) = std::atan2(r.imaginaryPart(k), r.realPart(k)) * 180.0 / pi;
    unwrapDegrees(r.phase);

    r.power = r.magnitudeSquared;
    r.power.tail(M - 1) *= 2.0;
    switch (normalisation) {
    case PowerPlain:
        r.normalisedPower = r.power;
        break;
    case PowerBySquaredN:
        // Dividing by (N/2)^2 and then by 4 is dividing by N^2: for N = 8, 16 times 4 is 64.
        r.normalisedPower = r.power / (halfN * halfN) / 4.0;
        break;
    case PowerByN:
        r.normalisedPower = r.power / halfN / 2.0;
        break;
    case PowerDensity:
        r.normalisedPower = r.power * (span / (N - 1)) / halfN / 2.0;
        break;
    default:
        r.normalisedPower.reset();
        break;
    }
    // The tables are built in r and moved only now, so x and y may be the columns of result
    // itself.
    result = std::move(r);
    return Success;
}

Result FFT::FFT1Filter(const FFT_result& result, arma::Col<double>& out, FilterMethod type, double f1, double f2)
{
    const arma::uword N = result.y.n_elem;
    const arma::uword M = result.spectrum.n_elem;
    // The bins must be those of the stored signal, or the rebuild would read past them.
    if (M == 0 || M != N / 2 + 1 || result.frequencies.n_elem != M || result.amplitude.n_elem != M)
        return Failed;

    arma::cx_vec bins = result.spectrum;
    const arma::vec& f = result.frequencies;
    const arma::vec& amplitude = result.amplitude;
    // The band limits may come in either order. A bin exactly on a limit counts as inside the
    // band, so BandPass keeps it and BandStop removes it.
    const double lo = std::min(f1, f2), hi = std::max(f1, f2);
    for (arma::uword k = 0; k < M; ++k) {
        bool remove = false;
        switch (type) {
        case LowPass: remove = f(k) > f1; break;
        case HighPass: remove = f(k) < f1; break;
        case BandPass: remove = f(k) < lo || f(k) > hi; break;
        case BandStop: remove = f(k) >= lo && f(k) <= hi; break;
        case AmplitudeThreshold: remove = amplitude(k) < f1; break;
        default: break;
        }
        if (remove)
            bins(k) = arma::cx_double(0.0, 0.0);
    }

    // Hermitian completion of a real signal's spectrum.
    arma::cx_vec full(N);
    full.head(M) = bins;
    // The upper half is built from the filtered bins, so a removed frequency is gone from both
    // halves. For N = 8 (M = 5) places 5, 6, 7 take the conjugates of bins 3, 2, 1, as bin 4 has
    // no partner; for N = 7 (M = 4) places 4, 5, 6 also take bins 3, 2, 1.
    const arma::uword mirrorFrom = (N % 2 == 0) ? M - 2 : M - 1;
    for (arma::uword i = 0; i < N - M; ++i)
        full(M + i) = std::conj(bins(mirrorFrom - i));
    // Armadillo's ifft divides by N, so with no bin removed this returns the weighted signal up to
    // rounding.
    out = arma::real(arma::ifft(full));
    return Success;
}

} // namespace VLT
