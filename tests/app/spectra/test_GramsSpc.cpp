/*
 * Reads SPC fixtures through gramsspc and compares header fields and decoded values with the
 * numbers in spc.expected. A successful open() comes first; the read calls then hand back a float
 * array whose length is asked for separately. From readYData a null array marks a failed read,
 * while a non-null one with a point count of 0 means there was nothing to read. The damaged files
 * are made at run time by patching or cutting the bytes of good fixtures in a temporary directory.
 */
#include "SpectrumTestSupport.h"

#include "spectra/GramsSpc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

std::string fixturePath(const char* name)
{
    return QFile::encodeName(spectrumFixture(QLatin1String(name))).toStdString();
}

// spc.expected: "file subfile x|y values..."
std::map<std::string, std::vector<float>> expectedValues()
{
    std::map<std::string, std::vector<float>> values;
    for (const QByteArray& line : spectrumFixtureBytes(QStringLiteral("spc.expected")).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Splitting at line breaks leaves an empty piece after a final one; it has a single field
        // and is skipped here.
        if (fields.size() < 3)
            continue;
        // The first three fields are the key, as in "kfloat_x.spc 1 x". A line with no values
        // still makes an entry, so at() finds an empty vector instead of throwing.
        std::vector<float>& v = values[(fields[0] + ' ' + fields[1] + ' ' + fields[2]).toStdString()];
        for (int i = 3; i < fields.size(); ++i)
            v.push_back(float(fields[i].toDouble()));
    }
    return values;
}

// Compares floats exactly, without a tolerance. A failed ASSERT leaves only this helper, before a
// null array or a missing element is touched; the calling test goes on.
void expectValues(const std::unique_ptr<float[]>& actual, int count, const std::vector<float>& expected)
{
    ASSERT_TRUE(actual);
    ASSERT_EQ(size_t(count), expected.size());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(actual[i], expected[size_t(i)]) << "value " << i;
}

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    // The local QFile is flushed and closed when the function returns, so the caller can open the
    // path at once.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

