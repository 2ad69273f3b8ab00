#pragma once
// Shared by the harnesses: the readers take file paths, so each input is
// written to one file of this process first.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzInput {

// The readers translate their messages, which needs an application object.
// It lives until the process ends and is never destroyed: destroyed among the
// exit handlers, after Qt's own statics, it would crash.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* const app = new QCoreApplication(argc, argv);
    (void)app;
}

// Writes the input to this process's file with the given suffix (".csv"...).
inline QString toFile(const uint8_t* data, size_t size, const char* suffix)
{
    const QString path = QDir::tempPath() + QStringLiteral("/vlt-fuzz-%1%2")
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(QString::fromLatin1(suffix));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

} // namespace FuzzInput
