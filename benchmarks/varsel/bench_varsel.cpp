// Times MC-UVE (PLS, 10 components, 1000 sub-models of 80 % of the samples,
// 20 noise variables) and CARS (1000 sampling runs without random sampling,
// 10 components, 10 folds) on 500 x 2000 random data, on 1 thread, 4 threads
// and all cores; every run in its own child process.
#include "core/MemoryPolicy.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "varsel/CARS.h"
#include "varsel/PLS1MCUVE.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern "C" {
// Null when the linked BLAS does not provide it, hence the test in run().
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

// Each child builds its own copy from the same seed, so the times for 1, 4 and all threads refer
// to equal data.
struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> index;
    Data()
    {
        const arma::uword n = 500, p = 2000;
        arma::arma_rng::set_seed(1);
        const arma::mat latent = arma::randn(n, 15);
        // 15 latent factors drive all 2000 variables, with unit noise on top, so the columns are
        // strongly related.
        X = latent * arma::randn(15, p) + arma::randn(n, p);
        // Only the first three factors matter: their part of y has a variance of about 1 + 4 +
        // 0.25 = 5.25, against 0.01 for the noise.
        y = latent.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::randn(n);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), index);
    }
};

// The record lives outside the timed span, so creating and freeing it is not counted. A failed run
// gives -1.0.
double timeMcuve(const Data& d)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_MCUVE record;
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = VLT::PLS1::plsmcuve(d.X, d.y, 20, 10, 1000, 0.8, record,
                                              arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0},
                                              VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                              VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r == VLT::Success ? s : -1.0;
}

double timeCars(const Data& d)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::CVariableSelection::VarSel_CARS record;
    const auto start = std::chrono::steady_clock::now();
    // 1000, 10, 10 are sampling runs, components and folds; the folds must match the 10 that Data
    // used for the index.
    const VLT::Result r = VLT::CVariableSelection::carspls(
        d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0}, record, 1000, 10, 10,
        VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.index, false, 0.8, VLT::CDataPretreat::Center_Mean,
        VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r == VLT::Success ? s : -1.0;
}

// Child side of the benchmark: the data is ready before either clock starts, and 0 is returned
// only if both times went into the pipe whole.
int run(unsigned short threads, int pipeFd)
{
    const Data d;
    gOpenMP_core_num = threads;
    if (openblas_set_num_threads)
        openblas_set_num_threads(VLT::openmpThreadCount());
    // Evaluated in order, so the two methods never compete for cores; main() reads the times in
    // this same order.
    const double out[2] = {timeMcuve(d), timeCars(d)};
    return write(pipeFd, out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    int status = 0;
    // 0 means all cores. A process per setting keeps thread teams and memory of one run from
    // carrying over to the next.
    for (unsigned short threads : {1, 4, 0}) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // Leaves without returning into the parent's loop, which would otherwise fork further
            // children.
            _exit(run(threads, fds[1]));
        }
        // Must precede the read: an open write end here would keep end of file from ever arriving.
        close(fds[1]);
        double result[2] = {-1.0, -1.0};
        // Blocks until the child has finished both methods and written, or has ended.
        const bool got = read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        close(fds[0]);
        int childStatus = 0;
        waitpid(pid, &childStatus, 0);
        if (!got || childStatus != 0)
            status = 1;
        // Needed again here because the child's assignment does not reach the parent.
        gOpenMP_core_num = threads;
        std::printf("500 x 2000, %d thread(s): MC-UVE (PLS, 10 components, 1000 runs) %.2f s, "
                    "CARS (1000 runs, 10 folds) %.2f s\n",
                    VLT::openmpThreadCount(), result[0], result[1]);
        // Shows each line at once and leaves no buffered text for the next fork to copy.
        std::fflush(stdout);
    }
    return status;
}
