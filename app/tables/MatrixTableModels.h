#pragma once
// The three item models of a matrix window: the data values (centre), the name
// rows and X rows above them (fixed rows) and the name columns and Y columns
// beside them (fixed columns). They keep no cells: every count, value and
// label is read from the node, every edit written into it, so a large matrix
// is shown without a copy.

#include <QAbstractTableModel>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

// (row, column) of cells that an edit could not write.
using CellPositions = QVector<QPair<int, int>>;

// Shared part: the node pointer, the reset onto a node, and the edits that
// work cell by cell through the edit role.
class MatrixTableModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MatrixTableModelBase(QObject* parent = nullptr);

    // Points the model at a node (null empties it) and resets it.
    void setNodeMatrix(VLT::Interfaces::NodeMatrix* node);
    VLT::Interfaces::NodeMatrix* nodeMatrix() const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Puts the bounding box of the cells on the clipboard; false for none.
    bool copySelection(const QModelIndexList& cells);
    // As copy, then clears every cell (a number to 0, a name to empty).
    virtual bool cutSelection(const QModelIndexList& cells);
    // The plain block of the lines from (top, left) on; what lies beyond the
    // table is dropped. Cells whose text is no number keep their value and are
    // listed in refused.
    virtual bool pasteTextAt(const QStringList& lines, int top, int left, CellPositions* refused = nullptr);
    // Writes the text into every cell; false, writing nothing, when a listed
    // number cell cannot take it.
    bool setCellsText(const QModelIndexList& cells, const QString& text);
    // When the cell's text begins with findText it takes replacement whole;
    // false when it does not, or when a number cell cannot take replacement.
    bool replaceCellText(const QModelIndex& cell, const QString& findText, const QString& replacement);
    // Every cell whose text begins with findText takes replacement; false,
    // writing nothing, when a number cell among them cannot take it.
    bool replaceAllText(const QString& findText, const QString& replacement);
    // Appends the cells holding NaN or an infinite number, row by row. Always true.
    virtual bool findIllegalCells(QModelIndexList& cells) const;
    // Whether the cell holds a number (not a name).
    virtual bool isNumberCell(const QModelIndex& index) const;

protected:
    // The node when it holds a data matrix, else null.
    VLT::Interfaces::NodeMatrix* liveNode() const;
    virtual void takeLabels() {}
    // The number of a cell for the check; false for a name.
    virtual bool cellNumber(int row, int column, double& value) const;
    // Writes the lines cell by cell from (top, left) through the edit role;
    // refused gets (line, cell) of the pasted text, written (row, column).
    void writeBlock(const QStringList& lines, int top, int left, CellPositions* refused, CellPositions* written);
    // Runs one edit of the node, then resets; false without a node.
    bool editNode(const std::function<void(VLT::Interfaces::NodeMatrix&)>& edit);

    QPointer<VLT::Interfaces::NodeMatrix> m_node;
};

class MatrixFixedCTableViewModel : public MatrixTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedCTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Refuses (false) a value that is not a number; an empty value stores NaN.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The block with the names, X and Y of the selected rows and columns, marked "!*".
    bool copySelectionWithHeaders(const QModelIndexList& cells);
    // Cut and paste tell the dependent plots once, at the end.
    bool cutSelection(const QModelIndexList& cells) override;
    bool pasteTextAt(const QStringList& lines, int top, int left, CellPositions* refused = nullptr) override;
    // From the selection's top left; a first line holding "!*" is a block with headers.
    bool pasteText(const QStringList& lines, const QModelIndexList& cells, CellPositions* refused = nullptr);
    bool pasteTextWithHeaders(const QStringList& lines, const QModelIndexList& cells,
                              CellPositions* refused = nullptr);
    bool appendRowsOrColumns(int count, bool rows);
    bool insertRowsOrColumns(int position, int count, bool rows);
    bool deleteSelection(const QModelIndexList& cells);
    bool sortAscending(int column);
    bool sortDescending(int column);
    bool convertColumnsToY(const QList<int>& columns);
    bool setCellsValue(const QModelIndexList& cells, double value);
    // False for an invalid cell.
    bool replaceCellValue(const QModelIndex& cell, double value);

protected:
    bool cellNumber(int row, int column, double& value) const override;
};

// Fixed rows: name rows first, then X rows; one column per variable.
class MatrixFixedHTableViewModel : public MatrixTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedHTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool isNumberCell(const QModelIndex& index) const override;

    // The markers of a block copied with headers are taken out.
    bool pasteText(const QStringList& lines, const QModelIndexList& cells, CellPositions* refused = nullptr);
    // Rows are taken from the cells; nothing for none (false).
    bool insertInformationRow(const QModelIndexList& cells);
    bool appendInformationRow();
    bool insertXRow(const QModelIndexList& cells);
    bool appendXRow();
    bool deleteRows(const QModelIndexList& cells);

protected:
    void takeLabels() override;
    bool cellNumber(int row, int column, double& value) const override;

private:
    QStringList m_titles;
};

// Fixed columns: name columns first, then Y columns; one row per sample.
class MatrixFixedVTableViewModel : public MatrixTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedVTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool isNumberCell(const QModelIndex& index) const override;

    // A block copied with headers is left out: its corner and markers do not fit here.
    bool pasteText(const QStringList& lines, const QModelIndexList& cells, CellPositions* refused = nullptr);
    bool insertInformationColumn(const QModelIndexList& cells);
    bool appendInformationColumn();
    bool insertYColumn(const QModelIndexList& cells);
    bool appendYColumn();
    bool deleteColumns(const QModelIndexList& cells);
    // column is a fixed column (name or Y).
    bool sortAscending(int column);
    bool sortDescending(int column);
    // Writes the current cell's text into the current column of each selected row, once per row.
    bool brushSelection(const QModelIndex& current, const QModelIndexList& cells);
    // columns are fixed columns; name columns among them are left out.
    bool convertYToData(const QList<int>& columns);

protected:
    void takeLabels() override;
    bool cellNumber(int row, int column, double& value) const override;

private:
    QStringList m_titles;
};

// Background of the fixed cells: names, and numbers (X rows, Y columns).
QColor fixedNameCellColor();
QColor fixedNumberCellColor();

// A value as a number: empty (after trimming) gives NaN; false when the value
// is text that is not a number.
bool cellValueToNumber(const QVariant& value, double& number);

// Clipboard text as lines: split at line ends, a trailing CR dropped from each
// line, the empty part after a final line end skipped.
QStringList clipboardLines(const QString& text);
// One pasted line as cells: split at tabs, else ";", else ",".
QStringList pastedCells(const QString& line);
