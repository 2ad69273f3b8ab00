/*
 * Paints one shape, chosen by the style number, from the first one or two samples mapped to
 * pixels; further samples are ignored. A new style or head calls itemChanged to notify the plot.
 * Text, font and box size are just read at the next drawing.
 */
#include "PlotCurve.h"

#include <QPainter>

#include <qwt_scale_map.h>

PlotCurve::PlotCurve(const QString& title) : QwtPlotCurve(title)
{
    QwtPlotCurve::setStyle(QwtPlotCurve::Lines);
}

PlotCurve::~PlotCurve() = default;

void PlotCurve::setStyle(int style)
{
    m_style = style;
    itemChanged();
}

void PlotCurve::setSymbol(Symbol* symbol)
{
    // Resetting to the pointer already held would delete the head and leave it dangling.
    if (symbol == m_head.get())
        return;
    m_head.reset(symbol);
    itemChanged();
}

void PlotCurve::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF&, int,
                           int) const
{
    const size_t n = dataSize();
    if (n == 0)
        return;
    auto pixel = [&](size_t i) {
        const QPointF p = sample(i);
        return QPointF(xMap.transform(p.x()), yMap.transform(p.y()));
    };

    painter->save();
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    switch (m_style) {
    case LineObject:
    case ArrowObject:
        if (n >= 2)
            painter->drawLine(pixel(0), pixel(1));
        if (m_style == ArrowObject && m_head)
            m_head->draw(painter, xMap, yMap);
        break;
    case RectObject:
        if (n >= 2)
            painter->drawRect(QRectF(pixel(0), pixel(1)).normalized());
        break;
    case OvalObject:
        if (n >= 2)
            painter->drawEllipse(QRectF(pixel(0), pixel(1)).normalized());
        break;
    case TextObject: {
        painter->setFont(m_font);
        // An unset box becomes 1 by 1 pixel; TextDontClip still shows the whole text, centred on
        // that height.
        const QSizeF box(qMax(textBoxWidth, 1), qMax(textBoxHeight, 1));
        painter->drawText(QRectF(pixel(0), box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_text);
        break;
    }
    default:
        break;
    }
    painter->restore();
}
