#pragma once
// Editors of the 3-D property panel, one per row of its tree: the three axes,
// the title, the legend, the scene ("Scatter") and one series. Each takes its
// record from the plot node and fills its controls before it connects them,
// so opening one changes nothing; every change is written into the record and
// applied to the live graph at once. The legend editor only signals: the
// legend and the view follow it.

#include "plots/PlotProperty3D.h"
#include "plots/PlotStyle.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class About3DGraph_Scatter;
class ColorButton;

namespace QtDataVisualization {
class QCustom3DLabel;
class QScatter3DSeries;
} // namespace QtDataVisualization

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

enum class Axis3D { X, Y, Z };

// The fields of an axis record that the view and the editors use.
struct Axis3DFields
{
    QString& title;
    RecordFont labelFont;
    bool& visible;
};
// Those of the node's record of the axis; none without the record.
std::optional<Axis3DFields> axis3DFields(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, Axis3D axis);
void setAxis3DTitle(About3DGraph_Scatter& graph, Axis3D axis, const QString& title);
void setAxis3DTitleVisible(About3DGraph_Scatter& graph, Axis3D axis, bool visible);

// The label drawn as the title record says: text, font, border, background.
void applyTitleRecord(QtDataVisualization::QCustom3DLabel& label, const PlotTittleProperty_3D& record);
// The series at index of the graph's list; null outside it or without a graph.
QtDataVisualization::QScatter3DSeries* seriesAt(const About3DGraph_Scatter* graph, int index);

// One axis; the x, y and z editors differ in their record, texts and graph axis.
class AxisPropertyWidget_3D : public QWidget
{
    Q_OBJECT
public:
    QLineEdit* m_titleEdit;
    QPushButton* m_fontButton;
    QCheckBox* m_visibleBox;

public slots:
    void getAxisFont();
    void visibleChange();
    void titleChange();

protected:
    AxisPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, Axis3D axis,
                          QWidget* parent);

private:
    About3DGraph_Scatter* m_graph;
    Axis3D m_axis;
    std::optional<Axis3DFields> m_fields;
};

class axisXPropertyWidget_3D : public AxisPropertyWidget_3D
{
    Q_OBJECT
public:
    axisXPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);
};

class axisYPropertyWidget_3D : public AxisPropertyWidget_3D
{
    Q_OBJECT
public:
    axisYPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);
};

class axisZPropertyWidget_3D : public AxisPropertyWidget_3D
{
    Q_OBJECT
public:
    axisZPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);
};

class PlotTittlePropertyWidget_3D : public QWidget
{
    Q_OBJECT
public:
    PlotTittlePropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);

    QLineEdit* m_titleEdit;
    QPushButton* m_fontButton;
    ColorButton* m_backgroundColor;
    QPushButton* m_styleButton;

public slots:
    void getPlotTittleFont();
    // Replaces the title label by a new one drawn from the record.
    void plotTittleChange();
    void labelStyleChanged();
    void colorOfBackgroundChanged();

private:
    About3DGraph_Scatter* m_graph;
    PlotTittleProperty_3D* m_property;
};

class ScatterLegendPropertyWidget_3D : public QWidget
{
    Q_OBJECT
public:
    ScatterLegendPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QWidget* parent);

    QComboBox* m_positionBox;
    QCheckBox* m_visibleBox;

public slots:
    void positionChanged(int index);
    void visibleChanged();
    // The view's "Legend" action changed: the box follows, and a change
    // counts as a click.
    void modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSlot(bool visible);

signals:
    void scatterLegendPosChangedSignal(ScatterLegendProperty_3D::ScatterLegendPosition pos);
    void scatterLegendVisbleChangedSignal(bool visible);
    void modifyScatterLegendActionCheckStateSignal(bool visible);

private:
    ScatterLegendProperty_3D* m_property;
};

class ScatterPropertyWidget_3D : public QWidget
{
    Q_OBJECT
public:
    // Edits the node's current series (m_currentScatterKey, m_currentScatterIndex).
    ScatterPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);

    QDoubleSpinBox* m_sizeBox;
    QComboBox* m_shapeBox;
    ColorButton* m_colorButton;

public slots:
    void pointSzChanged(double size);
    void plotShapeChanged(int index);
    void itemColorChanged();

signals:
    void scatterShapeHasChangedSignal(int seriesIndex, int shape);
    void scatterColorHasChangedSignal(int seriesIndex, const QColor& colour);

private:
    About3DGraph_Scatter* m_graph;
    ScatterProperty_3D* m_property;
    int m_seriesIndex;
};

class ScatterRootPropertyWidget_3D : public QWidget
{
    Q_OBJECT
public:
    ScatterRootPropertyWidget_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent);

    QCheckBox* m_gridBox;
    ColorButton* m_gridColor;
    QCheckBox* m_backgroundBox;
    ColorButton* m_backgroundColor;
    QCheckBox* m_smoothBox;
    QComboBox* m_shadowBox;
    QPushButton* m_labelStyleButton;

public slots:
    void smoothStateChanged();
    void colorOfGridLineChanged();
    void visbleOfGridLineChanged();
    // Switches the background boxes of the graph's labels.
    void labelStyleChanged();
    void showBackgroundStateChanged();
    void colorOfBackgroundChanged();
    void shadowQualityChanged(int index);

private:
    About3DGraph_Scatter* m_graph;
    ScatterRootProperty_3D* m_property;
};
