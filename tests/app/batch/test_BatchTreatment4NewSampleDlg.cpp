/*
 * Drives BatchTreatment4NewSampleDlg with a scripted runner and checks how a run ends: the dialog
 * result, m_result, the message rows, the boxes and the output node. A test sets the script first,
 * then opens the dialog and waits until it hides itself. Gates in the script hold a run so that a
 * test can cancel or close in the middle. The output pointer belongs to the fixture, which deletes
 * the node a run leaves there. Other tests follow input data given up to the dialog until it is
 * destroyed.
 */
#include "RunFixtures.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "models/NodeModel.h"
#include "transfer/NodeModelTransfer.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace runtest;

namespace {

class NewSampleRunDlg : public ::testing::Test
{
protected:
    TestRunner runner;
    NodeBatchTreatment batch{QStringLiteral("pretreatment")};
    NodeModel model{QStringLiteral("model")};
    NodeModelTransfer transferModel{QStringLiteral("transfer")};
    NodeMatrix x{QStringLiteral("new samples")};
    // Filled through the dialog when a run succeeds; the fixture has to delete it.
    NodeBase* output = nullptr;
    BoxCatcher boxes;
    std::unique_ptr<BatchTreatment4NewSampleDlg> dialog;

    ~NewSampleRunDlg() override
    {
        // A failed test may leave a run held; open it so the wait ends.
        runner.script.openGates();
        if (dialog)
            dialog->close();
        // The dialog goes before the output, since it was given that pointer to fill.
        dialog.reset();
        delete output;
    }

    // Drops the result of the run before, so a node found in output afterwards comes from this
    // run. The script must be set before the call, because by default the run starts without a
    // click.
    BatchTreatment4NewSampleDlg& open(NodeModel* m, NodeBatchTreatment* b, bool startNow = true)
    {
        delete output;
        output = nullptr;
        dialog = std::make_unique<BatchTreatment4NewSampleDlg>(&runner, m, b, output, &x, false, QStringList(),
                                                               false, true, startNow);
        dialog->show();
        return *dialog;
    }
    QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }
    // A hidden window counts as ended, so this only has meaning after show(). Callers assert on it
    // because the checks that follow need a finished run.
    bool closed() { return waitFor([this] { return !dialog->isVisible(); }); }
};

