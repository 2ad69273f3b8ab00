/*
 * Tests how QXlsx::Document opens a workbook and gives out its sheets, cells and dates, and how it
 * reports a file it cannot use. Fixture files cover the ordinary reading, while sheets written by
 * GeneratedWorkbooks hold exact XML for the rarer forms of a cell. That XML is read both by the
 * single pass and by the stream reader, and the two have to agree on values, extent and error
 * text. Rows and columns count from 1.
 */
#include "xlsx/XlsxDocument.h"

#include "GeneratedWorkbooks.h"
#include "ImportTestSupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(XlsxDocument, ReadsSheetsValuesTextsAndDates)
{
    QXlsx::Document doc(importFixture("spectra.xlsx"));
    ASSERT_TRUE(doc.isLoadPackage()) << doc.errorString().toStdString();
    EXPECT_EQ(doc.sheetNames(), (QStringList{"Spectra", "Shifted"}));
    EXPECT_EQ(doc.sheet("nope"), nullptr);

    const QXlsx::Worksheet* s = doc.sheet("Spectra");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dimension().lastRow(), 5);
    EXPECT_EQ(s->dimension().lastColumn(), 5);
    EXPECT_EQ(s->read(1, 3), QVariant(QStringLiteral("w1100")));
    // EXPECT_EQ allows no tolerance for doubles, so the text in the file has to convert to exactly
    // the double the compiler makes of this literal.
    EXPECT_EQ(s->read(3, 3).toDouble(), 0.1234567890123);
    EXPECT_EQ(s->read(3, 5).toDouble(), 1.0e5);
    EXPECT_EQ(s->read(2, 4).toDouble(), -1.5);

    const QXlsx::Worksheet* shifted = doc.sheet("Shifted");
    ASSERT_NE(shifted, nullptr);
    // The extent begins at the first used cell rather than at A1, and a place before it, such as
    // (1, 1), gives a null cell.
    EXPECT_EQ(shifted->dimension().firstRow(), 3);
    EXPECT_EQ(shifted->dimension().firstColumn(), 3);
    EXPECT_EQ(shifted->cellAt(1, 1), nullptr);
    ASSERT_NE(shifted->cellAt(4, 3), nullptr);
    EXPECT_TRUE(shifted->cellAt(4, 3)->isDateTime());
    // A date cell reads as a QDate, not as the number a sheet stores for it.
    EXPECT_EQ(shifted->read(4, 3), QVariant(QDate(2024, 3, 15)));
}

TEST(XlsxDocument, DamagedOrForeignFilesAreNoWorkbook)
{
    // A broken package, a plain text file and a missing file end alike: not loaded, an error text
    // set and no sheet names.
    for (const char* name : {"truncated.xlsx", "quoted.csv", "missing.xlsx"}) {
        SCOPED_TRACE(name);
        QXlsx::Document doc(importFixture(QString::fromLatin1(name)));
        EXPECT_FALSE(doc.isLoadPackage());
        EXPECT_FALSE(doc.errorString().isEmpty());
        EXPECT_TRUE(doc.sheetNames().isEmpty());
    }
}

TEST(XlsxDocument, CellReferences)
{
    using P = QPair<int, int>;
    EXPECT_EQ(QXlsx::Document::parseReference("A1"), P(1, 1));
    // The result is row first, then column, the reverse of the written order. Letters count in
    // base 26 with A as 1, so AB is 1 * 26 + 2 = 28.
    EXPECT_EQ(QXlsx::Document::parseReference("AB12"), P(12, 28));
    // The last cell of a sheet: XFD is 24 * 676 + 6 * 26 + 4 = 16384. XFE1 and A1048577 below are
    // one past it, and (0, 0) can mark a bad reference because no cell has that place.
    EXPECT_EQ(QXlsx::Document::parseReference("XFD1048576"), P(1048576, 16384));
    for (const char* bad : {"", "12", "A", "A0", "XFE1", "A1048577"})
        EXPECT_EQ(QXlsx::Document::parseReference(bad), P(0, 0)) << bad;
}

