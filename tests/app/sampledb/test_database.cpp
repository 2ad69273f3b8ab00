/*
 * Runs the database window against a sample table that each test empties and fills itself. The
 * records go in before the Window helper is made, because its constructor refreshes the window
 * once; later changes show only if the window's own actions refresh it. Tests address records by
 * view row, which follows the order they were stored in. Answers takes the place of the user: it
 * collects message boxes as "title|text", supplies the file name for saving and handles dialogs
 * through a callback. Results are read back from the table columns, the view or the project.
 */
#include "../database/SampleDbFixture.h"

#include "database/dataBaseModel.h"
#include "database/loadDataFromBase2Tab.h"
#include "tables/CustomizeTableView.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "sampledb/database.h"
#include "sampledb/databaseLoadFromFile.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_item.h>

using namespace sampledb;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

struct Window
{
    // Declared before the window because members are built in this order and destroyed in reverse:
    // the window gets a pointer to the project and must be gone before it.
    NodeProject project{"P", nullptr};
    database window{&project, nullptr};
    Window() { window.refresh(); }
    dataBaseModel* model() { return window.model(); }
    // Replaces the selection instead of adding to it, so an empty list means no selection.
    // Selecting cell 0 with the Rows flag extends to the whole row. The order of the list is the
    // order of clicking, which lets tests show that it has no influence.
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* s = window.tableView()->selectionModel();
        s->clear();
        for (int row : rows)
            s->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the record names from column 1 as the view shows them now, so a filtered list gives
    // fewer names than the table holds.
    QStringList names()
    {
        QStringList n;
        for (int row = 0; row < model()->rowCount(); ++row)
            n << model()->index(row, 1).data().toString();
        return n;
    }
    // Ticks the box in column 0. Checked and selected are separate states: text export and the
    // transfer to a matrix use the checks, while averaging, preview and deletion use the
    // selection.
    void check(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
};

} // namespace

TEST(database, SearchFieldsAndMatchModes)
{
    emptyTable();
    store("a", {1}, {}, "alpha");
    store("b", {1}, {}, "");
    store("c", {1}, {}, "alphabet");
    Window w;
    EXPECT_EQ(w.window.windowTitle(), "DataBase");
    EXPECT_EQ(w.window.searchFieldCombo()->count(), 12);
    w.window.findEdit()->setText("alpha");
    w.window.findButton()->click();
    EXPECT_EQ(w.names().size(), 3) << "the empty field finds nothing";

    // The default mode finds "alpha" anywhere in the note, so "alphabet" matches too; match all,
    // set below, compares the whole note and leaves only "a".
    w.window.searchFieldCombo()->setCurrentIndex(9); // "Note 1"
    ASSERT_EQ(w.window.searchFieldCombo()->currentText(), "Note 1");
    w.window.findButton()->click();
    EXPECT_EQ(w.names(), QStringList({"a", "c"}));
    w.window.matchAllRadio()->setChecked(true);
    w.window.findButton()->click();
    EXPECT_EQ(w.names(), QStringList({"a"}));
    w.window.findEdit()->clear();
    w.window.findButton()->click();
    EXPECT_EQ(w.names(), QStringList({"b"})) << "match all with no text: the empty ones";

    // Going back to the empty field brings all three records back without a press of the find
    // button.
    w.window.searchFieldCombo()->setCurrentIndex(0);
    EXPECT_TRUE(w.window.findEdit()->text().isEmpty());
    EXPECT_EQ(w.names().size(), 3);
}

