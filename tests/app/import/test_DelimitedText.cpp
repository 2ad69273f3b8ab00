#include "import/DelimitedText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Every write goes to the same name, so a path returned earlier refers to the newest content
// afterwards. The directory is deleted together with this object, which therefore has to live
// until the last read.
struct TextFile
{
    QTemporaryDir dir;
    QString write(const QByteArray& bytes)
    {
        // The QFile closes, and flushes its buffer, as it leaves scope, so the caller receives the
        // path of a complete file. WriteOnly truncates, which keeps a shorter text from ending in
        // the remains of a longer one.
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
        // A NaN compares unequal to itself, so for "-nan" the agreement of the two success flags
        // is the whole check. EXPECT_EQ also takes -0 and 0 as equal; the tests built on
        // sameDouble tell them apart.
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
    // Starts outside the range of candidate indexes, so that a value left unset cannot pass for a
    // decision.
    int decided = -1;
    // The decision is reported as an index into this list: 1 means the semicolon.
    const QVector<QChar> candidates{QLatin1Char(','), QLatin1Char(';')};

    // UTF-16 with its byte-order mark, CRLF, no line end after the last line.
    QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
    QByteArray bytes("\xff\xfe", 2);
    bytes += utf16->fromUnicode(QString::fromUtf8("Ma\xc3\xafs;2\r\n3;4"));
    ASSERT_TRUE(DelimitedText::readDetecting(file.write(bytes), candidates, cells, fields, decided));
    EXPECT_EQ(decided, 1);
    ASSERT_EQ(cells.n_rows, 2u);
    EXPECT_EQ(cells(0, 0), QVariant(QString::fromUtf8("Ma\xc3\xafs")));
    // The 4 ends the file without a line end, so this cell shows that the end of the file closes
    // the last record. It comes back as a double and not as text.
    EXPECT_EQ(cells(1, 1), QVariant(4.0));

    // Lines longer than a read block, a two-byte character and a quoted line
    // break across block ends: nothing is lost or split wrongly.
    QByteArray big;
    QString longText;
    for (int i = 0; i < 300000; ++i)
        longText += QChar(u'\x00e9');
    // Each half holds 300,000 characters of two bytes. The opening quote puts them at odd offsets
    // in the first half, and the line break shifts them to even offsets in the second, so a block
    // end of either parity can fall inside a character. The line break within the quotes belongs
    // to the field and does not end the record.
    big += "\"" + longText.toUtf8() + "\n" + longText.toUtf8() + "\",1.25\n";
    QByteArray numbers;
    for (int j = 0; j < 200000; ++j)
        numbers += QByteArray::number(j) + ',';
    // The numbers 0 to 199999 each carry a trailing comma, so the x becomes field 200,001 of this
    // line, at column index 200000.
    big += numbers + "x\n";
    ASSERT_TRUE(DelimitedText::read(file.write(big), QStringLiteral(","), cells, fields));
    ASSERT_EQ(cells.n_rows, 2u);
    // One field count per line. The grid itself is as wide as the longest line, so the counts are
    // what tells a short line from one with empty fields.
    EXPECT_EQ(fields, (QVector<int>{2, 200001}));
    EXPECT_EQ(cells(0, 0), QVariant(longText + QLatin1Char('\n') + longText));
    EXPECT_EQ(cells(0, 1), QVariant(1.25));
    // The first line has two fields; a cell past the end of its line is an invalid QVariant, which
    // differs from the empty text of an empty field.
    EXPECT_FALSE(cells.value(0, 2).isValid());
    EXPECT_EQ(cells(1, 199999), QVariant(199999.0));
    EXPECT_EQ(cells(1, 200000), QVariant(QStringLiteral("x")));

    // A file that cannot be opened leaves the grid as it was.
    EXPECT_FALSE(DelimitedText::read(file.dir.filePath(QStringLiteral("missing")), QStringLiteral(","), cells, fields));
    EXPECT_EQ(cells.n_rows, 2u);
}

namespace {

// The bit pattern, so that -0 and 0 differ and a NaN equals a NaN.
bool sameDouble(double a, double b)
{
    // NaNs are settled before the bytes are looked at, because two of them can differ in sign and
    // payload and still both be the right answer.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Comparing with == would let -0 pass for 0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Without a format argument std::to_chars gives the shortest text that reads back to the same
// double. It writes no terminating zero, so the string is cut at the returned pointer. 64
// characters are ample: a text such as -1.7976931348623157e+308 takes 24.
std::string shortest(double x)
{
    char text[64];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, x);
    return std::string(text, r.ptr);
}

// The format must take exactly one double. snprintf cuts at the buffer size, which the 17 digits
// plus exponent of the formats passed here stay far below.
std::string printed(const char* format, double x)
{
    char text[512];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

// Fixed notation with 17 significant digits: some hundred characters for
// the smallest and largest magnitudes.
std::string fixedNotation(double x)
{
    // Zero is set apart because its logarithm is minus infinity, which has no int value. The
    // precision is 16 minus the decimal exponent: 0.1 has exponent -1 and gets 17 decimals,
    // 123456789012345678 has exponent 17 and gets none. The smallest subnormal has exponent -324
    // and gets 340 decimals, well within the buffer.
    const int exponent = x == 0.0 ? 0 : int(std::floor(std::log10(std::fabs(x))));
    char text[1024];
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 16 - exponent), x);
    return text;
}

// Doubles of every magnitude: random bit patterns (subnormals included) and
// the ends of the range; no NaN or infinity among them.
std::vector<double> testDoubles(std::size_t count)
{
    // Among these are the smallest normal double and the subnormal just below it, both zeros, and
    // 9007199254740993, which is 2^53 + 1 and has no double of its own, so the literal already
    // holds a rounded neighbour.
    std::vector<double> values = {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
                                  1.7976931348623157e308, -1.7976931348623157e308, 0.1, 1.0 / 3.0,
                                  9007199254740993.0, 123456789012345678.0, 1e23, 8.41e21, 5e-310};
    // The standard fixes the sequence of mt19937_64 for a given seed, so every run tests the same
    // doubles and a failure can be repeated.
    std::mt19937_64 bits(20240611);
    while (values.size() < count) {
        const std::uint64_t pattern = bits();
        double x;
        std::memcpy(&x, &pattern, sizeof x);
        // Patterns with all exponent bits set are infinities or NaNs, about one in 2048. They are
        // dropped and replaced by further draws, so the count is still reached.
        if (std::isfinite(x))
            values.push_back(x);
    }
    return values;
}

} // namespace

