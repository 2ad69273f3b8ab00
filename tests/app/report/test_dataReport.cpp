/*
 * Drives the report dialog as a user does and checks its entries, its texts and the PDF file a run
 * leaves. A test fills a Dialog's project, opens the dialog, moves nodes into the report and
 * starts a run with print_report, OK or Apply; the run builds its plot windows, asks for a file
 * and writes it behind a progress dialog. Answers replies through Prompt's responders, and
 * Preferences puts the shared preferences back. Some tests cut the run short by a cancel, an
 * unwritable path, a stopped drawing or lack of memory.
 */
#include "ReportFixture.h"

#include "report/ReportPlotWindow.h"
#include "report/dataReport.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"
#include "windows/MdiChildMatrixPlot.h"
#include "plots/QwtPlotEx.h"

#include "ChildStep.h"
#include "MemoryLimit.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixRowSetPlot_3D.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProjectFavorites.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <QScrollBar>
#include <QTreeView>

#include <functional>
#include <memory>
#include <numeric>

#include <sys/resource.h>

using namespace VLT::Interfaces;

namespace {

// The report preferences and the save folder as the tests set them; the
// process-wide store gets its old values back afterwards.
struct Preferences
{
    // Both are copies taken when the object is made, while the destructor writes through the
    // references the store returns. Declared first in a test, the object is destroyed last, so it
    // also undoes the save folder that a run puts into the store.
    nodePreferenceValue::preference_reportSet report = nodePreferenceValue::Instance()->getReportSet();
    nodePreferenceValue::preference_basicSet basic = nodePreferenceValue::Instance()->getBasicSet();
    ~Preferences()
    {
        nodePreferenceValue::Instance()->getReportSet() = report;
        nodePreferenceValue::Instance()->getBasicSet() = basic;
    }
};

// Answers the run's dialogs: the file choice with `file` (keeping the
// proposal), the progress dialog in its own loop (cancelled at once when
// asked), every message box with OK (keeping its text).
struct Answers
{
    // Left empty, it answers the file question like a user who chose no file; the run then stops
    // after collecting its entries.
    QString file;
    bool cancel = false;
    QStringList proposals;
    QStringList boxes;
    QStringList dialogs;
    // Turns null once the dialog is destroyed, so a test can tell whether a dialog outlived its
    // run.
    QPointer<QDialog> last;

