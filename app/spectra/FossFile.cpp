/*
 * Reads FOSS text exports in two ways, a short pass over the header and a full parse. Both load
 * the whole file through readLines, zero the five header numbers and hand "#" lines to
 * applyHeaderLine. The full parse is a small state machine: inSample tells whether a data line
 * opens a sample with its identifier or continues one, and xRead and yRead tell which table its
 * values join. The values land in flat arrays, so sample k (from 0) starts at k * xCount in xData
 * and at k * yCount in yData.
 */
#include "spectra/FossFile.h"

#include "spectra/LineEnds.h"
#include "spectra/SpectrumWarnings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>

namespace {

bool readLines(const QString& path, QList<QByteArray>& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = LineEnds::unified(file.readAll()).split('\n');
    // Trimming turns a line of blanks into an empty one, so a line that is not empty gives
    // tokens() at least one token, which takeFirst() in readFossFile relies on.
    for (QByteArray& line : lines)
        line = line.trimmed();
    return true;
}

// Applies the first key the header line names; YNAME only when asked.
void applyHeaderLine(const QByteArray& line, ReadFoss_Result& result, bool names)
{
    // Without a '=' lastIndexOf gives -1 and mid(0) takes the whole line; as a number that text
    // reads as 0, which readFossFile refuses for NX_VARIABLES.
    const QByteArray value = line.mid(line.lastIndexOf('=') + 1);
    if (line.contains("NX_VARIABLES"))
        result.xCount = value.trimmed().toInt();
    else if (line.contains("NY_VARIABLES"))
        result.yCount = value.trimmed().toInt();
    else if (line.contains("FIRST_WAVELENGTH"))
        result.xFirst = value.trimmed().toDouble();
    else if (line.contains("LAST_WAVELENGTH"))
        result.xLast = value.trimmed().toDouble();
    else if (line.contains("WAVELENGTH_INCREMENT"))
        result.xStep = value.trimmed().toDouble();
    else if (line.contains("YNAME") && names)
        result.yNames.append(QString::fromUtf8(value));
}

// Splits at runs of blanks and tabs, so columns padded for alignment give no empty tokens.
QList<QByteArray> tokens(const QByteArray& line)
{
    QList<QByteArray> list;
    int i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t'))
            ++i;
        const int start = i;
        while (i < line.size() && line.at(i) != ' ' && line.at(i) != '\t')
            ++i;
        if (i > start)
            list.append(line.mid(start, i - start));
    }
    return list;
}

// The sample number is the size of sampleNames: a name is appended before the values of its sample
// are checked, so the size is the one-based number of the sample being read.
void warnSample(const char* text, const QString& path, const ReadFoss_Result& result)
{
    SpectrumWarnings::warning(QCoreApplication::translate("FossFile", text)
                                  .arg(result.sampleNames.size())
                                  .arg(path)
                                  .arg(result.xCount)
                                  .arg(result.yCount));
}

} // namespace

namespace FossFile {

bool readFossFileDescriptionsInfo(const QString& path, ReadFoss_Result& result)
{
    QList<QByteArray> lines;
    if (!readLines(path, lines))
        return false;
    result.xCount = result.yCount = 0;
    result.xFirst = result.xLast = result.xStep = 0;
    for (const QByteArray& line : lines) {
        // The first line without '#' ends the pass, a blank line too.
        if (!line.contains('#'))
            break;
        applyHeaderLine(line, result, false);
    }
    return true;
}

bool readFossFile(const QString& path, ReadFoss_Result& result)
{
    QList<QByteArray> lines;
    if (!readLines(path, lines))
        return false;
    // Just the five numbers are reset. Names and values are appended to what result already holds,
    // so pass an empty result if the arrays are to match the counts.
    result.xCount = result.yCount = 0;
    result.xFirst = result.xLast = result.xStep = 0;
    int xRead = 0;
    int yRead = 0;
    bool inSample = false;
    static const char* const overfull = QT_TRANSLATE_NOOP(
        "FossFile", "Sample %1 of the file %2 holds more values than its header declares (%3 spectrum values, %4 responses).");
    static const char* const cutShort = QT_TRANSLATE_NOOP(
        "FossFile", "Sample %1 of the file %2 is cut short: its header declares %3 spectrum values and %4 responses.");
    static const char* const recounted = QT_TRANSLATE_NOOP(
        "FossFile", "After sample %1 the file %2 declares other counts (%3 spectrum values, %4 responses): all "
                    "samples of a file must have the same.");
    bool dataBegun = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.contains('#')) {
            // Kept to compare after the line is applied: a header line repeated between samples
            // passes as long as both counts stay the same.
            const int xCount = result.xCount, yCount = result.yCount;
            applyHeaderLine(line, result, true);
            // The values are read as one table of samples by these counts.
            if (dataBegun && (result.xCount != xCount || result.yCount != yCount)) {
                warnSample(recounted, path, result);
                return false;
            }
            continue;
        }
        // A file ending with a line feed ends with an empty line.
        if (line.isEmpty() && i == lines.size() - 1)
            break;
        // The negated comparisons also refuse NaN, which "<= 0" would let through. The test stands
        // before the skip of blank lines, so a blank line ahead of a complete header fails too,
        // unless it is the last line.
        if (result.xCount < 1 || result.yCount < 0 || !(result.xFirst > 0) || !(result.xLast > 0)
            || !(result.xStep > 0))
            return false;
        if (line.isEmpty())
            continue;
        dataBegun = true;
        QList<QByteArray> values = tokens(line);
        if (!inSample) {
            inSample = true;
            xRead = yRead = 0;
            result.sampleNames.append(path + QLatin1Char('_') + QString::fromUtf8(values.takeFirst()));
        }
        // With 3 spectrum values and 2 responses, "S1 0.1 0.2" leaves xRead at 2, "0.3" completes
        // the spectrum and "5 6" is read as responses. A line cannot hold the end of the spectrum
        // and the first responses together: the surplus counts as overfull.
        if (xRead < result.xCount) {
            if (values.size() > result.xCount - xRead) {
                warnSample(overfull, path, result);
                return false;
            }
            for (const QByteArray& v : values)
                result.xData.append(v.toDouble());
            xRead += values.size();
            if (xRead == result.xCount && result.yCount == 0)
                inSample = false;
            continue;
        }
        // Reached only with yCount above 0, because without responses the sample already ended
        // with its last spectrum value.
        if (values.size() > result.yCount - yRead) {
            warnSample(overfull, path, result);
            return false;
        }
        for (const QByteArray& v : values)
            result.yData.append(v.toDouble());
        yRead += values.size();
        if (yRead == result.yCount)
            inSample = false;
    }
    if (inSample) {
        warnSample(cutShort, path, result);
        return false;
    }
    return true;
}

} // namespace FossFile
