#include "io/WholeFile.h"

#include <QDir>
#include <QIODevice>

#include <csignal>

namespace VLT {
namespace Interfaces {

bool writeFully(QIODevice& device, const char* data, qint64 size)
{
    // A write cut short by a full disk reports the bytes it got; the next one
    // fails and leaves the system's reason in the device.
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

WholeFile::WholeFile(const QString& path) : m_file(path) {}

// The save file discards an uncommitted file itself.
WholeFile::~WholeFile() = default;

void WholeFile::ignoreFileSizeSignal()
{
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool WholeFile::open()
{
    ignoreFileSizeSignal();
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    return fail();
}

bool WholeFile::write(const QByteArray& bytes)
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (writeFully(m_file, bytes.constData(), bytes.size()))
        return true;
    return fail();
}

bool WholeFile::commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    // Writers that append through device() are checked here too.
    if (m_file.error() != QFileDevice::NoError)
        return fail();
    if (m_file.commit())
        return true;
    return fail();
}

QString WholeFile::reason() const
{
    const QString text = m_file.errorString();
    return QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ")
           + (text.isEmpty() ? QStringLiteral("the file could not be written") : text);
}

QString WholeFile::error() const
{
    if (!m_error.isEmpty() || m_file.error() == QFileDevice::NoError)
        return m_error;
    return reason();
}

bool WholeFile::fail()
{
    m_failed = true;
    m_error = reason();
    if (m_file.isOpen())
        m_file.cancelWriting();  // a later commit() discards the file too
    return false;
}

bool WholeFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    WholeFile file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (error)
        *error = file.error();
    return ok;
}

} // namespace Interfaces
} // namespace VLT
