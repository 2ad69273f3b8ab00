#pragma once
// A plot that draws long runs of opaque curves beneath one another. Thousands
// of spectra cost millions of line segments, symbols or slices of area per
// replot, more than one thread draws in time, and where they cross the whole
// plot most of them end hidden under the ones drawn after them.
//
// A run of consecutive opaque series curves (SeriesCurve::drawsUnder) is
// drawn into a transparent layer from the last curve to the first, each
// beneath what the layer holds, leaving out what falls on opaque pixels
// (LayerCoverage), and the layer is then laid over the canvas. Every pixel
// such a curve sets is opaque and stays its colour until another covers it,
// so every pixel ends as the last curve covering it, exactly as when drawn
// one by one. A long run of lines and areas is split into consecutive groups,
// each drawn so by its own thread into its own layer; the layers are laid
// over the canvas in order. Other items, and any painter but a plain raster
// one (export, printing, scaled renderings), are drawn one by one as Qwt does.
//
// A canvas the memory cannot draw keeps what was drawn, and the user is told
// once (until a drawing succeeds again): a paint event must not carry the
// failure into the event loop, and a drawing must not run out of memory
// inside Qwt or Qt, so it runs in the room of the program's net and not at
// all where the memory cannot give that room. Exports see the failure
// themselves.
//
// Qwt hands each item's legend entries to every item of the plot, looking
// for the few that show a legend on the canvas: the curves of thousands of
// spectra made that millions of looks. Here only the items that show one
// are given them.

#include <QImage>

#include <qwt_plot.h>

#include <QList>
#include <QVariant>

#include <vector>

class QwtLegendData;

class LayeredPlot : public QwtPlot
{
    Q_OBJECT
public:
    explicit LayeredPlot(QWidget* parent = nullptr);
    ~LayeredPlot() override;

    // Threads for one run; 0 (the default) takes the program's thread count.
    void setDrawingThreads(int threads) { m_threads = threads; }
    // Curves the last drawing drew into layers (0: all drawn one by one).
    int splitItemsLastDrawn() const { return m_splitItems; }
    // The canvas's drawings so far: its pictures made, not its paints of
    // the picture it keeps.
    int canvasDrawings() const { return m_canvasDrawings; }

    // True for an item drawn beneath others into a layer.
    static bool drawsUnder(const QwtPlotItem* item);

    void drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const override;
    // Draws the items [from, to) of the item list as drawItems draws them all
    // (a page draws its curves into an image in pieces, heeding a Stop between).
    void drawItemRange(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt], int from,
                       int to) const;
    void drawCanvas(QPainter* painter) override;

    // The size of a layer that reproduces, laid over the painter's device,
    // what opaque pixels drawn on it give; empty for a painter whose result
    // no layer reproduces.
    static QSize layerSize(const QPainter* painter);

private:
    static void drawItem(QPainter* painter, const QwtPlotItem* item, const QRectF& canvasRect,
                         const QwtScaleMap maps[axisCnt]);
    // Draws items [from, to) of the list, opaque curves or hidden, into layers.
    void drawRun(QPainter* painter, const QSize& size, const QwtPlotItemList& items, int from, int to,
                 const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const;
    int groupsFor(const QwtPlotItemList& items, int from, int to, const QSize& size) const;

    void itemAttachedHere(QwtPlotItem* item, bool on);
    void legendDataHere(const QVariant& itemInfo, const QList<QwtLegendData>& data);

    // The items that show a legend of the others (QwtPlotItem::LegendInterest).
    QList<QwtPlotItem*> m_legendShowers;
    int m_threads = 0;
    // Kept between replots; one drawing at a time uses them (the GUI thread's).
    mutable std::vector<QImage> m_layers;
    mutable int m_splitItems = 0;
    int m_canvasDrawings = 0;
    bool m_toldOutOfMemory = false;
};
