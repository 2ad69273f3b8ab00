/*
 * Writes a matrix, or the part of it a sub-set selects, as separated UTF-8 text. Both forms of the
 * function reduce their input to lists of row and column positions in the parent matrix, and table
 * writes from those. Column names come first, then the X rows, then for each sample its names, Y
 * values and data.
 */
#include "MatrixTextTable.h"

#include "io/NumberText.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QStringList>
#include <QVector>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

QString textCell(const QString& text, const QString& separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // Quotes inside are doubled and the whole is put in quotes: a"b becomes "a""b". A separator or
    // line break in a name then does not split the cell.
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString numberCell(double value)
{
    return VLT::Interfaces::NumberText::exact(value);
}

// The fixed cells, then the data cells; a separator after every cell but the
// last data cell.
void appendLine(QString& out, const QStringList& fixed, const QStringList& data, const QString& separator)
{
    for (const QString& cell : fixed)
        out += cell + separator;
    out += data.join(separator);
    out += QLatin1Char('\n');
}

// The table of the parent rows and columns given, in that order.
QByteArray table(const NodeMatrix& m, const QVector<int>& rows, const QVector<int>& cols, const QString& separator)
{
    const QVector<QStringList>& colNames = m.getColNames();
    const QVector<QStringList>& rowNames = m.getRowNames();
    // The fixed rows hold the column names followed by X: 3 fixed rows with 2 lists of names leave
    // 1 row of X. The fixed columns divide in the same way into row names and Y.
    const int xRows = m.getFixedRowNum() - colNames.size();
    const int yCols = m.getFixedColNum() - rowNames.size();
    // The lines above the samples have nothing in the fixed columns, but need the empty cells so
    // that their data cells line up with those below.
    const QStringList blank = QVector<QString>(m.getFixedColNum()).toList();
    QString out;
    QStringList cells;
    for (const QStringList& names : colNames) {
        cells.clear();
        // value gives an empty text where a list of names is shorter than the matrix.
        for (int c : cols)
            cells << textCell(names.value(c), separator);
        appendLine(out, blank, cells, separator);
    }
    for (int x = 0; x < xRows; ++x) {
        cells.clear();
        for (int c : cols)
            cells << numberCell(m.getX(x, c));
        appendLine(out, blank, cells, separator);
    }
    QStringList fixed;
    for (int r : rows) {
        fixed.clear();
        for (const QStringList& names : rowNames)
            fixed << textCell(names.value(r), separator);
        for (int y = 0; y < yCols; ++y)
            fixed << numberCell(m.getY(r, y));
        cells.clear();
        for (int c : cols)
            cells << numberCell(m.getMat(r, c));
        appendLine(out, fixed, cells, separator);
    }
    return out.toUtf8();
}

QVector<int> upTo(int n)
{
    QVector<int> all(n);
    for (int i = 0; i < n; ++i)
        all[i] = i;
    return all;
}

// Keeps the order of guids, not that of the parent, so the table follows the sub-set's own order.
// A GUID the parent does not have is left out.
QVector<int> positionsIn(const QStringList& guids, const QStringList& parentGuids)
{
    QVector<int> out;
    for (const QString& guid : guids) {
        const int p = parentGuids.indexOf(guid);
        if (p >= 0)
            out << p;
    }
    return out;
}

} // namespace

namespace MatrixTextTable {

QByteArray of(const NodeMatrix& matrix, const QString& separator)
{
    const arma::Mat<double>& data = *matrix.getMat();
    return table(matrix, upTo(int(data.n_rows)), upTo(int(data.n_cols)), separator);
}

QByteArray of(const NodeMatrixSubSet& view, const QString& separator)
{
    const NodeMatrix* parent = view.getParentMatrix();
    // Without a parent there is nothing to read from, and the result is empty.
    if (parent == nullptr)
        return QByteArray();
    return table(*parent, positionsIn(view.getRowGUIDs(), parent->getRowGUIDs()),
                 positionsIn(view.getColGUIDs(), parent->getColGUIDs()), separator);
}

} // namespace MatrixTextTable
