/*
 * Checks the JCAMP-DX reader from the bottom up: the tokenizer cuts text into records, the decoder
 * turns a data table into points, JcampDxBlock reads one block, and JcampDxFile reads LINK and
 * NTUPLES sources into several spectra. Blocks and files do their reading in the constructor, so a
 * SpectrumWarningRecorder has to exist before them to catch their warnings. Header values are
 * compared raw, with their leading blank and trailing line breaks, whereas units set by the reader
 * itself, such as "PPM", have neither.
 */
#include "SpectrumTestSupport.h"

#include "spectra/JcampDx.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance is absolute and applies to x and y alike. The size is asserted first because the
// loop indexes both vectors; a failure there leaves this helper but not the calling test.
void expectPoints(const QVector<QPointF>& actual, const QVector<QPointF>& expected, double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), tolerance) << "point " << i;
    }
}

// The log is read after decode(), which fills it, and replaces what the caller's string held, so
// one string can serve several calls in a row.
QVector<QPointF> decoded(const QString& table, double xFactor, double yFactor, double deltaX,
                         QString* log = nullptr)
{
    JcampDxDecoder decoder(table, xFactor, yFactor, deltaX);
    const QVector<QPointF> points = decoder.decode();
    if (log)
        *log = decoder.errorLog;
    return points;
}

// Closes the error report of a block and of a file. A file's report has it once, after the lines
// of all its spectra.
const QString kUnderline(56, QLatin1Char('_'));

} // namespace

TEST(JcampDxTokenizer, CutsRecordsAndDropsComments)
{
    JcampDxTokenizer t(QStringLiteral("##TITLE= Sample 1\n$$ a comment\n##OWNER= lab $$ note\n##NOVALUE\n"
                                      "##A=x $$ ##B=y\n"));
    t.nextToken();
    EXPECT_EQ(t.label, QStringLiteral("##TITLE"));
    EXPECT_EQ(t.value, QStringLiteral(" Sample 1\n\n"));
    // The value has two line breaks but the count is 3: the dropped comment line still counts, so
    // that line numbers in later messages keep pace with the text.
    EXPECT_EQ(t.valueLineCount, 3);
    EXPECT_EQ(t.lineNumber, 0);
    t.nextToken();
    EXPECT_EQ(t.label, QStringLiteral("##OWNER"));
    EXPECT_EQ(t.value, QStringLiteral("lab \n\n"));
    // The 0 of the TITLE record plus its three lines.
    EXPECT_EQ(t.lineNumber, 3);
    t.nextToken();
    // A record without "=" yields an empty label and value and leaves lineNumber where it was, yet
    // it uses up one nextToken() call.
    EXPECT_TRUE(t.label.isEmpty());
    EXPECT_TRUE(t.value.isEmpty());
    EXPECT_EQ(t.lineNumber, 3);
    // "##" inside a comment still opens a record.
    t.nextToken();
    EXPECT_EQ(t.label, QStringLiteral("##A"));
    EXPECT_EQ(t.value, QStringLiteral("x \n"));
    t.nextToken();
    EXPECT_EQ(t.label, QStringLiteral("##B"));
    EXPECT_FALSE(t.hasMoreTokens());
}

// The probe answers 1 for LINK, 0 for a single data table, 2 for NTUPLES and -1 when no record
// tells, which includes empty text.
TEST(JcampDxBlock, ProbeAndLabelNormalisation)
{
    const JcampDxBlock block;
    EXPECT_EQ(block.probe(QStringLiteral("##TITLE=a\n##Data Type= link\n##XYDATA=(X++(Y..Y))\n")), 1);
    // The first record that decides wins: the data table comes before the LINK data type, so the
    // answer is 0.
    EXPECT_EQ(block.probe(QStringLiteral("##TITLE=a\n##XYDATA=(X++(Y..Y))\n##DATATYPE=LINK\n")), 0);
    EXPECT_EQ(block.probe(QStringLiteral("##DATA CLASS= NTUPLES\n")), 2);
    EXPECT_EQ(block.probe(QStringLiteral("no records here")), -1);
    EXPECT_EQ(block.probe(QString()), -1);
    EXPECT_EQ(JcampDxBlock::normaliseLabel(QStringLiteral("##DATA_TYPE/x\\y-z")), QStringLiteral("##DATATYPExyz"));
    // Separators are dropped but the case is kept, so normalising alone does not make "##Data
    // Type" equal to "##DATATYPE"; the probe above accepts both.
    EXPECT_EQ(JcampDxBlock::normaliseLabel(QStringLiteral("##Title")), QStringLiteral("##Title"));
}

