#pragma once
// Cross-validations and selection runs allocate and free the same large
// working matrices many times. Returning each one to the system when it is
// freed makes the next allocation fault in every 4 KB page again, which on
// some virtual machines costs more than the arithmetic done on it. The
// program asks the allocator once, at start, to keep such memory for reuse.

#include "core/VeltraneDLL_global.h"

namespace VLT {

// Allocations up to 32 MB come from the heap and freed memory is kept up to
// 512 MB; larger blocks are mapped and unmapped as before. A no-op where the
// C library has no such settings.
VELTRANEDLL_EXPORT void keepWorkingMemory();

} // namespace VLT
