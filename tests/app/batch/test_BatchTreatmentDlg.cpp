/*
 * Runs BatchTreatmentDlg against a scripted batch and checks what the window shows, which result
 * code it leaves and who ends up owning the nodes. A run test fills batch.script first, opens the
 * dialog and then waits until the window hides itself. The script's gates hold the run at a known
 * point, so clicks and key presses land at the same moment however fast the steps go. The tests
 * that need no run open the dialog unstarted and hand records straight to its report slots. The
 * fixture's output pointer is shared with the dialog, which puts the finished node there, so a
 * test that runs several batches must delete and clear it in between.
 */
#include "RunFixtures.h"

#include "batch/BatchTreatmentDlg.h"
#include "core/VeltraneDllLanguage.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace runtest;

namespace {

// Snapshot of which buttons are enabled, in the order start, pause, continue, cancel, so that one
// comparison covers the four. A running batch is {false, true, false, true}, a paused one {false,
// false, true, true}, and a cancelled one has none enabled.
struct Buttons
{
    bool start, pause, cont, cancel;
    bool operator==(const Buttons& o) const
    {
        return start == o.start && pause == o.pause && cont == o.cont && cancel == o.cancel;
    }
};

// The dialog is given the addresses of batch and x, so both must outlive it. It is the last member
// and would go first anyway, but the destructor has to end a held run before that.
class BatchRunDlg : public ::testing::Test
{
protected:
    TestBatch batch;
    NodeMatrix x{QStringLiteral("X")};
    // Filled by the dialog when a run makes a node and owned by the fixture from then on. It stays
    // null after a cancelled or failed run, which the tests use as proof that no half-made result
    // is handed out.
    NodeBase* output = nullptr;
    BoxCatcher boxes;
    // The library words its pause note in its own language; looked up before
    // any run starts.
    const QString paused = QString::fromStdString(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)"));

    // The order counts: the gates open first so that a held run can move on, then the dialog is
    // closed and destroyed, and output is deleted last because the dialog was built around that
    // variable.
    ~BatchRunDlg() override
    {
        // A failed test may leave a run paused or held; stop it so the wait ends.
        batch.script.openGates();
        if (dialog)
            dialog->close();
        dialog.reset();
        delete output;
    }

    // Builds the new dialog before the assignment destroys the one of an earlier call. A null data
    // falls back to x, so a dialog without an X matrix cannot be made here; the test that needs
    // one constructs it directly.
    BatchTreatmentDlg& open(bool startNow = true, NodeMatrix* data = nullptr, bool showTrace = false)
    {
        dialog = std::make_unique<BatchTreatmentDlg>(&batch, output, data ? data : &x, false, nullptr, nullptr,
                                                     nullptr, nullptr, QStringList(), showTrace, true, startNow);
        dialog->show();
        return *dialog;
    }
    // Looks the button up by its object name. An unknown name gives null, and the callers use the
    // result unchecked, so the names must match those set in the dialog.
    QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }
    Buttons buttons()
    {
        return {button("pushButtonStart")->isEnabled(), button("pushButtonPause")->isEnabled(),
                button("pushButtonContinue")->isEnabled(), button("pushButtonCancel")->isEnabled()};
    }
    // A run ends by hiding the window, not by destroying it, so the result code, the rows and the
    // plot can still be read once this returns true.
    bool closed() { return waitFor([this] { return !dialog->isVisible(); }); }
    // Compares only the end of the newest row, because the pause note follows other text there.
    // The empty check comes first since last() must not be called on an empty list.
    bool lastRowPaused()
    {
        const QStringList r = rows(*dialog);
        return !r.isEmpty() && r.last().endsWith(paused);
    }

    std::unique_ptr<BatchTreatmentDlg> dialog;
};

