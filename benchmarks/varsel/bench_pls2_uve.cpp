// Times the multi-response UVE (PLS2, two responses, 10 components, 10 folds,
// 20 noise variables) and MC-UVE (PLS2, one response, 10 components, 1000
// runs of 80 % of the samples, 20 noise variables) on 500 x 1000 random data,
// on 1 thread and on all cores; every configuration in its own child process.
#include "core/MemoryPolicy.h"
#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "varsel/PLS2MCUVE.h"
#include "varsel/PLS2UVE.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern "C" {
// Weak, so the program also links with a BLAS that lacks this function; its address is then null,
// which run() tests before calling.
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

namespace CP = VLT::CDataPretreat;

// Built anew in each child; the fixed seed gives both thread settings the same numbers.
struct Data
{
    arma::mat X, Y;
    arma::Col<unsigned int> index;
    Data()
    {
        const arma::uword n = 500, p = 1000;
        arma::arma_rng::set_seed(1);
        const arma::mat latent = arma::randn(n, 15);
        X = latent * arma::randn(15, p) + arma::randn(n, p);
        // The two responses overlap in latent column 2, with weight 0.5 in the first and 0.3 in
        // the second, so they are correlated.
        Y = arma::join_rows(latent.cols(0, 2) * arma::vec{1.0, -2.0, 0.5},
                            latent.cols(2, 4) * arma::vec{0.3, 1.0, -1.0})
            + 0.1 * arma::randn(n, 2);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), index);
    }
};

// Times one call of f, which returns a VLT::Result; a failed call gives -1.0 in place of a time.
template<typename F>
double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r == VLT::Success ? s : -1.0;
}

// Runs in the child: makes the data outside the timed spans, then sends both times through the
// pipe. The return value becomes the child's exit status.
int run(unsigned short threads, int pipeFd)
{
    const Data d;
    // Set before openmpThreadCount() is asked, so that BLAS gets the same number of threads.
    gOpenMP_core_num = threads;
    if (openblas_set_num_threads)
        openblas_set_num_threads(VLT::openmpThreadCount());
    VLT_VeltraneDLL_Control_Data control;
    const arma::rowvec xw = arma::ones<arma::rowvec>(d.X.n_cols);
    // Braced initialisers are evaluated left to right, so UVE has finished before MC-UVE starts.
    const double out[2] = {
        seconds([&] {
            // Created inside the timed call, so building and freeing the record count in the time.
            VLT::PLS2::PLS2_UVE record;
            return VLT::PLS2::plsuve(d.X, d.Y, 20, 2.0, xw, arma::rowvec{1.0, 1.0}, record, 10,
                                     VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, d.index, CP::Center_Mean,
                                     CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        }),
        seconds([&] {
            VLT::PLS2::PLS2_MCUVE record;
            return VLT::PLS2::plsmcuve(d.X, d.Y.col(0), 20, 10, 1000, 0.8, record, xw, arma::rowvec{1.0},
                                       CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                       nullptr);
        })};
    return write(pipeFd, out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1;
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    int status = 0;
    for (unsigned short threads : {1, 0}) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // _exit skips the exit handlers and the flushing of stdio buffers copied from the
            // parent.
            _exit(run(threads, fds[1]));
        }
        // With the parent's write end closed, read() sees end of file if the child dies without
        // writing, instead of blocking for good.
        close(fds[1]);
        double result[2] = {-1.0, -1.0};
        const bool got = read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        close(fds[0]);
        int childStatus = 0;
        // A raw status of 0 means a normal exit with code 0; a child ended by a signal gives
        // another value.
        waitpid(pid, &childStatus, 0);
        if (!got || childStatus != 0)
            status = 1;
        // The child changed only its own copy of this global; the parent sets it for the thread
        // count it prints.
        gOpenMP_core_num = threads;
        std::printf("500 x 1000, %d thread(s): PLS2 UVE (2 responses, 10 components, 10 folds) %.2f s, "
                    "PLS2 MC-UVE (10 components, 1000 runs) %.2f s\n",
                    VLT::openmpThreadCount(), result[0], result[1]);
        std::fflush(stdout);
    }
    return status;
}
