/*
 * Inserts records through SampleTable and reads them back with plain SQL, to check naming, ids,
 * blob contents and refusals. The table is shared by the tests, so each one empties it first.
 * Columns are read by ascending id, so the expected lists stand in the order of insertion.
 */
#include "SampleDbFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace sampledb;

TEST(SampleTable, NamesAreMadeUniqueAndIdsNeverReused)
{
    emptyTable();
    const arma::Row<double> y = {1, 2};
    // Wanted name, stored name: the first free suffix, built from the wanted name.
    const QList<QPair<QString, QString>> cases = {
        {"A", "A"}, {"A", "A_1"}, {"A", "A_2"}, {"a", "a"}, {"A_1", "A_1_1"}, {"", ""}, {"", "_1"}};
    // The order of the cases matters, as each meets the names stored before it. The fifth wants
    // "A_1", which the second already took, so the suffix is added to the whole wanted name:
    // "A_1_1". "a" stays as it is because names differ by case.
    for (const auto& c : cases)
        ASSERT_NE(store(c.first, y), 0) << c.first.toStdString();
    QStringList expected;
    for (const auto& c : cases)
        expected << c.second;
    EXPECT_EQ(column("Sam_RecordName"), expected);

    QSqlQuery().exec("delete from sample where Sam_RecordName = 'A_1'");
    const qint64 highest = store("B", y);
    // The record with the highest id goes, so an id taken from the current maximum plus one would
    // now be handed out twice.
    QSqlQuery().exec("delete from sample where Sam_RecordName = 'B'");
    const qint64 next = store("A", y);
    EXPECT_GT(next, highest);
    EXPECT_EQ(column("Sam_RecordName").last(), "A_1") << "the first free suffix, not a counter";
}

TEST(SampleTable, ABatchFillsGapsFirstLikeSingleInserts)
{
    emptyTable();
    for (int i = 0; i < 3; ++i)
        store("B", {1.0});
    // Leaves "B" and "B_2" with a gap between them.
    QSqlQuery().exec("delete from sample where Sam_RecordName = 'B_1'");
    SampleRecord r;
    r.recordName = "B";
    r.recordDate = QDate(2026, 1, 1);
    r.dataPoints = 1;
    r.dataY = {1.0};
    SampleTable::NameBatch batch("B");
    SampleTable::NameBatch fresh("C");
    // The batch carries the name search from one insert to the next: it yields "B_1" from the gap,
    // then skips "B_2" and goes on with "B_3" and "B_4".
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SampleTable::insert(r, QString(), &batch), SampleTable::Insert::Stored);
    r.recordName = "C";
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(SampleTable::insert(r, QString(), &fresh), SampleTable::Insert::Stored);
    EXPECT_EQ(column("Sam_RecordName"), QStringList({"B", "B_2", "B_1", "B_3", "B_4", "C", "C_1"}));
}

TEST(SampleTable, PointsAreStoredBitForBit)
{
    emptyTable();
    // Values that a detour through decimal text or a narrower type could change: 0.1 has no exact
    // binary form, and the last is the smallest positive double.
    const arma::Row<double> y = {0.1, -1e300, std::numeric_limits<double>::denorm_min()};
    const arma::Row<double> x = {400.5, 401.25, 402};
    store("with x", y, x);
    store("without x", y);

    QSqlQuery query("select Sam_DataX, Sam_DataY, Sam_DataPoints, Sam_DataXmin, Sam_DataXmax, Sam_RecordDateTime"
                    " from sample order by Sam_ID");
    ASSERT_TRUE(query.next());
    const QByteArray blobX = query.value(0).toByteArray();
    const QByteArray blobY = query.value(1).toByteArray();
    // Three doubles of 8 bytes each. The sizes are asserted first, so that memcmp cannot read past
    // a shorter blob.
    ASSERT_EQ(blobY.size(), 24);
    ASSERT_EQ(blobX.size(), 24);
    EXPECT_EQ(std::memcmp(blobY.constData(), y.memptr(), 24), 0) << "packed little-endian doubles";
    const arma::Row<double> back = SampleTable::decode(blobY);
    ASSERT_EQ(back.n_elem, 3u);
    EXPECT_EQ(std::memcmp(back.memptr(), y.memptr(), 24), 0);
    EXPECT_EQ(query.value(5).toString(), "2026-03-04");

    ASSERT_TRUE(query.next());
    // Without x the blob is NULL rather than empty, and the point count still comes from y.
    EXPECT_TRUE(query.isNull(0));
    EXPECT_EQ(query.value(2).toInt(), 3);
    EXPECT_EQ(query.value(3).toDouble(), 0.0);
    EXPECT_EQ(query.value(4).toDouble(), 0.0);
}

TEST(SampleTable, HostileNamesAreStoredLiterally)
{
    emptyTable();
    const QString name = "x'); DROP TABLE sample;--";
    ASSERT_NE(store(name, {1.0}), 0);
    // The second insert must find the first by its literal name to arrive at the suffix.
    ASSERT_NE(store(name, {2.0}), 0);
    EXPECT_EQ(column("Sam_RecordName"), QStringList({name, name + "_1"}));
}

TEST(SampleTable, ARecordShorterThanItsPointCountIsRefused)
{
    emptyTable();
    SampleRecord r;
    r.recordName = "short";
    r.dataPoints = 4;
    r.dataY = {1, 2, 3};
    EXPECT_EQ(SampleTable::insert(r), SampleTable::Insert::Failed);
    // Y now fits the count of 4, so only the two X values can cause the refusal. An X left out
    // altogether is accepted.
    r.dataY = {1, 2, 3, 4};
    r.dataX = {1, 2};
    EXPECT_EQ(SampleTable::insert(r), SampleTable::Insert::Failed);
    EXPECT_TRUE(column("Sam_ID").isEmpty());
}
