/*
 * Asks Linux to back the whole 2 MiB blocks inside an array of at least 8 MiB with huge pages.
 */
#include "HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace VLT {
namespace detail {

void adviseHugePages(double* data, std::size_t count)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t(1) << 21;
    const std::size_t bytes = count * sizeof(double);
    if (data == nullptr || bytes < 4 * huge)
        return;
    // Rounding the start up and the end down keeps the advice off memory outside the array.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)count;
#endif
}

} // namespace detail
} // namespace VLT
