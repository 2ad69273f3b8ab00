/*
 * Turns the text of a simple JCAMP-DX file into one spectrum and offers the helpers for labels,
 * pairs and axis shifts. The text constructor walks the tokenizer's records and offers each to
 * handleRecord, which fills the spectrum and a Values record; what it does not take is kept as a
 * label. The data form then chooses the reader: decodeXYData for XYDATA, readXYPairs for PEAKTABLE
 * and XYPOINTS. Problems give warnings and do not stop the reading, so spectra receives one entry
 * even when no points could be read.
 */
#include "spectra/JcampDx.h"
#include "spectra/JcampDxReading.h"
#include "spectra/SpectrumWarnings.h"

#include <QDateTime>
#include <QRegularExpression>

using JcampDxReading::Values;

// The texts start with usable defaults, but the factors and the frequency start as notGiven,
// because 0 or 1 could not be told from a value the file states.
JcampDxSpectrum::JcampDxSpectrum()
    : jcampVersion(QStringLiteral("5.01"))
    , owner(QStringLiteral("PUBLIC DOMAIN"))
    , created(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss")))
    , xUnits(QStringLiteral("Arbitrary Units"))
    , yUnits(QStringLiteral("Arbitrary Units"))
    , xFactor(JcampDx::notGiven)
    , yFactor(JcampDx::notGiven)
    , observeFrequency(JcampDx::notGiven)
{
}

QVector<double> JcampDxSpectrum::yValues() const
{
    QVector<double> y;
    y.reserve(points.size());
    for (const QPointF& p : points)
        y.append(p.y());
    return y;
}

JcampDxBlock::JcampDxBlock()
    : dataLabels{QStringLiteral("##XYDATA"), QStringLiteral("##XYPOINTS"), QStringLiteral("##PEAKTABLE"),
                 QStringLiteral("##DATATABLE"), QStringLiteral("##PEAKASSIGNMENTS")}
    , dataForms{QStringLiteral("PEAKTABLE"), QStringLiteral("XYDATA"), QStringLiteral("XYPOINTS"),
                QStringLiteral("(XY..XY)"), QStringLiteral("(X++(Y..Y))"), QStringLiteral("(XY..XY)")}
{
}

// The first line that decides wins, so a LINK or NTUPLES line counts only if it stands before the
// first data label.
int JcampDxBlock::probe(const QString& text) const
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (text.isEmpty())
        return -1;
    static const QRegularExpression dropped(QStringLiteral("[/\\\\\\-_ ]"));
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("##")) || !line.contains(QLatin1Char('=')))
            continue;
        // Spelling variants fall together here: "##Data-Type = Link" becomes "##DATATYPE=LINK".
        // The value has to match whole, up to a second '='.
        const QStringList parts = QString(line).remove(dropped).trimmed().toUpper().split(QLatin1Char('='));
        const QString label = parts.at(0);
        const QString value = parts.value(1);
        if (label == QLatin1String("##DATATYPE") && value == QLatin1String("LINK"))
            return 1;
        if (label == QLatin1String("##DATACLASS") && value == QLatin1String("NTUPLES"))
            return 2;
        if (dataLabels.contains(label))
            return 0;
    }
    return -1;
}

// Drops the same separators as probe but keeps the letter case, so "##XY-DATA" becomes "##XYDATA"
// while "##end" stays as it is.
QString JcampDxBlock::normaliseLabel(const QString& label)
{
    QString normal;
    normal.reserve(label.size());
    for (const QChar c : label)
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QLatin1Char('-') && c != QLatin1Char('_')
            && c != QLatin1Char(' '))
            normal.append(c);
    return normal;
}

