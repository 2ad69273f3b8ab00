/*
 * Marks points of a 3-D scatter graph and keeps those marks in two forms: guid lists on the plot
 * node, which last, and red cubes in the graph's marked series, which the replot methods clear and
 * rebuild from the lists. The kind of plot decides which lists count: the point kinds use
 * m_markedRowGuids and m_markedColGuids, the cell kinds the two exterior lists. Clicks arrive in
 * markOneNewItemSlot. In a plot with one point per row they can be resolved only after
 * fillContentsOfVecMapIn3DMarkOPSlot has supplied the rows of the clicked series.
 */
#include "plots/plot3d/MarkOP_3D.h"

#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>

#include <algorithm>
#include <cmath>

using namespace QtDataVisualization;
using VLT::Interfaces::NodeMatrixSubSetPlot_3D;

namespace {
constexpr double kDefaultMarkedSize = 0.16;
// Marks are drawn this much bigger than the points they cover, so a click
// on a marked point selects the mark.
constexpr double kMarkGrowth = 0.01;
constexpr int kNumericAxis = 2;

// Kinds of plot: 0 and 1 cells per row or column, 2 one point per column, 3 one point per row.
enum Kind { CellsPerRow = 0, CellsPerCol = 1, PointPerCol = 2, PointPerRow = 3 };
} // namespace

// A graph object of another type leaves m_scatterGraph null; no clicks are connected then, and the
// slots that draw return early.
MarkOP_3D::MarkOP_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph)
    : m_plotNode(node), m_scatterGraph(qobject_cast<About3DGraph_Scatter*>(graph))
{
    // Index 0 means samples, which are rows here; any other index means variables, which are
    // columns.
    m_bMarkSamples = node && node->m_markSamplesOrVariables == 0;
    if (m_scatterGraph)
        connect(m_scatterGraph->m_graph, &QAbstract3DGraph::selectedElementChanged, this,
                &MarkOP_3D::markOneNewItemSlot);
}

int MarkOP_3D::kind() const
{
    return m_plotNode ? m_plotNode->getConcretePlotType3D() : VLT::Interfaces::NotScatter3D;
}

// Needs m_scatterGraph to be set; the slots test it before they get here. The guid lists are left
// alone.
void MarkOP_3D::clearMarked()
{
    m_scatterGraph->m_markedProxy->resetArray(nullptr);
}

// All marks sit in one series and share one size, which counts only while there are marks. It has
// to be read before clearMarked empties the series, or the fallback is returned.
double MarkOP_3D::markedSizeOr(double fallback) const
{
    return m_scatterGraph->m_markedProxy->itemCount() > 0 ? m_scatterGraph->m_markedSeries->itemSize() : fallback;
}

// Mesh, colour, size and label format belong to the whole marked series, so each call restyles the
// earlier marks along with the new one.
void MarkOP_3D::addMarkedItem(const QVector3D& position, double size, const QColor& colour, const QString& labelFormat)
{
    m_scatterGraph->m_markedProxy->addItem(QScatterDataItem(position));
    QScatter3DSeries* marked = m_scatterGraph->m_markedSeries;
    marked->setMesh(QAbstract3DSeries::MeshCube);
    marked->setBaseColor(colour);
    // The library refuses sizes above 1 and keeps the earlier one.
    marked->setItemSize(float(size));
    marked->setItemLabelFormat(labelFormat);
    marked->setSelectedItem(QScatter3DSeries::invalidSelectionIndex());
}

void MarkOP_3D::standardMark(const QVector3D& position, double size)
{
    addMarkedItem(position, size, Qt::red, QStringLiteral("marked@seriesName"));
}

void MarkOP_3D::replotMarkedItems()
{
    if (!m_scatterGraph || !m_plotNode)
        return;
    switch (kind()) {
    case PointPerCol:
        replotPointMarks(false, m_plotNode->m_selectX, m_plotNode->m_selectY, m_plotNode->m_selectZ, m_markedItemSize);
        break;
    case PointPerRow:
        replotPointMarks(true, m_plotNode->m_selectX, m_plotNode->m_selectY, m_plotNode->m_selectZ, m_markedItemSize);
        break;
    case CellsPerRow:
    case CellsPerCol:
        // For the cell kinds the direction comes from m_bMarkSamples, since the same plot can have
        // marked rows as well as marked columns.
        replotExterior(m_bMarkSamples);
        break;
    default:
        break;
    }
}

// Draws the row marks for the given three columns instead of the node's own selection. The size is
// read from the series before replotPointMarks clears it. Graph and node must both be set.
void MarkOP_3D::replotMarkedRowsAt(int x, int y, int z)
{
    replotPointMarks(true, x, y, z, m_scatterGraph->m_markedSeries->itemSize());
}