    Answers()
    {
        // Both responders hold this object's address: an Answers must stay where it was made, and
        // its destructor has to take them away before the strings and lists they fill are gone.
        Prompt::setFileResponder([this](const QString&, const QString& proposal) {
            proposals << proposal;
            return file;
        });
        Prompt::setResponder([this](QDialog& d) {
            dialogs << QString::fromLatin1(d.metaObject()->className()) + QStringLiteral("|") + d.windowTitle();
            last = &d;
            if (auto* progress = qobject_cast<QProgressDialog*>(&d)) {
                // The cancel has to be queued before exec(), which returns only when the dialog
                // has ended; the zero timer fires once that loop turns.
                if (cancel)
                    QTimer::singleShot(0, progress, &QProgressDialog::cancel);
                return d.exec();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QStringLiteral("|") + box->text();
            // Reached by message boxes and by other dialogs alike, the report dialog included:
            // they are noted and answered without being executed.
            return int(QMessageBox::Ok);
        });
    }
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

struct Dialog
{
    // The dialog holds a pointer to this project's model. Members are destroyed in reverse order,
    // so the project is declared first and outlives the dialog.
    ReportProject p;
    std::unique_ptr<dataReport> dialog;

    void open()
    {
        // Kept apart from construction because the dialog picks its first row and its header texts
        // when it is made: tests set preferences and add their nodes before this call. A later add
        // would reset the model and with it the tree's current row.
        dialog = std::make_unique<dataReport>(&p.model, nullptr);
        // The unique_ptr owns the dialog. With delete on close, OK would destroy it, the tests
        // could no longer read it and it would be deleted twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void choose(NodeBase* node) { dialog->projectTreeView()->setCurrentIndex(p.model.indexOf(node)); }
    // Selects the node first because moveItemIntoTab takes no argument and works on the tree's
    // current row. False means that nothing was added, as for a node already in the report.
    bool add(NodeBase* node)
    {
        choose(node);
        return dialog->moveItemIntoTab();
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < dialog->entryList()->count(); ++i)
            out << dialog->entryList()->item(i)->text();
        return out;
    }
    NodeBase* current() const { return ProjectTreeModel::nodeOf(dialog->projectTreeView()->currentIndex()); }
    void select(int entry) { dialog->entryList()->setCurrentRow(entry); }
};

QStringList guidsOf(std::initializer_list<NodeBase*> nodes)
{
    QStringList out;
    for (NodeBase* n : nodes)
        out << n->GetGUID();
    return out;
}

// Pages of a PDF file written by Qt: one "/Type /Page" object each.
int pdfPages(const QString& path)
{
    // Gives -1 for a file that cannot be opened or does not start as a PDF, so a check for more
    // than zero pages fails on both.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The line break in the pattern keeps the page tree's "/Type /Pages" object out of the count.
    return bytes.count("/Type /Page\n");
}

} // namespace

TEST(dataReport, OpensOnTheFirstRowWithTheHeaderFromThePreferences)
{
    Preferences keep;
    // The third value does not reach the dialog: its date field opens on today.
    nodePreferenceValue::Instance()->getReportSet().setDefaultPara("Ann", "Lab", "ignored", "Checks", "None");
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 4));
    d.open();
    EXPECT_EQ(d.dialog->windowTitle(), QString("Report Generation"));
    EXPECT_EQ(d.dialog->size(), QSize(1000, 450));
    EXPECT_EQ(d.dialog->userNameEdit()->text(), QString("Ann"));
    EXPECT_EQ(d.dialog->companyNameEdit()->text(), QString("Lab"));
    EXPECT_EQ(d.dialog->purposeEdit()->text(), QString("Checks"));
    EXPECT_EQ(d.dialog->remarksEdit()->text(), QString("None"));
    EXPECT_EQ(d.dialog->dateEdit()->date(), QDate::currentDate());
    EXPECT_EQ(d.current(), m);
    EXPECT_EQ(d.dialog->projectName(), QString("Trial"));
    EXPECT_TRUE(d.dialog->addButton()->isEnabled());
    for (QPushButton* b : {d.dialog->removeButton(), d.dialog->moveUpButton(), d.dialog->moveDownButton(),
                           d.dialog->okButton(), d.dialog->applyButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(d.dialog->cancelButton()->isEnabled());

    QString user = "User Name", company = "Company Name", date = "Date", purpose = "Purpose", remarks = "Remarks";
    // The five strings go in as labels and come back with the field's value added straight after
    // them, so "User Name" becomes "User NameAnn". The date is written in the system's short
    // format.
    d.dialog->setHeader(user, company, date, purpose, remarks);
    EXPECT_EQ(user, QString("User NameAnn"));
    EXPECT_EQ(company, QString("Company NameLab"));
    EXPECT_EQ(date, QString("Date") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(purpose, QString("PurposeChecks"));
    EXPECT_EQ(remarks, QString("RemarksNone"));
}

TEST(dataReport, AnEmptyTreeOffersNothing)
{
    Dialog d;
    d.open();
    EXPECT_FALSE(d.dialog->addButton()->isEnabled());
    EXPECT_FALSE(d.dialog->moveItemIntoTab());
    EXPECT_FALSE(d.dialog->okButton()->isEnabled());
    EXPECT_FALSE(d.dialog->applyButton()->isEnabled());
    EXPECT_TRUE(d.dialog->projectName().isEmpty());
    EXPECT_EQ(d.dialog->moveOutOfTab(), nullptr);
}

TEST(dataReport, AddRemoveAndMoveKeepEntriesAndGuidsInStep)
{
    Dialog d;
    NodeMatrix* a = d.p.add(reportMatrix("A", 2, 2));
    NodeMatrix* b = d.p.add(reportMatrix("B", 2, 2));
    NodeMatrix* c = d.p.add(reportMatrix("C", 2, 2));
    d.open();
    // Each add moves the tree on to the next matrix.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(d.dialog->moveItemIntoTab()) << i;
    EXPECT_EQ(d.texts(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(d.dialog->entryGuids(), guidsOf({a, b, c}));
    EXPECT_EQ(d.dialog->entryList()->currentRow(), 2);
    for (QPushButton* button : {d.dialog->removeButton(), d.dialog->moveUpButton(), d.dialog->moveDownButton(),
                                d.dialog->okButton(), d.dialog->applyButton()})
        EXPECT_TRUE(button->isEnabled());
    // A node in the report cannot come in again.
    EXPECT_FALSE(d.add(b));
    EXPECT_FALSE(d.dialog->addButton()->isEnabled());

    d.dialog->moveDownInTab(); // the last stays last
    EXPECT_EQ(d.texts(), QStringList({"A", "B", "C"}));
    // C is current after the last add and climbs twice, from A B C over A C B to C A B. Names and
    // GUIDs are compared apart because both lists must move together.
    d.dialog->moveUpInTab();
    d.dialog->moveUpInTab();
    EXPECT_EQ(d.texts(), QStringList({"C", "A", "B"}));
    EXPECT_EQ(d.dialog->entryGuids(), guidsOf({c, a, b}));
    d.dialog->moveUpInTab(); // the first stays first
    EXPECT_EQ(d.texts(), QStringList({"C", "A", "B"}));
    // A is now in row 1; moving it down swaps it with B, and the current row goes along with A.
    d.select(1);
    d.dialog->moveDownInTab();
    EXPECT_EQ(d.texts(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(d.dialog->entryList()->currentItem()->text(), QString("A"));

    // Removing B makes it addable again; with one entry left nothing moves.
    d.select(1);
    d.dialog->removeButton()->click();
    EXPECT_EQ(d.texts(), QStringList({"C", "A"}));
    EXPECT_EQ(d.dialog->entryGuids(), guidsOf({c, a}));
    d.choose(b);
    EXPECT_TRUE(d.dialog->addButton()->isEnabled());
    d.dialog->removeButton()->click();
    // One entry is left, which OK can still print. Taking that one out as well empties the
    // information box and turns the buttons off.
    EXPECT_FALSE(d.dialog->moveUpButton()->isEnabled());
    EXPECT_FALSE(d.dialog->moveDownButton()->isEnabled());
    EXPECT_TRUE(d.dialog->okButton()->isEnabled());
    d.dialog->removeButton()->click();
    EXPECT_TRUE(d.texts().isEmpty());
    EXPECT_TRUE(d.dialog->entryGuids().isEmpty());
    for (QPushButton* button : {d.dialog->removeButton(), d.dialog->okButton(), d.dialog->applyButton()})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(d.dialog->informationEdit()->toPlainText().isEmpty());
    d.dialog->moveUpInTab(); // nothing current: nothing happens
    EXPECT_TRUE(d.texts().isEmpty());
}

TEST(dataReport, TitlesStayWithTheirEntriesAndTheEditorFeedsTheRun)
{
    Answers answers; // the run stops at the file choice
    Dialog d;
    d.p.add(reportMatrix("A", 2, 2));
    d.p.add(reportMatrix("B", 2, 2));
    d.p.add(reportMatrix("C", 2, 2));
    d.open();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    // Typed text belongs to the current entry: the second add shows an empty editor, and going
    // back to row 0 brings "first" back.
    d.dialog->titleEdit()->setPlainText("first");
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    EXPECT_TRUE(d.dialog->titleEdit()->toPlainText().isEmpty());
    d.dialog->titleEdit()->setPlainText("second");
    d.select(0);
    EXPECT_EQ(d.dialog->titleEdit()->toPlainText(), QString("first"));
    // A moves below B and stays current, so the editor does not change and the edit that follows
    // goes to A.
    d.dialog->moveDownInTab();
    EXPECT_EQ(d.dialog->titleEdit()->toPlainText(), QString("first"));
    d.dialog->titleEdit()->setPlainText("first, edited");
    // No file is chosen, so the run reports false, but by then it has gathered the titles: the
    // entry's name with the typed title in brackets behind it.
    EXPECT_FALSE(d.dialog->print_report());
    EXPECT_EQ(d.dialog->itemTitles(), QStringList({"B (second)", "A (first, edited)"}));

    // The editor keeps its text after the last removal; the next entry takes it.
    d.dialog->removeButton()->click();
    d.dialog->removeButton()->click();
    // A was removed first, which made B current and showed "second"; when B went too, no entry was
    // left to replace that text.
    EXPECT_EQ(d.dialog->titleEdit()->toPlainText(), QString("second"));
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    EXPECT_FALSE(d.dialog->print_report());
    EXPECT_EQ(d.dialog->itemTitles().size(), 1);
    EXPECT_TRUE(d.dialog->itemTitles().at(0).endsWith(" (second)"));
    d.dialog->titleEdit()->clear();
    EXPECT_FALSE(d.dialog->print_report());
    EXPECT_EQ(d.dialog->itemTitles(), QStringList({d.texts().at(0)})); // a bare name
}

TEST(dataReport, AFavouriteAddsTheMatrixItStandsFor)
{
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 2, 2));
    auto* folder = d.p.add(new NodeFold("Favourites"));
    auto* favourite = d.p.add(new NodeProjectFavorites("Link", m, &d.p.project), folder);
    d.open();
    d.choose(favourite);
    EXPECT_TRUE(d.dialog->addButton()->isEnabled());
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    // The entry keeps the GUID of the matrix, not of the link, so the matrix itself counts as
    // already added afterwards.
    EXPECT_EQ(d.dialog->entryGuids(), QStringList{m->GetGUID()});
    EXPECT_EQ(d.dialog->entryList()->item(0)->data(dataReport::GuidRole).toString(), m->GetGUID());
    EXPECT_FALSE(d.add(m));
    EXPECT_FALSE(d.dialog->addButton()->isEnabled());
    EXPECT_EQ(d.dialog->entryList()->count(), 1);
}

TEST(dataReport, OnlyTablesAndTwoDimensionalPlotsCanBeAdded)
{
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 3));
    auto* folder = d.p.add(new NodeFold("Folder"));
    // Three-dimensional plots come in two forms, as a class of their own and as an ordinary row
    // plot with a 3-D plot type; both have to be refused.
    auto* cube = d.p.add(new NodeMatrixRowSetPlot_3D("Cube", PlotEachRow, PlotScatter3D, m, QVector<int>{0, 1}));
    auto* surface = d.p.add(new NodeMatrixRowSetPlot("Surface", PlotEachRow, PlotSurface3D, m, QVector<int>{0, 1}));
    auto* scatter3d = d.p.add(new NodeMatrixRowSetPlot("Scatter", PlotEachRow, PlotScatter3D, m, QVector<int>{0}));
    auto* lines = d.p.add(new NodeMatrixRowSetPlot("Lines", PlotEachRow, PlotLine, m, QVector<int>{0, 1}));
    auto* rows = d.p.add(new NodeMatrixRowSet("Rows", m, QVector<int>{1}));
    // A favourite is judged by what it stands for.
    auto* cubeLink = d.p.add(new NodeProjectFavorites("Cube link", cube, &d.p.project), folder);
    d.open();
    for (NodeBase* refused : std::initializer_list<NodeBase*>{folder, cube, surface, scatter3d, cubeLink}) {
        d.choose(refused);
        EXPECT_FALSE(d.dialog->addButton()->isEnabled()) << refused->GetName().toStdString();
        EXPECT_FALSE(d.dialog->checkNodeAddable(refused)) << refused->GetName().toStdString();
    }
    for (NodeBase* offered : std::initializer_list<NodeBase*>{m, lines, rows}) {
        d.choose(offered);
        EXPECT_TRUE(d.dialog->addButton()->isEnabled()) << offered->GetName().toStdString();
    }
}

TEST(dataReport, AResultNodeSaysWhereItsContentIs)
{
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 3));
    NodeBase* model = d.p.add(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLS));
    ASSERT_TRUE(model);
    d.open();
    d.choose(model);
    EXPECT_FALSE(d.dialog->addButton()->isEnabled());
    EXPECT_EQ(d.dialog->statusLabel()->text(),
              QString("A result is printed through its tables and plots: open its folders and add those."));
    d.choose(m);
    EXPECT_TRUE(d.dialog->addButton()->isEnabled());
    EXPECT_TRUE(d.dialog->statusLabel()->text().isEmpty());
}

