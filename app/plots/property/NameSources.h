#pragma once
// Titles of the name sources that label and name boxes offer after "No.":
// for a matrix's rows its row-name titles, then its Y titles; for its
// columns its column-name titles, then its X titles.

#include <QString>
#include <QStringList>
#include <QVector>

namespace VLT {
namespace Interfaces {
class NodeMatrix;
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

QVector<QString> rowNameSources(const VLT::Interfaces::NodeMatrix& matrix);
QVector<QString> colNameSources(const VLT::Interfaces::NodeMatrix& matrix);

// Those of a plot's series: of the rows of its parent matrix when the curves
// are rows, of its columns when they are columns.
QStringList seriesNameSources(const VLT::Interfaces::NodeMatrixSubSetPlot* node);
