#pragma once
// The three item models of a matrix window: the data values (centre), the name
// rows and X rows above them (fixed rows) and the name columns and Y columns
// beside them (fixed columns). They keep no cells: every count, value and
// label is read from the node, every edit written into it, so a large matrix
// is shown without a copy.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

// Shared part: the node pointer and the reset onto a node.
class MatrixTableModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MatrixTableModelBase(QObject* parent = nullptr);

    // Points the model at a node (null empties it) and resets it.
    void setNodeMatrix(VLT::Interfaces::NodeMatrix* node);
    VLT::Interfaces::NodeMatrix* nodeMatrix() const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // The node when it holds a data matrix, else null.
    VLT::Interfaces::NodeMatrix* liveNode() const;
    virtual void takeLabels() {}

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

protected:
    void takeLabels() override;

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

protected:
    void takeLabels() override;

private:
    QStringList m_titles;
};

// Background of the fixed cells: names, and numbers (X rows, Y columns).
QColor fixedNameCellColor();
QColor fixedNumberCellColor();

// A value as a number: empty (after trimming) gives NaN; false when the value
// is text that is not a number.
bool cellValueToNumber(const QVariant& value, double& number);
