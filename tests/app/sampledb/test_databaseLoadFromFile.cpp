/*
 * Drives the import dialog from file choice to stored records. Files enter its list through the
 * path field and tree or directly through Import::open(), the current one is previewed, and apply
 * stores the rows of the current sheet, then moves on to the next sheet or file. A sheet or file
 * that is done leaves its list, while a refused layout leaves everything in place. Each Import
 * starts with an empty sample table, so records() returns just what its own dialog stored.
 * Settings are made after open(), because a new preview resets the header counts unless the
 * current setting is applied to all files.
 */
#include "../database/SampleDbFixture.h"

#include "import/FileCheckTree.h"
#include "sampledb/databaseLoadFromFile.h"
#include "widgets/MyLineEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUuid>
#include <QSet>

#include <vector>

using namespace sampledb;

namespace {

// The macro has to expand to a string literal, since it is joined with the path behind it at
// compile time.
const QString workbooks = QStringLiteral(VELTRANE_TEST_DATA_DIR "/sampledb");

// A failed ASSERT leaves only this function, not the calling test. The file is flushed and closed
// when the QFile goes out of scope, so it is complete on return.
void writeText(const QDir& dir, const QString& name, const QByteArray& body)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
}

// The member order matters: answers exists before the dialog can raise a box, and the spy needs a
// dialog that is already built. Destruction runs the other way round.
struct Import
{
    Answers answers;
    databaseLoadFromFile dialog;
    QSignalSpy refreshed{&dialog, &databaseLoadFromFile::updaModel};

    Import() { emptyTable(); }
    // Replaces the list with these files of one folder, bypassing the tree. QComboBox makes the
    // first item added to an empty box current, so the first file is previewed without a further
    // call.
    void open(const QString& folder, const QStringList& files)
    {
        dialog.clearComBoxItem(folder);
        for (const QString& file : files)
            dialog.fileCombo()->addItem(file);
    }
    void skipHeaders(int rows, int columns)
    {
        dialog.deleteHeaderCheck()->setChecked(true);
        dialog.deletedRowsSpin()->setValue(rows);
        dialog.deletedColsSpin()->setValue(columns);
    }
    // Copies the preview as text. Without a model it returns no rows, the same as for an empty
    // sheet; a test that must tell these apart looks at the model itself.
    QVector<QStringList> table() const
    {
        const QAbstractItemModel* model = dialog.previewTable()->model();
        QVector<QStringList> cells;
        for (int r = 0; model && r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            cells << row;
        }
        return cells;
    }
    QStringList combo(const QComboBox* box) const
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
};

// The stored records in the order of their ids.
struct Stored
{
    QString name;
    arma::rowvec x;
    bool nullX;
    arma::rowvec y;
    double xMin, xMax, yMin, yMax;
    int points;
};

std::vector<Stored> records()
{
    std::vector<Stored> out;
    // This constructor runs the query at once on the default connection. Sorting by id gives the
    // order of storing, which lets tests pair record i with a row of the sheet.
    QSqlQuery q("select Sam_RecordName, Sam_DataX, Sam_DataY, Sam_DataXmin, Sam_DataXmax, Sam_DataYmin, Sam_DataYmax,"
                " Sam_DataPoints from sample order by Sam_ID");
    while (q.next())
        out.push_back({q.value(0).toString(), SampleTable::decode(q.value(1).toByteArray()), q.isNull(1),
                       SampleTable::decode(q.value(2).toByteArray()), q.value(3).toDouble(), q.value(4).toDouble(),
                       q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toInt()});
    return out;
}

bool same(const arma::rowvec& a, const arma::rowvec& b)
{
    // The sizes are compared first because Armadillo's == raises an error on vectors of different
    // length. The comparison is exact: imported values may not lose a digit.
    return a.n_elem == b.n_elem && arma::all(a == b);
}

} // namespace