// The same cells read by the one pass over the usual sheet and, where the
// sheet holds something that pass leaves to the stream reader (a comment,
// a rich text run), by that reader.
TEST(XlsxDocument, SheetCellsReadTheSameByEitherWayThroughTheSheet)
{
    // Row 2 mixes the cell types: "1,5" is no number and stays text, while " +3 " is one despite
    // its blanks and sign. The second row has no references, A5 has a style but no value, and row
    // 6 names B6 twice with A6 in between.
    const QByteArray rows
        = "<row r=\"2\"><c r=\"B2\"><v>1.5</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>a &amp; b</t></is></c>"
          "<c r=\"D2\" t=\"b\"><v>1</v></c><c r=\"E2\"><v> +3 </v></c><c r=\"F2\"><v>1,5</v></c>"
          "<c r=\"G2\" t=\"str\"><v>&#x41;&lt;</v></c></row>\n"
          "<row><c><v>7</v></c><c><v>-8e-1</v></c></row>\n"
          "<row r=\"5\"><c r=\"A5\" s=\"0\"/><c r=\"B5\"><f>SUM(A1)</f><v>9</v></c>"
          "<c r=\"C5\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> x </t></is></c></row>\n"
          "<row r=\"6\"><c r=\"B6\"><v>2</v></c><c r=\"A6\"><v>1</v></c><c r=\"B6\"><v>3</v></c></row>";
    const struct {
        const char* way;
        QByteArray sheet;
    } cases[] = {
        {"one pass", rows},
        {"stream reader for a comment", "<!-- written by hand -->" + rows},
        {"stream reader for a rich text",
         rows + "<row r=\"7\"><c r=\"A7\" t=\"inlineStr\"><is><r><t>ri</t></r><r><t>ch</t></r></is></c></row>"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
        // All cases share one path, so the workbook of the case before is removed first and cannot
        // be read in place of a new one.
        QFile::remove(path);
        ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(path, c.sheet));
        QXlsx::Document doc(path);
        ASSERT_TRUE(doc.isLoadPackage()) << doc.errorString().toStdString();
        const QXlsx::Worksheet* s = doc.sheet("S");
        ASSERT_NE(s, nullptr);
        const bool rich = c.sheet.contains("ri</t>");
        // Six cells in row 2, two in row 3, two in row 5 and two in row 6 make 12. A5 is not
        // counted and B6 counts once; the rich text adds A7.
        EXPECT_EQ(s->cellCount(), rich ? 13 : 12);
        EXPECT_EQ(s->read(2, 2), QVariant(1.5));
        EXPECT_EQ(s->read(2, 3), QVariant(QStringLiteral("a & b")));
        EXPECT_EQ(s->read(2, 4), QVariant(true));
        EXPECT_EQ(s->read(2, 5), QVariant(3.0));
        EXPECT_EQ(s->read(2, 6), QVariant(QStringLiteral("1,5")));
        EXPECT_EQ(s->read(2, 7), QVariant(QStringLiteral("A<")));
        // A row and cells without a reference follow the ones before them.
        EXPECT_EQ(s->read(3, 1), QVariant(7.0));
        EXPECT_EQ(s->read(3, 2), QVariant(-0.8));
        EXPECT_EQ(s->cellAt(5, 1), nullptr) << "a formatted cell without a value";
        EXPECT_EQ(s->read(5, 2), QVariant(9.0));
        EXPECT_EQ(s->read(5, 3), QVariant(QStringLiteral(" x ")));
        // Out of order, and the later of two cells at one place.
        EXPECT_EQ(s->read(6, 1), QVariant(1.0));
        EXPECT_EQ(s->read(6, 2), QVariant(3.0));
        if (rich) {
            EXPECT_EQ(s->read(7, 1), QVariant(QStringLiteral("rich")));
        }
        EXPECT_EQ(s->dimension().firstRow(), 2);
        // Column 1 comes from the cells without references and from A6, since the valueless A5 is
        // not stored.
        EXPECT_EQ(s->dimension().firstColumn(), 1);
        EXPECT_EQ(s->dimension().lastRow(), rich ? 7 : 6);
        EXPECT_EQ(s->dimension().lastColumn(), 7);
    }
    // One bad reference rejects the whole document, not just its cell. The comment in the second
    // sheet sends it to the stream reader, which must give the same message.
    for (const QByteArray& sheet : {QByteArray("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"),
                                    QByteArray("<!-- --><row r=\"1\"><c r=\"A0\"><v>1</v></c></row>")}) {
        const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
        QFile::remove(path);
        ASSERT_TRUE(GeneratedWorkbooks::writeXlsx(path, sheet));
        QXlsx::Document doc(path);
        EXPECT_FALSE(doc.isLoadPackage());
        EXPECT_EQ(doc.errorString(), QStringLiteral("Invalid cell reference \"A0\"."));
    }
}
