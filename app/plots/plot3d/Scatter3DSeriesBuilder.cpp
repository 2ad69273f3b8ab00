/*
 * Reads the numbers of a plot node and hands them to the graph as X, Y and Z arrays, one series at
 * a time. plotKindsOf3DScatter picks the layout: a cell plot makes each matrix cell a point, an
 * internal plot takes its coordinates from three rows or three columns. New series pass through
 * addSeries, which fills the graph and then announces the series by signal, so receivers have to
 * be connected before the build starts. movePoints later rewrites the coordinates under the same
 * indices; it splits rows through rowGroups just as the build does, which keeps series and indices
 * in step.
 */
#include "plots/plot3d/Scatter3DSeriesBuilder.h"

#include "plots/SymbolCurve.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"
#include "widgets/MemoryGuard.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QtDataVisualization/QValue3DAxis>

#include <algorithm>

using VLT::Interfaces::NodeMatrixSubSetPlot_3D;

namespace {
// Axis kinds folded into the code of an external plot: 6 x X kind + 2 x Y kind + per column.
constexpr int kNumericAxis = 2;

// Gives 1, 2, ... count, the coordinates of an axis without numbers of its own. count must not be
// negative, as it is cast to an unsigned size; plotCells returns early on an empty matrix.
std::vector<double> numbersFromOne(int count)
{
    std::vector<double> out(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        out[static_cast<size_t>(k)] = k + 1.0;
    return out;
}

// One segment per row or column puts a tick on each whole number, and the format drops the
// decimals.
void numberAxis(QtDataVisualization::QValue3DAxis* axis, int count)
{
    axis->setSegmentCount(count);
    axis->setLabelFormat(QStringLiteral("%.0f"));
}
} // namespace

Scatter3DSeriesBuilder::Scatter3DSeriesBuilder(NodeMatrixSubSetPlot_3D* node, About3DGraph_Scatter* graph,
                                               QObject* parent)
    : QObject(parent), m_node(node), m_graph(graph)
{
}

void Scatter3DSeriesBuilder::plotKindsOf3DScatter()
{
    if (!m_node || !m_graph)
        return;
    const bool perColumn = m_node->plotRowColType() == VLT::Interfaces::PlotEachCol;
    switch (m_node->plotExteriorInteriorType()) {
    case 0: {
        const int code = m_node->getExteriorPlotType3D();
        // Codes outside the range draw nothing, so plotCells can split the code without checking
        // it.
        if (code >= 0 && code < VLT::Interfaces::NotExterior3D)
            plotCells(code);
        break;
    }
    case 1:
        if (!perColumn)
            plotXYZRows();
        else
            plotXYZColumns();
        break;
    default:
        break;
    }
}

void Scatter3DSeriesBuilder::addSeries(int index, const QString& text, const std::vector<double>& x,
                                       const std::vector<double>& y, const std::vector<double>& z)
{
    // The graph keeps the points and draws them in its own code, which does
    // not survive an allocation that fails within it.
    MemoryGuard::requireRoom(std::max(MemoryGuard::kPieceBytes, z.size() * 256));
    // The series has to exist under its index before points are set, and the signal comes last
    // because the legend looks the series up by that index to choose its icon.
    m_graph->addDataSeries(index);
    m_graph->setSeriesData(x.data(), y.data(), z.data(), static_cast<int>(z.size()), index);
    emit add3DScatterNodeToPropertyTreeViewSignal(text, index);
}

// Splits the code into axis kinds and direction. Code 15 gives 15 / 6 = 2, a numeric X axis, (15 %
// 6) / 2 = 1, a Y axis that is not numeric, and 15 % 2 = 1, one series per column.
void Scatter3DSeriesBuilder::plotCells(int code)
{
    const int r = m_node->getMatRowNum();
    const int c = m_node->getMatColNum();
    if (r <= 0 || c <= 0)
        return;
    const bool xNumeric = code / 6 == kNumericAxis;
    const bool yNumeric = (code % 6) / 2 == kNumericAxis;
    const bool perColumn = code % 2 == 1;

    std::vector<double> xs = numbersFromOne(c);
    std::vector<double> ys = numbersFromOne(r);
    if (xNumeric) {
        arma::Row<double> values;
        m_node->getSelectedAxisXContents(values);
        // Too few axis values end the build before a series is added; surplus values are cut off
        // at the matrix size.
        if (values.n_elem < arma::uword(c))
            return;
        xs.assign(values.begin(), values.begin() + c);
    }
    if (yNumeric) {
        arma::Col<double> values;
        m_node->getSelectedAxisYContents(values);
        if (values.n_elem < arma::uword(r))
            return;
        ys.assign(values.begin(), values.begin() + r);
    }

    // A matrix of 3 rows and 4 columns gives 4 series of 3 points per column, or 3 series of 4
    // points per row.
    const int groups = perColumn ? c : r;
    const int n = perColumn ? r : c;
    for (int g = 0; g < groups; ++g) {
        std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n)), z(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int i = perColumn ? k : g;
            const int j = perColumn ? g : k;
            x[size_t(k)] = xs[size_t(j)];
            y[size_t(k)] = ys[size_t(i)];
            z[size_t(k)] = m_node->getMatData(i, j);
        }
        addSeries(g + FIRST_SCATTER_SERIES_INDEX, QString("%1").arg(g + 1), x, y, z);
    }
    // Numeric axes are left out here, since their values need not be whole numbers from 1.
    if (!xNumeric)
        numberAxis(m_graph->m_graph->axisX(), c);
    if (!yNumeric)
        numberAxis(m_graph->m_graph->axisY(), r);
}

