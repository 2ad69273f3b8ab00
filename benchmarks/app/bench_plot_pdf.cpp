// Times the PDF files of plots of many spectra, made as the user makes them:
// the plots come from the project tree's Plot menu (the chooser answered
// with "Row First" and the wavelength row as x axis), offscreen.
//
//   bench_plot_pdf tree line|scatter [rows 5000] [points 2000] [random|noisy|smooth] [OUT.pdf]
//     Tree > Save as PDF File of the plot: the whole command (the hidden
//     window drawn, the page written, the window taken down), the file's
//     size, the peak resident memory of the process; then the page alone,
//     written as the tree writes it from the plot's hidden window.
//   bench_plot_pdf report [rows 5000] [points 2000] [random|noisy|smooth] [OUT.pdf]
//     A report of two scatters of the table and an 80 x 700 table: the whole
//     run of the report dialog (its five one-second waits included), the
//     pages, the file's size and the peak resident memory.
//
// Render the file's pages with pdftoppm to time what a reader takes. Take
// figures on one core: taskset -c 3 build/bin/bench_plot_pdf tree line 30000
//
// One core, a quiet machine, random data of 2000 points a curve; pdftoppm at
// 150 dpi:
//   tree scatter 5000   before 73 s, 457 MiB, 116 s to render
//                       after  0.8 s (the page alone 0.5 s), 0.10 MiB, 0.5 s
//   tree line 5000      before 16 s, 94 MiB, over 400 s to render
//                       after  0.8 s (the page alone 0.6 s), 0.06 MiB, 0.2 s
//   tree line 30000     before 84 s, 539 MiB, over 400 s to render
//                       after  5.9 s (the page alone 0.5 s), 0.06 MiB, 0.2 s
//   report              before 168 s, 916 MiB, 2.85 GB resident, 120 pages,
//                       132 s to render its first page
//                       after  7.0 s (2.0 s beyond its five one-second
//                       waits), 1.7 MiB, 271 MB resident, 0.5 s

#include "dialogs/PlotTypeDlgs.h"
#include "report/dataReport.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "plots/PlotPdf.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/resource.h>

using namespace VLT::Interfaces;

namespace {

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

NodeMatrix* spectra(int rows, int points, const char* data)
{
    arma::arma_rng::set_seed(170);
    arma::mat m = arma::randu(rows, points);
    if (std::strcmp(data, "random") != 0) {
        m *= std::strcmp(data, "noisy") == 0 ? 0.05 : 0.0;
        for (int j = 0; j < points; ++j)
            for (int i = 0; i < rows; ++i)
                m(i, j) += std::sin(0.01 * j + 0.001 * i) + 0.0005 * i;
    }
    auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), m, true, true);
    matrix->fixRowTableAppendX();
    const int xRow = static_cast<int>(matrix->getX()->n_rows) - 1;
    for (int j = 0; j < points; ++j)
        matrix->setX(xRow, j, 1000.0 + 0.75 * j);
    return matrix;
}

void addToProject(MainWindow& window, NodeBase* node)
{
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(node);
    window.projectTreeModel()->endResetModel();
}

// A plot of the matrix as the tree's Plot menu makes it, its window closed.
NodeBase* plotOf(MainWindow& window, NodeMatrix* matrix, int kind)
{
    window.updata_newProject(matrix->GetGUID());
    QCoreApplication::processEvents();
    Prompt::setResponder([](QDialog& d) {
        if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d)) {
            QComboBox* x = nullptr;
            if (auto* line = qobject_cast<PlotTypeDlg*>(dlg))
                x = line->xBox();
            else if (auto* scatter = qobject_cast<PlotTypeScatterDlg*>(dlg))
                x = scatter->xBox();
            if (x && x->count() > 0)
                x->setCurrentIndex(x->count() - 1);
            dlg->okButton()->click();
        }
        return 0;
    });
    window.addLineWithNoMid(kind);
    Prompt::setResponder({});
    auto* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    NodeBase* plot = folder && !folder->GetChildren().isEmpty() ? folder->GetChildren().last() : nullptr;
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return plot;
}

qint64 fileSize(const QString& path)
{
    QFile f(path);
    return f.exists() ? f.size() : -1;
}

int pagesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("/Type /Page\n")) : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "tree";
    const bool tree = std::strcmp(mode, "tree") == 0;
    if (!tree && std::strcmp(mode, "report") != 0) {
        std::fprintf(stderr, "usage: %s tree line|scatter [rows] [points] [data] [out] | report [rows] [points] "
                             "[data] [out]\n",
                     argv[0]);
        return 2;
    }
    int arg = 2;
    int kind = PlotScatter;
    const char* kindName = "scatter";
    if (tree) {
        kindName = argc > arg ? argv[arg] : "line";
        ++arg;
        kind = std::strcmp(kindName, "scatter") == 0 ? PlotScatter : PlotLine;
    }
    const int rows = argc > arg ? std::atoi(argv[arg]) : 5000;
    const int points = argc > arg + 1 ? std::atoi(argv[arg + 1]) : 2000;
    const char* data = argc > arg + 2 ? argv[arg + 2] : "random";
    QTemporaryDir dir;
    const QString out = argc > arg + 3 ? QString::fromLocal8Bit(argv[arg + 3]) : dir.filePath("bench.pdf");
    QFile::remove(out);

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    NodeMatrix* matrix = spectra(rows, points, data);
    addToProject(window, matrix);
    NodeBase* first = plotOf(window, matrix, kind);
    if (!first) {
        std::fprintf(stderr, "no plot was made\n");
        return 1;
    }
    double before = peakResidentMiB();
    QStringList boxes;
    // The file asked for is out; boxes are answered, the run's dialogs run.
    auto answer = [&] {
        Prompt::setFileResponder([&](const QString&, const QString&) { return out; });
        Prompt::setResponder([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->text();
                return int(QMessageBox::Ok);
            }
            return d.exec();
        });
    };

    QElapsedTimer timer;
    if (tree) {
        // Chosen in the tree, as the user does before the menu; what that opened is closed.
        window.updata_newProject(first->GetGUID());
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window.projectTreePan()->m_treeView->currentNode() != first) {
            std::fprintf(stderr, "the plot is not the tree's current node\n");
            return 1;
        }
        answer();
        timer.start();
        window.projectTreePan()->m_treeView->slot_plotExportToPDF();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("tree: %s plot of %d x %d %s saved as PDF in %.0f ms: %.2f MiB; peak resident %.0f MiB (%.0f "
                    "before the command)%s\n",
                    kindName, rows, points, data, ms, double(fileSize(out)) / (1024.0 * 1024.0), peakResidentMiB(),
                    before, boxes.isEmpty() ? "" : qPrintable(QStringLiteral("; boxes: ") + boxes.join(", ")));
        // The page alone, as the tree makes it of the plot's hidden window:
        // without the window's drawing and taking down.
        QwtPlot* plot = nullptr;
        const std::unique_ptr<QWidget> hidden = window.hiddenPlotWindow(first, plot);
        if (plot != nullptr) {
            timer.start();
            const QByteArray page = PlotPdf::document(
                [](QPdfWriter& writer) {
                    writer.setPageSize(QPageSize(QPageSize::A4));
                    writer.setResolution(int(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
                },
                [plot](QPainter& painter, const QPdfWriter& writer) {
                    PlotPdf::draw(*plot, painter, QRectF(30, 50, writer.width() - 60, 500));
                });
            std::printf("  the page alone: %.0f ms, %.2f MiB\n", double(timer.nsecsElapsed()) / 1e6,
                        double(page.size()) / (1024.0 * 1024.0));
        }
        return fileSize(out) > 0 ? 0 : 1;
    }

    NodeBase* second = plotOf(window, matrix, kind);
    arma::mat cells(80, 700);
    for (arma::uword i = 0; i < cells.n_rows; ++i)
        for (arma::uword j = 0; j < cells.n_cols; ++j)
            cells(i, j) = 1.0 + std::sin(0.01 * double(j) + 0.1 * double(i));
    auto* table = new NodeMatrix(QStringLiteral("Table"), cells, true, true);
    addToProject(window, table);
    dataReport dialog(window.projectTreeModel(), nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    for (NodeBase* node : {first, second, static_cast<NodeBase*>(table)}) {
        dialog.projectTreeView()->setCurrentIndex(window.projectTreeModel()->indexOf(node));
        if (!dialog.moveItemIntoTab()) {
            std::fprintf(stderr, "cannot add %s to the report\n", qPrintable(node->GetName()));
            return 1;
        }
    }
    before = peakResidentMiB();
    answer();
    timer.start();
    const bool written = dialog.print_report();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("report of two scatters of %d x %d %s and an 80 x 700 table: %s in %.0f ms (%.0f without the five "
                "one-second waits), %d pages, %.2f MiB; peak resident %.0f MiB (%.0f before the run)\n",
                rows, points, data, written ? "written" : "NOT WRITTEN", ms, ms - 5000.0, pagesOf(out),
                double(fileSize(out)) / (1024.0 * 1024.0), peakResidentMiB(), before);
    return written ? 0 : 1;
}
