/*
 * Reads the two JCAMP-DX forms that hold several spectra, LINK and NTUPLES, into spectra, with one
 * constructor for each. Both first collect the file header up to a marker record, then go on from
 * that same token, so each main loop handles the current token before it fetches the next. Tables
 * are cut and decoded by JcampDxReading, after which the axis is shifted and, for Hz, converted to
 * ppm. The budget is passed by value and reduced after each spectrum, so all tables of a file
 * share one allowance. Decoder messages gather in errorReport, closed by a line of underscores.
 */
#include "spectra/JcampDx.h"
#include "spectra/JcampDxReading.h"
#include "spectra/SpectrumWarnings.h"

using JcampDxReading::Values;

namespace {

QString orUnknown(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("Unknown") : value;
}

const QString kUnderline(56, QLatin1Char('_'));

} // namespace

// ---- LINK files: a link header, then blocks from "##TITLE" to "##END".

JcampDxFile::JcampDxFile(const QString& text, Link, JcampDxPointBudget budget)
{
    JcampDxTokenizer tokenizer(text);
    tokenizer.nextToken();
    if (normaliseLabel(tokenizer.label) != QLatin1String("##TITLE"))
        SpectrumWarnings::warning(QStringLiteral("Error Reading Source"));
    fileTitle = orUnknown(tokenizer.value);

    bool blockFound = false;
    while (tokenizer.hasMoreTokens()) {
        tokenizer.nextToken();
        const QString label = normaliseLabel(tokenizer.label);
        const QString& value = tokenizer.value;
        // The second ##TITLE opens the first block. The loop stops with the tokenizer still on it,
        // so the block loop below can read it as that block's title.
        if (label == QLatin1String("##TITLE")) {
            blockFound = true;
            break;
        }
        if (label == QLatin1String("##JCAMPDX"))
            fileJcampVersion = value;
        else if (label == QLatin1String("##ORIGIN"))
            fileOrigin = orUnknown(value);
        else if (label == QLatin1String("##OWNER"))
            fileOwner = orUnknown(value);
        else if (label == QLatin1String("##DATATYPE"))
            fileDataType = value;
        else
            headerLabels[label] = value;
    }
    if (!blockFound) {
        SpectrumWarnings::warning(QStringLiteral("Unable to Read Block Source"));
        return;
    }

    // One record serves every block: fields a block does not set keep the
    // previous block's values. The label map gathers all blocks' records.
    JcampDxSpectrum spectrum;
    QMap<QString, QString> labels;
    Values values;
    QString report;
    // True straight after a block's ##END. A second ##END with no record between them closes the
    // link itself.
    bool afterEnd = false;
    for (;;) {
        QString label = normaliseLabel(tokenizer.label);
        // A structure block holds no spectrum, so its records are passed over up to the next
        // ##TITLE. The continue then handles that title without fetching another token, which
        // would lose it.
        if (label == QLatin1String("##JCAMPCS")) {
            bool title = false;
            while (tokenizer.hasMoreTokens()) {
                tokenizer.nextToken();
                if (normaliseLabel(tokenizer.label) == QLatin1String("##TITLE")) {
                    title = true;
                    break;
                }
            }
            values.xUnitText.clear();
            values.yUnitText.clear();
            afterEnd = false;
            if (!title)
                break;
            continue;
        }
        // A block becomes a spectrum only here, once its records are all in: factors, limits and
        // units may come in any order around the table.
        if (label == QLatin1String("##END")) {
            if (afterEnd)
                break;
            afterEnd = true;
            if (values.dataText.isEmpty())
                SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set"));
            QVector<QPointF> points;
            const QString& form = spectrum.dataForm;
            if (form == QLatin1String("XYDATA")) {
                JcampDxReading::XYData data
                    = JcampDxReading::decodeXYData(values, "Error Reading Data Set: ##FIRSTX not found", budget);
                points = data.points;
                report += JcampDxReading::report(data, values, QStringLiteral("No Errors\n"), true);
                // Both the shift and the change to ppm need the observe frequency. The shift comes
                // first, because firstX and lastX are still in the table's own unit and would no
                // longer match scaled points.
                const bool given = JcampDx::given(values.observeFrequency);
                if (given && JcampDx::given(values.shift) && !fileDataType.toUpper().contains(QLatin1String("FID")))
                    applyShiftReference(points, values.referencePoint, values.firstX, values.lastX, values.shift,
                                        values.observeFrequency, values.shiftKind);
                if (given && values.xUnitText.trimmed().toUpper() == QLatin1String("HZ")) {
                    // Hz divided by the frequency in MHz gives ppm: 4000 Hz at 400 MHz lands at
                    // 10.
                    scalePoints(points, 1.0 / values.observeFrequency, 1.0);
                    spectrum.xUnits = QStringLiteral("PPM");
                    spectrum.ppmAxis = true;
                    spectrum.observeFrequency = values.observeFrequency;
                }
            } else if (form == QLatin1String("PEAKTABLE") || form == QLatin1String("XYPOINTS")) {
                // The factors count only as a pair. If either is missing, both axes are read
                // unscaled.
                const bool both = JcampDx::given(values.xFactor) && JcampDx::given(values.yFactor);
                points = readXYPairs(values.dataText, both ? values.xFactor : 1.0, both ? values.yFactor : 1.0);
                // Pairs declare no step, so the direction comes from the mean step between the
                // first and last point. Fewer than two points count as not increasing, which also
                // avoids dividing by zero.
                values.xIncreasing = points.size() > 1
                    && (points.last().x() - points.first().x()) / (points.size() - 1) > 0;
            } else if (form != QLatin1String("PEAKASSIGNMENTS")) {
                SpectrumWarnings::warning(QStringLiteral("Unable to read Block Source"));
            }
            // The points of every block are kept: each draws on what the blocks before left.
            budget.spend(points.size());
            if (form != QLatin1String("PEAKASSIGNMENTS")) {
                spectrum.labels = labels;
                spectrum.points = points;
                spectrum.xIncreasing = values.xIncreasing;
                spectrum.continuous = values.continuous;
            } else {
                spectrum.points.clear();
            }
            spectra.append(spectrum);
            // Factors, limits, units and table text start afresh, so a block that lacks one is
            // reported instead of being decoded with its neighbour's.
            values = Values();
        } else {
            afterEnd = false;
            // Records that handleRecord() does not claim are kept as labels. It also returns false
            // for the observe frequency, which is thus both used and kept.
            if (!JcampDxReading::handleRecord(label, tokenizer.value, tokenizer.lineNumber, true, spectrum, values))
                labels[label] = tokenizer.value;
        }
        if (!tokenizer.hasMoreTokens())
            break;
        tokenizer.nextToken();
    }
    errorReport = report + kUnderline;
}

