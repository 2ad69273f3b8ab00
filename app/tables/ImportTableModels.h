#pragma once
// Table models of the import dialogs: a worksheet as it is, a worksheet with
// row and column roles, and the in-memory cell grid with roles.

#include "tables/CellGrid.h"

#include <QAbstractTableModel>
#include <QVector>
#include <armadillo>

namespace QXlsx {

class Worksheet;

// One worksheet, unchanged, with spreadsheet column letters as headers.
class SheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    SheetModel(Worksheet* sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // 1 -> "A", 27 -> "AA".
    static QString columnName(int column);

private:
    Worksheet* m_sheet;
};

// One worksheet in the role-marking grid, optionally transposed.
class SheetModelExt : public QAbstractTableModel
{
    Q_OBJECT
public:
    SheetModelExt(Worksheet* sheet, bool transposed, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool transposed;
    QVector<int> excludedRows;
    QVector<int> excludedColumns;
    QVector<int> nameRows;
    QVector<int> nameColumns;
    QVector<int> axisRows;
    QVector<int> yColumns;

private:
    Worksheet* m_sheet;
};

// The import grid held in memory; the field belongs to the dialog.
class LoadDataTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    LoadDataTableModel(CellGrid* cells, bool transposed, QObject* parent = nullptr);

    void setCells(CellGrid* cells) { this->cells = cells; }
    void setTransposed(bool on) { transposed = on; }
    // Makes every view read counts, headers and colours again.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool transposed;
    CellGrid* cells;
    QVector<int> excludedRows;
    QVector<int> excludedColumns;
    QVector<int> nameRows;
    QVector<int> nameColumns;
    QVector<int> axisRows;
    QVector<int> yColumns;
};

// Emptiness as the import grid judges it: null, or only blanks.
bool isEmptyCell(const QVariant& value);

} // namespace QXlsx
