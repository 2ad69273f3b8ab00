/*
 * Ties graph, property panel, marks, legend and series builder into one widget and keeps them in
 * step with the plot node. The builder announces each series by signal, and this widget relays it
 * to the panel, the legend and the marks. Deletions in the node clear all of them and run the same
 * build again. Stored records are then applied on top, which needs the series to exist, so each
 * path builds first, moves points to the chosen rows or columns next and applies appearance after
 * that.
 */
#include "plots/plot3d/plot3D.h"

#include "plots/PlotRecords.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/PropertyEditors3D.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/plot3d/Scatter3DSeriesBuilder.h"
#include "plots/plot3d/ScatterLegend3D.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QValue3DAxis>
#include <QtDataVisualization/QValue3DAxisFormatter>

using namespace QtDataVisualization;
using namespace VLT::Interfaces;

namespace {

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// Point plots take X, Y and Z from three chosen rows or columns, so only they use m_selectX,
// m_selectY and m_selectZ.
bool isPointPlot(int kind)
{
    return kind == Interior3DEachRow || kind == Interior3DEachCol;
}

bool isCellPlot(int kind)
{
    return kind == Exterior3DEachRow || kind == Exterior3DEachCol;
}

// The node's record under the key held in member key; null without one.
template <typename Record>
Record* recordOf(const NodeMatrixSubSetPlot_3D* node, QString NodeMatrixSubSetPlot_3D::*key)
{
    return node ? plotRecord<Record>(node, node->*key) : nullptr;
}

} // namespace

// The panel, the marks and the builder take the graph's pointer, so m_graph must be initialised
// ahead of them; members are initialised in the order the class declares them, not in the order of
// this list.
plot3D::plot3D(NodeMatrixSubSetPlot_3D* node, QWidget* parent)
    : QWidget(parent), m_node(node), m_graph(std::make_unique<About3DGraph_Scatter>()),
      m_property(std::make_unique<Property3D>(node, m_graph.get())),
      m_markOP(std::make_unique<MarkOP_3D>(node, m_graph.get())),
      m_builder(new Scatter3DSeriesBuilder(node, m_graph.get(), this))
{
    initLayout();
    createContextMenu();
    m_legend = new ScatterLegend3D(m_graph.get(), this);
    // The graph is a window of its own: only a window goes over it.
    m_legend->setAttribute(Qt::WA_NativeWindow);
    m_legend->show();
    m_legend->raise();
    // Must come before the first build: the tree, the legend and the marks learn of a series only
    // through signals, and one sent before connecting would be lost.
    connectParts();

    if (m_node && !m_node->bIsAlgorithmPlot && m_node->plotCurveType() == PlotScatter3D) {
        plotKindsOf3DScatter();
        // An internal plot shows the rows or columns chosen last time at once.
        if (isInternal()) {
            // The stored indices may point past the matrix if it has shrunk since, so they are
            // corrected before use.
            judgeIndexXYZValid();
            doWhenIndexXYZChanged(m_node->m_selectX, m_node->m_selectY, m_node->m_selectZ);
        }
    }
    // Follows the build because series records are applied to series looked up by index. Stale
    // marks are dropped before the rest are drawn.
    applyAll();
    m_markOP->removeStaleMarkedGUIDs();
    m_markOP->replotMarkedItems();
}

// Deleting through the unique_ptr members needs the complete types, which are included here.
plot3D::~plot3D() = default;

void plot3D::initLayout()
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graph->m_graphContainer, 0, 0);
    m_graph->m_graphContainer->resize(2000, 2000);
}