// ---- NTUPLES files: a header, a table of variable lists, then pages.

namespace {

// Index of the first two "##SYMBOL" entries named in the variable list.
bool pickVariables(const QStringList& symbolList, const QString& variableList, int& bx, int& by)
{
    bx = by = -1;
    for (int i = 0; i < symbolList.size(); ++i) {
        // An empty entry has to be skipped, as contains() is true for an empty string and would
        // match any list.
        if (symbolList.at(i).isEmpty() || !variableList.contains(symbolList.at(i)))
            continue;
        if (bx < 0) {
            bx = i;
        } else {
            by = i;
            return true;
        }
    }
    return false;
}

} // namespace

JcampDxFile::JcampDxFile(const QString& text, NTuples, JcampDxPointBudget budget)
{
    JcampDxTokenizer tokenizer(text);
    QString title;
    QString report;
    // Holds the shift and frequency records of the file header; each table starts from a copy of
    // it.
    Values header;
    JcampDxSpectrum spectrum;

    bool ntuples = false;
    while (tokenizer.hasMoreTokens()) {
        tokenizer.nextToken();
        const QString label = normaliseLabel(tokenizer.label);
        const QString& value = tokenizer.value;
        if (label == QLatin1String("##TITLE")) {
            title = orUnknown(value);
            fileTitle = title;
        } else if (label == QLatin1String("##JCAMPDX")) {
            fileJcampVersion = value;
            // Only reported: reading goes on with the rest of the file.
            if (value.toDouble() >= 6) {
                report += QStringLiteral("JCAMP-DX 6 Source Type is Unsupported\n");
                SpectrumWarnings::warning(QStringLiteral("JCAMP-DX Source Type is Unsupported"));
            }
        } else if (label == QLatin1String("##ORIGIN")) {
            fileOrigin = orUnknown(value);
        } else if (label == QLatin1String("##OWNER")) {
            fileOwner = orUnknown(value);
        } else if (label == QLatin1String("##DATATYPE")) {
            fileDataType = value;
        } else if (label == QLatin1String("##LONGDATE")) {
            fileLongDate = value;
        } else if (label == QLatin1String("##DATE")) {
            fileDate = value;
        } else if (label == QLatin1String("##TIME")) {
            fileTime = value;
        } else if (label == QLatin1String("##PATHLENGTH")) {
            filePathLength = value;
        } else if (label == QLatin1String("##$OFFSET")) {
            JcampDxReading::readShiftRecord(value, 1, header);
        } else if (label == QLatin1String("##$REFERENCEPOINT")) {
            JcampDxReading::readShiftRecord(value, 2, header);
        } else if (label == QLatin1String("##.SHIFTREFERENCE")) {
            // Depends on ##DATATYPE having been read already; before that the type is empty and
            // the reference is passed over.
            if (fileDataType.toUpper().contains(QLatin1String("SPECTRUM")))
                JcampDxReading::readShiftReference(value, header);
        } else {
            if (label == QLatin1String("##.OBSERVEFREQUENCY"))
                header.observeFrequency = value.toDouble();
            headerLabels[label] = value;
            if (label == QLatin1String("##NTUPLES")) {
                ntuples = true;
                break;
            }
        }
    }
    // Without ##NTUPLES the loop above has used up every token, so no page is found below and the
    // constructor ends with no spectra.
    if (!ntuples)
        SpectrumWarnings::warning(QStringLiteral("Invalid NTuple Source"));

    // Each record is one row of a table whose columns are the variables: the same index in
    // ##SYMBOL, ##UNITS, ##FACTOR and the others means the same variable.
    QMap<QString, QStringList> variables;
    bool page = false;
    while (tokenizer.hasMoreTokens()) {
        tokenizer.nextToken();
        const QString label = normaliseLabel(tokenizer.label);
        if (label == QLatin1String("##PAGE")) {
            page = true;
            break;
        }
        QStringList list = tokenizer.value.split(QLatin1Char(','));
        for (QString& entry : list)
            entry = entry.trimmed();
        variables[label] = list;
    }
    if (!page) {
        SpectrumWarnings::warning(QStringLiteral("Error Reading NTuple Source"));
        errorReport = report + kUnderline;
        return;
    }

    const QStringList symbolList = variables.value(QStringLiteral("##SYMBOL"));
    QMap<QString, QString> pageLabels;
    QString pageValue;
    // Declared outside the loop because a peak table sets no factors: it is scaled with those of
    // the last XYDATA table, or with 1.0 if there was none.
    double xFactor = 1.0;
    double yFactor = 1.0;
    for (;;) {
        const QString label = normaliseLabel(tokenizer.label);
        if (label == QLatin1String("##ENDNTUPLES"))
            break;
        if (label == QLatin1String("##PAGE")) {
            pageValue = tokenizer.value;
            // Labels belong to one page. Several tables on the same page share them, and each
            // table makes its own spectrum.
            pageLabels.clear();
            if (!tokenizer.hasMoreTokens())
                break;
            tokenizer.nextToken();
            continue;
        }
        if (label != QLatin1String("##DATATABLE")) {
            pageLabels[label] = tokenizer.value;
            if (!tokenizer.hasMoreTokens())
                break;
            tokenizer.nextToken();
            continue;
        }

        const QString& value = tokenizer.value;
        // The first line describes the table. With no line break indexOf() gives -1, for which
        // left() returns the whole value.
        const QString description = value.left(value.indexOf(QLatin1Char('\n'))).trimmed();
        // Set for this page only: a later XYDATA page is read as such again.
        const bool peaks = description.indexOf(QLatin1String("PEAKS")) > 0;
        const int open = description.indexOf(QLatin1Char('('));
        const int close = description.lastIndexOf(QLatin1Char(')'));
        // Narrowed to the outer parentheses where they exist: (X++(R..R)), XYDATA becomes
        // (X++(R..R)). Otherwise the letters of the word XYDATA could match symbols such as Y or
        // A.
        QString variableList = description;
        if (open < 0 || close < 0)
            SpectrumWarnings::warning(QStringLiteral("Variable List not Found"));
        else if (close > open)
            variableList = description.mid(open, close - open + 1);
        int bx = -1;
        int by = -1;
        const bool pair = pickVariables(symbolList, variableList, bx, by);
        const QStringList units = variables.value(QStringLiteral("##UNITS"));
        const QStringList factors = variables.value(QStringLiteral("##FACTOR"));
        const QStringList firsts = variables.value(QStringLiteral("##FIRST"));
        const QStringList lasts = variables.value(QStringLiteral("##LAST"));
        const QStringList dims = variables.value(QStringLiteral("##VARDIM"));
        // Guards the at() calls below, which need valid indexes. A peak table needs only units; an
        // XYDATA table also needs both factors and the first, last and count of its x variable. A
        // table that fails is skipped and the next one is still read.
        bool complete = pair && bx < units.size() && by < units.size();
        if (complete && !peaks)
            complete = bx < factors.size() && by < factors.size() && bx < firsts.size() && bx < lasts.size()
                && bx < dims.size();
        if (!complete) {
            SpectrumWarnings::warning(QStringLiteral("Error Reading NTuple Page: ") + pageValue.trimmed());
            if (!tokenizer.hasMoreTokens())
                break;
            tokenizer.nextToken();
            continue;
        }

        spectrum.dataForm = peaks ? QStringLiteral("PEAKTABLE") : QStringLiteral("XYDATA");
        spectrum.continuous = !peaks;
        Values values = header;
        values.dataText = JcampDxReading::cutTable(value, false);
        values.dataLine = tokenizer.lineNumber;
        if (values.dataText.isEmpty())
            SpectrumWarnings::warning(QStringLiteral("Error Reading Data Set"));
        values.xUnitText = units.at(bx);
        values.yUnitText = units.at(by);
        QVector<QPointF> points;
        if (!peaks) {
            xFactor = values.xFactor = factors.at(bx).toDouble();
            yFactor = values.yFactor = factors.at(by).toDouble();
            values.lastX = lasts.at(bx).toDouble();
            values.firstX = firsts.at(bx).toDouble();
            values.pointCount = dims.at(bx).toInt();
            // The null text turns off the warnings for missing header records, since the values
            // come from the variable table just checked.
            JcampDxReading::XYData data = JcampDxReading::decodeXYData(values, nullptr, budget);
            points = data.points;
            report += JcampDxReading::report(data, values, QStringLiteral("No Errors\n"), false);
            const bool given = JcampDx::given(values.observeFrequency);
            if (given && JcampDx::given(values.shift) && fileDataType.toUpper().contains(QLatin1String("SPECTRUM")))
                applyShiftReference(points, values.referencePoint, values.firstX, values.lastX, values.shift,
                                    values.observeFrequency, values.shiftKind);
            // No trimming is needed here, as every entry was trimmed when the variable table was
            // split.
            if (given && values.xUnitText.toUpper() == QLatin1String("HZ")) {
                scalePoints(points, 1.0 / values.observeFrequency, 1.0);
                values.xUnitText = QStringLiteral("PPM");
                spectrum.ppmAxis = true;
                spectrum.observeFrequency = values.observeFrequency;
            }
        } else {
            points = readXYPairs(values.dataText, xFactor, yFactor);
        }
        spectrum.title = title + QStringLiteral(" : ") + pageValue;
        spectrum.jcampVersion = fileJcampVersion;
        spectrum.dataType = fileDataType;
        spectrum.origin = fileOrigin;
        spectrum.owner = fileOwner;
        spectrum.xUnits = values.xUnitText;
        spectrum.yUnits = values.yUnitText;
        spectrum.xFactor = xFactor;
        spectrum.yFactor = yFactor;
        // Header labels are inserted after the page's own and replace them where both have the
        // same key.
        QMap<QString, QString> labels = pageLabels;
        for (auto it = headerLabels.cbegin(); it != headerLabels.cend(); ++it)
            if (it.key() != QLatin1String("##TITLE") && it.key() != QLatin1String("##DATACLASS")
                && it.key() != QLatin1String("##NTUPLES"))
                labels.insert(it.key(), it.value());
        spectrum.labels = labels;
        spectrum.points = points;
        // Later pages get only what this one left, because its points stay in memory with the
        // spectrum.
        budget.spend(points.size());
        spectra.append(spectrum);
        if (!tokenizer.hasMoreTokens())
            break;
        tokenizer.nextToken();
    }
    errorReport = report + kUnderline;
}