TEST(JcampDxDecoder, PlainAndCompressedLines)
{
    // In the packed forms a letter carries the sign and first digit of a number. "100A5nT" starts
    // at 15 (A is 1), n is a difference of -5 giving 10, and T, a DUP of 2, repeats that
    // difference once more for 5. After a plain value a DUP repeats the value itself: "5 U" makes
    // three points of 5, the original included. A "?" makes no point but still takes an x step, so
    // the 3 after it lands at 102.
    const struct {
        const char* table;
        double yFactor;
        double deltaX;
        // Expected in rising x even where deltaX is negative: 4000, 3999, 3998 comes out as 3998,
        // 3999, 4000.
        QVector<QPointF> points;
    } cases[] = {
        {"4000 10 20 30", 2, -1, {{3998, 60}, {3999, 40}, {4000, 20}}},
        {"100 5 U", 1, 1, {{100, 5}, {101, 5}, {102, 5}}},
        {"100@J2J2", 1, 1, {{100, 0}, {101, 12}, {102, 24}}},
        {"100A5nT", 1, 1, {{100, 15}, {101, 10}, {102, 5}}},
        {"100j45A2.5", 1, 1, {{100, -145}, {101, 12.5}}},
        {"1.5E+03A12", 1, 1, {{1500, 112}}},
        {"-1.5E-3 7", 1, 1, {{-0.0015, 7}}},
        {"100 1 ? 3", 1, 1, {{100, 1}, {102, 3}}},
        {"100A?C", 1, 1, {{100, 1}, {102, 3}}},
        {"100+5-2+7", 1, 1, {{100, 5}, {101, -2}, {102, 7}}},
        {"100,1,2", 1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        expectPoints(decoded(QString::fromLatin1(c.table), 1, c.yFactor, c.deltaX), c.points);
    }
    JcampDxDecoder dup(QStringLiteral("1 S3"), 1, 1, 1);
    // The position must be the index of the DUP letter itself. S stands for 1 and the digit after
    // it is appended, which gives 13 and not 1 or 3.
    dup.position = 2;
    EXPECT_EQ(dup.readDupCount(QStringLiteral("1 S3"), QLatin1Char('S')), 13);
}

TEST(JcampDxDecoder, CheckpointsAndSymbolsAreReported)
{
    QString log;
    // A second line opening at the last x replaces that point; 29 is more
    // than 40 % away from 20.
    expectPoints(decoded(QStringLiteral("100A5N\n101B9J"), 1, 1, 1, &log), {{100, 15}, {101, 29}, {102, 30}});
    // The new y comes first, then the one it replaces. The gap is 9, and 40 % of 20 is 8.
    EXPECT_EQ(log, QStringLiteral("Y Checkpoint Error! Line 2 29 20\n"));
    // One step on from 101 would be 102, so 102.5 is reported together with the last x, 101. The
    // point is kept at the x the line states.
    expectPoints(decoded(QStringLiteral("100 1 2\n102.5 3"), 1, 1, 1, &log), {{100, 1}, {101, 2}, {102.5, 3}});
    EXPECT_EQ(log, QStringLiteral("X Checkpoint Error! Line 2 102.5 101\n"));
    decoded(QStringLiteral("100 1 ? 3"), 1, 1, 1, &log);
    EXPECT_EQ(log, QStringLiteral("Invalid Data Symbol Found! Line 1\n"));
    // The line counter starts from the reader's line base.
    JcampDxDecoder based(QStringLiteral("100A1?"), 1, 1, 1);
    // Has to be set before decode(), which writes the line numbers into the log.
    based.lineBase = 14;
    based.decode();
    EXPECT_EQ(based.errorLog, QStringLiteral("Invalid Data Symbol Found! Line 15\n"));
}

// A DUP that would carry the table past the declared points refuses the
// table instead of growing it; up to the declared count it expands in full.
TEST(JcampDxDecoder, DupCountsBeyondTheDeclaredPointsRefuseTheTable)
{
    const struct {
        const char* table;
        // A positive value is put in pointLimit; a negative one leaves the decoder's own limit in
        // force.
        int limit;
        int points;  // -1: refused
    } cases[] = {
        {"100 5 U", 3, 3},              // plain: 5 three times
        {"100 5 U", 2, -1},
        {"100 5 s99999999", 10, -1},
        {"100A1JT\n103A2", 4, 4},       // DIF 1, 2, the DUP's 3, then a line of its own
        {"100A1JT\n103A2", 2, -1},
        {"100A1Js99999999", -2, -1},    // no declared count: 256 a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        JcampDxDecoder decoder(QString::fromLatin1(c.table), 1, 1, 1);
        // In the last case the limit comes from the table's fifteen characters, a few thousand
        // points at 256 each, while s99999999 asks for 999,999,999 (s is 9).
        if (c.limit > 0)
            decoder.pointLimit = c.limit;
        const QVector<QPointF> points = decoder.decode();
        EXPECT_EQ(decoder.refused, c.points < 0);
        // A refused table gives no points at all, not even those decoded before the DUP.
        EXPECT_EQ(points.size(), std::max(c.points, 0));
        EXPECT_EQ(decoder.errorLog.contains(QLatin1String("DUP Count Exceeds the Declared Points!")), c.points < 0);
    }
    EXPECT_EQ(JcampDxDecoder::capacity(QStringLiteral("1234")), 256 * 4 + 256);
}

TEST(JcampDxBlock, PairsScalingAndShift)
{
    // Comma, semicolon, blank and line break all separate numbers. The 5 has no partner, so it
    // makes no point.
    expectPoints(JcampDxBlock::readXYPairs(QStringLiteral("1, 2;3 4\n5"), 1, 1), {{1, 2}, {3, 4}});
    expectPoints(JcampDxBlock::readXYPairs(QStringLiteral("1,2\r\n3,4"), 10, 0.5), {{10, 1}, {30, 2}});
    QVector<QPointF> points{{0, 1}, {1, 1}, {2, 1}};
    // These are passed by reference and changed. The shift goes in as the reference position in
    // ppm, 0.5, and comes back as the old x of the reference point minus its new one: 2 - 5 = -3.
    // Subtracting that moves each x up by 3, and the first x from 0 to 3 with them.
    double first = 0, last = 2, shift = 0.5;
    JcampDxBlock::applyShiftReference(points, 1, first, last, shift, 10, 0);
    // Point 1 counts from the end: x 2 becomes 0.5 x 10 = 5.
    expectPoints(points, {{3, 1}, {4, 1}, {5, 1}});
    EXPECT_DOUBLE_EQ(first, 3);
    EXPECT_DOUBLE_EQ(shift, -3);
    // There is no point 4 among three, so the points stay as they are.
    JcampDxBlock::applyShiftReference(points, 4, first, last, shift, 10, 0);
    expectPoints(points, {{3, 1}, {4, 1}, {5, 1}});
}

TEST(JcampDxBlock, EveryAsdfFormDecodesTheSameSpectrum)
{
    // One expectation serves all five files: they hold the same spectrum, written plain, packed,
    // squeezed, as differences, and as differences with DUP counts.
    const QVector<QPointF> expected = expectedPoints(QStringLiteral("rising.expected"));
    for (const char* form : {"affn", "pac", "sqz", "dif", "difdup"}) {
        SCOPED_TRACE(form);
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(spectrumFixtureText(QStringLiteral("rising_%1.jdx").arg(QLatin1String(form))));
        EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
        ASSERT_EQ(block.spectra.size(), 1);
        const JcampDxSpectrum& s = block.spectra.first();
        expectPoints(s.points, expected);
        EXPECT_TRUE(s.xIncreasing);
        EXPECT_TRUE(s.continuous);
        EXPECT_EQ(s.dataForm, QStringLiteral("XYDATA"));
        EXPECT_EQ(s.xUnits, QStringLiteral(" 1/CM\n\n"));
        EXPECT_DOUBLE_EQ(s.yFactor, 0.001);
        EXPECT_EQ(block.errorReport, QStringLiteral("No Errors detected \n") + kUnderline);
        // The origin has a field of its own and is not repeated in the label map, where a missing
        // key reads as an empty string.
        EXPECT_EQ(s.labels.value(QStringLiteral("##ORIGIN")), QString());
        EXPECT_EQ(s.origin, QStringLiteral(" fixture script\n\n"));
    }
}

TEST(JcampDxBlock, FallingTableComesOutRising)
{
    SpectrumWarningRecorder warnings;
    JcampDxBlock block(spectrumFixtureText(QStringLiteral("falling_difdup.jdx")));
    ASSERT_EQ(block.spectra.size(), 1);
    const JcampDxSpectrum& s = block.spectra.first();
    expectPoints(s.points, expectedPoints(QStringLiteral("falling.expected")));
    // The points are turned to rise, so this flag is what still tells that the table in the file
    // fell.
    EXPECT_FALSE(s.xIncreasing);
    EXPECT_EQ(block.errorReport, QStringLiteral("No Errors detected \n") + kUnderline);
    EXPECT_EQ(s.yValues().size(), 1801);
    // The y values follow the order of the turned points, not that of the file.
    EXPECT_DOUBLE_EQ(s.yValues().first(), s.points.first().y());
}

TEST(JcampDxBlock, ReportNamesTheFileEndOfAFallingTable)
{
    // A damaged second line: the report's first "Found" is the x of the last
    // element, the start of the falling table.
    JcampDxBlock block(QStringLiteral("##TITLE=t\n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=10\n##LASTX=7\n"
                                      "##NPOINTS=4\n##XYDATA=(X++(Y..Y))\n10 1 2\n7 4\n##END=\n"));
    const JcampDxSpectrum& s = block.spectra.first();
    // The x of 8 is missing: the second line opens at 7, two steps below the 9 before it, and no
    // point is made up for the gap.
    expectPoints(s.points, {{7, 4}, {9, 2}, {10, 1}});
    EXPECT_EQ(block.errorReport, QStringLiteral("X Checkpoint Error! Line 14 7 9\n\n"
                                                "firstX: 10 Found 10\n"
                                                "lastX from Header 7 Found 7\n"
                                                "deltaX from Header -1\n"
                                                "Number of points in Header 4 Found 3\n")
                                     + kUnderline);
}

TEST(JcampDxBlock, HeaderRecordsAndTheirWarnings)
{
    {
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=\n##XUNITS= HZ\n##XLABEL= label x\n##YUNITS=\n"
                                          "##XYPOINTS=(XY..XY)\n1,2;3,4\n##END=\n##TITLE= late\n"));
        const JcampDxSpectrum& s = block.spectra.first();
        // The empty title of the block stands: the "late" one comes after ##END, where reading has
        // stopped.
        EXPECT_EQ(s.title, QStringLiteral("\n\n"));
        // The label given after XUNITS takes the place of the units.
        EXPECT_EQ(s.xUnits, QStringLiteral(" label x\n\n"));
        EXPECT_EQ(s.yUnits, QStringLiteral("\n\n"));
        EXPECT_EQ(s.dataForm, QStringLiteral("XYPOINTS"));
        expectPoints(s.points, {{1, 2}, {3, 4}});
        EXPECT_TRUE(warnings.texts.isEmpty());
        // Only XYDATA tables are checked against their header, so a table of pairs leaves the
        // report empty.
        EXPECT_TRUE(block.errorReport.isEmpty());
    }
    {
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=t\n##YFACTOR=3\n##PEAK TABLE=(XY..XY)\n10,2 20,4\n##END=\n"));
        const JcampDxSpectrum& s = block.spectra.first();
        // With YFACTOR but no XFACTOR neither is applied: y stays 2 and 4 instead of 6 and 12.
        expectPoints(s.points, {{10, 2}, {20, 4}});
        EXPECT_FALSE(s.continuous);
        EXPECT_TRUE(s.xIncreasing);
        EXPECT_EQ(s.dataForm, QStringLiteral("PEAKTABLE"));
    }
    {
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=t\n##ORIGIN=o\n##PEAK ASSIGNMENTS=(XYA)\n$$ c\n(1, 2, <a>)\n##END=\n"));
        const JcampDxSpectrum& s = block.spectra.first();
        EXPECT_TRUE(s.points.isEmpty());
        // Title and origin go to their own fields, so nothing is left for the map.
        EXPECT_TRUE(s.labels.isEmpty());
        EXPECT_EQ(s.dataForm, QStringLiteral("PEAKASSIGNMENTS"));
        EXPECT_TRUE(warnings.texts.isEmpty());
    }
    {
        // Without FIRSTX, LASTX and NPOINTS nothing is decoded; missing
        // factors count as 1. No "##END" is a warning too.
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=t\n##XYDATA=(X++(Y..Y))\n1 2 3\n"));
        // The order counts as well: the general warning for the missing ##END comes first, then
        // one for each missing header record.
        EXPECT_EQ(warnings.texts, QStringList({QStringLiteral("Error Reading Data Set"),
                                               QStringLiteral("Error Reading Data Set: ##XFACTOR not found"),
                                               QStringLiteral("Error Reading Data Set: ##YFACTOR not found"),
                                               QStringLiteral("Error Reading Data Set: ##FIRST not found"),
                                               QStringLiteral("Error Reading Data Set: ##LASTX not found"),
                                               QStringLiteral("Error Reading Data Set: ##NPOINTS not found")}));
        EXPECT_EQ(warnings.titles.value(0), QStringLiteral("Warning"));
        EXPECT_TRUE(block.spectra.first().points.isEmpty());
    }
    {
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=t\n##FIRSTX=1\n##LASTX=3\n##NPOINTS=3\n##XYDATA=(X++(Y..Y))\n"
                                          "1 2 3 4\n##END=\n"));
        expectPoints(block.spectra.first().points, {{1, 2}, {2, 3}, {3, 4}});
        // One for each missing factor; the other header records and ##END are there.
        EXPECT_EQ(warnings.texts.size(), 2);
    }
    {
        SpectrumWarningRecorder warnings;
        JcampDxBlock block(QStringLiteral("##TITLE=t\n##DATA TABLE=(X++(Y..Y))\n1 2\n##END=\n"));
        // A DATA TABLE outside an NTUPLES source is not a form a single block can read, so one
        // warning is given and no point is made.
        EXPECT_EQ(warnings.texts, QStringList(QStringLiteral("Unable to read Simple Source")));
        EXPECT_TRUE(block.spectra.first().points.isEmpty());
    }
}

