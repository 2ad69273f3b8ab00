/*
 * Raises two glibc allocator thresholds; with another C library it does nothing.
 */
#include "MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace VLT {

void keepWorkingMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

} // namespace VLT
