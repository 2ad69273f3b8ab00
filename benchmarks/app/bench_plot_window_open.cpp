// Opens a plot window of a large set of spectra the way the user does, from
// the click on the chooser's OK to the window painted with all it draws,
// offscreen, and prints the time until the command returns, until the window
// is painted, and whether the progress dialog showed. Fails when the window
// is not painted within 2 s and no dialog showed (nor painted at all).
//
//   bench_plot_window_open KIND [rows] [points] [data] [--columns] [--set]
//   bench_plot_window_open all [rows] [points] [data] [--timeout S]
//
// KIND is one of the plot types: line, scatter, stick, area, bar and scatter3d
// from the project tree's Plot menu ("Row First", the wavelength row as x
// axis); internal, the chooser's "Internal Plot" of a scatter; image and
// surface from the ribbon's Plot page over the whole table. --columns answers
// the chooser with "Column First" (a curve or bar per column), --set plots a
// row set of the rows from the tree instead of the matrix. Rows default to
// 5000, points to 2000, and the data to "random" (uniform in [0, 1), every
// curve crossing the others all over the plot); "noisy" is smooth bands with
// noise of 5 % of their range, "smooth" the bands alone.
//
// "all" runs each plot type in a process of its own, one row of the table
// each; one cut off after the timeout (180 s) reads "not painted".
//
// Take figures on one core: taskset -c 0 build/bin/bench_plot_window_open all

#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "plots/plot3d/Plot3DView.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_item.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace VLT::Interfaces;

namespace {

// This process's processor time: on a busy machine it varies less than the
// time on the clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Kind
{
    const char* name;
    int curveType;
    // Reached from the ribbon's Plot page over the table's selection, not
    // from the tree.
    bool ribbon;
    bool internal;
};

const Kind kKinds[] = {
    {"line", PlotLine, false, false},       {"scatter", PlotScatter, false, false},
    {"stick", PlotStick, false, false},     {"area", PlotArea, false, false},
    {"bar", PlotBar, false, false},         {"internal", PlotScatter, false, true},
    {"image", PlotImage, true, false},      {"surface", PlotSurface3D, true, false},
    {"scatter3d", PlotScatter3D, false, false},
};

// The rows of "all": every plot type, of the matrix and of a row set, one
// curve per row and per column.
const char* const kTable[][2] = {
    {"line", ""},        {"scatter", ""},      {"stick", ""},        {"area", ""},         {"bar", ""},
    {"line", "--columns"}, {"scatter", "--columns"}, {"stick", "--columns"}, {"area", "--columns"},
    {"bar", "--columns"}, {"internal", ""},    {"internal", "--columns"}, {"image", ""}, {"surface", ""},
    {"scatter3d", ""},   {"line", "--set"},    {"scatter", "--set"}, {"stick", "--set"}, {"area", "--set"},
    {"bar", "--set"},
};

// Notes the paints of the widget that shows the plot and the progress
// dialogs shown, wherever they are.
class Watch : public QObject
{
public:
    QWidget* drawing = nullptr;
    bool painted = false;
    int paints = 0;
    int dialogs = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == drawing) {
            painted = true;
            ++paints;
        } else if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) {
            ++dialogs;
        }
        return QObject::eventFilter(watched, event);
    }
};

