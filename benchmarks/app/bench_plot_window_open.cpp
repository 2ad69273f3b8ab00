// Opens a line, scatter or area window of a large set of spectra the way the
// project tree's Plot menu does (the chooser answered with "Row First" and the
// wavelength row as x axis), offscreen, and prints the time until the command
// returns and until the window is painted with every curve. Fails above 2 s
// to a painted window. Arguments: line | scatter | area, rows (5000), points
// (2000), and the data: "random" (the default: uniform in [0, 1), every curve
// crossing the others all over the plot), "noisy" (smooth bands with noise of
// 5 % of their range) or "smooth".
//
// Take figures on one core: taskset -c 3 build/bin/bench_plot_window_open area

#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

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

// Notes each paint of the canvas it watches.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* kindName = argc > 1 ? argv[1] : "line";
    const int rows = argc > 2 ? std::atoi(argv[2]) : 5000;
    const int points = argc > 3 ? std::atoi(argv[3]) : 2000;
    const char* data = argc > 4 ? argv[4] : "random";
    int kind = PlotLine;
    if (std::strcmp(kindName, "scatter") == 0)
        kind = PlotScatter;
    else if (std::strcmp(kindName, "area") == 0)
        kind = PlotArea;
    else if (std::strcmp(kindName, "line") != 0) {
        std::fprintf(stderr, "usage: %s line|scatter|area [rows] [points]\n", argv[0]);
        return 2;
    }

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

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(matrix);
    window.projectTreeModel()->endResetModel();
    // The matrix chosen in the tree, as the user does before the menu.
    window.updata_newProject(matrix->GetGUID());
    QCoreApplication::processEvents();
    if (window.projectTreePan()->m_treeView->currentNode() != matrix) {
        std::fprintf(stderr, "the matrix is not the tree's current node\n");
        return 1;
    }
    // Choosing the matrix opened its table; the plot is timed on its own.
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::processEvents();

    Prompt::setResponder([](QDialog& d) {
        if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d)) {
            QComboBox* x = nullptr;
            if (auto* line = qobject_cast<PlotTypeDlg*>(dlg))
                x = line->xBox();
            else if (auto* scatter = qobject_cast<PlotTypeScatterDlg*>(dlg))
                x = scatter->xBox();
            if (x && x->count() > 0 && qEnvironmentVariableIsEmpty("BENCH_FIRST_X"))
                x->setCurrentIndex(x->count() - 1);
            dlg->okButton()->click();
        }
        return 0;
    });

    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    window.addLineWithNoMid(kind);
    const double returnedMs = timer.nsecsElapsed() / 1e6;
    const double returnedCpuMs = cpuMs() - cpuStart;

    auto* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    NodeBase* plot = folder && !folder->GetChildren().isEmpty() ? folder->GetChildren().last() : nullptr;
    QMdiSubWindow* sub = window.findMdiChild(plot);
    auto* child = sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
    QwtPlot* qwtPlot = child && child->plotWidget() ? child->plotWidget()->getPlot() : nullptr;
    if (!qwtPlot) {
        std::fprintf(stderr, "the plot window did not open\n");
        return 1;
    }
    PaintWatch watch;
    qwtPlot->canvas()->installEventFilter(&watch);
    // Painted with every curve: a paint of the canvas once all are attached.
    auto curves = [&] { return qwtPlot->itemList(QwtPlotItem::Rtti_PlotCurve).size(); };
    bool complete = false;
    while (timer.elapsed() < 600000) {
        const bool all = curves() >= rows;
        if (all && !complete) {
            complete = true;
            watch.painted = false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (complete && watch.painted)
            break;
    }
    const double paintedMs = timer.nsecsElapsed() / 1e6;
    const double paintedCpuMs = cpuMs() - cpuStart;
    qwtPlot->canvas()->removeEventFilter(&watch);
    const int drawn = curves();
    // Closing the window takes its curves and legend down again.
    QElapsedTimer closing;
    closing.start();
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const double closedMs = closing.nsecsElapsed() / 1e6;
    std::printf("%s window, %d x %d %s: command returns after %.0f ms, painted with %d curves after %.0f ms "
                "(processor time %.0f and %.0f ms; %d paints after the return); closed in %.0f ms\n",
                kindName, rows, points, data, returnedMs, drawn, paintedMs, returnedCpuMs, paintedCpuMs,
                watch.paints, closedMs);
    Prompt::setResponder({});
    return complete && watch.painted && paintedMs <= 2000.0 ? 0 : 1;
}
