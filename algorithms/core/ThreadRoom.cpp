#include "ThreadRoom.h"

#include <omp.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <time.h>
#include <vector>

namespace VLT {
namespace detail {

// The first bytes of a small file of /proc, as a C string; false when it
// cannot be read.
bool readSmallFile(const char* path, char* text, std::size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, text, size - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    return true;
}

// Bytes of address space the process holds; false when unknown.
bool heldAddressSpace(unsigned long long& bytes)
{
    char text[128];
    if (!readSmallFile("/proc/self/statm", text, sizeof text))
        return false;
    char* end = nullptr;
    const unsigned long long pages = std::strtoull(text, &end, 10);
    if (end == text)
        return false;
    bytes = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    return true;
}

namespace {

using Clock = std::chrono::steady_clock;

// Tasks of the whole system (every user's threads): at least those the
// limit on the user's processes counts.
bool systemTasks(unsigned long long& tasks)
{
    char text[128];
    if (!readSmallFile("/proc/loadavg", text, sizeof text))
        return false;
    const char* slash = std::strchr(text, '/');
    if (!slash)
        return false;
    char* end = nullptr;
    tasks = std::strtoull(slash + 1, &end, 10);
    return end != slash + 1;
}

// Whether the limit on the user's processes leaves room for `want` more
// threads even if every task of the system were the user's, with as much
// again for threads that start meanwhile. Far from the limit (as under the
// system's default) the count read last serves for a moment, with a margin
// for what starts in it: parallel regions come many a second.
bool roomForTasks(unsigned long long limit, int want)
{
    constexpr long long FreshFor = 50'000'000;  // ns
    constexpr unsigned long long Margin = 256;
    static std::atomic<unsigned long long> seen{0};
    static std::atomic<long long> seenAt{0};
    const unsigned long long wanted = 2ull * static_cast<unsigned long long>(want);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    const unsigned long long last = seen.load();
    if (last > 0 && now - seenAt.load() < FreshFor && last + wanted + Margin < limit)
        return true;
    unsigned long long tasks = 0;
    if (!systemTasks(tasks))
        return false;
    seen = tasks;
    seenAt = now;
    return tasks + wanted < limit;
}

// The stack size the OpenMP runtime gives its threads when the environment
// sets one ("OMP_STACKSIZE=16M"; kilobytes without a unit); 0 otherwise.
unsigned long long stackSizeFromEnvironment()
{
    for (const char* name : {"OMP_STACKSIZE", "GOMP_STACKSIZE"}) {
        const char* text = std::getenv(name);
        if (!text)
            continue;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (end == text)
            continue;
        while (std::isspace(static_cast<unsigned char>(*end)))
            ++end;
        switch (std::toupper(static_cast<unsigned char>(*end))) {
        case 'B':
            return value;
        case 'M':
            return value << 20;
        case 'G':
            return value << 30;
        default:
            return value << 10;
        }
    }
    return 0;
}

// Address space one more thread takes: its stack and guard, and the heap
// the C library reserves for a thread's allocations (64 MB on 64-bit
// systems).
unsigned long long addressSpacePerThread()
{
    std::size_t stack = std::size_t(8) << 20;
    std::size_t guard = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    pthread_attr_t attr;
    if (pthread_getattr_default_np(&attr) == 0) {
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_getguardsize(&attr, &guard);
        pthread_attr_destroy(&attr);
    }
    const unsigned long long fromEnvironment = stackSizeFromEnvironment();
    const unsigned long long threadStack = fromEnvironment > 0 ? fromEnvironment : stack;
    return threadStack + guard + (sizeof(void*) >= 8 ? 64ull << 20 : 1ull << 20);
}

// Threads started to see how many the system allows; each waits until all
// are started, so that they are counted together.
struct Trial
{
    std::mutex mutex;
    std::condition_variable change;
    std::vector<pid_t> tasks;
    bool release = false;
};

void* trialThread(void* arg)
{
    auto* trial = static_cast<Trial*>(arg);
    const pid_t task = static_cast<pid_t>(syscall(SYS_gettid));
    std::unique_lock<std::mutex> lock(trial->mutex);
    trial->tasks.push_back(task);
    trial->change.notify_all();
    trial->change.wait(lock, [trial] { return trial->release; });
    return nullptr;
}

// How many of `extra` more threads the system lets the process start now.
// The trial threads are ended and waited for until the system no longer
// counts them (a joined thread still counts against the limit for a moment,
// and a thread started then would be refused).
int trialStart(int extra)
{
    Trial trial;
    // A trial thread allocates nothing.
    trial.tasks.reserve(static_cast<std::size_t>(extra));
    std::vector<pthread_t> started;
    started.reserve(static_cast<std::size_t>(extra));
    // Small stacks, where the thread-local blocks of the libraries loaded
    // leave room for them; else the default ones.
    pthread_attr_t attr;
    bool small = pthread_attr_init(&attr) == 0;
    const bool made = small;
    if (small)
        small = pthread_attr_setstacksize(&attr, std::max<std::size_t>(PTHREAD_STACK_MIN, std::size_t(256) << 10)) == 0;
    for (int i = 0; i < extra; ++i) {
        pthread_t thread;
        int refused = pthread_create(&thread, small ? &attr : nullptr, &trialThread, &trial);
        if (refused == EINVAL && small) {
            small = false;
            refused = pthread_create(&thread, nullptr, &trialThread, &trial);
        }
        if (refused != 0)
            break;
        started.push_back(thread);
    }
    if (made)
        pthread_attr_destroy(&attr);
    {
        std::unique_lock<std::mutex> lock(trial.mutex);
        trial.change.wait(lock, [&] { return trial.tasks.size() == started.size(); });
        trial.release = true;
    }
    trial.change.notify_all();
    for (pthread_t thread : started)
        pthread_join(thread, nullptr);

    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(200);
    int gone = 0;
    for (const pid_t task : trial.tasks) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%d", static_cast<int>(task));
        struct stat info;
        bool counted = true;
        while (::stat(path, &info) == 0) {
            if (Clock::now() > until) {
                counted = false;
                break;
            }
            const timespec nap{0, 20000};
            nanosleep(&nap, nullptr);
        }
        if (counted)
            ++gone;
    }
    return gone;
}

// Threads given to teams of other threads a moment ago, which may not have
// started yet: a trial or a count of the room made meanwhile would find
// their room still free.
struct Grant
{
    Clock::time_point at;
    std::thread::id by;
    int extra;
};
constexpr std::chrono::milliseconds GrantLife{200};
std::mutex gRoomMutex;
std::vector<Grant> gGrants;

int othersGranted(Clock::time_point now)
{
    gGrants.erase(std::remove_if(gGrants.begin(), gGrants.end(),
                                 [&](const Grant& g) { return now - g.at > GrantLife; }),
                  gGrants.end());
    int extra = 0;
    for (const Grant& g : gGrants)
        if (g.by != std::this_thread::get_id())
            extra += g.extra;
    return extra;
}

} // namespace

int startableThreads(int want)
{
    if (want <= 1)
        return 1;
    rlimit space{};
    rlimit tasks{};
    const bool spaceLimited = getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
    // Also for the root user: the system does not hold it to the limit, but
    // a root of a container may well be held.
    bool tasksLimited = getrlimit(RLIMIT_NPROC, &tasks) == 0 && tasks.rlim_cur != RLIM_INFINITY;
    if (tasksLimited)
        tasksLimited = !roomForTasks(tasks.rlim_cur, want);
    if (!spaceLimited && !tasksLimited)
        return want;

    // Inside a team: a nested region that would start threads of its own
    // gets none, since the idle threads cannot be ended from here.
    if (omp_in_parallel())
        return omp_get_active_level() >= omp_get_max_active_levels() ? want : 1;

    std::lock_guard<std::mutex> lock(gRoomMutex);
    int extra = want - 1;
    if (spaceLimited) {
        unsigned long long held = 0;
        if (!heldAddressSpace(held) || held >= space.rlim_cur)
            return 1;
        // Threads take at most half of what is left: the run's data needs the rest.
        const unsigned long long room = (space.rlim_cur - held) / 2 / addressSpacePerThread();
        extra = static_cast<int>(std::min<unsigned long long>(static_cast<unsigned long long>(extra), room));
    }
    if (tasksLimited && extra > 0) {
        // The idle threads of this thread's last team hold room the trial
        // would not find; the runtime starts the team's threads anew.
        omp_pause_resource(omp_pause_soft, omp_get_initial_device());
        extra = trialStart(extra);
    }
    const Clock::time_point now = Clock::now();
    extra = std::max(0, extra - othersGranted(now));
    if (extra > 0)
        gGrants.push_back({now, std::this_thread::get_id(), extra});
    return 1 + extra;
}

} // namespace detail
} // namespace VLT
