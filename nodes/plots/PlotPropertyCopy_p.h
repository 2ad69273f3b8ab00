#pragma once
// Shared by the record sources: copying values without the palette.

#include <QColor>
#include <QVector>

namespace PlotPropertyCopy {

// Copies every value of other into target but keeps target's palette.
template <typename T>
void keepingPalette(T& target, const T& other)
{
    if (&target == &other)
        return;
    const QVector<QColor> palette = target.m_defaultColors;
    target = other;
    target.m_defaultColors = palette;
}

} // namespace PlotPropertyCopy