TEST(dataReport, TheInformationBoxShowsEveryLineOfItsText)
{
    Dialog d;
    // A pretreated matrix's long name wraps in the narrow box.
    d.p.add(reportMatrix("data.csv_SNV_SG-derivative-1st_MSC_detrended_trimmed_copy_2", 3, 3));
    d.open();
    d.dialog->show();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    QCoreApplication::processEvents();
    QTextEdit* box = d.dialog->informationEdit();
    // A table's text has three lines: the name, the rows and the columns. Four or more mean that
    // the long name wrapped, and a scroll bar maximum of 0 then means that the box is tall enough
    // for all of them.
    const int lines = int(box->document()->size().height() / box->fontMetrics().lineSpacing());
    EXPECT_GE(lines, 4);
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
}

TEST(dataReport, AfterAnAddTheTreeMovesToTheNextAddableNodeBelow)
{
    Dialog d;
    NodeMatrix* first = d.p.add(reportMatrix("First", 3, 3));
    auto* folder = d.p.add(new NodeFold("Folder"));
    auto* inner = d.p.add(new NodeFold("Inner"), folder);
    // The 3-D plot stands before Deep in the same folder, so the search has to pass over it and
    // not stop at the first child.
    d.p.add(new NodeMatrixRowSetPlot_3D("Cube", PlotEachRow, PlotScatter3D, first, QVector<int>{0}), inner);
    NodeMatrix* deep = d.p.add(reportMatrix("Deep", 2, 2), inner);
    d.open();
    ASSERT_EQ(d.current(), first);
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    // Down through both folders, past the 3-D plot.
    EXPECT_EQ(d.current(), deep);
    EXPECT_TRUE(d.dialog->projectTreeView()->isExpanded(d.p.model.indexOf(folder)));
    EXPECT_TRUE(d.dialog->projectTreeView()->isExpanded(d.p.model.indexOf(inner)));
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    // Nothing follows: the tree stays and "Add" with it, but adds nothing.
    EXPECT_EQ(d.current(), deep);
    EXPECT_TRUE(d.dialog->addButton()->isEnabled());
    EXPECT_FALSE(d.dialog->moveItemIntoTab());
    EXPECT_EQ(d.texts(), QStringList({"First", "Deep"}));
}

