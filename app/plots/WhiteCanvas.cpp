/*
 * Builds a framed white canvas and hands it to the plot, which then owns it and deletes its
 * previous canvas.
 */
#include "plots/WhiteCanvas.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

QwtPlotCanvas* setWhiteCanvas(QwtPlot* plot)
{
    auto* canvas = new QwtPlotCanvas;
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(QPalette(Qt::white));
    canvas->setAutoFillBackground(true);
    plot->setCanvas(canvas);
    return canvas;
}
