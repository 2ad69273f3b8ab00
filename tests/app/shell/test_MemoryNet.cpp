// The user's actions on a large data set (5000 samples of 2000 variables,
// 80 MB) when the memory runs out half-way: with 18 to 64 MB to spare the
// first pieces of a plot or a copy are made and a later, smaller allocation
// fails. Each action ends in "Out of Memory!" or does what it does, the
// program goes on, and the project and its windows stay as they were. Once
// such runs ended the program: a failure inside Qt's own code crashed it, a
// window was left half made, a destructor failed again while taking it down,
// or the failure left a slot for the event loop.
//
// Each case runs in a process started afresh (OpenMP has its threads as in
// the program), whose address space is limited to what it holds plus the
// headroom; the action runs three times through the event loop, as a click.

#include "LargeSpectra.h"
#include "MemoryLimit.h"

#include "dialogs/PlotTypeDlgs.h"
#include "report/dataReport.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"

#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QInputDialog>
#include <QMdiArea>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

using namespace VLT::Interfaces;

namespace {

// The main window with the data set; dialogs answered (a plot's choice
// accepted, one row to add, boxes shown for a moment and recorded), files
// into a folder of its own.
struct Workbench
{
    bool cleared = (UserSettings::open().clear(), true);
    QTemporaryDir folder;
    MainWindow window;
    NodeMatrix* data = nullptr;
    MdiChildMatrix* table = nullptr;
    dataReport* report = nullptr;
    NodeBase* plot = nullptr;
    QStringList boxes;

    Workbench()
    {
        nodePreferenceValue::Instance()->getBasicSet().setSavePath(folder.path());
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
        Prompt::setFileResponder([this](const QString&, const QString&) { return folder.filePath("out.pdf"); });
        window.projectTreeModel()->beginResetModel();
        data = new LargeSpectra::Table(window.getProject());
        window.projectTreeModel()->endResetModel();
        window.resize(1200, 800);
        window.show();
        settle(100);
    }
    ~Workbench()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }

    int answer(QDialog& d)
    {
        if (auto* choice = qobject_cast<PlotTypeDlgBase*>(&d)) {
            choice->okButton()->click();
            return QDialog::Accepted;
        }
        if (auto* input = qobject_cast<QInputDialog*>(&d)) {
            input->setIntValue(1);
            return QDialog::Accepted;
        }
        if (qobject_cast<QProgressDialog*>(&d))
            return d.exec();
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            QTimer::singleShot(20, box, [box] { box->done(QMessageBox::Ok); });
            box->exec();
        }
        return QMessageBox::Ok;
    }

    static void settle(int ms) { LargeSpectra::settle(ms); }

    void select(NodeBase* node)
    {
        ProjectTreeView* tree = window.projectTreePan()->m_treeView;
        tree->expand_item(node->GetGUID());
        window.slot_projectPanClicked();
    }

    void openTable()
    {
        table = qobject_cast<MdiChildMatrix*>(window.createMdiChild(data, false));
        settle(50);
    }
    tableView* centre() const { return table->freezeTable()->centreTable(); }

    QString state() { return LargeSpectra::stateOf(window, data); }
};

struct Action
{
    const char* name;
    std::function<void(Workbench&)> prepare;
    std::function<void(Workbench&)> act;
};

void plotFromTree(Workbench& b, int kind)
{
    b.select(b.data);
    b.window.addLineWithNoMid(kind);
}

// The data chosen in the tree, which opens its table.
void chosen(Workbench& b)
{
    b.select(b.data);
}

const Action kScatter{"scatter", chosen, [](Workbench& b) { plotFromTree(b, PlotScatter); }};
const Action kLine{"line", chosen, [](Workbench& b) { plotFromTree(b, PlotLine); }};
const Action kArea{"area", chosen, [](Workbench& b) { plotFromTree(b, PlotArea); }};

// Each repetition in one word: "told" (Out of Memory!, and everything as it
// was) or "done" (no box, the step ended, and something changed); anything
// else in full.
QString runLimited(const Action& action, int headroomMB, int repeat)
{
    Workbench b;
    action.prepare(b);
    Workbench::settle(100);
    b.boxes.clear();
    // The program's OpenMP team, started before the limit as in a program that has worked.
    const int threads = VLT::openmpThreadCount();
    int sum = 0;
#pragma omp parallel for num_threads(threads) reduction(+ : sum)
    for (int i = 0; i < 64; ++i)
        sum += i;
    EXPECT_EQ(sum, 2016);
    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (rlim_t(headroomMB) << 20)), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);

    QString before = b.state();
    QStringList words;
    for (int r = 0; r < repeat; ++r) {
        b.boxes.clear();
        bool ended = false;
        QTimer::singleShot(0, &b.window, [&] {
            action.act(b);
            ended = true;
        });
        QElapsedTimer t;
        t.start();
        while (!ended && (b.boxes.isEmpty() || t.elapsed() < 1000) && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Workbench::settle(200);
        const QString after = b.state();
        if (b.boxes == QStringList{QStringLiteral("Warning!|Out of Memory!")} && after == before)
            words << QStringLiteral("told");
        else if (b.boxes.isEmpty() && ended && after != before)
            words << QStringLiteral("done");
        else
            words << QStringLiteral("[%1; %2; %3 -> %4]")
                         .arg(b.boxes.join(QStringLiteral(" / ")), ended ? "ended" : "cut off", before, after);
        before = after;
    }
    // The program goes on: with the memory back, it draws every window.
    const rlimit free{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &free);
    b.window.grab();
    return words.join(QLatin1Char(','));
}

