#pragma once
// A matrix or a view of one as a delimited text table: the name rows and X
// rows above the data, the name columns and Y columns before it. Numbers are
// written so that they read back exactly; a name holding the separator, a
// quote or a line break is quoted, with its quotes doubled, so it stays in its
// own cell.

#include <QByteArray>
#include <QString>

namespace VLT { namespace Interfaces { class NodeMatrix; class NodeMatrixSubSet; } }

namespace MatrixTextTable {

// UTF-8 text, one line per name row, X row and sample, each ending in "\n".
QByteArray of(const VLT::Interfaces::NodeMatrix& matrix, const QString& separator);
// The view's rows and columns in its order; one its parent no longer holds is left out.
QByteArray of(const VLT::Interfaces::NodeMatrixSubSet& view, const QString& separator);

} // namespace MatrixTextTable
