#include "import/DelimitedText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TextFile
{
    QTemporaryDir dir;
    QString write(const QByteArray& bytes)
    {
        QFile file(dir.filePath(QStringLiteral("t.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

} // namespace

TEST(DelimitedText, NumbersReadAsTheGeneralConversionReadsThem)
{
    // The plain form takes a short cut; every answer must still be the one
    // QString::toDouble gives.
    const char* const texts[] = {"0",     "-0",      "+1",    "1.5",     " 1.5 ",   "\t-2.25e-3\r", "1E+02",
                                 "1e400", "1e-400",  "inf",   "-nan",    ".5",      "5.",           "+.5",
                                 "0x10",  "1.5e",    "1,5",   "--1",     "1 2",     "",             "   ",
                                 "12345678901234567890.123456789e-5", "0.1000000000000000055511151231257827",
                                 "\xc2\xa0" "3"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString field = QString::fromUtf8(text);
        bool expectedOk = false;
        const double expected = field.toDouble(&expectedOk);
        double value = -1.0;
        const bool ok = DelimitedText::toNumber(field.constData(), field.constData() + field.size(), value);
        EXPECT_EQ(ok, expectedOk);
        if (ok && expectedOk && !std::isnan(expected)) {
            EXPECT_EQ(value, expected);
        }
    }
}

TEST(DelimitedText, BlocksEncodingsAndLineEnds)
{
    TextFile file;
    CellGrid cells;
    QVector<int> fields;
    int decided = -1;
    const QVector<QChar> candidates{QLatin1Char(','), QLatin1Char(';')};

    // UTF-16 with its byte-order mark, CRLF, no line end after the last line.
    QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
    QByteArray bytes("\xff\xfe", 2);
    bytes += utf16->fromUnicode(QString::fromUtf8("Ma\xc3\xafs;2\r\n3;4"));
    ASSERT_TRUE(DelimitedText::readDetecting(file.write(bytes), candidates, cells, fields, decided));
    EXPECT_EQ(decided, 1);
    ASSERT_EQ(cells.n_rows, 2u);
    EXPECT_EQ(cells(0, 0), QVariant(QString::fromUtf8("Ma\xc3\xafs")));
    EXPECT_EQ(cells(1, 1), QVariant(4.0));

    // Lines longer than a read block, a two-byte character and a quoted line
    // break across block ends: nothing is lost or split wrongly.
    QByteArray big;
    QString longText;
    for (int i = 0; i < 300000; ++i)
        longText += QChar(u'\x00e9');
    big += "\"" + longText.toUtf8() + "\n" + longText.toUtf8() + "\",1.25\n";
    QByteArray numbers;
    for (int j = 0; j < 200000; ++j)
        numbers += QByteArray::number(j) + ',';
    big += numbers + "x\n";
    ASSERT_TRUE(DelimitedText::read(file.write(big), QStringLiteral(","), cells, fields));
    ASSERT_EQ(cells.n_rows, 2u);
    EXPECT_EQ(fields, (QVector<int>{2, 200001}));
    EXPECT_EQ(cells(0, 0), QVariant(longText + QLatin1Char('\n') + longText));
    EXPECT_EQ(cells(0, 1), QVariant(1.25));
    EXPECT_FALSE(cells.value(0, 2).isValid());
    EXPECT_EQ(cells(1, 199999), QVariant(199999.0));
    EXPECT_EQ(cells(1, 200000), QVariant(QStringLiteral("x")));

    // A file that cannot be opened leaves the grid as it was.
    EXPECT_FALSE(DelimitedText::read(file.dir.filePath(QStringLiteral("missing")), QStringLiteral(","), cells, fields));
    EXPECT_EQ(cells.n_rows, 2u);
}
