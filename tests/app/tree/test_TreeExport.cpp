/*
 * Builds small node trees, runs the tree view's export slots on them and compares the written
 * files with fixtures, literal bytes or the numbers that went in. Most tests make a node current
 * first, because the menu slots take no node, and feed the save path through a scripted file
 * answer. Two tests call the text writer directly with path, separator and node, and so need
 * neither model nor answers. The responders, the step watcher and the save path are shared by the
 * whole process, so a test sets what it depends on before it exports.
 */
#include "FileBytes.h"

#include "import/DelimitedText.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace VLT::Interfaces;

namespace {

// Ends in a slash, so a fixture's file name can be appended directly.
const QString kFixtures = QStringLiteral(VELTRANE_TEST_DATA_DIR "/export/");

// Answers save choices with `file` (recording each proposal) and boxes with Ok.
struct ExportAnswers
{
    QString file;
    QStringList proposals;
    QStringList boxes;
    // Both lambdas hold this object's address, so it must stay where it was built for as long as
    // the responders are set; a copy would leave them writing into the first object. The
    // destructor clears them, so a later prompt can't reach a dead object.
    ExportAnswers()
    {
        Prompt::setFileResponder([this](const QString&, const QString& proposal) {
            proposals << proposal;
            return file;
        });
        Prompt::setResponder([this](QDialog& d) {
            // A box becomes "title|first line"; section() drops whatever follows the first line
            // feed. Dialogs that are no message box are answered with Ok too but leave no entry.
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + "|" + box->text().section('\n', 0, 0);
            return int(QMessageBox::Ok);
        });
    }
    ~ExportAnswers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

// Samples p and q, variables a b c, with an X row and a Y column.
NodeMatrix* namedMatrix(NodeBase* parent, const QString& firstSample = QStringLiteral("p"))
{
    auto* m = new NodeMatrix(QStringLiteral("Wheat"), parent);
    // Two samples by three variables: the Y matrix therefore has two rows and the X matrix three
    // columns. 1234567 has seven digits, so a six-digit print would turn it into 1.23457e+06 and
    // miss the fixture.
    const bool ok = m->resetData(QStringLiteral("Wheat"), arma::mat{{1, 2, 1234567.0}, {4, 0.5, 6}},
                                 {QStringList{firstSample, "q"}}, {QStringList{"a", "b", "c"}}, {"Name"}, {"Var"},
                                 SampleClassTableMap(), arma::mat(arma::colvec{9.5, 10.25}), {"Protein"},
                                 arma::mat(arma::rowvec{400, 402, 404}), {"Axis"}, parent, false);
    // EXPECT, since ASSERT returns without a value and doesn't compile in a function that returns
    // a pointer.
    EXPECT_TRUE(ok);
    return m;
}

// The model points at the root and the view at the model, so the order of the members matters:
// they are destroyed from the view back to the root.
struct ExportTree
{
    NodeProject root{QStringLiteral("P")};
    ProjectTreeModel model{&root};
    ProjectTreeView view;
    ExportTree() { view.setModel(&model); }
    void selectTop(int row)
    {
        view.setCurrentIndex(model.index(row, 0));
    }
};

} // namespace

TEST(TreeExport, TablesMatchTheFixturesByteForByte)
{
    QTemporaryDir dir;
    ExportTree t;
    // Nodes are added behind the model's back, so the change is wrapped in a reset. A reset also
    // clears the view's current index, which is why a node is selected only after endResetModel().
    t.model.beginResetModel();
    namedMatrix(&t.root);
    // The comma and the double quotes inside one name force the writer to quote that field;
    // written bare, it would split into two.
    auto* quoted = new NodeMatrix(QStringLiteral("Q"), arma::mat{{1, 2}, {3, 4}},
                                  {QStringList{"wheat, \"dry\"", "plain"}}, {QStringList{"a", "b"}}, &t.root);
    t.model.endResetModel();
    ExportAnswers answers;

    t.selectTop(0);
    answers.file = dir.filePath("w.csv");
    t.view.slot_exportToCSV();
    EXPECT_EQ(bytesOf(answers.file), bytesOf(kFixtures + "names_x_y.csv"));
    answers.file = dir.filePath("w.txt");
    t.view.slot_exportToASCII();
    // None of this matrix's names holds a comma, so each comma in the expected file is a separator
    // and a plain replacement gives the tab version.
    EXPECT_EQ(bytesOf(answers.file), bytesOf(kFixtures + "names_x_y.csv").replace(',', '\t'));

    t.selectTop(1);
    answers.file = dir.filePath("q.csv");
    t.view.slot_exportToCSV();
    EXPECT_EQ(bytesOf(answers.file), bytesOf(kFixtures + "quoted_name.csv"));
    EXPECT_EQ(quoted->GetName(), "Q");
    EXPECT_TRUE(answers.boxes.isEmpty());
}

TEST(TreeExport, FileNamesGetTheExtensionOnlyWhenTheyLackIt)
{
    QTemporaryDir dir;
    ExportTree t;
    t.model.beginResetModel();
    NodeMatrix* m = namedMatrix(&t.root);
    auto* cols = new NodeMatrixColSet(QStringLiteral("Cols"), m, QVector<int>{2}, new NodeFoldColSets(m));
    t.model.endResetModel();
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    // The ending is matched without regard to case, so "result.TXT" stays. A foreign ending isn't
    // replaced: "result.csv" becomes "result.csv.txt".
    const struct { const char* chosen; const char* written; } cases[] = {
        {"result.TXT", "result.TXT"}, {"result", "result.txt"}, {"result.csv", "result.csv.txt"}};
    ExportAnswers answers;
    t.selectTop(0);
    for (const auto& c : cases) {
        answers.file = dir.filePath(c.chosen);
        t.view.slot_exportToASCII();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(c.written))) << c.chosen;
    }
    EXPECT_EQ(answers.proposals.value(0), dir.path() + "/Wheat");

    t.view.expand_item(cols->GetGUID());
    ASSERT_EQ(t.view.currentNode(), cols);
    // Only the proposal counts here, so no path is given. For a set it joins the matrix name and
    // the set name with an underscore.
    answers.file = QString();
    t.view.slot_exportToCSV();
    EXPECT_EQ(answers.proposals.last(), dir.path() + "/Wheat_Cols");
}