TEST(DelimitedText, NumbersReadBackExactlyAsWritten)
{
    // Every double, written shortest, with 17 digits, with an upper-case
    // exponent and in fixed notation (long texts included), reads back to
    // its own bits; so do the texts of NaN and the infinities. The decimal
    // mark is the point with either delimiter; a decimal comma stays a text.
    const std::size_t perLine = 7;
    // A multiple of perLine, so the 4200 values fill 600 whole lines and the line of special
    // values appended later starts at column 0.
    const std::vector<double> values = testDoubles(600 * perLine);
    struct Form
    {
        const char* delimiter;
        std::function<std::string(double)> write;
    };
    // Each notation is paired with a delimiter that does not occur in it. The tab form surrounds
    // the number with a blank, a form feed and another blank, which must not turn the field into
    // text.
    const Form forms[] = {
        {",", shortest},
        {";", [](double x) { return printed("%.17g", x); }},
        {",", [](double x) { return printed("%.16E", x); }},
        {";", fixedNotation},
        {"\t", [](double x) { return " " + shortest(x) + "\f "; }},
    };
    TextFile file;
    for (const Form& form : forms) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            text += form.write(values[i]);
            // The seventh value of a line is followed by CRLF in place of a delimiter; for perLine
            // = 7 that is i = 6, 13, 20 and so on.
            text += (i + 1) % perLine == 0 ? "\r\n" : form.delimiter;
        }
        const std::string d = form.delimiter;
        // Where the comma is the delimiter, 1,5 needs quotes to remain one field; under the other
        // delimiters it stands bare. Either way it has to come back as the same text.
        const std::string decimalComma = d == "," ? "\"1,5\"" : "1,5";
        // Seven fields again, so this line keeps the grid at perLine columns: five values that are
        // not finite, the text and a negative zero.
        text += "nan" + d + "NaN" + d + "inf" + d + "-inf" + d + "Inf" + d + decimalComma + d + "-0\n";
        const QString path = file.write(QByteArray::fromStdString(text));
        for (int threads : {1, 8}) {
            SCOPED_TRACE(std::string(form.delimiter) + " " + form.write(1.5) + " on " + std::to_string(threads));
            CellGrid cells;
            QVector<int> fields;
            DelimitedText::Run run;
            run.threads = threads;
            ASSERT_TRUE(DelimitedText::read(path, QString::fromLatin1(form.delimiter), cells, fields, nullptr, run));
            ASSERT_EQ(cells.n_cols, perLine);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < values.size(); ++i) {
                double read = 0.0;
                // Value i was written to row i / 7 and column i % 7; value 9, for one, is in row
                // 1, column 2. A cell for which numberAt answers false counts as wrong too.
                if (!cells.numberAt(i / perLine, i % perLine, read) || !sameDouble(read, values[i])) {
                    // Every mismatch is counted but the first four alone are printed, so that a
                    // general failure does not flood the log with thousands of lines.
                    if (++wrong < 5)
                        ADD_FAILURE() << form.write(values[i]) << " read as " << shortest(read);
                }
            }
            EXPECT_EQ(wrong, 0u);
            const arma::uword last = cells.n_rows - 1;
            const double inf = std::numeric_limits<double>::infinity();
            // In the order in which the fields were written. The sign of a NaN is not compared,
            // whereas the infinities must match in sign.
            const double expected[] = {std::nan(""), std::nan(""), inf, -inf, inf};
            for (arma::uword j = 0; j < 5; ++j) {
                double read = 0.0;
                EXPECT_TRUE(cells.numberAt(last, j, read) && sameDouble(read, expected[j])) << j;
            }
            EXPECT_EQ(cells(last, 5), QVariant(QStringLiteral("1,5")));
            // Starts at 1.0, so a zero found afterwards was put there by the read.
            double zero = 1.0;
            EXPECT_TRUE(cells.numberAt(last, 6, zero) && sameDouble(zero, -0.0));
        }
    }
}