TEST(JcampDxBlock, CommaSeparatedXyDataIsReadAsPairs)
{
    JcampDxBlock block(QStringLiteral("##TITLE=t\n##XFACTOR=1\n##YFACTOR=2\n##FIRSTX=1\n##LASTX=2\n##NPOINTS=2\n"
                                      "##XYDATA=(X++(Y..Y))\n1,5\n2,6\n##END=\n"));
    // The commas make the reader take x,y pairs, although the record announces (X++(Y..Y)); the
    // decoder alone makes no points of such a line. YFACTOR still applies: 5 x 2 = 10.
    expectPoints(block.spectra.first().points, {{1, 10}, {2, 12}});
}

TEST(JcampDxBlock, NmrAxisInPpmAndShiftReference)
{
    // %1 takes the x units and %2 an optional extra header record with its own line break. Both
    // are filled by one arg() call.
    const QString head = QStringLiteral("##TITLE=nmr\n##DATA TYPE= NMR SPECTRUM\n##XUNITS= %1\n##XFACTOR=1\n"
                                        "##YFACTOR=1\n##FIRSTX=0\n##LASTX=4\n##NPOINTS=5\n"
                                        "##.OBSERVE FREQUENCY= 400\n%2##XYDATA=(X++(Y..Y))\n0 1 2 3 4 5\n##END=\n");
    {
        JcampDxBlock block(head.arg(QStringLiteral("HZ"), QString()));
        const JcampDxSpectrum& s = block.spectra.first();
        // The x values are in Hz and are divided by the 400 MHz observe frequency, so 4 Hz becomes
        // 0.01 ppm. The tolerance is tighter than the default because the values are this small.
        expectPoints(s.points, {{0, 1}, {0.0025, 2}, {0.005, 3}, {0.0075, 4}, {0.01, 5}}, 1e-12);
        EXPECT_EQ(s.xUnits, QStringLiteral("PPM"));
        EXPECT_TRUE(s.ppmAxis);
        EXPECT_DOUBLE_EQ(s.observeFrequency, 400);
        // The label loses its blank but keeps the leading dot.
        EXPECT_EQ(s.labels.value(QStringLiteral("##.OBSERVEFREQUENCY")), QStringLiteral(" 400\n\n"));
    }
    {
        JcampDxBlock block(head.arg(QStringLiteral("PPM"), QString()));
        const JcampDxSpectrum& s = block.spectra.first();
        // An axis already in ppm is not divided again.
        EXPECT_DOUBLE_EQ(s.points.last().x(), 4);
        EXPECT_EQ(s.xUnits, QStringLiteral("PPM"));
        EXPECT_TRUE(s.ppmAxis);
    }
    {
        // The reference point (number 1, the last of the rising vector) lands
        // at 2.50 ppm: the closing parenthesis does not hide the shift.
        JcampDxBlock block(head.arg(QStringLiteral("HZ"), QStringLiteral("##.SHIFT REFERENCE= (INTERNAL, TMS, 1, 2.50)\n")));
        const JcampDxSpectrum& s = block.spectra.first();
        ASSERT_EQ(s.points.size(), 5);
        // The last point, at 4 Hz, is put at 2.50 x 400 = 1000 Hz, so all points move by 996 Hz.
        // Divided by 400, the ends 996 and 1000 become 2.49 and 2.50.
        EXPECT_NEAR(s.points.last().x(), 2.5, 1e-12);
        EXPECT_NEAR(s.points.first().x(), 2.49, 1e-12);
    }
}

