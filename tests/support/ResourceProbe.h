#pragma once
// Time and memory taken by one step of a test: wall time since construction
// and how far the process's peak resident size rose meanwhile (a step that
// stays below an earlier peak shows no rise, so limits must be generous).

#include <QElapsedTimer>

#include <sys/resource.h>

class ResourceProbe
{
public:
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

    QElapsedTimer m_timer;
    long m_peakKb;
};