TEST(DelimitedText, BytesAndCharactersReadAsTheGeneralConversion)
{
    // The short cuts (a plain form, texts told by their first character)
    // must give what QString::toDouble gives, from UTF-8 bytes as from characters.
    const char* const texts[] = {"Sample", "S1",  "x1",    "#N/A",  "",       " ",      "+inf",  "-nan", "infinity",
                                 "nan",    "NAN", "-Inf",  "1e400", "-1e400", "1e-400", ".5",    "5.",   "+.5",
                                 "-.5e1",  "1,5", "1 000", "0x1p3", "+-1",    "--1",    "1e+",   "e5",   "1.2.3",
                                 "\xef\xbc\x91", "\xd9\xa1", "\xc2\xa0\x33", "3\xc2\xa0", "\xe2\x80\x83\x34",
                                 "\x1c\x35", "\v6\f", "7\r",
                                 "1234567890123456789012345678901234567890123456789012345678901234567890",
                                 "0.00000000000000000000000000000000000000000000000000000000000000000001"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString field = QString::fromUtf8(text);
        bool expectedOk = false;
        const double expected = field.toDouble(&expectedOk);
        const QByteArray bytes(text);
        double fromBytes = -1.0, fromChars = -1.0;
        // The same text goes through both overloads, as UTF-8 bytes and as QChars, with pointers
        // to the first element and past the last one.
        const bool bytesOk = DelimitedText::toNumber(bytes.constData(), bytes.constData() + bytes.size(), fromBytes);
        const bool charsOk = DelimitedText::toNumber(field.constData(), field.constData() + field.size(), fromChars);
        EXPECT_EQ(bytesOk, expectedOk);
        EXPECT_EQ(charsOk, expectedOk);
        // Where the conversion fails, the success flag is the whole answer and the output value is
        // not looked at. Where it succeeds, bits are compared, so -0 and NaN count here as well.
        if (expectedOk) {
            EXPECT_TRUE(sameDouble(fromBytes, expected));
            EXPECT_TRUE(sameDouble(fromChars, expected));
        }
    }
}

