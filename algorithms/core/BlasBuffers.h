#pragma once
// OpenBLAS (Debian's 0.3.21) gives every call that multiplies matrices a
// working buffer of its own from one table: the first free buffer, mapped
// (128 MB of address space on x86-64) by the first call that finds none
// free, and kept for good. Where the system refuses the mapping (a limit on
// the address space), the call asks again for ever, on a thread nothing can
// stop. So the buffers are taken while the memory is there, no more of the
// library's threads call BLAS at once than there are buffers, and a run that
// cannot have one is refused before it starts.

#include "VeltraneDLL_global.h"

#include <atomic>
#include <mutex>

namespace VLT {

// Takes the buffers of a team on every processor and of one caller beside
// it, as far as the memory holds them. The program calls it as it starts.
VELTRANEDLL_EXPORT void takeBlasBuffers();

// Whether a call of BLAS has a buffer now (one is taken where the memory
// holds it); true where the BLAS in use is not OpenBLAS.
VELTRANEDLL_EXPORT bool blasBufferReady();

namespace detail {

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