TEST(databaseLoadFromFile, TextFilesAreSplitAsTheSeparatorSays)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // With automatic separation an empty cell is kept, a tab outranks a comma in the same line,
    // and each line finds its own separator, so "1;2", "3 4" and "5,6" all split in one file.
    // Short rows are padded to the widest: "1,2" becomes 1, 2 and an empty cell beside "3,4,5". A
    // fixed separator leaves the other characters inside the cell.
    const struct
    {
        QByteArray body;
        int separator; // 0 auto, 1 space, 2 tab, 3 comma, 4 semicolon
        bool transposed;
        QVector<QStringList> cells;
    } cases[] = {
        {"1,,2\n", 0, false, {{"1", "", "2"}}},
        {"1\t2,3\n", 0, false, {{"1", "2,3"}}},
        {"1;2\n3 4\n5,6\n", 0, false, {{"1", "2"}, {"3", "4"}, {"5", "6"}}},
        {"1,2\n3,4,5\n6\n", 0, false, {{"1", "2", ""}, {"3", "4", "5"}, {"6", "", ""}}},
        {"1,2,3\n4,5,6\n", 0, true, {{"1", "4"}, {"2", "5"}, {"3", "6"}}},
        {"1;2,3\n", 4, false, {{"1", "2,3"}}},
        {"1 2;3\n", 1, false, {{"1", "2;3"}}},
    };
    const int count = int(sizeof(cases) / sizeof(cases[0]));
    // All files exist before the first dialog opens. The tree therefore has the whole folder to
    // show, and a file list of one name proves that typing a path checks just that file.
    for (int k = 0; k < count; ++k)
        writeText(dir, QString("case%1.txt").arg(k), cases[k].body);
    for (int k = 0; k < count; ++k) {
        const auto& c = cases[k];
        const QString name = QString("case%1.txt").arg(k);
        // A new dialog for each case, so that neither separator nor transposition carries over.
        Import import;
        import.dialog.separatorRadio(c.separator)->setChecked(true);
        import.dialog.transposeCheck()->setChecked(c.transposed);
        // Typed into the path field, the file is checked in the tree and previewed.
        import.dialog.pathEdit()->setText(dir.filePath(name));
        EXPECT_EQ(import.combo(import.dialog.fileCombo()), QStringList{name});
        EXPECT_EQ(import.table(), c.cells) << c.body.constData();
    }
}

TEST(databaseLoadFromFile, UncheckingAFileOrMovingTheTreeEmptiesTheFileList)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.txt", "1,2\n");
    writeText(dir, "b.txt", "3,4\n");
    ASSERT_TRUE(dir.mkdir("sub"));
    Import import;
    import.dialog.pathEdit()->setText(dir.filePath("a.txt"));
    QTreeWidget* list = import.dialog.fileTree()->fileList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The items belong to the tree widget. They are used only while it shows this folder, not
    // after the path moves to "sub".
    QTreeWidgetItem* group = list->topLevelItem(0);
    // The cast in the last return gives both returns the same type, which the deduction of the
    // lambda's result requires.
    auto file = [group](const QString& name) {
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == name)
                return group->child(i);
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // Stops here if a file is not listed, because the lines below dereference the result.
    ASSERT_TRUE(file("a.txt") && file("b.txt"));
    file("b.txt")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(import.combo(import.dialog.fileCombo()), QStringList({"a.txt", "b.txt"}));
    // "a.txt" was the previewed file; removing it makes "b.txt" current and shows its cells.
    file("a.txt")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(import.combo(import.dialog.fileCombo()), QStringList({"b.txt"}));
    EXPECT_EQ(import.table(), QVector<QStringList>({{"3", "4"}}));
    import.dialog.pathEdit()->setText(dir.filePath("sub"));
    EXPECT_TRUE(import.dialog.fileCombo()->count() == 0);
    EXPECT_EQ(import.dialog.previewTable()->model(), nullptr) << "no file, nothing shown";

    // Only the chosen way of making the x axis takes its numbers.
    import.dialog.chemCoordCombo()->setCurrentIndex(1);
    // Choice 0 makes no axis, 1 takes a row of the sheet given by its location, and 2 spaces
    // points evenly from start to end.
    EXPECT_TRUE(import.dialog.xLocationSpin()->isEnabled());
    EXPECT_FALSE(import.dialog.xStartSpin()->isEnabled());
    import.dialog.xLocationSpin()->setValue(3);
    import.dialog.chemCoordCombo()->setCurrentIndex(2);
    // The 3 entered under choice 1 is set back to 0, not just disabled, so it cannot return with a
    // later choice.
    EXPECT_EQ(import.dialog.xLocationSpin()->value(), 0);
    EXPECT_TRUE(import.dialog.xStartSpin()->isEnabled() && import.dialog.xEndSpin()->isEnabled());
    import.dialog.chemCoordCombo()->setCurrentIndex(0);
    EXPECT_FALSE(import.dialog.xStartSpin()->isEnabled() || import.dialog.xLocationSpin()->isEnabled());
}

