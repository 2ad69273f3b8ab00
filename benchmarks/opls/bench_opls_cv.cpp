// Times the cross-validated OPLS fit (10 folds, 10 orthogonal components) on
// 10000 x 2000 random data, on one thread and on all cores, beside the
// cross-validated PLS1 fit with 11 components on the same data and folds.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "pls/PLS1CrossValidation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double timeOpls(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& q2)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::OPLS1_Model model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS1::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1),
                                          model, 10, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                          VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                          VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double s = seconds(start);
    q2 = r == VLT::Success ? model.Q2Y_max(0) : -1.0;
    return s;
}

double timePls(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& q2)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1),
                                         model, 11, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double s = seconds(start);
    q2 = r == VLT::Success ? model.Q2Y_max(0) : -1.0;
    return s;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 10000, p = 2000;
    arma::arma_rng::set_seed(1);
    const arma::mat X = arma::randn(n, p);
    const arma::mat y = X.cols(0, 49) * arma::randn(50, 1) + arma::randn(n, 1);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), index);

    // Each fit runs twice and the faster run counts: the first run in a
    // process also pays for the system handing it fresh memory, which would
    // weigh on whichever method happened to go first.
    auto best = [&](auto fit, double& q) { return std::min(fit(X, y, index, q), fit(X, y, index, q)); };
    double q1 = 0, qa = 0, p1 = 0, pa = 0;
    gOpenMP_core_num = 1;
    const double opls1 = best(timeOpls, q1);
    const double pls1 = best(timePls, p1);
    gOpenMP_core_num = 0;
    const double oplsAll = best(timeOpls, qa);
    const double plsAll = best(timePls, pa);
    std::printf("OPLS 10-fold cross-validation, %llu x %llu, 10 orthogonal components: 1 thread %.3f s, "
                "%d threads %.3f s (Q2 max %.4f / %.4f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), opls1,
                VLT::openmpThreadCount(), oplsAll, q1, qa);
    std::printf("PLS1 10-fold cross-validation, same data, 11 components: 1 thread %.3f s, %d threads %.3f s "
                "(Q2 max %.4f / %.4f)\n",
                pls1, VLT::openmpThreadCount(), plsAll, p1, pa);
    std::printf("ratio OPLS / PLS1: 1 thread %.2f, all threads %.2f\n", opls1 / pls1, oplsAll / plsAll);
    return q1 == qa ? 0 : 1;
}
