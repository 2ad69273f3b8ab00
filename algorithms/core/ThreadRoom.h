#pragma once
// Internal: how many threads a team may ask for. The system refuses a thread
// when the user's processes reach their limit (RLIMIT_NPROC) or the address
// space its limit (RLIMIT_AS), and the OpenMP runtime ends the whole process
// when it cannot start a thread of a team; so a team never asks for more
// threads than the system gives at the moment it starts.

#include "VeltraneDLL_global.h"

#include <cstddef>

namespace VLT {
namespace detail {

// Of `want` threads (the calling thread included), as many as a team that
// starts on this thread now can have: all of them while the limits leave
// room for them, else what a trial start of threads shows there is room for;
// at least 1. Inside a parallel region that may open a nested team, 1 when
// room is short. Under a limit on the user's processes the calling thread's
// idle team threads are ended first, so that the count holds for the
// threads the runtime starts anew.
VELTRANEDLL_EXPORT int startableThreads(int want);

// The first bytes of a small file of /proc, as a C string; false when it
// cannot be read.
bool readSmallFile(const char* path, char* text, std::size_t size);

// Bytes of address space the process holds; false when unknown.
bool heldAddressSpace(unsigned long long& bytes);

} // namespace detail
} // namespace VLT
