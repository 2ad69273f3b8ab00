#pragma once
// Shared helpers of the import tests: fixture paths and a recorder that
// stands in for the warning boxes.

#include "import/ImportMessages.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QString importFixture(const QString& name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/") + name;
}

// Records every warning instead of showing a box while it lives.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        texts().clear();
        ImportMessages::setWarningHandler(&record);
    }
    ~WarningRecorder() { ImportMessages::setWarningHandler(nullptr); }
    static QStringList& texts()
    {
        static QStringList list;
        return list;
    }

private:
    static void record(QWidget*, const QString&, const QString& text) { texts() << text; }
};
