#pragma once
// A shown plot without axes whose scales are set so that plot x equals the
// canvas pixel x and plot y is minus the pixel y: every pixel position in a
// test is then worked out by hand, exactly.

#include <QApplication>
#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <cmath>

struct PlotBench
{
    QwtPlot plot;
    explicit PlotBench(const QSize& size = QSize(500, 400))
    {
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
            plot.enableAxis(axis, false);
        plot.resize(size);
        plot.show();
        QApplication::processEvents();
        fitScalesToPixels();
    }
    // Without axes the maps come from the canvas rectangle alone.
    void fitScalesToPixels()
    {
        const QwtScaleMap x = plot.canvasMap(QwtPlot::xBottom);
        const QwtScaleMap y = plot.canvasMap(QwtPlot::yLeft);
        plot.setAxisScale(QwtPlot::xBottom, x.p1(), x.p2());
        plot.setAxisScale(QwtPlot::yLeft, -y.p1(), -y.p2());
        plot.replot();
        QApplication::processEvents();
    }
    QWidget* canvas() { return plot.canvas(); }
    static QPointF toPlot(double px, double py) { return QPointF(px, -py); }
    static QPointF toPixel(const QPointF& p) { return QPointF(p.x(), -p.y()); }
};

// Mouse events as the window system sends them: the button is held while moving.
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, at, w->mapToGlobal(at), which, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void sendDrag(QWidget* w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseButtonPress, from);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2);
    sendMouse(w, QEvent::MouseMove, to);
    sendMouse(w, QEvent::MouseButtonRelease, to);
}

inline void sendClick(QWidget* w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at);
    sendMouse(w, QEvent::MouseButtonRelease, at);
}
