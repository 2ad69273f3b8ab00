#pragma once
// Shared frame of the cross-validation benchmarks: the data sets, runs in
// child processes (each with its own thread cap and its own peak memory), the
// fold-by-fold path ("before") beside the cross-product path ("after") in one
// program run, and one X'X of the same matrix as the unit of cost.
// Header only: every program below benchmarks/ is built from its own .cpp.

#include "core/CVFolds.h"
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "core/WaitPolicy.h"

#include <armadillo>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace foldbench {

// "10,40,0" as 10, 40, 0: the counts or thread numbers of a bench's option.
inline std::vector<long> numbers(const std::string& text)
{
    std::vector<long> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(std::atol(item.c_str()));
    return out;
}

struct Shape
{
    arma::uword n, p;
};

// The two sizes every family is measured at; FOLDBENCH_SHAPE=NxP measures
// that one size instead (smaller runs while working on a family).
inline std::vector<Shape> shapes()
{
    unsigned long long n = 0, p = 0;
    const char* only = std::getenv("FOLDBENCH_SHAPE");
    if (only && std::sscanf(only, "%llux%llu", &n, &p) == 2 && n > 10 && p > 1)
        return {{static_cast<arma::uword>(n), static_cast<arma::uword>(p)}};
    return {{10000, 2000}, {100, 20000}};
}

// Thirty strong directions over noise, and a response on five of them.
// FOLDBENCH_DATA=random takes noise alone instead (no gap anywhere in the
// spectrum, the hard case of an iterative eigen-solver) with the response on
// five of its columns.
struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> folds;
};

inline bool randomData()
{
    const char* kind = std::getenv("FOLDBENCH_DATA");
    return kind && std::string(kind) == "random";
}

inline Data makeData(const Shape& s, int kFold = 10)
{
    Data d;
    arma::arma_rng::set_seed(1);
    if (randomData()) {
        d.X = arma::randn(s.n, s.p);
        d.y = d.X.cols(0, 4) * arma::vec{1.0, -2.0, 0.5, 1.5, -1.0} + 0.1 * arma::randn(s.n);
    } else {
        const arma::mat latent = arma::randn(s.n, 30);
        d.X = latent * arma::randn(30, s.p) + arma::randn(s.n, s.p);
        d.y = latent.cols(0, 4) * arma::vec{1.0, -2.0, 0.5, 1.5, -1.0} + 0.1 * arma::randn(s.n);
    }
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, kFold, 1, static_cast<int>(s.n), d.folds);
    return d;
}

// makeData(s) worked out in a child process, X left in memory shared with
// it. This process then never runs a BLAS kernel: the runs below are forked
// from it, and pages its BLAS threads had written would reach each run
// shared, every first write to one a copy-on-write fault; with many threads
// those faults queue on the page tables and take seconds at 100 x 20000.
// block keeps X's memory; null (and d empty) when the child failed.
inline Data makeDataApart(const Shape& s, std::shared_ptr<double>& block, int kFold = 10)
{
    Data d;
    const std::size_t count = static_cast<std::size_t>(s.n) * (s.p + 1);
    void* at = mmap(nullptr, count * sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        return d;
    block.reset(static_cast<double*>(at), [count](double* p) { munmap(p, count * sizeof(double)); });
    const pid_t pid = fork();
    if (pid == 0) {
        const Data made = makeData(s, kFold);
        std::memcpy(at, made.X.memptr(), made.X.n_elem * sizeof(double));
        std::memcpy(static_cast<double*>(at) + made.X.n_elem, made.y.memptr(), s.n * sizeof(double));
        _exit(0);
    }
    int status = 1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || status != 0) {
        block.reset();
        return d;
    }
    d.X = arma::mat(block.get(), s.n, s.p, false, true);
    d.y = arma::mat(block.get() + s.n * s.p, s.n, 1);
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, kFold, 1, static_cast<int>(s.n), d.folds);
    return d;
}

inline void capThreads(unsigned short threads)
{
    gOpenMP_core_num = threads;
    if (openblas_set_num_threads)
        openblas_set_num_threads(VLT::openmpThreadCount());
}