TEST_F(BatchRunDlg, RunFillsTheBarAndClosesAcceptedWithTheNode)
{
    batch.script.steps = 4;
    open();
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_result, 0);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<MadeNode*>(output), nullptr);
    // The node has to belong to the window's thread when the caller gets it, because a QObject
    // receives its queued events and timers in the thread it belongs to.
    EXPECT_EQ(output->thread(), dialog->thread());
    EXPECT_EQ(dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 100);
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("Step  [ 4 / 4 ]"));
    EXPECT_EQ(batch.entry, "Apply2Matrix");
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(BatchRunDlg, PauseHoldsTheRunAndContinueEndsItAsUsual)
{
    batch.script.steps = 60;
    // The run waits after its first step until the click is made, however fast its steps go.
    batch.script.shutAfterFirst = true;
    open();
    EXPECT_TRUE(buttons() == (Buttons{false, true, false, true}));
    ASSERT_TRUE(waitFor([this] { return !rows(*dialog).isEmpty(); }));
    QTest::mouseClick(button("pushButtonPause"), Qt::LeftButton);
    // The gate opens only after the click, so the pause request is already in place when the run
    // leaves its first step. Opened earlier, the run could get through its 60 steps before the
    // pause.
    batch.script.shutAfterFirst = false;
    EXPECT_TRUE(buttons() == (Buttons{false, false, true, true}));
    ASSERT_TRUE(waitFor([this] { return lastRowPaused(); })) << rows(*dialog).join('\n').toStdString();
    // Held: nothing more arrives while paused.
    const int held = rows(*dialog).size();
    // qWait keeps the event loop turning, so a record still on its way would be added to the list
    // during these 250 ms and change the row count.
    QTest::qWait(250);
    EXPECT_EQ(rows(*dialog).size(), held);
    EXPECT_TRUE(dialog->isVisible());

    QTest::mouseClick(button("pushButtonContinue"), Qt::LeftButton);
    EXPECT_TRUE(buttons() == (Buttons{false, true, false, true}));
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_result, 0);
    EXPECT_NE(output, nullptr);
}

TEST_F(BatchRunDlg, CancelWhilePausedStopsAtOnceWithoutABox)
{
    batch.script.steps = 200;
    batch.script.shutAfterFirst = true;
    open();
    ASSERT_TRUE(waitFor([this] { return !rows(*dialog).isEmpty(); }));
    QTest::mouseClick(button("pushButtonPause"), Qt::LeftButton);
    batch.script.shutAfterFirst = false;
    ASSERT_TRUE(waitFor([this] { return lastRowPaused(); }));

    // The clock starts just before the click, so the limit of 1000 ms covers the whole way from
    // the cancel request to the hidden window, including waking the paused run.
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button("pushButtonCancel"), Qt::LeftButton);
    EXPECT_TRUE(buttons() == (Buttons{false, false, false, false}));
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("Canceling..."));
    EXPECT_EQ(currentRow(*dialog), rows(*dialog).size() - 1);
    ASSERT_TRUE(closed());
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // A cancelled run is told apart from a failed one by its code: -3 here, against -1 for a
    // failure, and the dialog is Rejected instead of Accepted.
    EXPECT_EQ(dialog->m_result, -3);
    EXPECT_EQ(output, nullptr);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(BatchRunDlg, EscapeClosesRejectedOnlyWhenTheRunEnds)
{
    batch.script.shutBefore = true;
    open();
    // Escape only asks the run to stop. With the gate shut the run cannot end, so the window must
    // still be there 150 ms later; it goes once the gate opens.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::qWait(150);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.boxes.isEmpty());
    batch.script.shutBefore = false;
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The run saw the stop request at its first check.
    EXPECT_EQ(dialog->m_result, -3);
}

// One row of the result table: code is what the scripted run returns, expected is what the dialog
// reports in m_result. The two differ when the run throws or X is missing. A box is written as
// title, a bar and the text, the form in which the catcher's entries are compared.
struct Ending4
{
    const char* name;
    bool withX;
    Ending ending;
    int code;
    int expected;
    const char* box;  // "" for none
    const char* word = "";  // what the run says of its own after its steps
};