// What sets this dialog apart from the batch run dialog, one row each.
TEST_F(NewSampleRunDlg, DiffersFromTheBatchRunDialogWhereItShould)
{
    // The code is what the scripted runner returns, expected is what the dialog makes of it in
    // m_result. An empty entry means the runner was never called.
    struct Case
    {
        const char* name;
        bool withModel, withBatch, transfer;
        Ending ending;
        int code;
        int expected;
        std::string entry;
        QStringList boxes;
    };
    const Case cases[] = {
        {"plain model", true, true, false, Ending::Result, 0, 0, "Apply2Matrix", {}},
        {"transfer model", true, true, true, Ending::Result, 0, 0, "ModelTransfer", {}},
        {"no model", false, true, false, Ending::Result, 0, -1, "", {}},
        {"no batch", true, false, false, Ending::Result, 0, -1, "", {}},
        {"inputs do not fit: no box", true, true, false, Ending::Result, -2, -2, "Apply2Matrix", {}},
        {"out of memory", true, true, false, Ending::BadAlloc, 0, -4, "Apply2Matrix",
         {QStringLiteral("Warning!|Out of Memory!")}},
        {"other exception", true, true, false, Ending::Throw, 0, -1, "Apply2Matrix", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so what the last row recorded is cleared and the
        // script starts again from its defaults.
        boxes.boxes.clear();
        runner.entry.clear();
        runner.script = Script();
        runner.script.steps = 1;
        runner.script.ending = c.ending;
        runner.script.code = c.code;
        // The transfer model is passed as a plain NodeModel pointer, so the dialog itself has to
        // pick the other entry of the runner.
        NodeModel* m = !c.withModel ? nullptr : c.transfer ? &transferModel : &model;
        open(m, c.withBatch ? &batch : nullptr);
        ASSERT_TRUE(closed());
        // Accepted even when the run failed: only m_result tells success from failure.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_result, c.expected);
        EXPECT_EQ(runner.entry, c.entry);
        EXPECT_EQ(boxes.boxes, c.boxes);
        // The window's box says why: the caller adds none of its own.
        EXPECT_EQ(dialog->toldWhy(), !c.boxes.isEmpty());
        EXPECT_EQ(output != nullptr, c.expected == 0);
    }
}

TEST_F(NewSampleRunDlg, CancelKeepsTheButtonsAndAddsNoRow)
{
    // Holds the run at its gate, so the state right after the click can be checked before the run
    // ends.
    runner.script.shutBefore = true;
    open(&model, &batch);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New Samples Prediction"));
    EXPECT_EQ(dialog->size(), QSize(710, 552));
    QTest::mouseClick(button("pushButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(button("pushButtonStart")->isEnabled());
    EXPECT_TRUE(button("pushButtonPause")->isEnabled());
    EXPECT_FALSE(button("pushButtonContinue")->isEnabled());
    EXPECT_TRUE(button("pushButtonCancel")->isEnabled());
    EXPECT_TRUE(rows(*dialog).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // Only now can the run end, and the dialog closes with -3 for a cancelled run.
    runner.script.shutBefore = false;
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->m_result, -3);
    EXPECT_TRUE(rows(*dialog).isEmpty());
}

TEST_F(NewSampleRunDlg, ClosingTheWindowCancelsWithoutARowAndLeavesNoNode)
{
    runner.script.shutBefore = true;
    // The run goes on to make its node although it was told to stop, which gives the dialog a late
    // result to dispose of.
    runner.script.ignoreStop = true;
    const int aliveBefore = MadeNode::alive();
    open(&model, &batch);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(rows(*dialog).isEmpty());
    runner.script.shutBefore = false;
    ASSERT_TRUE(waitFor([aliveBefore] { return MadeNode::alive() > aliveBefore; }));
    // Keeps the event loop going a little after the node was made, so that a late end of the run
    // could still reach the closed dialog. The -1 must stand.
    QTest::qWait(50);
    EXPECT_EQ(dialog->m_result, -1);
    dialog.reset();
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(MadeNode::alive(), aliveBefore);
}

// The run is not started; records are handed in directly. Step 1 of 4 puts the bar at 25. The
// second record has the same step but a total of 2, which would give 50, so the bar shows that it
// was dropped whole. Step 2 of 2 then gives 100.
TEST_F(NewSampleRunDlg, ARecordRepeatingTheLastStepIsDropped)
{
    open(&model, &batch, false);
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    VLT_VeltraneDLL_CallBackFun_Data record;
    record.total = 4;
    record.current = 1;
    record.message = "one";
    dialog->onReportMsg2(record);
    record.current = 1;
    record.total = 2;
    record.message = "one again";
    dialog->onReportMsg2(record);
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(rows(*dialog), QStringList(QStringLiteral("one")));
    record.current = 2;
    record.message = "two";
    dialog->onReportMsg2(record);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(rows(*dialog), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_F(NewSampleRunDlg, TheRunnersMessagesAreShown)
{
    runner.script.steps = 3;
    open(&model, &batch);
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->m_result, 0);
    EXPECT_EQ(rows(*dialog).last(), QStringLiteral("Step  [ 3 / 3 ]"));
    EXPECT_EQ(dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 100);
}

// The data copy a caller gives up goes once: with the run that takes it over,
// or with the dialog when the run never got it.
TEST_F(NewSampleRunDlg, DataGivenUpGoesWhetherOrNotTheRunTakesIt)
{
    struct Case
    {
        const char* name;
        bool start;
        bool closeAtOnce;
        bool transfer;
    } const cases[] = {
        {"closed before it was started", false, true, false},
        {"closed as it starts", true, true, false},
        {"run to its end", true, false, false},
        {"transfer model", true, false, true},
    };
    runner.takesOver = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.script = Script();
        runner.script.steps = 1;
        delete output;
        output = nullptr;
        // The QPointer turns null when the matrix is destroyed, whoever deletes it.
        const QPointer<NodeMatrix> given = new NodeMatrix(QStringLiteral("new samples"));
        dialog = std::make_unique<BatchTreatment4NewSampleDlg>(&runner, c.transfer ? &transferModel : &model, &batch,
                                                               output, given, false, QStringList(), false, true,
                                                               c.start);
        dialog->takeOverInputs();
        dialog->show();
        if (c.closeAtOnce)
            dialog->close();
        else
            ASSERT_TRUE(closed());
        // For the row that never starts, the dialog is the one to delete the data, so it must be
        // gone before the check.
        dialog.reset();
        EXPECT_TRUE(given.isNull());
    }
}

} // namespace

namespace {

// As in the batch run dialog: the data copy given up is on the run's thread,
// with its sets, before the run starts.
TEST_F(NewSampleRunDlg, DataGivenUpLivesOnTheRunsThread)
{
    runner.takesOver = true;
    runner.script.steps = 1;
    // The matrix carries a row set, so the thread check covers what hangs below the matrix too.
    const QPointer<NodeMatrix> given = matrixWithARowSet(QStringLiteral("new samples"));
    dialog = std::make_unique<BatchTreatment4NewSampleDlg>(&runner, &model, &batch, output, given, false,
                                                           QStringList(), false, true, false);
    dialog->takeOverInputs();
    dialog->show();
    // Started by hand after takeOverInputs(), so the handover is settled before the run begins.
    dialog->on_pushButtonStart_clicked();
    ASSERT_TRUE(closed());
    EXPECT_EQ(dialog->m_result, 0);
    EXPECT_EQ(runner.foreignNodes, 0);
    dialog.reset();
    EXPECT_TRUE(given.isNull());
}

} // namespace
