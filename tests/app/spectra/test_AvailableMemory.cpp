/*
 * Checks the memory estimate against made-up copies of the system files it reads. Each case names
 * files by relative path with their content; sources() writes them into a fresh folder and points
 * the proc and control group roots there, so the result does not depend on the machine running the
 * test.
 */
#include "spectra/AvailableMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr quint64 kMb = quint64(1) << 20;

// A copy of the files the estimate reads, in a folder of its own.
AvailableMemory::Sources sources(const QTemporaryDir& dir, const std::map<std::string, QByteArray>& files,
                                 quint64 addressSpaceLimit)
{
    for (const auto& f : files) {
        const QString path = dir.filePath(QString::fromStdString(f.first));
        // QFile does not create folders, and the keys go several levels deep, as in
        // cgroup/app/job/memory.max.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.second);
    }
    AvailableMemory::Sources s;
    s.proc = dir.filePath(QStringLiteral("proc"));
    s.cgroupRoot = dir.filePath(QStringLiteral("cgroup"));
    s.addressSpaceLimit = addressSpaceLimit;
    return s;
}

} // namespace

// The least of the host's available memory, what the address-space limit
// leaves and what every control group up to the root leaves.
TEST(AvailableMemory, TheLeastOfTheHostTheAddressSpaceAndTheGroups)
{
    const QByteArray meminfo = "MemTotal:       8192000 kB\nMemAvailable:    4096000 kB\n";
    const QByteArray status = "Name:\tx\nVmSize:\t  1024000 kB\nVmRSS:\t 10 kB\n";
    // All bits set stands for no limit, both as an input and as the answer when no file says
    // anything.
    const quint64 none = ~quint64(0);
    const struct {
        const char* name;
        std::map<std::string, QByteArray> files;
        quint64 addressSpaceLimit;
        // In bytes, while the proc files count in kB. Address space: 1524000 - 1024000 held =
        // 500000 kB, and 0 when more is held than allowed, not a wrapped difference. v2: 512 -
        // (400 - 100 inactive) = 212 MB, as the job's own "max" sets no limit. v1: 256 - (300 -
        // 64) = 20 MB, from the group on the line naming memory; the huge limit at the root does
        // not bind.
        quint64 expected;
    } cases[] = {
        {"host only", {{"proc/meminfo", meminfo}, {"proc/self/status", status}}, none, 4096000 * 1024ull},
        {"address space", {{"proc/meminfo", meminfo}, {"proc/self/status", status}}, 1524000 * 1024ull,
         500000 * 1024ull},
        {"address space all held", {{"proc/meminfo", meminfo}, {"proc/self/status", status}}, 1000 * 1024ull, 0},
        // v2: the parent's memory.max is the tighter; inactive file pages count as free.
        {"cgroup v2",
         {{"proc/meminfo", meminfo},
          {"proc/self/cgroup", "0::/app/job\n"},
          {"cgroup/app/job/memory.max", "max\n"},
          {"cgroup/app/job/memory.current", "100\n"},
          {"cgroup/app/memory.max", QByteArray::number(512 * kMb) + "\n"},
          {"cgroup/app/memory.current", QByteArray::number(400 * kMb) + "\n"},
          {"cgroup/app/memory.stat", "anon 1\ninactive_file " + QByteArray::number(100 * kMb) + "\nactive_file 9\n"}},
         none, 212 * kMb},
        // v1: the memory controller's own hierarchy.
        {"cgroup v1",
         {{"proc/meminfo", meminfo},
          {"proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/job\n0::/\n"},
          {"cgroup/memory/job/memory.limit_in_bytes", QByteArray::number(256 * kMb) + "\n"},
          {"cgroup/memory/job/memory.usage_in_bytes", QByteArray::number(300 * kMb) + "\n"},
          {"cgroup/memory/job/memory.stat", "cache 1\ntotal_inactive_file " + QByteArray::number(64 * kMb) + "\n"},
          {"cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"cgroup/memory/memory.usage_in_bytes", QByteArray::number(900 * kMb) + "\n"}},
         none, 20 * kMb},
        {"group over its limit", {{"proc/meminfo", meminfo}, {"proc/self/cgroup", "0::/a\n"},
                                  {"cgroup/a/memory.max", "100\n"}, {"cgroup/a/memory.current", "200\n"}},
         none, 0},
        {"nothing says", {}, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so that no file of an earlier case is read; an absent file is
        // itself part of the input.
        QTemporaryDir dir;
        EXPECT_EQ(AvailableMemory::bytes(sources(dir, c.files, c.addressSpaceLimit)), c.expected);
    }
}
