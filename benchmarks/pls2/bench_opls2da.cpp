// Times the cross-validated two-class OPLS discriminant model on random data:
// 5000 x 1000, 10 folds, 10 orthogonal components, mean centring, on one
// thread and on all cores (or on the thread caps given as arguments, 0 = all).
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 5000, p = 1000;
    arma::arma_rng::set_seed(1);
    arma::vec y(n);
    for (arma::uword i = 0; i < n; ++i) y(i) = static_cast<double>(i % 2 + 1);
    // Class 2 shifts a band of variables; a few strong structured
    // directions unrelated to the classes give the filter something to remove.
    arma::mat X = arma::randn(n, p) + arma::randn(n, 5) * arma::randn(5, p) * 2.0;
    for (arma::uword i = 1; i < n; i += 2) X.row(i).cols(100, 149) += 0.3;
    arma::Col<arma::uword> index(n);
    for (arma::uword i = 0; i < n; ++i) index(i) = i % 10;

    std::vector<unsigned short> caps;
    for (int i = 1; i < argc; ++i) caps.push_back(static_cast<unsigned short>(std::atoi(argv[i])));
    if (caps.empty()) caps = {1, 0};
    std::printf("OPLS-DA, 5000 x 1000, 2 classes, 10 folds, 10 orthogonal components\n");
    std::vector<double> errors;
    for (unsigned short cap : caps) {
        gOpenMP_core_num = cap;
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::OPLS2_LDA model;
        const auto start = Clock::now();
        const VLT::Result r = VLT::PLS2::oplslda(X, arma::mat(y), arma::ones<arma::rowvec>(p), model, 10, 0,
                                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                                 VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        const double s = seconds(start);
        const double e = r == VLT::Success ? model.errorValidation_min(0) : -1.0;
        std::printf("%d threads: OPLS-DA cross-validation %.3f s (result %d, lowest CV error %.6f, optLV %u)\n",
                    VLT::openmpThreadCount(), s, static_cast<int>(r), e,
                    r == VLT::Success ? static_cast<unsigned>(model.optLV(0)) : 0u);
        std::fflush(stdout);
        errors.push_back(e);
    }
    for (size_t i = 1; i < errors.size(); ++i)
        if (errors[i] != errors[0])
            std::printf("the thread counts disagree\n");
    return 0;
}
