#include "xlsx/XlsxDocument.h"

#include "ImportTestSupport.h"

#include <QDate>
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
    EXPECT_EQ(s->read(3, 3).toDouble(), 0.1234567890123);
    EXPECT_EQ(s->read(3, 5).toDouble(), 1.0e5);
    EXPECT_EQ(s->read(2, 4).toDouble(), -1.5);

    const QXlsx::Worksheet* shifted = doc.sheet("Shifted");
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->dimension().firstRow(), 3);
    EXPECT_EQ(shifted->dimension().firstColumn(), 3);
    EXPECT_EQ(shifted->cellAt(1, 1), nullptr);
    ASSERT_NE(shifted->cellAt(4, 3), nullptr);
    EXPECT_TRUE(shifted->cellAt(4, 3)->isDateTime());
    EXPECT_EQ(shifted->read(4, 3), QVariant(QDate(2024, 3, 15)));
}

TEST(XlsxDocument, DamagedOrForeignFilesAreNoWorkbook)
{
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
    EXPECT_EQ(QXlsx::Document::parseReference("AB12"), P(12, 28));
    EXPECT_EQ(QXlsx::Document::parseReference("XFD1048576"), P(1048576, 16384));
    for (const char* bad : {"", "12", "A", "A0", "XFE1", "A1048577"})
        EXPECT_EQ(QXlsx::Document::parseReference(bad), P(0, 0)) << bad;
}
