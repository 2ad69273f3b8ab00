#include "BlasBuffers.h"

#include "ThreadRoom.h"

#include <fcntl.h>
#include <sched.h>
#include <omp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Present when the BLAS in use is OpenBLAS; null otherwise.
extern "C" {
__attribute__((weak)) void* blas_memory_alloc(int);
__attribute__((weak)) void blas_memory_free(void*);
// Threads of its own, the calling one included.
__attribute__((weak)) extern int blas_num_threads;
}

namespace VLT {
namespace detail {

namespace {

// Other builds map less.
constexpr unsigned long long kBufferBytes = kBlasBufferBytes;

// Debian's build has a table of 128 buffers (twice its 64 threads); past it
// the library warns on the terminal and grows the table.
constexpr int kTableBuffers = 128;

// Bytes the system lets the process commit now beside what it holds, as the
// smaller of the address space's limit and, where the system refuses what
// it cannot back, what is left to commit; false when neither holds.
bool roomLeft(unsigned long long& bytes)
{
    bool limited = false;
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        unsigned long long held = 0;
        if (!heldAddressSpace(held))
            return bytes = 0, true;
        bytes = held < space.rlim_cur ? space.rlim_cur - held : 0;
        limited = true;
    }
    char mode[8];
    if (readSmallFile("/proc/sys/vm/overcommit_memory", mode, sizeof mode) && mode[0] == '2') {
        char info[4096];
        unsigned long long limit = 0, committed = 0;
        if (readSmallFile("/proc/meminfo", info, sizeof info)) {
            if (const char* l = std::strstr(info, "CommitLimit:"))
                limit = std::strtoull(l + 12, nullptr, 10) << 10;
            if (const char* c = std::strstr(info, "Committed_AS:"))
                committed = std::strtoull(c + 13, nullptr, 10) << 10;
        }
        const unsigned long long commit = committed < limit ? limit - committed : 0;
        bytes = limited ? std::min(bytes, commit) : commit;
        limited = true;
    }
    return limited;
}

// A buffer takes at most half of what is left: the run's data needs the rest.
bool roomForBuffer()
{
    unsigned long long left = 0;
    return !roomLeft(left) || left / 2 >= kBufferBytes;
}

void* takeOpenBlas() { return blas_memory_alloc(0); }
void giveOpenBlas(void* buffer) { blas_memory_free(buffer); }

// Each of OpenBLAS's own threads holds a buffer from its start to its end.
int heldByOpenBlas()
{
    const int threads = *static_cast<volatile int*>(&blas_num_threads);
    return threads > 1 ? threads - 1 : 0;
}

// Buffers of OpenBLAS's size mapped now: the anonymous writable mappings
// counted in whole buffers (the system joins neighbouring ones into one).
// As the program starts nothing else maps that much in one piece.
int mappedBuffers()
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned long long buffers = 0;
    std::string line;
    char chunk[8192];
    auto count = [&] {
        // "start-end perms offset dev inode [path]": no path for an anonymous one.
        unsigned long long start = 0, end = 0, inode = 1;
        char perms[5] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %4s %*s %*s %llu %n", &start, &end, perms, &inode, &used) >= 4
            && inode == 0 && line.find_first_not_of(" \t", static_cast<std::size_t>(used)) == std::string::npos
            && std::strncmp(perms, "rw", 2) == 0 && end > start)
            buffers += (end - start) / (32ull << 22);
        line.clear();
    };
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        for (ssize_t i = 0; i < n; ++i) {
            if (chunk[i] == '\n')
                count();
            else
                line += chunk[i];
        }
    if (!line.empty())
        count();
    ::close(fd);
    return static_cast<int>(std::min<unsigned long long>(buffers, kTableBuffers));
}

// The library's own threads map their buffers as they start, which may be
// after the program has: waits until the `held` ones are mapped, or until
// no more come for a while (where the limit refuses them), for at most a
// second. A thread that started later would hold a buffer taken for a caller.
void awaitLibraryBuffers(int held)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point changed = start;
    for (int mapped = mappedBuffers(); mapped < held;) {
        const Clock::time_point now = Clock::now();
        if (now - start > std::chrono::seconds(1) || now - changed > std::chrono::milliseconds(200))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int seen = mappedBuffers();
        if (seen != mapped)
            changed = Clock::now();
        mapped = seen;
    }
}

// Where the address space is limited: what it leaves beside everything but
// the buffers the library's `held` threads have mapped, counted as left.
bool roomBesideLibrary(int held, unsigned long long& room)
{
    // Counted first: a buffer mapped meanwhile is then left out of both.
    const int mapped = held > 0 ? std::min(mappedBuffers(), held) : 0;
    unsigned long long left = 0;
    if (!roomLeft(left))
        return false;
    room = left + static_cast<unsigned long long>(mapped) * kBufferBytes;
    return true;
}

} // namespace

