// Times the cross-validated OPLS-DA fit (10 folds, 10 orthogonal components)
// on 10000 x 2000 random two-class data, on one thread and on all cores,
// beside the cross-validated PLS1 fit with 11 components on the same data,
// codes and folds.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls/PLS1CrossValidation.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Returns the seconds of the fit and passes the lowest validation error out through err, -1.0 on
// failure. The model is declared before the clock starts and read after it stops, so the time is
// that of the call and its weight vector.
double timeOplsda(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, double& err)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::OPLS1_LDA model;
    const auto start = Clock::now();
    const VLT::Result r = VLT::PLS1::oplslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, 10, 0,
                                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                             VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double s = seconds(start);
    err = r == VLT::Success ? model.errorValidation_min(0) : -1.0;
    return s;
}

// The PLS1 counterpart of timeOplsda. Eleven components match ten orthogonal ones plus the
// predictive one, so both models have the same number of components.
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
    arma::mat X = arma::randn(n, p);
    // Codes 1 and 2; the second class is shifted on a band of 50 variables.
    arma::mat y(n, 1, arma::fill::ones);
    // Rows 5000 to 9999 get code 2, which makes two classes of 5000.
    y.rows(n / 2, n - 1).fill(2.0);
    // Both bounds are inclusive, so columns 0 to 49 move by 0.3 standard deviations of the noise,
    // in the rows of the second class.
    X.submat(n / 2, 0, n - 1, 49) += 0.3;
    arma::Col<unsigned int> index;
    // One fold index serves the four fits. The classes lie in two blocks of rows, and interleaving
    // spreads both over the folds: 1000 rows a fold, 500 of each class.
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), index);

    double e1 = 0, ea = 0, p1 = 0, pa = 0;
    // The thread count is a global that the fits run under, so it has to be set before each pair
    // of calls. Unlike the other OPLS benchmarks, the runs share this one process.
    gOpenMP_core_num = 1;
    const double da1 = timeOplsda(X, y, index, e1);
    const double pls1 = timePls(X, y, index, p1);
    gOpenMP_core_num = 0;
    const double daAll = timeOplsda(X, y, index, ea);
    const double plsAll = timePls(X, y, index, pa);
    // The count printed is that of the second pair of runs, as the global still holds 0 here.
    std::printf("OPLS-DA 10-fold cross-validation, %llu x %llu, 10 orthogonal components: 1 thread %.3f s, "
                "%d threads %.3f s (lowest CV error %.4f / %.4f)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), da1,
                VLT::openmpThreadCount(), daAll, e1, ea);
    std::printf("PLS1 10-fold cross-validation, same data, 11 components: 1 thread %.3f s, %d threads %.3f s "
                "(Q2 max %.4f / %.4f)\n",
                pls1, VLT::openmpThreadCount(), plsAll, p1, pa);
    // Above 1 means that OPLS-DA took longer: 6 s against 4 s gives 1.50.
    std::printf("ratio OPLS-DA / PLS1: 1 thread %.2f, all threads %.2f\n", da1 / pls1, daAll / plsAll);
    // The two lowest errors are compared exactly, without a tolerance, so a difference in the last
    // bit between the thread counts gives exit code 1. The Q2 values are printed but not compared.
    return e1 == ea ? 0 : 1;
}