void MarkOP_3D::replotMarkedColsAt(int x, int y, int z)
{
    replotPointMarks(false, x, y, z, m_scatterGraph->m_markedSeries->itemSize());
}

// Draws one cube per marked guid. With rows set, x, y and z are column indexes, so a guid at row 4
// with x, y, z = 0, 1, 2 lands at cells (4, 0), (4, 1) and (4, 2); otherwise they are row indexes
// and the guid picks the column.
void MarkOP_3D::replotPointMarks(bool rows, int x, int y, int z, double size)
{
    clearMarked();
    const QStringList& marked = rows ? m_plotNode->m_markedRowGuids : m_plotNode->m_markedColGuids;
    const QStringList& guids = rows ? m_plotNode->getRowGUIDs() : m_plotNode->getColGUIDs();
    for (const QString& guid : marked) {
        const int l = guids.indexOf(guid);
        // A guid the node no longer has is skipped but stays in the list.
        if (l < 0)
            continue;
        auto value = [&](int other) {
            return float(rows ? m_plotNode->getMatData(l, other) : m_plotNode->getMatData(other, l));
        };
        standardMark(QVector3D(value(x), value(y), value(z)), size);
    }
}

void MarkOP_3D::replotExteriorMarkedRows()
{
    replotExterior(true);
}

void MarkOP_3D::replotExteriorMarkedCols()
{
    replotExterior(false);
}

// Draws a cube for every cell of each marked row or column, in m_markedItemSize, which callers
// that change the size set beforehand.
void MarkOP_3D::replotExterior(bool rows)
{
    // Cleared before the tests below, so an early return leaves no old marks on screen.
    clearMarked();
    const QStringList& marked = rows ? m_plotNode->m_markedRowGuidsExterior : m_plotNode->m_markedColGuidsExterior;
    const int code = m_plotNode->getExteriorPlotType3D();
    if (marked.isEmpty() || code < 0 || code >= VLT::Interfaces::NotExterior3D)
        return;
    // The plot code packs the axis choices as digits: code / 6 is the x choice and (code % 6) / 2
    // the y choice. Code 10 gives x = 1 and y = 2, so only y is numeric there.
    const bool xNumeric = code / 6 == kNumericAxis;
    const bool yNumeric = (code % 6) / 2 == kNumericAxis;
    arma::Row<double> xs;
    arma::Col<double> ys;
    if (xNumeric)
        m_plotNode->getSelectedAxisXContents(xs);
    if (yNumeric)
        m_plotNode->getSelectedAxisYContents(ys);
    // A numeric axis without values gives no place to draw at.
    if ((xNumeric && xs.is_empty()) || (yNumeric && ys.is_empty()))
        return;
    const QStringList& guids = rows ? m_plotNode->getRowGUIDs() : m_plotNode->getColGUIDs();
    const int along = rows ? m_plotNode->getMatColNum() : m_plotNode->getMatRowNum();
    for (const QString& guid : marked) {
        const int l = guids.indexOf(guid);
        if (l < 0)
            continue;
        // In a matrix of 4 columns with plain axes, marked row index 2 gives four cubes at x = 1
        // to 4 and y = 3, each as high on z as its cell value.
        for (int p = 0; p < along; ++p) {
            const int i = rows ? l : p;
            const int j = rows ? p : l;
            // A plain axis counts cells from 1. On a numeric axis a cell past the end of the
            // supplied values gets NaN as its coordinate.
            const double x = xNumeric ? (arma::uword(j) < xs.n_elem ? xs(arma::uword(j)) : NAN) : j + 1.0;
            const double y = yNumeric ? (arma::uword(i) < ys.n_elem ? ys(arma::uword(i)) : NAN) : i + 1.0;
            standardMark(QVector3D(float(x), float(y), float(m_plotNode->getMatData(i, j))), m_markedItemSize);
        }
    }
}

// A series may hold only some of the rows, so an item number is not a row number. If a series was
// filled with rows {1, 4, 6}, its item 2 is row 6. An unknown series or item gives -1.
int MarkOP_3D::rowOfItem(int seriesIndex, int item) const
{
    const auto it = m_vecMap.constFind(seriesIndex - FIRST_SCATTER_SERIES_INDEX);
    if (it == m_vecMap.constEnd() || item < 0 || item >= it->size())
        return -1;
    return it->at(item);
}