TEST(databaseLoadFromFile, WorkbookCellsKeepEveryDigit)
{
    // Both workbook formats must give identical results. The Import made in each pass empties the
    // table, so the counts do not add up over the two files.
    for (const QString file : {"samples.xls", "samples.xlsx"}) {
        Import import;
        import.open(workbooks, {file});
        EXPECT_EQ(import.combo(import.dialog.sheetCombo()), QStringList({"Spectra", "Second"})) << file.toStdString();
        ASSERT_EQ(import.table().size(), 5) << file.toStdString();
        // Six digits would give 1234.57, so the full text shows that the preview does not shorten
        // the number. The stored value is compared exactly further down for the same reason.
        EXPECT_EQ(import.table()[2].first(), "1234.56789") << file.toStdString();
        EXPECT_FALSE(import.dialog.separatorRadio(3)->isEnabled());
        import.dialog.field(databaseLoadFromFile::RecordName)->setText("W");
        import.dialog.applyButton()->click();
        const std::vector<Stored> r = records();
        // One apply imports the current sheet only: five rows, five records, named W, W_1 and so
        // on up to W_4.
        ASSERT_EQ(r.size(), 5u) << file.toStdString();
        EXPECT_EQ(r[2].y(0), 1234.56789) << file.toStdString();
        EXPECT_EQ(r[2].y(2), 3e-5) << file.toStdString();
        EXPECT_EQ(r[2].yMax, 1234.56789) << file.toStdString();
        EXPECT_EQ(r[4].name, "W_4");
        // The import moved on to the next sheet.
        EXPECT_EQ(import.combo(import.dialog.sheetCombo()), QStringList({"Second"})) << file.toStdString();
        EXPECT_EQ(import.table(), QVector<QStringList>({{"1", "2", "3"}, {"4", "5", "6"}})) << file.toStdString();
        // One signal for the whole sheet, not one for each record.
        EXPECT_EQ(import.refreshed.count(), 1);
        EXPECT_TRUE(import.answers.boxes.isEmpty()) << import.answers.boxes.join("\n").toStdString();
    }
}

