#pragma once
// OpenBLAS (Debian's 0.3.21) gives every call that multiplies matrices a
// working buffer of its own from one table: the first free buffer, mapped
// (128 MB of address space on x86-64) by the first call that finds none
// free, and kept for good. Where the system refuses the mapping (a limit on
// the address space), the call asks again for ever, on a thread nothing can
// stop. So the buffers are taken while the memory is there, no more of the
// library's threads call BLAS at once than there are buffers, and a run that
// cannot have one is refused before it starts. The library's own threads
// each map one as the library loads and hold it for good.

#include "VeltraneDLL_global.h"

#include <atomic>
#include <mutex>

namespace VLT {

// What a program keeps of a limited address space (RLIMIT_AS, or what the
// system lets it commit) beside the BLAS buffers: `needed` always, and
// `wanted` as well where the limit holds it beside a buffer with as much
// again for the data.
struct AddressSpaceKept
{
    unsigned long long needed = 0;
    unsigned long long wanted = 0;
};

// Takes the buffers of a team on every processor and of one caller beside
// it, as far as the memory holds them; where the address space is limited,
// the buffers, those of the library's own threads included, take at most
// half of what the limit leaves beside what is kept. The program calls it
// as it starts, before it has made what it keeps room for.
VELTRANEDLL_EXPORT void takeBlasBuffers(const AddressSpaceKept& kept = {});

// The count of threads the BLAS library starts as it loads in a process
// with this environment (its variables as "NAME=value", null-ended): the
// first count above 0 of OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS and
// OMP_NUM_THREADS, else one a processor; never more than the processors.
VELTRANEDLL_EXPORT int blasThreadsAtLoad(char** environment);

// The count of threads the BLAS library is to start in a process with this
// environment, so that their buffers have their share of a limited address
// space beside what is kept; 0 where the library's own count stands: the
// address space is not limited, the library is not OpenBLAS, its count fits,
// or OPENBLAS_NUM_THREADS names a count whose threads' buffers the limit
// holds beside what is needed (the user's choice, where it can start). The
// library reads the count only as it loads, and then maps a buffer for each
// of its threads, which ask for ever where the limit refuses them (or end
// the process where it refuses their stacks): so the program asks before any
// library starts, from a pre-initialiser.
VELTRANEDLL_EXPORT int fittedBlasThreads(const AddressSpaceKept& kept, char** environment);

// Whether a call of BLAS has a buffer now (one is taken where the memory
// holds it); true where the BLAS in use is not OpenBLAS.
VELTRANEDLL_EXPORT bool blasBufferReady();

namespace detail {

// The address space of one buffer: BUFFER_SIZE of the x86-64 build (32 <<
// 22 bytes), and the page that its fall-back through malloc adds.
constexpr unsigned long long kBlasBufferBytes = (32ull << 22) + 4096;

// How many buffers a process maps in all, its BLAS library's own included,
// where `room` bytes are left to it beside those: at most half of what is
// left beside what is kept, and at most `most`.
VELTRANEDLL_EXPORT int buffersForRoom(unsigned long long room, const AddressSpaceKept& kept, int most);

// Of `buffers` in all, those for the BLAS library's own threads (of
// `threads`, the calling thread included, which needs none): half of those
// beyond the first, the callers' the rest.
VELTRANEDLL_EXPORT int libraryBuffers(int buffers, int threads);

// The buffers of one BLAS library's table, over the library's own calls.
class VELTRANEDLL_EXPORT BlasBuffers
{
public:
    struct Source
    {
        void* (*take)();       // the first free buffer, mapped if need be; null when none
        void (*give)(void*);   // frees it for the next call
        int (*heldByBlas)();   // buffers the library's own threads hold for good
        bool (*room)();        // whether the memory holds one more buffer now
    };

    explicit BlasBuffers(Source source) : m_source(source) {}

    // Of `want` threads that call BLAS at once, how many have a buffer:
    // more are taken while the memory holds them (not from inside a
    // parallel region, where team threads may be in BLAS).
    int callers(int want);

private:
    Source m_source;
    std::mutex m_mutex;
    // Buffers known to be mapped: the most held at once, with the library's.
    std::atomic<int> m_mapped{0};
};

// The buffers of the BLAS in use; null where it is not OpenBLAS.
VELTRANEDLL_EXPORT BlasBuffers* blasBuffers();

// blasBuffers()->callers(want), or want without OpenBLAS.
VELTRANEDLL_EXPORT int blasCallers(int want);

} // namespace detail
} // namespace VLT
