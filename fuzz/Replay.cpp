// The main of a harness in the normal build: feeds it the files it is given
// (a folder: every file in it, in name order), one at a time, as the fuzzer
// would. A reader that crashes on one ends the run, and the file it was
// given last is named above. A compressed file (".gz") is given as its
// content: large hostile files are kept small in the tree.

#include "FuzzInput.h"
#include "Gunzip.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo given(QString::fromLocal8Bit(argv[i]));
        if (given.isDir()) {
            const QDir dir(given.filePath());
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
                files << dir.filePath(name);
        } else if (given.isFile()) {
            files << given.filePath();
        } else {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "no input\n");
        return 2;
    }
    for (const QString& path : files) {
        QByteArray bytes;
        if (path.endsWith(QLatin1String(".gz"))) {
            bytes = gunzipped(path);
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        std::fprintf(stderr, "%s (%lld bytes)", qPrintable(path), static_cast<long long>(bytes.size()));
        std::fflush(stderr);
        QElapsedTimer timer;
        timer.start();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        std::fprintf(stderr, ": %lld ms\n", static_cast<long long>(timer.elapsed()));
    }
    // The files the harness wrote its inputs to.
    const QDir temp(QDir::tempPath());
    const QString mine = QStringLiteral("vlt-fuzz-%1*").arg(QCoreApplication::applicationPid());
    for (const QString& name : temp.entryList({mine}, QDir::Files))
        QFile::remove(temp.filePath(name));
    return 0;
}
