#include "BlasBuffers.h"

#include "ThreadRoom.h"

#include <omp.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// A buffer: BUFFER_SIZE of the x86-64 build (32 << 22 bytes), and the page
// that its fall-back through malloc adds. Other builds map less.
constexpr unsigned long long kBufferBytes = (32ull << 22) + 4096;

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

} // namespace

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

void takeBlasBuffers()
{
    detail::blasCallers(omp_get_num_procs() + 1);
}

bool blasBufferReady()
{
    return detail::blasCallers(1) >= 1;
}

} // namespace VLT
