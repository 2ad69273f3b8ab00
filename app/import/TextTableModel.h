#pragma once
// A read-only table of texts that keeps them all in one string, each cell a
// span of it: a preview of millions of cells costs their characters and
// eight bytes a cell, and every allocation is one that reports its failure
// (an item per cell is allocated where a failure cannot be reported).

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // rows x columns cells, none of them holding a text yet; shown turned
    // when transposed.
    TextTableModel(int rows, int columns, bool transposed, QObject* parent = nullptr);

    // The text of a cell in the table's own (untransposed) orientation.
    void setCell(int row, int column, const QString& text);
    // A table cut from one text: it is kept whole, and each cell is given
    // as a piece of it.
    void keepText(QString text) { m_text = std::move(text); }
    void setPiece(int row, int column, int start, int length);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text for the display and edit roles; nothing for a cell without text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Span
    {
        std::uint32_t start = 0;
        std::int32_t length = -1; // -1: no text
    };

    int m_rows;
    int m_columns;
    bool m_transposed;
    QString m_text;
    std::vector<Span> m_spans;
};
