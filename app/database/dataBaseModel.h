#pragma once
// The records of the sample table as the database window shows them: every
// column but the two blobs, filtered by one column, sorted by a clicked
// column, banded, with a check box per record and the descriptive columns
// editable in place.

#include <QByteArray>
#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QSqlQueryModel>
#include <QString>

#include <vector>

#include "matrix/NodeMatrix.h"

class dataBaseModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit dataBaseModel(VLT::Interfaces::NodeMatrix* matrix, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Part match: the column contains the text (SQL LIKE); else equals it.
    // The column must be one of the model's own; the text is bound.
    bool findRecords(const QString& column, const QString& text, bool matchPart);
    void resetQuery();
    void clearFilter();

    // The raw blobs of the given rows' records, in ascending id order.
    bool getSpectra(const QModelIndexList& rows, std::vector<QByteArray>& x, std::vector<QByteArray>& y) const;
    bool deleteRecords(const QModelIndexList& rows);
    bool updateField(const QString& column, const QString& value, qint64 id);

    // Rows now showing a record the user checked, ascending.
    QList<int> checkedRows() const;
    qint64 recordId(int row) const;

signals:
    void refreshView();

public slots:
    bool mSort(int column);

private:
    struct Filter
    {
        QString column;
        QString value;
        bool matchPart = true;
        bool isSet() const { return !column.isEmpty(); }
    };
    void runSelect(const QString& order);

    // Checks belong to records, so a sort, a search or a delete never moves
    // them onto other records.
    QList<qint64> m_checkedIds;
    Filter m_filter;
    bool m_sortDescending = true;
    // Not owned: a matrix removed from the project stops counting.
    QPointer<VLT::Interfaces::NodeMatrix> m_matrix;
};
