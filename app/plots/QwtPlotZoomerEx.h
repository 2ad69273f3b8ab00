#pragma once
// Rectangle zoomers of the program's plots: drag with the left button to zoom,
// Ctrl + right click, a left double click or Home to go back to the base.

#include <qwt_plot_zoomer.h>

class QWidget;

class QwtPlotZoomerEx : public QwtPlotZoomer
{
    Q_OBJECT
public:
    QwtPlotZoomerEx(QWidget* canvas, bool doReplot = true);
    ~QwtPlotZoomerEx() override;

protected:
    void widgetMouseReleaseEvent(QMouseEvent* event) override;
    void widgetMouseDoubleClickEvent(QMouseEvent* event) override;
};

// The same zoomer for small plots, where a stray click must not zoom: a drag
// under 20 pixels both ways is ignored, a thin one is widened to 11 pixels.
class QwtPlotZoomerEx2 : public QwtPlotZoomer
{
    Q_OBJECT
public:
    QwtPlotZoomerEx2(QWidget* canvas, bool doReplot = true);
    ~QwtPlotZoomerEx2() override;

    bool accept(QPolygon& points) const override;

protected:
    void widgetMouseReleaseEvent(QMouseEvent* event) override;
    void widgetMouseDoubleClickEvent(QMouseEvent* event) override;
};
