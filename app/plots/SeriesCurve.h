#pragma once
// The curve of one row or column of a plot node. Thousands of long spectra
// put many points on each pixel column; drawn as plain lines (no fill, no
// fitting, no antialiasing) they are reduced to the first, lowest, highest
// and last point of every pixel column, which draws the same pixels.

#include "plots/qwtext/PlotItemId.h"

#include <qwt_plot_curve.h>

class SeriesCurve : public PlotItemTagged<QwtPlotCurve>
{
public:
    using PlotItemTagged<QwtPlotCurve>::PlotItemTagged;

protected:
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;
};