TEST_F(BatchRunDlg, ResultCodesAndTheirBoxes)
{
    const Ending4 cases[] = {
        {"success", true, Ending::Result, 0, 0, ""},
        {"inputs do not fit", true, Ending::Result, -2, -2, "Warning!|Data not Matched with the Model!"},
        {"out of memory", true, Ending::BadAlloc, 0, -4, "Warning!|Out of Memory!"},
        {"other exception", true, Ending::Throw, 0, -1, ""},
        {"failure", true, Ending::Result, -1, -1, ""},
        // A failure whose algorithm said why: the box says it, not the
        // caller's "Calculate failed!".
        {"failure with a word", true, Ending::Result, -1, -1, "Warning!|No component could be formed.",
         "No component could be formed."},
        {"success with a word", true, Ending::Result, 0, 0, "", "A note."},
        {"no X", false, Ending::Result, 0, -1, ""},
    };
    for (const Ending4& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        delete output;
        output = nullptr;
        // A fresh Script drops what the previous case set, such as its ending or its word, so the
        // cases do not depend on their order.
        batch.script = Script();
        batch.script.steps = 1;
        batch.script.ending = c.ending;
        batch.script.code = c.code;
        batch.script.word = c.word;
        // Constructed here and not through open(), which would replace the null X of the last case
        // by the fixture's matrix.
        dialog = std::make_unique<BatchTreatmentDlg>(&batch, output, c.withX ? &x : nullptr, false, nullptr,
                                                     nullptr, nullptr, nullptr, QStringList(), false, true, true);
        dialog->show();
        ASSERT_TRUE(closed());
        // The dialog is Accepted even when the run failed, so a caller has to look at m_result to
        // learn whether there is a node.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_result, c.expected);
        EXPECT_EQ(boxes.boxes, QString::fromLatin1(c.box).isEmpty() ? QStringList()
                                                                    : QStringList(QString::fromLatin1(c.box)));
        // The window's box says why: the caller adds none of its own.
        EXPECT_EQ(dialog->toldWhy(), !QString::fromLatin1(c.box).isEmpty());
        EXPECT_EQ(output != nullptr, c.expected == 0);
    }
}

// The transfer entry is taken only when a transfer command is the sole child: PDS alone runs
// ModelTransfer, but a pretreatment followed by PDS runs Apply2Matrix, and so does PDS_K1 on its
// own.
TEST_F(BatchRunDlg, TransferCommandAloneRunsTheTransferEntry)
{
    const NodeBase::NodeType pretreat = NodeBase::NT_NodeCommandPretreatSNV;
    struct Case
    {
        std::vector<int> children;
        std::string entry;
    } cases[] = {
        {{NodeBase::NT_NodeCommandModelTransfer_PDS}, "ModelTransfer"},
        {{NodeBase::NT_NodeCommandModelTransfer_Chen}, "ModelTransfer"},
        {{NodeBase::NT_NodeCommandModelUpdate_TR}, "ModelTransfer"},
        {{pretreat, NodeBase::NT_NodeCommandModelTransfer_PDS}, "Apply2Matrix"},
        {{NodeBase::NT_NodeCommandModelTransfer_PDS_K1}, "Apply2Matrix"},
        {{pretreat}, "Apply2Matrix"},
    };
    for (const Case& c : cases) {
        // Without this the children would pile up from case to case and no later command would
        // stand alone in the batch.
        batch.RemoveAllChildren();
        for (int type : c.children)
            batch.PushBackChildNode(new TypedNode(type));
        batch.entry.clear();
        batch.script.steps = 1;
        delete output;
        output = nullptr;
        open();
        ASSERT_TRUE(closed());
        EXPECT_EQ(batch.entry, c.entry) << std::hex << c.children.back();
    }
}

TEST_F(BatchRunDlg, ClosingMidRunLeavesNoNodeBehind)
{
    // The run is held before its steps and told to ignore the stop request, so it is certain to
    // outlive the window and to finish its node after the close.
    batch.script.shutBefore = true;
    batch.script.ignoreStop = true;
    batch.script.steps = 2;
    const int aliveBefore = MadeNode::alive();
    open();
    dialog->close();
    // close() hides the window at once, unlike Escape, which waits for the run. The code is then
    // -1 and not the -3 of a cancelled run.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->m_result, -1);
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("Canceling..."));

    // The run ends after the window closed and still makes its node.
    batch.script.shutBefore = false;
    ASSERT_TRUE(waitFor([aliveBefore] { return MadeNode::alive() > aliveBefore; }));
    // Gives a late end-of-run notice time to arrive; it must not overwrite the code that was set
    // when the window closed.
    QTest::qWait(100);
    EXPECT_EQ(dialog->m_result, -1);
    dialog.reset();
    EXPECT_EQ(output, nullptr);
    // The count is back at its starting value, so the node made too late was deleted and not left
    // without an owner, while output stayed null.
    EXPECT_EQ(MadeNode::alive(), aliveBefore);
}

// ---------------------------------------------------------------- records, no run