void MarkOP_3D::toggleExterior(bool unmark, int seriesIndex, int item)
{
    const int group = seriesIndex - FIRST_SCATTER_SERIES_INDEX;
    // In a CellsPerRow plot, series 5 and item 2 mean row index 3 and column index 2: marking
    // samples takes row 3, marking variables column 2. In a CellsPerCol plot the roles swap, so
    // samples take row 2 and variables column 3.
    const bool perRow = kind() == CellsPerRow;
    // The row or column a click stands for: its series in one direction, its item in the other.
    const int position = m_bMarkSamples == perRow ? group : item;
    const QStringList& guids = m_bMarkSamples ? m_plotNode->getRowGUIDs() : m_plotNode->getColGUIDs();
    QStringList& marked = m_bMarkSamples ? m_plotNode->m_markedRowGuidsExterior : m_plotNode->m_markedColGuidsExterior;
    if (position < 0 || position >= guids.size())
        return;
    const QString& guid = guids.at(position);
    if (unmark)
        marked.removeOne(guid);
    else if (!marked.contains(guid))
        marked << guid;
    // A full redraw is needed because one guid stands for a whole line of cubes.
    replotExterior(m_bMarkSamples);
}

// A click on a data point marks it, and a click on a mark removes that mark. Nothing happens
// unless m_bMarkOneByOne is on and the click hit a series item.
void MarkOP_3D::markOneNewItemSlot(QAbstract3DGraph::ElementType type)
{
    if (!m_bMarkOneByOne || type != QAbstract3DGraph::ElementSeries || !m_scatterGraph || !m_plotNode)
        return;
    const int k = kind();
    if (k > PointPerRow)
        return;
    Scatter3D* graph = m_scatterGraph->m_graph;
    QScatter3DSeries* series = graph->selectedSeries();
    if (!series || !series->dataProxy())
        return;
    // The library reports no selection as -1, which ends here like any other index outside the
    // proxy.
    const int selected = series->selectedItem();
    if (selected < 0 || selected >= series->dataProxy()->itemCount())
        return;
    const QVector3D position = series->dataProxy()->itemAt(selected)->position();
    const QList<QScatter3DSeries*> list = graph->seriesList();

    if (series == m_scatterGraph->m_markedSeries) {
        // The data item under the mark: the first at the same place.
        int gs = -1, gi = -1;
        // The search compares positions exactly, which works because a mark made by a click
        // carries a copy of its point's position. The outer loop stops once gs is set.
        for (int s = FIRST_SCATTER_SERIES_INDEX; s < list.size() && gs < 0; ++s) {
            const QScatterDataProxy* proxy = list.at(s)->dataProxy();
            for (int i = 0; proxy && i < proxy->itemCount(); ++i)
                if (proxy->itemAt(i)->position() == position) {
                    gs = s;
                    gi = i;
                    break;
                }
        }
        if (gs < 0)
            return;
        if (k == PointPerCol || k == PointPerRow) {
            QString guid;
            if (k == PointPerCol) {
                // With one point per column the item number is the column itself, so no lookup
                // through m_vecMap is needed.
                guid = m_plotNode->getColGUIDs().value(gi);
                m_plotNode->m_markedColGuids.removeOne(guid);
            } else {
                const int row = rowOfItem(gs, gi);
                if (row < 0)
                    return;
                m_plotNode->m_markedRowGuids.removeOne(m_plotNode->getRowGUIDs().value(row));
            }
            // One guid has one cube in the point kinds, so removing the clicked cube is enough and
            // the others need no redraw.
            m_scatterGraph->m_markedProxy->removeItems(selected, 1);
            return;
        }
        // The size is saved first because toggleExterior clears the marks and draws the remaining
        // ones in m_markedItemSize.
        m_markedItemSize = m_scatterGraph->m_markedSeries->itemSize();
        toggleExterior(true, gs, gi);
        return;
    }

    const int gs = list.indexOf(series);
    // Turns away the reserved series and a series that is not in the list, for which indexOf gives
    // -1.
    if (gs < FIRST_SCATTER_SERIES_INDEX)
        return;
    // A point size of 0.10 gives marks of 0.11. As the size is shared, a mark added to a series
    // with another point size resizes all marks.
    const double size = series->itemSize() + kMarkGrowth;
    if (k == PointPerCol || k == PointPerRow) {
        const int row = k == PointPerRow ? rowOfItem(gs, selected) : -1;
        if (k == PointPerRow && row < 0)
            return;
        const QString guid = k == PointPerCol ? m_plotNode->getColGUIDs().value(selected)
                                              : m_plotNode->getRowGUIDs().value(row);
        QStringList& marked = k == PointPerCol ? m_plotNode->m_markedColGuids : m_plotNode->m_markedRowGuids;
        // An empty guid means the index was past the node's list, and a guid already listed would
        // get a second cube.
        if (guid.isEmpty() || marked.contains(guid))
            return;
        standardMark(position, size);
        marked << guid;
        return;
    }
    // Set before toggleExterior, whose redraw reads it.
    m_markedItemSize = size;
    toggleExterior(false, gs, selected);
}