TEST(databaseLoadFromFile, RecordsTakeTheirXAxisAsTheCoordinateChoiceSays)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "eleven.csv", "0,1,2,3,4,5,6,7,8,9,10\n");
    writeText(dir, "four.csv", "1,2,3,4\n");
    const arma::rowvec xRow{900, 850, 1000, 800};
    // (2499.5 - 1100.5) / 3 = 466.3333...
    const double step = 1399.0 / 3.0;
    // With choice 1 the second row becomes the axis and is no record, so yRows skips index 1. xMin
    // and xMax are the first and last axis values, not the extremes: 900, 850, 1000, 800 gives 900
    // and 800. Without an axis x is NULL, both bounds are 0 and the second row is a sample like
    // the others, adding 800 and 1000 to the minima and maxima. Those lists hold one entry for
    // each record.
    const struct
    {
        QString folder, file;
        int choice, location;
        double start, end;
        QVector<int> yRows; // rows of the sheet that became records
        arma::rowvec x;     // empty: NULL
        double xMin, xMax;
        QString minY, maxY; // the record information, six digits
    } cases[] = {
        {workbooks, "samples.xlsx", 1, 2, 0, 0, {0, 2, 3, 4}, xRow, 900, 800, "0.5,-2.25,4,10", "3.5,1234.57,7,40"},
        {workbooks, "samples.xls", 1, 2, 0, 0, {0, 2, 3, 4}, xRow, 900, 800, "0.5,-2.25,4,10", "3.5,1234.57,7,40"},
        {workbooks, "samples.xlsx", 0, 0, 0, 0, {0, 1, 2, 3, 4}, {}, 0, 0, "0.5,800,-2.25,4,10",
         "3.5,1000,1234.57,7,40"},
        {tmp.path(), "eleven.csv", 2, 0, 10, 20, {0}, arma::regspace<arma::rowvec>(10, 20), 10, 20, "0", "10"},
        {tmp.path(), "four.csv", 2, 0, 1100.5, 2499.5, {0},
         {1100.5, 1100.5 + step, 1100.5 + 2 * step, 2499.5}, 1100.5, 2499.5, "1", "4"},
    };
    for (const auto& c : cases) {
        Import import;
        import.open(c.folder, {c.file});
        // Taken before apply, which moves the preview on to the next sheet. The coordinate choice
        // is then set ahead of its numbers, because changing it resets the location.
        const QVector<QStringList> shown = import.table();
        import.dialog.chemCoordCombo()->setCurrentIndex(c.choice);
        import.dialog.xLocationSpin()->setValue(c.location);
        import.dialog.xStartSpin()->setValue(c.start);
        import.dialog.xEndSpin()->setValue(c.end);
        EXPECT_EQ(import.dialog.field(databaseLoadFromFile::MinY)->text(), c.minY) << c.file.toStdString();
        EXPECT_EQ(import.dialog.field(databaseLoadFromFile::MaxY)->text(), c.maxY) << c.file.toStdString();
        EXPECT_EQ(import.dialog.field(databaseLoadFromFile::TotalPoints)->text(), QString::number(shown[0].size()));
        import.dialog.applyButton()->click();
        const std::vector<Stored> r = records();
        // Has to stop on a mismatch, since yRows is indexed by record below.
        ASSERT_EQ(int(r.size()), c.yRows.size()) << c.file.toStdString();
        for (size_t i = 0; i < r.size(); ++i) {
            arma::rowvec y(shown[0].size());
            for (int k = 0; k < shown[0].size(); ++k)
                y(k) = shown[c.yRows[int(i)]][k].toDouble();
            EXPECT_TRUE(same(r[i].y, y)) << c.file.toStdString() << " " << i;
            EXPECT_EQ(r[i].nullX, c.x.is_empty()) << c.file.toStdString();
            // Inner points of a generated axis are calculated and may differ in the last bits,
            // hence the small tolerance; the two ends are checked exactly afterwards.
            EXPECT_TRUE(arma::approx_equal(r[i].x, c.x, "absdiff", 1e-9)) << c.file.toStdString() << r[i].x;
            EXPECT_EQ(r[i].xMin, c.xMin) << c.file.toStdString();
            EXPECT_EQ(r[i].xMax, c.xMax) << c.file.toStdString();
            EXPECT_EQ(r[i].points, shown[0].size());
        }
        // An empty axis has no last element, and n_elem - 1 would wrap around to a huge index.
        if (!c.x.is_empty()) {
            // The ends of an axis are as typed or as read, not recomputed.
            EXPECT_EQ(r[0].x(0), c.x(0));
            EXPECT_EQ(r[0].x(c.x.n_elem - 1), c.x(c.x.n_elem - 1));
        }
        EXPECT_TRUE(import.answers.boxes.isEmpty()) << import.answers.boxes.join("\n").toStdString();
    }
}

