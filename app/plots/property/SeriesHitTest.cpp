/*
 * Scans a series' pixel points and stops at the first point, or piece between neighbours, that the
 * click hits. Sticks and outlines share one strict range check. An empty series gives no hit, and
 * an outline needs two points.
 */
#include "SeriesHitTest.h"

#include <cmath>

namespace {

bool strictlyBetween(double v, double a, double b)
{
    return (a < v && v < b) || (b < v && v < a);
}

bool hitPiece(const QPointF& p1, const QPointF& p2, const QPointF& c, double t)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    // A near-zero dx would make the slope below huge, so x is compared with the middle.
    if (std::abs(dx) < t)
        return std::abs(c.x() - (p1.x() + p2.x()) / 2.0) <= t && strictlyBetween(c.y(), p1.y(), p2.y());
    const double k = dy / dx;
    const double b = p1.y() - p1.x() * k;
    // Distance to the endless line: for (0,0) to (10,10) and a click at (5,6) it is 1 / sqrt(2) =
    // 0.71, so the range checks must bound the ends.
    const double d = std::abs(k * c.x() + b - c.y()) / std::sqrt(k * k + 1.0);
    if (d <= t && strictlyBetween(c.x(), p1.x(), p2.x()) && strictlyBetween(c.y(), p1.y(), p2.y()))
        return true;
    // A flat piece has no y range to lie strictly inside.
    return std::abs(dy) <= t && strictlyBetween(c.x(), p1.x(), p2.x())
        && std::abs(c.y() - (p1.y() + p2.y()) / 2.0) <= t;
}

} // namespace

bool hitDot(const QPolygonF& points, const QPointF& click, double tolerance)
{
    for (const QPointF& p : points)
        if (std::hypot(p.x() - click.x(), p.y() - click.y()) <= tolerance)
            return true;
    return false;
}

bool hitStick(const QPolygonF& points, double zeroY, const QPointF& click, double tolerance)
{
    for (const QPointF& p : points)
        if (std::abs(click.x() - p.x()) <= tolerance && strictlyBetween(click.y(), p.y(), zeroY))
            return true;
    return false;
}

bool hitArea(const QPolygonF& points, const QPointF& click, double tolerance)
{
    for (int i = 1; i < points.size(); ++i)
        if (hitPiece(points.at(i - 1), points.at(i), click, tolerance))
            return true;
    return false;
}
