// Times the variable selections at the sizes their speed targets name: CARS
// (50 runs, 10 components, 10 folds) and MC-UVE (PLS, 10 components, 500 runs
// of 80 % of the samples, 20 noise variables) on 1000 x 500, random frog
// (PLS, 10 components, 10 folds, 10000 iterations from 50 variables) on
// 500 x 2000, and MIA for SVC (linear kernel, 5000 sub-models of 50
// variables; margins, then 5-fold accuracies) on 300 x 1000. Each method runs
// on 1 thread, 4 threads and all cores, every run in its own child process,
// every team waiting passively.
//   bench_varsel_speed [--quick] [--threads 1,4,0] [--frog-size 100x20000]
//                      [--size 100x20000] [--iterations N] [--sub-models N]
//                      [cars] [mcuve] [frog] [mia]
// "--quick" runs small sizes to check that the program works; 0 threads means
// all cores; "--frog-size" and "--iterations" set random frog's samples x
// variables and iterations, "--size" the samples x variables of CARS, MC-UVE
// and MIA, "--sub-models" MIA's sub-models. With no method named, all run.
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "core/WaitPolicy.h"
#include "varsel/CARS.h"
#include "varsel/MIA.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/RandomFrog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

struct Sizes
{
    arma::uword selN = 1000, selP = 500, frogN = 500, frogP = 2000, miaN = 300, miaP = 1000;
    int carsRuns = 50, mcuveRuns = 500, iterations = 10000, subModels = 5000;
};

struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> index;
    Data(arma::uword n, arma::uword p, int folds)
    {
        arma::arma_rng::set_seed(1);
        const arma::mat latent = arma::randn(n, 15);
        X = latent * arma::randn(15, p) + arma::randn(n, p);
        y = latent.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::randn(n);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, folds, 1, static_cast<int>(n), index);
    }
};

template <typename F>
double timed(F&& run)
{
    // BLAS threads woken to make the data spin a while before they sleep;
    // the clock starts once they do, as a run called later in a program finds them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r == VLT::Success ? s : -1.0;
}

const VLT::CDataPretreat::CenterMethod kMean = VLT::CDataPretreat::Center_Mean;

double timeCars(const Sizes& z)
{
    const Data d(z.selN, z.selP, 10);
    VLT_VeltraneDLL_Control_Data control;
    VLT::CVariableSelection::VarSel_CARS record;
    return timed([&] {
        return VLT::CVariableSelection::carspls(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0},
                                                record, z.carsRuns, 10, 10, VLT::CV_Systematic112233,
                                                VLT::CV_Y_Original, 1, d.index, false, 0.8, kMean,
                                                VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
    });
}

double timeMcuve(const Sizes& z)
{
    const Data d(z.selN, z.selP, 10);
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_MCUVE record;
    return timed([&] {
        return VLT::PLS1::plsmcuve(d.X, d.y, 20, 10, z.mcuveRuns, 0.8, record, arma::ones<arma::rowvec>(d.X.n_cols),
                                   arma::rowvec{1.0}, kMean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                                   control, nullptr, nullptr);
    });
}

double timeFrog(const Sizes& z)
{
    const Data d(z.frogN, z.frogP, 10);
    VLT_VeltraneDLL_Control_Data control;
    VLT::CVariableSelection::VarSel_random_frog record;
    return timed([&] {
        return VLT::CVariableSelection::randomfrog_pls(
            d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0}, record, 10, z.iterations, 50, 0, 10,
            VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.index, kMean, VLT::CDataPretreat::Scale_None,
            VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    });
}

