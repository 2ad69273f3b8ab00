#pragma once
// The bars of a bar plot: Qwt's chart of groups of bars, for a bar per
// spectrum in a group per variable, millions of bars. Qwt makes the legend's
// entries of every bar again whenever the look of one bar changes, and it
// draws every bar, while thousands of them fall on each column of pixels and
// most end hidden beneath the ones drawn after them.
//
// While changes are held (Changes), the legend is told once, when the last
// hold ends. A chart of many bars on a plain raster canvas is drawn into a
// transparent layer from the last bar to the first, each beneath what the
// layer holds, leaving out the bars whose pixels are all opaque there
// already; every pixel a bar sets is opaque, so the layer ends as the bars
// drawn first to last over it, and it is laid over the canvas. The pieces of
// one bar (its frame's two sides and its inside, which overlap) go beneath
// in the reverse of Qwt's order too. Other charts, symbols and painters
// (exports, printing, scaled renderings) are drawn as Qwt draws them.

#include <QImage>

#include <qwt_column_symbol.h>
#include <qwt_plot_multi_barchart.h>

#include <vector>

class BarChart : public QwtPlotMultiBarChart
{
public:
    BarChart();
    ~BarChart() override;

    // Holds the legend's update while it lives; holds nest.
    class Changes
    {
    public:
        explicit Changes(BarChart& chart);
        ~Changes();
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;

    private:
        BarChart& m_chart;
    };

    void legendChanged() override;
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                    int from, int to) const override;

    // The bars the last drawing drew; those it left out changed no pixel.
    long long barsDrawnLastTime() const { return m_barsDrawn; }
    // Whether the last drawing went through the layer.
    bool layeredLastTime() const { return m_layered; }

protected:
    void drawBar(QPainter* painter, int sampleIndex, int valueIndex, const QwtColumnRect& rect) const override;

private:
    struct Bar
    {
        int valueIndex;
        QwtColumnRect rect;
    };
    // A bar's symbol as its drawing needs it.
    struct Shape
    {
        bool draws = false;
        QwtColumnSymbol::FrameStyle frame = QwtColumnSymbol::NoFrame;
        double lineWidth = 0.0;
        QBrush window;
        QBrush light;
        QBrush dark;
    };
    // The shapes of bars 0 to count - 1; false when one of them may set a
    // pixel that is not opaque.
    bool shapesOf(int count, std::vector<Shape>& shapes) const;
    void drawLayered(QPainter* painter, const QSize& size, const std::vector<Shape>& shapes, const QwtScaleMap& xMap,
                     const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const;

    int m_holds = 0;
    bool m_legendPending = false;
    // Where drawBar hands the bars of a group while the layer is drawn.
    mutable std::vector<Bar>* m_collected = nullptr;
    mutable QImage m_layer;
    mutable long long m_barsDrawn = 0;
    mutable bool m_layered = false;
};
