#pragma once
// How much memory this process may still take: the least of what the host
// has available (MemAvailable), what its address-space limit (RLIMIT_AS)
// leaves above the address space it holds, and what the memory limit of its
// control group and of every group above it leaves (cgroup v2 memory.max,
// v1 memory.limit_in_bytes; memory the group holds in inactive file pages
// counts as free, as the kernel reclaims it first). The system overcommits,
// so an allocation beyond this may succeed and fail only when it is filled:
// readers that a few bytes of file can make ask for much ask here first.

#include <QString>
#include <QtGlobal>

namespace AvailableMemory {

// Where the figures are read from: the system's files and limit, or a test's.
struct Sources
{
    QString proc = QStringLiteral("/proc");                // meminfo, self/status, self/cgroup
    QString cgroupRoot = QStringLiteral("/sys/fs/cgroup");  // v2 groups; v1 under memory/
    quint64 addressSpaceLimit = ~quint64(0);                // RLIMIT_AS soft limit; ~0 for none

    // This process's.
    static Sources system();
};

// Bytes, ~0 when nothing says.
quint64 bytes(const Sources& sources = Sources::system());

} // namespace AvailableMemory
