#include "spectra/AvailableMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace AvailableMemory {

namespace {

constexpr quint64 kNone = ~quint64(0);

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after "key" on its line of a "key value [kB]" text, in bytes
// when the line says kB; kNone without such a line.
quint64 field(const QByteArray& text, const QByteArray& key, bool kiloBytes)
{
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const quint64 value = line.mid(key.size()).trimmed().split(' ').value(0).toULongLong(&ok);
        if (ok)
            return kiloBytes ? value * 1024 : value;
    }
    return kNone;
}

// One number in a file of its own; "max" (no limit) and what does not read give kNone.
quint64 number(const QString& path)
{
    bool ok = false;
    const quint64 value = contents(path).trimmed().toULongLong(&ok);
    return ok ? value : kNone;
}

// What a group's limit leaves: the limit less what the group holds, its
// inactive file pages not counted.
quint64 left(quint64 limit, quint64 usage, quint64 inactiveFile)
{
    if (limit == kNone || usage == kNone)
        return kNone;
    const quint64 held = usage - std::min(usage, inactiveFile == kNone ? 0 : inactiveFile);
    return limit > held ? limit - held : 0;
}

// The least any group on the path from the process's group up to the root leaves.
quint64 groupsLeft(const QString& root, QString path, const char* limitFile, const char* usageFile,
                   const QByteArray& inactiveKey)
{
    quint64 least = kNone;
    for (;;) {
        const QString dir = root + path;
        const quint64 limit = number(dir + QLatin1Char('/') + QLatin1String(limitFile));
        if (limit != kNone) {
            const quint64 inactive = field(contents(dir + QStringLiteral("/memory.stat")), inactiveKey + ' ', false);
            least = std::min(least, left(limit, number(dir + QLatin1Char('/') + QLatin1String(usageFile)), inactive));
        }
        if (path.isEmpty() || path == QLatin1String("/"))
            return least;
        path.truncate(std::max(0, path.lastIndexOf(QLatin1Char('/'))));
    }
}

// The process's groups: "0::path" (v2) and "n:...memory...:path" (v1).
quint64 cgroupLeft(const Sources& s)
{
    quint64 least = kNone;
    for (const QByteArray& line : contents(s.proc + QStringLiteral("/self/cgroup")).split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() < 3)
            continue;
        const QString path = QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2));
        if (parts[0] == "0" && parts[1].isEmpty())
            least = std::min(least, groupsLeft(s.cgroupRoot, path, "memory.max", "memory.current", "inactive_file"));
        else if (parts[1].split(',').contains("memory"))
            least = std::min(least, groupsLeft(s.cgroupRoot + QStringLiteral("/memory"), path,
                                               "memory.limit_in_bytes", "memory.usage_in_bytes",
                                               "total_inactive_file"));
    }
    return least;
}

} // namespace

Sources Sources::system()
{
    Sources s;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        s.addressSpaceLimit = quint64(limit.rlim_cur);
    return s;
}

quint64 bytes(const Sources& s)
{
    quint64 host = field(contents(s.proc + QStringLiteral("/meminfo")), "MemAvailable:", true);
    if (host == kNone && s.proc == QLatin1String("/proc")) {
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            host = quint64(pages) * quint64(pageSize);
    }
    quint64 addressSpace = kNone;
    if (s.addressSpaceLimit != kNone) {
        const quint64 held = field(contents(s.proc + QStringLiteral("/self/status")), "VmSize:", true);
        addressSpace = held == kNone ? s.addressSpaceLimit
                                     : (s.addressSpaceLimit > held ? s.addressSpaceLimit - held : 0);
    }
    return std::min({host, addressSpace, cgroupLeft(s)});
}

} // namespace AvailableMemory
