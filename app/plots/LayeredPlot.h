#pragma once
// A plot that draws long runs of plain lines on several threads. Thousands of
// spectra cost millions of line segments per replot, more than one thread
// draws in time. A run of consecutive plain lines (opaque solid pen, no
// antialiasing, no fill, no symbols) is split into consecutive groups: the
// first is drawn on the canvas itself, each other one by its own thread into a
// transparent layer, and the layers are then laid over the canvas in order.
// An aliased opaque line sets each pixel it covers to its colour, so every
// pixel ends as the last line covering it, exactly as when drawn one by one.
// Other items, and any painter but a plain raster one (export, printing,
// scaled renderings), are drawn one by one as Qwt does.
//
// A canvas the memory cannot draw keeps what was drawn, and the user is told
// once (until a drawing succeeds again): a paint event must not carry the
// failure into the event loop, and a drawing must not run out of memory
// inside Qwt or Qt, so it runs in the room of the program's net and not at
// all where the memory cannot give that room. Exports see the failure
// themselves.

#include <QImage>

#include <qwt_plot.h>

#include <vector>

class LayeredPlot : public QwtPlot
{
public:
    explicit LayeredPlot(QWidget* parent = nullptr);
    ~LayeredPlot() override;

    // Threads for one run; 0 (the default) takes the program's thread count.
    void setDrawingThreads(int threads) { m_threads = threads; }
    // Plain lines the last drawing split among threads (0: all drawn one by one).
    int splitItemsLastDrawn() const { return m_splitItems; }

    // True for an item whose pixels are all opaque and set by it alone.
    static bool isPlainLine(const QwtPlotItem* item);

    void drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const override;
    void drawCanvas(QPainter* painter) override;

private:
    // The size of the layers; empty when the painter is not one whose result
    // layers can reproduce.
    static QSize layerSize(const QPainter* painter);
    static void drawItem(QPainter* painter, const QwtPlotItem* item, const QRectF& canvasRect,
                         const QwtScaleMap maps[axisCnt]);
    // Draws items [from, to) of the list, plain lines or hidden, split into groups.
    void drawRun(QPainter* painter, const QSize& size, const QwtPlotItemList& items, int from, int to,
                 const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const;
    int groupsFor(const QwtPlotItemList& items, int from, int to, const QSize& size) const;

    int m_threads = 0;
    // Kept between replots; one drawing at a time uses them (the GUI thread's).
    mutable std::vector<QImage> m_layers;
    mutable int m_splitItems = 0;
    bool m_toldOutOfMemory = false;
};