// Line ends count as separators like any other, so a pair may run over two lines. "1,2; 3,4 5"
// gives (1,2) and (3,4), and the odd 5 is dropped. A piece that is not a number reads as 0.
QVector<QPointF> JcampDxBlock::readXYPairs(const QString& text, double xFactor, double yFactor)
{
    static const QRegularExpression separators(QStringLiteral("[\t\n\r, ;]"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    QVector<QPointF> points;
    points.reserve(pieces.size() / 2);
    for (int i = 0; i + 1 < pieces.size(); i += 2)
        points.append(QPointF(pieces.at(i).toDouble() * xFactor, pieces.at(i + 1).toDouble() * yFactor));
    return points;
}

void JcampDxBlock::scalePoints(QVector<QPointF>& points, double xScale, double yScale)
{
    if (xScale == 1.0 && yScale == 1.0)
        return;
    for (QPointF& p : points)
        p = QPointF(p.x() * xScale, p.y() * yScale);
}

// Moves the x axis so that a reference position gets its stated shift. With kind 1, firstX 1000,
// shift 2 and frequency 100 the offset is 1000 - 200 = 800, and firstX becomes 200. On return
// shift holds the offset that was subtracted, not the reference, so a second call would start from
// another value. An unknown kind or a point number out of range changes nothing.
void JcampDxBlock::applyShiftReference(QVector<QPointF>& points, int pointNumber, double& firstX, double& lastX,
                                       double& shift, double frequency, int kind)
{
    if (pointNumber > points.size() || pointNumber < 0)
        return;
    double offset = 0;
    if (kind == 0) {
        if (pointNumber < 1)
            return;
        // Counts from the end of the list, 1 being the last point. The checks above keep the index
        // between 0 and size - 1, and an empty list has returned already.
        offset = points.at(points.size() - pointNumber).x() - shift * frequency;
    } else if (kind == 1) {
        offset = firstX - shift * frequency;
    } else if (kind == 2) {
        offset = lastX + shift;
    } else {
        return;
    }
    for (QPointF& p : points)
        p.setX(p.x() - offset);
    firstX -= offset;
    lastX -= offset;
    shift = offset;
}

JcampDxBlock::JcampDxBlock(const QString& text, JcampDxPointBudget budget)
    : JcampDxBlock()
{
    JcampDxSpectrum spectrum;
    QMap<QString, QString> labels;
    Values values;
    JcampDxTokenizer tokenizer(text);
    bool ended = false;
    while (tokenizer.hasMoreTokens()) {
        tokenizer.nextToken();
        const QString label = normaliseLabel(tokenizer.label);
        if (label == QLatin1String("##END")) {
            ended = true;
            break;
        }
        // A label that occurs twice keeps its last value.
        if (!JcampDxReading::handleRecord(label, tokenizer.value, tokenizer.lineNumber, false, spectrum, values))
            labels[label] = tokenizer.value;
    }
    if (!ended)
        SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set"));
    if (values.dataText.isEmpty())
        SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set"));

    QVector<QPointF> points;
    const QString& form = spectrum.dataForm;
    // Peak assignments are kept for their header values; no points are read from them.
    if (form == QLatin1String("PEAKASSIGNMENTS")) {
        spectra.append(spectrum);
        return;
    }
    if (form == QLatin1String("XYDATA")) {
        JcampDxReading::XYData data
            = JcampDxReading::decodeXYData(values, "Error Reading Data Set: ##FIRST not found", budget);
        points = data.points;
        errorReport = JcampDxReading::report(data, values, QStringLiteral("No Errors detected \n"), true)
            + QString(56, QLatin1Char('_'));
        const bool given = JcampDx::given(values.observeFrequency);
        // The shift comes before the division by the frequency below, because its offset is worked
        // out as shift * frequency, in the units the points still have here.
        if (given && JcampDx::given(values.shift) && spectrum.dataType.toUpper().contains(QLatin1String("SPECTRUM")))
            applyShiftReference(points, values.referencePoint, values.firstX, values.lastX, values.shift,
                                values.observeFrequency, values.shiftKind);
        if (given) {
            // Hertz divided by megahertz gives ppm: 800 Hz at 400 MHz becomes 2.
            if (values.xUnitText.trimmed().toUpper() == QLatin1String("HZ"))
                scalePoints(points, 1.0 / values.observeFrequency, 1.0);
            spectrum.xUnits = QStringLiteral("PPM");
            spectrum.observeFrequency = values.observeFrequency;
            spectrum.ppmAxis = true;
        }
    } else if (form == QLatin1String("PEAKTABLE") || form == QLatin1String("XYPOINTS")) {
        // A factor that was not given holds a number near the largest double and would ruin the
        // values, so the factors apply only as a pair; one alone is ignored.
        const bool both = JcampDx::given(values.xFactor) && JcampDx::given(values.yFactor);
        points = readXYPairs(values.dataText, both ? values.xFactor : 1.0, both ? values.yFactor : 1.0);
    } else {
        SpectrumWarnings::warning(QStringLiteral("Unable to read Simple Source"));
    }
    spectrum.labels = labels;
    spectrum.points = points;
    spectrum.xIncreasing = values.xIncreasing;
    spectrum.continuous = values.continuous;
    spectra.append(spectrum);
}
