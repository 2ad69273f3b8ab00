/*
 * Builds the view's select in one place from a fixed column list, the remembered filter and an
 * optional order, and fetches the whole result before returning. Row numbers are only positions in
 * the current result, so checks, edits and deletions turn them into record ids first. Edits and
 * deletions do not select again here: they emit refreshView() and leave the reload to whoever is
 * connected.
 */
#include "dataBaseModel.h"

#include "SampleTable.h"

#include "matrix/NodeMatrix.h"

#include <QBrush>
#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The order fixes the view's column numbers: Sam_ID has to stay first, because recordId() and the
// check box use column 0. The list also decides which names may be joined into SQL text, where a
// column name cannot be bound.
const QStringList& shownColumns()
{
    static const QStringList columns = {
        "Sam_ID", "Sam_RecordName", "Sam_RecordUserName", "Sam_CompanyName", "Sam_RecordDateTime",
        "Sam_DataQuality", "Sam_InstrumentCategory", "Sam_InstrumentName", "Sam_InstrumentModel",
        "Sam_SampleName", "Sam_ExperimentCondition", "Sam_DataPoints", "Sam_DataXmin", "Sam_DataXmax",
        "Sam_DataYmin", "Sam_DataYmax", "Sam_IsMeanData", "Sam_DataFileType", "Sam_Note1", "Sam_Note2",
        "Sam_Note3", "Sam_GUIDs"};
    return columns;
}

// flags() uses the list to keep editors closed, and updateField() refuses these columns even when
// it is called directly.
const QStringList& readOnlyColumns()
{
    static const QStringList columns = {"Sam_ID",         "Sam_DataPoints", "Sam_DataXmin", "Sam_DataXmax",
                                        "Sam_DataYmin",   "Sam_DataYmax",   "Sam_RecordDateTime",
                                        "Sam_GUIDs"};
    return columns;
}

QString baseSelect()
{
    return "select " + shownColumns().join(", ") + " from sample";
}


} // namespace

dataBaseModel::dataBaseModel(VLT::Interfaces::NodeMatrix* matrix, QObject* parent)
    : QSqlQueryModel(parent)
    , m_matrix(matrix)
{
}

qint64 dataBaseModel::recordId(int row) const
{
    return QSqlQueryModel::data(index(row, 0), Qt::DisplayRole).toLongLong();
}

QVariant dataBaseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // A record shows a check when its GUID is already in the matrix or when the user checked it.
    // Only the second kind is in m_checkedIds, so checkedRows() leaves out records checked by the
    // matrix alone.
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const QString guid = record(index.row()).value("Sam_GUIDs").toString();
        if (m_matrix != nullptr && m_matrix->getRowGUIDs().contains(guid))
            return Qt::Checked;
        return m_checkedIds.contains(recordId(index.row())) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::BackgroundRole)
        return QBrush(index.row() % 2 == 0 ? QColor(238, 232, 170) : QColor(192, 220, 192));
    return QSqlQueryModel::data(index, role);
}

bool dataBaseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0)
        return false;
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return false;
        const qint64 id = recordId(index.row());
        const int state = value.toInt();
        if (state == Qt::Unchecked)
            m_checkedIds.removeOne(id);
        else if (state == Qt::Checked && !m_checkedIds.contains(id))
            m_checkedIds << id;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role == Qt::EditRole)
        return updateField(record().fieldName(index.column()), value.toString(), recordId(index.row()));
    return false;
}

Qt::ItemFlags dataBaseModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (readOnlyColumns().contains(record().fieldName(index.column())))
        return Qt::ItemIsSelectable;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void dataBaseModel::runSelect(const QString& order)
{
    QString statement = baseSelect();
    if (m_filter.isSet())
        statement += " where " + m_filter.column + (m_filter.matchPart ? " like ?" : " = ?");
    statement += order;
    QSqlQuery query;
    query.prepare(statement);
    if (m_filter.isSet())
        query.addBindValue(m_filter.matchPart ? "%" + m_filter.value + "%" : m_filter.value);
    query.exec();
    setQuery(query);
    // QSqlQueryModel loads in portions when the driver, like SQLite's, reports no result size.
    // Without this loop rowCount() could stop short and checkedRows() would miss later records.
    while (canFetchMore())
        fetchMore();
}

bool dataBaseModel::findRecords(const QString& column, const QString& text, bool matchPart)
{
    // The column goes into the statement as a name: only the model's own are taken.
    if (!shownColumns().contains(column))
        return false;
    m_filter.column = column;
    m_filter.value = text;
    m_filter.matchPart = matchPart;
    runSelect(QString());
    return true;
}

// Shows the records unfiltered but keeps the filter: it is set aside for this one select and put
// back, so a later mSort() applies it again unless clearFilter() came first.
void dataBaseModel::resetQuery()
{
    const Filter kept = m_filter;
    m_filter = Filter();
    runSelect(QString());
    m_filter = kept;
}

void dataBaseModel::clearFilter()
{
    m_filter = Filter();
}

// The direction flips after each sort whichever column was clicked: the first sort is DESC, the
// next ASC, even on another column. An unknown field changes neither view nor direction.
bool dataBaseModel::mSort(int column)
{
    const QString field = record().fieldName(column);
    if (!shownColumns().contains(field))
        return true;
    runSelect(" order by " + field + (m_sortDescending ? " DESC" : " ASC"));
    m_sortDescending = !m_sortDescending;
    return true;
}

// Appends to x and y in pairs, one pair per record; a NULL blob arrives as an empty array and
// keeps the pairing. Several indexes in one row still give the record once, because `in` only
// tests membership.
bool dataBaseModel::getSpectra(const QModelIndexList& rows, std::vector<QByteArray>& x,
                               std::vector<QByteArray>& y) const
{
    if (rows.isEmpty())
        return false;
    QSqlQuery query;
    query.prepare("select Sam_DataX, Sam_DataY from sample where Sam_ID in " + SampleTable::placeholders(rows.size())
                  + " order by Sam_ID");
    for (const QModelIndex& row : rows)
        query.addBindValue(recordId(row.row()));
    if (!query.exec())
        return false;
    while (query.next()) {
        x.push_back(query.value(0).toByteArray());
        y.push_back(query.value(1).toByteArray());
    }
    return true;
}

bool dataBaseModel::deleteRecords(const QModelIndexList& rows)
{
    // The ids are collected before the first delete, so no row is looked up after the table has
    // changed. A repeated id does no harm: its second delete matches nothing.
    QList<qint64> ids;
    for (const QModelIndex& row : rows)
        ids << recordId(row.row());
    for (qint64 id : ids) {
        QSqlQuery query;
        query.prepare("delete from sample where Sam_ID = ?");
        query.addBindValue(id);
        if (!query.exec())
            return false;
    }
    emit refreshView();
    return true;
}

bool dataBaseModel::updateField(const QString& column, const QString& value, qint64 id)
{
    if (!shownColumns().contains(column) || readOnlyColumns().contains(column))
        return false;
    QSqlQuery query;
    query.prepare("update sample set " + column + " = ? where Sam_ID = ?");
    query.addBindValue(value);
    query.addBindValue(id);
    if (!query.exec())
        return false;
    emit refreshView();
    return true;
}

QList<int> dataBaseModel::checkedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (m_checkedIds.contains(recordId(row)))
            rows << row;
    return rows;
}
