#pragma once
// Writes a file whole or not at all. The bytes go to a save file opened
// unbuffered, so a full disk or a file-size limit shows at the write that
// meets it (a buffered save file can commit a file cut short); the old file is
// replaced only once every byte is written, and stays byte for byte otherwise.
// Every writer of the program goes through here.

#include "core/VeltraneQTNodes_global.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class QIODevice;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT WholeFile
{
public:
    explicit WholeFile(const QString& path);
    // An uncommitted file is discarded: the old one stays.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool open();
    // The open file, for writers that append to it as they go.
    QFileDevice& device() { return m_file; }
    bool write(const QByteArray& bytes);
    // Replaces the old file; false when anything before failed or the
    // replacement does, and then the old file stays.
    bool commit();
    // "<path>: <the system's reason>" after a failure (also one of a writer
    // that appended through device()), else empty.
    QString error() const;

    // The whole write in one call; error (when given) receives error().
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // A write beyond the process's file-size limit raises SIGXFSZ, which by
    // default ends the process; ignored, the write fails with EFBIG and is
    // told like any other failed write. A handler someone installed stays.
    // open() calls it; the program calls it first thing too.
    static void ignoreFileSizeSignal();

private:
    bool fail();
    QString reason() const;

    QSaveFile m_file;
    QString m_error;
    bool m_failed = false;
};

// Writes all of size bytes, going on after a short write until the device
// takes everything or refuses (then its error string says why).
VELTRANEQTNODES_EXPORT bool writeFully(QIODevice& device, const char* data, qint64 size);

} // namespace Interfaces
} // namespace VLT
