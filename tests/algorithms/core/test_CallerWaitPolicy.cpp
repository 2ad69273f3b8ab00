// The library's threads leave the cores alone whatever OMP_WAIT_POLICY its
// caller runs under: while a run is held between steps and once it has
// returned, the process takes next to no CPU time; small work takes one
// thread; and BLAS stays on one thread inside the library's own teams. The
// ctest environment sets the policy to PASSIVE, so these tests are also run
// in a child process with the policy unset (a client that never sets it).
// What is checked is CPU time over the caller's sleep and what the check
// points see, not how long anything took.
#include "CrossValidationFamilies.h"
#include "ManyBlasThreads.h"
#include "Sanitizers.h"

#include "core/BlasThreads.h"
#include "core/Progress.h"
#include "core/VeltraneDLL.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern "C" char** environ;

namespace CP = VLT::CDataPretreat;

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Whether some window of `window` seconds, out of a few seconds' worth, sees
// the process take less than a tenth of a core per thread: threads that only
// wait take next to nothing, threads that spin take a core each whatever the
// load. Several windows, since the threads still at work when the caller
// begins to watch may take a while to reach their wait.
bool settlesIdle(int threads, double& lastShare)
{
    const double window = 0.05;
    for (int w = 0; w < 60; ++w) {
        const double before = processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(window));
        lastShare = (processCpuSeconds() - before) / window;
        if (lastShare <= 0.1 * threads)
            return true;
    }
    return false;
}

// The check points' watch: raises the pause at a chosen check point.
struct Watch
{
    static std::atomic<VLT_VeltraneDLL_Control_Data*> control;
    static std::atomic<unsigned long long> pauseAt;
    static void seen(unsigned long long passed)
    {
        VLT_VeltraneDLL_Control_Data* c = control.load();
        if (c && passed >= pauseAt.load())
            c->pause = true;
    }
};
std::atomic<VLT_VeltraneDLL_Control_Data*> Watch::control{nullptr};
std::atomic<unsigned long long> Watch::pauseAt{0};

struct Settings
{
    unsigned short cores = gOpenMP_core_num.load();
    double grain = VLT::gWorkPerThread.load();
    ~Settings()
    {
        gOpenMP_core_num = cores;
        VLT::gWorkPerThread = grain;
        VLT::watchCheckPoints(nullptr);
        Watch::control = nullptr;
    }
};

constexpr bool threadSanitizer = Sanitizers::thread;

} // namespace

