// Reading spreadsheets into the import grid: generated .xlsx, .xls and CSV
// files of the same shape (a header row and numbers; the .xls numbers only),
// from 10,000 to 500,000 cells, each read by the import dialog (reading, the
// grid and the role guess), in seconds and microseconds a cell; the .xlsx
// also through the folder loader's preview, read cell by cell as its Apply
// reads it. Then the files that once took minutes: sheets that claim
// millions of empty rows, a CSV that opens with empty lines, and a sheet of
// 4,294,967,295 rows by no columns that is refused. Each figure is the
// median of the runs (--repeat N, 3 by default); --only NAME runs the cases
// whose name holds NAME. The machine may be shared: say the load beside the
// figures.

#include "../../tests/support/GeneratedWorkbooks.h"

#include "import/ImportMessages.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "import/PreviewTables.h"
#include "tables/CellGrid.h"
#include "xlsx/XlsxDocument.h"

#include "project/NodeProject.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

QStringList& warnings()
{
    static QStringList list;
    return list;
}

void record(QWidget*, const QString&, const QString& text)
{
    warnings() << text;
}

// Seconds of the import dialog on the file: reading, grid, role guess.
double dialogSeconds(const QString& path, qulonglong* cells)
{
    VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
    QElapsedTimer timer;
    timer.start();
    loadDataFromExcelDlg2 dialog(path, &root);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (cells)
        *cells = qulonglong(dialog.cells().n_rows) * dialog.cells().n_cols;
    return seconds;
}

// Seconds of the folder loader's .xlsx route: the workbook, its preview
// model and every cell read through it, as Apply reads them.
double folderLoaderSeconds(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QXlsx::Document book(path);
    QXlsx::Worksheet* sheet = book.sheet(QStringLiteral("S"));
    if (!sheet)
        return -1.0;
    std::unique_ptr<QAbstractItemModel> model(PreviewTables::xlsxSheet(sheet, false));
    double sum = 0;
    for (int i = 0; i < model->rowCount(); ++i)
        for (int j = 0; j < model->columnCount(); ++j)
            sum += model->index(i, j).data().toDouble();
    if (sum < 0)
        std::printf(" ");
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Case
{
    QString name;
    std::function<bool(const QString& path)> write;
    QString suffix;
    bool folderLoader = false;
};

bool writeCsv(const QString& path, int rows, int cols, int emptyLines = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray(emptyLines, '\n'));
    for (int i = 0; i < rows; ++i) {
        QByteArray line;
        for (int j = 0; j < cols; ++j) {
            if (j > 0)
                line += ',';
            line += i == 0 ? "v" + QByteArray::number(j + 1) : QByteArray::number((i * 7 + j) % 1000) + ".5";
        }
        line += '\n';
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int repeat = 3;
    QString only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]);
    }
    ImportMessages::setWarningHandler(&record);
    QTemporaryDir dir;

    using namespace GeneratedWorkbooks;
    std::vector<Case> cases;
    const int shapes[][2] = {{100, 100}, {200, 200}, {1000, 500}};
    for (const auto& shape : shapes) {
        const int r = shape[0], c = shape[1];
        const QString size = QStringLiteral("%1x%2").arg(r).arg(c);
        cases.push_back({QStringLiteral("xlsx ") + size, [r, c](const QString& p) { return writeXlsxGrid(p, r, c); },
                         QStringLiteral("xlsx"), true});
        cases.push_back({QStringLiteral("xls ") + size,
                         [r, c](const QString& p) { return writeXlsGrid(p, std::uint32_t(r), std::uint16_t(c)); },
                         QStringLiteral("xls")});
        cases.push_back({QStringLiteral("csv ") + size, [r, c](const QString& p) { return writeCsv(p, r, c); },
                         QStringLiteral("csv")});
    }
    cases.push_back({QStringLiteral("xls 4194304x1 no cells"),
                     [](const QString& p) { return writeXls(p, 4194304, 1, {}); }, QStringLiteral("xls")});
    cases.push_back({QStringLiteral("xls 838860x5 no cells"),
                     [](const QString& p) { return writeXls(p, 838860, 5, {}); }, QStringLiteral("xls")});
    cases.push_back({QStringLiteral("xlsx A1:B2 and D1048576"),
                     [](const QString& p) {
                         return writeXlsx(p, std::vector<XlsxCell>{{1, 1, "1", {}},
                                                                   {1, 2, "2", {}},
                                                                   {2, 1, "3", {}},
                                                                   {2, 2, "4", {}},
                                                                   {1048576, 4, "5", {}}});
                     },
                     QStringLiteral("xlsx")});
    for (int lines : {200000, 400000})
        cases.push_back({QStringLiteral("csv %1 empty lines").arg(lines),
                         [lines](const QString& p) { return writeCsv(p, 3, 3, lines); }, QStringLiteral("csv")});
    cases.push_back({QStringLiteral("xls 4294967295x0 refused"),
                     [](const QString& p) { return writeXls(p, 0xFFFFFFFFu, 0, {}); }, QStringLiteral("xls")});

    std::printf("%-28s %12s %10s %12s %12s\n", "case", "grid cells", "s", "us/cell", "folder s");
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        if (!only.isEmpty() && !c.name.contains(only))
            continue;
        const QString path = dir.filePath(QStringLiteral("case%1.%2").arg(k).arg(c.suffix));
        if (!c.write(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            continue;
        }
        std::vector<double> seconds, folder;
        qulonglong cells = 0;
        warnings().clear();
        for (int r = 0; r < repeat; ++r) {
            seconds.push_back(dialogSeconds(path, &cells));
            if (c.folderLoader)
                folder.push_back(folderLoaderSeconds(path));
        }
        const double s = median(seconds);
        std::printf("%-28s %12llu %10.3f %12.3f %12s\n", qPrintable(c.name), cells, s,
                    cells > 0 ? s * 1e6 / double(cells) : 0.0,
                    folder.empty() ? "" : qPrintable(QString::number(median(folder), 'f', 3)));
        if (!warnings().isEmpty())
            std::printf("    warned: %s\n", qPrintable(warnings().first().simplified()));
        std::fflush(stdout);
    }
    return 0;
}
