#pragma once
// Whether a click hits a series, all in canvas pixels. Bounds that the
// comments call strict exclude the end points themselves.

#include <QPointF>
#include <QPolygonF>

// Some point lies within the tolerance (Euclidean).
bool hitDot(const QPolygonF& points, const QPointF& click, double tolerance);
// Sticks run vertically from the pixel row of the value 0 to each point: within
// the tolerance across, strictly between tip and zero line along.
bool hitStick(const QPolygonF& points, double zeroY, const QPointF& click, double tolerance);
// Near the outline through the points, piece by piece; nearly vertical and
// nearly horizontal pieces are measured across, others by distance to the line.
bool hitArea(const QPolygonF& points, const QPointF& click, double tolerance);
