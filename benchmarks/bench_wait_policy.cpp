// Whether the library's speed hangs on its caller's environment: each run on
// one thread and on all, every run in a fresh process started once with
// OMP_WAIT_POLICY unset (a client that does not set it) and once with the
// policy PASSIVE, as the program sets it. On all threads BLAS keeps its
// default thread count, as in the program; one thread is one for BLAS too.
// The data are made before the clock starts, and the clock waits until the
// BLAS threads that making them woke have gone to sleep. Beside the times:
// the CPU time of the run on all threads (threads that spin take it whatever
// the load) and the threads the process has after it. --rounds N repeats
// every pair of runs N times and gives the medians and the rounds in which
// all threads were slower than one.
//   bench_wait_policy [--quick] [--rounds N] [NAME...]
// The cases named pls1-, plsda- and cars- run on random 1000 x 200 with
// y = randn, with 10 folds (k10) or leave one out (loo) and the components
// that end each name, past the data's PLS sequence from some forty on.
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL.h"
#include "core/WaitPolicy.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "varsel/CARS.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/RandomFrog.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" char** environ;

namespace {

namespace CP = VLT::CDataPretreat;

struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> folds;
    Data(arma::uword n, arma::uword p)
    {
        arma::arma_rng::set_seed(1);
        const arma::mat latent = arma::randn(n, 15);
        X = latent * arma::randn(15, p) + arma::randn(n, p);
        y = latent.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::randn(n);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
    }
};

// A case makes its data, then hands back the run to time on them.
using Run = std::function<VLT::Result()>;
struct Case
{
    std::string name;
    std::string label;
    std::function<Run(bool quick)> prepare;
};

arma::rowvec ones(arma::uword p) { return arma::ones<arma::rowvec>(p); }

