/*
 * Checks dataBaseModel, the view model over the sample table: its sorting, filtering, check marks,
 * edits and deletes. Most tests start from the same three records, whose id order (r1, r3, r2)
 * differs from their order by name. Rows are positions in the current sort and filter, so a row
 * number means another record after either changes. Results are read through the model, or with
 * column() straight from the table where the stored data matter.
 */
#include "SampleDbFixture.h"

#include "database/dataBaseModel.h"

#include "matrix/NodeMatrix.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QSignalSpy>
#include <QSqlRecord>

using namespace sampledb;
using VLT::Interfaces::NodeMatrix;

namespace {

// Records "r1" (ymax 1), "r3" (ymax 3), "r2" (ymax 2), with notes and GUIDs.
struct Three
{
    // Built before the constructor body fills the table, hence the resetQuery at the end. With a
    // null matrix no record counts as already taken over.
    dataBaseModel model{nullptr};
    Three()
    {
        emptyTable();
        store("r1", {0, 1}, {}, "keep", "{10000000-0000-0000-0000-000000000001}");
        store("r3", {0, 3}, {}, "drop", "{10000000-0000-0000-0000-000000000003}");
        store("r2", {0, 2}, {}, "keep", "{10000000-0000-0000-0000-000000000002}");
        model.resetQuery();
    }
    // Gives -1 for a column the model does not have.
    int col(const char* name) const { return model.record().indexOf(name); }
    QStringList names() const
    {
        QStringList n;
        for (int row = 0; row < model.rowCount(); ++row)
            n << model.index(row, col("Sam_RecordName")).data().toString();
        return n;
    }
};

} // namespace

TEST(dataBaseModel, ColumnsBandsAndFlags)
{
    Three t;
    ASSERT_EQ(t.model.columnCount(), 22);
    EXPECT_EQ(t.model.headerData(0, Qt::Horizontal).toString(), "Sam_ID");
    EXPECT_EQ(t.model.headerData(21, Qt::Horizontal).toString(), "Sam_GUIDs");
    // The point blobs are left out of the model's columns; getSpectra fetches them on request.
    EXPECT_EQ(t.col("Sam_DataX"), -1);
    // The background alternates between two colours from row to row.
    EXPECT_EQ(t.model.index(0, 5).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(238, 232, 170));
    EXPECT_EQ(t.model.index(1, 5).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));

    EXPECT_TRUE(t.model.flags(t.model.index(0, 0)) & Qt::ItemIsUserCheckable);
    for (const char* readOnly : {"Sam_DataPoints", "Sam_GUIDs", "Sam_RecordDateTime", "Sam_DataYmax"})
        EXPECT_FALSE(t.model.flags(t.model.index(0, t.col(readOnly))) & Qt::ItemIsEditable) << readOnly;
    for (const char* editable : {"Sam_RecordName", "Sam_IsMeanData", "Sam_Note1"})
        EXPECT_TRUE(t.model.flags(t.model.index(0, t.col(editable))) & Qt::ItemIsEditable) << editable;
}

TEST(dataBaseModel, SortTogglesAndKeepsTheFilter)
{
    Three t;
    t.model.mSort(t.col("Sam_DataYmax"));
    EXPECT_EQ(t.names(), QStringList({"r3", "r2", "r1"})) << "first click: descending";
    // The direction belongs to the model, not to a column: each mSort call flips it, whichever
    // column is given.
    t.model.mSort(t.col("Sam_RecordName"));
    EXPECT_EQ(t.names(), QStringList({"r1", "r2", "r3"})) << "next click, any column: ascending";

    t.model.findRecords("Sam_Note1", "kee", true);
    EXPECT_EQ(t.names(), QStringList({"r1", "r2"}));
    // The third sort, so descending again, and r3 stays hidden by the filter.
    t.model.mSort(t.col("Sam_DataYmax"));
    EXPECT_EQ(t.names(), QStringList({"r2", "r1"}));
    t.model.clearFilter();
    // The fourth sort, ascending: r3 is back in its place once the filter is gone.
    t.model.mSort(t.col("Sam_DataYmax"));
    EXPECT_EQ(t.names(), QStringList({"r1", "r2", "r3"}));
}

