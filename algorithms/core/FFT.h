#pragma once
// One-sided spectral analysis of a sampled signal: windows, spectra derived
// from the discrete Fourier transform, and frequency-domain filtering.

#include "VeltraneDLL_global.h"
#include "core/Result.h"

#include <armadillo>

namespace VLT {

class VELTRANEDLL_EXPORT FFT
{
public:
    enum WindowFun : int {
        Rectangular = 0,  // also every value not listed
        Welch = 1,
        Triangular = 2,
        Bartlett = 3,
        Hann = 4,
        Hamming = 5,
        Blackman = 6
    };

    // Scaling of the power spectrum P into the normalised power.
    enum NormalizePowerMethod : int {
        PowerPlain = 0,        // P
        PowerBySquaredN = 1,   // P / N^2
        PowerByN = 2,          // P / N
        PowerDensity = 3       // P * mean step / N; any other value leaves it empty
    };

    // Bins that the filter removes; f1, f2 are the cut-offs.
    enum FilterMethod : int {
        LowPass = 0,           // frequency > f1
        HighPass = 1,          // frequency < f1
        BandPass = 2,          // outside [min(f1, f2), max(f1, f2)]
        BandStop = 3,          // inside [min(f1, f2), max(f1, f2)]
        AmplitudeThreshold = 4 // amplitude < f1; any other value removes nothing
    };

    // Spectra of one signal over the M = floor(N/2) + 1 one-sided bins.
    struct FFT_result
    {
        WindowFun window = Rectangular;
        // Fixed settings kept with every result; nothing reads them.
        int reservedInt1 = 0;
        bool reservedFlag1 = false;
        bool reservedFlag2 = true;
        bool reservedFlag3 = true;
        int reservedInt2 = -1;
        int reservedInt3 = 0;
        NormalizePowerMethod normalisation = PowerPlain;
        bool reservedFlag4 = false;

        arma::vec x;                   // abscissas passed in (N)
        arma::vec y;                   // signal passed in (N)
        arma::vec frequencies;         // k / (x[N-1] - x[0])
        arma::cx_vec spectrum;         // first M bins of the DFT of the windowed signal
        arma::vec realPart;
        arma::vec imaginaryPart;
        arma::vec amplitude;           // |F| / (N/2), first and last bin halved
        arma::vec phase;               // unwrapped, degrees
        arma::vec power;               // |F|^2, doubled from bin 1 on
        arma::vec normalisedPower;     // empty for an unknown normalisation
        arma::vec magnitude;           // |F|
        arma::vec decibels;            // 20 log10(amplitude)
        arma::vec relativeDecibels;    // decibels minus their maximum
        arma::vec rmsAmplitude;        // amplitude * sqrt(2) / 2
        arma::vec amplitudeSquared;
        arma::vec magnitudeSquared;
    };

    // Resizes w to N window values; -1 (w untouched) when N <= 0.
    static Result CalWindowVector(int N, arma::Col<double>& w, WindowFun type);

    // Windowed one-sided transform of y sampled at x; -1 (result untouched) when
    // the lengths differ or there are fewer than 3 samples.
    static Result FFT1(const arma::Col<double>& x, const arma::Col<double>& y, FFT_result& result, WindowFun window,
                       NormalizePowerMethod normalisation);

    // Zeroes the selected bins and transforms back to N samples (still windowed);
    // -1 (out untouched) for a result without a spectrum.
    static Result FFT1Filter(const FFT_result& result, arma::Col<double>& out, FilterMethod type, double f1,
                             double f2);
};

} // namespace VLT
