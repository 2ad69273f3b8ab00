#pragma once
// Runs one step of a test in a child process that cannot start as many
// threads as it would: its user's processes are limited (RLIMIT_NPROC) to
// those it has and a few more, or its address space to what it holds and a
// few MB more. Nothing the step does reaches the test's process; the step
// answers with a text, and an exception that leaves it, an exit (the OpenMP
// runtime ends a process whose team thread cannot start), a crash or a hang
// (30 s) answers for it.

#include "ChildStep.h"
#include "Sanitizers.h"

#include <QDir>
#include <QString>

#include <grp.h>
#include <pthread.h>
#include <omp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

extern "C" {
__attribute__((weak)) int openblas_get_num_threads(void);
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace ThreadLimit {

// The answer of a child in which the limit could not be set up.
inline QString unlimited()
{
    return QStringLiteral("the threads could not be limited");
}

namespace detail {

// The thread sanitizer ends a forked child of a process with threads once
// the child starts a thread of its own.
inline bool childMayStartThreads()
{
    return !Sanitizers::thread;
}

// Threads of every process of this process's real user.
inline long userTasks()
{
    long tasks = 0;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool number = false;
        process.toLong(&number);
        if (!number)
            continue;
        FILE* status = std::fopen(("/proc/" + process + "/status").toLocal8Bit().constData(), "r");
        if (!status)
            continue;
        long uid = -1, threads = 0;
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "Uid:", 4) == 0)
                uid = std::strtol(line + 4, nullptr, 10);
            else if (std::strncmp(line, "Threads:", 8) == 0)
                threads = std::strtol(line + 8, nullptr, 10);
        }
        std::fclose(status);
        if (uid == long(getuid()))
            tasks += threads;
    }
    return tasks;
}

// The BLAS library's own threads, which a program has from its start, are
// not carried into a forked child; they are started again before the limit,
// so that the child holds the threads the program holds.
inline void restartBlasThreads()
{
    if (openblas_get_num_threads && openblas_set_num_threads)
        openblas_set_num_threads(openblas_get_num_threads());
}

// The OpenMP runtime keeps the idle threads of a thread's last team for its
// next one, and a forked child would wait for them for ever: the calling
// thread lets them go before the child is made.
inline void endIdleTeam()
{
    omp_pause_resource(omp_pause_soft, omp_get_initial_device());
}

} // namespace detail

// The step in a child that may start `extra` threads more than its user has
// (0: none at all). The system does not count the root user's processes, so
// a child of root becomes an unprivileged user first, one of its own (from
// its process number), so that the children of tests running beside it are
// not counted against its limit: files the step reads must be readable by all.
inline QString run(const std::function<QString()>& step, int extra)
{
    if (!detail::childMayStartThreads())
        return unlimited();
    bool limited = false;
    detail::endIdleTeam();
    const ChildStep::Outcome outcome = ChildStep::run(
        [&] {
            detail::restartBlasThreads();
            if (getuid() == 0) {
                const gid_t nobody = 65534;
                const uid_t own = uid_t(200000) + uid_t(getpid());
                if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
                    || setresuid(own, own, own) != 0)
                    return;
            }
            // Below the user's count no thread starts at all.
            const rlim_t most = extra > 0 ? rlim_t(detail::userTasks() + extra) : 1;
            const rlimit limit{most, most};
            limited = setrlimit(RLIMIT_NPROC, &limit) == 0;
        },
        [&] { return limited ? step() : unlimited(); });
    return ChildStep::describe(outcome);
}

// The step in a child whose address space may grow by `spare` bytes. A
// forked child keeps the stacks of the threads it was not given for threads
// it starts; these are taken by threads that wait in the child until it
// ends, as a program starting has no stack to spare.
inline QString withSpareAddressSpace(const std::function<QString()>& step, unsigned long long spare)
{
    if (!detail::childMayStartThreads())
        return unlimited();
    bool limited = false;
    detail::endIdleTeam();
    const int threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    const ChildStep::Outcome outcome = ChildStep::run(
        [&] {
            detail::restartBlasThreads();
            for (int i = 0; i < threads + 8; ++i) {
                pthread_t waiting;
                if (pthread_create(&waiting, nullptr, [](void*) -> void* { for (;;) pause(); }, nullptr) == 0)
                    pthread_detach(waiting);
            }
            unsigned long long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%llu", &pages) != 1)
                    pages = 0;
                std::fclose(statm);
            }
            if (pages == 0)
                return;
            const rlimit limit{rlim_t(pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + spare),
                               RLIM_INFINITY};
            limited = setrlimit(RLIMIT_AS, &limit) == 0;
        },
        [&] { return limited ? step() : unlimited(); });
    return ChildStep::describe(outcome);
}

} // namespace ThreadLimit