TEST(dataReport, EntriesAreDescribedByKindAndSize)
{
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 4));
    auto* plot = d.p.add(new NodeMatrixRowSetPlot("Lines", PlotEachRow, PlotLine, m, QVector<int>{0, 1}));
    // The row list is empty and the column list takes two GUIDs from index 1 on, hence "Row
    // Length0" and "Column Length2" below: the sizes are those of the view, not of the 3 x 4
    // matrix.
    auto* columns = d.p.add(new NodeMatrixSubSet("Columns", m, QStringList(), QStringList(m->getColGUIDs().mid(1, 2))));
    d.open();
    for (NodeBase* node : std::initializer_list<NodeBase*>{m, plot, columns})
        ASSERT_TRUE(d.add(node));
    const QString expected[] = {
        "Tables Added in the Report.M\nRow Length3\nColumn Length4",
        "Plots Added in the Report.Lines\n",
        "Tables Added in the Report.Columns\nRow Length0\nColumn Length2",
    };
    for (int i = 0; i < 3; ++i) {
        d.select(i);
        EXPECT_EQ(d.dialog->informationEdit()->toPlainText(), expected[i]) << i;
    }
    // The flag belongs to the current entry and shows again when it comes back.
    d.select(0);
    // The box writes to the item of the current entry, under TransposeRole. Entry 2 has no flag
    // set, so selecting it unticks the box.
    d.dialog->transposeCheckBox()->setChecked(true);
    d.select(2);
    EXPECT_FALSE(d.dialog->transposeCheckBox()->isChecked());
    d.select(0);
    EXPECT_TRUE(d.dialog->transposeCheckBox()->isChecked());
    EXPECT_TRUE(d.dialog->entryList()->item(0)->data(dataReport::TransposeRole).toBool());
    EXPECT_FALSE(d.dialog->entryList()->item(2)->data(dataReport::TransposeRole).toBool());
}

namespace {

// A view that still names a row its matrix no longer holds.
class StaleRowsSubSet : public NodeMatrixSubSet
{
public:
    StaleRowsSubSet(NodeMatrix* m, QStringList rows) : NodeMatrixSubSet("Stale", m, rows, QStringList()), m_rows(rows)
    {
        // Needs at least one row in the list. Given rows 2 and 1, the view names row 2, the lost
        // row and row 1, so code that stops at the gap or prints it would be caught. The base
        // class was given only the rows that exist.
        m_rows.insert(1, QStringLiteral("{no-such-row}"));
    }
    const QStringList& getRowGUIDs() const override { return m_rows; }

private:
    QStringList m_rows;
};

// A plot node of a type that has no window of its own.
class UnknownPlot : public NodeMatrixRowSetPlot
{
public:
    explicit UnknownPlot(NodeMatrix* m) : NodeMatrixRowSetPlot("Unknown", PlotEachRow, PlotLine, m, QVector<int>{0})
    {
        // Set after the base constructor so that this value stands. To C++ the object is still a
        // NodeMatrixRowSetPlot, so only code that goes by the type number finds it unknown.
        m_nNodeType = NodeType(0x7ffff0);
    }
};

} // namespace

