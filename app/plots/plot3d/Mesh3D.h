#pragma once
// The points a 3-D view draws for a plot node, scaled into [0, 1] on every
// axis, with the real ranges for the axis labels. A range whose ends meet is
// widened by 0.5 each way. An empty mesh means: draw nothing.

#include <qwtplot3d/qwt3d_types.h>

#include <vector>

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

struct Mesh3D
{
    std::vector<Qwt3D::Triple> points;
    // Mesh size: `outer` lines of `inner` points, in the order of `points`.
    unsigned int outer = 0;
    unsigned int inner = 0;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0, zMin = 0.0, zMax = 0.0;

    bool isEmpty() const { return points.empty(); }
};

// The node's values over x (per column) and y (per row) from its axis choices:
// rows outer, columns inner.
Mesh3D gridMesh3D(const VLT::Interfaces::NodeMatrixSubSetPlot& node);
// The first three columns (per column) or rows (per row) as x, y, z of one
// point per row (column); the points repeat once per element of the other
// dimension so that every mesh line holds all of them.
Mesh3D interiorScatterMesh3D(const VLT::Interfaces::NodeMatrixSubSetPlot& node);
// Chosen rows (plot per row: points are columns) or columns (per column:
// points are rows) of the node as x, y, z.
Mesh3D chosenScatterMesh3D(const VLT::Interfaces::NodeMatrixSubSetPlot& node, int xIndex, int yIndex, int zIndex);
