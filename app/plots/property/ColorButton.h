#pragma once
// The colour chooser of the property editors: 24 named colours, then the
// user's own colours from another program's settings when they exist.

#include "widgets/colorpicker/ColorPicker.h"

#include <QColor>
#include <QList>
#include <QStringList>

// The table of predefined colours and the reading of the user's colours.
class ColorBox
{
public:
    static int predefinedColorCount();
    static QList<QColor> predefinedColors();
    static QStringList predefinedColorNames();
    // The user's colours; a string naming no colour stays an invalid colour.
    // Without user colours, the predefined ones.
    static QList<QColor> indexedColors();
    static QStringList indexedColorNames();
};

class ColorButton : public ColorPicker
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    ~ColorButton() override;

    QColor color() const { return currentColor(); }
    void setColor(const QColor& color) { setCurrentColor(color); }

signals:
    void colorChanged();
};
