#pragma once
// Draws a plot onto a page (a PDF, a printer) as Qwt's renderer lays it out,
// in a size and time the page can carry. A plot of thousands of spectra holds
// millions of points: as paths they took hundreds of megabytes, minutes to
// write and as long in a reader. Where the data series of the canvas hold
// more points than the canvas has pixels (a symbol counting as five), they
// are drawn into an image of one pixel per pixel of the plot's layout (the
// screen's pixels, which are the page's own at the screen's resolution; a
// few for one where the page's are finer), as the plot draws them on
// screen; axes, titles, the legend, the grid and the marks and objects drawn
// on the plot stay lines and text. The legend shows the entries that fit in
// its place and a note of how many more there are. The drawing of a plainly
// framed canvas (the program's) tells its progress and can be stopped.

#include <qwt_plot_renderer.h>

#include <functional>

class QwtPlotItem;

class PlotPageRenderer : public QwtPlotRenderer
{
public:
    // How far the drawing of the canvas is: done of total items. Its answer
    // false stops the drawing of the canvas: the render ends at once, with
    // the plot as it was (an exception through Qwt's renderer would leave the
    // plot laid out for the page), and stopped() tells.
    using Progress = std::function<bool(int done, int total)>;

    explicit PlotPageRenderer(const Progress& progress = {});

    // The points an item holds as a data series drawn into the image (the
    // samples of a curve, of bars, of intervals); 0 for any other item: grids,
    // marks, labels, objects drawn on the plot.
    static size_t seriesPoints(const QwtPlotItem* item);

    // Whether the last render drew its data series into images.
    bool drewImages() const { return m_drewImages; }
    // Whether the progress stopped the last render.
    bool stopped() const { return m_stopped; }

    void renderCanvas(const QwtPlot* plot, QPainter* painter, const QRectF& canvasRect,
                      const QwtScaleMap* maps) const override;
    void renderLegend(const QwtPlot* plot, QPainter* painter, const QRectF& rect) const override;

private:
    // The items of the canvas onto painter, the series into images.
    void drawItems(const QwtPlot* plot, QPainter* painter, const QRectF& rect, const QwtScaleMap* maps) const;
    // Items [from, to) of the plot's list, all series, drawn into one image over rect.
    void drawImage(const QwtPlot* plot, QPainter* painter, const QRectF& rect, const QwtScaleMap* maps, int from,
                   int to, int& done, int total) const;
    // Tells the progress; false once it stopped the drawing.
    bool goOn(int done, int total) const;

    Progress m_progress;
    mutable bool m_drewImages = false;
    // The render draws the data series into images.
    mutable bool m_imaging = false;
    mutable bool m_stopped = false;
    mutable int m_told = -1;
};