TEST(CallerWaitPolicy, HeldAndFinishedRunsLeaveTheCoresIdle)
{
    // The thread-sanitized build links clang's OpenMP runtime, whose task
    // allocator fails its own assertions (or faults) in about half of these
    // runs, each started on a new thread with every region on every thread;
    // with its tasks made undeferred it passes. The same runs are checked for
    // races by the other pause tests; what this one measures is CPU time.
    if (threadSanitizer)
        GTEST_SKIP() << "the OpenMP runtime of the thread-sanitized build";
    Settings keep;
    gOpenMP_core_num = 0;
    // Every region on every thread, small as the case is.
    VLT::gWorkPerThread = 0.0;
    const int threads = VLT::openmpThreadCount();
    if (threads < 2)
        GTEST_SKIP() << "one processor";
    const foldengine::Case c =
        foldengine::makeCase("case", foldengine::structured(300, 40, 3), CP::Scale_None, foldengine::interleaved(300, 10), false);
    VLT::watchCheckPoints(&Watch::seen);
    int heldRuns = 0;
    for (const foldengine::CvFamily& f : foldengine::cvFamilies(c, CP::Scale_None, VLT::CV_Custom, false)) {
        VLT_VeltraneDLL_Control_Data control;
        Watch::pauseAt = VLT::gCheckPoints.passed.load() + 3;
        const unsigned long long held = VLT::gCheckPoints.held.load();
        Watch::control = &control;
        std::atomic<bool> done{false};
        VLT::Result result = VLT::Failed;
        std::thread run([&] {
            result = f(control, nullptr, nullptr);
            done = true;
        });
        while (VLT::gCheckPoints.held.load() == held && !done.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Watch::control = nullptr;
        double share = 0;
        if (!done.load()) {
            ++heldRuns;
            EXPECT_TRUE(settlesIdle(threads, share)) << f.name << " held: " << share << " cores busy";
        }
        control.pause = false;
        run.join();
        ASSERT_EQ(result, VLT::Success) << f.name;
        EXPECT_TRUE(settlesIdle(threads, share)) << f.name << " returned: " << share << " cores busy";
    }
    // Most runs are held (a run may end before its third check point is passed).
    EXPECT_GT(heldRuns, 5);
}

TEST(CallerWaitPolicy, SmallWorkTakesOneThread)
{
    Settings keep;
    gOpenMP_core_num = 0;
    VLT::gWorkPerThread = 4.0e6;
    const int all = VLT::openmpThreadCount();
    EXPECT_EQ(VLT::threadsFor(0.0), 1);
    EXPECT_EQ(VLT::threadsFor(1.0e4), 1);
    EXPECT_EQ(VLT::threadsFor(7.9e6), 1);
    EXPECT_EQ(VLT::threadsFor(8.0e6), std::min(2, all));
    EXPECT_EQ(VLT::threadsFor(1.0e15), all);
    gOpenMP_core_num = 1;
    EXPECT_EQ(VLT::threadsFor(1.0e15), 1);
}

namespace {

// What the check points of a run see: the threads that pass them and the
// largest team of the regions they are passed in.
struct RegionWatch
{
    static std::mutex mutex;
    static std::set<std::thread::id> threads;
    static int team;
    static void seen(unsigned long long)
    {
        const int size = omp_get_num_threads();
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        team = std::max(team, size);
    }
    static void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.clear();
        team = 0;
    }
};
std::mutex RegionWatch::mutex;
std::set<std::thread::id> RegionWatch::threads;
int RegionWatch::team = 0;

// A PLS-DA and a PLS1 cross-validation (ten folds, mean centring) of n x p
// data with a few latent directions, A components, under the watch.
void watchedRuns(arma::uword n, arma::uword p, int A)
{
    arma::arma_rng::set_seed(1);
    const arma::mat latent = arma::randn(n, 15);
    const arma::mat X = latent * arma::randn(15, p) + arma::randn(n, p);
    const arma::mat y = latent.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::randn(n);
    const arma::mat codes = arma::sign(y - arma::median(arma::vec(y)) + 1e-12);
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = static_cast<unsigned int>(i % 10 + 1);
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    RegionWatch::clear();
    VLT::watchCheckPoints(&RegionWatch::seen);
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_LDA da;
    EXPECT_EQ(VLT::PLS1::plslda(X, codes, w, da, A, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, folds,
                                CP::Center_Mean, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    VLT::PLS1::PLS1_Model m;
    EXPECT_EQ(VLT::PLS1::pls(X, y, w, arma::rowvec{1.0}, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, folds,
                             CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    VLT::watchCheckPoints(nullptr);
}

} // namespace

// A cross-validation of 1000 x 500 with ten components takes some 45 ms on
// one thread; on all of them it gains next to nothing and loses much where
// the team's idle threads spin or sleep. It stays on the calling thread,
// with BLAS, whatever the caller set.
TEST(CallerWaitPolicy, SmallEndRunsStayOnTheCallingThread)
{
    Settings keep;
    gOpenMP_core_num = 0;
    VLT::gWorkPerThread = 4.0e6;
    if (VLT::openmpThreadCount() < 2)
        GTEST_SKIP() << "one processor";
    ManyBlasThreads blas(std::min(8, VLT::openmpThreadCount()));
    watchedRuns(1000, 500, 10);
    EXPECT_EQ(RegionWatch::threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(RegionWatch::team, 1);
}

// BLAS inside the regions of a run or a step that takes a team stays on one
// thread, whatever the caller set: the team's threads are BLAS's. A step on
// one thread leaves BLAS as the caller set it.
TEST(CallerWaitPolicy, BlasInsideTheLibrarysTeamsStaysOnOneThread)
{
    Settings keep;
    gOpenMP_core_num = 4;
    if (VLT::openmpThreadCount() < 2 || VLT::detail::blasThreadCount() == 0 || openblas_set_num_threads == nullptr)
        GTEST_SKIP() << "one processor, or a BLAS without threads of its own";
    ManyBlasThreads blas(4);
    const int team = VLT::openmpThreadCount(), caller = VLT::detail::blasThreadCount();
    // The most BLAS threads any thread of a region on the cap sees, and the
    // region's size.
    const auto inRegion = [](int& size) {
        std::atomic<int> most{0};
#pragma omp parallel num_threads(VLT::openmpThreadCount())
        {
#pragma omp single
            size = omp_get_num_threads();
            const int b = VLT::detail::blasThreadCount();
            int seen = most.load();
            while (b > seen && !most.compare_exchange_weak(seen, b)) {
            }
        }
        return most.load();
    };
    int size = 0;
    {
        VLT::detail::RunThreads run(1.0e12, 1.0e12);
        EXPECT_EQ(inRegion(size), 1) << "run";
        EXPECT_EQ(size, team);
    }
    {
        VLT::detail::StepThreads step(1.0e12);
        EXPECT_EQ(inRegion(size), 1) << "step";
        EXPECT_EQ(size, team);
    }
    {
        VLT::detail::StepThreads step(1.0);
        EXPECT_EQ(inRegion(size), caller) << "step on one thread";
        EXPECT_EQ(size, 1);
    }
    EXPECT_EQ(VLT::detail::blasThreadCount(), caller);
}

namespace {

// The most BLAS threads seen at the check points a run passes outside the
// team's regions, on the calling thread.
struct SerialBlasWatch
{
    static std::atomic<int> most;
    static void seen(unsigned long long)
    {
        if (omp_in_parallel())
            return;
        const int b = VLT::detail::blasThreadCount();
        int was = most.load();
        while (b > was && !most.compare_exchange_weak(was, b)) {
        }
    }
};
std::atomic<int> SerialBlasWatch::most{0};

} // namespace

// A PLS1 or OPLS cross-validation whose folds take a team keeps BLAS on one
// thread between the team's regions too, through the fit on all samples: its
// products there are of one row or column of X at a time, and BLAS threads
// woken by them spun beside the team; past the end of the PLS sequence the
// OPLS families ran three times slower on ten threads than on one. (The
// decompositions of all samples of PCA, PCR and PLS2 keep BLAS's threads.)
TEST(CallerWaitPolicy, TeamRunsKeepBlasOnOneThreadBetweenTheirRegions)
{
    Settings keep;
    gOpenMP_core_num = 4;
    VLT::gWorkPerThread = 0.0;
    if (VLT::openmpThreadCount() < 2 || VLT::detail::blasThreadCount() == 0 || openblas_set_num_threads == nullptr)
        GTEST_SKIP() << "one processor, or a BLAS without threads of its own";
    ManyBlasThreads blas(4);
    const foldengine::Case c = foldengine::makeCase("case", foldengine::structured(300, 40, 3), CP::Scale_None,
                                                    foldengine::interleaved(300, 10), false);
    VLT::watchCheckPoints(&SerialBlasWatch::seen);
    for (const foldengine::CvFamily& f : foldengine::cvFamilies(c, CP::Scale_None, VLT::CV_Custom, false)) {
        if (f.name != "PLS1" && f.name != "PLS-DA" && f.name.compare(0, 4, "OPLS") != 0)
            continue;
        SerialBlasWatch::most = 0;
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(f(control, nullptr, nullptr), VLT::Success) << f.name;
        EXPECT_EQ(SerialBlasWatch::most.load(), 1) << f.name;
        EXPECT_EQ(VLT::detail::blasThreadCount(), 4) << f.name << " leaves BLAS as the caller set it";
    }
    VLT::watchCheckPoints(nullptr);
}

// The tests above in a fresh process with the caller's policy unset, as in
// a client that never sets it; BLAS keeps its own default thread count too.
// (Under ACTIVE the OpenMP runtime spins by request, and the test fails
// wherever a region's idle threads wait in the runtime's barrier.)
TEST(CallerWaitPolicy, HoldWithThePolicyUnset)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "OMP_WAIT_POLICY=", 16) != 0 && std::strncmp(*e, "OPENBLAS_NUM_THREADS=", 21) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=CallerWaitPolicy.*:-CallerWaitPolicy.HoldWithThePolicyUnset",
                brief = "--gtest_brief=1";
    char* argv[] = {&self[0], &filter[0], &brief[0], nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's output above";
}
