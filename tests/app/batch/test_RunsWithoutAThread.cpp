// A run window whose worker thread the system refuses ends with the memory
// message, as a run out of memory does, instead of waiting for ever; a task
// of TaskRunDlg returns -4. Each case runs in a child process whose user may
// start no thread at all. So does a run window where the memory holds no
// buffer for the run's BLAS calls, which would wait for one for ever.

#include "MemoryLimit.h"
#include "RunFixtures.h"
#include "ThreadLimit.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "batch/BatchTreatmentDlg.h"
#include "batch/TaskRunDlg.h"
#include "models/NodeModel.h"

#include "core/BlasBuffers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

using namespace runtest;

namespace {

// How the window ended: its code and the boxes it showed.
QString ending(int code, const QStringList& boxes)
{
    return QStringLiteral("%1 %2").arg(code).arg(boxes.join(QLatin1Char(';')));
}

// How each of the two run windows ends, one after the other, each with a run
// of a few steps that ends well.
QString bothWindows()
{
    QStringList endings;
    {
        BoxCatcher boxes;
        TestBatch batch;
        NodeMatrix x(QStringLiteral("X"));
        NodeBase* output = nullptr;
        BatchTreatmentDlg dialog(&batch, output, &x, false, nullptr, nullptr, nullptr, nullptr, QStringList(), false,
                                 true, true);
        dialog.show();
        endings << (waitFor([&] { return !dialog.isVisible(); }) ? ending(dialog.m_result, boxes.boxes)
                                                                  : QStringLiteral("the batch run window stays open"));
        delete output;
    }
    {
        BoxCatcher boxes;
        TestRunner runner;
        NodeBatchTreatment batch(QStringLiteral("pretreatment"));
        NodeModel model(QStringLiteral("model"));
        NodeMatrix x(QStringLiteral("new samples"));
        NodeBase* output = nullptr;
        BatchTreatment4NewSampleDlg dialog(&runner, &model, &batch, output, &x, false, QStringList(), false, true,
                                           true);
        dialog.show();
        endings << (waitFor([&] { return !dialog.isVisible(); })
                        ? ending(dialog.m_result, boxes.boxes)
                        : QStringLiteral("the new-sample run window stays open"));
        delete output;
    }
    return endings.join(QStringLiteral(" / "));
}

// In a process started afresh (the library has taken no BLAS buffer yet),
// after setUp: the address space limited to what the process holds and
// 200 MB, too little for a buffer (it may take half of what is left), then
// both windows.
void windowsInAFreshProcess(const std::function<void()>& setUp)
{
    alarm(60);
    setUp();
    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (rlim_t(200) << 20)), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    const QString answer = bothWindows();
    std::fprintf(stderr, "answer: %s;\n", qPrintable(answer));
    std::fflush(stderr);
    std::_Exit(0);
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

TEST(RunsWithoutABlasBuffer, TheWindowsEndWithTheMemoryMessageUnlessTheBuffersWereTakenAtTheStart)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    if (!VLT::detail::blasBuffers())
        GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(windowsInAFreshProcess([] {}), ::testing::ExitedWithCode(0),
                "answer: -4 Warning!\\|Out of Memory! / -4 Warning!\\|Out of Memory!;");
    // As the program does at its start.
    EXPECT_EXIT(windowsInAFreshProcess([] { VLT::takeBlasBuffers(); }), ::testing::ExitedWithCode(0), "answer: 0  / 0 ;");
}