namespace {

// A generated file and the grid it must give: numbers, plain and quoted
// texts (with delimiters, doubled quotes and line breaks inside quotes),
// lines of different lengths, empty lines, LF and CRLF line ends.
struct Generated
{
    QByteArray bytes;
    std::vector<std::vector<QVariant>> rows;
};

// Text and expected grid grow side by side, so no second parser is needed to know the answer. The
// same arguments give the same file, because all choices come from one seeded generator; adding or
// moving a call of pick changes everything generated after it.
Generated generate(int lines, bool quotes, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    Generated g;
    for (int i = 0; i < lines; ++i) {
        std::vector<QVariant> row;
        std::string line;
        // About one line in ten is empty; the others have 1 to 40 fields.
        const int fields = pick(10) == 0 ? 0 : 1 + pick(40);
        if (fields == 0)
            row.push_back(QVariant(QString(""))); // an empty line is one empty text
        for (int j = 0; j < fields; ++j) {
            if (j > 0)
                line += ',';
            // Kinds 0 and 1 are numbers, 2 a word, 3 an empty field; 4 and 5 are quoted texts and
            // can be drawn only when quotes are asked for.
            const int kind = pick(quotes ? 6 : 4);
            if (kind <= 1) {
                // Whole numbers from -1000000 to 1000000 divided by 64 are exact in binary, so the
                // value read can be compared without a tolerance.
                const double x = double(int(random() % 2000001u) - 1000000) / 64.0;
                line += shortest(x);
                row.push_back(QVariant(x));
            } else if (kind == 2) {
                const std::string word = "w" + std::to_string(pick(1000));
                line += word;
                row.push_back(QVariant(QString::fromStdString(word)));
            } else if (kind == 3) {
                line += "";
                // An empty field inside a line is expected as an empty text, not as an invalid
                // QVariant.
                row.push_back(QVariant(QString("")));
            } else {
                // Quoted: a delimiter, a doubled quote, maybe a line break (CRLF or LF).
                const bool crlf = pick(2) == 0;
                const bool broken = pick(3) == 0;
                // Doubled quotes stand for one quote: "a,b ""q""z" has to be read as a,b "q"z,
                // with its comma kept in the field.
                line += "\"a,b \"\"q\"\"";
                std::string inside = "a,b \"q\"";
                if (broken) {
                    line += crlf ? "\r\n" : "\n";
                    // A break inside quotes is expected as a single \n, also where the file holds
                    // CRLF.
                    inside += "\n";
                }
                line += "z\"";
                inside += "z";
                row.push_back(QVariant(QString::fromStdString(inside)));
            }
        }
        // Both line ends are mixed within one file, so the reader cannot settle on one of them
        // from the first line.
        line += pick(2) == 0 ? "\r\n" : "\n";
        g.bytes += QByteArray::fromStdString(line);
        g.rows.push_back(row);
    }
    return g;
}

} // namespace

