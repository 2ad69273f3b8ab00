// Times Savitzky-Golay smoothing and first derivative (11 points, degree 2),
// SNV and MSC of 2000 spectra of 20000 points on one thread and on all,
// beside scipy's savgol_filter (ends from the polynomials of the first and
// last windows, as here) and the same corrections in numpy on the same data
// (bench_pretreat_peers.py), after checking that the results agree. Every
// timed run writes a fresh result, as the program's commands do: the one
// before is freed off the clock. Names given (smooth, derivative, snv, msc)
// time those steps alone, without the peer.
//   bench_pretreat_peers [NAME...]
#include "../PeerBench.h"

#include "pretreat/Derivatives.h"
#include "pretreat/Normalization.h"
#include "pretreat/ScatterCorrection.h"
#include "pretreat/Smoothing.h"

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    namespace CP = VLT::CDataPretreat;
    const arma::uword n = 2000, p = 20000;
    arma::arma_rng::set_seed(3);
    // Spectra that differ by an offset and a scale of one shape, plus noise.
    const arma::rowvec shape = 2.0 + arma::sin(arma::linspace<arma::rowvec>(0.0, 20.0, p));
    const arma::vec offsets = 0.5 * arma::randu(n), slopes = 0.5 + arma::randu(n);
    arma::mat X = offsets * arma::ones<arma::rowvec>(p) + slopes * shape + 0.05 * arma::randn(n, p);

    std::printf("Pretreatment of %llu spectra x %llu points, each spectrum a row; load %s\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), foldbench::load().c_str());
    arma::mat smooth, derivative, snv, msc, m1, m2, reference, off, slo;
    double referenceMean = 0.0;
    struct Step
    {
        const char* key;
        const char* name;
        arma::mat& out;
        std::function<VLT::Result()> run;
    };
    const std::vector<Step> steps = {
        {"smooth", "Savitzky-Golay smoothing", smooth, [&] { return CP::Smooth_SavitzkyGolay(X, smooth, 5, 5, 2, 1); }},
        {"derivative", "Savitzky-Golay first derivative", derivative,
         [&] { return CP::Derivative_SavitzkyGolay(X, derivative, 5, 5, 2, 1, 1); }},
        {"snv", "SNV", snv, [&] { return CP::SNV(X, snv, m1, m2, 1); }},
        {"msc", "MSC", msc, [&] { return CP::MSC(X, msc, reference, referenceMean, off, slo, CP::MSC_Full, 1); }},
    };
    const std::vector<std::string> chosen(argv + 1, argv + argc);
    bool ok = true;
    for (const Step& s : steps) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), s.key) == chosen.end())
            continue;
        double t[2];
        for (int k = 0; k < 2; ++k) {
            foldbench::capThreads(k == 0 ? 1 : 0);
            t[k] = peerbench::medianOf3([&] { ok = s.run() == VLT::Success && ok; }, [&] { s.out.reset(); });
        }
        std::printf("%-32s this program: 1 thread %.3f s, %d threads %.3f s (median of %d)\n", s.name, t[0],
                    VLT::openmpThreadCount(), t[1], peerbench::runs());
    }
    std::fflush(stdout);
    if (!ok) {
        std::printf("a pretreatment failed\n");
        return 1;
    }
    if (!chosen.empty())
        return 0;

    const std::string folder = peerbench::scratchFolder();
    ok = peerbench::writeRows(folder + "/X.f64", X) && peerbench::writeRows(folder + "/smooth.f64", smooth)
         && peerbench::writeRows(folder + "/derivative.f64", derivative) && peerbench::writeRows(folder + "/snv.f64", snv)
         && peerbench::writeRows(folder + "/msc.f64", msc);
    ok = ok && peerbench::runPeer("bench_pretreat_peers.py", folder, std::to_string(n) + " " + std::to_string(p));
    peerbench::removeFolder(folder);
    return ok ? 0 : 1;
}
