#pragma once
// Gives an axis title a font, keeping its text.

class QFont;
class QwtScaleWidget;

void setAxisTitleFont(QwtScaleWidget* scale, const QFont& font);