double timeMia(const Sizes& z, bool crossValidated)
{
    const Data d(z.miaN, z.miaP, 5);
    const arma::mat labels = arma::sign(d.y);
    svm_parameter param{};
    param.svm_type = C_SVC;
    param.kernel_type = LINEAR;
    param.gamma = 1.0 / 50.0;
    param.cache_size = 100;
    param.eps = 1e-3;
    param.C = 1.0;
    param.shrinking = 1;
    VLT_VeltraneDLL_Control_Data control;
    VLT::CVariableSelection::VarSel_MIA_4_SVC record;
    return timed([&] {
        return VLT::CVariableSelection::mia4svc(d.X, labels, arma::ones<arma::rowvec>(d.X.n_cols), param, 50,
                                                z.subModels, {}, crossValidated, false, 0.05, record, 5,
                                                VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.index, kMean,
                                                VLT::CDataPretreat::Scale_Std, control, nullptr, nullptr);
    });
}

struct Method
{
    const char* name;
    std::string label;
    std::function<double(const Sizes&)> run;
};

// One method on `threads` threads in a child process; -1 when it failed.
double inChild(const Method& m, const Sizes& z, unsigned short threads)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1.0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        gOpenMP_core_num = threads;
        // The same draws in every run: a random walk's cost depends on where it goes.
        VLT::detail::SeedSource::fix(5);
        if (openblas_set_num_threads)
            openblas_set_num_threads(VLT::openmpThreadCount());
        const double s = m.run(z);
        _exit(write(fds[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s) ? 0 : 1);
    }
    close(fds[1]);
    double s = -1.0;
    const bool got = read(fds[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got && status == 0 ? s : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory(); // as the program does at start
    Sizes z;
    std::vector<unsigned short> threadCounts{1, 4, 0};
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            z = Sizes{120, 60, 100, 200, 80, 200, 10, 40, 50, 100};
        } else if (std::strcmp(argv[i], "--frog-size") == 0 && i + 1 < argc) {
            unsigned long long n = 0, p = 0;
            if (std::sscanf(argv[++i], "%llux%llu", &n, &p) != 2 || n < 2 || p < 3)
                return 2;
            z.frogN = n;
            z.frogP = p;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            unsigned long long n = 0, p = 0;
            if (std::sscanf(argv[++i], "%llux%llu", &n, &p) != 2 || n < 10 || p < 60)
                return 2;
            z.selN = z.miaN = n;
            z.selP = z.miaP = p;
        } else if (std::strcmp(argv[i], "--sub-models") == 0 && i + 1 < argc) {
            z.subModels = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
            z.iterations = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threadCounts.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                threadCounts.push_back(static_cast<unsigned short>(std::atoi(list.substr(at, comma - at).c_str())));
                at = comma + 1;
            }
        } else {
            chosen.emplace_back(argv[i]);
        }
    }
    const auto size = [](arma::uword n, arma::uword p) {
        return std::to_string(n) + " x " + std::to_string(p);
    };
    const std::vector<Method> methods = {
        {"cars", "CARS (" + std::to_string(z.carsRuns) + " runs, " + size(z.selN, z.selP) + ")", timeCars},
        {"mcuve", "MC-UVE (" + std::to_string(z.mcuveRuns) + " runs, " + size(z.selN, z.selP) + ")", timeMcuve},
        {"frog", "random frog (" + std::to_string(z.iterations) + " iterations, " + size(z.frogN, z.frogP) + ")",
         timeFrog},
        {"mia", "MIA margins (" + std::to_string(z.subModels) + " sub-models, " + size(z.miaN, z.miaP) + ")",
         [](const Sizes& s) { return timeMia(s, false); }},
        {"mia", "MIA 5-fold accuracies (" + std::to_string(z.subModels) + " sub-models, " + size(z.miaN, z.miaP)
                    + ")",
         [](const Sizes& s) { return timeMia(s, true); }},
    };
    int status = 0;
    for (const Method& m : methods) {
        bool wanted = chosen.empty();
        for (const std::string& c : chosen)
            wanted = wanted || c == m.name;
        if (!wanted)
            continue;
        for (const unsigned short threads : threadCounts) {
            const double s = inChild(m, z, threads);
            if (s < 0.0)
                status = 1;
            gOpenMP_core_num = threads;
            std::printf("%s, %d thread(s): %.2f s\n", m.label.c_str(), VLT::openmpThreadCount(), s);
            std::fflush(stdout);
        }
    }
    return status;
}
