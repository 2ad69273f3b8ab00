/*
 * Finds what lies under a click by going through all candidates and measuring in canvas pixels.
 * Each search starts a fresh Nearest, offers it one distance after another and notes the candidate
 * whenever the offer is accepted, so the last one noted is the result. The point searches measure
 * to the samples, the line search to the segments between neighbouring samples. Positions depend
 * on the current scales and canvas size, so nothing is kept between calls.
 */
#include "NearestPoint.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>

namespace {

// Serves as the search radius and, in the line search, as the width below which a segment counts
// as upright.
constexpr double kReach = 10.0;

// Keeps the best candidate so far; ties go to the later one.
struct Nearest
{
    // Any start above kReach would do, since the first test already refuses larger distances. Of
    // 7, 9 and 7 the first and third are accepted, so the third wins; NaN is refused.
    double best = 10000.0;
    bool offer(double d)
    {
        if (d <= kReach && d <= best) {
            best = d;
            return true;
        }
        return false;
    }
};

double pixelDistance(const QPointF& a, double x, double y) { return std::hypot(a.x() - x, a.y() - y); }

// The ends may come in either order and do not count as between.
bool strictlyBetween(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

} // namespace

QPointF plotToPixel(const QwtPlot* plot, const QPointF& point)
{
    if (!plot)
        return QPointF(0.0, 0.0);
    return QPointF(plot->canvasMap(QwtPlot::xBottom).transform(point.x()),
                   plot->canvasMap(QwtPlot::yLeft).transform(point.y()));
}

bool findNearestPoint(const QwtPlot* plot, const arma::vec& x, const arma::vec& y, double px, double py, int& index)
{
    if (!plot)
        return false;
    Nearest nearest;
    int found = -1;
    // Vectors of different lengths are searched only as far as the shorter one reaches.
    const arma::uword n = std::min(x.n_elem, y.n_elem);
    for (arma::uword i = 0; i < n; ++i)
        if (nearest.offer(pixelDistance(plotToPixel(plot, QPointF(x[i], y[i])), px, py)))
            found = static_cast<int>(i);
    if (found < 0)
        return false;
    index = found;
    return true;
}

bool findNearestCurvePoint(const QwtPlot* plot, int px, int py, int mode, QwtPlotCurve*& curve, int& index,
                           const std::function<bool(QwtPlotItem*)>& filter)
{
    if (!plot)
        return false;
    Nearest nearest;
    QwtPlotCurve* foundCurve = nullptr;
    int foundIndex = -1;
    // Qwt lists items by rising z, so a tie between two curves goes to the one drawn on top.
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        auto* c = dynamic_cast<QwtPlotCurve*>(item);
        if (!c || (filter && !filter(item)))
            continue;
        if ((mode == 0 && c->style() == QwtPlotCurve::Dots) || (mode == 1 && c->style() == QwtPlotCurve::Lines))
            continue;
        for (size_t i = 0; i < c->dataSize(); ++i)
            if (nearest.offer(pixelDistance(plotToPixel(plot, c->sample(i)), px, py))) {
                foundCurve = c;
                foundIndex = static_cast<int>(i);
            }
    }
    if (!foundCurve)
        return false;
    curve = foundCurve;
    index = foundIndex;
    return true;
}

bool findNearestItemPoint(const QList<QwtPlotItem*>& items, int px, int py, QwtPlotItem*& item, int& index)
{
    Nearest nearest;
    QwtPlotItem* foundItem = nullptr;
    int foundIndex = -1;
    for (QwtPlotItem* it : items) {
        auto* c = dynamic_cast<QwtPlotCurve*>(it);
        // A detached curve has no plot and so no scales to turn its samples into pixels.
        if (!c || !c->plot())
            continue;
        for (size_t i = 0; i < c->dataSize(); ++i)
            if (nearest.offer(pixelDistance(plotToPixel(c->plot(), c->sample(i)), px, py))) {
                foundItem = it;
                foundIndex = static_cast<int>(i);
            }
    }
    if (!foundItem)
        return false;
    item = foundItem;
    index = foundIndex;
    return true;
}

bool findNearestItemLine(const QList<QwtPlotItem*>& items, double px, double py, QwtPlotItem*& item)
{
    Nearest nearest;
    QwtPlotItem* foundItem = nullptr;
    for (QwtPlotItem* it : items) {
        auto* c = dynamic_cast<QwtPlotCurve*>(it);
        if (!c || !c->plot())
            continue;
        // Segment i joins samples i - 1 and i, so a curve with a single sample offers nothing.
        for (size_t i = 1; i < c->dataSize(); ++i) {
            const QPointF p = plotToPixel(c->plot(), c->sample(i - 1));
            const QPointF q = plotToPixel(c->plot(), c->sample(i));
            bool taken = false;
            // The slope is only worked out for segments at least kReach wide, which keeps the
            // division away from zero.
            if (std::abs(q.x() - p.x()) >= kReach) {
                const double k = (q.y() - p.y()) / (q.x() - p.x());
                // Distance at right angles to the endless line through p and q; the test below
                // limits it to the segment's box. From (0, 0) to (20, 10) with a click at (10, 8),
                // k is 0.5 and d is 3 / sqrt(1.25), about 2.7.
                const double d = std::abs(k * px + (p.y() - k * p.x()) - py) / std::sqrt(k * k + 1.0);
                if (strictlyBetween(px, p.x(), q.x()) && strictlyBetween(py, p.y(), q.y()))
                    taken |= nearest.offer(d);
                // A flat segment has no y range to lie strictly inside.
                if (std::abs(p.y() - q.y()) <= kReach && strictlyBetween(px, p.x(), q.x()))
                    taken |= nearest.offer(std::abs(py - (p.y() + q.y()) / 2.0));
            } else if (strictlyBetween(py, p.y(), q.y())) {
                // An upright segment is measured from its middle x: between x 100 and 104, a click
                // at 109 is 7 away.
                taken |= nearest.offer(std::abs(px - (p.x() + q.x()) / 2.0));
            }
            if (taken)
                foundItem = it;
        }
    }
    if (!foundItem)
        return false;
    item = foundItem;
    return true;
}
