#pragma once
// The text label of one scatter point: a marker on the point, its text led by
// seven spaces so that, centred on the point, it reads to the right of it.

class QColor;
class QPointF;
class QString;
class QwtPlotMarker;

QwtPlotMarker* newLabelMarker(const QPointF& point, const QString& text, const QColor& colour);
