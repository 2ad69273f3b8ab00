// Times the SVC grid search: 11 x 11 points (C = 2^-5 ... 2^15, gamma =
// 2^-15 ... 2^5), 10 interleaved folds, on 500 x 200 data, on one thread and
// on all cores. bench_svm_grid.py times the same search with scikit-learn on
// the same data.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "svm/SVMGridSearch.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// The same numbers as the generator of bench_svm_grid.py.
struct Lcg
{
    // Fixed start of the sequence: another value gives other data than the Python benchmark times.
    std::uint64_t state = 56;
    double next()
    {
        // Unsigned overflow wraps, so the step is taken modulo 2^64 by design.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits fit a double exactly; dividing by 2^53 gives [0, 1), stretched to [-1,
        // 1). A shifted value of 2^52 gives 0.5, then 0.0.
        return static_cast<double>(state >> 11) / 9007199254740992.0 * 2.0 - 1.0;
    }
};

double timeRun(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index,
               VLT::SVM::SVC_GridSearch& g)
{
    VLT_VeltraneDLL_Control_Data control;
    // C and gamma stay zero here, since the search takes their ranges as exponents.
    svm_parameter p{};
    p.svm_type = C_SVC;
    p.kernel_type = RBF;
    p.cache_size = 200;
    p.eps = 1e-3;
    p.shrinking = 1;
    const auto start = std::chrono::steady_clock::now();
    // Exponents -5 to 15 in steps of 2 make (15 + 5) / 2 + 1 = 11 values, and -15 to 5 as many.
    const VLT::Result r = VLT::SVM::svcGridSearch(X, y, arma::ones<arma::rowvec>(X.n_cols), p, g, 2, -5, 15, -15, 5, 2,
                                                  2, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, index,
                                                  VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std,
                                                  control, nullptr, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r != VLT::Success)
        std::printf("grid search failed: %d\n", r);
    return seconds;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    const arma::uword n = 500, p = 200;
    Lcg rng;
    arma::mat X(n, p), y(n, 1);
    // Draws go row by row, and all of X comes before the noise of y; another order would change
    // the data.
    for (arma::uword i = 0; i < n; ++i)
        for (arma::uword j = 0; j < p; ++j)
            X(i, j) = rng.next();
    for (arma::uword i = 0; i < n; ++i)
        y(i) = arma::accu(X.row(i).head(10)) + 0.5 * rng.next() > 0 ? 1.0 : -1.0;
    arma::Col<unsigned int> index(n);
    // Samples 0, 10, 20 ... share fold 0, so each fold holds 50 of the 500.
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % 10);

    VLT::SVM::SVC_GridSearch one, all;
    gOpenMP_core_num = 1;
    const double t1 = timeRun(X, y, index, one);
    // 0 stands for all cores; openmpThreadCount() below then reports the count of this second run.
    gOpenMP_core_num = 0;
    const double tn = timeRun(X, y, index, all);
    std::printf("SVC grid search 11 x 11, 10 folds, %llu x %llu: 1 thread %.3f s, %d threads %.3f s"
                " (best %.2f %% at C = 2^%g, gamma = 2^%g)\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), t1, VLT::openmpThreadCount(),
                tn, all.bestScore, all.cExponents(all.bestCIndex), all.gammaExponents(all.bestGammaIndex));
    // The scores are compared exactly: the exit status also checks that the thread count leaves
    // the best score unchanged.
    return one.bestScore == all.bestScore ? 0 : 1;
}
