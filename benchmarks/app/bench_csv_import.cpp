// Reads generated CSV files of 500 x 5000 and 5000 x 5000 numbers (a name
// column and a header row around them): first the text reading and splitting
// alone, then the whole import preview. Prints the time and the memory taken;
// the machine may be shared, so run it more than once.

#include "import/DelimitedText.h"
#include "import/LoadDataFromExcelDlg2.h"

#include "project/NodeProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Writes the file line by line, so that the writer holds no table itself.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool writeCsv(const QString& path, int rows, int cols)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line;
    line += "Sample";
    for (int j = 0; j < cols; ++j)
        line += ',' + QByteArray::number(1000 + j);
    file.write(line + "\r\n");
    unsigned state = 12345u;
    for (int i = 0; i < rows; ++i) {
        line = "S" + QByteArray::number(i + 1);
        for (int j = 0; j < cols; ++j) {
            state = state * 1664525u + 1013904223u;
            line += ',' + QByteArray::number(double(state % 100000u) / 7919.0, 'f', 6);
        }
        file.write(line + "\r\n");
    }
    return true;
}

void measure(const QString& folder, int rows, int cols)
{
    const QString path = folder + QStringLiteral("/bench_%1x%2.csv").arg(rows).arg(cols);
    if (!writeCsv(path, rows, cols)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    const double cellsMiB = double(rows) * double(cols) * 8.0 / (1024.0 * 1024.0);
    QElapsedTimer timer;
    {
        const double base = peakMiB();
        CellGrid cells;
        QVector<int> lineFields;
        int decided = -1;
        const double cpuStart = threadCpuMs();
        timer.start();
        DelimitedText::readDetecting(path, {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(' ')},
                                     cells, lineFields, decided);
        const qint64 ms = timer.elapsed();
        const double cpuMs = threadCpuMs() - cpuStart;
        std::printf("%d x %d CSV (%.1f MiB): reading and splitting %lld ms (%.0f ms processor time), "
                    "peak memory +%.1f MiB (cells x 8 bytes = %.1f MiB)\n",
                    rows, cols, fileMiB, static_cast<long long>(ms), cpuMs, peakMiB() - base, cellsMiB);
    }
    VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
    const double before = residentMiB();
    timer.restart();
    {
        loadDataFromExcelDlg2 dialog(path, &root);
        const qint64 ms = timer.elapsed();
        std::printf("%d x %d CSV: whole preview (reading, role guess, grid) %lld ms, memory +%.1f MiB\n", rows,
                    cols, static_cast<long long>(ms), residentMiB() - before);
    }
    QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The first reading sets up the text codecs; keep that out of the figures.
    {
        const QString tiny = folder.path() + QStringLiteral("/tiny.csv");
        writeCsv(tiny, 2, 3);
        CellGrid cells;
        QVector<int> lineFields;
        DelimitedText::read(tiny, QStringLiteral(","), cells, lineFields);
    }
    measure(folder.path(), 500, 5000);
    if (argc < 2 || std::strcmp(argv[1], "--small") != 0)
        measure(folder.path(), 5000, 5000);
    return 0;
}
