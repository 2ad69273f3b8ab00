#pragma once
// The "Properties" window of a 3-D scatter plot: a tree of the plot's parts
// (legend, the three axes, the title, "Scatter" and one row per series) and
// the editor of the selected part beside it. It keeps the series rows in step
// with the graph's data series, gives every series its record in the plot
// node (a stored one, or a new one with the series' default shape), and
// relays the legend and series editors' signals to the legend and the view.

#include "plots/PlotProperty3D.h"
#include "plots/property/PropertyTreeView.h"

#include <QDialog>
#include <QMap>
#include <QString>

class QSplitter;
class About3DGraphBase;
class About3DGraph_Scatter;
class AxisPropertyWidget_3D;
class PlotTittlePropertyWidget_3D;
class ScatterLegendPropertyWidget_3D;
class ScatterPropertyWidget_3D;
class ScatterRootPropertyWidget_3D;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

class PropertyTreeView_3D : public KeyedTreeView
{
    Q_OBJECT
public:
    explicit PropertyTreeView_3D(QWidget* parent);

    // The "Scatter" row; null while it is absent.
    StandardItem* m_scatterRow = nullptr;

signals:
    void selectedIndexSignal(const QString& key);

protected:
    void currentKeyChanged(const QString& key) override { emit selectedIndexSignal(key); }
};

class Property3D : public QDialog
{
    Q_OBJECT
public:
    // graph: the view's graph object; one of another kind is not used.
    Property3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, About3DGraphBase* graph, QWidget* parent = nullptr);
    ~Property3D() override;

    // Drops the series rows, the "Scatter" row and their editors before the
    // view builds its series again; the node's records stay.
    void remove3DScatterNodesFromPropertyTreeView();

    PropertyTreeView_3D* treeView() const { return m_treeView; }
    QSplitter* splitter() const { return m_splitter; }
    QWidget* editorContainer() const { return m_container; }
    // The open editor; null when the selected row has none.
    QWidget* editor() const;

    // Series key -> index of the series in the graph's series list.
    QMap<QString, int> m_scatterIndexMap;
    // The open legend editor; null when none is open.
    ScatterLegendPropertyWidget_3D* m_scatterLegendWidget = nullptr;

signals:
    void scatterShapeHasChangedSignal(int seriesIndex, int shape);
    void scatterColorHasChangedSignal(int seriesIndex, const QColor& colour);
    void scatterLegendPosChangedSignal(ScatterLegendProperty_3D::ScatterLegendPosition pos);
    void scatterLegendVisbleChangedSignal(bool visible);
    void modifyScatterLegendActionCheckStateSignal(bool visible);
    // From the view's "Legend" action, for the open legend editor.
    void modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal(bool visible);

public slots:
    void doWhenSplitterMoved();
    void showSelectedWidget(const QString& key);
    void showInnateWidget(const QString& key);
    void show3DScatterRootWidget(const QString& key);
    void show3DScatterWidget(const QString& key);
    void add3DScatterRootNodeToPropertyTreeViewSlot();
    void add3DScatterNodeToPropertyTreeViewSlot(const QString& key, int seriesIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void deleteEditors();
    void deleteScatterEditors();
    QList<QWidget*> openEditors() const;

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_node;
    About3DGraph_Scatter* m_graph;
    PropertyTreeView_3D* m_treeView;
    QWidget* m_container;
    QSplitter* m_splitter;
    bool m_scatterRowAbsent = true;
    AxisPropertyWidget_3D* m_axisXWidget = nullptr;
    AxisPropertyWidget_3D* m_axisYWidget = nullptr;
    AxisPropertyWidget_3D* m_axisZWidget = nullptr;
    ScatterRootPropertyWidget_3D* m_scatterRootWidget = nullptr;
    PlotTittlePropertyWidget_3D* m_titleWidget = nullptr;
    ScatterPropertyWidget_3D* m_scatterWidget = nullptr;
};
