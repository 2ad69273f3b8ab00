// Times the cross-validated two-class PLS-DA fit (10 interleaved folds,
// 20 components) on 10000 x 2000 random data, on one thread and on all cores.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls/PLSDAFit.h"

#include <chrono>
#include <cstdio>

namespace {

double timeRun(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& err)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_LDA model;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PLS1::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, 20,
                                            VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                            VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                            VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    err = r == VLT::Success ? model.errorValidation_min(0) : -1.0;
    return seconds;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 10000, p = 2000;
    arma::arma_rng::set_seed(1);
    const arma::mat X = arma::randn(n, p);
    const arma::mat y = arma::sign(X.cols(0, 49) * arma::randn(50, 1) + 3.0 * arma::randn(n, 1));
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), index);

    double errOne = 0, errAll = 0;
    gOpenMP_core_num = 1;
    const double one = timeRun(X, y, index, errOne);
    gOpenMP_core_num = 0;
    const double all = timeRun(X, y, index, errAll);
    std::printf("PLS-DA 10-fold cross-validation, %llu x %llu, 20 components: 1 thread %.3f s, %d threads %.3f s"
                " (lowest error rate %.4f / %.4f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), one,
                VLT::openmpThreadCount(), all, errOne, errAll);
    return errOne == errAll ? 0 : 1;
}