TEST(dataReport, ContentOfMatricesViewsAndPlots)
{
    Answers answers; // no file: the run ends after collecting
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 4));
    const QStringList rowGuids = m->getRowGUIDs();
    const QStringList colGuids = m->getColGUIDs();
    auto* rows = d.p.add(new NodeMatrixRowSet("Rows", m, QVector<int>{2, 0}));
    auto* cols = d.p.add(new NodeMatrixColSet("Cols", m, QVector<int>{3, 1}));
    auto* none = d.p.add(new NodeMatrixSubSet("None", m, QStringList(), QStringList()));
    auto* stale = d.p.add(new StaleRowsSubSet(m, {rowGuids[2], rowGuids[1]}));
    auto* plot = d.p.add(new NodeMatrixRowSetPlot("Lines", PlotEachRow, PlotLine, m, QVector<int>{0, 1}));
    d.open();
    // The plot is entry 2, between tables, so entry and table numbers part from there: Cols is
    // entry 3 but table 2, and Stale is entry 5 but table 4.
    for (NodeBase* node : std::initializer_list<NodeBase*>{m, rows, plot, cols, none, stale})
        ASSERT_TRUE(d.add(node)) << node->GetName().toStdString();
    d.select(0);
    d.dialog->transposeCheckBox()->setChecked(true);
    d.dialog->titleEdit()->setPlainText("all of it");
    EXPECT_FALSE(d.dialog->print_report());

    const QMap<int, QString> kinds{{0, "table"}, {1, "table"}, {2, "plot"}, {3, "table"}, {4, "table"}, {5, "table"}};
    EXPECT_EQ(d.dialog->itemKinds(), kinds);
    EXPECT_EQ(d.dialog->itemTitles(), QStringList({"M (all of it)", "Rows", "Lines", "Cols", "None", "Stale"}));
    // Positions refer to the matrix and keep the view's own order: Rows lists row 2 before row 0,
    // and Cols lists column 3 before column 1. The plot has no place in these lists.
    const QList<QList<int>> expectRows{{0, 1, 2}, {2, 0}, {0, 1, 2}, {}, {2, 1}};
    const QList<QList<int>> expectCols{{0, 1, 2, 3}, {0, 1, 2, 3}, {3, 1}, {}, {0, 1, 2, 3}};
    EXPECT_EQ(d.dialog->tableRows(), expectRows);
    EXPECT_EQ(d.dialog->tableCols(), expectCols);
    EXPECT_EQ(d.dialog->tableTransposed(), (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(d.dialog->tableMatrices(), (QList<NodeMatrix*>{m, m, m, m, m}));
    // Transposed: Y and name columns above, name and X rows beside.
    EXPECT_EQ(d.dialog->tableHeaderRows(0), 4);
    EXPECT_EQ(d.dialog->tableHeaderCols(0), 2);
    // Table 1 is not transposed: a name row and an X row stand above, and beside it two name
    // columns and one of the two Y columns, as three header columns are the limit.
    EXPECT_EQ(d.dialog->tableHeaderRows(1), 2);
    EXPECT_EQ(d.dialog->tableHeaderCols(1), 3);

    // The lost row is left out: the stale view prints rows 2 and 1.
    QString value;
    d.dialog->setTableValue(4, 2, 3, 3, 0, 0, value);
    EXPECT_EQ(value, QString("r1"));
    // Two header rows come first, so cell row 3 is the second data row, matrix row 1; after three
    // header columns, cell column 4 is matrix column 1. The cell holds 10 * 1 + 1 + 0.123456 and
    // is printed with four digits.
    d.dialog->setTableValue(4, 2, 3, 3, 4, 0, value);
    EXPECT_EQ(value, QString("11.12"));

    ASSERT_EQ(d.dialog->plots().size(), 1);
    ASSERT_NE(d.dialog->plots().at(0), nullptr);
    QwtPlot* asked = nullptr;
    d.dialog->setPlot(0, asked);
    EXPECT_EQ(asked, d.dialog->plots().at(0));
    // Entries run from 0 to 5; number 6 is past the end and must leave the string as it was.
    QString title = "kept";
    d.dialog->setInformation(6, title);
    EXPECT_EQ(title, QString("kept"));
    d.dialog->setInformation(2, title);
    EXPECT_EQ(title, QString("Lines"));

    // Every run builds its plot windows afresh; the dialog keeps them all.
    EXPECT_EQ(d.dialog->plotWindows().size(), 1);
    EXPECT_FALSE(d.dialog->print_report());
    EXPECT_EQ(d.dialog->plotWindows().size(), 2);
    EXPECT_FALSE(d.dialog->plotWindows().at(1)->isVisible());
    // The list of plots is that of the latest run alone, while the list of windows has grown to
    // two because the first run's window is kept.
    EXPECT_EQ(d.dialog->plots().size(), 1);
}


TEST(dataReport, PlotsAreDrawnByTheirOwnWindowsOrAPlainPlotWindow)
{
    std::unique_ptr<NodeMatrix> m(reportMatrix("M", 3, 4));
    NodeMatrixRowSetPlot lines("Lines", PlotEachRow, PlotLine, m.get(), QVector<int>{0, 1});
    UnknownPlot unknown(m.get());
    // These two come from the factory with no data set on them, and still have to get a window
    // with a plot in it.
    std::unique_ptr<NodeBase> scores(NodeFactrory::CreateNode(NodeBase::NT_NodePCAScores));
    std::unique_ptr<NodeBase> mlr(NodeFactrory::CreateNode(NodeBase::NT_NodeMLRPredictedReference));
    struct Case
    {
        NodeBase* node;
        const char* window;
    };
    for (const Case& c : {Case{&lines, "MdiChildMatrixPlot"}, Case{&unknown, "MdiChildMatrixPlot"},
                          Case{scores.get(), "MdiPCAScores"}, Case{mlr.get(), "MdiMLRPredictedReference"}}) {
        // Made before the window, so that the window, which refers to the page, is destroyed
        // first. The window belongs to the caller.
        auto page = std::make_unique<Qtitan::RibbonPage>(QString());
        std::unique_ptr<MdiChild> window(reportPlotWindow(c.node, page.get()));
        ASSERT_NE(window, nullptr) << c.window;
        // The class name is compared exactly, while the cast below also accepts derived classes:
        // the PCA and MLR windows have to be MdiChildMatrixPlot windows too.
        EXPECT_STREQ(window->metaObject()->className(), c.window);
        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window.get());
        ASSERT_NE(plotWindow, nullptr) << c.window;
        EXPECT_EQ(plotWindow->ribbonPage(), page.get()) << c.window;
        if (c.node != &unknown) {
            ASSERT_NE(plotWindow->plotWidget(), nullptr) << c.window;
            EXPECT_NE(plotWindow->plotWidget()->getPlot(), nullptr) << c.window;
        }
    }
    EXPECT_EQ(reportPlotWindow(nullptr, nullptr), nullptr);
}