TEST(TreeExport, AColumnSetWritesItsVariablesInItsOrder)
{
    QTemporaryDir dir;
    NodeProject root(QStringLiteral("P"));
    arma::mat data(2, 6);
    // A single index runs down the columns: element 3 is row 1 of column 1, and element 10 is row
    // 0 of column 5.
    for (arma::uword i = 0; i < data.n_elem; ++i)
        data(i) = double(i);
    auto* m = new NodeMatrix(QStringLiteral("M"), data, {QStringList{"s1", "s2"}},
                             {QStringList{"v0", "v1", "v2", "v3", "v4", "v5"}}, &root);
    // The indexes fall, so a writer that went through the matrix in its own order would put v2
    // before v5 and fail.
    auto* cols = new NodeMatrixColSet(QStringLiteral("Cols"), m, QVector<int>{5, 2}, new NodeFoldColSets(m));
    ProjectTreeView view;
    view.slot_exportToText(dir.filePath("c.csv"), ",", cols);
    // Column j of the data holds 2j and 2j + 1.
    EXPECT_EQ(bytesOf(dir.filePath("c.csv")), QByteArray(",v5,v2\ns1,10,4\ns2,11,5\n"));
}

TEST(TreeExport, NumbersReadBackBitForBit)
{
    // Values six digits cannot hold, the two zeros, the ends of the normal and
    // denormal ranges, and the values that are no numbers.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last finite values need care: -1.0000000000000002 is the direct neighbour of -1 and
    // takes 17 significant digits to tell apart. The second row holds the same values negated, so
    // each is written with both signs.
    const std::vector<double> values = {0.1, 1.0 / 3.0, -0.0, 0.0, 123456789.123456789, 1e21, 1.2345678901234568e+20,
                                        DBL_MAX, -DBL_MIN, 4.9406564584124654e-324, 2.2250738585072009e-308,
                                        -1.0000000000000002, 1e-5, nan, inf, -inf};
    const arma::uword n = arma::uword(values.size());
    arma::mat data(2, n);
    data.row(0) = arma::rowvec(values);
    data.row(1) = -arma::rowvec(values);
    // Sixteen points from 0.1 to 1.7 lie 1.6/15 apart, which has no exact binary form, so the axis
    // tests the digits as well.
    const arma::rowvec axis = arma::linspace<arma::rowvec>(0.1, 1.7, n);
    const arma::mat y(arma::colvec{1.0 / 7.0, -4.9406564584124654e-324});
    NodeProject root(QStringLiteral("P"));
    auto* m = new NodeMatrix(QStringLiteral("M"), &root);
    QStringList names;
    for (arma::uword j = 0; j < n; ++j)
        names << QStringLiteral("v%1").arg(j);
    ASSERT_TRUE(m->resetData(QStringLiteral("M"), data, {QStringList{"s", "t"}}, {names}, {"Name"}, {"Var"},
                             SampleClassTableMap(), y, {"Y"}, arma::mat(axis), {"Axis"}, &root, false));

    QTemporaryDir dir;
    ProjectTreeView view;
    view.slot_exportToText(dir.filePath("m.csv"), ",", m);
    CellGrid cells;
    QVector<int> fields;
    ASSERT_TRUE(DelimitedText::read(dir.filePath("m.csv"), ",", cells, fields));
    ASSERT_EQ(cells.n_rows, 4u);
    // Rows are the variable names, the X row and two samples. Columns are the sample names, the Y
    // column and the n variables, so variable j is read at j + 2 and sample i at i + 2.
    ASSERT_EQ(cells.n_cols, n + 2);

    // A cell that came back as text fails even if it would convert to the right number. NaN is
    // compared by kind only, as text doesn't carry its bits. The bytes are compared because ==
    // would take -0.0 for 0.0.
    auto sameBits = [](double written, const QVariant& read) {
        if (read.userType() != QMetaType::Double)
            return false;
        const double back = read.toDouble();
        if (std::isnan(written))
            return std::isnan(back);
        return std::memcmp(&written, &back, sizeof written) == 0;
    };
    for (arma::uword j = 0; j < n; ++j) {
        SCOPED_TRACE(names.at(int(j)).toStdString());
        EXPECT_TRUE(sameBits(axis(j), cells.value(1, j + 2))) << cells.value(1, j + 2).toString().toStdString();
        for (arma::uword i = 0; i < 2; ++i)
            EXPECT_TRUE(sameBits(data(i, j), cells.value(i + 2, j + 2)))
                << cells.value(i + 2, j + 2).toString().toStdString();
    }
    for (arma::uword i = 0; i < 2; ++i)
        EXPECT_TRUE(sameBits(y(i, 0), cells.value(i + 2, 1))) << cells.value(i + 2, 1).toString().toStdString();
}