TEST(DelimitedText, ThreadsGiveTheGridOfTheText)
{
    TextFile file;
    // Several MB, so that the text is cut into many blocks and record groups.
    for (bool quotes : {false, true}) {
        const Generated g = generate(60000, quotes, quotes ? 7u : 3u);
        const QString path = file.write(g.bytes);
        // The grid is as wide as the longest record, so the width is found before any comparison.
        std::size_t columns = 0;
        for (const auto& row : g.rows)
            columns = std::max(columns, row.size());
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(std::string(quotes ? "quotes, " : "no quotes, ") + std::to_string(threads) + " threads");
            CellGrid cells;
            QVector<int> fields;
            DelimitedText::Run run;
            run.threads = threads;
            ASSERT_TRUE(DelimitedText::read(path, QStringLiteral(","), cells, fields, nullptr, run));
            ASSERT_EQ(cells.n_rows, g.rows.size());
            ASSERT_EQ(cells.n_cols, columns);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < g.rows.size(); ++i) {
                const std::vector<QVariant>& row = g.rows[i];
                // The counter rises only on a mismatch, because && does not evaluate its right
                // side otherwise.
                if (fields[int(i)] != int(row.size()) && ++wrong < 5)
                    ADD_FAILURE() << "line " << i << " has " << fields[int(i)] << " fields";
                for (std::size_t j = 0; j < columns; ++j) {
                    const QVariant expected = j < row.size() ? row[j] : QVariant();
                    const QVariant got = cells(i, j);
                    // Equality of QVariants can convert between types, so a number read as text
                    // might still compare equal; the type is therefore compared as well.
                    if ((got != expected || got.userType() != expected.userType()) && ++wrong < 5)
                        ADD_FAILURE() << "cell " << i << ", " << j << ": " << got.toString().toStdString()
                                      << " instead of " << expected.toString().toStdString();
                }
            }
            EXPECT_EQ(wrong, 0u);
        }
    }
}

TEST(DelimitedText, ProgressStopsTheReadingAndKeepsTheGrid)
{
    TextFile file;
    const QString path = file.write(generate(60000, false, 11u).bytes);
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Filled beforehand, so that a read that is stopped can be seen to have left both the grid
        // and the field counts alone.
        CellGrid cells(1, 1);
        cells.setText(0, 0, QStringLiteral("before"));
        QVector<int> fields{1};
        int calls = 0;
        int callsAfterNo = 0;
        // Below any position, so a first report of 0 bytes still counts as rising.
        qint64 last = -1;
        bool ordered = true;
        DelimitedText::Run run;
        run.threads = threads;
        run.progress = [&](qint64 done, qint64 total) {
            if (calls >= 2)
                ++callsAfterNo;
            // Positions may repeat but not fall, and they stay within the total; a total of 0 is
            // taken to set no bound.
            ordered = ordered && done >= last && (total == 0 || done <= total);
            last = done;
            // The first call answers yes, the second no. Any call after that is counted in
            // callsAfterNo, which matters with several threads, where others may still be at work.
            return ++calls < 2;
        };
        QString why = QStringLiteral("untouched");
        EXPECT_FALSE(DelimitedText::read(path, QStringLiteral(","), cells, fields, &why, run));
        // A stop that was asked for is no error: the reason is emptied, which tells it apart from
        // a file that could not be read.
        EXPECT_TRUE(why.isEmpty());
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(callsAfterNo, 0);
        EXPECT_TRUE(ordered);
        ASSERT_EQ(cells.n_rows, 1u);
        EXPECT_EQ(cells(0, 0), QVariant(QStringLiteral("before")));
        EXPECT_EQ(fields, QVector<int>{1});

        // Answered yes throughout, the same reading goes to its end.
        calls = 0;
        run.progress = [&](qint64 done, qint64 total) {
            ++calls;
            return done <= total;
        };
        EXPECT_TRUE(DelimitedText::read(path, QStringLiteral(","), cells, fields, &why, run));
        // The stopped run ended at its second report, so a third shows that this one went further.
        EXPECT_GE(calls, 3);
        EXPECT_EQ(cells.n_rows, 60000u);
    }
}

