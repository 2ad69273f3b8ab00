#include "Gunzip.h"
#include "FreshProcess.h"
#include "MemoryLimit.h"
#include "ResourceProbe.h"
#include "SpectrumReadAll.h"
#include "SpectrumTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString hostile(const char* name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/") + QLatin1String(name);
}

qint64 readEveryWay(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("jdx")) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return readJcampEveryWay(QString::fromLatin1(file.readAll()));
    }
    if (suffix == QLatin1String("spc"))
        return readSpcEveryWay(path);
    if (suffix == QLatin1String("spa"))
        return readSpaEveryWay(path);
    return readFossEveryWay(path);
}

} // namespace

// Each declares far more than it holds; before the checks each asked for
// gigabytes or read past its end.
TEST(HostileSpectra, DeclaredCountsBeyondTheFileAreRefusedOrBounded)
{
    const struct {
        const char* file;
        qint64 mostValues;
    } cases[] = {
        // Two billion points declared in 559 bytes: refused before decoding.
        {"jcamp_dup_bomb.jdx", 0},
        // A DUP run past the four points declared refuses the table.
        {"jcamp_dup_past_npoints.jdx", 0},
        {"spc_huge_points.spc", 0},
        {"spc_type3_overrun.spc", 0},
        {"spa_points_overrun.spa", -1},
        {"foss_huge_count.dat", -1},
        // Three spectrum values declared for two samples of 2 and 3 values.
        {"foss_counts_change.dat", -1},
    };
    SpectrumWarningRecorder warnings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QFile::exists(hostile(c.file)));
        ResourceProbe probe;
        EXPECT_LE(readEveryWay(hostile(c.file)), c.mostValues);
        // Generous for a loaded parallel test run: the bounds catch the faults.
        EXPECT_LT(probe.seconds(), 15.0);
        EXPECT_LT(probe.peakRiseMb(), 256 + ResourceProbe::quarantineMb());
    }
}

