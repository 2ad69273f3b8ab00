#pragma once
// What the three JCAMP-DX readers share for one spectrum: the values kept
// while its records are read, cutting a data table out of its record, and
// decoding an XYDATA table with its report.

#include "spectra/JcampDx.h"

namespace JcampDxReading {

struct Values
{
    double xFactor = JcampDx::notGiven;
    double yFactor = JcampDx::notGiven;
    double firstX = JcampDx::notGiven;
    double lastX = JcampDx::notGiven;
    int pointCount = -1;
    int shiftKind = -1;
    int referencePoint = -1;
    double shift = JcampDx::notGiven;
    double observeFrequency = JcampDx::notGiven;
    QString xUnitText;
    QString yUnitText;
    QString dataText;
    int dataLine = 0;
    bool xIncreasing = true;
    bool continuous = true;
};

// The table of a data record: its form line dropped, then every line up to
// the first that starts a table ("(" for peak assignments, else a number).
QString cutTable(const QString& value, bool assignments);

// "##.SHIFTREFERENCE=(INTERNAL, TMS, 1, 2.50)": point number and shift.
void readShiftReference(const QString& value, Values& values);
// "##$OFFSET" (kind 1) and "##$REFERENCEPOINT" (kind 2); a
// "##.SHIFTREFERENCE" (kind 0) is never replaced by them.
void readShiftRecord(const QString& value, int kind, Values& values);

// Handles a header or data record common to the simple and LINK readers.
// False for a label it does not know (the caller keeps it in a label map).
bool handleRecord(const QString& label, const QString& value, int lineNumber, bool link,
                  JcampDxSpectrum& spectrum, Values& values);

struct XYData
{
    QVector<QPointF> points;
    QString log;
    double deltaX = 0;
};

// Decodes the XYDATA table of values. missingFirstX names the warning for a
// missing FIRSTX; null shows no warnings. Missing factors count as 1; without
// first and last x and a point count of 2 or more nothing is decoded, nor
// when the declared count is more than the file's budget has left.
XYData decodeXYData(Values& values, const char* missingFirstX, const JcampDxPointBudget& budget);

// "clean" when the decoder logged nothing, else the log and four summary
// lines; "Found" x values by direction (simple, LINK) or by vector index.
QString report(const XYData& data, const Values& values, const QString& clean, bool byDirection);

} // namespace JcampDxReading