TEST(DelimitedText, EncodingsAndBadBytes)
{
    const QString text = QString::fromUtf8("Ma\xc3\xafs,2.5\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    auto encoded = [&](const char* codec, const QByteArray& mark) {
        return mark + QTextCodec::codecForName(codec)->fromUnicode(text);
    };
    // The mark of UTF-32LE begins with the two bytes that mark UTF-16LE, so two bytes are not
    // enough to tell these apart. It also contains zero bytes, which is why its length is passed
    // explicitly.
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xef\xbb\xbf") + text.toUtf8()},
        {"UTF-16LE", encoded("UTF-16LE", QByteArray("\xff\xfe", 2))},
        {"UTF-16BE", encoded("UTF-16BE", QByteArray("\xfe\xff", 2))},
        {"UTF-32LE", encoded("UTF-32LE", QByteArray("\xff\xfe\0\0", 4))},
    };
    TextFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid cells;
        QVector<int> fields;
        ASSERT_TRUE(DelimitedText::read(file.write(c.bytes), QStringLiteral(","), cells, fields));
        ASSERT_EQ(cells.n_rows, 1u);
        EXPECT_EQ(cells(0, 0), QVariant(QString::fromUtf8("Ma\xc3\xafs")));
        EXPECT_EQ(cells(0, 1), QVariant(2.5));
    }

    // Broken input gives a grid or a refusal, never a crash or a hang.
    struct Bad
    {
        const char* name;
        QByteArray bytes;
        int rows;
        QVariant first;
    };
    // The expectations state the rules: an open quote takes the rest of the file into one field,
    // each stray byte becomes one replacement character, a lone CR ends a line, and a quote in the
    // middle of a field is an ordinary character.
    const Bad bad[] = {
        {"open quote", "\"open,1\n2,3", 1, QString("open,1\n2,3")},
        {"NUL bytes", QByteArray("1,\0\0,2\n", 7), 1, 1.0},
        {"broken UTF-8", "\x80\x81,1\n", 1, QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd")},
        {"only line ends", "\r\n\r\n", 2, QString("")},
        {"lone CR", "1\r2,3", 2, 1.0},
        {"quote after text", "a\"b,\"c\n", 1, QString("a\"b")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        CellGrid cells;
        QVector<int> fields;
        ASSERT_TRUE(DelimitedText::read(file.write(b.bytes), QStringLiteral(","), cells, fields));
        ASSERT_EQ(int(cells.n_rows), b.rows);
        EXPECT_EQ(cells(0, 0), b.first);
    }
}

TEST(DelimitedText, DetectionDecidesLateInALongFile)
{
    // 400 undecided lines (a comma and a semicolon each: split at the comma,
    // the first candidate), then one that decides for the semicolon, which
    // splits every later line; the first lines are judged one by one, the
    // rest on several threads.
    QByteArray text = QByteArray("a,b;c\n").repeated(400) + "1;2;3\n4,5;6\n";
    TextFile file;
    const QString path = file.write(text);
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        CellGrid cells;
        QVector<int> fields;
        int decided = -1;
        DelimitedText::Run run;
        run.threads = threads;
        ASSERT_TRUE(DelimitedText::readDetecting(path, {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}, cells,
                                                 fields, decided, nullptr, run));
        EXPECT_EQ(decided, 1);
        ASSERT_EQ(cells.n_rows, 402u);
        // Row 399 is the last undecided line. It was split at the comma and is not split again
        // once the semicolon has won.
        EXPECT_EQ(cells(399, 1), QVariant(QStringLiteral("b;c")));
        EXPECT_EQ(cells(400, 2), QVariant(3.0));
        EXPECT_EQ(cells(401, 0), QVariant(QStringLiteral("4,5")));
        // The counts of rows 399, 400 and 401, which span the change of delimiter.
        EXPECT_EQ(fields.mid(399), (QVector<int>{2, 3, 2}));
    }
}