TEST(dataBaseModel, SearchTextsAreMatchedLiterally)
{
    Three t;
    // A fourth record whose note is itself a piece of SQL, so a literal match finds it alone.
    store("x'); DROP TABLE sample;--", {1}, {}, "' OR '1'='1");
    // Column, text, part match: names found.
    const struct {
        const char* text;
        bool part;
        QStringList found;
    } cases[] = {
        {"keep", false, {"r1", "r2"}},
        {"KEE", true, {"r1", "r2"}},
        {"KEEP", false, {}},
        {"' OR '1'='1", false, {"x'); DROP TABLE sample;--"}},
        {"' OR '1'='1", true, {"x'); DROP TABLE sample;--"}},
        {"' OR 1=1 --", true, {}},
    };
    for (const auto& c : cases) {
        // Each search replaces the one before. A part match ignores case ("KEE" finds "keep"),
        // while a whole match does not ("KEEP" finds nothing).
        t.model.findRecords("Sam_Note1", c.text, c.part);
        EXPECT_EQ(t.names(), c.found) << c.text << " part " << c.part;
    }
    EXPECT_FALSE(t.model.findRecords("Sam_Note1 or 1=1", "x", true)) << "only the model's own columns";
    EXPECT_EQ(column("Sam_ID").size(), 4) << "the table is intact";
}

TEST(dataBaseModel, ChecksFollowTheirRecords)
{
    Three t;
    const QModelIndex r1 = t.model.index(0, 0);
    // By id the rows are r1, r3, r2, so row 2 is r2.
    const QModelIndex r2 = t.model.index(2, 0);
    t.model.setData(r1, Qt::Checked, Qt::CheckStateRole);
    t.model.setData(r2, Qt::Checked, Qt::CheckStateRole);
    // Unchecking and checking again must leave r2 listed once.
    t.model.setData(r2, Qt::Unchecked, Qt::CheckStateRole);
    t.model.setData(r2, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(t.model.checkedRows(), QList<int>({0, 2}));

    t.model.mSort(t.col("Sam_DataYmax")); // r3, r2, r1
    // r2 has moved to row 1 and r1 to row 2, and their marks went with them.
    EXPECT_EQ(t.model.checkedRows(), QList<int>({1, 2}));
    EXPECT_EQ(t.model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    t.model.findRecords("Sam_Note1", "drop", false);
    // Only records in the current filter are listed; r1 and r2 are hidden here.
    EXPECT_TRUE(t.model.checkedRows().isEmpty()) << "r3 stands where r1 was and stays unchecked";
}

TEST(dataBaseModel, RecordsInTheMatrixShowCheckedForGood)
{
    emptyTable();
    NodeMatrix matrix("M", arma::mat(2, 2, arma::fill::ones), false, false);
    // The GUID of the matrix's second row ties this record to the matrix; "out" keeps the
    // fixture's default GUID.
    store("in", {1, 2}, {}, QString(), matrix.getRowGUIDs().at(1));
    store("out", {1, 2});
    dataBaseModel model(&matrix);
    model.resetQuery();
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // The mark shows membership in the matrix, so unchecking has no effect.
    model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Such records show a mark but are not reported as the user's choice.
    EXPECT_TRUE(model.checkedRows().isEmpty());
}

TEST(dataBaseModel, EditsDeletesAndPoints)
{
    Three t;
    QSignalSpy refreshed(&t.model, &dataBaseModel::refreshView);
    EXPECT_FALSE(t.model.setData(t.model.index(0, t.col("Sam_RecordName")), "r2")) << "names stay unique";
    EXPECT_TRUE(t.model.setData(t.model.index(0, t.col("Sam_Note1")), "it's new"));
    EXPECT_TRUE(t.model.setData(t.model.index(0, t.col("Sam_IsMeanData")), "1"));
    EXPECT_FALSE(t.model.updateField("Sam_GUIDs", "x", t.model.recordId(0)));
    // One signal for each of the two accepted edits; the refused rename and the refused GUID
    // change send none.
    EXPECT_EQ(refreshed.count(), 2);
    EXPECT_EQ(column("Sam_Note1"), QStringList({"it's new", "drop", "keep"}));
    EXPECT_EQ(column("Sam_IsMeanData"), QStringList({"1", "0", "0"}));

    std::vector<QByteArray> x;
    std::vector<QByteArray> y;
    // Asked for r2 before r1, yet the answer comes by id: the second value of y[0] is r1's 1, that
    // of y[1] is r2's 2.
    ASSERT_TRUE(t.model.getSpectra({t.model.index(2, 0), t.model.index(0, 0)}, x, y));
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(SampleTable::decode(y[0])(1), 1.0) << "ascending id order";
    EXPECT_EQ(SampleTable::decode(y[1])(1), 2.0);
    // A record without x still gets an entry, so x and y share their indexes.
    EXPECT_TRUE(x[0].isEmpty());
    EXPECT_FALSE(t.model.getSpectra({}, x, y));

    // Both indexes are taken before anything is deleted, so rows 0 and 2 still mean r1 and r2.
    EXPECT_TRUE(t.model.deleteRecords({t.model.index(0, 0), t.model.index(2, 0)}));
    EXPECT_EQ(column("Sam_RecordName"), QStringList({"r3"}));
}