// Every fixture read by its data type's protocol gives the values written.
TEST(GramsSpc, FixturesOfEveryVersionAndDataType)
{
    const auto expected = expectedValues();
    const struct {
        const char* file;
        int type;
        int subfiles;
        int direction;
    } cases[] = {
        {"k16.spc", 1, 1, 1},     {"k32_multi.spc", 1, 2, 2}, {"kfloat_x.spc", 2, 1, 1},
        {"l32.spc", 1, 1, 1},     {"l16.spc", 1, 1, 1},       {"lfloat_x.spc", 2, 1, 1},
        {"m16.spc", 1, 0, 1},     {"m32.spc", 1, 0, 1},       {"mfloat.spc", 1, 0, 2},
        {"k_type3.spc", 3, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        gramsspc reader;
        ASSERT_TRUE(reader.open(fixturePath(c.file))) << reader.diagnostic();
        EXPECT_EQ(reader.getFileType(), c.type);
        EXPECT_EQ(reader.getSubfileCount(), c.subfiles);
        EXPECT_EQ(reader.xDirection, c.direction);
        const std::string prefix = std::string(c.file) + ' ';
        if (c.type == 2) {
            std::unique_ptr<float[]> x = reader.readXData(1);
            // Reading x leaves the point count at 0, so the length has to come from the expected
            // table.
            EXPECT_EQ(reader.getPointCount(), 0);
            const auto& ex = expected.at(prefix + "1 x");
            expectValues(x, int(ex.size()), ex);
        }
        if (c.type == 3) {
            for (int n = 1; n <= 3; ++n) {
                // Each subfile of type 3 has its own length: it is checked right after the
                // subheader is read and then serves as the length of x, while y takes
                // getPointCount().
                reader.readSubheader(n);
                const std::string sub = prefix + std::to_string(n);
                EXPECT_EQ(reader.subfilePointCount, double(expected.at(sub + " x").size()));
                std::unique_ptr<float[]> x = reader.readXData(n);
                expectValues(x, int(reader.subfilePointCount), expected.at(sub + " x"));
                std::unique_ptr<float[]> y = reader.readYDataXYXY(n);
                expectValues(y, reader.getPointCount(), expected.at(sub + " y"));
            }
            continue;
        }
        // The 'm' files report 0 subfiles yet hold one block of y values, hence at least one pass.
        for (int n = 1; n <= std::max(1, c.subfiles); ++n) {
            std::unique_ptr<float[]> y = reader.readYData(n);
            expectValues(y, reader.getPointCount(), expected.at(prefix + std::to_string(n) + " y"));
        }
    }
}

TEST(GramsSpc, HeaderValuesByVersion)
{
    gramsspc reader;
    // Big-endian 'L' headers give their values as written.
    ASSERT_TRUE(reader.open(fixturePath("l32.spc")));
    EXPECT_DOUBLE_EQ(reader.getFirstX(), 1.0);
    EXPECT_DOUBLE_EQ(reader.getLastX(), 4.0);
    ASSERT_TRUE(reader.open(fixturePath("m16.spc")));
    EXPECT_DOUBLE_EQ(reader.getFirstX(), 1.0);
    EXPECT_DOUBLE_EQ(reader.getLastX(), 6.0);
    // This file reports no subfiles, and number 2 gives null; past the end of k32_multi.spc below,
    // the array is non-null and empty.
    EXPECT_FALSE(reader.readYData(2));
    ASSERT_TRUE(reader.open(fixturePath("k32_multi.spc")));
    EXPECT_DOUBLE_EQ(reader.getFirstX(), 10000.0);
    // Beyond the last subfile: nothing to read, but no failure.
    std::unique_ptr<float[]> beyond = reader.readYData(3);
    EXPECT_TRUE(beyond);
    EXPECT_EQ(reader.getPointCount(), 0);
    EXPECT_FALSE(reader.readYData(0));
    ASSERT_TRUE(reader.open(fixturePath("kfloat_x.spc")));
    EXPECT_TRUE(std::isnan(reader.getFirstX()));
    reader.close();
    EXPECT_FALSE(reader.readYData(1));
    EXPECT_EQ(reader.diagnostic(), "Invalid access to a newly created file.");
}

TEST(GramsSpc, DamagedHeadersAreRefused)
{
    QTemporaryDir dir;
    const QByteArray k16 = spectrumFixtureBytes(QStringLiteral("k16.spc"));
    QByteArray badVersion = k16;
    // 'A' is 0x41, the "41" in the message expected below.
    badVersion[1] = 'A';
    QByteArray sameX = k16;
    // Bytes 8 to 15 are copied over 16 to 23, which makes the first and last x equal. The old
    // format keeps them as four-byte values, so oldSameX copies bytes 8 to 11 over 12 to 15.
    sameX.replace(16, 8, sameX.mid(8, 8));
    QByteArray sameXWithArray = sameX;
    // Equal ends are refused in sameX but accepted with this first byte: open() succeeds and
    // xDirection is 0.
    sameXWithArray[0] = char(0x81);
    QByteArray noSubfiles = k16;
    noSubfiles.replace(24, 4, QByteArray(4, '\0'));
    QByteArray oldSameX = spectrumFixtureBytes(QStringLiteral("m16.spc"));
    oldSameX.replace(12, 4, oldSameX.mid(8, 4));

    gramsspc reader;
    EXPECT_FALSE(reader.open(""));
    EXPECT_FALSE(reader.open(QFile::encodeName(writeFile(dir, "a.spc", badVersion)).toStdString()));
    // rfind with position 0 tests only the start of the message, so the text after the prefix is
    // left uncompared.
    EXPECT_EQ(reader.diagnostic().rfind("Bad fversn: 41\nFile exists but is not a valid SPC file: ", 0), 0u);
    EXPECT_FALSE(reader.open(QFile::encodeName(writeFile(dir, "short.spc", k16.left(300))).toStdString()));
    EXPECT_FALSE(reader.open(QFile::encodeName(writeFile(dir, "same.spc", sameX)).toStdString()));
    EXPECT_EQ(reader.diagnostic().rfind("Corrupt SPC file: ", 0), 0u);
    EXPECT_FALSE(reader.open(QFile::encodeName(writeFile(dir, "oldsame.spc", oldSameX)).toStdString()));
    EXPECT_EQ(reader.diagnostic().rfind("Corrupt SPC file in old format: ", 0), 0u);

    ASSERT_TRUE(reader.open(QFile::encodeName(writeFile(dir, "samex.spc", sameXWithArray)).toStdString()));
    EXPECT_EQ(reader.xDirection, 0);
    std::unique_ptr<float[]> none = reader.readYData(1);
    EXPECT_TRUE(none);
    EXPECT_EQ(reader.getPointCount(), 0);

    ASSERT_TRUE(reader.open(QFile::encodeName(writeFile(dir, "nosub.spc", noSubfiles)).toStdString()));
    EXPECT_TRUE(reader.readYData(1));
    EXPECT_EQ(reader.getPointCount(), 0);
    EXPECT_FALSE(reader.readXData(1));

    // A data block cut short at the end of the file.
    ASSERT_TRUE(reader.open(QFile::encodeName(writeFile(dir, "cut.spc", k16.left(550))).toStdString()));
    // With 550 bytes left the file still opens and the failure comes from the y read; cut to 300
    // bytes, the same fixture was refused by open().
    EXPECT_FALSE(reader.readYData(1));
    EXPECT_EQ(reader.diagnostic().rfind("Problems retrieving the Y data", 0), 0u);
}
