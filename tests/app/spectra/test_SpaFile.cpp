/*
 * Reads spectrum files with SpaFile::readspaFile and checks the labels, axis and data it returns.
 * One test compares fixture files with a table of expected values. The other patches integers in
 * the bytes of english.spa, writes the result to a temporary directory and expects either a small
 * valid spectrum or a refusal that leaves the caller's result alone.
 */
#include "SpectrumTestSupport.h"

#include "spectra/SpaFile.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    // The file closes when this function returns, so its bytes are on disk before the reader opens
    // the path.
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray withInt32(QByteArray bytes, int at, qint32 value)
{
    // The value goes in little-endian, so 0x7fffffff becomes ff ff ff 7f. Four bytes replace four,
    // which keeps later offsets in place.
    const qint32 le = qToLittleEndian(value);
    bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&le), 4));
    return bytes;
}

} // namespace

TEST(SpaFile, EnglishAndChineseLabels)
{
    // spa.expected: file|serial|final format (hex for the GBK text)|n|first|last
    for (const QByteArray& line : spectrumFixtureBytes(QStringLiteral("spa.expected")).split('\n')) {
        const QList<QByteArray> f = line.split('|');
        // Skips lines without six fields, such as the empty piece after a final newline.
        if (f.size() != 6)
            continue;
        SCOPED_TRACE(f[0].toStdString());
        ReadSpa_Result r;
        ASSERT_TRUE(SpaFile::readspaFile(spectrumFixture(QString::fromLatin1(f[0])), r));
        EXPECT_EQ(QByteArray(r.serialNumber), f[1]);
        const QByteArray format = f[0] == "chinese.spa" ? QByteArray::fromHex(f[2]) : f[2];
        EXPECT_EQ(QByteArray(r.finalFormat), format);
        const int n = f[3].toInt();
        EXPECT_EQ(r.xCount, n);
        EXPECT_FLOAT_EQ(r.xFirst, f[4].toFloat());
        EXPECT_FLOAT_EQ(r.xLast, f[5].toFloat());
        // Sizes must match before the loop below indexes up to n - 1.
        ASSERT_EQ(r.axisValues.n_elem, arma::uword(n));
        ASSERT_EQ(r.spectrumValues.n_elem, arma::uword(n));
        EXPECT_DOUBLE_EQ(r.axisValues(0), f[4].toDouble());
        EXPECT_NEAR(r.axisValues(n - 1), f[5].toDouble(), 1e-3);
        // The axis is evenly spaced; the data are the fixture's values.
        const double step = (f[5].toDouble() - f[4].toDouble()) / (n - 1);
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(r.axisValues(arma::uword(j)), f[4].toDouble() + j * step, 1e-3);
            EXPECT_DOUBLE_EQ(r.spectrumValues(arma::uword(j)),
                             f[0] == "english.spa" ? 0.5 * j - 1.25 : double(j));
        }
    }
    ReadSpa_Result english;
    ASSERT_TRUE(SpaFile::readspaFile(spectrumFixture(QStringLiteral("english.spa")), english));
    EXPECT_FLOAT_EQ(english.leadValue, 16.0f);
}

TEST(SpaFile, CountsAndOffsetsAreChecked)
{
    QTemporaryDir dir;
    const QByteArray english = spectrumFixtureBytes(QStringLiteral("english.spa"));
    ReadSpa_Result r;
    ASSERT_TRUE(SpaFile::readspaFile(writeFile(dir, "zero.spa", withInt32(english, 564, 0)), r));
    EXPECT_EQ(r.xCount, 0);
    EXPECT_TRUE(r.axisValues.is_empty());
    EXPECT_TRUE(r.spectrumValues.is_empty());
    // The count sits at offset 564. A single point leaves no interval to space, yet the axis must
    // still hold the first value.
    ASSERT_TRUE(SpaFile::readspaFile(writeFile(dir, "one.spa", withInt32(english, 564, 1)), r));
    ASSERT_EQ(r.axisValues.n_elem, 1u);
    EXPECT_DOUBLE_EQ(r.axisValues(0), 4000.0);

    // The 566-byte file ends halfway through the four-byte count, while 568 bytes keep it whole. A
    // null array means that no file is written.
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"missing.spa", QByteArray()},
        {"short.spa", english.left(566)},
        {"huge_n.spa", withInt32(english, 564, 0x7fffffff)},
        {"negative_n.spa", withInt32(english, 564, -5)},
        {"far_data.spa", withInt32(english, 306, 0x7ffffff0)},
        {"no_directory.spa", withInt32(withInt32(english.left(568), 304, 0), 320, 0)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ReadSpa_Result untouched;
        // 77 is a marker: a refused read must not overwrite it.
        untouched.xCount = 77;
        const QString path = c.bytes.isNull() ? dir.filePath(QStringLiteral("absent.spa")) : writeFile(dir, c.name, c.bytes);
        EXPECT_FALSE(SpaFile::readspaFile(path, untouched));
        EXPECT_EQ(untouched.xCount, 77);
    }
}