TEST(database, AverageStoresTheMeanOfTheSelectedRecords)
{
    emptyTable();
    store("s", {1, 2, 4}, {10, 20, 30});
    store("t", {3, 6, 8}, {10, 20, 30});
    store("u", {5, 10, 0}, {10, 20, 30});
    store("v", {1, 1}, {});
    store("w", {1, 1, 1});
    Window w;
    Answers answers;
    // The mean is taken point by point: (1+3)/2, (2+6)/2, (4+8)/2 gives 2 4 6. With "u" added it
    // is 9/3, 18/3, 12/3, so 3 6 4. New records go to the end, which keeps rows 0 to 4 valid for
    // the later selections.
    w.select({0, 1});
    ASSERT_TRUE(w.window.m_tablAverProcessing());
    w.select({2, 0, 1});
    ASSERT_TRUE(w.window.m_tablAverProcessing());
    w.select({4});
    ASSERT_TRUE(w.window.m_tablAverProcessing());
    // The first five entries are the stored originals, so mid(5) leaves the three means.
    EXPECT_EQ(decodedColumn("Sam_DataY").mid(5), QStringList({"2 4 6", "3 6 4", "1 1 1"}));
    EXPECT_EQ(decodedColumn("Sam_DataX").mid(5), QStringList({"10 20 30", "10 20 30", "NULL"}));
    // The name comes from the first record in table order, not the first one selected: rows 2, 0,
    // 1 still give "s", and the suffix counts up because "s_1" is taken by then. A single record
    // can be averaged too and yields a copy named "w_1".
    EXPECT_EQ(column("Sam_RecordName").mid(5), QStringList({"s_1", "s_2", "w_1"}));
    EXPECT_EQ(column("Sam_IsMeanData").mid(5), QStringList({"1", "1", "1"}));
    EXPECT_EQ(column("Sam_DataYmax").mid(5), QStringList({"6", "6", "1"}));
    // A record without an x axis stores 0 as its lower x bound, while its x data stays NULL.
    EXPECT_EQ(column("Sam_DataXmin").mid(5), QStringList({"10", "10", "0"}));
    EXPECT_EQ(column("Sam_RecordDateTime").mid(5), times(3, "2026-03-04"));
    EXPECT_EQ(w.names().size(), 8) << "the window shows the new records";

    EXPECT_TRUE(answers.boxes.isEmpty());

    // Other point counts, or an axis beside none: nothing is stored, and the box says why.
    w.select({3, 4});
    // Rows 3 and 4 hold 2 and 3 points. Rows 0 and 4 below agree on 3 points, so there the missing
    // x axis alone causes the refusal.
    EXPECT_FALSE(w.window.m_tablAverProcessing());
    w.select({0, 4});
    EXPECT_FALSE(w.window.m_tablAverProcessing());
    EXPECT_EQ(answers.boxes,
              QStringList({"Warning!|The selected records cannot be averaged: they hold different numbers of "
                           "points (2 and 3).",
                           "Warning!|The selected records cannot be averaged: some have an x axis and others "
                           "have none."}));
    w.select({});
    EXPECT_FALSE(w.window.m_tablAverProcessing());
    EXPECT_EQ(column("Sam_ID").size(), 8);
    EXPECT_EQ(answers.boxes.size(), 2) << "no selection shows nothing";
}

TEST(database, DeleteAndPreview)
{
    emptyTable();
    store("a", {1, 2, 3});
    store("b", {4, 5}, {7, 8});
    store("c", {6});
    Window w;
    EXPECT_FALSE(w.window.m_dataPlot());
    w.select({1, 0});
    ASSERT_TRUE(w.window.m_dataPlot());
    // The caller owns the preview plot, hence the unique_ptr.
    std::unique_ptr<QwtPlot> plot(w.window.previewPlot());
    ASSERT_NE(plot, nullptr);
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    ASSERT_EQ(curves.size(), 1);
    const auto* curve = static_cast<const QwtPlotCurve*>(curves.first());
    // "a" has three points and "b" two, so the size tells which record was drawn although row 1
    // was selected first.
    ASSERT_EQ(curve->dataSize(), 3u) << "the smallest id of the selection";
    EXPECT_EQ(curve->sample(2), QPointF(3, 3)) << "no x: plotted against 1..n";
    EXPECT_EQ(curve->pen().color(), QColor(Qt::blue));

    w.select({0, 2});
    ASSERT_TRUE(w.window.m_tablDelete());
    EXPECT_EQ(w.names(), QStringList({"b"}));
    w.select({});
    EXPECT_FALSE(w.window.m_tablDelete());
}

