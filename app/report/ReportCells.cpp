/*
 * Works out the text of one table cell at a time from a matrix, so that a wide table can be split
 * into bands of columns. positions() turns the wanted identifiers into matrix indices,
 * headerRows() and headerCols() give the size of the header area, and text() combines them.
 * Transposing swaps only the layout: matrix values are still read as row, column.
 */
#include "ReportCells.h"

#include "matrix/NodeMatrix.h"

#include <QHash>
#include <QLoggingCategory>

#include <algorithm>

using VLT::Interfaces::NodeMatrix;

namespace {

// Off unless asked for (QT_LOGGING_RULES="veltrane.report.debug=true"): a
// transposed table writes one line per cell.
Q_LOGGING_CATEGORY(reportCellLog, "veltrane.report", QtInfoMsg)

QString number(double value)
{
    // Four significant digits: 0.123456 becomes 0.1235 and 12345.678 becomes 1.235e+04.
    return QString::number(value, 'g', 4);
}

} // namespace

namespace ReportCells {

// The result follows the order of wanted, and identifiers not found in all are dropped.
QList<int> positions(const QStringList& wanted, const QStringList& all)
{
    QHash<QString, int> first;
    first.reserve(all.size());
    // Runs backwards so that the earliest duplicate wins: for A, B, A the entry for A ends at 0.
    for (int i = all.size() - 1; i >= 0; --i)
        first.insert(all.at(i), i);
    QList<int> out;
    out.reserve(wanted.size());
    for (const QString& guid : wanted) {
        const auto it = first.constFind(guid);
        if (it != first.constEnd())
            out << *it;
    }
    return out;
}

int headerRows(const NodeMatrix& matrix, bool transposed)
{
    return transposed ? matrix.getFixedColNum() : matrix.getFixedRowNum();
}

int headerCols(const NodeMatrix& matrix, bool transposed)
{
    // Only the columns are capped; headerRows() returns the full count.
    return std::min(kMaxHeaderCols, transposed ? matrix.getFixedRowNum() : matrix.getFixedColNum());
}

QString text(const NodeMatrix& matrix, const QList<int>& rows, const QList<int>& cols, bool transposed,
             int headerRows, int headerCols, int row, int column, int bandStart, int cellsAcross)
{
    const QVector<QStringList>& rowNames = matrix.getRowNames();
    const QVector<QStringList>& colNames = matrix.getColNames();
    // With cellsAcross 5, headerCols 2 and bandStart 5, column 8 has inBand 3, band 1 and dataCol
    // 8 - 2 * 2 = 4.
    const int inBand = column - bandStart;
    const int band = cellsAcross > 0 ? bandStart / cellsAcross : 0;
    // Every band repeats the header columns before its data columns.
    const int dataCol = column - (band + 1) * headerCols;

    if (!transposed) {
        // Names fill the first header rows and X values the rest; the corner stays empty.
        if (row < headerRows) {
            const int c = cols.value(dataCol, -1);
            if (inBand < headerCols || c < 0)
                return QString();
            if (row < colNames.size())
                return colNames[row].value(c);
            return number(matrix.getX(row - colNames.size(), c));
        }
        const int r = rows.value(row - headerRows, -1);
        if (r < 0)
            return QString();
        if (inBand < headerCols) {
            if (inBand < rowNames.size())
                return rowNames[inBand].value(r);
            return number(matrix.getY(r, inBand - rowNames.size()));
        }
        const int c = cols.value(dataCol, -1);
        return c < 0 ? QString() : number(matrix.getMat(r, c));
    }

    qCDebug(reportCellLog) << "star row: " << column << "star col: " << row;
    // Mirrored case: cols now run down the table and rows across it.
    if (inBand < headerCols) {
        const int c = cols.value(row - headerRows, -1);
        if (row < headerRows || c < 0)
            return QString();
        if (inBand < colNames.size())
            return colNames[inBand].value(c);
        return number(matrix.getX(inBand - colNames.size(), c));
    }
    const int r = rows.value(dataCol, -1);
    if (r < 0)
        return QString();
    if (row < headerRows) {
        if (row < rowNames.size())
            return rowNames[row].value(r);
        return number(matrix.getY(r, row - rowNames.size()));
    }
    const int c = cols.value(row - headerRows, -1);
    return c < 0 ? QString() : number(matrix.getMat(r, c));
}

} // namespace ReportCells