void plot3D::createContextMenu()
{
    // The menu has no parent and belongs to m_menu; the actions are children of this widget, and
    // the menu only lists them.
    m_menu = std::make_unique<QMenu>();
    m_dataAction = new QAction(resIcon("PlotMatrixView.png"), tr("Selected Data"), this);
    m_legendAction = new QAction(tr("Legend"), this);
    m_legendAction->setCheckable(true);
    const auto* legend = recordOf<ScatterLegendProperty_3D>(m_node, &NodeMatrixSubSetPlot_3D::m_scatterLegendGuid);
    // Without a legend record the action starts unchecked.
    m_legendAction->setChecked(legend && legend->m_bLegendIsVisible);
    m_rotationAction = new QAction(tr("Rotation"), this);
    m_rotationAction->setCheckable(true);
    m_propertyAction = new QAction(resIcon("PlotProperty.png"), tr("Property"), this);
    m_menu->addActions({m_dataAction, m_legendAction, m_rotationAction, m_propertyAction});
}

void plot3D::connectParts()
{
    Scatter3D* graph = m_graph->m_graph;
    Property3D* panel = m_property.get();
    MarkOP_3D* marks = m_markOP.get();
    connect(m_propertyAction, &QAction::triggered, this, &plot3D::showPropertyDialog);
    connect(m_legendAction, &QAction::triggered, this, &plot3D::showHideLegend);
    connect(m_dataAction, &QAction::triggered, this, &plot3D::showDataSignal);
    // Slots run in the order they were connected, so the action's own slot runs before the graph
    // starts or stops turning.
    connect(m_rotationAction, &QAction::triggered, this, &plot3D::rotationActionStateChangedSlot);
    connect(m_rotationAction, &QAction::triggered, graph, &Scatter3D::propertyAnimationSlot);
    if (m_node) {
        connect(m_node, &NodeMatrixSubSet::signal_deletedGUIDs, this, &plot3D::slot_deletedGUIDs);
        connect(m_node, &NodeMatrixSubSet::singal_deletedFixColGUIDs, this, &plot3D::slot_deletedFixColGUIDs);
        connect(m_node, &NodeMatrixSubSet::singal_deletedFixRowGUIDs, this, &plot3D::slot_deletedFixRowGUIDs);
    }
    connect(graph, &Scatter3D::showContextMenuSignal, this, &plot3D::showContextMenu);
    connect(graph, &Scatter3D::mousePressSignal, marks, &MarkOP_3D::mousePressSlot);
    connect(graph, &Scatter3D::updateXorYAxisLabelsSignal, this, &plot3D::updateXorYAxisLabelsSlot);
    connect(m_graph.get(), &About3DGraph_Scatter::add3DScatterRootNodeToPropertyTreeViewSignal, panel,
            &Property3D::add3DScatterRootNodeToPropertyTreeViewSlot);
    connect(m_builder, &Scatter3DSeriesBuilder::add3DScatterNodeToPropertyTreeViewSignal, this,
            &plot3D::add3DScatterNodeToPropertyTreeViewSignal);
    connect(m_builder, &Scatter3DSeriesBuilder::fillContentsOfVecMapIn3DMarkOPSignal, this,
            &plot3D::fillContentsOfVecMapIn3DMarkOPSignal);
    // Panel and legend both listen to the relayed signal, and the panel gets each series first.
    connect(this, &plot3D::add3DScatterNodeToPropertyTreeViewSignal, panel,
            &Property3D::add3DScatterNodeToPropertyTreeViewSlot);
    connect(this, &plot3D::add3DScatterNodeToPropertyTreeViewSignal, m_legend,
            &ScatterLegend3D::add3DScatterLegendItemToLegendSlot);
    connect(panel, &Property3D::scatterShapeHasChangedSignal, m_legend, &ScatterLegend3D::scatterShapeHasChangedSlot);
    connect(panel, &Property3D::scatterColorHasChangedSignal, m_legend, &ScatterLegend3D::scatterColorHasChangedSlot);
    connect(panel, &Property3D::scatterLegendVisbleChangedSignal, m_legend,
            &ScatterLegend3D::scatterLegendVisbleChangedSlot);
    connect(this, &plot3D::scatterLegendVisbleChangedSignal, m_legend,
            &ScatterLegend3D::scatterLegendVisbleChangedSlot);
    connect(panel, &Property3D::scatterLegendPosChangedSignal, m_legend, &ScatterLegend3D::scatterLegendPosChangedSlot);
    connect(this, &plot3D::scatterLegendPosChangedSignal, m_legend, &ScatterLegend3D::scatterLegendPosChangedSlot);
    connect(this, &plot3D::modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal, panel,
            &Property3D::modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal);
    connect(panel, &Property3D::modifyScatterLegendActionCheckStateSignal, this,
            &plot3D::modifyScatterLegendActionCheckStateSlot);
    connect(this, &plot3D::fillContentsOfVecMapIn3DMarkOPSignal, marks, &MarkOP_3D::fillContentsOfVecMapIn3DMarkOPSlot);
}

