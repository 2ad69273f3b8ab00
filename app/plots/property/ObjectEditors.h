#pragma once
// Editors of objects drawn on a plot: pen colour and width of a line, arrow,
// rectangle or ellipse, and the font of a text.

#include <QWidget>

class QPushButton;
class QSpinBox;
class QwtPlot;
class QwtPlotCanvas;
class ColorButton;
class PlotCurve;

class LineObjectPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    LineObjectPropertyWidget(QWidget* parent, PlotCurve* object, QwtPlot* plot);

    QSpinBox* m_widthSpin;
    ColorButton* m_colorButton;

public slots:
    void lineObjChange();

private:
    PlotCurve* m_object;
    QwtPlot* m_plot;
};

class TextObjectPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    TextObjectPropertyWidget(QwtPlotCanvas* canvas, PlotCurve* object, QWidget* parent);

    QPushButton* m_fontButton;

public slots:
    void getFont();

private:
    QwtPlotCanvas* m_canvas;
    PlotCurve* m_object;
};

// An arrow's head from its two points, in the arrow's colour; the curve owns it.
void setArrowHead(PlotCurve* arrow, QwtPlot* plot, const QColor& colour);
