// Times the cross-validated PCA (10 contiguous folds, 20 components, SVD) on
// 10000 x 2000 random data on 1, 4 and all cores, each run in its own child
// process so that its peak memory is its own.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

// Runs one cross-validation with the given thread cap (BLAS outside the fold
// loop capped the same way); writes seconds and the explained variance.
int run(unsigned short threads, int pipeFd)
{
    const arma::uword n = 10000, p = 2000;
    arma::arma_rng::set_seed(1);
    // A few strong directions on top of noise, so that components differ.
    const arma::mat X = arma::randn(n, 30) * arma::randn(30, p) + arma::randn(n, p);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), index);
    gOpenMP_core_num = threads;
    if (openblas_set_num_threads)
        openblas_set_num_threads(VLT::openmpThreadCount());
    VLT_VeltraneDLL_Control_Data control;
    VLT::PCA::PCA_Model model;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PCA::pca(X, arma::ones<arma::rowvec>(p), VLT::PCA::PCA_SVD, 20, model,
                                        VLT::CV_Systematic112233, 10, 1, index, VLT::CDataPretreat::Center_Mean,
                                        VLT::CDataPretreat::Scale_None, true, control, nullptr, nullptr);
    const double out[2] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                           r == VLT::Success ? model.explained_X_TotalVarianceValidation(20) : -1.0};
    return write(pipeFd, out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    int status = 0;
    for (unsigned short threads : {1, 4, 0}) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            _exit(run(threads, fds[1]));
        }
        close(fds[1]);
        double result[2] = {-1.0, -1.0};
        const bool got = read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        close(fds[0]);
        int childStatus = 0;
        struct rusage usage {};
        wait4(pid, &childStatus, 0, &usage);
        if (!got || childStatus != 0)
            status = 1;
        gOpenMP_core_num = threads;
        std::printf("PCA 10-fold cross-validation, 10000 x 2000, 20 components: %d thread(s) %.2f s, "
                    "peak memory %.0f MB (explained CV variance %.4f %%)\n",
                    VLT::openmpThreadCount(), result[0], static_cast<double>(usage.ru_maxrss) / 1024.0, result[1]);
        std::fflush(stdout);
    }
    return status;
}
