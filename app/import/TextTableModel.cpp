/*
 * Keeps a table as one string plus a row-major array of spans into it, and answers a view from
 * those. setCell and setPiece work in the table's own orientation; turning it is left to rowCount,
 * columnCount and data. Filling emits no change signals, so it belongs before a view is attached.
 */
#include "import/TextTableModel.h"

#include <limits>
#include <new>

TextTableModel::TextTableModel(int rows, int columns, bool transposed, QObject* parent)
    : QAbstractTableModel(parent), m_rows(qMax(rows, 0)), m_columns(qMax(columns, 0)), m_transposed(transposed),
      m_spans(std::size_t(m_rows) * std::size_t(m_columns))
{
}

void TextTableModel::setCell(int row, int column, const QString& text)
{
    // Pieces count in 32 bits; beyond that the text could not be kept anyway.
    if (std::uint64_t(m_text.size()) + std::uint64_t(text.size()) > std::uint64_t(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    const int start = m_text.size();
    m_text.append(text);
    setPiece(row, column, start, text.size());
}

// A cell outside the table, or a piece outside the kept text, is ignored, so keepText has to come
// first. Comparing start with size minus length avoids a sum that could overflow.
void TextTableModel::setPiece(int row, int column, int start, int length)
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns || start < 0 || length < 0
        || start > m_text.size() - length)
        return;
    Span& span = m_spans[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    span.start = std::uint32_t(start);
    span.length = length;
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_transposed ? m_columns : m_rows);
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_transposed ? m_rows : m_columns);
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
        return QVariant();
    // Turned, the shown index (2, 5) is the stored row 5, column 2.
    const int row = m_transposed ? index.column() : index.row();
    const int column = m_transposed ? index.row() : index.column();
    if (row >= m_rows || column >= m_columns)
        return QVariant();
    const Span& span = m_spans[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    // A cell set to an empty text has length 0 and still yields a string.
    if (span.length < 0)
        return QVariant();
    return m_text.mid(int(span.start), span.length);
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
