#pragma once
// Test helpers for the demo data sets: choosing their folder for one scope, and
// the folders the tests read.

#include "shell/DemoDataSets.h"

#include <QString>

// The program's own demo files and small fixtures of the same layout.
inline QString shippedDemoFolder()
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/../../app/dataset/");
}

inline QString demoFixtureFolder(const char* name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/demo/") + QLatin1String(name) + QLatin1Char('/');
}

// Reads the demo sets from another folder while it lives.
class DemoFolder
{
public:
    explicit DemoFolder(const QString& folder) : m_previous(DemoData::folder()) { DemoData::setFolder(folder); }
    ~DemoFolder() { DemoData::setFolder(m_previous); }
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

private:
    QString m_previous;
};