// Cut and byte-changed copies of every fixture are read without a crash, a
// hang or a large allocation (the fuzz build runs the same copies under the
// address and undefined-behaviour sanitizers).
TEST(HostileSpectra, DamagedCopiesOfEveryFixture)
{
    QTemporaryDir dir;
    SpectrumWarningRecorder warnings;
    const QStringList fixtures = QDir(spectrumFixture(QString()))
                                     .entryList({QStringLiteral("*.jdx"), QStringLiteral("*.spc"),
                                                 QStringLiteral("*.spa"), QStringLiteral("*.dat")},
                                                QDir::Files);
    ASSERT_GE(fixtures.size(), 20);
    ResourceProbe probe;
    for (const QString& name : fixtures) {
        const QByteArray bytes = spectrumFixtureBytes(name);
        QVector<QByteArray> copies;
        for (int cut : {0, 1, 2, 3, 100, 255, 256, 300, 354, 511, 512, 530, 560, 566, 1030})
            if (cut < bytes.size())
                copies.append(bytes.left(cut));
        for (int step : {2, 3})
            copies.append(bytes.left(bytes.size() * (step - 1) / step));
        // Byte changes: a run of 0xFF, of 0x7F and of zero at several places,
        // and every 37th byte flipped.
        for (char fill : {char(0xFF), char(0x7F), char(0)})
            for (int at : {0, 4, 24, 288, 304, 354, 512, 528, 564})
                if (at + 8 <= bytes.size())
                    copies.append(QByteArray(bytes).replace(at, 8, QByteArray(8, fill)));
        QByteArray flipped = bytes;
        for (int i = 0; i < flipped.size(); i += 37)
            flipped[i] = char(~flipped[i]);
        copies.append(flipped);
        for (int i = 0; i < copies.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("copy%1.%2").arg(i).arg(QFileInfo(name).suffix()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(copies[i]);
            file.close();
            SCOPED_TRACE((name + QStringLiteral(" copy %1").arg(i)).toStdString());
            EXPECT_LE(readEveryWay(path), 16 * 1024 * 1024);
        }
    }
    EXPECT_LT(probe.seconds(), 30.0);
    EXPECT_LT(probe.peakRiseMb(), 256 + ResourceProbe::quarantineMb());
}

// One DUP run of 65.5 and 134.3 million points, declared as such, in tables
// padded with blanks to 262 and 525 KB: the blanks once passed the bound of
// 256 points a character, and the larger file aborted the program after a
// minute and 4 GB. Refused before a point is made, with a message.
TEST(HostileSpectra, DupRunsPaddedWithBlanksAreRefusedBeforeAnyPoint)
{
    const struct {
        const char* file;
        const char* declared;
    } cases[] = {
        {"jcamp_dup_run_65M_points.jdx.gz", "##NPOINTS=65536000 is more than"},
        {"jcamp_dup_run_134M_points.jdx.gz", "##NPOINTS=134300000 is more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString text = QString::fromLatin1(gunzipped(hostile(c.file)));
        ASSERT_GT(text.size(), 200000);
        SpectrumWarningRecorder warnings;
        ResourceProbe probe;
        EXPECT_EQ(readJcampEveryWay(text), 0);
        ASSERT_FALSE(warnings.texts.isEmpty());
        EXPECT_TRUE(warnings.texts.filter(QLatin1String(c.declared)).size() >= 1)
            << warnings.texts.join('\n').toStdString();
        EXPECT_LT(probe.seconds(), 15.0);
        // The points would take gigabytes of address space.
        const long rise = ResourceProbe::childPeakVirtualRiseMb([&text] { readJcampEveryWay(text); });
        EXPECT_GE(rise, 0);
        EXPECT_LT(rise, 256);
    }
}

// The budget of a table: 256 points a character that is not blank, and a
// quarter of the memory available at 64 bytes a point.
TEST(HostileSpectra, PointBudgetFollowsTheTableAndTheMemory)
{
    EXPECT_EQ(JcampDxDecoder::capacity(QStringLiteral("1 2\n   \t 3")), 256 * 3 + 256);
    const QString table = QStringLiteral("100A1J") + QString(1000, QLatin1Char(' '));
    EXPECT_EQ(JcampDxDecoder::pointBudget(table, quint64(1) << 40), 256 * 6 + 256);
    // 1 MB available: 4096 points.
    EXPECT_EQ(JcampDxDecoder::pointBudget(QString(100000, QLatin1Char('A')), quint64(1) << 20), 4096);
}

// The spectra of one file draw on one budget: a block or page whose declared
// points are more than the earlier ones left is refused before a point is
// made, and the points of the others are kept.
TEST(HostileSpectra, TheSpectraOfAFileShareOneBudget)
{
    constexpr quint64 bytesPerPoint = 4 * 64;
    const struct {
        const char* name;
        const char* file;
        bool link;
        qint64 budgetPoints;
        QVector<int> points;
        const char* refusal;
    } cases[] = {
        // A structure block, two blocks of 24 points, an assignments block.
        {"LINK, room for both", "link.jdx", true, 48, {24, 24, 0}, nullptr},
        {"LINK, room for one", "link.jdx", true, 30, {24, 0, 0},
         "##NPOINTS=24 is more than its data table can hold in the memory available (at most 6 points)"},
        // Two pages of 16 points and a peak table of 2.
        {"NTUPLES, room for both", "ntuples.jdx", false, 32, {16, 16, 2}, nullptr},
        {"NTUPLES, room for one", "ntuples.jdx", false, 20, {16, 0, 2},
         "##NPOINTS=16 is more than its data table can hold in the memory available (at most 4 points)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumWarningRecorder warnings;
        const QString text = spectrumFixtureText(QLatin1String(c.file));
        const JcampDxPointBudget budget(quint64(c.budgetPoints) * bytesPerPoint);
        const JcampDxFile file = c.link ? JcampDxFile(text, JcampDxFile::Link{}, budget)
                                        : JcampDxFile(text, JcampDxFile::NTuples{}, budget);
        QVector<int> points;
        for (const JcampDxSpectrum& s : file.spectra)
            points << s.points.size();
        EXPECT_EQ(points, c.points);
        if (c.refusal)
            EXPECT_EQ(warnings.texts.filter(QLatin1String(c.refusal)).size(), 1)
                << warnings.texts.join('\n').toStdString();
        else
            EXPECT_TRUE(warnings.texts.filter(QLatin1String("is more than")).isEmpty());
    }
}

// A LINK file of four blocks of four million points each, 80 KB of text,
// read by a process whose address-space limit leaves it a few MB: the budget
// sees the limit and refuses every block before a point is made. Read against
// the host's free memory alone, the blocks asked for what the limit denies.
TEST(HostileSpectra, TheBudgetKeepsToTheProcesssAddressSpaceLimit)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    QString text = QStringLiteral("##TITLE=link\n##JCAMP-DX=5.01\n##DATA TYPE=LINK\n##BLOCKS=4\n");
    for (int b = 0; b < 4; ++b)
        text += QStringLiteral("##TITLE=b%1\n##DATA TYPE=INFRARED SPECTRUM\n##XFACTOR=1\n##YFACTOR=1\n"
                               "##FIRSTX=0\n##LASTX=3999999\n##NPOINTS=4000000\n##XYDATA=(X++(Y..Y))\n"
                               "0 1 V000000 %2\n##END=\n")
                    .arg(b)
                    .arg(QString(20000, QLatin1Char('x')));
    text += QStringLiteral("##END=\n");
    // In a process started afresh: a fork keeps what the tests before left
    // in the allocator's pools.
    FreshProcess::use();
    EXPECT_EXIT(FreshProcess::answer([&text] {
            // What the reader makes once in a process, made before the limit
            // (a forked child had it from the tests before).
            QString small = text;
            small.replace(QStringLiteral("=3999999"), QStringLiteral("=3"))
                .replace(QStringLiteral("=4000000"), QStringLiteral("=4"));
            {
                const JcampDxFile warm(small, JcampDxFile::Link{});
            }
            MemoryLimit::fillUpTo();
            QStringList refusals;
            SpectrumWarnings::setHandler([&refusals](const QString&, const QString& warning) {
                if (warning.contains(QLatin1String("##NPOINTS=4000000 is more than")))
                    refusals << warning;
            });
            const JcampDxFile file(text, JcampDxFile::Link{});
            qint64 points = 0;
            for (const JcampDxSpectrum& s : file.spectra)
                points += s.points.size();
            return QStringLiteral("%1 spectra, %2 points, %3 refused")
                .arg(file.spectra.size())
                .arg(points)
                .arg(refusals.size());
        }),
        ::testing::ExitedWithCode(0), "answer: 4 spectra, 0 points, 4 refused;");
}
