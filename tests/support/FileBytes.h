#pragma once
// A whole file as bytes, for tests that compare what a writer left on disk.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Empty when the file does not open.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