TEST(databaseLoadFromFile, NamesGetSuffixesAndHeaderColumnsAreSkipped)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "three.csv", "S1,1,2\nS2,abc,4\nS3,5,6\n");
    writeText(dir, "one.csv", "S4,7,8\n");
    Import import;
    import.open(tmp.path(), {"three.csv", "one.csv"});
    import.skipHeaders(0, 1);
    import.dialog.field(databaseLoadFromFile::RecordName)->setText("A");
    import.dialog.field(databaseLoadFromFile::Note2)->setText("n2");
    import.dialog.applyButton()->click();
    // The file counts as done although one of its rows was refused; the good rows are stored and
    // the bad one is not offered again.
    EXPECT_EQ(import.combo(import.dialog.fileCombo()), QStringList{"one.csv"});
    // The row holding a text where a value belongs is refused, and the cell named.
    EXPECT_EQ(import.answers.boxes,
              QStringList{"Warning|Invalid value at cell(2, 2): 1 row holding a cell that is no number was not "
                          "imported."});
    import.dialog.deletedColsSpin()->setValue(1); // the new preview set it back
    import.dialog.applyButton()->click();
    // The suffixes count stored records only and go on across files: the refused row leaves no
    // gap, and the row of "one.csv" gets A_2.
    EXPECT_EQ(column("Sam_RecordName"), QStringList({"A", "A_1", "A_2"}));
    EXPECT_EQ(decodedColumn("Sam_DataY"), QStringList({"1 2", "5 6", "7 8"}));
    EXPECT_EQ(column("Sam_DataX"), times(3, "NULL"));
    EXPECT_EQ(column("Sam_Note2"), times(3, "n2"));
    // The test enters no date, so the records take the current one.
    EXPECT_EQ(column("Sam_RecordDateTime"), times(3, QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(column("Sam_IsMeanData"), times(3, "0"));
    const QStringList guids = column("Sam_GUIDs");
    // A set drops duplicates, so three entries mean that each record has its own GUID.
    EXPECT_EQ(QSet<QString>(guids.begin(), guids.end()).size(), 3);
    EXPECT_FALSE(QUuid::fromString(guids[0]).isNull());
    EXPECT_EQ(import.refreshed.count(), 2);
}

TEST(databaseLoadFromFile, CurrentSettingForAllFilesKeepsTheHeaderCounts)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // Each file has a header row and a name column, which leaves "1,2" as its one sample. If the
    // counts were reset on the way, a text cell would be refused and raise a box. The empty file
    // sits between the others to show that the settings survive it too.
    for (const QString name : {"a.csv", "b.csv", "c.csv"})
        writeText(dir, name, "name,w1,w2\n" + name.left(1).toLatin1() + ",1,2\n");
    writeText(dir, "empty.csv", "");
    Import import;
    import.open(tmp.path(), {"a.csv", "empty.csv", "b.csv", "c.csv"});
    import.skipHeaders(1, 1);
    import.dialog.applyToAllCheck()->setChecked(true);
    import.dialog.okButton()->click();
    EXPECT_EQ(decodedColumn("Sam_DataY"), times(3, "1 2")) << "no header row imported as a sample";
    EXPECT_EQ(import.dialog.fileCombo()->count(), 0) << "an empty file imports nothing and is done";
    EXPECT_EQ(import.dialog.deletedRowsSpin()->value(), 1);
    // The run over four files signals once, at variance with separate applies, which signal each
    // time.
    EXPECT_EQ(import.refreshed.count(), 1);
    EXPECT_TRUE(import.answers.boxes.isEmpty()) << import.answers.boxes.join("\n").toStdString();
}