TEST(dataReport, ApplyTwiceWritesTwoIndependentReports)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 4));
    d.p.add(new NodeMatrixRowSetPlot("Lines", PlotEachRow, PlotLine, m, QVector<int>{0, 1}));
    // A plot whose window draws nothing leaves its area empty.
    d.p.add(new UnknownPlot(m));
    d.open();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(d.dialog->moveItemIntoTab()) << i;
    QDir(dir.path()).mkdir("second");
    const QString first = dir.filePath("first.pdf");
    const QString second = dir.filePath("second/again.pdf");
    answers.file = first;
    d.dialog->applyButton()->click();
    answers.file = second;
    d.dialog->applyButton()->click();

    // Both proposals name the first folder, since the first file was written there; only the
    // second run moves the stored folder on.
    EXPECT_EQ(answers.proposals, QStringList({dir.path() + "/Trial report.pdf", dir.path() + "/Trial report.pdf"}));
    EXPECT_GT(pdfPages(first), 0);
    // Equal page counts mean that the second run did not print the first run's entries over again.
    EXPECT_EQ(pdfPages(second), pdfPages(first));
    EXPECT_EQ(answers.boxes, QStringList({"Information|Report Generation Success!",
                                          "Information|Report Generation Success!"}));
    EXPECT_TRUE(answers.dialogs.contains("QProgressDialog|Report"));
    EXPECT_TRUE(d.dialog->statusLabel()->text().isEmpty());
    // The next run proposes the folder last written to.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getSavePath(), dir.filePath("second"));
    EXPECT_EQ(d.texts(), QStringList({"M", "Lines", "Unknown"}));
}

TEST(dataReport, ACancelledRunLeavesTheChosenFileAsItWas)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.cancel = true;
    answers.file = dir.filePath("kept.pdf");
    {
        // The end of the block destroys the QFile, which closes it, so the old text is on disk
        // before the run starts.
        QFile old(answers.file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    Dialog d;
    d.p.add(reportMatrix("M", 3, 4));
    d.open();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    EXPECT_FALSE(d.dialog->print_report());
    QFile kept(answers.file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old report"));
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
    EXPECT_TRUE(d.dialog->statusLabel()->text().isEmpty());
}

TEST(dataReport, AFileThatCannotBeWrittenIsReported)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.file = dir.filePath("no-such-folder/report.pdf");
    Dialog d;
    d.p.add(reportMatrix("M", 2, 2));
    d.open();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    EXPECT_FALSE(d.dialog->print_report());
    ASSERT_EQ(answers.boxes.size(), 1);
    // The box goes on after this sentence, so only its beginning is compared.
    EXPECT_TRUE(answers.boxes.at(0).startsWith("Errors|File Created in Failure.")) << answers.boxes.at(0).toStdString();
    // A failed run must not store its folder, or the next proposal would name one that does not
    // exist.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getSavePath(), dir.path());
}

// OK closes the dialog after a run that wrote its file or was given none,
// and keeps it, with its entries, after one cancelled or failed on the way.
TEST(dataReport, OkClosesTheDialogUnlessTheRunWasCutShort)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    // The field open is what isVisible() must give after OK. Choosing no file is no failure, so
    // only the cancelled and the unwritten run keep the dialog.
    const struct
    {
        const char* name;
        QString file;
        bool cancel;
        QStringList boxes;
        bool open;
    } cases[] = {
        {"no file chosen", QString(), false, {}, false},
        {"written", dir.filePath("ok.pdf"), false, {"Information|Report Generation Success!"}, false},
        {"cancelled", dir.filePath("cancelled.pdf"), true, {}, true},
        {"not written", dir.filePath("no-such-folder/report.pdf"), false, {"Errors|File Created in Failure."}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, since OK may have closed the last one. Answers is shared, so
        // its fields are set and its boxes cleared every time.
        Dialog d;
        d.p.add(reportMatrix("M", 2, 2));
        d.open();
        d.dialog->show();
        ASSERT_TRUE(d.dialog->moveItemIntoTab());
        answers.file = c.file;
        answers.cancel = c.cancel;
        answers.boxes.clear();
        d.dialog->okButton()->click();
        EXPECT_EQ(d.dialog->isVisible(), c.open);
        EXPECT_EQ(d.dialog->entryList()->count(), 1);
        QStringList boxes;
        // Just the first line is compared, as the failure box has more text after a line break.
        for (const QString& box : answers.boxes)
            boxes << box.section('\n', 0, 0);
        EXPECT_EQ(boxes, c.boxes);
    }
}

// A name chosen without ".pdf" gets it: what is written is a PDF file.
TEST(dataReport, TheFileNameEndsInPdf)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    Dialog d;
    d.p.add(reportMatrix("M", 2, 2));
    d.open();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    // The ending is added, not exchanged: report.png gives report.png.pdf, and nothing is written
    // under the name that was typed.
    answers.file = dir.filePath("report.png");
    ASSERT_TRUE(d.dialog->print_report());
    EXPECT_GT(pdfPages(dir.filePath("report.png.pdf")), 0);
    EXPECT_FALSE(QFile::exists(answers.file));
}

// The hint under a result node wraps in the dialog's width: the dialog keeps it.
TEST(dataReport, TheHintKeepsTheDialogsWidth)
{
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 3, 3));
    NodeBase* model = d.p.add(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLS));
    d.open();
    d.dialog->show();
    QCoreApplication::processEvents();
    const QSize size = d.dialog->size();
    EXPECT_EQ(size.width(), 1000);
    d.choose(model);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.dialog->statusLabel()->text().isEmpty());
    EXPECT_EQ(d.dialog->size(), size);
    d.choose(m);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.dialog->size(), size);
}