int buffersForRoom(unsigned long long room, const AddressSpaceKept& kept, int most)
{
    unsigned long long rest = room > kept.needed ? room - kept.needed : 0;
    if (rest >= kept.wanted + 2 * kBufferBytes)
        rest -= kept.wanted;
    return static_cast<int>(std::min<unsigned long long>(static_cast<unsigned long long>(std::max(most, 0)),
                                                         rest / (2 * kBufferBytes)));
}

int libraryBuffers(int buffers, int threads)
{
    return buffers > 0 ? std::min(std::max(threads - 1, 0), (buffers - 1) / 2) : 0;
}

int BlasBuffers::callers(int want)
{
    want = std::max(want, 1);
    const int held = m_source.heldByBlas();
    const int free = std::max(0, m_mapped.load() - held);
    // Counting holds the known buffers too: only with room for a fresh one,
    // which a call of another thread may then take.
    if (free >= want || omp_in_parallel() || !m_source.room())
        return std::min(want, free);

    std::lock_guard<std::mutex> lock(m_mutex);
    const int known = std::max(0, m_mapped.load() - held);
    const int most = std::min(want, std::max(0, kTableBuffers - held));
    std::vector<void*> taken;
    try {
        taken.reserve(static_cast<std::size_t>(most));
    } catch (...) {
        return std::min(want, known);
    }
    // All of them held at once, so that each is a buffer of its own. Past
    // those known to be mapped, each may be mapped now: only with the room.
    while (static_cast<int>(taken.size()) < most) {
        if (static_cast<int>(taken.size()) >= known && !m_source.room())
            break;
        void* buffer = m_source.take();
        if (!buffer)
            break;
        taken.push_back(buffer);
    }
    for (void* buffer : taken)
        m_source.give(buffer);
    const int mapped = static_cast<int>(taken.size()) + held;
    if (mapped > m_mapped.load())
        m_mapped.store(mapped);
    return std::min(want, std::max(0, m_mapped.load() - held));
}

BlasBuffers* blasBuffers()
{
    if (blas_memory_alloc == nullptr || blas_memory_free == nullptr || &blas_num_threads == nullptr)
        return nullptr;
    // Never destroyed: the library's threads may ask it while the process ends.
    static BlasBuffers* const buffers =
        new BlasBuffers({&takeOpenBlas, &giveOpenBlas, &heldByOpenBlas, &roomForBuffer});
    return buffers;
}

int blasCallers(int want)
{
    BlasBuffers* buffers = blasBuffers();
    return buffers ? buffers->callers(want) : want;
}

} // namespace detail

void takeBlasBuffers(const AddressSpaceKept& kept)
{
    const int processors = omp_get_num_procs();
    detail::BlasBuffers* buffers = detail::blasBuffers();
    if (buffers == nullptr)
        return;
    const int held = detail::heldByOpenBlas();
    int want = processors + 1;
    unsigned long long room = 0;
    if (detail::roomLeft(room)) {
        detail::awaitLibraryBuffers(held);
        detail::roomBesideLibrary(held, room);
        const int all = detail::buffersForRoom(room, kept, held + processors + 1);
        want = std::max(0, all - held);
    }
    if (want > 0)
        buffers->callers(want);
}

namespace {

// A variable of a null-ended environment, or null.
const char* environmentValue(char** environment, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (char** variable = environment; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, name, length) == 0 && (*variable)[length] == '=')
            return *variable + length + 1;
    return nullptr;
}

// A count as the library reads one: a number, 0 where it is none or not
// above 0 (the library then goes on to the next).
int countOf(const char* value)
{
    return value != nullptr ? std::max(0, std::atoi(value)) : 0;
}

// The processors this process may run on, asked of the system: the OpenMP
// runtime may not have started yet.
int processorsToRun()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? std::max(1, CPU_COUNT(&cpus)) : 1;
}

} // namespace

int blasThreadsAtLoad(char** environment)
{
    const int processors = processorsToRun();
    int threads = 0;
    for (const char* name : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"})
        if (threads <= 0 && environment != nullptr)
            threads = countOf(environmentValue(environment, name));
    // The library starts no more threads than there are processors to run them.
    return threads > 0 ? std::min(threads, processors) : processors;
}

int fittedBlasThreads(const AddressSpaceKept& kept, char** environment)
{
    if (blas_memory_alloc == nullptr || environment == nullptr)
        return 0;
    const int threads = blasThreadsAtLoad(environment);
    // Before the library has loaded, none of its buffers is mapped.
    unsigned long long room = 0;
    if (threads <= 1 || !detail::roomLeft(room))
        return 0;
    // A count the user named stands wherever its threads can start: their
    // buffers beside what the program needs (the windows' room also holds
    // the threads' stacks).
    if (countOf(environmentValue(environment, "OPENBLAS_NUM_THREADS")) > 0
        && static_cast<unsigned long long>(threads - 1) * detail::kBlasBufferBytes + kept.needed <= room)
        return 0;
    const int all = detail::buffersForRoom(room, kept, threads - 1 + processorsToRun() + 1);
    const int fitted = detail::libraryBuffers(all, threads) + 1;
    return fitted < threads ? fitted : 0;
}

bool blasBufferReady()
{
    return detail::blasCallers(1) >= 1;
}

} // namespace VLT
