// Times the multi-class PLS discriminant routines on random data with five
// classes: the 10-fold cross-validated model (20 components, 5000 x 1000)
// and the moving-window scan of its 1000 variables (window 21, 20
// components), each on one thread and on all cores.
#include "core/VeltraneDLL.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2MovingWindow.h"

#include <chrono>
#include <cstdio>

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

int main()
{
    const arma::uword n = 5000, p = 1000, G = 5;
    arma::arma_rng::set_seed(1);
    arma::vec y(n);
    for (arma::uword i = 0; i < n; ++i) y(i) = static_cast<double>(i % G + 1);
    // Each class shifts its own band of variables.
    arma::mat X = arma::randn(n, p);
    for (arma::uword i = 0; i < n; ++i) X.row(i).cols(100 * (i % G), 100 * (i % G) + 49) += 0.3;
    arma::Col<arma::uword> index(n);
    for (arma::uword i = 0; i < n; ++i) index(i) = (i / 7) % 10;

    // Each figure is printed as soon as it is measured.
    double e1 = 0, e2 = 0, c1 = 0, c2 = 0;
    gOpenMP_core_num = 1;
    const double cvOne = timeCV(X, y, index, e1);
    std::printf("PLS2-DA 10-fold cross-validation, %llu x %llu, %llu classes, 20 components, 1 thread: %.3f s"
                " (lowest CV error %.6f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p),
                static_cast<unsigned long long>(G), cvOne, e1);
    std::fflush(stdout);
    const double mwOne = timeWindows(X, y, c1);
    std::printf("PLS2-DA moving window, %llu variables, window 21, 20 components, 1 thread: %.3f s (error sum %.6f)\n",
                static_cast<unsigned long long>(p), mwOne, c1);
    std::fflush(stdout);
    gOpenMP_core_num = 0;
    const double cvAll = timeCV(X, y, index, e2);
    std::printf("PLS2-DA 10-fold cross-validation, %d threads: %.3f s (lowest CV error %.6f)\n",
                VLT::openmpThreadCount(), cvAll, e2);
    std::fflush(stdout);
    const double mwAll = timeWindows(X, y, c2);
    std::printf("PLS2-DA moving window, %d threads: %.3f s (error sum %.6f)\n", VLT::openmpThreadCount(), mwAll, c2);
    return e1 == e2 && c1 == c2 ? 0 : 1;
}