namespace {

// With 16 MB to spare beyond what the process holds, OK or Apply, and what
// the user was told and has: the boxes, the run's dialogs, the file, the
// dialog and its entries. spentBefore: the net given back and the memory
// taken first, as after a failure the memory did not come back from;
// meanwhile: done while the run waits.
QString runShort(Dialog& d, Answers& answers, QPushButton* button, bool spentBefore,
                 const std::function<void()>& meanwhile = {})
{
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    return ChildStep::describe(ChildStep::run([] {}, [&, net] {
        // RLIMIT_AS caps the address space at what the process holds now plus 16 << 20, or
        // 16,777,216, bytes; allocations past that fail. The amount held is measured just before
        // the limit is set, so the room to spare does not depend on what earlier work left in use.
        const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(16) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        MemoryLimit::Shortage shortage;
        if (spentBefore) {
            // The net goes first and the shortage second, so that the room the net gives back is
            // taken too. The other way round, the run would still find that room free.
            net->spend();
            shortage.take();
        }
        answers.boxes.clear();
        answers.dialogs.clear();
        answers.proposals.clear();
        // The timer needs a turning event loop: after 1500 ms it fires within the one the progress
        // dialog runs, while click() has not yet returned.
        if (meanwhile)
            QTimer::singleShot(1500, meanwhile);
        button->click();
        // The fields are boxes, dialogs, number of file questions, file, and dialog state. Each
        // box or dialog has a bar of its own between its two parts, so a bar does not always start
        // a new field.
        return QStringLiteral("%1|%2|%3 asked|%4|%5 with %6 entries")
            .arg(answers.boxes.join('/'), answers.dialogs.join('/'))
            .arg(answers.proposals.size())
            .arg(QFile::exists(answers.file) ? "written" : "no file")
            .arg(d.dialog->isVisible() ? "open" : "closed")
            .arg(d.dialog->entryList()->count());
    }));
}

} // namespace

TEST(dataReport, ARunDoesNotStartWhereTheMemoryCannotHoldTheNet)
{
    // The run's windows paint in the net's room, and its failure needs it.
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.file = dir.filePath("report.pdf");
    Dialog d;
    d.p.add(reportMatrix("M", 2, 2));
    d.open();
    d.dialog->show();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    for (QPushButton* button : {d.dialog->applyButton(), d.dialog->okButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        // Reads as the box "Warning!|Out of Memory!", the dialog "QMessageBox|Warning!", then 0
        // asked: the run is refused before the file question and before a progress dialog.
        EXPECT_EQ(runShort(d, answers, button, true).toStdString(),
                  "Warning!|Out of Memory!|QMessageBox|Warning!|0 asked|no file|open with 1 entries");
    }
}

TEST(dataReport, ARunThatLosesTheNetWhileItWaitsEndsInOutOfMemory)
{
    // While the run waits, a failure caught beneath it gives the net's room
    // back, and the memory is taken: the dialogs that paint meanwhile wait
    // for the memory (they once painted and ended the program inside Qt's
    // drawing), and the run ends told when it cannot go on.
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.file = dir.filePath("report.pdf");
    Dialog d;
    d.p.add(reportMatrix("M", 2, 2));
    d.open();
    d.dialog->show();
    ASSERT_TRUE(d.dialog->moveItemIntoTab());
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    // The net must be there and ready at the start, or spending it later would not be what costs
    // the run its room.
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE(net->ready());
    // Declared out here and captured by reference: the memory it takes must stay taken after the
    // callback returns, up to the end of the run.
    MemoryLimit::Shortage shortage;
    const auto failureBeneath = [net, &shortage] {
        net->spend();
        shortage.take();
    };
    // The file was asked for once and the progress dialog had started, so the failure comes in
    // mid-run; still no file is left and the dialog keeps its entry.
    EXPECT_EQ(runShort(d, answers, d.dialog->okButton(), false, failureBeneath).toStdString(),
              "Warning!|Out of Memory!|QProgressDialog|Report/QMessageBox|Warning!|1 asked|no file|open with 1 "
              "entries");
}

TEST(dataReport, TheRibbonEntryOpensTheDialog)
{
    UserSettings::open().clear();
    MainWindow window;
    Answers answers;
    QAction* entry = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "Create a New Report")
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // Opened from the ribbon, the dialog bears the entry's text as its title; made directly, it is
    // called "Report Generation".
    EXPECT_EQ(answers.dialogs, QStringList{"dataReport|Create a New Report"});
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_TRUE(answers.last.isNull()); // the dialog went with its run
}

// Stopping the drawing of a plot's window ends the run, by OK or Apply: no
// file, no box, no window of the run kept, and the dialog stays and says so;
// the next run writes the report.
TEST(dataReport, StoppingThePlotDrawingEndsTheRunWithNothingKept)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Preferences keep;
        QTemporaryDir dir;
        nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
        Answers answers;
        answers.file = dir.filePath("report.pdf");
        Dialog d;
        NodeMatrix* m = d.p.add(reportMatrix("M", 300, 4));
        QVector<int> all(300);
        std::iota(all.begin(), all.end(), 0);
        d.p.add(new NodeMatrixRowSetPlot("Few", PlotEachRow, PlotLine, m, QVector<int>{0, 1}));
        d.p.add(new NodeMatrixRowSetPlot("Many", PlotEachRow, PlotLine, m, all));
        d.open();
        d.dialog->show();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(d.dialog->moveItemIntoTab()) << i;
        bool stop = true;
        QStringList drawn;
        // Called as a window's curves are drawn; returning true asks for a stop. Few has 2 curves
        // and passes, while Many is stopped at the first report of 64 or more of its 300.
        StepProgress::setWatcher([&](const QString&, int done, int total) {
            drawn << QStringLiteral("%1/%2").arg(done).arg(total);
            return stop && total == 300 && done >= 64;
        });
        (ok ? d.dialog->okButton() : d.dialog->applyButton())->click();
        // Few reports once, at its start, and Many at 0 and at 64, where it is stopped. A further
        // report would mean that the drawing went on.
        EXPECT_EQ(drawn, QStringList({"0/2", "0/300", "64/300"}));
        EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join(", ").toStdString();
        // The plot windows are built before the file question, so a stop there comes before
        // anything is asked.
        EXPECT_TRUE(answers.proposals.isEmpty());
        EXPECT_FALSE(QFile::exists(answers.file));
        // The finished window of Few must go as well, not just the one that was stopped half way.
        EXPECT_TRUE(d.dialog->plotWindows().isEmpty());
        EXPECT_TRUE(d.dialog->plots().isEmpty());
        EXPECT_EQ(d.dialog->statusLabel()->text(), "The report was stopped; no file was written.");
        // The dialog stays, with its entries, by OK as by Apply.
        EXPECT_TRUE(d.dialog->isVisible());
        EXPECT_EQ(d.dialog->entryList()->count(), 3);

        stop = false;
        d.dialog->applyButton()->click();
        // The watcher refers to the loop's own variables and has to be removed before they go out
        // of scope.
        StepProgress::setWatcher({});
        EXPECT_EQ(answers.boxes, QStringList({"Information|Report Generation Success!"}));
        EXPECT_GT(pdfPages(answers.file), 0);
        EXPECT_EQ(d.dialog->plotWindows().size(), 2);
        EXPECT_TRUE(d.dialog->statusLabel()->text().isEmpty());
    }
}