TEST(JcampDxFile, LinkBlocksBecomeSpectra)
{
    SpectrumWarningRecorder warnings;
    JcampDxFile file(spectrumFixtureText(QStringLiteral("link.jdx")), JcampDxFile::Link{});
    EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
    EXPECT_EQ(file.fileTitle, QStringLiteral(" link fixture\n\n"));
    EXPECT_EQ(file.fileDataType, QStringLiteral(" LINK\n\n"));
    EXPECT_EQ(file.fileJcampVersion, QStringLiteral(" 5.01\n\n"));
    EXPECT_TRUE(file.fileDate.isEmpty());
    // Records of the link header, before its first inner block, are kept for the file as a whole.
    EXPECT_EQ(file.headerLabels.value(QStringLiteral("##BLOCKS")), QStringLiteral(" 4\n\n"));
    // Four blocks are declared, but the structure block makes no spectrum. The assignments block
    // does make one, though without points.
    ASSERT_EQ(file.spectra.size(), 3);
    const QVector<QPointF> expected = expectedPoints(QStringLiteral("rising.expected"));
    EXPECT_EQ(file.spectra[0].title, QStringLiteral(" infrared one\n\n"));
    expectPoints(file.spectra[0].points, expected);
    EXPECT_EQ(file.spectra[1].title, QStringLiteral(" infrared two\n\n"));
    expectPoints(file.spectra[1].points, expected);
    // No XUNITS of its own: the units of the block before.
    EXPECT_EQ(file.spectra[1].xUnits, QStringLiteral(" 1/CM\n\n"));
    EXPECT_EQ(file.spectra[2].title, QStringLiteral(" assignments\n\n"));
    EXPECT_TRUE(file.spectra[2].points.isEmpty());
    // One line for each of the two XYDATA blocks; the assignments add none.
    EXPECT_EQ(file.errorReport, QStringLiteral("No Errors\nNo Errors\n") + kUnderline);
}