TEST(databaseLoadFromFile, RefusedLayoutsWarnOnceAndKeepTheFile)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeText(dir, "a.csv", "1,2,3\n4,x,6\n");
    writeText(dir, "b.csv", "7,8,9\n");
    // The first file has 2 rows and 3 columns. Skipping 5 columns or both rows leaves no data, and
    // locations count from 1, so 0 and 3 lie outside the sheet. Location 2 exists, but its second
    // cell is the text "x", which spoils the axis for every record and refuses the whole file
    // instead of one row.
    const struct
    {
        int headerRows, headerColumns, choice, location;
        QString box;
    } cases[] = {
        {0, 5, 0, 0, "Warning|Please Check the number of the deleted cols."},
        {2, 0, 0, 0, "Warning|Please Check the number of the deleted rows."},
        {0, 0, 1, 0, "Warning!|Illegal X-axis Found!"},
        {0, 0, 1, 3, "Warning!|Illegal X-axis Found!"},
        // Every record would take the axis row's text as a value.
        {0, 0, 1, 2, "Warning|Invalid X-axis value at cell(2, 2)."},
    };
    for (const auto& c : cases) {
        Import import;
        import.open(tmp.path(), {"a.csv", "b.csv"});
        import.dialog.chemCoordCombo()->setCurrentIndex(c.choice);
        import.dialog.xLocationSpin()->setValue(c.location);
        import.skipHeaders(c.headerRows, c.headerColumns);
        // Kept for comparison: a refused apply must not alter the record information. The boxes
        // are then cleared because changing the header counts can already warn before apply is
        // pressed.
        const QString info = import.dialog.field(databaseLoadFromFile::TotalPoints)->text();
        import.answers.boxes.clear();
        import.dialog.applyToAllCheck()->setChecked(true);
        import.dialog.applyButton()->click();
        EXPECT_EQ(import.answers.boxes, QStringList{c.box});
        EXPECT_TRUE(records().empty());
        // The first refusal ends the run even with the setting applied to all files: "b.csv" is
        // not tried, which also keeps it to one box.
        EXPECT_EQ(import.combo(import.dialog.fileCombo()), QStringList({"a.csv", "b.csv"}));
        EXPECT_EQ(import.refreshed.count(), 0);
        EXPECT_EQ(import.dialog.field(databaseLoadFromFile::TotalPoints)->text(), info);
    }
}

TEST(databaseLoadFromFile, TheRecordInformationWarnsOfTooManyHeaderColumns)
{
    QTemporaryDir tmp;
    writeText(QDir(tmp.path()), "a.csv", "1,2,3\n4,5,6\n");
    Import import;
    import.open(tmp.path(), {"a.csv"});
    import.skipHeaders(0, 1);
    EXPECT_EQ(import.dialog.field(databaseLoadFromFile::TotalPoints)->text(), "2");
    // The minimum of each row after the first column is skipped: 2 of "2,3" and 5 of "5,6".
    EXPECT_EQ(import.dialog.field(databaseLoadFromFile::MinY)->text(), "2,5");
    import.dialog.deletedColsSpin()->setValue(5);
    // The warning comes as soon as the count changes, without apply. The single box also shows
    // that the valid count of 1 raised none.
    EXPECT_EQ(import.answers.boxes, QStringList{"Warning|Please Check the number of the deleted cols."});
    EXPECT_EQ(import.dialog.field(databaseLoadFromFile::TotalPoints)->text(), "2") << "left as it was";
}

TEST(databaseLoadFromFile, IgnoringASheetShowsTheNextAndStoresNothing)
{
    Import import;
    import.open(workbooks, {"samples.xlsx"});
    import.dialog.ignoreFileCheck()->setChecked(true);
    import.dialog.applyButton()->click();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(import.combo(import.dialog.sheetCombo()), QStringList{"Second"});
    EXPECT_EQ(import.table().size(), 2);
    // Ignoring a sheet moves on like an import and signals as well, even though no record was
    // added.
    EXPECT_EQ(import.refreshed.count(), 1);
    import.dialog.applyButton()->click();
    // The second apply uses up the last sheet, so the workbook leaves the list and the preview
    // loses its model.
    EXPECT_EQ(import.dialog.fileCombo()->count(), 0);
    EXPECT_EQ(import.dialog.previewTable()->model(), nullptr);
}

TEST(databaseLoadFromFile, AnUnreadableWorkbookWarnsAndShowsNothingOfTheFileBefore)
{
    Import import;
    import.open(workbooks, {"samples.xlsx"});
    // Makes sure a good preview is on show first; otherwise the empty table below would prove
    // nothing.
    ASSERT_EQ(import.table().size(), 5);
    import.open(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import"), {"truncated.xlsx"});
    ASSERT_EQ(import.answers.boxes.size(), 1);
    // Only the beginning is compared, because further text follows the line break.
    EXPECT_TRUE(import.answers.boxes[0].startsWith("Warning!|Current File Opened in Failure!\n"))
        << import.answers.boxes[0].toStdString();
    EXPECT_EQ(import.dialog.sheetCombo()->count(), 0);
    EXPECT_TRUE(import.table().isEmpty());
    import.dialog.applyButton()->click();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(import.dialog.fileCombo()->count(), 0) << "nothing to import, the file is done";
}