namespace {

struct PageWord
{
    int page;
    QRectF box; // in points from the page's top left
    QString text;
};

// The words of a PDF file as pdftotext finds them, page by page.
QList<PageWord> pageWords(const QString& pdf, const QTemporaryDir& dir)
{
    QList<PageWord> words;
    const QString html = dir.filePath("words.html");
    // A failure of the tool gives an empty list, which a caller sees as words not found. The
    // option makes it write each word with its box instead of running text.
    if (QProcess::execute(QStandardPaths::findExecutable("pdftotext"), {"-bbox", pdf, html}) != 0)
        return words;
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    // One pattern finds both page tags and words, so the matches come in file order and each word
    // belongs to the last page tag before it. The text stays as the file has it: escaped
    // characters are not turned back.
    const QRegularExpression item(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                 "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    auto it = item.globalMatch(QString::fromUtf8(file.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words << PageWord{page,
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          m.captured(5)};
    }
    return words;
}

} // namespace

// A plot of 300 curves before a table: its legend shows the entries that fit
// in the plot's place and how many more there are, all above the next
// entry's title; it once ran down the page over it.
TEST(dataReport, APlotsLegendStaysInThePlotsPlace)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.file = dir.filePath("legend.pdf");
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 300, 40));
    QVector<int> all(300);
    std::iota(all.begin(), all.end(), 0);
    NodeBase* plot = d.p.add(new NodeMatrixRowSetPlot("Many", PlotEachRow, PlotLine, m, all));
    // The prefix turns this table's names into tr0 and tc0. With plain r0 and r1 its rows would be
    // counted as legend entries by the pattern below. The matrix m is not in the report itself, so
    // words such as r17 come from the plot alone.
    NodeBase* table = d.p.add(reportMatrix("Next", 2, 2, 1, 0, 0, "t"));
    d.open();
    ASSERT_TRUE(d.add(plot));
    ASSERT_TRUE(d.add(table));
    ASSERT_TRUE(d.dialog->print_report());
    const QList<PageWord> words = pageWords(answers.file, dir);
    const auto next = std::find_if(words.begin(), words.end(), [](const PageWord& w) { return w.text == "Next"; });
    ASSERT_NE(next, words.end());
    const QRegularExpression entry(QStringLiteral("^r\\d+$"));
    int entries = 0;
    for (const PageWord& w : words)
        if (entry.match(w.text).hasMatch()) {
            ++entries;
            EXPECT_EQ(w.page, next->page) << w.text.toStdString();
            // Positions grow downwards from the page's top, so a bottom smaller than the title's
            // top means that the word stands above it.
            EXPECT_LT(w.box.bottom(), next->box.top()) << w.text.toStdString();
        }
    EXPECT_GT(entries, 0);
    const auto more = std::find_if(words.begin(), words.end(), [](const PageWord& w) { return w.text == "more"; });
    ASSERT_NE(more, words.end());
    EXPECT_LT(more->box.bottom(), next->box.top());
    // The number stands right before "more" and must make up the 300 together with the entries
    // counted: with 20 shown it would be 280.
    EXPECT_EQ((more - 1)->text, QString::number(300 - entries));
}

// A Cancel while a plot is drawn onto the page ends the run there: no file,
// no box, and the dialog stays for another try.
TEST(dataReport, ACancelWhileAPlotIsDrawnEndsTheRun)
{
    Preferences keep;
    QTemporaryDir dir;
    nodePreferenceValue::Instance()->getBasicSet().setSavePath(dir.path());
    Answers answers;
    answers.file = dir.filePath("cancelled.pdf");
    // The responder below replaces the one Answers set for dialogs, while its responder for the
    // file stays. The destructor of Answers clears both.
    QList<int> values;
    // The progress moves within the plot's step as its items are drawn.
    Prompt::setResponder([&](QDialog& d) {
        if (auto* progress = qobject_cast<QProgressDialog*>(&d)) {
            auto* bar = progress->findChild<QProgressBar*>();
            QObject::connect(bar, &QProgressBar::valueChanged, progress, [&values, progress](int value) {
                values << value;
                // Whole steps end on multiples of 100. A value such as 37 lies within a step, and
                // that is where the cancel comes.
                if (value % 100 != 0)
                    progress->cancel();
            });
            return d.exec();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            answers.boxes << box->text();
        return int(QMessageBox::Ok);
    });
    Dialog d;
    NodeMatrix* m = d.p.add(reportMatrix("M", 300, 10));
    QVector<int> all(300);
    std::iota(all.begin(), all.end(), 0);
    NodeBase* plot = d.p.add(new NodeMatrixRowSetPlot("Many", PlotEachRow, PlotLine, m, all));
    d.open();
    d.dialog->show();
    ASSERT_TRUE(d.add(plot));
    d.dialog->okButton()->click();
    // The first value within the plot's step cancelled it: the drawing heard
    // it at its next word, and moved no further.
    EXPECT_EQ(std::count_if(values.begin(), values.end(), [](int v) { return v % 100 != 0; }), 1);
    EXPECT_FALSE(QFile::exists(answers.file));
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_TRUE(d.dialog->isVisible());
}
