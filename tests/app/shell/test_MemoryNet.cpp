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
// the program, and the allocator keeps what it frees, as the program asks
// it to), whose address space is limited to what it holds plus the
// headroom; the action runs three times through the event loop, as a
// click. After each, the net is held again.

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
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"

#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QItemSelection>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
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
    QPointer<dataReport> report;
    NodeBase* plot = nullptr;
    QStringList boxes;
    // What a step that writes a file and changes nothing else wrote ("saved").
    QString saved;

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

    // The report dialog, once made, with the entries it holds.
    QString state()
    {
        QString out = LargeSpectra::stateOf(window, data);
        if (reportMade)
            out += report ? QStringLiteral(", report open with %1 entries").arg(report->entryList()->count())
                          : QStringLiteral(", report closed");
        return out;
    }

    void openReport()
    {
        report = new dataReport(window.projectTreeModel(), &window);
        reportMade = true;
        report->setWindowFlag(Qt::Window);
        report->show();
        report->projectTreeView()->setCurrentIndex(window.projectTreeModel()->index(0, 0));
        report->moveItemIntoTab();
    }

    bool reportMade = false;
};

struct Action
{
    const char* name;
    std::function<void(Workbench&)> prepare;
    std::function<void(Workbench&)> act;
    // Done once under the limit before the repetitions; it is told.
    std::function<void(Workbench&)> lead = {};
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
// was) or "done" (no box, the step ended, and something changed), each with
// the net held afterwards; anything else in full.
QString runLimited(const Action& action, int headroomMB, int repeat)
{
    VLT::keepWorkingMemory();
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
    auto once = [&](const std::function<void(Workbench&)>& step) {
        b.boxes.clear();
        b.saved.clear();
        bool ended = false;
        QTimer::singleShot(0, &b.window, [&] {
            step(b);
            ended = true;
        });
        QElapsedTimer t;
        t.start();
        while (!ended && (b.boxes.isEmpty() || t.elapsed() < 1000) && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Workbench::settle(200);
        const QString after = b.state();
        const MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
        const bool netHeld = net != nullptr && net->held();
        QString word;
        if (b.boxes == QStringList{QStringLiteral("Warning!|Out of Memory!")} && after == before && netHeld)
            word = QStringLiteral("told");
        else if (b.boxes.isEmpty() && ended && after != before && netHeld)
            word = QStringLiteral("done");
        else if (b.boxes.isEmpty() && ended && after == before && netHeld && !b.saved.isEmpty())
            word = b.saved;
        else
            word = QStringLiteral("[%1; %2; %3 -> %4; net %5]")
                       .arg(b.boxes.join(QStringLiteral(" / ")), ended ? "ended" : "cut off", before, after,
                            netHeld ? "held" : "spent");
        before = after;
        return word;
    };
    QStringList words;
    if (action.lead)
        words << QStringLiteral("lead ") + once(action.lead);
    for (int r = 0; r < repeat; ++r)
        words << once(action.act);
    // The program goes on: with the memory back, it draws every window.
    const rlimit free{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &free);
    b.window.grab();
    return words.join(QLatin1Char(','));
}

// The outcome the child writes before it ends, as the death test reads it.
void runInChild(const Action& action, int headroomMB, int repeat = 3)
{
    const QString outcome = runLimited(action, headroomMB, repeat);
    std::fprintf(stderr, "outcome: %s;\n", qPrintable(outcome));
    std::fflush(stderr);
    std::_Exit(0);
}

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

TEST_F(MemoryNet, PlotWindowsOfTheTreeEndInOutOfMemoryWhereTheyDoNotFit)
{
    // A plot of every sample needs more than 32 MB; with 64 MB the first
    // may open, and the next does not fit beside it.
    const struct
    {
        int headroom;
        const char* outcome;
    } cases[] = {
        {18, kTold},
        {22, kTold},
        {32, kTold},
        {64, "outcome: (told|done),told,told;"},
    };
    for (const Action* action : {&kScatter, &kLine, &kArea})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(action->name) + " with " + std::to_string(c.headroom) + " MB");
            EXPECT_EXIT(runInChild(*action, c.headroom), ::testing::ExitedWithCode(0), c.outcome);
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

const Action kReport{"report", [](Workbench& b) { b.openReport(); },
                     [](Workbench& b) { b.report->applyButton()->click(); }};

TEST_F(MemoryNet, TheReportEndsInOutOfMemory)
{
    // With 18 MB the document fails again as it is dropped; its progress
    // dialog once stayed open for good. After it the net stayed spent: what
    // the document had used was left to the allocator, not to a mapping.
    for (int headroom : {18, 32}) {
        SCOPED_TRACE(std::to_string(headroom) + " MB");
        EXPECT_EXIT(runInChild(kReport, headroom), ::testing::ExitedWithCode(0), kTold);
    }
}

TEST_F(MemoryNet, TheReportWithLittleBeyondTheNetEndsInOutOfMemory)
{
    // The dialogs painted while the run waited once ended the program
    // inside Qt's drawing.
    for (int headroom : {4, 8}) {
        SCOPED_TRACE(std::to_string(headroom) + " MB");
        EXPECT_EXIT(runInChild(kReport, headroom), ::testing::ExitedWithCode(0), kTold);
    }
}

TEST_F(MemoryNet, TheReportsOkAfterAFailureKeepsTheDialogAndItsEntries)
{
    // OK closes the dialog after a run, whatever its result, but for a run
    // the memory could not hold: the user is told and can try again. The
    // failure comes inside the page's passes, which catch it themselves.
    const Action ok{"report's OK", [](Workbench& b) { b.openReport(); },
                    [](Workbench& b) { b.report->okButton()->click(); }};
    EXPECT_EXIT(runInChild(ok, 18, 2), ::testing::ExitedWithCode(0), "outcome: told,told;");
}

TEST_F(MemoryNet, TheReportDialogPaintsWithLittleToSpare)
{
    // Drawn first and then enlarged with a few MB to spare beyond the net,
    // it once ended the program inside Qt's drawing of its group boxes.
    // What the user sees is what it draws with the memory back.
    auto paintedIn = [](int headroomMB) {
        VLT::keepWorkingMemory();
        Workbench b;
        const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (rlim_t(headroomMB) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        b.openReport();
        Workbench::settle(100);
        b.report->resize(1400, 900);
        Workbench::settle(200);
        const rlimit free{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &free);
        const QImage seen = b.report->screen()->grabWindow(b.report->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QImage drawn = b.report->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int differ = seen.size() == drawn.size() ? 0 : -1;
        for (int y = 0; differ >= 0 && y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                differ += seen.pixel(x, y) != drawn.pixel(x, y);
        // A text cursor may blink between the two.
        std::fprintf(stderr, "outcome: %s;\n",
                     differ >= 0 && differ < seen.width() * seen.height() / 200
                         ? "painted"
                         : qPrintable(QStringLiteral("%1 of %2 pixels differ, %3 x %4 seen")
                                          .arg(differ)
                                          .arg(drawn.width() * drawn.height())
                                          .arg(seen.width())
                                          .arg(seen.height())));
        std::fflush(stderr);
        std::_Exit(0);
    };
    for (int headroom : {2, 4, 8}) {
        SCOPED_TRACE(std::to_string(headroom) + " MB");
        EXPECT_EXIT(paintedIn(headroom), ::testing::ExitedWithCode(0), "outcome: painted;");
    }
}

TEST_F(MemoryNet, APlotThatFitsIsDrawnAfterAFailure)
{
    // The failure leaves the memory it freed to the allocator, not to new
    // mappings: the room checks and the net once asked for mappings only
    // and refused a plot of 300 samples for as long as the limit held.
    auto plot300 = [](Workbench& b) {
        tableView* t = b.centre();
        const QItemSelection rows(t->model()->index(0, 0), t->model()->index(299, t->model()->columnCount() - 1));
        t->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        b.window.mdiArea()->setActiveSubWindow(b.window.findMdiChild(b.data));
        b.window.addLine();
    };
    auto everyCell = [](Workbench& b) {
        b.openTable();
        b.centre()->selectAll();
    };
    const struct
    {
        Action action;
        int headroom;
    } cases[] = {
        {{"after a copy", everyCell, plot300, [](Workbench& b) { b.table->freezeTable()->CentCopy(); }}, 64},
        {{"after a cut", everyCell, plot300, [](Workbench& b) { b.table->freezeTable()->CentCut(); }}, 18},
        {{"after a report",
          [](Workbench& b) {
              b.openTable();
              b.openReport();
          },
          plot300, [](Workbench& b) { b.report->applyButton()->click(); }},
         64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.name);
        EXPECT_EXIT(runInChild(c.action, c.headroom, 1), ::testing::ExitedWithCode(0), "outcome: lead told,done;");
    }
}

TEST_F(MemoryNet, APlotSavedAsPdfEndsInOutOfMemoryOrIsSaved)
{
    // A saved line plot of every sample, chosen in the tree, which opens
    // its window, and the window closed. Its page is an image of the curves
    // now, of a few hundred kilobytes: where the window fits, the page may
    // fit too, and is saved; the program goes on either way.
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
                         const QString file = b.folder.filePath("out.pdf");
                         QFile::remove(file);
                         b.select(b.plot);
                         b.window.projectTreePan()->m_treeView->slot_plotExportToPDF();
                         QFile written(file);
                         if (written.open(QIODevice::ReadOnly) && written.read(4) == "%PDF")
                             b.saved = QStringLiteral("saved");
                     }};
    EXPECT_EXIT(runInChild(pdf, 32), ::testing::ExitedWithCode(0),
                "outcome: (told|saved),(told|saved),(told|saved);");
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
