/*
 * Handles the steps that JCAMP-DX readers share: sorting header records into a spectrum and a
 * Values record, cutting the number table out of its record, decoding it and reporting on the
 * result. handleRecord() fills Values one record at a time, and decodeXYData() may run only once
 * they are all in, because it derives the step from firstX, lastX and pointCount. It also writes
 * the direction back into Values, where report() needs it to match header limits with points.
 */
#include "spectra/JcampDxReading.h"

#include "spectra/SpectrumWarnings.h"

namespace JcampDxReading {

namespace {

// Assignment tables open with a parenthesis, number tables with a digit, sign or decimal point.
// Lines that begin otherwise are taken for remarks ahead of the table.
bool startsTable(QChar c, bool assignments)
{
    if (assignments)
        return c == QLatin1Char('(');
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString withDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

// The first line holds the variable list and is always dropped. From (X++(Y..Y)), a remark line
// and 100 5 6 on three lines, only 100 5 6 is returned. The result is empty if there is no line
// break or no line that starts a table.
QString cutTable(const QString& value, bool assignments)
{
    int from = value.indexOf(QLatin1Char('\n'));
    if (from < 0)
        return QString();
    ++from;
    // Skips whole runs of lines at once: every line before the first
    // non-blank character shares that character's verdict.
    while (from < value.size()) {
        // isSpace() accepts line breaks too, so p can run over many blank lines in one go.
        int p = from;
        while (p < value.size() && value.at(p).isSpace())
            ++p;
        if (p >= value.size())
            return QString();
        if (startsTable(value.at(p), assignments))
            return value.mid(from);
        const int feed = value.indexOf(QLatin1Char('\n'), p);
        if (feed < 0)
            return QString();
        from = feed + 1;
    }
    return QString();
}

// Of the four fields only the last two are used: (INTERNAL, CDCl3, 1, 7.26) gives reference point
// 1 and shift 7.26. With any other number of fields the values stay as they were.
void readShiftReference(const QString& value, Values& values)
{
    const QStringList pieces = value.split(QLatin1Char(','));
    if (pieces.size() != 4)
        return;
    // The list is written in parentheses: the last field ends with ")".
    auto field = [](QString text) {
        return text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
    };
    // Point numbers count from 1, so zero, a negative number or text that is no number becomes 1.
    values.referencePoint = std::max(1, field(pieces.at(2)).toInt());
    values.shift = field(pieces.at(3)).toDouble();
    values.shiftKind = 0;
}

void readShiftRecord(const QString& value, int kind, Values& values)
{
    // Kind 0 marks a shift from ##.SHIFTREFERENCE, which wins whichever record comes first.
    // Between the other two kinds the later record wins.
    if (values.shiftKind == 0)
        return;
    values.shift = value.toDouble();
    values.referencePoint = 1;
    values.shiftKind = kind;
}

// Returns true when the record has been dealt with, even if its value was ignored; on false the
// caller may keep it as a label. With link set, an empty version or owner stays empty instead of
// getting a default.
bool handleRecord(const QString& label, const QString& value, int lineNumber, bool link,
                  JcampDxSpectrum& spectrum, Values& values)
{
    static const QString unknown = QStringLiteral("Unknown");
    static const QString arbitrary = QStringLiteral("Arbitrary Units");
    if (label == QLatin1String("##TITLE")) {
        spectrum.title = withDefault(value, unknown);
    } else if (label == QLatin1String("##JCAMPDX")) {
        spectrum.jcampVersion = link ? value : withDefault(value, QStringLiteral("5.01"));
    } else if (label == QLatin1String("##ORIGIN")) {
        spectrum.origin = withDefault(value, unknown);
    } else if (label == QLatin1String("##OWNER")) {
        spectrum.owner = link ? value : withDefault(value, unknown);
    } else if (label == QLatin1String("##LONGDATE")) {
        spectrum.longDate = value;
    } else if (label == QLatin1String("##DATE")) {
        spectrum.date = value;
    } else if (label == QLatin1String("##TIME")) {
        spectrum.time = value;
    } else if (label == QLatin1String("##PATHLENGTH")) {
        spectrum.pathLength = value;
    } else if (label == QLatin1String("##DATATYPE")) {
        spectrum.dataType = value;
    } else if (label == QLatin1String("##XLABEL")) {
        values.xUnitText = value;
        spectrum.xUnits = value;
    } else if (label == QLatin1String("##XUNITS")) {
        // A label outranks units in either order: ##XLABEL overwrites the text, while ##XUNITS
        // fills it only when still empty. The y axis follows the same rule.
        if (values.xUnitText.isEmpty()) {
            values.xUnitText = withDefault(value, arbitrary);
            spectrum.xUnits = values.xUnitText;
        }
    } else if (label == QLatin1String("##YLABEL")) {
        values.yUnitText = value;
        spectrum.yUnits = value;
    } else if (label == QLatin1String("##YUNITS")) {
        if (values.yUnitText.isEmpty()) {
            values.yUnitText = withDefault(value, arbitrary);
            spectrum.yUnits = values.yUnitText;
        }
    } else if (label == QLatin1String("##XFACTOR")) {
        values.xFactor = spectrum.xFactor = value.toDouble();
    } else if (label == QLatin1String("##YFACTOR")) {
        values.yFactor = spectrum.yFactor = value.toDouble();
    } else if (label == QLatin1String("##FIRSTX")) {
        values.firstX = value.toDouble();
    } else if (label == QLatin1String("##LASTX")) {
        values.lastX = value.toDouble();
    } else if (label == QLatin1String("##MINX") || label == QLatin1String("##MINY")
               || label == QLatin1String("##MAXX") || label == QLatin1String("##MAXY")
               || label == QLatin1String("##FIRSTY") || label == QLatin1String("##DELTAX")
               || label == QLatin1String("##DATACLASS")) {
        // Derived values: the table itself is read.
    } else if (label == QLatin1String("##NPOINTS")) {
        values.pointCount = value.toInt();
    } else if (label == QLatin1String("##$OFFSET")) {
        readShiftRecord(value, 1, values);
    } else if (label == QLatin1String("##$REFERENCEPOINT")) {
        readShiftRecord(value, 2, values);
    } else if (label == QLatin1String("##.SHIFTREFERENCE")) {
        // Looks at the data type read so far, so ##DATATYPE has to come before this record.
        if (spectrum.dataType.toUpper().contains(QLatin1String("SPECTRUM")))
            readShiftReference(value, values);
    } else if (label == QLatin1String("##.OBSERVEFREQUENCY")) {
        values.observeFrequency = value.toDouble();
        // The frequency is stored and still reported as unclaimed, so that it also appears among
        // the labels.
        return false;
    } else if (label == QLatin1String("##XYDATA") || label == QLatin1String("##XYPOINTS")
               || label == QLatin1String("##PEAKTABLE") || label == QLatin1String("##DATATABLE")
               || label == QLatin1String("##PEAKASSIGNMENTS")) {
        if (label == QLatin1String("##PEAKASSIGNMENTS")) {
            spectrum.dataForm = QStringLiteral("PEAKASSIGNMENTS");
        } else if (label == QLatin1String("##PEAKTABLE")) {
            spectrum.dataForm = QStringLiteral("PEAKTABLE");
            values.continuous = false;
        } else if (label == QLatin1String("##XYDATA")) {
            spectrum.dataForm = QStringLiteral("XYDATA");
        } else if (label == QLatin1String("##XYPOINTS")) {
            spectrum.dataForm = QStringLiteral("XYPOINTS");
        }
        // Must follow the choice of dataForm, which decides what character a table line may start
        // with.
        values.dataText = cutTable(value, spectrum.dataForm == QLatin1String("PEAKASSIGNMENTS"));
        values.dataLine = lineNumber;
    } else {
        return false;
    }
    return true;
}

// A null missingFirstX silences all the warnings on missing records, not just the one for firstX.
// Missing factors fall back to 1.0, whereas missing limits or a count below 2 give an empty
// result.
XYData decodeXYData(Values& values, const char* missingFirstX, const JcampDxPointBudget& budget)
{
    if (missingFirstX) {
        if (!JcampDx::given(values.xFactor))
            SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set: ##XFACTOR not found"));
        if (!JcampDx::given(values.yFactor))
            SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set: ##YFACTOR not found"));
        if (!JcampDx::given(values.firstX))
            SpectrumWarnings::warning(QLatin1String(missingFirstX));
        if (!JcampDx::given(values.lastX))
            SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set: ##LASTX not found"));
        if (values.pointCount == -1)
            SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set: ##NPOINTS not found"));
    }
    XYData data;
    if (!JcampDx::given(values.firstX) || !JcampDx::given(values.lastX) || values.pointCount < 2)
        return data;
    const double xFactor = JcampDx::given(values.xFactor) ? values.xFactor : 1.0;
    const double yFactor = JcampDx::given(values.yFactor) ? values.yFactor : 1.0;
    // N points span N - 1 steps: 400 to 4000 with 1801 points gives 3600 / 1800 = 2. The check
    // above keeps the divisor from being zero.
    data.deltaX = (values.lastX - values.firstX) / (values.pointCount - 1);
    values.xIncreasing = data.deltaX > 0;
    // The declared count bounds the DUP expansion; a count the table's text
    // could not hold even then is no spectrum's, and one the memory left to
    // the file cannot hold is refused before any point is made.
    const qint64 most = budget.forTable(values.dataText);
    if (values.pointCount > most) {
        data.log = QStringLiteral("Declared Points Exceed What the Data Table Can Hold! ##NPOINTS=%1\n")
                       .arg(values.pointCount);
        SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set: ##NPOINTS=%1 is more than its data table "
                                                 "can hold in the memory available (at most %2 points); the "
                                                 "spectrum is not read.")
                                      .arg(values.pointCount)
                                      .arg(most));
        return data;
    }
    JcampDxDecoder decoder(values.dataText, xFactor, yFactor, data.deltaX);
    decoder.lineBase = values.dataLine;
    // Replaces the limit the decoder took from its text, so DUP runs cannot go past the declared
    // count.
    decoder.pointLimit = values.pointCount;
    data.points = decoder.decode();
    data.log = decoder.errorLog;
    // No points without a refusal means the text was not in a form the decoder reads, so it is
    // tried as X,Y pairs. A refused table must not get this second try.
    if (data.points.isEmpty() && !decoder.refused)
        data.points = JcampDxBlock::readXYPairs(values.dataText, xFactor, yFactor);
    return data;
}

// Returns the clean text if nothing was logged, otherwise the log followed by header values beside
// the ones found. A refused table has no points and shows none for both ends.
QString report(const XYData& data, const Values& values, const QString& clean, bool byDirection)
{
    if (data.log.isEmpty())
        return clean;
    const QVector<QPointF>& p = data.points;
    auto foundX = [&p](bool first) {
        if (p.isEmpty())
            return QStringLiteral("none");
        return number(first ? p.first().x() : p.last().x());
    };
    // The decoder returns points in rising x, so a falling table running from 4000 to 400 has its
    // firstX at the last point. Without byDirection the first point is always compared with
    // firstX.
    const bool firstAtZero = !byDirection || values.xIncreasing;
    QString r = data.log + QLatin1Char('\n');
    r += QStringLiteral("firstX: ") + number(values.firstX) + QStringLiteral(" Found ") + foundX(firstAtZero)
        + QLatin1Char('\n');
    r += QStringLiteral("lastX from Header ") + number(values.lastX) + QStringLiteral(" Found ")
        + foundX(!firstAtZero) + QLatin1Char('\n');
    r += QStringLiteral("deltaX from Header ") + number(data.deltaX) + QLatin1Char('\n');
    r += QStringLiteral("Number of points in Header ") + QString::number(values.pointCount)
        + QStringLiteral(" Found ") + QString::number(p.size()) + QLatin1Char('\n');
    return r;
}

} // namespace JcampDxReading