TEST(database, TextExportOfCheckedRecords)
{
    emptyTable();
    store("a", {1.5, -2});
    store("b", {9});
    store("c", {1234567.0, 0.000012345});
    Window w;
    QTemporaryDir dir;
    Answers answers;
    answers.file = dir.filePath("out");
    // The chosen name has no extension; the export appends ".txt" itself.
    w.window.loadDataToFile();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.txt"))) << "nothing checked: no file";
    // Checked in reverse, yet written in table order. Each record begins with an empty line, and
    // each value ends with a comma and CRLF. The unchecked "b" is left out.
    w.check(2);
    w.check(0);
    w.window.loadDataToFile();
    QFile file(dir.filePath("out.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every digit is written, so the values read back as stored.
    EXPECT_EQ(file.readAll(), QByteArray("\r\n1.5,\r\n-2,\r\n\r\n1234567,\r\n1.2345e-05,\r\n"));
}

TEST(database, AddToBasicTableMakesAMatrixOfTheCheckedRecords)
{
    emptyTable();
    store("a", {1, 2}, {}, QString(), "{20000000-0000-0000-0000-000000000001}");
    store("b", {3, 4}, {}, QString(), "{20000000-0000-0000-0000-000000000002}");
    Window w;
    auto* existing = new NodeMatrix("Data", arma::mat(1, 5, arma::fill::ones), false, false);
    w.project.PushBackChildNode(existing);
    QSignalSpy added(&w.window, &database::updata_project);
    Answers answers;
    QStringList offered;
    // Plays the user for whichever dialog the window opens and returns its result code; an
    // unexpected dialog is rejected. The offered names are appended at each opening, so they are
    // compared before the second click repeats them.
    answers.dialog = [&](QDialog& d) {
        if (auto* chooser = qobject_cast<selectMatrixForLoadDataDlg*>(&d)) {
            for (int i = 0; i < chooser->matrixList()->count(); ++i)
                offered << chooser->matrixList()->itemText(i);
            chooser->slot_ok(); // "Create New Data"
            return int(QDialog::Accepted);
        }
        if (auto* transfer = qobject_cast<loadDataFromBase2Tab*>(&d)) {
            transfer->applyToAllCheck()->setChecked(true);
            transfer->okButton()->click();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };

    w.window.addToTableButton()->click();
    EXPECT_EQ(offered, QStringList({"Create New Data", "ImportData"}));
    EXPECT_EQ(answers.boxes, QStringList({"Warning!|Data Loaded in Failure."}));
    EXPECT_EQ(w.project.GetChildren().size(), 1) << "an empty new matrix is not kept";

    // Checked in reverse again: the matrix rows and their GUIDs must both come out in table order,
    // since row i of the matrix is identified by GUID i.
    w.check(1);
    w.check(0);
    w.window.addToTableButton()->click();
    ASSERT_EQ(w.project.GetChildren().size(), 2);
    auto* made = qobject_cast<NodeMatrix*>(w.project.GetChildren().at(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Data_1");
    // A tolerance of 0.0 demands equal values, and matrices of different size do not compare
    // equal.
    EXPECT_TRUE(arma::approx_equal(*made->getMat(), arma::mat{{1, 2}, {3, 4}}, "absdiff", 0.0));
    EXPECT_EQ(made->getRowGUIDs(), QStringList({"{20000000-0000-0000-0000-000000000001}",
                                                "{20000000-0000-0000-0000-000000000002}"}));
    // Only the successful transfer emits the signal, with the GUID of the new matrix; the failed
    // attempt before it emitted none.
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), made->GetGUID());
    EXPECT_EQ(answers.boxes.size(), 1);
}

TEST(database, ImportDataStoresTheRowsOfAFileAndShowsThem)
{
    emptyTable();
    QTemporaryDir tmp;
    {
        // The inner block destroys the QFile, which flushes and closes it before the import reads
        // it.
        QFile file(tmp.filePath("two.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1,2,3\n4,5,6\n");
    }
    Window w;
    Answers answers;
    int opened = 0;
    answers.dialog = [&](QDialog& d) {
        auto* import = qobject_cast<databaseLoadFromFile*>(&d);
        if (import == nullptr)
            return int(QDialog::Rejected);
        ++opened;
        EXPECT_EQ(import->windowTitle(), "Import Data");
        import->clearComBoxItem(tmp.path());
        import->fileCombo()->addItem("two.csv");
        import->field(databaseLoadFromFile::RecordName)->setText("F");
        import->okButton()->click();
        return int(QDialog::Accepted);
    };
    w.window.importButton()->click();
    // Counts the openings because the expectations inside the callback would be skipped silently
    // if no import dialog appeared.
    EXPECT_EQ(opened, 1);
    // Each row of the file becomes a record, and the view lists them although the test never calls
    // refresh().
    EXPECT_EQ(w.names(), QStringList({"F", "F_1"}));
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("\n").toStdString();
}
