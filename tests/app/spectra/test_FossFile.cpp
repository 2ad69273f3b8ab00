/*
 * Checks the reader of Foss text files on two fixtures and on small files written on the spot.
 * Full reading gives counts, wavelengths, names and values, while the description reading stops at
 * the header. Refused files return false, and a SpectrumWarningRecorder catches the warning text,
 * if there is one.
 */
#include "SpectrumTestSupport.h"

#include "spectra/FossFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // The local QFile is closed, and so flushed, on return; the caller can read the path at once.
    return path;
}

// Three wavelengths and two responses per sample, so "S1 1 2 3" and "4 5" make one whole sample.
const QByteArray kHeader = "#NX_VARIABLES=3\n#NY_VARIABLES=2\n#FIRST_WAVELENGTH=1\n#LAST_WAVELENGTH=3\n"
                           "#WAVELENGTH_INCREMENT=1\n";

} // namespace

TEST(FossFile, SamplesOverSeveralLinesWithResponses)
{
    const QString path = spectrumFixture(QStringLiteral("wheat.dat"));
    ReadFoss_Result r;
    ASSERT_TRUE(FossFile::readFossFile(path, r));
    EXPECT_EQ(r.xCount, 6);
    EXPECT_EQ(r.yCount, 2);
    EXPECT_DOUBLE_EQ(r.xFirst, 1100);
    EXPECT_DOUBLE_EQ(r.xLast, 1110);
    EXPECT_DOUBLE_EQ(r.xStep, 2);
    // Values lie sample after sample: with 6 per sample the second one starts at index 6, and in
    // yData, with 2 per sample, at index 2.
    EXPECT_EQ(r.xData, QVector<double>({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6}));
    EXPECT_EQ(r.yData, QVector<double>({12.5, 9.25, 13.0, 8.75}));
    EXPECT_EQ(r.yNames, QVector<QString>({QStringLiteral(" protein %"), QStringLiteral("moisture")}));
    EXPECT_EQ(r.sampleNames, QVector<QString>({path + QStringLiteral("_S01"), path + QStringLiteral("_S02")}));

    ReadFoss_Result header;
    ASSERT_TRUE(FossFile::readFossFileDescriptionsInfo(path, header));
    EXPECT_EQ(header.xCount, 6);
    EXPECT_EQ(header.yCount, 2);
    EXPECT_DOUBLE_EQ(header.xStep, 2);
    EXPECT_TRUE(header.yNames.isEmpty());
    EXPECT_TRUE(header.xData.isEmpty());
}

TEST(FossFile, WithoutResponsesTheNextLineStartsTheNextSample)
{
    ReadFoss_Result r;
    const QString path = spectrumFixture(QStringLiteral("noresponses.dat"));
    ASSERT_TRUE(FossFile::readFossFile(path, r));
    // Nine values over three samples make three each, with no response line between them.
    EXPECT_EQ(r.xData, QVector<double>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(r.sampleNames.size(), 3);
    EXPECT_EQ(r.sampleNames.last(), path + QStringLiteral("_C"));
    EXPECT_DOUBLE_EQ(r.xFirst, 900.5);
}

TEST(FossFile, HeaderKeysAndRefusedFiles)
{
    QTemporaryDir dir;
    {
        // The first key of the table wins on a line naming two.
        ReadFoss_Result r;
        // The first line names both keys, yet 7 goes to xCount. yCount stays 0 because the header
        // ends at S1, before the line giving 4.
        ASSERT_TRUE(FossFile::readFossFileDescriptionsInfo(
            writeFile(dir, "two.dat", "# NY_VARIABLES and NX_VARIABLES = 7\n#junk\nS1 1\n#NY_VARIABLES=4\n"), r));
        EXPECT_EQ(r.xCount, 7);
        EXPECT_EQ(r.yCount, 0);
        ReadFoss_Result full;
        // A header without samples is accepted and gives an empty result.
        EXPECT_TRUE(FossFile::readFossFile(writeFile(dir, "header.dat", kHeader), full));
        EXPECT_TRUE(full.sampleNames.isEmpty());
    }
    // overfull_y.dat gives sample 1 three responses where two are declared; cut.dat ends after two
    // of sample 2's three values. In the recount files sample 2 fits the new counts, so the change
    // itself is what is refused.
    const struct {
        const char* name;
        QByteArray text;
        // Null means refused without a warning, as for a header that is incomplete or does not
        // start on the first line; otherwise a part of the expected text.
        const char* warning;
    } refused[] = {
        {"early.dat", "#NX_VARIABLES=3\nS1 1 2 3\n", nullptr},
        {"blankfirst.dat", "\n" + kHeader + "S1 1 2 3\n4 5\n", nullptr},
        {"overfull_y.dat", kHeader + "S1 1 2 3\n4 5 6\nS2 1 2 3\n7 8\n", "Sample 1 of the file "},
        {"overfull_x.dat", kHeader + "S1 1 2 3 4\n5 6\n", "Sample 1 of the file "},
        {"cut.dat", kHeader + "S1 1 2 3\n4 5\nS2 1 2\n", "Sample 2 of the file "},
        {"huge.dat", "#NX_VARIABLES=2000000000\n#FIRST_WAVELENGTH=1\n#LAST_WAVELENGTH=3\n"
                     "#WAVELENGTH_INCREMENT=1\nS1 1 2 3\n", "is cut short"},
        // Counts changed between samples would leave values and counts apart.
        {"recount_x.dat", kHeader + "S1 1 2 3\n4 5\n#NX_VARIABLES=4\nS2 1 2 3 4\n6 7\n",
         "After sample 1 the file "},
        {"recount_y.dat", kHeader + "S1 1 2 3\n4 5\n#NY_VARIABLES=1\nS2 1 2 3\n6\n", "declares other counts"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        SpectrumWarningRecorder warnings;
        ReadFoss_Result r;
        const QString path = writeFile(dir, c.name, c.text);
        EXPECT_FALSE(FossFile::readFossFile(path, r));
        if (!c.warning) {
            EXPECT_TRUE(warnings.texts.isEmpty());
            continue;
        }
        ASSERT_EQ(warnings.texts.size(), 1);
        EXPECT_TRUE(warnings.texts.first().contains(QLatin1String(c.warning))) << warnings.texts.first().toStdString();
        EXPECT_TRUE(warnings.texts.first().contains(path));
    }
    {
        // A header repeated with the same counts changes nothing.
        ReadFoss_Result same;
        EXPECT_TRUE(FossFile::readFossFile(
            writeFile(dir, "repeated.dat", kHeader + "S1 1 2 3\n4 5\n#NX_VARIABLES=3\nS2 1 2 3\n6 7\n"), same));
        EXPECT_EQ(same.sampleNames.size(), 2);
        EXPECT_EQ(same.xData.size(), 6);
    }
    ReadFoss_Result r;
    EXPECT_FALSE(FossFile::readFossFile(dir.filePath(QStringLiteral("absent.dat")), r));
    EXPECT_FALSE(FossFile::readFossFileDescriptionsInfo(dir.filePath(QStringLiteral("absent.dat")), r));
}
