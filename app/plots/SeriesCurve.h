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

#include "plots/qwtext/PlotItemId.h"

#include <QPolygonF>

#include <qwt_plot_curve.h>

class SeriesCurve : public PlotItemTagged<QwtPlotCurve>
{
public:
    explicit SeriesCurve(const QString& title);

    // The line this thread last drew in one pass; empty when the last line
    // it drew went to Qwt.
    static const QPolygonF& lastOnePassLine();

protected:
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;

private:
    // Fills `line` with the mapped points; false when one is not strictly
    // inside `inside` (or not a number).
    bool mapInside(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& inside, bool round,
                   bool dropRepeats, int from, int to, QPolygonF& line) const;
};
