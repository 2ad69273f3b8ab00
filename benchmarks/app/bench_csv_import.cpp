// Reading delimited text: a generated 5000 x 5000 CSV (a name column and a
// header row around the numbers) read into the import grid on one thread and
// on all, in MB/s, beside numpy's loadtxt on the same file in the same run;
// then the whole import preview of that file, and a 20000 x 1000 CSV through
// the program's own command: the time to the preview and from OK to the open
// matrix window. Each figure is the median of the runs (--repeat N, 3 by
// default); --small leaves the 5000 x 5000 file out. The machine may be
// shared: run it under a quiet load and say the load beside the figures.

#include "import/DataLoading.h"
#include "import/DelimitedText.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"

#include "core/VeltraneDLL.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Writes the file line by line, so that the writer holds no table itself.
bool writeCsv(const QString& path, int rows, int cols, int decimals)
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
            line += ',' + QByteArray::number(double(state % 100000u) / 7919.0, 'f', decimals);
        }
        if (file.write(line + "\r\n") != line.size() + 2)
            return false;
    }
    return true;
}

// Milliseconds of one reading into the grid; threads 0 means all.
double readMs(const QString& path, int threads)
{
    CellGrid cells;
    QVector<int> lineFields;
    DelimitedText::Run run;
    run.threads = threads;
    QElapsedTimer timer;
    timer.start();
    if (!DelimitedText::read(path, QStringLiteral(","), cells, lineFields, nullptr, run))
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return double(timer.nsecsElapsed()) / 1e6;
}

// Seconds numpy's loadtxt takes on the file, or a negative number without numpy.
double loadtxtSeconds(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VELTRANE_BENCH_SOURCE_DIR "/bench_csv_loadtxt.py"), path});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "numpy's loadtxt did not run: %s\n", python.readAllStandardError().constData());
        return -1.0;
    }
    return python.readAllStandardOutput().split(' ').value(0).toDouble();
}

void readingFigures(const QString& folder, int repeat)
{
    const int rows = 5000, cols = 5000;
    const QString path = folder + QStringLiteral("/bench_5000x5000.csv");
    if (!writeCsv(path, rows, cols, 6)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    const double mb = double(QFile(path).size()) / 1e6;
    const int all = VLT::openmpThreadCount();
    std::vector<double> one, many, numpy, preview;
    const double peakBefore = peakMiB();
    for (int r = 0; r < repeat; ++r) {
        one.push_back(readMs(path, 1));
        many.push_back(readMs(path, 0));
    }
    const double peakRead = peakMiB() - peakBefore;
    for (int r = 0; r < repeat; ++r) {
        VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
        QElapsedTimer timer;
        timer.start();
        loadDataFromExcelDlg2 dialog(path, &root);
        preview.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    for (int r = 0; r < repeat; ++r)
        numpy.push_back(loadtxtSeconds(path) * 1e3);
    std::printf("%d x %d CSV, %.1f MB, medians of %d runs:\n", rows, cols, mb, repeat);
    std::printf("  reading into the grid, 1 thread:   %7.0f ms  %7.1f MB/s\n", median(one), mb / median(one) * 1e3);
    std::printf("  reading into the grid, %2d threads: %7.0f ms  %7.1f MB/s\n", all, median(many),
                mb / median(many) * 1e3);
    if (median(numpy) > 0)
        std::printf("  numpy loadtxt (same file):         %7.0f ms  %7.1f MB/s\n", median(numpy),
                    mb / median(numpy) * 1e3);
    std::printf("  whole import preview (reading, role guess, grid), all threads: %.0f ms\n", median(preview));
    std::printf("  peak memory of the readings +%.0f MiB (cells x 9 bytes = %.0f MiB)\n", peakRead,
                double(rows) * double(cols) * 9.0 / (1024.0 * 1024.0));
    QFile::remove(path);
}

// The program's own command on a 20000 x 1000 file: from the command to the
// preview shown, and from OK to the matrix open in its window.
void programFigures(const QString& folder, int repeat)
{
    const int rows = 20000, cols = 1000;
    const QString path = folder + QStringLiteral("/bench_20000x1000.csv");
    if (!writeCsv(path, rows, cols, 4)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    const double mb = double(QFile(path).size()) / 1e6;
    std::vector<double> preview, matrix;
    DataLoading::Hooks saved = DataLoading::hooks();
    for (int r = 0; r < repeat; ++r) {
        UserSettings::open().clear();
        MainWindow window;
        QElapsedTimer timer;
        double previewMs = 0, matrixMs = 0;
        DataLoading::hooks().chooseFile = [&](const QString&, const QString&, const QString&) {
            timer.start();
            return path;
        };
        DataLoading::hooks().setOpenPath = [](const QString&) {};
        DataLoading::hooks().runDialog = [&](QDialog& dialog) {
            previewMs = double(timer.nsecsElapsed()) / 1e6;
            auto* sheet = qobject_cast<loadDataFromExcelDlg2*>(&dialog);
            if (!sheet)
                return 0;
            dialog.show();
            QCoreApplication::processEvents();
            timer.restart();
            sheet->slot_ok();
            QCoreApplication::processEvents();
            matrixMs = double(timer.nsecsElapsed()) / 1e6;
            return dialog.result();
        };
        const int before = window.getProject()->GetChildren().size();
        window.slot_loadASCIIFile();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window.getProject()->GetChildren().size() != before + 1)
            std::fprintf(stderr, "the import made no matrix\n");
        preview.push_back(previewMs);
        matrix.push_back(matrixMs);
    }
    DataLoading::hooks() = saved;
    std::printf("%d x %d CSV, %.1f MB, through the program's command, medians of %d runs:\n", rows, cols, mb,
                repeat);
    std::printf("  command to preview: %.0f ms; OK to the matrix window: %.0f ms\n", median(preview),
                median(matrix));
    QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool small = false;
    int repeat = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0)
            small = true;
        else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir folder;
    // The first reading sets up the text codecs; keep that out of the figures.
    {
        const QString tiny = folder.path() + QStringLiteral("/tiny.csv");
        writeCsv(tiny, 2, 3, 6);
        readMs(tiny, 0);
    }
    if (!small)
        readingFigures(folder.path(), repeat);
    programFigures(folder.path(), repeat);
    return 0;
}
