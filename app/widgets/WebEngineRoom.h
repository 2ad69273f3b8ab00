#pragma once
// The web engine of the start page and the user guide reserves 1 GB of
// address space for its code as it first starts in a process, and ends the
// process (a crash inside it) where it cannot; its heap, its threads and its
// first page take 150-230 MB more. Where the address space is limited
// (ulimit -v), a window that would start it asks here first.

#include <QString>

#include <cstddef>

namespace WebEngineRoom {

// What the engine needs free to start: what it maps as it starts and shows
// its first page, and two BLAS buffers' worth beside it for the program's
// work (a page is worth less than a run).
constexpr std::size_t kEngineBytes = std::size_t(1536) << 20;

// Whether a web view may be made now: always once one was, since the engine
// then runs; before that, where the address space holds the engine's room.
// A caller told yes makes its view.
bool claim();

// "the web engine needs about 1.5 GB of address space to start, and only
// 0.7 GB of the program's address space are free (...)": the reason for a
// window that goes without the engine.
QString shortage();

} // namespace WebEngineRoom
