#pragma once
// Reading JCAMP-DX spectrum files: the records the readers fill, the
// tokenizer that cuts a file into labelled data records and the decoder of
// "(X++(Y..Y))" tables in plain and ASDF (SQZ, DIF, DUP) forms.
// The readers take the decoded text of the whole file; problems are reported
// through SpectrumWarnings and reading goes on with what could be read.

#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

// One spectrum with its header values. A value the file did not give holds
// JcampDx::notGiven; header texts are kept raw (leading blank, line feeds).
struct JcampDxSpectrum
{
    JcampDxSpectrum();

    QVector<double> yValues() const;

    QMap<QString, QString> labels;
    QVector<QPointF> points;
    bool xIncreasing = false;
    bool continuous = false;
    bool ppmAxis = false;
    QString title;
    QString jcampVersion;
    QString dataType;
    QString dataForm;
    QString origin;
    QString owner;
    QString longDate;
    QString date;
    QString time;
    QString pathLength;
    QString created;
    QString xUnits;
    QString yUnits;
    double xFactor;
    double yFactor;
    double observeFrequency;
};

namespace JcampDx {
// Stands for a value the file did not give.
constexpr double notGiven = 1.7976931348623157e308;
inline bool given(double value)
{
    return value != notGiven;
}
} // namespace JcampDx

// The points a whole file may be read as, shared by all its spectra: the
// blocks of a LINK file and the pages of an NTUPLES file draw on one budget,
// so that a file of many spectra costs no more than one spectrum of all
// their points, and every spectrum's points are kept.
class JcampDxPointBudget
{
public:
    // A quarter of availableBytes at the cost of a point on its way into a
    // matrix (its pair, its value, its row of the file and its cell, and a
    // growing list may take twice its size meanwhile).
    explicit JcampDxPointBudget(quint64 availableBytes);
    // The memory this process may still take, when a file's reading starts.
    static JcampDxPointBudget ofThisProcess();

    // Most points the table of this text may be read as now: its capacity
    // (JcampDxDecoder::capacity), what is left and what one list can hold.
    qint64 forTable(const QString& text) const;
    // A spectrum kept that many points.
    void spend(qint64 points);
    qint64 left() const { return m_left; }

private:
    qint64 m_left;
};

// What a simple file yields; also the first part of JcampDxFile.
class JcampDxBlock
{
public:
    JcampDxBlock();
    // Reads a simple file (one block, one spectrum).
    explicit JcampDxBlock(const QString& text, JcampDxPointBudget budget = JcampDxPointBudget::ofThisProcess());
    virtual ~JcampDxBlock() = default;

    // 1 LINK, 2 NTUPLES, 0 simple, -1 not recognised.
    int probe(const QString& text) const;
    static QString normaliseLabel(const QString& label);
    static QVector<QPointF> readXYPairs(const QString& text, double xFactor, double yFactor);
    static void scalePoints(QVector<QPointF>& points, double xScale, double yScale);
    static void applyShiftReference(QVector<QPointF>& points, int pointNumber, double& firstX, double& lastX,
                                    double& shift, double frequency, int kind);

    QStringList dataLabels;
    QStringList dataForms;
    QMap<QString, QString> headerLabels;
    QVector<JcampDxSpectrum> spectra;
    QString sourceNote;
    QString errorReport;
};

// A compound file: LINK blocks or NTUPLES pages, with the file's header.
class JcampDxFile : public JcampDxBlock
{
public:
    struct Link
    {
    };
    struct NTuples
    {
    };

    JcampDxFile() = default;
    JcampDxFile(const QString& text, Link, JcampDxPointBudget budget = JcampDxPointBudget::ofThisProcess());
    JcampDxFile(const QString& text, NTuples, JcampDxPointBudget budget = JcampDxPointBudget::ofThisProcess());

    QString fileTitle;
    QString fileJcampVersion;
    QString fileDataType;
    QString fileOrigin;
    QString fileOwner;
    QString fileLongDate;
    QString fileDate;
    QString fileTime;
    QString filePathLength;
};

// Cuts a text into records at every "##".
class JcampDxTokenizer
{
public:
    explicit JcampDxTokenizer(const QString& text);

    bool hasMoreTokens() const;
    void nextToken();

    QString label;
    QString value;
    int lineNumber = 0;
    QString text;
    QStringList records;
    int valueLineCount = 0;
};

// Decodes the lines of one "(X++(Y..Y))" table into points in rising x order
// (when the sign of deltaX matches the table); problems go to errorLog.
class JcampDxDecoder
{
public:
    JcampDxDecoder(const QString& text, double xFactor, double yFactor, double deltaX);

    QVector<QPointF> decode();

    QString text;
    double xFactor;
    double yFactor;
    bool xIncreasing;
    double deltaX;
    QString symbols;
    int position = 0;
    QString errorLog;
    int lineBase = 0;
    // DUP counts never take the table past this many points: a few bytes of
    // DUP could otherwise ask for billions. The readers set the declared count.
    int pointLimit;
    // Set when a DUP count would pass pointLimit: the table is refused and
    // decode() gives no points.
    bool refused = false;

    // Most points a table of this text may expand to: 256 for every
    // character that is not blank (a DUP run says that much in a few
    // characters; blanks say nothing).
    static int capacity(const QString& text);
    // Most points one table of this text is read as, given the bytes of
    // memory available (JcampDxPointBudget::forTable of a fresh budget).
    static qint64 pointBudget(const QString& text, quint64 availableBytes);

    // -1 unreadable, 0 compressed, 1 plain.
    int compressionMode() const;
    void decodePlain(QVector<QPointF>& points);
    void decodeDif(QVector<QPointF>& points);
    double readAbscissa(const QString& line);
    double readAffnValue(const QString& line);
    double readSqzDifValue(const QString& line);
    int readDupCount(const QString& line, QChar c);
    static int symbolDigit(QChar c);
    static int exponentEnd(const QString& text);
    static int firstOfAny(const QString& text, const QString& characters);

private:
    // The DUP repeats, or 0 with the table refused when they pass pointLimit;
    // the points are stored in reading order and reversed at the end for a
    // falling table.
    int dupRepeats(int count, int pointsSoFar, int lineNumber);
    int runEnd(const QString& line, int from, const QString& terminators) const;
};
