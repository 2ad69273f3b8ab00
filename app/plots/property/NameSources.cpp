/*
 * Fetches the name-source titles from a matrix and, for a plot, picks the row or column titles
 * according to what its curves represent.
 */
#include "NameSources.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
namespace vi = VLT::Interfaces;

QVector<QString> rowNameSources(const NodeMatrix& matrix)
{
    QStringList titles;
    matrix.getFixedRowTitles(titles);
    return titles.toVector();
}

QVector<QString> colNameSources(const NodeMatrix& matrix)
{
    QStringList titles;
    matrix.getFixedColTitles(titles);
    return titles.toVector();
}

// Gives an empty list for a null node, a plot without a parent matrix, or curves that are neither
// rows nor columns.
QStringList seriesNameSources(const NodeMatrixSubSetPlot* node)
{
    const NodeMatrix* parent = node ? node->getParentMatrix() : nullptr;
    if (!parent)
        return {};
    if (node->plotRowColType() == vi::PlotEachRow)
        return rowNameSources(*parent).toList();
    if (node->plotRowColType() == vi::PlotEachCol)
        return colNameSources(*parent).toList();
    return {};
}
