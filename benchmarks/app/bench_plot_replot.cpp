// Replots a row line plot of 2000 spectra of 2000 points against their
// wavelength row in a 1200 x 800 plot widget, offscreen, antialiasing off.
// Prints the median of 10 replots; fails above 100 ms. Arguments: rows,
// points, drawing threads (0: the program's count, 1: one line after another).

#include "plots/LayeredPlot.h"
#include "plots/QwtPlotEx.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"

#include <QApplication>
#include <QElapsedTimer>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace VLT::Interfaces;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int p = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 0;

    arma::mat m(n, p);
    for (int j = 0; j < p; ++j)
        for (int i = 0; i < n; ++i)
            m(i, j) = std::sin(0.01 * j + 0.001 * i) + 0.0005 * i;
    NodeMatrix matrix(QStringLiteral("Spectra"), m, true, true);
    matrix.fixRowTableAppendX();
    const int xRow = static_cast<int>(matrix.getX()->n_rows) - 1;
    for (int j = 0; j < p; ++j)
        matrix.setX(xRow, j, 1000.0 + 0.75 * j);
    NodeMatrixSubSetPlot node(QStringLiteral("Plot"), PlotEachRow, PlotLine, &matrix, matrix.getRowGUIDs(),
                              matrix.getColGUIDs());
    node.setPlotExteriorInteriorType(0);
    node.setAxisXGUID(matrix.getXrowGUIDs().last());
    node.setAxisXIsNum(true);

    QWidget window;
    window.resize(1200, 800);
    QElapsedTimer open;
    open.start();
    auto* widget = new QwtPlotEx(&node, &window);
    window.show();
    QApplication::processEvents();
    const double openMs = open.nsecsElapsed() / 1e6;
    auto* plot = dynamic_cast<LayeredPlot*>(widget->getPlot());
    if (plot)
        plot->setDrawingThreads(threads);

    std::vector<double> times;
    for (int k = 0; k < 10; ++k) {
        QElapsedTimer t;
        t.start();
        widget->getPlot()->replot();
        // The canvas only schedules its paint; paint now, within the timing.
        widget->getPlot()->canvas()->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[4] + times[5]) / 2.0;
    std::printf("plot widget, %d x %d row lines: open %.0f ms, replot median %.1f ms (min %.1f, max %.1f), "
                "%d lines split among threads\n",
                n, p, openMs, median, times.front(), times.back(), plot ? plot->splitItemsLastDrawn() : 0);
    return median < 100.0 ? 0 : 1;
}
