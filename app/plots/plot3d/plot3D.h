#pragma once
// The view of a 3-D scatter plot node: the rotating graph with its series, the
// legend over a corner, the marking of samples or variables, the property
// panel and the context menu. It applies the node's appearance records to the
// graph, moves the points of an internal plot to other rows or columns, puts
// row or column titles on text axes, and builds everything again when data,
// fixed rows or fixed columns of the matrix are deleted.

#include "plots/PlotProperty3D.h"

#include <QVector>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class About3DGraph_Scatter;
class MarkOP_3D;
class Property3D;
class Scatter3DSeriesBuilder;
class ScatterLegend3D;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

class plot3D : public QWidget
{
    Q_OBJECT
public:
    plot3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QWidget* parent);
    ~plot3D() override;

    About3DGraph_Scatter* graph() const { return m_graph.get(); }
    Property3D* propertyPanel() const { return m_property.get(); }
    MarkOP_3D* markOperator() const { return m_markOP.get(); }
    ScatterLegend3D* legend() const { return m_legend; }
    QMenu* contextMenu() const { return m_menu.get(); }
    QAction* selectedDataAction() const { return m_dataAction; }
    QAction* legendAction() const { return m_legendAction; }
    QAction* rotationAction() const { return m_rotationAction; }
    QAction* propertyAction() const { return m_propertyAction; }

signals:
    void add3DScatterNodeToPropertyTreeViewSignal(const QString& key, int seriesIndex);
    void scatterLegendPosChangedSignal(ScatterLegendProperty_3D::ScatterLegendPosition pos);
    void scatterLegendVisbleChangedSignal(bool visible);
    void modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal(bool visible);
    void showDataSignal();
    void fillContentsOfVecMapIn3DMarkOPSignal(const QVector<int>& rows, int seriesIndex);
    // Fixed rows or columns of an internal plot went: the window lists its choices again.
    void updateComboxXYZSignal();

public slots:
    // Builds the node's data series, then lays out the X and Z ranges.
    void plotKindsOf3DScatter();
    void showPropertyDialog();
    void showContextMenu();
    void showHideLegend();
    void rotationActionStateChangedSlot();
    void modifyScatterLegendActionCheckStateSlot(bool checked);
    void updateXorYAxisLabelsSlot();
    // Puts the node's X, Y and Z choice of an internal plot back in range.
    void judgeIndexXYZValid();
    void doWhenIndexXYZChanged(int x, int y, int z);
    void slot_deletedGUIDs(const QStringList& guids, bool isRow);
    void slot_deletedFixColGUIDs(const QStringList& guids);
    void slot_deletedFixRowGUIDs(const QStringList& guids);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initLayout();
    void createContextMenu();
    void connectParts();
    // Both axes to the union of their ranges, or (both false) only Z widened to cover X.
    void uniteAxisXZRange(bool both);
    void applyAxisXProperty();
    void applyAxisYProperty();
    void applyAxisZProperty();
    void applyTitleProperty();
    void applyScatterRootProperty();
    void applySeriesProperties();
    void applyLegendProperty();
    void applyAll();
    // Records of series the graph no longer draws leave the node.
    void pruneSeriesRecords();
    // X, Y and Z from chosen rows or columns (exterior/interior type 1).
    bool isInternal() const;

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_node;
    // Declared first, so that the panel and the mark operator go before it.
    std::unique_ptr<About3DGraph_Scatter> m_graph;
    std::unique_ptr<Property3D> m_property;
    std::unique_ptr<MarkOP_3D> m_markOP;
    std::unique_ptr<QMenu> m_menu;
    Scatter3DSeriesBuilder* m_builder;
    ScatterLegend3D* m_legend = nullptr;
    QAction* m_dataAction = nullptr;
    QAction* m_legendAction = nullptr;
    QAction* m_rotationAction = nullptr;
    QAction* m_propertyAction = nullptr;
};
