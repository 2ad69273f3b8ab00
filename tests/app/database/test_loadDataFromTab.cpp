/*
 * Feeds blocks of numbers to a dialog that writes one database record per sample row, then reads
 * the table's columns back. The dialog derives counts and extremes from the block when it is
 * built; the remaining fields are typed in or loaded from an information file and are shared by
 * the records it stores. The last constructor argument tells whether the block's first row is an
 * axis. Tests empty the table before storing, since they compare whole columns.
 */
#include "SampleDbFixture.h"

#include "database/loadDataFromTab.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sampledb;

TEST(loadDataFromTab, RowsUnderAnAxisBecomeNamedRecords)
{
    emptyTable();
    // The axis row has no id, so four rows go with three ids.
    const arma::mat block = {{900, 850, 800}, {1, 5, 3}, {-2, 0, 4}, {7, 7, 7}};
    loadDataFromTab dialog(block, {"g1", "g2", "g3"}, "The Basic Table", "Spectra", true);
    using F = loadDataFromTab;
    EXPECT_EQ(dialog.field(F::TotalPoints)->text(), "3");
    EXPECT_EQ(dialog.field(F::MinX)->text(), "900") << "first axis value, even when the axis descends";
    EXPECT_EQ(dialog.field(F::MaxX)->text(), "800");
    // One entry per sample row, joined by commas; the row -2, 0, 4 contributes -2 here and 4
    // below.
    EXPECT_EQ(dialog.field(F::MinY)->text(), "1,-2,7");
    EXPECT_EQ(dialog.field(F::MaxY)->text(), "5,4,7");
    EXPECT_EQ(dialog.field(F::AverageValues)->text(), "0");
    EXPECT_TRUE(dialog.field(F::RecordTime)->isReadOnly());
    // The preview counts the axis row too.
    EXPECT_EQ(dialog.preview()->model()->rowCount(), 4);

    dialog.field(F::RecordName)->setText("N");
    dialog.field(F::Note2)->setText("n2");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // The first record keeps the typed name and later ones get _1, _2 and so on, while the note is
    // copied unchanged.
    EXPECT_EQ(column("Sam_RecordName"), QStringList({"N", "N_1", "N_2"}));
    EXPECT_EQ(column("Sam_GUIDs"), QStringList({"g1", "g2", "g3"}));
    EXPECT_EQ(column("Sam_Note2"), QStringList({"n2", "n2", "n2"}));
    // Each record carries its own copy of the axis.
    EXPECT_EQ(decodedColumn("Sam_DataX"), times(3, "900 850 800"));
    EXPECT_EQ(decodedColumn("Sam_DataY"), QStringList({"1 5 3", "-2 0 4", "7 7 7"}));
    // As in the dialog, this is the first axis value and not the smallest, which is 800. The Y
    // column below holds a true minimum for each record.
    EXPECT_EQ(column("Sam_DataXmin"), times(3, "900"));
    EXPECT_EQ(column("Sam_DataYmin"), QStringList({"1", "-2", "7"}));
    EXPECT_EQ(column("Sam_RecordDateTime"), times(3, QDate::currentDate().toString(Qt::ISODate)));
}

TEST(loadDataFromTab, RowsWithoutAxisAndBlocksWithoutSamples)
{
    emptyTable();
    {
        // With false both rows are samples and the X extremes stay blank.
        loadDataFromTab dialog(arma::mat{{1, 2}, {3, 4}}, {"a", "b"}, "d", "n", false);
        EXPECT_TRUE(dialog.field(loadDataFromTab::MinX)->text().isEmpty());
        EXPECT_EQ(dialog.field(loadDataFromTab::MinY)->text(), "1,3");
        EXPECT_TRUE(dialog.loadDataFromTabToDataBase());
    }
    // The suffix is added even to an empty name.
    EXPECT_EQ(column("Sam_RecordName"), QStringList({"", "_1"}));
    EXPECT_EQ(column("Sam_DataX"), QStringList({"NULL", "NULL"}));
    EXPECT_EQ(column("Sam_DataXmax"), QStringList({"0", "0"}));

    // An axis without samples stores nothing; the count of 2 at the end shows that neither this
    // block nor the empty one added a record.
    loadDataFromTab axisOnly(arma::mat{{1, 2}}, {}, "d", "n", true);
    axisOnly.loadDataFromTabToDataBase();
    loadDataFromTab empty(arma::mat(), {}, "d", "n", true);
    EXPECT_FALSE(empty.loadDataFromTabToDataBase());
    EXPECT_EQ(column("Sam_ID").size(), 2);
}

TEST(loadDataFromTab, SampleInformationSurvivesCommasAndOldFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("info.txt");
    Answers answers;
    answers.file = dir.filePath("info"); // ".txt" is added
    using F = loadDataFromTab;
    {
        loadDataFromTab dialog(arma::mat(1, 1, arma::fill::ones), {"a"}, "d", "n", false);
        // Fields are walked by their enum number, so each gets a value that tells where it
        // belongs: the thirteenth gets "v13".
        for (int f = F::RecordName; f <= F::Note3; ++f)
            dialog.field(F::Field(f))->setText(QString("v%1").arg(f));
        // A comma and quotes inside one value would shift the later fields if the line were split
        // at each comma, which the checks on Note3 would reveal.
        dialog.field(F::UserName)->setText("Doe, \"J\"");
        ASSERT_TRUE(dialog.saveSampleInformation());
    }
    ASSERT_TRUE(QFile::exists(path));
    answers.file = path;
    loadDataFromTab loaded(arma::mat(1, 1, arma::fill::ones), {"a"}, "d", "n", false);
    ASSERT_TRUE(loaded.loadSampleInformation());
    EXPECT_EQ(loaded.field(F::UserName)->text(), "Doe, \"J\"");
    EXPECT_EQ(loaded.field(F::Note3)->text(), "v13");
    EXPECT_EQ(loaded.field(F::CompanyName)->text(), "v2");
    // The date shown is the current one, not text from the file.
    EXPECT_EQ(loaded.field(F::RecordTime)->text(), QDate::currentDate().toString());

    // The older form: unquoted values, more than fourteen of them.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Values are matched by position: o0 goes to the first field and o13 to Note3. The surplus o14
    // and o15 must not reach the point count, which stays at the block's width of 1.
    old.write("o0,o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11,o12,o13,o14,o15,");
    old.close();
    ASSERT_TRUE(loaded.loadSampleInformation());
    EXPECT_EQ(loaded.field(F::RecordName)->text(), "o0");
    EXPECT_EQ(loaded.field(F::Note3)->text(), "o13");
    EXPECT_EQ(loaded.field(F::TotalPoints)->text(), "1");
    EXPECT_EQ(loaded.field(F::RecordTime)->text(), QDate::currentDate().toString());
}