TEST(TreeExport, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    ExportTree t;
    t.model.beginResetModel();
    namedMatrix(&t.root);
    t.model.endResetModel();
    t.selectTop(0);
    ExportAnswers answers;
    // Neither folder of this path exists, and opening a file for writing doesn't create folders,
    // so the export fails at the open.
    answers.file = dir.filePath("missing/folder/w.csv");
    t.view.slot_exportToCSV();
    EXPECT_EQ(answers.boxes, QStringList{"Errors|File Created in Failure."});
    EXPECT_FALSE(QFileInfo::exists(answers.file));
}

TEST(TreeExport, APlotNodeGivesAnA4PdfAndMovesTheSavePath)
{
    // Cleared before the window is built, so that settings stored by an earlier run can't reach
    // it.
    UserSettings::open().clear();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("pdf"));
    MainWindow window;
    ProjectTreeModel* model = window.projectTreeModel();
    model->beginResetModel();
    NodeMatrix* m = namedMatrix(window.getProject());
    auto* plot = new NodeMatrixSubSetPlot(QStringLiteral("Line"), PlotEachRow, PlotCurveType(0), m,
                                          QVector<int>{0, 1}, QVector<int>{0, 1, 2}, new NodeFoldPlots(m));
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    view->expand_item(plot->GetGUID());
    ASSERT_EQ(view->currentNode(), plot);

    ExportAnswers answers;
    answers.file = dir.filePath("pdf/line.pdf");
    view->slot_plotExportToPDF();
    EXPECT_EQ(answers.proposals, QStringList{dir.path() + "/Line"});
    const QByteArray pdf = bytesOf(answers.file);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // A4 is 595.28 by 841.89 points.
    const int at = pdf.indexOf("/MediaBox [");
    ASSERT_GE(at, 0);
    // The search text is 11 characters long, so at + 11 is the first character after the bracket.
    // The four numbers are the lower left and the upper right corner; with the origin at zero the
    // last two are width and height.
    const QList<QByteArray> box = pdf.mid(at + 11, pdf.indexOf(']', at) - at - 11).simplified().split(' ');
    ASSERT_EQ(box.size(), 4);
    // Half a point leaves room for a writer that rounds to whole points: 595 is 0.28 away and 842
    // is 0.11 away.
    EXPECT_NEAR(box[2].toDouble(), 595.28, 0.5);
    EXPECT_NEAR(box[3].toDouble(), 841.89, 0.5);

    view->expand_item(m->GetGUID());
    // The proposal now starts in "pdf", the folder of the file just saved, though the save path
    // was set to its parent above.
    answers.file = QString();
    view->slot_exportToASCII();
    EXPECT_EQ(answers.proposals.last(), dir.path() + "/pdf/Wheat");
    EXPECT_TRUE(answers.boxes.isEmpty());
}