TEST_F(BatchRunDlg, MessageListKeepsTheNewest101Rows)
{
    open(false);
    VLT_VeltraneDLL_CallBackFun_Data record;
    record.replaceLast = true;  // on an empty list it still adds the first row
    record.message = "first";
    dialog->onReportMsg2(record);
    EXPECT_EQ(rows(*dialog), QStringList(QStringLiteral("first")));

    record.replaceLast = false;
    for (int i = 1; i <= 150; ++i) {
        record.message = "record " + std::to_string(i);
        dialog->onReportMsg2(record);
    }
    const QStringList r = rows(*dialog);
    // The list was offered 151 rows, "first" and records 1 to 150. Keeping 101 drops the oldest
    // 50, which are "first" and records 1 to 49, so record 50 is now on top.
    ASSERT_EQ(r.size(), 101);
    EXPECT_EQ(r.first(), QStringLiteral("record 50"));
    EXPECT_EQ(r.last(), QStringLiteral("record 150"));
    EXPECT_EQ(currentRow(*dialog), 100);

    record.replaceLast = true;
    record.message = "replaced";
    dialog->onReportMsg2(record);
    EXPECT_EQ(rows(*dialog).size(), 101);
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("replaced"));

    dialog->onReportMsg(QSharedPointer<Msg>::create(QStringLiteral("log line")));
    EXPECT_EQ(rows(*dialog).size(), 101);
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("log line"));
    EXPECT_EQ(currentRow(*dialog), 100);
}

TEST_F(BatchRunDlg, ProgressBarIsStepTimes100OverTotal)
{
    open(false);
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    VLT_VeltraneDLL_CallBackFun_Data record;
    const struct
    {
        // The percentage is cut, not rounded: 2 of 3 gives 200 / 3 = 66. A total of zero or less
        // shows a full bar instead of dividing by it.
        int current, total, expected;
    } cases[] = {{1, 3, 33}, {2, 3, 66}, {7, 7, 100}, {5, 0, 100}, {1, -4, 100}, {0, 9, 0}};
    for (const auto& c : cases) {
        record.current = c.current;
        record.total = c.total;
        dialog->onReportMsg2(record);
        EXPECT_EQ(bar->value(), c.expected) << c.current << "/" << c.total;
    }
}

TEST_F(BatchRunDlg, TraceDrawsOneCurvePerColumnUpToTheStep)
{
    arma::mat trace = {{1, 10, 100}, {2, 20, 200}, {3, 30, 300}, {4, 40, 400}, {5, 50, 500}, {6, 60, 600}};
    open(false, nullptr, true);
    auto* plot = dialog->findChild<QwtPlot*>(QStringLiteral("m_qwtPlot"));
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(plot->isHidden());
    VLT_VeltraneDLL_CallBackFun_Data record;
    record.total = 10;
    // The record holds only the address of the matrix, so trace must stay alive while the reports
    // below are handled.
    record.matrices["Trace"] = &trace;

    const struct
    {
        int step;
        size_t points;
    } cases[] = {{4, 4}, {9, 6}, {2, 2}};  // a short trace draws the rows it has
    for (const auto& c : cases) {
        record.current = c.step;
        dialog->onReportMsg2(record);
        const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
        // Still three curves after several reports, so a new report replaces the old curves and
        // does not add to them.
        ASSERT_EQ(curves.size(), 3);
        const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen};
        for (int i = 0; i < 3; ++i) {
            auto* curve = static_cast<QwtPlotCurve*>(curves[i]);
            EXPECT_EQ(curve->dataSize(), c.points);
            EXPECT_EQ(curve->pen().color(), colours[i]);
            const QPointF last = curve->sample(c.points - 1);
            // The x value is the row number counted from 1. At step 4 the second column therefore
            // ends at the point (4, 40).
            EXPECT_DOUBLE_EQ(last.x(), double(c.points));
            EXPECT_DOUBLE_EQ(last.y(), trace(c.points - 1, i));
        }
    }
    EXPECT_EQ(plot->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
}

