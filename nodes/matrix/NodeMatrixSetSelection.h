#pragma once
// Every row or column position of a matrix, for the sets that take a whole axis.

#include <QVector>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

namespace SetSelection {
QVector<int> allRows(const NodeMatrix& matrix);
QVector<int> allCols(const NodeMatrix& matrix);
} // namespace SetSelection

} // namespace Interfaces
} // namespace VLT
