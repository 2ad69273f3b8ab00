// A run window whose worker thread the system refuses ends with the memory
// message, as a run out of memory does, instead of waiting for ever; a task
// of TaskRunDlg returns -4. Each case runs in a child process whose user may
// start no thread at all.

#include "RunFixtures.h"
#include "ThreadLimit.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "batch/BatchTreatmentDlg.h"
#include "batch/TaskRunDlg.h"
#include "models/NodeModel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace runtest;

namespace {

// How the window ended: its code and the boxes it showed.
QString ending(int code, const QStringList& boxes)
{
    return QStringLiteral("%1 %2").arg(code).arg(boxes.join(QLatin1Char(';')));
}

} // namespace

TEST(RunsWithoutAThread, TheWindowsEndWithTheMemoryMessage)
{
    const QString outOfMemory = ending(-4, {QStringLiteral("Warning!|Out of Memory!")});
    const std::function<QString()> runs[] = {
        [] {
            BoxCatcher boxes;
            TestBatch batch;
            NodeMatrix x(QStringLiteral("X"));
            NodeBase* output = nullptr;
            BatchTreatmentDlg dialog(&batch, output, &x, false, nullptr, nullptr, nullptr, nullptr, QStringList(),
                                     false, true, true);
            dialog.show();
            if (!waitFor([&] { return !dialog.isVisible(); }))
                return QStringLiteral("the batch run window stays open");
            return ending(dialog.m_result, boxes.boxes);
        },
        [] {
            BoxCatcher boxes;
            TestRunner runner;
            NodeBatchTreatment batch(QStringLiteral("pretreatment"));
            NodeModel model(QStringLiteral("model"));
            NodeMatrix x(QStringLiteral("new samples"));
            NodeBase* output = nullptr;
            BatchTreatment4NewSampleDlg dialog(&runner, &model, &batch, output, &x, false, QStringList(), false, true,
                                               true);
            dialog.show();
            if (!waitFor([&] { return !dialog.isVisible(); }))
                return QStringLiteral("the new-sample run window stays open");
            return ending(dialog.m_result, boxes.boxes);
        },
    };
    for (const auto& run : runs) {
        const QString answer = ThreadLimit::run(run, 0);
        if (answer == ThreadLimit::unlimited())
            GTEST_SKIP() << answer.toStdString();
        EXPECT_EQ(answer.toStdString(), outOfMemory.toStdString());
    }

    const QString task = ThreadLimit::run(
        [] {
            bool ran = false;
            const int code = TaskRunDlg::run(QStringLiteral("Reading"),
                                             [&](const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*) {
                                                 ran = true;
                                                 return 0;
                                             });
            return QStringLiteral("%1 %2").arg(code).arg(ran ? "ran" : "did not run");
        },
        0);
    EXPECT_EQ(task.toStdString(), "-4 did not run");
}
