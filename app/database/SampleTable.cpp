/*
 * Stores sample records in an in-memory SQLite table on Qt's default connection, so the contents
 * last only as long as that connection stays open. insert is the main path: it makes sure of the
 * connection, lets a NameBatch pick a free record name, checks the vectors against the point
 * count, encodes them as blobs and runs one prepared statement. A NameBatch reads the matching
 * names once and then tracks those it gives out, so several inserts of the same wanted name can
 * share one.
 */
#include "SampleTable.h"

#include "widgets/Prompt.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

#include <cstring>

namespace SampleTable {

namespace {

// The UNIQUE on Sam_RecordName is what NameBatch works around: a second row with the same name
// would be rejected.
const char* const createStatement
    = "create table sample (Sam_ID integer PRIMARY KEY AUTOINCREMENT, Sam_RecordName TEXT UNIQUE,"
      "Sam_RecordUserName TEXT,Sam_CompanyName TEXT,"
      "Sam_RecordDateTime timestamp NOT NULL DEFAULT current_timestamp,Sam_DataQuality TEXT,"
      "Sam_InstrumentCategory TEXT,Sam_InstrumentName TEXT,Sam_InstrumentModel TEXT,Sam_SampleName TEXT,"
      "Sam_ExperimentCondition TEXT,Sam_DataPoints INTEGER NOT NULL DEFAULT 0,Sam_DataX blob,Sam_DataY blob,"
      "Sam_DataXmin Float,Sam_DataXmax Float,Sam_DataYmin Float,Sam_DataYmax Float,"
      "Sam_IsMeanData INTEGER NOT NULL DEFAULT 0,Sam_DataFileType TEXT,Sam_Note1 TEXT,Sam_Note2 TEXT,"
      "Sam_Note3 TEXT,Sam_GUIDs TEXT)";

// insert leaves :Sam_ID unbound, so it goes in as NULL and SQLite assigns the id. The other
// placeholders have to match the bindValue names there.
const char* const insertStatement
    = "insert into sample (Sam_ID, Sam_RecordName, Sam_RecordUserName, Sam_CompanyName, Sam_RecordDateTime,"
      " Sam_DataQuality, Sam_InstrumentCategory, Sam_InstrumentName, Sam_InstrumentModel, Sam_SampleName,"
      " Sam_ExperimentCondition, Sam_DataPoints, Sam_DataX, Sam_DataY, Sam_DataXmin, Sam_DataXmax,"
      " Sam_DataYmin, Sam_DataYmax, Sam_IsMeanData, Sam_DataFileType, Sam_Note1, Sam_Note2, Sam_Note3,"
      " Sam_GUIDs) values (:Sam_ID, :Sam_RecordName, :Sam_RecordUserName, :Sam_CompanyName,"
      " :Sam_RecordDateTime, :Sam_DataQuality, :Sam_InstrumentCategory, :Sam_InstrumentName,"
      " :Sam_InstrumentModel, :Sam_SampleName, :Sam_ExperimentCondition, :Sam_DataPoints, :Sam_DataX,"
      " :Sam_DataY, :Sam_DataXmin, :Sam_DataXmax, :Sam_DataYmin, :Sam_DataYmax, :Sam_IsMeanData,"
      " :Sam_DataFileType, :Sam_Note1, :Sam_Note2, :Sam_Note3, :Sam_GUIDs)";

} // namespace

bool createConnection()
{
    // An open connection is kept as it is, because opening ":memory:" afresh would start with an
    // empty database.
    if (QSqlDatabase::contains() && QSqlDatabase::database().isOpen())
        return true;
    // The false argument fetches an existing connection without opening it, so the database name
    // can be set first.
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                               : QSqlDatabase::addDatabase("QSQLITE");
    db.setDatabaseName(":memory:");
    if (!db.open()) {
        Prompt::critical(nullptr, QObject::tr("Cannot open database"),
                         QObject::tr("Unable to establish a database connection.\n"
                                     "This example needs SQLite support. Please read the Qt SQL driver "
                                     "documentation for information how to build it.\n\nClick Cancel to exit."),
                         QMessageBox::Cancel);
        return false;
    }
    QSqlQuery create;
    create.exec(createStatement);
    return true;
}

// Writes at most points values as eight-byte little-endian doubles, whatever the machine's byte
// order: 3 points of a 5-element vector give 24 bytes. decode reads the same layout.
QByteArray encode(const arma::Row<double>& values, qint32 points)
{
    if (values.is_empty() || points <= 0)
        return QByteArray();
    const qint32 n = std::min<qint32>(points, qint32(values.n_elem));
    QByteArray blob(n * int(sizeof(double)), Qt::Uninitialized);
    for (qint32 i = 0; i < n; ++i)
        qToLittleEndian(values(arma::uword(i)), blob.data() + i * sizeof(double));
    return blob;
}

arma::Row<double> decode(const QByteArray& blob)
{
    // Integer division drops an incomplete value at the end: 20 bytes decode to 2 numbers.
    const int n = blob.size() / int(sizeof(double));
    arma::Row<double> values(static_cast<arma::uword>(n));
    for (int i = 0; i < n; ++i)
        values(arma::uword(i)) = qFromLittleEndian<double>(blob.constData() + i * sizeof(double));
    return values;
}

bool recordNames(QStringList& names, const QString& prefix)
{
    names.clear();
    QSqlQuery query;
    // Only names that can collide with prefix or prefix_k are read.
    query.prepare("select Sam_RecordName from sample where substr(Sam_RecordName, 1, length(?)) = ?");
    // Bound twice, once for the length and once for the comparison. Comparing with substr instead
    // of LIKE keeps % and _ in a name as ordinary characters and respects case.
    query.addBindValue(prefix);
    query.addBindValue(prefix);
    if (!query.exec())
        return false;
    while (query.next())
        names << query.value(0).toString();
    return true;
}

NameBatch::NameBatch(const QString& wanted)
    // A name never goes in as NULL, which the unique column would not compare.
    : m_wanted(wanted.isNull() ? QStringLiteral("") : wanted)
{
}

// A failed read leaves m_loaded unset, so the next call tries again. After a successful one the
// table is not read again, so matching names added outside this batch go unnoticed.
bool NameBatch::load()
{
    if (m_loaded)
        return true;
    QStringList names;
    if (!recordNames(names, m_wanted))
        return false;
    m_taken = QSet<QString>(names.begin(), names.end());
    m_loaded = true;
    return true;
}

// Gives the wanted name if it is free, otherwise the first free numbered one. With m_nextSuffix at
// 3 and "A_3" taken, "A_4" is returned and the next search starts at 5.
QString NameBatch::take()
{
    QString name = m_wanted;
    if (m_taken.contains(name)) {
        // The suffixes below the last one taken were all taken then, and
        // names only come in, so the search goes on from there.
        for (int k = m_nextSuffix;; ++k) {
            name = m_wanted + "_" + QString::number(k);
            if (!m_taken.contains(name)) {
                m_nextSuffix = k + 1;
                break;
            }
        }
    }
    // Recorded before any row is stored, so a name whose insert then fails is not offered again by
    // this batch.
    m_taken.insert(name);
    return name;
}

// With a batch, the stored name comes from the batch's wanted text and not from r.recordName, so a
// batch should serve records of one name. Without one, a temporary batch reads the names for this
// single insert.
Insert insert(const SampleRecord& r, const QString& storedDate, NameBatch* batch)
{
    createConnection();
    NameBatch single(r.recordName);
    NameBatch& names = batch != nullptr ? *batch : single;
    if (!names.load())
        return Insert::NamesUnreadable;
    // The blobs are read from the vectors: a record shorter than its point
    // count is refused rather than stored with a wrong length.
    if (r.dataPoints < 0 || r.dataY.n_elem < arma::uword(r.dataPoints)
        || (!r.dataX.is_empty() && r.dataX.n_elem < arma::uword(r.dataPoints)))
        return Insert::Failed;

    QSqlQuery query;
    if (!query.prepare(insertStatement))
        return Insert::Failed;
    // Taken only after the length checks and the prepare have passed, so a record refused there
    // uses up no name.
    query.bindValue(":Sam_RecordName", names.take());
    query.bindValue(":Sam_RecordUserName", r.userName);
    query.bindValue(":Sam_CompanyName", r.companyName);
    // A given storedDate replaces the record's own date.
    if (storedDate.isEmpty())
        query.bindValue(":Sam_RecordDateTime", r.recordDate);
    else
        query.bindValue(":Sam_RecordDateTime", storedDate);
    query.bindValue(":Sam_DataQuality", r.dataQuality);
    query.bindValue(":Sam_InstrumentCategory", r.instrumentCategory);
    query.bindValue(":Sam_InstrumentName", r.instrumentName);
    query.bindValue(":Sam_InstrumentModel", r.instrumentModel);
    query.bindValue(":Sam_SampleName", r.sampleName);
    query.bindValue(":Sam_ExperimentCondition", r.experimentCondition);
    query.bindValue(":Sam_DataPoints", r.dataPoints);
    // An empty dataX passes the length check and gives an empty blob: 100 points with only dataY
    // store 800 bytes of y. Vectors longer than the point count are cut to it.
    query.bindValue(":Sam_DataX", encode(r.dataX, r.dataPoints));
    query.bindValue(":Sam_DataY", encode(r.dataY, r.dataPoints));
    query.bindValue(":Sam_DataXmin", r.xMin);
    query.bindValue(":Sam_DataXmax", r.xMax);
    query.bindValue(":Sam_DataYmin", r.yMin);
    query.bindValue(":Sam_DataYmax", r.yMax);
    query.bindValue(":Sam_IsMeanData", r.isMeanData);
    query.bindValue(":Sam_DataFileType", r.dataFileType);
    query.bindValue(":Sam_Note1", r.note1);
    query.bindValue(":Sam_Note2", r.note2);
    query.bindValue(":Sam_Note3", r.note3);
    query.bindValue(":Sam_GUIDs", r.guids);
    return query.exec() ? Insert::Stored : Insert::Failed;
}

// For a statement with a list of n values: 3 gives "(?, ?, ?)", and 0 gives "()".
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << "?";
    return "(" + marks.join(", ") + ")";
}

void warnInsertFailed()
{
    Prompt::warning(nullptr, QObject::tr("Warning"), QObject::tr("Data Inserted in Failure."));
}

} // namespace SampleTable