TEST(JcampDxFile, LinkWithoutBlocksOrTitle)
{
    SpectrumWarningRecorder warnings;
    JcampDxFile file(QStringLiteral("##ORIGIN=x\n##DATA TYPE=LINK\n"), JcampDxFile::Link{});
    // The missing title is reported first, then the missing blocks. The source is given up without
    // a spectrum.
    EXPECT_EQ(warnings.texts, QStringList({QStringLiteral("Error Reading Source"),
                                           QStringLiteral("Unable to Read Block Source")}));
    EXPECT_TRUE(file.spectra.isEmpty());
}

// A LINK file of an NMR spectrum in Hz, a peak table and a point table.
// The NMR block: 0, 100, ..., 400 Hz at 400 MHz; its reference point 1 (the
// last, 400 Hz) is put at 2.50 ppm = 1000 Hz, so every x moves by 600 Hz and
// is then divided by 400: 1.5 to 2.5 ppm. When the link's data type names an
// FID, the shift is left out: 0 to 1 ppm. The peak table is scaled by its two
// factors; the point table, with one factor only, by neither.
TEST(JcampDxFile, LinkNmrBlocksAndPeakTables)
{
    // The data type of the link is the only thing the two cases change. The blocks inside keep
    // their own data types.
    const QString text = QStringLiteral(
        "##TITLE= link nmr\n##JCAMP-DX= 5.01\n##DATA TYPE= %1\n##BLOCKS= 3\n"
        "##TITLE= proton\n##JCAMP-DX= 5.01\n##DATA TYPE= NMR SPECTRUM\n##XUNITS= HZ\n##YUNITS= ARBITRARY UNITS\n"
        "##.OBSERVE FREQUENCY= 400\n##.SHIFT REFERENCE= (INTERNAL, TMS, 1, 2.50)\n##XFACTOR= 1\n##YFACTOR= 1\n"
        "##FIRSTX= 0\n##LASTX= 400\n##NPOINTS= 5\n##XYDATA= (X++(Y..Y))\n0 1 2 3 4 5\n##END=\n"
        "##TITLE= peaks\n##JCAMP-DX= 5.01\n##DATA TYPE= NMR PEAK TABLE\n##XUNITS= PPM\n##XFACTOR= 0.01\n"
        "##YFACTOR= 2\n##NPOINTS= 3\n##PEAKTABLE= (XY..XY)\n100, 5; 250, 7 400,1\n##END=\n"
        "##TITLE= points\n##JCAMP-DX= 5.01\n##DATA TYPE= NMR SPECTRUM\n##XFACTOR= 10\n##NPOINTS= 3\n"
        "##XYPOINTS= (XY..XY)\n3, 30\n2, 20\n1, 10\n##END=\n"
        "##END=\n");
    const struct
    {
        const char* dataType;
        QVector<QPointF> nmr;
    } cases[] = {
        {"LINK", {{1.5, 1}, {1.75, 2}, {2.0, 3}, {2.25, 4}, {2.5, 5}}},
        {"LINK NMR FID", {{0, 1}, {0.25, 2}, {0.5, 3}, {0.75, 4}, {1.0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        SpectrumWarningRecorder warnings;
        JcampDxFile file(text.arg(QLatin1String(c.dataType)), JcampDxFile::Link{});
        EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
        ASSERT_EQ(file.spectra.size(), 3);

        const JcampDxSpectrum& nmr = file.spectra[0];
        EXPECT_EQ(nmr.title, QStringLiteral(" proton\n\n"));
        // A few roundings of values of order 1000 divided by 400.
        expectPoints(nmr.points, c.nmr, 1e-12);
        EXPECT_EQ(nmr.xUnits, QStringLiteral("PPM"));
        EXPECT_TRUE(nmr.ppmAxis);
        EXPECT_DOUBLE_EQ(nmr.observeFrequency, 400);

        const JcampDxSpectrum& peaks = file.spectra[1];
        EXPECT_EQ(peaks.title, QStringLiteral(" peaks\n\n"));
        EXPECT_EQ(peaks.dataForm, QStringLiteral("PEAKTABLE"));
        // 100 x 0.01 = 1 and 5 x 2 = 10. The three pairs are separated once by a semicolon and
        // once by a blank only.
        expectPoints(peaks.points, {{1.0, 10}, {2.5, 14}, {4.0, 2}});
        EXPECT_TRUE(peaks.xIncreasing);
        EXPECT_FALSE(peaks.continuous);

        const JcampDxSpectrum& points = file.spectra[2];
        EXPECT_EQ(points.dataForm, QStringLiteral("XYPOINTS"));
        // A table of pairs keeps the order of the file, unlike an XYDATA table, which is turned to
        // rise; the flag below therefore agrees with the points here.
        expectPoints(points.points, {{3, 30}, {2, 20}, {1, 10}});
        EXPECT_FALSE(points.xIncreasing);

        // Only the XYDATA block reports.
        EXPECT_EQ(file.errorReport, QStringLiteral("No Errors\n") + kUnderline);
    }
}

TEST(JcampDxFile, NTuplesPagesBecomeSpectra)
{
    SpectrumWarningRecorder warnings;
    JcampDxFile file(spectrumFixtureText(QStringLiteral("ntuples.jdx")), JcampDxFile::NTuples{});
    EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
    EXPECT_EQ(file.fileDataType, QStringLiteral(" NMR SPECTRUM\n\n"));
    EXPECT_EQ(file.fileOrigin, QStringLiteral(" fixture script\n\n"));
    ASSERT_EQ(file.spectra.size(), 3);
    const JcampDxSpectrum& p1 = file.spectra[0];
    // The file's raw title, " : " and the raw page value are joined, so the line breaks of both
    // remain inside.
    EXPECT_EQ(p1.title, QStringLiteral(" nmr fixture\n\n :  N=1\n\n"));
    expectPoints(p1.points, expectedPoints(QStringLiteral("ntuples_page1.expected")), 1e-12);
    EXPECT_EQ(p1.xUnits, QStringLiteral("PPM"));
    EXPECT_EQ(p1.yUnits, QStringLiteral("ARBITRARY UNITS"));
    EXPECT_TRUE(p1.ppmAxis);
    EXPECT_EQ(p1.dataForm, QStringLiteral("XYDATA"));
    EXPECT_EQ(p1.labels.value(QStringLiteral("##NPOINTS")), QStringLiteral(" 16\n\n"));
    // A page carries the frequency from the file header next to records of its own such as
    // NPOINTS, but not the NTUPLES record that opens the group.
    EXPECT_TRUE(p1.labels.contains(QStringLiteral("##.OBSERVEFREQUENCY")));
    EXPECT_FALSE(p1.labels.contains(QStringLiteral("##NTUPLES")));
    expectPoints(file.spectra[1].points, expectedPoints(QStringLiteral("ntuples_page2.expected")), 1e-12);
    const JcampDxSpectrum& p3 = file.spectra[2];
    EXPECT_EQ(p3.dataForm, QStringLiteral("PEAKTABLE"));
    EXPECT_FALSE(p3.continuous);
    expectPoints(p3.points, expectedPoints(QStringLiteral("ntuples_page3.expected")), 1e-12);
    // The peak table of page 3 adds no line, just as in a LINK file.
    EXPECT_EQ(file.errorReport, QStringLiteral("No Errors\nNo Errors\n") + kUnderline);
}

TEST(JcampDxFile, NTuplesWarnings)
{
    QString text = spectrumFixtureText(QStringLiteral("ntuples.jdx"));
    {
        SpectrumWarningRecorder warnings;
        // replace() changes the string it is called on, so each case works on a copy and leaves
        // the text whole for the next.
        JcampDxFile file(QString(text).replace(QLatin1String("##JCAMP-DX= 5.00"), QLatin1String("##JCAMP-DX= 6.00")),
                         JcampDxFile::NTuples{});
        EXPECT_EQ(warnings.texts, QStringList(QStringLiteral("JCAMP-DX Source Type is Unsupported")));
        // The version is only warned about; all three pages are still read.
        EXPECT_EQ(file.spectra.size(), 3);
        EXPECT_TRUE(file.errorReport.startsWith(QLatin1String("JCAMP-DX 6 Source Type is Unsupported\n")));
    }
    {
        // Page 2 names I, which the symbol list lacks: that page is refused.
        SpectrumWarningRecorder warnings;
        JcampDxFile file(QString(text).replace(QLatin1String("##SYMBOL= X, R, I, N"), QLatin1String("##SYMBOL= X, R")),
                         JcampDxFile::NTuples{});
        EXPECT_EQ(warnings.texts, QStringList(QStringLiteral("Error Reading NTuple Page: N=2")));
        // The refused page leaves no empty entry, so page 3 moves up to index 1.
        ASSERT_EQ(file.spectra.size(), 2);
        EXPECT_EQ(file.spectra[1].title, QStringLiteral(" nmr fixture\n\n :  N=3\n\n"));
    }
    {
        SpectrumWarningRecorder warnings;
        JcampDxFile file(QStringLiteral("##TITLE=t\n##SYMBOL=X,Y\n"), JcampDxFile::NTuples{});
        // A symbol list without any page is not enough: both warnings come, in this order, and
        // there is no spectrum.
        EXPECT_EQ(warnings.texts, QStringList({QStringLiteral("Invalid NTuple Source"),
                                               QStringLiteral("Error Reading NTuple Source")}));
        EXPECT_TRUE(file.spectra.isEmpty());
    }
}
