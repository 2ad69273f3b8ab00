#pragma once
// Axis data of a plot node taken from its parent matrix: a name list, a fixed
// row or a fixed column named by GUID, read at the node's own rows or columns
// in the matrix's order. A GUID the matrix does not know gives an empty result.

#include <QString>
#include <QStringList>

#include <armadillo>

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSet;
} // namespace Interfaces
} // namespace VLT

namespace plotaxis {

// Column-name list named by guid, at the node's columns.
void colNames(const VLT::Interfaces::NodeMatrixSubSet& node, const QString& guid, QStringList& out);
// Row-name list named by guid, at the node's rows.
void rowNames(const VLT::Interfaces::NodeMatrixSubSet& node, const QString& guid, QStringList& out);
// Fixed row (X row) named by guid, at the node's columns.
void colValues(const VLT::Interfaces::NodeMatrixSubSet& node, const QString& guid, arma::vec& out);
// Fixed column (Y column) named by guid, at the node's rows.
void rowValues(const VLT::Interfaces::NodeMatrixSubSet& node, const QString& guid, arma::vec& out);

} // namespace plotaxis
