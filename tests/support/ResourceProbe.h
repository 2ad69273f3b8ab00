#pragma once
// Time and memory taken by one step of a test: wall time since construction
// and how far the process's peak resident size rose meanwhile (a step that
// stays below an earlier peak shows no rise, so limits must be generous).
// The peak of the address space, measured for a step in a child process of
// its own, counts what was asked for even where it was never touched (a
// calloc of gigabytes that a short file never fills) and meets no earlier peak.

#include "Sanitizers.h"

#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

class ResourceProbe
{
public:
    // How far step makes the address space peak, in MB, measured in a child
    // process of its own, so that no earlier step's peak hides it (-1 when
    // the child did not answer). Nothing step does reaches this process.
    static long childPeakVirtualRiseMb(const std::function<void()>& step)
    {
        int channel[2];
        if (pipe(channel) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const long before = virtualPeakKb();
            step();
            const long rise = (virtualPeakKb() - before) / 1024;
            const ssize_t written = write(channel[1], &rise, sizeof rise);
            _exit(written == ssize_t(sizeof rise) ? 0 : 1);
        }
        close(channel[1]);
        long rise = -1;
        if (child < 0 || read(channel[0], &rise, sizeof rise) != ssize_t(sizeof rise))
            rise = -1;
        close(channel[0]);
        if (child > 0)
            waitpid(child, nullptr, 0);
        return rise;
    }

    // What the address sanitizer's allocator keeps resident of memory
    // already freed (its quarantine, 256 MB unless set otherwise), for a
    // bound on the rise of the peak to allow for under it; 0 otherwise.
    static constexpr long quarantineMb() { return Sanitizers::address ? 256 : 0; }

    ResourceProbe() : m_peakKb(peakKb()) { m_timer.start(); }
    double seconds() const { return m_timer.elapsed() / 1000.0; }
    long peakRiseMb() const { return (peakKb() - m_peakKb) / 1024; }

private:
    static long peakKb()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }
    // VmPeak of /proc/self/status, in kB.
    static long virtualPeakKb()
    {
        long kb = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::strncmp(line, "VmPeak:", 7) == 0)
                    kb = std::atol(line + 7);
            std::fclose(status);
        }
        return kb;
    }

    QElapsedTimer m_timer;
    long m_peakKb;
};
