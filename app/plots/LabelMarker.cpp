/*
 * Makes a marker that belongs to the caller until it is attached to a plot, which by Qwt's default
 * deletes its items.
 */
#include "LabelMarker.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

QwtPlotMarker* newLabelMarker(const QPointF& point, const QString& text, const QColor& colour)
{
    auto* marker = new QwtPlotMarker(QString());
    marker->setValue(point);
    QwtText label(QStringLiteral("       ") + text, QwtText::AutoText);
    label.setColor(colour);
    marker->setLabel(label);
    return marker;
}