// After a fork OpenBLAS starts its thread pool afresh at the first call
// that sets its thread count (capThreads here), and the new threads spin on
// the cores for about 2^28 processor cycles before they sleep. A program
// that has run a while has a pool asleep; the timing waits for that state
// instead of counting the spin against the first tenth of a second of work.
inline void settleBlasThreads()
{
    if (const char* keep = std::getenv("FOLDBENCH_NO_SETTLE"); keep && *keep)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

struct Outcome
{
    double seconds = -1.0;
    double check = 0.0;      // a number of the result, to see both paths agree
    double peakMB = 0.0;
};

// Runs job in a child process with the thread cap and engine switch; job
// returns a number of its result. warm: the job runs once untimed first, so
// that the timed run finds its memory and threads as a program that has run
// it before does (the first run of a fresh process pays for every page it
// touches).
inline Outcome inChild(unsigned short threads, bool engine, const std::function<double()>& job, bool warm = false)
{
    Outcome o;
    int fds[2];
    if (pipe(fds) != 0)
        return o;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        capThreads(threads);
        VLT::detail::gFoldCrossProducts = engine;
        if (warm)
            job();
        settleBlasThreads();
        const auto start = std::chrono::steady_clock::now();
        const double check = job();
        const double out[2] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), check};
        _exit(write(fds[1], out, sizeof out) == static_cast<ssize_t>(sizeof out) ? 0 : 1);
    }
    close(fds[1]);
    double result[2] = {-1.0, 0.0};
    const bool got = read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (got && status == 0) {
        o.seconds = result[0];
        o.check = result[1];
    }
    o.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return o;
}

// Seconds of one X'X of X on the given threads.
inline double crossProductSeconds(const arma::mat& X, unsigned short threads)
{
    return inChild(threads, true, [&] {
        const arma::mat C = X.t() * X;
        return C(0, 0);
    }).seconds;
}

// Machine load when the run starts, for the record.
inline std::string load()
{
    double avg[3] = {0, 0, 0};
    if (getloadavg(avg, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", avg[0], avg[1], avg[2]);
    return text;
}

// Prints the table of one family: before and after, on one thread and on
// all, at every size, with the cost in products X'X. job(data) runs the
// cross-validation and returns a number of its result.
inline int table(int argc, char** argv, const char* family, const std::function<double(const Data&)>& job,
                 bool beforeOnOneThread = true)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    // FOLDBENCH_FAMILY=text runs only the families whose name contains it.
    const char* wanted = std::getenv("FOLDBENCH_FAMILY");
    if (wanted && !std::strstr(family, wanted))
        return 0;
    const bool quick = argc > 1 && std::string(argv[1]) == "--after-only";
    // FOLDBENCH_THREADS=N stands for "all threads" on a shared machine.
    const char* cap = std::getenv("FOLDBENCH_THREADS");
    const unsigned short all = cap ? static_cast<unsigned short>(std::atoi(cap)) : 0;
    capThreads(all);
    std::printf("%s, 10 folds, 20 components, %s data; load %s; OMP_WAIT_POLICY %s; %d threads\n", family,
                randomData() ? "random" : "structured", load().c_str(),
                VLT::openMPWaitIsPassive() ? "passive" : "default", VLT::openmpThreadCount());
    std::printf("%-12s %-7s %8s %10s %10s %9s %8s %10s\n", "size", "path", "threads", "seconds", "X'X s",
                "products", "1 vs all", "peak MB");
    int status = 0;
    for (const Shape& s : shapes()) {
        std::shared_ptr<double> block;
        const Data d = makeDataApart(s, block);
        if (!block || d.X.memptr() != block.get())
            return 1;
        char size[32];
        std::snprintf(size, sizeof size, "%llux%llu", static_cast<unsigned long long>(s.n),
                      static_cast<unsigned long long>(s.p));
        // The unit of cost, once per thread count.
        const double xtxOne = crossProductSeconds(d.X, 1), xtxAll = crossProductSeconds(d.X, all);
        for (bool engine : {false, true}) {
            if (quick && !engine)
                continue;
            double oneSeconds = -1.0;
            double checks[2] = {0, 0};
            for (unsigned short threads : {static_cast<unsigned short>(1), all}) {
                if (!engine && threads == 1 && !beforeOnOneThread)
                    continue;
                const double xtx = threads == 1 ? xtxOne : xtxAll;
                const Outcome o = inChild(threads, engine, [&] { return job(d); });
                if (o.seconds < 0)
                    status = 1;
                if (threads == 1)
                    oneSeconds = o.seconds;
                checks[threads == 1 ? 0 : 1] = o.check;
                capThreads(threads);
                const int used = VLT::openmpThreadCount();
                capThreads(all);
                char speed[16] = "";
                if (threads != 1 && oneSeconds > 0)
                    std::snprintf(speed, sizeof speed, "%.1fx", oneSeconds / o.seconds);
                std::printf("%-12s %-7s %8d %10.3f %10.3f %9.1f %8s %10.0f   (%.10g)\n", size,
                            engine ? "after" : "before", used, o.seconds, xtx, o.seconds / xtx, speed, o.peakMB,
                            o.check);
                std::fflush(stdout);
            }
            if (oneSeconds > 0 && checks[0] != checks[1])
                std::printf("  1 and all threads differ: %.17g %.17g\n", checks[0], checks[1]);
        }
    }
    return status;
}

} // namespace foldbench