// The outcome the child writes before it ends, as the death test reads it.
void runInChild(const Action& action, int headroomMB)
{
    const QString outcome = runLimited(action, headroomMB, 3);
    std::fprintf(stderr, "outcome: %s;\n", qPrintable(outcome));
    std::fflush(stderr);
    std::_Exit(0);
}

// Three repetitions, each told "Out of Memory!" or done.
const char* const kToldOrDone = "outcome: (told|done),(told|done),(told|done);";
const char* const kTold = "outcome: told,told,told;";

class MemoryNet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!MemoryLimit::applies())
            GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
        // A process of its own, started afresh, for every case.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

} // namespace

TEST_F(MemoryNet, PlotWindowsOfTheTreeEndInOutOfMemoryOrOpen)
{
    for (const Action* action : {&kScatter, &kLine, &kArea})
        for (int headroom : {18, 22, 32, 64}) {
            SCOPED_TRACE(std::string(action->name) + " with " + std::to_string(headroom) + " MB");
            EXPECT_EXIT(runInChild(*action, headroom), ::testing::ExitedWithCode(0), kToldOrDone);
        }
}

TEST_F(MemoryNet, TableEditsThatCopyTheMatrixEndInOutOfMemory)
{
    auto rowSelected = [](Workbench& b) {
        b.openTable();
        b.centre()->selectRow(0);
    };
    auto columnSelected = [](Workbench& b) {
        b.openTable();
        b.centre()->setCurrentIndex(b.centre()->model()->index(0, 5));
        b.centre()->selectColumn(5);
    };
    const Action edits[] = {
        {"insert", rowSelected, [](Workbench& b) { b.table->freezeTable()->CentInsert(); }},
        {"append", rowSelected, [](Workbench& b) { b.table->freezeTable()->CentAppend(); }},
        {"delete", rowSelected, [](Workbench& b) { b.table->freezeTable()->CentDelete(); }},
        {"sort", columnSelected, [](Workbench& b) { b.table->freezeTable()->CentIncsort(); }},
        {"change to y", columnSelected, [](Workbench& b) { b.table->freezeTable()->CentConvertY(); }},
        {"cut",
         [](Workbench& b) {
             b.openTable();
             b.centre()->selectAll();
         },
         [](Workbench& b) { b.table->freezeTable()->CentCut(); }},
    };
    for (const Action& edit : edits) {
        SCOPED_TRACE(edit.name);
        EXPECT_EXIT(runInChild(edit, 32), ::testing::ExitedWithCode(0), kTold);
    }
}

TEST_F(MemoryNet, TheReportEndsInOutOfMemory)
{
    // With 18 MB the document fails again as it is dropped; its progress
    // dialog once stayed open for good.
    const Action report{"report",
                        [](Workbench& b) {
                            b.report = new dataReport(b.window.projectTreeModel(), &b.window);
                            b.report->setWindowFlag(Qt::Window);
                            b.report->show();
                            b.report->projectTreeView()->setCurrentIndex(
                                b.window.projectTreeModel()->index(0, 0));
                            b.report->moveItemIntoTab();
                        },
                        [](Workbench& b) { b.report->applyButton()->click(); }};
    for (int headroom : {18, 32}) {
        SCOPED_TRACE(std::to_string(headroom) + " MB");
        EXPECT_EXIT(runInChild(report, headroom), ::testing::ExitedWithCode(0), kTold);
    }
}

TEST_F(MemoryNet, APlotSavedAsPdfEndsInOutOfMemory)
{
    // A saved line plot of every sample, chosen in the tree, which opens
    // its window, and the window closed.
    const Action pdf{"pdf",
                     [](Workbench& b) {
                         b.window.projectTreeModel()->beginResetModel();
                         QVector<int> rows(LargeSpectra::kRows);
                         QVector<int> cols(LargeSpectra::kCols);
                         std::iota(rows.begin(), rows.end(), 0);
                         std::iota(cols.begin(), cols.end(), 0);
                         b.plot = new NodeMatrixSubSetPlot(QStringLiteral("Line"), PlotEachRow, PlotLine, b.data,
                                                           rows, cols, new NodeFoldPlots(b.data));
                         b.window.projectTreeModel()->endResetModel();
                         b.select(b.plot);
                         b.window.mdiArea()->closeAllSubWindows();
                     },
                     [](Workbench& b) {
                         b.select(b.plot);
                         b.window.projectTreePan()->m_treeView->slot_plotExportToPDF();
                     }};
    EXPECT_EXIT(runInChild(pdf, 32), ::testing::ExitedWithCode(0), kTold);
}

TEST_F(MemoryNet, AThreeDimensionalScatterDoesNotReachTheOpenGLDriverWithoutRoom)
{
    // The driver maps gigabytes of address space as it starts; the window
    // says so before, on any display.
    const Action scatter3D{"3-D scatter", chosen, [](Workbench& b) { plotFromTree(b, PlotScatter3D); }};
    EXPECT_EXIT(runInChild(scatter3D, 64), ::testing::ExitedWithCode(0),
                "outcome: \\[Warning!\\|The 3-D plot is not opened: the OpenGL driver maps about 4 GB of address "
                "space as it starts");
}
