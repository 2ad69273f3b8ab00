#pragma once
// Which point or curve of a 2-D plot lies under a click. Positions and
// distances are canvas pixels; samples are in the coordinates of the bottom
// and left axes. Every search looks within 10 pixels, and of equally near
// candidates the later one wins. Outputs are written only on success.

#include <QList>
#include <QPointF>

#include <armadillo>

#include <functional>

class QwtPlot;
class QwtPlotCurve;
class QwtPlotItem;

QPointF plotToPixel(const QwtPlot* plot, const QPointF& point);

bool findNearestPoint(const QwtPlot* plot, const arma::vec& x, const arma::vec& y, double px, double py, int& index);

// mode 0 skips dot curves, mode 1 line curves, any other mode keeps all.
bool findNearestCurvePoint(const QwtPlot* plot, int px, int py, int mode, QwtPlotCurve*& curve, int& index,
                           const std::function<bool(QwtPlotItem*)>& filter = {});

bool findNearestItemPoint(const QList<QwtPlotItem*>& items, int px, int py, QwtPlotItem*& item, int& index);

bool findNearestItemLine(const QList<QwtPlotItem*>& items, double px, double py, QwtPlotItem*& item);
