/*
 * Builds Qt fonts and grid pens from the plain values of plot records and writes a font's
 * properties back into such a record.
 */
#include "PlotStyle.h"

#include <QBrush>

QFont recordFont(const QString& family, int pointSize, int style, bool bold, bool underline, bool strikeOut)
{
    QFont font(family, pointSize);
    font.setStyle(QFont::Style(style));
    font.setWeight(bold ? 75 : 50);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QFont RecordFont::font() const { return recordFont(family, pointSize, style, bold, underline, strikeOut); }

void RecordFont::store(const QFont& font) const
{
    family = font.family();
    pointSize = font.pointSize();
    style = font.style();
    // Any weight above 50 is stored as bold, so a demi-bold 63 comes back from font() as 75.
    bold = font.weight() > 50;
    underline = font.underline();
    strikeOut = font.strikeOut();
}

QPen gridPen(const QColor& colour, int width, int style)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::PenStyle(style + 1), Qt::SquareCap, Qt::BevelJoin);
}