// What is saved is a PDF file, and its name says so: ".pdf" goes after any
// other ending. A Stop in the writing writes nothing and keeps the file
// that was there; the status bar says so.
TEST(TreeExport, APlotIsSavedUnderAPdfNameAndAStoppedWritingWritesNothing)
{
    UserSettings::open().clear();
    QTemporaryDir dir;
    MainWindow window;
    ProjectTreeModel* model = window.projectTreeModel();
    model->beginResetModel();
    NodeMatrix* m = namedMatrix(window.getProject());
    auto* plot = new NodeMatrixSubSetPlot(QStringLiteral("Line"), PlotEachRow, PlotCurveType(0), m,
                                          QVector<int>{0, 1}, QVector<int>{0, 1, 2}, new NodeFoldPlots(m));
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    view->expand_item(plot->GetGUID());
    ASSERT_EQ(view->currentNode(), plot);
    ExportAnswers answers;

    const struct
    {
        const char* chosen;
        const char* written;
    } names[] = {{"plot.png", "plot.png.pdf"}, {"plot", "plot.pdf"}, {"upper.PDF", "upper.PDF"}, {"a.pdf", "a.pdf"}};
    for (const auto& name : names) {
        SCOPED_TRACE(name.chosen);
        answers.file = dir.filePath(name.chosen);
        view->slot_plotExportToPDF();
        EXPECT_TRUE(bytesOf(dir.filePath(name.written)).startsWith("%PDF"));
        // Where an ending was added, the name as chosen must not exist as well. The other cases
        // have one name for both and are skipped.
        if (QString(name.chosen) != name.written)
            EXPECT_FALSE(QFileInfo::exists(answers.file));
    }
    EXPECT_TRUE(answers.boxes.isEmpty());

    answers.file = dir.filePath("kept.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before the export starts.
        QFile old(answers.file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old page");
    }
    QStringList steps;
    // Returning true asks the running work to stop. The text is recorded first, so the step that
    // was stopped is in the list, and as its last entry it shows that no step followed. The
    // watcher refers to a local list and is removed right after the export.
    StepProgress::setWatcher([&](const QString& text, int, int) {
        steps << text;
        return text == "Writing the PDF file...";
    });
    view->slot_plotExportToPDF();
    StepProgress::setWatcher({});
    EXPECT_EQ(steps.last(), "Writing the PDF file...");
    EXPECT_EQ(bytesOf(answers.file), QByteArray("old page"));
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "The saving of \"Line\" as a PDF file was stopped; no file was written.");
}
