// Times the single-response PLS fit with 10 contiguous folds and without
// cross-validation, 20 components, mean centring, on four shapes, on one
// thread and on all cores, against one Gram matrix of the same X (X'X, or
// XX' for wide data) on all cores. Prints one
// table; the peak resident size is the process's so far.
#include "core/MemoryPolicy.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern "C" {
__attribute__((weak)) int openblas_get_num_threads(void);
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One thread for the library and for BLAS, or every core for both.
void useThreads(bool one)
{
    gOpenMP_core_num = one ? 1 : 0;
    if (openblas_set_num_threads != nullptr)
        openblas_set_num_threads(one ? 1 : VLT::openmpThreadCount());
}

double timeCv(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& rmsecv)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1),
                                         model, 20, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, index,
                                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double seconds = since(start);
    rmsecv = r == VLT::Success ? model.RMSE_Validation(model.MaxPC - 1) : -1.0;
    return seconds;
}

double timeFit(const arma::mat& X, const arma::mat& y, double& r2)
{
    VLT::PLS1::PLS1_NoCV model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1),
                                         model, 20, VLT::CDataPretreat::Center_Mean,
                                         VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS);
    const double seconds = since(start);
    r2 = r == VLT::Success ? model.R2(0) : -1.0;
    return seconds;
}

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    // Optional arguments: the first and the last shape to run (0..3).
    const int first = argc > 1 ? std::atoi(argv[1]) : 0;
    const int last = argc > 2 ? std::atoi(argv[2]) : 3;
    const arma::uword sizes[4][2] = {{10000, 2000}, {2000, 1000}, {100, 20000}, {50000, 500}};
    std::printf("%-13s %9s %9s %9s %9s %9s %7s %7s %9s\n", "n x p", "X'X s", "cv 1t s", "cv all s",
                "fit 1t s", "fit all s", "cv/X'X", "1t/all", "peak MB");
    int status = 0;
    for (int s = std::max(first, 0); s <= last && s < 4; ++s) {
        const arma::uword n = sizes[s][0], p = sizes[s][1];
        arma::arma_rng::set_seed(1);
        const arma::mat X = arma::randn(n, p);
        const arma::mat y = X.cols(0, 49) * arma::randn(50, 1) + arma::randn(n, 1);
        arma::Col<unsigned int> index;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), index);

        // The smaller Gram matrix of the two: X'X, or XX' for wide data.
        useThreads(false);
        auto start = Clock::now();
        const arma::mat G = n >= p ? arma::mat(X.t() * X) : arma::mat(X * X.t());
        const double xtx = since(start);

        double e1 = 0, eAll = 0, r1 = 0, rAll = 0;
        // Each run twice, the faster counts: the first run of a shape also pays
        // for the system handing the process fresh memory.
        auto cv = [&](double& e) { return std::min(timeCv(X, y, index, e), timeCv(X, y, index, e)); };
        auto fit = [&](double& r) { return std::min(timeFit(X, y, r), timeFit(X, y, r)); };
        useThreads(true);
        const double cv1 = cv(e1);
        const double fit1 = fit(r1);
        useThreads(false);
        const double cvAll = cv(eAll);
        const double fitAll = fit(rAll);
        std::printf("%5llu x %-5llu %9.3f %9.3f %9.3f %9.3f %9.3f %7.1f %7.1f %9.0f   (RMSECV %.10g, R2 %.10g, G %.3g)\n",
                    static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), xtx, cv1, cvAll,
                    fit1, fitAll, cvAll / xtx, cv1 / cvAll, peakMegabytes(), eAll, rAll, G(0, 0));
        std::fflush(stdout);
        if (e1 != eAll || e1 < 0 || r1 < 0)
            status = 1;
    }
    return status;
}
