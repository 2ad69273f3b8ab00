// Times the cross-validated multi-response PLS fit (10 interleaved folds,
// 20 components) on 2000 x 1000 random data with 5 responses, on one thread
// and on all cores. bench_pls2_cv.R and bench_pls2_cv.py time the same job
// with R's pls package and with scikit-learn on the same sizes.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"

#include <chrono>
#include <cstdio>

namespace {

double timeRun(const arma::mat& X, const arma::mat& Y, const arma::Col<arma::uword>& index, double& rmsecv)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS2::PLS2_Model model;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PLS2::pls(X, Y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(Y.n_cols),
                                         model, 20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rmsecv = r == VLT::Success ? model.RMSE_Validation(19, 0) : -1.0;
    return seconds;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 2000, p = 1000, m = 5;
    arma::arma_rng::set_seed(1);
    const arma::mat X = arma::randn(n, p);
    const arma::mat Y = X.cols(0, 49) * arma::randn(50, m) + arma::randn(n, m);
    arma::Col<arma::uword> index(n);
    for (arma::uword i = 0; i < n; ++i) index(i) = i % 10;

    double one = 0, all = 0, e1 = 0, e2 = 0;
    gOpenMP_core_num = 1;
    one = timeRun(X, Y, index, e1);
    gOpenMP_core_num = 0;
    all = timeRun(X, Y, index, e2);
    std::printf("PLS2 10-fold cross-validation, %llu x %llu, %llu responses, 20 components: 1 thread %.3f s,"
                " %d threads %.3f s (RMSECV %.6f / %.6f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p),
                static_cast<unsigned long long>(m), one, VLT::openmpThreadCount(), all, e1, e2);
    return e1 == e2 ? 0 : 1;
}