Run plsda(bool quick, int components)
{
    auto d = std::make_shared<const Data>(quick ? 300 : 1000, quick ? 100 : 500);
    const arma::mat codes = arma::sign(d->y - arma::median(arma::vec(d->y)) + 1e-12);
    return [d, codes, components]() {
        VLT_VeltraneDLL_Control_Data c;
        VLT::PLS1::PLS1_LDA m;
        return VLT::PLS1::plslda(d->X, codes, ones(d->X.n_cols), m, components, VLT::CV_Systematic123123,
                                 VLT::CV_Y_Original, 10, 1, d->folds, CP::Center_Mean, CP::Scale_None, 0,
                                 VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
    };
}

// Random 1000 x 200 with y = randn (the classes its sign): its PLS sequence
// is spent in some forty components, so the larger counts run past it.
struct RandomData
{
    arma::mat X, y, codes;
    RandomData(arma::uword n, arma::uword p)
    {
        arma::arma_rng::set_seed(4242);
        X = arma::randn(n, p);
        y = arma::randn(n, 1);
        codes = arma::sign(y);
    }
};

// PLS1 or PLS-DA with 10 contiguous folds or leave one out, or CARS (50
// runs on all samples), on the random table with `components`.
Run pastTheSequence(bool quick, const std::string& method, bool leaveOneOut, int components)
{
    auto d = std::make_shared<const RandomData>(quick ? 300 : 1000, quick ? 60 : 200);
    return [d, method, leaveOneOut, components]() {
        VLT_VeltraneDLL_Control_Data c;
        const arma::uword n = d->X.n_rows, p = d->X.n_cols;
        const VLT::CV_Type type = leaveOneOut ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
        const int k = leaveOneOut ? static_cast<int>(n) : 10;
        arma::Col<unsigned int> index;
        VLT::Gfun::makeCVindex(type, k, 1, static_cast<int>(n), index);
        if (method == "cars") {
            VLT::CVariableSelection::VarSel_CARS r;
            return VLT::CVariableSelection::carspls(d->X, d->y, ones(p), ones(1), r, 50, components, k, type,
                                                    VLT::CV_Y_Original, 1, index, false, 0.8, CP::Center_Mean,
                                                    CP::Scale_None, c, nullptr, nullptr);
        }
        if (method == "plsda") {
            VLT::PLS1::PLS1_LDA m;
            return VLT::PLS1::plslda(d->X, d->codes, ones(p), m, components, type, VLT::CV_Y_Original, k, 1, index,
                                     CP::Center_Mean, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
        }
        VLT::PLS1::PLS1_Model m;
        return VLT::PLS1::pls(d->X, d->y, ones(p), ones(1), m, components, type, VLT::CV_Y_Original, k, 1, index,
                              CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
    };
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + 1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

int processThreads()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    return 0;
}

std::vector<Case> cases()
{
    std::vector<Case> out = {
        {"pls1", "PLS1 10-fold CV, 2000 x 1000, 20 components", [](bool quick) {
             auto d = std::make_shared<const Data>(quick ? 400 : 2000, quick ? 200 : 1000);
             return [d]() {
                 VLT_VeltraneDLL_Control_Data c;
                 VLT::PLS1::PLS1_Model m;
                 return VLT::PLS1::pls(d->X, d->y, ones(d->X.n_cols), ones(1), m, 20, VLT::CV_Systematic123123,
                                       VLT::CV_Y_Original, 10, 1, d->folds, CP::Center_Mean, CP::Scale_None,
                                       VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             };
         }},
        {"plsda", "PLS-DA 10-fold CV, 1000 x 500, 20 components", [](bool quick) { return plsda(quick, 20); }},
        {"plsda10", "PLS-DA 10-fold CV, 1000 x 500, 10 components", [](bool quick) { return plsda(quick, 10); }},
        {"cars", "CARS, 50 runs, 1000 x 500, 10 components", [](bool quick) {
             auto d = std::make_shared<const Data>(quick ? 300 : 1000, quick ? 100 : 500);
             return [d, quick]() {
                 VLT_VeltraneDLL_Control_Data c;
                 VLT::CVariableSelection::VarSel_CARS r;
                 return VLT::CVariableSelection::carspls(d->X, d->y, ones(d->X.n_cols), ones(1), r, quick ? 10 : 50,
                                                         10, 10, VLT::CV_Systematic123123, VLT::CV_Y_Original, 1,
                                                         d->folds, false, 0.8, CP::Center_Mean, CP::Scale_None, c,
                                                         nullptr, nullptr);
             };
         }},
        {"mcuve", "MC-UVE, 500 runs, 1000 x 500, 10 components", [](bool quick) {
             auto d = std::make_shared<const Data>(quick ? 300 : 1000, quick ? 100 : 500);
             return [d, quick]() {
                 VLT_VeltraneDLL_Control_Data c;
                 VLT::PLS1::PLS1_MCUVE r;
                 return VLT::PLS1::plsmcuve(d->X, d->y, 20, 10, quick ? 50 : 500, 0.8, r, ones(d->X.n_cols), ones(1),
                                            CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             };
         }},
        {"frog", "random frog, 1000 iterations, 500 x 2000, 10 components", [](bool quick) {
             auto d = std::make_shared<const Data>(quick ? 100 : 500, quick ? 200 : 2000);
             return [d, quick]() {
                 VLT_VeltraneDLL_Control_Data c;
                 VLT::CVariableSelection::VarSel_random_frog r;
                 return VLT::CVariableSelection::randomfrog_pls(
                     d->X, d->y, ones(d->X.n_cols), ones(1), r, 10, quick ? 100 : 1000, 50, 0, 10,
                     VLT::CV_Systematic123123, VLT::CV_Y_Original, 1, d->folds, CP::Center_Mean, CP::Scale_None,
                     VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             };
         }},
    };
    // Past the end of the PLS sequence: pls1-k10-40, plsda-loo-899, cars-k10-20, ...
    const char* names[] = {"pls1", "plsda", "cars"};
    const char* labels[] = {"PLS1", "PLS-DA", "CARS 50 runs"};
    for (int m = 0; m < 3; ++m)
        for (const bool loo : {false, true})
            for (const int A : {10, 20, 40, 100, 899}) {
                if (m == 2 && A > 20)
                    continue;
                const std::string method = names[m];
                out.push_back({method + (loo ? "-loo-" : "-k10-") + std::to_string(A),
                               std::string(labels[m]) + (loo ? " leave-one-out" : " 10-fold") + ", randn 1000 x 200, A = "
                                   + std::to_string(A),
                               [method, loo, A](bool quick) { return pastTheSequence(quick, method, loo, A); }});
            }
    return out;
}

int child(const std::string& name, unsigned short threads, bool quick)
{
    VLT::keepWorkingMemory();
    gOpenMP_core_num = threads;
    // The same draws in every run: a random walk's cost depends on where it goes.
    VLT::detail::SeedSource::fix(5);
    for (const Case& c : cases()) {
        if (name != c.name)
            continue;
        const Run run = c.prepare(quick);
        // BLAS threads woken to make the data spin a while before they
        // sleep; the clock starts once they do, as a run called later in a
        // program finds them.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double cpu = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const VLT::Result r = run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.4f %.4f %d\n", r == VLT::Success ? s : -1.0, cpuSeconds() - cpu, processThreads());
        return r == VLT::Success ? 0 : 1;
    }
    return 1;
}

struct Timing
{
    double seconds = -1.0;   // -1 when the run failed
    double cpu = 0.0;
    int threads = 0;
};

// One case in a fresh process.
Timing spawned(const std::string& name, unsigned short threads, bool passive, bool quick)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "OMP_WAIT_POLICY=", 16) != 0 && std::strncmp(*e, "OPENBLAS_NUM_THREADS=", 21) != 0)
            env.emplace_back(*e);
    if (passive)
        env.emplace_back("OMP_WAIT_POLICY=PASSIVE");
    // One thread means one thread for BLAS too.
    if (threads == 1)
        env.emplace_back("OPENBLAS_NUM_THREADS=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", flag = "--child", t = std::to_string(threads), q = quick ? "1" : "0";
    std::string nm = name;
    char* argv[] = {&self[0], &flag[0], &nm[0], &t[0], &q[0], nullptr};
    int fds[2];
    if (pipe(fds) != 0)
        return Timing();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawnedOk = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawnedOk != 0) {
        close(fds[0]);
        return Timing();
    }
    char text[128] = {0};
    const ssize_t got = read(fds[0], text, sizeof text - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Timing timing;
    if (got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0
        && std::sscanf(text, "%lf %lf %d", &timing.seconds, &timing.cpu, &timing.threads) != 3)
        timing.seconds = -1.0;
    return timing;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], static_cast<unsigned short>(std::atoi(argv[3])), std::atoi(argv[4]) != 0);
    bool quick = false;
    int rounds = 1;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            chosen.emplace_back(argv[i]);
    }
    double avg[3] = {0, 0, 0};
    getloadavg(avg, 3);
    std::printf("Library runs in fresh processes, OPENBLAS_NUM_THREADS unset; load %.2f %.2f %.2f; %d cores\n",
                avg[0], avg[1], avg[2], VLT::openmpThreadCount());
    if (quick)
        std::printf("--quick: every run on small sizes, not the ones named\n");
    if (rounds > 1)
        std::printf("medians of %d rounds; slower: rounds in which all threads took longer than one\n", rounds);
    std::printf("%-58s %-8s %10s %10s %9s %8s %8s %7s\n", "run", "policy", "1 thread", "all", "1 vs all", "all cpu",
                "threads", "slower");
    int status = 0;
    for (const Case& c : cases()) {
        bool wanted = chosen.empty();
        for (const std::string& n : chosen)
            wanted = wanted || n == c.name;
        if (!wanted)
            continue;
        for (const bool passive : {false, true}) {
            std::vector<double> one, all, cpu;
            int slower = 0, threads = 0;
            for (int r = 0; r < rounds; ++r) {
                const Timing a = spawned(c.name, 1, passive, quick);
                const Timing b = spawned(c.name, 0, passive, quick);
                if (a.seconds < 0 || b.seconds < 0)
                    status = 1;
                one.push_back(a.seconds);
                all.push_back(b.seconds);
                cpu.push_back(b.cpu);
                threads = std::max(threads, b.threads);
                slower += b.seconds > a.seconds ? 1 : 0;
            }
            const double o = median(one), m = median(all);
            std::printf("%-58s %-8s %10.3f %10.3f %8.2fx %8.3f %8d %4d/%d\n", c.label.c_str(),
                        passive ? "passive" : "unset", o, m, m > 0 ? o / m : 0.0, median(cpu), threads, slower,
                        rounds);
            std::fflush(stdout);
        }
    }
    return status;
}
