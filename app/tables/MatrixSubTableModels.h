#pragma once
// Read-only item models over a view of a matrix (row set, column set, sub-set
// or a plot built on one): the centre values, the fixed rows (name rows and X
// rows) and the fixed columns (name columns and Y columns). Every cell is read
// from the view on demand.

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QPointer>
#include <QStringList>

namespace VLT { namespace Interfaces { class NodeMatrixSubSet; } }

class MatrixSubTableModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MatrixSubTableModelBase(QObject* parent = nullptr);

    void setNodeMatrixSubSet(VLT::Interfaces::NodeMatrixSubSet* node);
    VLT::Interfaces::NodeMatrixSubSet* nodeMatrixSubSet() const;

protected:
    virtual void takeLabels() {}

    QPointer<VLT::Interfaces::NodeMatrixSubSet> m_node;
};

class MatrixFixedCSubTableViewModel : public MatrixSubTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedCSubTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Only columns (byColumns) or rows x and y can be selected; (0, 0) lifts it.
    void setSelectableRestriction(int x, int y, bool byColumns);
    bool sortIncByColumn(int column);
    bool sortDecByColumn(int column);

private:
    int m_restrictX = 0;
    int m_restrictY = 0;
    bool m_restrictByColumns = false;
};

class MatrixFixedHSubTableViewModel : public MatrixSubTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedHSubTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool copyIndexesToClipboard(const QModelIndexList& indexes);

protected:
    void takeLabels() override;

private:
    QStringList m_titles;
};

class MatrixFixedVSubTableViewModel : public MatrixSubTableModelBase
{
    Q_OBJECT
public:
    explicit MatrixFixedVSubTableViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool sortIncByFixedColumn(int column);
    bool sortDecByFixedColumn(int column);
    // Next cell after start (row by row, wrapping, the start cell last) whose
    // whole text equals text, letter case ignored; invalid when none.
    QModelIndex findNextWholeText(const QModelIndex& start, const QString& text) const;

protected:
    void takeLabels() override;

private:
    QStringList m_titles;
};
