// Times the cross-validated single-response PLS fit (10 interleaved folds,
// 20 components) on 10000 x 2000 random data, on one thread and on all cores.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"

#include <chrono>
#include <cstdio>

namespace {

// Cross-validates the same random data on the same folds twice, first with the library held to one
// thread, then on all cores. timeRun returns the seconds and hands Q2 back by reference, so main
// can compare the two results as well as the times.
double timeRun(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& q2)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model model;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1),
                                         model, 20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    // The clock stops before Q2 is read, so the time covers the pls call and building its
    // arguments.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    q2 = r == VLT::Success ? model.Q2Y_max(0) : -1.0;
    return seconds;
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

    double q2one = 0, q2all = 0;
    gOpenMP_core_num = 1;
    const double one = timeRun(X, y, index, q2one);
    // 0 lifts the limit to all cores; it is still set when the thread count is printed below.
    gOpenMP_core_num = 0;
    const double all = timeRun(X, y, index, q2all);
    std::printf("PLS1 10-fold cross-validation, %llu x %llu, 20 components: 1 thread %.3f s, %d threads %.3f s"
                " (Q2 max %.4f / %.4f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), one,
                VLT::openmpThreadCount(), all, q2one, q2all);
    // The comparison is exact: Q2 values that differ only in the last bit give exit code 1, even
    // where the four printed decimals agree.
    return q2one == q2all ? 0 : 1;
}
