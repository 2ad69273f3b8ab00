#pragma once
// What a report table shows of a matrix: which rows and columns, how many
// header rows and columns, and the text of every cell the page asks for.

#include <QList>
#include <QString>
#include <QStringList>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

namespace ReportCells {

// Header columns beyond these (further row-name or Y columns) are not printed.
constexpr int kMaxHeaderCols = 3;

// The position in all of each wanted GUID, the first match counting. A GUID
// that all does not hold is left out: there is nothing to print for it.
QList<int> positions(const QStringList& wanted, const QStringList& all);

// Name rows and X rows above the data (name columns and Y columns when transposed).
int headerRows(const VLT::Interfaces::NodeMatrix& matrix, bool transposed);
// Name columns and Y columns beside the data (name rows and X rows when
// transposed), at most kMaxHeaderCols.
int headerCols(const VLT::Interfaces::NodeMatrix& matrix, bool transposed);

// The text of one cell of a table showing the matrix rows `rows` and columns
// `cols` (the other way round when transposed). row counts from the top,
// header rows included; column counts across every band drawn so far, the
// header columns repeated at the start of each band; bandStart is the first
// column of the cell's band and cellsAcross the width of a band.
QString text(const VLT::Interfaces::NodeMatrix& matrix, const QList<int>& rows, const QList<int>& cols,
             bool transposed, int headerRows, int headerCols, int row, int column, int bandStart,
             int cellsAcross);

} // namespace ReportCells