// Starts with rows 0, 1 and 2 as X, Y and Z and makes each column a point; movePoints switches to
// other rows afterwards.
void Scatter3DSeriesBuilder::plotXYZRows()
{
    const int c = m_node->getMatColNum();
    if (c <= 0)
        return;
    const auto n = static_cast<size_t>(c);
    std::vector<double> x(n), y(n), z(n);
    for (int j = 0; j < c; ++j) {
        // Rows missing from a short subset read as NaN.
        x[size_t(j)] = m_node->getMatData(0, j);
        y[size_t(j)] = m_node->getMatData(1, j);
        z[size_t(j)] = m_node->getMatData(2, j);
    }
    addSeries(FIRST_SCATTER_SERIES_INDEX, QStringLiteral("1"), x, y, z);
}

// Without a class column all rows form one group. Otherwise rows are grouped by class value:
// classes 2, 1, 2 give the groups {0, 2} and {1}, in the order distinctGroups returns the values.
void Scatter3DSeriesBuilder::rowGroups(QVector<QVector<int>>& groups, QStringList& texts) const
{
    const int r = m_node->getMatRowNum();
    if (m_node->interiorScatterSymbolColGUID().isEmpty()) {
        QVector<int> all(r);
        for (int i = 0; i < r; ++i)
            all[i] = i;
        groups << all;
        texts << QStringLiteral("1");
        return;
    }
    arma::Col<double> classes;
    m_node->getSelectedYsValue(classes);
    // Class values past the last matrix row are ignored, and rows past the last class value join
    // no group.
    const arma::uword used = std::min<arma::uword>(classes.n_elem, arma::uword(r));
    const arma::vec values = classes.head(used);
    // NaN classes form one last series, as in the 2-D plots.
    const arma::vec distinct = distinctGroups(values);
    for (arma::uword g = 0; g < distinct.n_elem; ++g) {
        QVector<int> rows;
        for (arma::uword i = 0; i < used; ++i)
            if (inGroup(values(i), distinct(g)))
                rows << int(i);
        groups << rows;
        texts << QString("%1").arg(distinct(g));
    }
}

void Scatter3DSeriesBuilder::pointsOfRows(const QVector<int>& rows, int x, int y, int z, std::vector<double>& xs,
                                          std::vector<double>& ys, std::vector<double>& zs) const
{
    for (int i : rows) {
        xs.push_back(m_node->getMatData(i, x));
        ys.push_back(m_node->getMatData(i, y));
        zs.push_back(m_node->getMatData(i, z));
    }
}

void Scatter3DSeriesBuilder::plotXYZColumns()
{
    if (m_node->getMatRowNum() <= 0)
        return;
    QVector<QVector<int>> groups;
    QStringList texts;
    rowGroups(groups, texts);
    for (int g = 0; g < groups.size(); ++g) {
        std::vector<double> x, y, z;
        pointsOfRows(groups.at(g), 0, 1, 2, x, y, z);
        const int index = g + FIRST_SCATTER_SERIES_INDEX;
        addSeries(index, texts.at(g), x, y, z);
        // Sent after the series is in the graph, with the same index, so that point k of the
        // series can be traced back to node row groups.at(g)[k].
        emit fillContentsOfVecMapIn3DMarkOPSignal(groups.at(g), index);
    }
}

// Adds no series and sends no signal; it only replaces points, so the series must already have
// been built with the same class column. The indices are not checked against the matrix size here.
bool Scatter3DSeriesBuilder::movePoints(int x, int y, int z)
{
    if (!m_node || !m_graph || m_node->plotExteriorInteriorType() != 1)
        return false;
    if (m_node->plotRowColType() != VLT::Interfaces::PlotEachCol) {
        const int c = m_node->getMatColNum();
        if (c <= 0)
            return false;
        std::vector<double> xs, ys, zs;
        for (int j = 0; j < c; ++j) {
            xs.push_back(m_node->getMatData(x, j));
            ys.push_back(m_node->getMatData(y, j));
            zs.push_back(m_node->getMatData(z, j));
        }
        // A per-row plot has a single series, so only the first index is rewritten.
        m_graph->setSeriesData(xs.data(), ys.data(), zs.data(), c, FIRST_SCATTER_SERIES_INDEX);
        return true;
    }
    if (m_node->getMatRowNum() <= 0)
        return false;
    QVector<QVector<int>> groups;
    QStringList texts;
    rowGroups(groups, texts);
    for (int g = 0; g < groups.size(); ++g) {
        std::vector<double> xs, ys, zs;
        pointsOfRows(groups.at(g), x, y, z, xs, ys, zs);
        m_graph->setSeriesData(xs.data(), ys.data(), zs.data(), int(zs.size()), g + FIRST_SCATTER_SERIES_INDEX);
    }
    return true;
}