void MarkOP_3D::reverseMarkSlot(bool)
{
    if (!m_scatterGraph || !m_plotNode)
        return;
    // Read before clearMarked, so the reversed marks keep the size of the old ones.
    const double size = markedSizeOr(kDefaultMarkedSize);
    clearMarked();
    // Builds the complement in the node's order without duplicates: all {a, b, c, d} with old {b,
    // x} gives {a, c, d}. A guid the node does not have, like x, drops out.
    auto reversed = [](const QStringList& all, const QStringList& old) {
        QStringList out;
        for (const QString& guid : all)
            if (!old.contains(guid) && !out.contains(guid))
                out << guid;
        return out;
    };
    switch (kind()) {
    case PointPerCol:
        m_plotNode->m_markedColGuids = reversed(m_plotNode->getColGUIDs(), m_plotNode->m_markedColGuids);
        replotPointMarks(false, m_plotNode->m_selectX, m_plotNode->m_selectY, m_plotNode->m_selectZ, size);
        break;
    case PointPerRow:
        m_plotNode->m_markedRowGuids = reversed(m_plotNode->getRowGUIDs(), m_plotNode->m_markedRowGuids);
        replotPointMarks(true, m_plotNode->m_selectX, m_plotNode->m_selectY, m_plotNode->m_selectZ, size);
        break;
    case CellsPerRow:
    case CellsPerCol:
        // Only the list of the direction being marked is reversed; the other one keeps its guids.
        if (m_bMarkSamples)
            m_plotNode->m_markedRowGuidsExterior =
                reversed(m_plotNode->getRowGUIDs(), m_plotNode->m_markedRowGuidsExterior);
        else
            m_plotNode->m_markedColGuidsExterior =
                reversed(m_plotNode->getColGUIDs(), m_plotNode->m_markedColGuidsExterior);
        m_markedItemSize = size;
        replotExterior(m_bMarkSamples);
        break;
    default:
        break;
    }
}

// Clears the lists of every kind and direction, not just those on show, and does so even without a
// graph.
void MarkOP_3D::unmarkAllActionSlot(bool)
{
    if (m_scatterGraph)
        clearMarked();
    if (!m_plotNode)
        return;
    m_plotNode->m_markedColGuids.clear();
    m_plotNode->m_markedRowGuids.clear();
    m_plotNode->m_markedColGuidsExterior.clear();
    m_plotNode->m_markedRowGuidsExterior.clear();
}

// Switches between marking rows and columns. The guid lists are kept, so in the cell kinds
// switching back shows the earlier marks again.
void MarkOP_3D::markSamplesOrVariablesChangedSlot(int index)
{
    if (!m_scatterGraph || !m_plotNode)
        return;
    m_plotNode->m_markSamplesOrVariables = index;
    m_bMarkSamples = index == 0;
    // Has to come before clearMarked, after which only the default size would be found.
    m_markedItemSize = markedSizeOr(kDefaultMarkedSize);
    clearMarked();
    if (kind() == CellsPerRow || kind() == CellsPerCol)
        replotExterior(m_bMarkSamples);
}

// Entry i of rows is the matrix row behind item i of the series. A new call replaces the old
// entries, so it is needed again whenever the series is refilled with other rows or in another
// order.
void MarkOP_3D::fillContentsOfVecMapIn3DMarkOPSlot(const QVector<int>& rows, int seriesIndex)
{
    m_vecMap.insert(seriesIndex - FIRST_SCATTER_SERIES_INDEX, rows);
}

// Drops marks whose row or column has left the node. Only the lists change; the cubes follow at
// the next replotMarkedItems.
void MarkOP_3D::removeStaleMarkedGUIDs()
{
    if (!m_plotNode)
        return;
    const QStringList& rows = m_plotNode->getRowGUIDs();
    const QStringList& cols = m_plotNode->getColGUIDs();
    auto keepHeld = [](QStringList& list, const QStringList& held) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& g) { return !held.contains(g); }),
                   list.end());
    };
    keepHeld(m_plotNode->m_markedRowGuids, rows);
    keepHeld(m_plotNode->m_markedRowGuidsExterior, rows);
    keepHeld(m_plotNode->m_markedColGuids, cols);
    keepHeld(m_plotNode->m_markedColGuidsExterior, cols);
}

// Takes the named guids out of the two lists of one direction, whether or not the node still has
// them, and does not redraw.
void MarkOP_3D::removeDeletedGUIDs(const QStringList& guids, bool isRow)
{
    if (!m_plotNode)
        return;
    auto drop = [&](QStringList& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& g) { return guids.contains(g); }),
                   list.end());
    };
    drop(isRow ? m_plotNode->m_markedRowGuids : m_plotNode->m_markedColGuids);
    drop(isRow ? m_plotNode->m_markedRowGuidsExterior : m_plotNode->m_markedColGuidsExterior);
}