TEST_F(BatchRunDlg, WithoutTraceThePlotStaysHiddenAndEmpty)
{
    arma::mat trace(3, 2, arma::fill::ones);
    open(false, nullptr, false);
    auto* plot = dialog->findChild<QwtPlot*>(QStringLiteral("m_qwtPlot"));
    VLT_VeltraneDLL_CallBackFun_Data record;
    record.current = 2;
    // The record does carry a trace here; it is the dialog's own setting that keeps the curves
    // from being drawn.
    record.matrices["Trace"] = &trace;
    dialog->onReportMsg2(record);
    EXPECT_TRUE(plot->isHidden());
    EXPECT_TRUE(plot->itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Batch Running Information"));
    EXPECT_EQ(dialog->size(), QSize(600, 300));
}

// ---------------------------------------------------------------- what crosses to the window

TEST_F(BatchRunDlg, TraceShowsWhatTheRunHadAtEachReport)
{
    // The run fills row s of its trace before it reports step s and frees the
    // trace when it ends. The window takes the records only after that, so it
    // must draw the values of each report, not read the matrix the run let go.
    batch.script.steps = 5;
    batch.script.trace.zeros(5, 2);
    batch.script.writesTrace = true;
    open(true, nullptr, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This wait sleeps without running the event loop, so the reports stay queued until the run
    // has ended. Only closed() below lets the window take them. The deadline turns a hanging run
    // into a failed test.
    while (!batch.script.ended.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(batch.script.ended.load());
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->m_result, 0);

    const QwtPlotItemList curves = dialog->findChild<QwtPlot*>(QStringLiteral("m_qwtPlot"))
                                       ->itemList(QwtPlotItem::Rtti_PlotCurve);
    ASSERT_EQ(curves.size(), 2);
    for (QwtPlotItem* item : curves) {
        auto* curve = static_cast<QwtPlotCurve*>(item);
        ASSERT_EQ(curve->dataSize(), 5u);
        // The trace began as zeros, so a y value of j + 1 shows that the row's contents at the
        // time of its report reached the plot.
        for (size_t j = 0; j < 5; ++j)
            EXPECT_EQ(curve->sample(j).y(), double(j + 1)) << j;
    }
}

// A caller that gives its matrices up gets none back, and none is freed twice:
// the run's entry deletes what it takes over, the dialog what the run never got.
TEST_F(BatchRunDlg, MatricesGivenUpGoWhetherOrNotTheRunTakesThem)
{
    struct Case
    {
        const char* name;
        bool start;
        bool closeAtOnce;
        int child;  // 0: none
    } const cases[] = {
        {"closed before it was started", false, true, 0},
        {"closed as it starts", true, true, 0},
        {"run to its end", true, false, 0},
        {"the transfer entry leaves them with the caller", true, false, NodeBase::NT_NodeCommandModelTransfer_PDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batch.RemoveAllChildren();
        if (c.child != 0)
            batch.PushBackChildNode(new TypedNode(c.child));
        // Tells the scripted batch whether its entry deletes the matrices. With the transfer
        // command it leaves them alone, and the dialog has to delete them.
        batch.takesOver = c.child == 0;
        batch.script = Script();
        batch.script.steps = 1;
        delete output;
        output = nullptr;
        // A QPointer turns null when its object is deleted, so the matrices can be checked
        // afterwards without touching freed memory.
        const QPointer<NodeMatrix> given[] = {new NodeMatrix(QStringLiteral("X")),
                                              new NodeMatrix(QStringLiteral("validation")),
                                              new NodeMatrix(QStringLiteral("prediction"))};
        dialog = std::make_unique<BatchTreatmentDlg>(&batch, output, given[0], false, nullptr, nullptr, given[1],
                                                     given[2], QStringList(), false, true, c.start);
        dialog->takeOverInputs();
        dialog->show();
        if (c.closeAtOnce)
            dialog->close();
        else
            ASSERT_TRUE(closed());
        // The dialog must be gone before the check, since it may be the one that deletes the
        // matrices, as when it was closed before a start.
        dialog.reset();
        for (const QPointer<NodeMatrix>& m : given)
            EXPECT_TRUE(m.isNull());
    }
}

} // namespace

namespace {

// What a caller gives up goes to the run's thread, sub-trees and all, before
// the run starts: the run edits and deletes it there, and a row set's link to
// its matrix must not become a call queued to the caller's thread while the
// run tears the matrix down (that call removed the set a second time).
TEST_F(BatchRunDlg, MatricesGivenUpLiveOnTheRunsThread)
{
    batch.takesOver = true;
    batch.script.steps = 1;
    const QPointer<NodeMatrix> given = matrixWithARowSet(QStringLiteral("X"));
    ASSERT_GE(given->GetChildrenAll().size(), 2);  // the folder and its set
    // Created unstarted and started by hand below, so the handover is finished before the run can
    // touch the matrix.
    dialog = std::make_unique<BatchTreatmentDlg>(&batch, output, given, false, nullptr, nullptr, nullptr, nullptr,
                                                 QStringList(), false, true, false);
    dialog->takeOverInputs();
    dialog->show();
    dialog->on_pushButtonStart_clicked();
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->m_result, 0);
    EXPECT_EQ(batch.foreignNodes, 0);
    dialog.reset();
    EXPECT_TRUE(given.isNull());
}

} // namespace
