// Times the multi-class PLS discriminant routines on random data with five
// classes: the 10-fold cross-validated model (20 components, 5000 x 1000)
// and the moving-window scan of its 1000 variables (window 21, 20
// components), each on one thread and on all cores.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2MovingWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double timeCV(const arma::mat& X, const arma::mat& y, const arma::Col<arma::uword>& index, double& err)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS2::PLS2_LDA model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS2::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, 20,
                                            VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                            VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                            VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    const double s = seconds(start);
    err = r == VLT::Success ? model.errorValidation_min(0) : -1.0;
    return s;
}

double timeWindows(const arma::mat& X, const arma::mat& y, double& checksum)
{
    arma::mat rmsef, error;
    arma::Col<arma::uword> wp;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS2::mwplsda(X, y, 20, 21, rmsef, error, wp, VLT::CDataPretreat::Center_Mean,
                                             VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS);
    const double s = seconds(start);
    checksum = r == VLT::Success ? arma::accu(error) : -1.0;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 5000, p = 1000, G = 5;
    arma::arma_rng::set_seed(1);
    arma::vec y(n);
    for (arma::uword i = 0; i < n; ++i) y(i) = static_cast<double>(i % G + 1);
    // Each class shifts its own band of variables.
    arma::mat X = arma::randn(n, p);
    for (arma::uword i = 0; i < n; ++i) X.row(i).cols(100 * (i % G), 100 * (i % G) + 49) += 0.3;
    arma::Col<arma::uword> index(n);
    for (arma::uword i = 0; i < n; ++i) index(i) = (i / 7) % 10;

    // Thread caps to measure, from the command line (0 = all cores); one and
    // all by default. Each figure is printed as soon as it is measured.
    std::vector<unsigned short> caps;
    for (int i = 1; i < argc; ++i) caps.push_back(static_cast<unsigned short>(std::atoi(argv[i])));
    if (caps.empty()) caps = {1, 0};
    std::printf("5000 x 1000, 5 classes, 20 components; cross-validation 10 folds, moving window 1000 variables,"
                " window 21\n");
    std::vector<double> errors, sums;
    for (unsigned short cap : caps) {
        gOpenMP_core_num = cap;
        double e = 0, c = 0;
        const double cv = timeCV(X, y, index, e);
        std::printf("%d threads: PLS2-DA cross-validation %.3f s (lowest CV error %.6f)\n", VLT::openmpThreadCount(),
                    cv, e);
        std::fflush(stdout);
        const double mw = timeWindows(X, y, c);
        std::printf("%d threads: PLS2-DA moving window %.3f s (error sum %.6f)\n", VLT::openmpThreadCount(), mw, c);
        std::fflush(stdout);
        errors.push_back(e);
        sums.push_back(c);
    }
    // The numbers must not depend on the thread count.
    for (size_t i = 1; i < caps.size(); ++i)
        if (errors[i] != errors[0] || sums[i] != sums[0])
            return 1;
    return 0;
}