bool plot3D::isInternal() const
{
    return m_node && isPointPlot(m_node->getConcretePlotType3D());
}

// ---------------------------------------------------------------- series

void plot3D::plotKindsOf3DScatter()
{
    if (!m_node)
        return;
    // Ranges are united after the build, when the axes can reflect the new points. A cell plot
    // only widens Z to cover X, an internal plot gives both axes one common range.
    m_builder->plotKindsOf3DScatter();
    switch (m_node->plotExteriorInteriorType()) {
    case 0: uniteAxisXZRange(false); break;
    case 1: uniteAxisXZRange(true); break;
    default: break;
    }
}

void plot3D::uniteAxisXZRange(bool both)
{
    QValue3DAxis* x = m_graph->m_graph->axisX();
    QValue3DAxis* z = m_graph->m_graph->axisZ();
    // The ranges the data asks for now: a limit set by an earlier union would
    // leave points of other rows or columns outside the box.
    x->setAutoAdjustRange(true);
    z->setAutoAdjustRange(true);
    // All four limits are read before one is set, so each comparison uses the range of the data.
    // With X from 0 to 10 and Z from -3 to 5, Z becomes -3 to 10, and X does too if both is set.
    // With both false X stays at 0 to 10.
    const float xMin = x->min(), xMax = x->max(), zMin = z->min(), zMax = z->max();
    if (zMin > xMin)
        z->setMin(xMin);
    if (zMax < xMax)
        z->setMax(xMax);
    if (!both)
        return;
    if (xMin > zMin)
        x->setMin(zMin);
    if (xMax < zMax)
        x->setMax(zMax);
}

void plot3D::doWhenIndexXYZChanged(int x, int y, int z)
{
    // A negative index counts as not chosen yet and leaves the plot as it is.
    if (x < 0 || y < 0 || z < 0 || !m_node)
        return;
    const int kind = m_node->getConcretePlotType3D();
    // The points move first; if the builder refuses, marks and ranges stay as they were.
    if (!isPointPlot(kind) || !m_builder->movePoints(x, y, z))
        return;
    // In a per-row plot each point is a matrix column, so the marks are columns, and the other way
    // round. They get the same three indices as the points, or they would no longer lie on them.
    if (kind == Interior3DEachRow)
        m_markOP->replotMarkedColsAt(x, y, z);
    else
        m_markOP->replotMarkedRowsAt(x, y, z);
    // The new coordinates may span another range, so the common range is worked out again.
    uniteAxisXZRange(true);
}

void plot3D::judgeIndexXYZValid()
{
    if (!m_node)
        return;
    const int kind = m_node->getConcretePlotType3D();
    if (!isPointPlot(kind))
        return;
    // With 4 columns the last index is 3, so a stored 5 becomes 0 while 3 stays. Negative indices
    // are kept, and doWhenIndexXYZChanged skips them.
    const int last = (kind == Interior3DEachRow ? m_node->getMatRowNum() : m_node->getMatColNum()) - 1;
    // Loops over pointers to the node's own fields, so the corrected choice stays in the node.
    for (int* index : {&m_node->m_selectX, &m_node->m_selectY, &m_node->m_selectZ})
        if (*index > last)
            *index = 0;
}

