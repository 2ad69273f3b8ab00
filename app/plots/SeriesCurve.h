#pragma once
// The curve of one row or column of a plot node. A spectrum has thousands of
// points and a plot thousands of spectra, so a line lying wholly on the canvas
// is mapped to the canvas in one pass over its points, into a buffer of the
// drawing thread kept between replots, and handed to the painter as it is: the points Qwt would
// compute (rounded to pixels and repeats dropped as Qwt does), without its
// copies and its clipping, which leaves such a line unchanged. Any other curve,
// and a line with points off the canvas or not numbers, is drawn by Qwt.
//
// Points sharing a pixel column are not thinned further: the painter's aliased
// lines depend on every turn of the line, so dropping a point can move a pixel.

//
// A curve whose every pixel is opaque (see drawsUnder) can also be drawn
// beneath what a layer holds (drawUnder): the calls Qwt makes to draw it,
// in reverse order, each left out when all the pixels it may set are opaque
// already (LayerCoverage). An area is filled in slices of a few points,
// which together set the pixels of the one polygon Qwt fills: the painter
// fills a polygon of thousands of crossing edges in time that grows with
// their number on every pixel row.

#include "plots/qwtext/PlotItemId.h"

#include <QPolygonF>

#include <qwt_plot_curve.h>

class LayerCoverage;

class SeriesCurve : public PlotItemTagged<QwtPlotCurve>
{
public:
    explicit SeriesCurve(const QString& title);

    // The line this thread last drew in one pass; empty when the last line
    // it drew went to Qwt.
    static const QPolygonF& lastOnePassLine();

    // True when the curve sets every pixel it draws to an opaque colour of
    // its own (no smoothing, no translucent pen, brush or symbol, a line,
    // area, stick or scatter style drawUnder knows).
    bool drawsUnder() const;
    // Draws the curve beneath what the painter's layer holds; the painter
    // composes DestinationOver and is set up as for draw().
    void drawUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                   const QRectF& canvasRect) const;

protected:
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;

private:
    // Fills `line` with the mapped points; false when one is not strictly
    // inside `inside` (or not a number).
    bool mapInside(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& inside, bool round,
                   bool dropRepeats, int from, int to, QPolygonF& line) const;
    // The one-pass line of drawLines, when it takes that path.
    bool onePassLine(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                     int from, int to, QPolygonF& line) const;

    void linesUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                    const QRectF& canvasRect, int from, int to) const;
    void polylineUnder(QPainter* painter, LayerCoverage& coverage, const QPolygonF& line) const;
    void fillUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                   const QRectF& canvasRect, QPolygonF& polygon) const;
    void dotsUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                   const QRectF& canvasRect, int from, int to) const;
    void sticksUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                     int from, int to) const;
    void symbolsUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                      const QRectF& canvasRect, int from, int to) const;
};
