#pragma once
// Editors of the plot-wide rows of the property panel: canvas and grid, the
// two axes, the legend and the title. Each fills its controls from its record
// of the plot node before it connects them, so opening one changes nothing;
// every change restyles the live plot and is written into the record.

#include "plots/PlotStyle.h"

#include <QPointer>
#include <QWidget>

#include <qwt_text.h>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QwtLegend;
class QwtPlot;
class QwtPlotCanvas;
class QwtPlotGrid;
class QwtPlotLegendItem;
class CanvasProperty;
class ColorButton;
class LegendProperty;
class PlotTittleProperty;
class Property;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

// Asks for a font through the prompt helper; false when cancelled.
bool askFont(QWidget* parent, QFont& font);
// One group box at the top of an editor page, the page as large as the pane.
QGroupBox* framePage(QWidget* page, const QString& title);

class CanvasPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    CanvasPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, QwtPlotGrid* grid,
                         QwtPlotCanvas* canvas, QWidget* parent);

    struct Grade
    {
        ColorButton* color;
        QComboBox* style;
        QSpinBox* width;
        QCheckBox* enableX;
        QCheckBox* enableY;
    };
    ColorButton* m_borderColor;
    ColorButton* m_backgroundColor;
    Grade m_major;
    Grade m_minor;
    QCheckBox* m_antialias;

public slots:
    void backgrounColorChange();
    void borderColorChange();
    void lineChange();
    void minLineChange();
    void enableXYChange();
    void minEnableXYChange();

signals:
    void renderAntialiasedSignals(int state);

private:
    Grade makeGrade(QGroupBox* box);

    VLT::Interfaces::NodeMatrixSubSetPlot* m_plotNode;
    QwtPlot* m_plot;
    QwtPlotGrid* m_grid;
    QwtPlotCanvas* m_canvas;
    CanvasProperty* m_property;
};

// One axis; the x and y editors differ in their record fields, texts and axes.
class AxisPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    struct Fields
    {
        QString& title;
        RecordFont labelFont;
        RecordFont titleFont;
        bool& visible;
        int& position;
    };
    QGroupBox* m_group;
    QLineEdit* m_titleEdit;
    QPushButton* m_labelFontButton;
    QPushButton* m_titleFontButton;

public slots:
    void getTittleFont();
    void getAxisFont();
    void visibleChange(bool visible = true);
    void tittleChange();

protected:
    AxisPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, const Fields& fields, bool isX,
                       QWidget* parent);

private:
    void relayout();

    QwtPlot* m_plot;
    Fields m_fields;
    bool m_isX;
};

class axisXPropertyWidget : public AxisPropertyWidget
{
    Q_OBJECT
public:
    axisXPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent);
};

class axisYPropertyWidget : public AxisPropertyWidget
{
    Q_OBJECT
public:
    axisYPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent);
};

class LegendPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    LegendPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, Property* panel,
                         QWidget* parent);
    // The plot's checkable "Legend" action, which follows "Visible".
    void setLegendAction(QAction* action) { m_legendAction = action; }

    QGroupBox* m_group;
    QComboBox* m_location;
    QComboBox* m_direction;

public slots:
    void stateChange();
    void visibleChanged(bool visible = true);

private:
    void rebuildLegend();

    QwtPlot* m_plot;
    Property* m_panel;
    LegendProperty* m_property;
    QPointer<QAction> m_legendAction;
};

class PlotTittlePropertyWidget : public QWidget
{
    Q_OBJECT
public:
    PlotTittlePropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent);

    QLineEdit* m_titleEdit;
    QPushButton* m_fontButton;

public slots:
    void getPlotTittleFont();
    void plotTittleChange();

private:
    QwtPlot* m_plot;
    PlotTittleProperty* m_property;
    QwtText m_titleText;
};
