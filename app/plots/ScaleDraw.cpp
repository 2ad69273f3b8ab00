/*
 * Turns each tick value into a text from a fixed list; a value below zero, past the end or not
 * whole, NaN included, gets an empty label.
 */
#include "ScaleDraw.h"

#include <cmath>

ScaleDraw::ScaleDraw(const QStringList& labels) : m_labels(labels)
{
    setTickLength(QwtScaleDiv::MajorTick, 0);
    setTickLength(QwtScaleDiv::MinorTick, 0);
    setLabelAlignment(Qt::AlignBottom);
}

ScaleDraw::~ScaleDraw() = default;

QwtText ScaleDraw::label(double value) const
{
    // NaN fails every comparison and lands in the empty branch.
    if (value >= 0.0 && value < m_labels.size() && value - std::trunc(value) < 1e-9)
        return QwtText(m_labels.at(static_cast<int>(std::trunc(value))), QwtText::AutoText);
    return QwtText();
}
