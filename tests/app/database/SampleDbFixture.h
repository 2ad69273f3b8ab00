#pragma once
// The in-memory sample table emptied for one test, a writer of small
// records, and a responder that answers and records every box.

#include "database/SampleTable.h"
#include "widgets/Prompt.h"

#include <QDialog>
#include <QMessageBox>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace sampledb {

inline void emptyTable()
{
    SampleTable::createConnection();
    QSqlQuery().exec("delete from sample");
}

// Stores a record and returns its id (0 when the insert failed).
inline qint64 store(const QString& name, const arma::Row<double>& y, const arma::Row<double>& x = {},
                    const QString& note1 = QString(), const QString& guid = "{00000000-0000-0000-0000-000000000000}")
{
    SampleRecord r;
    r.recordName = name;
    r.recordDate = QDate(2026, 3, 4);
    r.note1 = note1;
    r.dataPoints = qint32(y.n_elem);
    r.dataY = y;
    r.dataX = x;
    if (!y.is_empty()) {
        r.yMin = y.min();
        r.yMax = y.max();
    }
    if (!x.is_empty()) {
        r.xMin = x.min();
        r.xMax = x.max();
    }
    r.guids = guid;
    if (SampleTable::insert(r) != SampleTable::Insert::Stored)
        return 0;
    QSqlQuery last("select max(Sam_ID) from sample");
    return last.next() ? last.value(0).toLongLong() : 0;
}

// One column of every record, by ascending id.
inline QStringList column(const QString& name)
{
    QStringList values;
    QSqlQuery query("select " + name + " from sample order by Sam_ID");
    while (query.next())
        values << (query.isNull(0) ? QString("NULL") : query.value(0).toString());
    return values;
}

// One blob column of every record decoded, values separated by spaces, by ascending id.
inline QStringList decodedColumn(const QString& name)
{
    QStringList values;
    QSqlQuery query("select " + name + " from sample order by Sam_ID");
    while (query.next()) {
        QStringList numbers;
        for (double v : SampleTable::decode(query.value(0).toByteArray()))
            numbers << QString::number(v);
        values << (query.isNull(0) ? QString("NULL") : numbers.join(" "));
    }
    return values;
}

inline QStringList times(int n, const QString& value)
{
    QStringList values;
    for (int i = 0; i < n; ++i)
        values << value;
    return values;
}

struct Answers
{
    QStringList boxes;
    int button = QMessageBox::Ok;
    std::function<int(QDialog&)> dialog; // answers dialogs that are not boxes
    QString file;

    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->windowTitle() + "|" + box->text() + box->informativeText();
                return button;
            }
            return dialog ? dialog(d) : int(QDialog::Rejected);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

} // namespace sampledb
