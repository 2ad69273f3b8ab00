// Times random frog (PLS, 10 components, 10 folds, 10000 iterations from 50
// variables) on 500 x 2000 random data and MIA for SVC (linear kernel, 5000
// sub-models of 50 variables; margins, then 5-fold accuracies) on 300 x 1000,
// on 1 thread, 4 threads and all cores; every run in its own child process.
// "--quick" runs small sizes to check that the program works; "--frog"
// times random frog alone, "--mia" MIA alone; "--mia-size 100x20000" and
// "--sub-models N" set MIA's samples x variables and sub-models; "--draws"
// also times MIA's serial part alone, the weighted draws of its sub-models'
// variables (weights from the counts, 50 drawn without replacement), per
// sub-model.
#include "core/MemoryPolicy.h"
#include "core/CVIndex.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "varsel/MIA.h"
#include "varsel/RandSample.h"
#include "varsel/RandomFrog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

struct Sizes
{
    arma::uword frogN = 500, frogP = 2000, miaN = 300, miaP = 1000;
    int iterations = 10000, subModels = 5000;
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
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result r = run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r == VLT::Success ? s : -1.0;
}

double timeFrog(const Sizes& z, const Data& d)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::CVariableSelection::VarSel_random_frog record;
    return timed([&] {
        return VLT::CVariableSelection::randomfrog_pls(
            d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::rowvec{1.0}, record, 10, z.iterations, 50, 0, 10,
            VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.index, VLT::CDataPretreat::Center_Mean,
            VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    });
}

double timeMia(const Sizes& z, const Data& d, bool crossValidated)
{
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
        return VLT::CVariableSelection::mia4svc(
            d.X, labels, arma::ones<arma::rowvec>(d.X.n_cols), param, 50, z.subModels, {}, crossValidated, false,
            0.05, record, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, d.index,
            VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std, control, nullptr, nullptr);
    });
}

// Mean seconds per sub-model of the draw of 50 variables and of their
// weights from the counts, formed as MIA did (the largest count and the sum
// searched afresh) and as it does (both kept as the counts grow).
struct DrawTimes
{
    double draw = 0.0, searchedWeights = 0.0, keptWeights = 0.0;
};

DrawTimes timeDraws(const Sizes& z)
{
    using Clock = std::chrono::steady_clock;
    VLT::detail::RandomEngine rng(7);
    arma::vec usage(z.miaP, arma::fill::zeros);
    double mostUsed = 0.0, used = 0.0;
    const int subModels = std::max(z.subModels, 200);
    Clock::duration searched{}, kept{}, drawing{};
    for (int s = 0; s < subModels; ++s) {
        const auto start = Clock::now();
        const double c = usage.max() + 1.0;
        arma::vec g = (c - usage) / arma::accu(c - usage);
        const auto weighed = Clock::now();
        const arma::vec h = (mostUsed + 1.0 - usage) / (static_cast<double>(z.miaP) * (mostUsed + 1.0) - used);
        const auto keptWeighed = Clock::now();
        if (arma::any(g != h))
            return {};   // not the same weights
        const auto drawStart = Clock::now();
        const arma::Col<unsigned int> sel = VLT::CVariableSelection::detail::randsample(rng, 50, false, std::move(g));
        drawing += Clock::now() - drawStart;
        searched += weighed - start;
        kept += keptWeighed - weighed;
        for (const unsigned int j : sel) {
            usage(j) += 1.0;
            mostUsed = std::max(mostUsed, usage(j));
        }
        used += static_cast<double>(sel.n_elem);
    }
    const auto perSubModel = [subModels](Clock::duration d) {
        return std::chrono::duration<double>(d).count() / subModels;
    };
    return {perSubModel(drawing), perSubModel(searched), perSubModel(kept)};
}

int run(const Sizes& z, bool frogOnly, bool miaOnly, unsigned short threads, int pipeFd)
{
    gOpenMP_core_num = threads;
    // The same draws on every thread count: a walk's cost depends on where it goes.
    VLT::detail::SeedSource::fix(5);
    // The data on one BLAS thread: a team woken for it would still spin,
    // taking cores from the timed run.
    if (openblas_set_num_threads)
        openblas_set_num_threads(1);
    const Data frogData(miaOnly ? 10 : z.frogN, miaOnly ? 10 : z.frogP, 10);
    const Data miaData(frogOnly ? 10 : z.miaN, frogOnly ? 10 : z.miaP, 5);
    if (openblas_set_num_threads)
        openblas_set_num_threads(VLT::openmpThreadCount());
    const double frog = miaOnly ? 0.0 : timeFrog(z, frogData);
    const double out[3] = {frog, frogOnly ? 0.0 : timeMia(z, miaData, false),
                           frogOnly ? 0.0 : timeMia(z, miaData, true)};
    return write(pipeFd, out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    Sizes z;
    bool frogOnly = false, miaOnly = false, draws = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            z = Sizes{100, 200, 80, 200, 50, 100};
        } else if (std::strcmp(argv[i], "--mia-size") == 0 && i + 1 < argc) {
            unsigned long long n = 0, p = 0;
            if (std::sscanf(argv[++i], "%llux%llu", &n, &p) != 2 || n < 10 || p < 60)
                return 2;
            z.miaN = n;
            z.miaP = p;
        } else if (std::strcmp(argv[i], "--sub-models") == 0 && i + 1 < argc) {
            z.subModels = std::max(1, std::atoi(argv[++i]));
        }
        frogOnly = frogOnly || std::strcmp(argv[i], "--frog") == 0;
        miaOnly = miaOnly || std::strcmp(argv[i], "--mia") == 0;
        draws = draws || std::strcmp(argv[i], "--draws") == 0;
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("load %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    if (draws) {
        const DrawTimes t = timeDraws(z);
        std::printf("MIA's draws (%llu variables, 50 per sub-model): per sub-model %.1f us for the draw; its weights "
                    "%.1f us formed afresh, %.1f us from the kept counts\n",
                    static_cast<unsigned long long>(z.miaP), 1e6 * t.draw, 1e6 * t.searchedWeights,
                    1e6 * t.keptWeights);
    }
    int status = 0;
    for (unsigned short threads : {1, 4, 0}) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            _exit(run(z, frogOnly, miaOnly, threads, fds[1]));
        }
        close(fds[1]);
        double result[3] = {-1.0, -1.0, -1.0};
        const bool got = read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        close(fds[0]);
        int childStatus = 0;
        waitpid(pid, &childStatus, 0);
        if (!got || childStatus != 0)
            status = 1;
        gOpenMP_core_num = threads;
        std::printf("%d thread(s):", VLT::openmpThreadCount());
        if (!miaOnly)
            std::printf(" random frog (%llu x %llu, %d iterations) %.2f s", static_cast<unsigned long long>(z.frogN),
                        static_cast<unsigned long long>(z.frogP), z.iterations, result[0]);
        if (!frogOnly)
            std::printf("%sMIA for SVC (%llu x %llu, %d sub-models of 50) margins %.2f s, 5-fold accuracies %.2f s",
                        miaOnly ? " " : "; ", static_cast<unsigned long long>(z.miaN),
                        static_cast<unsigned long long>(z.miaP), z.subModels, result[1], result[2]);
        std::printf("\n");
        std::fflush(stdout);
    }
    return status;
}
