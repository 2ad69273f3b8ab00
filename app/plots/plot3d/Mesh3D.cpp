/*
 * Turns a plot node's matrix and axis choices into points scaled to [0, 1]. The grid path finds x
 * values for the columns and y values for the rows, takes the matrix cells as z and emits one
 * point per cell. The scatter path copies three rows or columns into vectors and lets pointMesh()
 * scale and repeat them. Both paths return an empty mesh when an input can't be drawn, and no
 * state is kept between calls.
 */
#include "Mesh3D.h"

#include "plots/PlotAxisData.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <armadillo>

using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::plotAxisNumberFromOne;

namespace {

// Needs at least one element, because Armadillo's min() and max() raise an error on an empty
// vector; the callers check their counts first.
void range(const arma::vec& v, double& lo, double& hi)
{
    lo = v.min();
    hi = v.max();
    // Equal ends would make scaled() divide by zero. A constant 4 gives the range 3.5 to 4.5, so
    // each point lands at 0.5.
    if (lo == hi) {
        lo -= 0.5;
        hi += 0.5;
    }
}

arma::vec scaled(const arma::vec& v, double lo, double hi) { return (v - lo) / (hi - lo); }

// Numbers 1..count, or the fixed data named by the axis when it is numeric
// and found; a GUID naming nothing numbers the points. False: draw nothing.
bool axisValues(const NodeMatrixSubSetPlot& node, const QString& guid, bool isNum, bool columns, int count,
                arma::vec& out)
{
    if (guid != plotAxisNumberFromOne()) {
        if (!isNum)
            return false;
        if (columns)
            plotaxis::colValues(node, guid, out);
        else
            plotaxis::rowValues(node, guid, out);
        // Values of the wrong length are dropped too: for 5 columns, a result of 3 values is
        // ignored and the axis runs from 1 to 5.
        if (out.n_elem == static_cast<arma::uword>(count))
            return true;
    }
    out = arma::regspace<arma::vec>(1, count);
    return true;
}

// Scales three coordinate vectors and lays them out as `repeat` lines of all points.
Mesh3D pointMesh(const arma::vec& x, const arma::vec& y, const arma::vec& z, unsigned int repeat)
{
    Mesh3D mesh;
    if (x.is_empty() || repeat == 0)
        return mesh;
    range(x, mesh.xMin, mesh.xMax);
    range(y, mesh.yMin, mesh.yMax);
    range(z, mesh.zMin, mesh.zMax);
    const arma::vec sx = scaled(x, mesh.xMin, mesh.xMax);
    const arma::vec sy = scaled(y, mesh.yMin, mesh.yMax);
    const arma::vec sz = scaled(z, mesh.zMin, mesh.zMax);
    mesh.outer = repeat;
    mesh.inner = static_cast<unsigned int>(x.n_elem);
    mesh.points.reserve(static_cast<size_t>(repeat) * x.n_elem);
    // Each pass appends the same points: 4 points with repeat 3 give 12 triples, with outer 3 and
    // inner 4.
    for (unsigned int k = 0; k < repeat; ++k)
        for (arma::uword i = 0; i < x.n_elem; ++i)
            mesh.points.emplace_back(sx(i), sy(i), sz(i));
    return mesh;
}

} // namespace

Mesh3D gridMesh3D(const NodeMatrixSubSetPlot& node)
{
    Mesh3D mesh;
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    if (rows <= 0 || cols <= 0)
        return mesh;
    arma::vec x, y;
    if (!axisValues(node, node.axisXGUID(), node.axisXIsNum(), true, cols, x) ||
        !axisValues(node, node.axisYGUID(), node.axisYIsNum(), false, rows, y))
        return mesh;
    range(x, mesh.xMin, mesh.xMax);
    range(y, mesh.yMin, mesh.yMax);
    node.getMatDataMinMax(mesh.zMin, mesh.zMax);
    // The same widening as in range(), done here because the node supplies the z limits directly.
    if (mesh.zMin == mesh.zMax) {
        mesh.zMin -= 0.5;
        mesh.zMax += 0.5;
    }
    const arma::vec sx = scaled(x, mesh.xMin, mesh.xMax);
    const arma::vec sy = scaled(y, mesh.yMin, mesh.yMax);
    mesh.outer = static_cast<unsigned int>(rows);
    mesh.inner = static_cast<unsigned int>(cols);
    mesh.points.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    // Row by row, to agree with outer and inner: with 3 columns, cell (1, 2) becomes point 1 * 3 +
    // 2 = 5.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            mesh.points.emplace_back(sx(c), sy(r), (node.getMatData(r, c) - mesh.zMin) / (mesh.zMax - mesh.zMin));
    return mesh;
}

Mesh3D interiorScatterMesh3D(const NodeMatrixSubSetPlot& node)
{
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    const bool byCol = node.plotRowColType() == VLT::Interfaces::PlotEachCol;
    if (node.plotRowColType() != VLT::Interfaces::PlotEachRow && !byCol)
        return Mesh3D();
    // Three coordinates are needed: fewer columns (rows) draw nothing.
    if ((byCol ? cols : rows) < 3 || (byCol ? rows : cols) <= 0)
        return Mesh3D();
    return chosenScatterMesh3D(node, 0, 1, 2);
}

Mesh3D chosenScatterMesh3D(const NodeMatrixSubSetPlot& node, int xIndex, int yIndex, int zIndex)
{
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    const int rowCol = node.plotRowColType();
    if (rowCol != VLT::Interfaces::PlotEachRow && rowCol != VLT::Interfaces::PlotEachCol)
        return Mesh3D();
    const bool byCol = rowCol == VLT::Interfaces::PlotEachCol;
    // A 10 x 4 matrix plotted per column has 10 points and 4 choices, which ends as 4 mesh lines
    // of 10 points.
    const int points = byCol ? rows : cols;
    const int choices = byCol ? cols : rows;
    // The same index may be given twice. Passing this check also proves that choices is at least
    // 1, so pointMesh() never gets a repeat of 0.
    for (int index : {xIndex, yIndex, zIndex})
        if (index < 0 || index >= choices)
            return Mesh3D();
    if (points <= 0)
        return Mesh3D();
    arma::vec x(points), y(points), z(points);
    for (int p = 0; p < points; ++p) {
        x(p) = byCol ? node.getMatData(p, xIndex) : node.getMatData(xIndex, p);
        y(p) = byCol ? node.getMatData(p, yIndex) : node.getMatData(yIndex, p);
        z(p) = byCol ? node.getMatData(p, zIndex) : node.getMatData(zIndex, p);
    }
    return pointMesh(x, y, z, static_cast<unsigned int>(choices));
}
