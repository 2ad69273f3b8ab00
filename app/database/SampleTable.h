#pragma once
// The sample database: one table `sample` of single spectra in an in-memory
// SQLite database on Qt's default connection. It is made once per run and
// never written to disk. Every value reaches SQL as a bound parameter.

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <armadillo>

// One record as the writers fill it before it is bound to the insert.
struct SampleRecord
{
    QString recordName;
    QString userName;
    QString companyName;
    QDate recordDate;
    QString dataQuality;
    QString instrumentCategory;
    QString instrumentName;
    QString instrumentModel;
    QString sampleName;
    QString experimentCondition;
    qint32 dataPoints = 0;
    arma::Row<double> dataX; // empty: the record has no x axis
    arma::Row<double> dataY;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    qint32 isMeanData = 0;
    QString dataFileType;
    QString note1;
    QString note2;
    QString note3;
    QString guids;
};

namespace SampleTable {

// Opens the in-memory database and creates the table the first time; later
// calls find it open. A connection that does not open is reported in a box.
bool createConnection();

// The first `points` values as packed little-endian doubles; a null array
// (stored as NULL) for an empty vector.
QByteArray encode(const arma::Row<double>& values, qint32 points);
arma::Row<double> decode(const QByteArray& blob);

// The stored record names that begin with prefix (all for an empty one);
// false when the statement fails.
bool recordNames(QStringList& names, const QString& prefix = QString());

// The names taken under one wanted name: the wanted name itself when it is
// free, else wanted_k for the least free k (1, 2, ...), always built from the
// unchanged wanted name. A writer that stores several records under one name
// reads the names once and lets the batch remember what it stored since;
// nothing else writes the table meanwhile (it lives on the GUI thread).
class NameBatch
{
public:
    explicit NameBatch(const QString& wanted);
    // Reads the stored names once; false when they cannot be read.
    bool load();
    // The next free name, counted as taken from now on.
    QString take();

private:
    QString m_wanted;
    QSet<QString> m_taken;
    int m_nextSuffix = 1; // every suffix below it is taken
    bool m_loaded = false;
};

enum class Insert { Stored, NamesUnreadable, Failed };

// Stores the record under a free form of its name (the record keeps its own
// name). `storedDate` replaces the bound date when not empty, so a copy keeps
// the text of its source. `batch`, when given, must be for the record's name.
// Callers report failures in their own words.
Insert insert(const SampleRecord& record, const QString& storedDate = QString(), NameBatch* batch = nullptr);

// "(?, ?, ...)" with n marks, for a list of bound record ids.
QString placeholders(int n);

// The box every writer shows when the insert itself failed.
void warnInsertFailed();

} // namespace SampleTable