int runAll(int argc, char* argv[])
{
    QStringList shared;
    int timeoutS = 180;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutS = std::atoi(argv[++i]);
        else
            shared << QString::fromLocal8Bit(argv[i]);
    }
    int failures = 0;
    for (const auto& row : kTable) {
        QStringList args;
        args << QString::fromLatin1(row[0]);
        args << shared;
        if (row[1][0] != '\0')
            args << QString::fromLatin1(row[1]);
        QProcess run;
        run.setProcessChannelMode(QProcess::SeparateChannels);
        run.start(QCoreApplication::applicationFilePath(), args);
        const bool ended = run.waitForFinished(timeoutS * 1000);
        if (!ended) {
            run.kill();
            run.waitForFinished();
        }
        QString line;
        for (const QString& l : QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n'))
            if (l.contains(QLatin1String("painted")))
                line = l;
        if (!ended)
            line = QStringLiteral("%1 %2: not painted after %3 s (cut off)").arg(row[0], row[1]).arg(timeoutS);
        else if (line.isEmpty())
            line = QStringLiteral("%1 %2: %3").arg(row[0], row[1],
                                                   QString::fromLocal8Bit(run.readAllStandardError()).trimmed());
        failures += !ended || run.exitCode() != 0;
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* kindName = argc > 1 ? argv[1] : "line";
    if (std::strcmp(kindName, "all") == 0)
        return runAll(argc, argv);
    bool columns = false;
    bool set = false;
    QStringList positional;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--columns") == 0)
            columns = true;
        else if (std::strcmp(argv[i], "--set") == 0)
            set = true;
        else
            positional << QString::fromLocal8Bit(argv[i]);
    }
    const int rows = positional.size() > 0 ? positional[0].toInt() : 5000;
    const int points = positional.size() > 1 ? positional[1].toInt() : 2000;
    const QByteArray data = positional.size() > 2 ? positional[2].toLocal8Bit() : QByteArray("random");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (std::strcmp(kindName, k.name) == 0)
            kind = &k;
    if (!kind || rows < 2 || points < 2) {
        std::fprintf(stderr,
                     "usage: %s line|scatter|stick|area|bar|internal|image|surface|scatter3d|all [rows] [points] "
                     "[random|noisy|smooth] [--columns] [--set]\n",
                     argv[0]);
        return 2;
    }

    // A row set takes every row of a matrix with one row more.
    const int matrixRows = set ? rows + 1 : rows;
    arma::arma_rng::set_seed(170);
    arma::mat m = arma::randu(matrixRows, points);
    if (data != "random") {
        m *= data == "noisy" ? 0.05 : 0.0;
        for (int j = 0; j < points; ++j)
            for (int i = 0; i < matrixRows; ++i)
                m(i, j) += std::sin(0.01 * j + 0.001 * i) + 0.0005 * i;
    }
    auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), m, true, true);
    matrix->fixRowTableAppendX();
    const int xRow = static_cast<int>(matrix->getX()->n_rows) - 1;
    for (int j = 0; j < points; ++j)
        matrix->setX(xRow, j, 1000.0 + 0.75 * j);
    NodeBase* plotted = matrix;
    if (set) {
        QStringList chosen = matrix->getRowGUIDs();
        chosen.removeLast();
        auto* rowSet = new NodeMatrixRowSet(QStringLiteral("RSets"), matrix, chosen, nullptr);
        matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true)->PushBackChildNode(rowSet);
        plotted = rowSet;
    }

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(matrix);
    window.projectTreeModel()->endResetModel();
    // The data chosen in the tree, as the user does before the menu; it opens
    // the data's table.
    window.updata_newProject(plotted->GetGUID());
    QCoreApplication::processEvents();
    if (window.projectTreePan()->m_treeView->currentNode() != plotted) {
        std::fprintf(stderr, "the data are not the tree's current node\n");
        return 1;
    }
    if (kind->ribbon) {
        // The whole table chosen in its window, whose Plot page is used.
        QMdiSubWindow* table = window.findMdiChild(plotted);
        auto* child = table ? qobject_cast<MdiChildMatrix*>(table->widget()) : nullptr;
        if (!child) {
            std::fprintf(stderr, "the table did not open\n");
            return 1;
        }
        window.mdiArea()->setActiveSubWindow(table);
        child->freezeTable()->centreTable()->selectAll();
    } else {
        // The plot is timed on its own.
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
            sub->close();
    }
    QCoreApplication::processEvents();

    QString refused;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            refused = box->text();
            return int(QMessageBox::Ok);
        }
        auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d);
        if (!dlg)
            return 0;
        QComboBox* x = nullptr;
        QComboBox* priority = nullptr;
        if (auto* line = qobject_cast<PlotTypeDlg*>(dlg)) {
            x = line->xBox();
            priority = line->priorityBox();
        } else if (auto* scatter = qobject_cast<PlotTypeScatterDlg*>(dlg)) {
            if (kind->internal)
                scatter->styleBox()->setCurrentIndex(1);
            x = scatter->xBox();
            priority = scatter->priorityBox();
        } else if (auto* threeD = qobject_cast<PlotTypeDlg3D*>(dlg)) {
            priority = threeD->priorityBox();
        }
        if (priority && priority->isEnabled())
            priority->setCurrentIndex(columns ? 1 : 0);
        // The last of the boxes: the wavelength row (or the last Y column).
        if (x && x->isEnabled() && x->count() > 0 && qEnvironmentVariableIsEmpty("BENCH_FIRST_X"))
            x->setCurrentIndex(x->count() - 1);
        dlg->okButton()->click();
        return 0;
    });

    Watch watch;
    app.installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    switch (kind->curveType) {
    case PlotImage: window.addSpectrogram(); break;
    case PlotSurface3D: window.add3DSurface(); break;
    default: window.addLineWithNoMid(kind->curveType); break;
    }
    const double returnedMs = timer.nsecsElapsed() / 1e6;
    const double returnedCpuMs = cpuMs() - cpuStart;

    auto* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    NodeBase* plot = folder && !folder->GetChildren().isEmpty() ? folder->GetChildren().last() : nullptr;
    QMdiSubWindow* sub = window.findMdiChild(plot);
    if (!sub) {
        std::fprintf(stderr, "no plot window opened%s%s\n", refused.isEmpty() ? "" : ": ", qPrintable(refused));
        return 1;
    }
    // What shows the plot: the Qwt canvas, the 3-D view or the 3-D window.
    auto* child = qobject_cast<MdiChildMatrixPlot*>(sub->widget());
    QwtPlotEx* widget = child ? child->plotWidget() : nullptr;
    QwtPlot* qwtPlot = widget ? widget->getPlot() : nullptr;
    if (qwtPlot)
        watch.drawing = qwtPlot->canvas();
    else if (widget && widget->getSurface3DView())
        watch.drawing = widget->getSurface3DView();
    else
        watch.drawing = sub->widget();
    int items = 0;
    if (qwtPlot)
        for (const QwtPlotItem* item : qwtPlot->itemList())
            items += item->rtti() == QwtPlotItem::Rtti_PlotCurve || item->rtti() == QwtPlotItem::Rtti_PlotMultiBarChart
                     || item->rtti() == QwtPlotItem::Rtti_PlotSpectrogram;
    // Painted: a paint of the drawing once the command is done.
    watch.painted = false;
    watch.paints = 0;
    while (!watch.painted && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double paintedMs = timer.nsecsElapsed() / 1e6;
    const double paintedCpuMs = cpuMs() - cpuStart;
    app.removeEventFilter(&watch);
    // Closing the window takes what it drew down again.
    QElapsedTimer closing;
    closing.start();
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const double closedMs = closing.nsecsElapsed() / 1e6;
    std::printf("%-9s %-9s %-6s %d x %d %s: command returns after %.0f ms, painted with %d items after %.0f ms "
                "(processor time %.0f and %.0f ms), dialog %s; closed in %.0f ms\n",
                kind->name, columns ? "columns" : "rows", set ? "set" : "matrix", rows, points, data.constData(),
                returnedMs, items, paintedMs, returnedCpuMs, paintedCpuMs, watch.dialogs > 0 ? "shown" : "not shown",
                closedMs);
    Prompt::setResponder({});
    return watch.painted && (paintedMs <= 2000.0 || watch.dialogs > 0) ? 0 : 1;
}
