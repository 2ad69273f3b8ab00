#pragma once
// How the plot records spell fonts and grid pens, both ways.

#include <QFont>
#include <QPen>
#include <QString>

// The six font fields of a record, by reference.
struct RecordFont
{
    QString& family;
    int& pointSize;
    int& style;
    bool& bold;
    bool& underline;
    bool& strikeOut;

    QFont font() const;
    void store(const QFont& font) const;
};

QFont recordFont(const QString& family, int pointSize, int style, bool bold, bool underline, bool strikeOut);

// Stored style index i draws as Qt::PenStyle(i + 1).
QPen gridPen(const QColor& colour, int width, int style);