void plot3D::updateXorYAxisLabelsSlot()
{
    // Titles belong to cell plots only; the axes of an internal plot carry data values.
    if (!m_node || m_node->plotExteriorInteriorType() != 0)
        return;
    const int rows = m_node->getMatRowNum();
    const int cols = m_node->getMatColNum();
    if (rows <= 0 || cols <= 0)
        return;
    // The axis has one segment per row (column), so one label more: "0" first.
    auto xTexts = [&] {
        QStringList labels{QStringLiteral("0")};
        m_node->getSelectedAxisXContents(labels);
        // With 3 columns the list must hold 4 texts, the leading "0" and three titles. At any
        // other length the axis keeps the labels it has.
        if (labels.size() == cols + 1)
            m_graph->m_graph->setAxisLabels(cols + 1, true, labels);
    };
    auto yTexts = [&] {
        QStringList labels{QStringLiteral("0")};
        m_node->getSelectedAxisYContents(labels);
        if (labels.size() == rows + 1)
            m_graph->m_graph->setAxisLabels(rows + 1, false, labels);
    };
    // Codes are 6 x X kind + 2 x Y kind + per column, and kind 1 is the one labelled with texts.
    // Code 14 = 12 + 2 has a numeric X axis and titles on Y, code 8 = 6 + 2 has titles on both,
    // and codes such as 0 or 12 have none.
    switch (m_node->getExteriorPlotType3D()) {
    case 2: case 3: case 14: case 15: yTexts(); break;
    case 6: case 7: case 10: case 11: xTexts(); break;
    case 8: case 9: xTexts(); yTexts(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- deletions

void plot3D::slot_deletedGUIDs(const QStringList& guids, bool isRow)
{
    if (!m_node)
        return;
    // The builder expects a graph without data series, so everything derived from the old series
    // is emptied before the rebuild refills it through the signals. Called with an empty list,
    // this slot serves as a plain rebuild.
    m_graph->clearDataSeries();
    m_property->remove3DScatterNodesFromPropertyTreeView();
    m_markOP->clearVecMap();
    m_markOP->removeDeletedGUIDs(guids, isRow);
    m_legend->clearLegendItems();
    if (!m_node->bIsAlgorithmPlot && m_node->plotCurveType() == PlotScatter3D)
        plotKindsOf3DScatter();
    const int kind = m_node->getConcretePlotType3D();
    if (isPointPlot(kind)) {
        // A deletion may have removed a chosen row or column, so the choice is corrected before
        // the points move to it.
        judgeIndexXYZValid();
        doWhenIndexXYZChanged(m_node->m_selectX, m_node->m_selectY, m_node->m_selectZ);
    } else if (isCellPlot(kind)) {
        updateXorYAxisLabelsSlot();
    }
    m_markOP->replotMarkedItems();
    // Runs after the rebuild, when m_scatterIndexMap can tell which series still exist, and before
    // applyAll goes through the records.
    pruneSeriesRecords();
    applyAll();
}

void plot3D::pruneSeriesRecords()
{
    // Removes only the records of single series; axis, title, root and legend records fail the
    // cast and stay. The map holds bare pointers, so the record is deleted before its entry goes,
    // and erase supplies the next position. The caller has checked m_node.
    QMap<QString, PropertyBase*>& records = m_node->m_mapSavedProperty;
    for (auto it = records.begin(); it != records.end();) {
        if (dynamic_cast<ScatterProperty_3D*>(it.value()) && !m_property->m_scatterIndexMap.contains(it.key())) {
            delete it.value();
            it = records.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// An axis that stood for titles shows numbers again.
void numbersOnAxis(QValue3DAxis* axis)
{
    // The axis takes ownership of the new formatter.
    axis->setFormatter(new QValue3DAxisFormatter);
}

} // namespace

void plot3D::slot_deletedFixColGUIDs(const QStringList& guids)
{
    if (!m_node)
        return;
    const QString dependent = m_node->interiorScatterSymbolColGUID();
    // Losing the class column ends the split into classes: with the GUID emptied, rowGroups puts
    // all rows into one series on the rebuild.
    if (!dependent.isEmpty() && guids.contains(dependent)) {
        m_node->setInteriorScatterSymbolColGUID(QString());
        slot_deletedGUIDs(QStringList(), false);
    }
    const int kind = m_node->getConcretePlotType3D();
    if (isPointPlot(kind)) {
        // The user picks X, Y and Z from lists of rows or columns, which have to be refreshed.
        emit updateComboxXYZSignal();
    } else if (isCellPlot(kind) && guids.contains(m_node->axisYGUID())) {
        // A fixed column gives one entry per row, so it can only have served the Y axis. The
        // node's choice and the axis formatter are both reset before the rebuild; otherwise the
        // texts of the deleted column could stay on the axis.
        m_node->setAxisYGUID(plotAxisNumberFromOne());
        numbersOnAxis(m_graph->m_graph->axisY());
        slot_deletedGUIDs(QStringList(), false);
    }
}

void plot3D::slot_deletedFixRowGUIDs(const QStringList& guids)
{
    if (!m_node)
        return;
    const int kind = m_node->getConcretePlotType3D();
    if (isPointPlot(kind)) {
        emit updateComboxXYZSignal();
    } else if (isCellPlot(kind) && guids.contains(m_node->axisXGUID())) {
        // The mirror case: a fixed row gives one entry per column and so can only have served the
        // X axis.
        m_node->setAxisXGUID(plotAxisNumberFromOne());
        numbersOnAxis(m_graph->m_graph->axisX());
        slot_deletedGUIDs(QStringList(), false);
    }
}

// ---------------------------------------------------------------- appearance

void plot3D::applyAll()
{
    // The order of the axes matters: each sets the one font of the theme, so when all three have
    // records the labels end up in the font of Z.
    applyAxisXProperty();
    applyAxisYProperty();
    applyAxisZProperty();
    applyTitleProperty();
    applyScatterRootProperty();
    applySeriesProperties();
    applyLegendProperty();
}

namespace {

void applyAxis(About3DGraph_Scatter& graph, NodeMatrixSubSetPlot_3D* node, Axis3D axis)
{
    // An axis without a stored record keeps the title and font the graph already has.
    const std::optional<Axis3DFields> fields = axis3DFields(node, axis);
    if (!fields)
        return;
    setAxis3DTitle(graph, axis, fields->title);
    // One font for the labels of all axes: the last axis applied wins.
    graph.m_graph->activeTheme()->setFont(fields->labelFont.font());
    setAxis3DTitleVisible(graph, axis, fields->visible);
}

} // namespace

void plot3D::applyAxisXProperty()
{
    applyAxis(*m_graph, m_node, Axis3D::X);
}

void plot3D::applyAxisYProperty()
{
    applyAxis(*m_graph, m_node, Axis3D::Y);
}

void plot3D::applyAxisZProperty()
{
    applyAxis(*m_graph, m_node, Axis3D::Z);
}

void plot3D::applyTitleProperty()
{
    const auto* record = recordOf<PlotTittleProperty_3D>(m_node, &NodeMatrixSubSetPlot_3D::m_plotTittleGUID);
    if (!record)
        return;
    QCustom3DLabel* label = m_graph->m_titleLabel;
    applyTitleRecord(*label, *record);
    // A title emptied in the panel stays hidden when the plot opens again.
    label->setVisible(!record->m_plotTittleName.isEmpty());
    // The graph keeps a custom item it already holds, so applying the title again adds no second
    // label.
    m_graph->m_graph->addCustomItem(label);
}

void plot3D::applyScatterRootProperty()
{
    const auto* r = recordOf<ScatterRootProperty_3D>(m_node, &NodeMatrixSubSetPlot_3D::m_scatterRootGuid);
    if (!r)
        return;
    Scatter3D* graph = m_graph->m_graph;
    // Smoothing is a setting of each series and has to be repeated for all of them; the grid,
    // label and background settings below belong to the theme and are set once.
    for (QScatter3DSeries* series : graph->seriesList())
        series->setMeshSmooth(r->m_bSmoothDots);
    Q3DTheme* theme = graph->activeTheme();
    theme->setGridLineColor(r->m_gridLineColor);
    theme->setGridEnabled(r->m_gridLineVisble);
    theme->setLabelBackgroundEnabled(r->m_bLabelStyle);
    theme->setBackgroundEnabled(r->m_bShowBackground);
    theme->setBackgroundColor(r->m_backgroundColor);
    // The stored number is cast as it is, so the record must hold a valid ShadowQuality value.
    graph->setShadowQuality(QAbstract3DGraph::ShadowQuality(r->m_shadowQuality));
}

void plot3D::applySeriesProperties()
{
    if (!m_node)
        return;
    for (auto it = m_node->m_mapSavedProperty.constBegin(); it != m_node->m_mapSavedProperty.constEnd(); ++it) {
        const auto* record = dynamic_cast<const ScatterProperty_3D*>(it.value());
        // The record's key leads to a series index and the index to the series. Records of other
        // kinds, and series records whose key is not in the index map, are passed over.
        const auto index = m_property->m_scatterIndexMap.constFind(it.key());
        if (!record || index == m_property->m_scatterIndexMap.constEnd())
            continue;
        if (QScatter3DSeries* series = seriesAt(m_graph.get(), index.value())) {
            series->setItemSize(float(record->m_pointSz));
            series->setMesh(scatterMeshOfShape(record->m_pointShape));
            series->setBaseColor(record->m_itemColor);
        }
    }
}

void plot3D::applyLegendProperty()
{
    const auto* r = recordOf<ScatterLegendProperty_3D>(m_node, &NodeMatrixSubSetPlot_3D::m_scatterLegendGuid);
    if (!r)
        return;
    // The position goes out by signal and the visibility is set directly. Without a record the
    // legend stays as it is.
    emit scatterLegendPosChangedSignal(r->m_legendPos);
    m_legend->setVisible(r->m_bLegendIsVisible);
}

// ---------------------------------------------------------------- menu and legend

void plot3D::showHideLegend()
{
    // The action has already toggled when this runs, so its checked state is the new visibility.
    const bool visible = m_legendAction->isChecked();
    // With no legend editor open, the legend and the record are updated here; without the record
    // the choice would be lost at the next resize, which applies the record again.
    if (!m_property->m_scatterLegendWidget) {
        emit scatterLegendVisbleChangedSignal(visible);
        if (auto* r = recordOf<ScatterLegendProperty_3D>(m_node, &NodeMatrixSubSetPlot_3D::m_scatterLegendGuid))
            r->m_bLegendIsVisible = visible;
    }
    // An open legend editor follows and does the same itself.
    emit modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal(visible);
}

void plot3D::modifyScatterLegendActionCheckStateSlot(bool checked)
{
    // setChecked does not emit triggered, so showHideLegend is not called again and the panel and
    // the action cannot keep setting each other off.
    m_legendAction->setChecked(checked);
}

void plot3D::rotationActionStateChangedSlot()
{
    // The action has toggled itself; the graph follows it.
    m_rotationAction->setChecked(m_rotationAction->isChecked());
}

void plot3D::showPropertyDialog()
{
    // A hidden panel only needs showing; one already open, perhaps minimised or behind other
    // windows, is activated and restored to normal size.
    if (m_property->isHidden()) {
        m_property->show();
        return;
    }
    m_property->activateWindow();
    m_property->showNormal();
}

void plot3D::showContextMenu()
{
    // Opens at the mouse pointer, since the signal carries no position, and returns once the menu
    // has closed.
    m_menu->exec(QCursor::pos());
}

void plot3D::resizeEvent(QResizeEvent* event)
{
    const QRect r = rect();
    // The right edge of a QRect is its last pixel: a widget 800 wide has left 0 and right 799,
    // hence the + 1.
    m_legend->m_parentWidth = r.right() - r.left() + 1;
    m_legend->m_parentHeight = r.bottom() - r.top() + 1;
    // Has to follow the two size fields, from which the legend works out its corner. It also sets
    // the visibility back to what the record says.
    applyLegendProperty();
    QWidget::resizeEvent(event);
}
