// Times the single-response PLS fit without cross-validation on a large
// random problem: 10000 samples, 2000 variables, 20 components.
#include "core/MemoryPolicy.h"
#include "pls/PLS1Fit.h"

#include <chrono>
#include <cstdio>

// Builds a seeded random problem, fits it once and prints the time, result code and R2; the exit
// code tells whether the fit succeeded.
int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 10000, p = 2000;
    arma::arma_rng::set_seed(1);
    const arma::mat X = arma::randn(n, p);
    // The response depends on the first 50 columns plus unit noise, so the fit has real structure
    // to find.
    const arma::mat y = X.cols(0, 49) * arma::randn(50, 1) + arma::randn(n, 1);

    VLT::PLS1::PLS1_NoCV model;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(1),
                                         model, 20, VLT::CDataPretreat::Center_Mean,
                                         VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // R2 is read only after a successful fit; a failed one prints 0.0000 beside its result code.
    std::printf("PLS1 fit without cross-validation, %llu x %llu, 20 components: %.3f s (result %d, R2 %.4f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), seconds,
                static_cast<int>(r), r == VLT::Success ? model.R2(0) : 0.0);
    return r == VLT::Success ? 0 : 1;
}
