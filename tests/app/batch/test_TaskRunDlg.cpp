/*
 * Runs tasks through TaskRunDlg::run, which keeps the caller's event loop alive behind a modal
 * window until the task ends, and checks the code it returns. One test drives the window from a
 * timer that fires while run is still waiting; the other checks how return values and exceptions
 * become results.
 */
#include "batch/TaskRunDlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

namespace {

// The window is made inside run, so the tests can only find it among the top-level widgets. Null
// means that none is visible, before it shows or after it has closed.
TaskRunDlg* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* run = qobject_cast<TaskRunDlg*>(w))
            if (run->isVisible())
                return run;
    return nullptr;
}

// The window shows at once in these tests; waiting for it counts events, not time.
struct ShowAtOnce
{
    ShowAtOnce() { TaskRunDlg::setShowDelay(0); }
    // The delay is static and outlives the test, so it is put back here, even when a test returns
    // early.
    ~ShowAtOnce() { TaskRunDlg::setShowDelay(250); }
};

} // namespace

TEST(TaskRunDlg, ShowsRecordsAndCancelStopsTheTask)
{
    ShowAtOnce atOnce;
    // The task reports half of its work, then waits for the stop flag: it can
    // only end if the calling thread kept answering and Cancel reached it.
    bool sawHalf = false;
    int ticks = 0;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        ++ticks;
        TaskRunDlg* window = shownWindow();
        // 500 of 1000 gives 50 on the bar; until then each tick leaves and the next one looks
        // again.
        if (!window || window->progressBar()->value() != 50)
            return;
        sawHalf = window->findChild<QLabel*>()->text() == QLatin1String("half done");
        EXPECT_TRUE(window->isModal());
        window->cancelButton()->click();
        watcher.stop();
    });
    watcher.start();
    const int result = TaskRunDlg::run(QStringLiteral("Working"), [](const VLT_VeltraneDLL_Control_Data& control,
                                                                     ProgressCallback callback, void* user) {
        VLT_VeltraneDLL_CallBackFun_Data record;
        record.total = 1000;
        record.current = 500;
        record.message = "half done";
        callback(user, &record);
        while (!control.stop.load())
            std::this_thread::yield();
        // The task's own code must come back unchanged: Cancel only raises the flag and does not
        // choose the result.
        return -3;
    });
    EXPECT_EQ(result, -3);
    EXPECT_TRUE(sawHalf);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST(TaskRunDlg, ResultsOfTasksThatEndOrThrow)
{
    struct Case
    {
        const char* name;
        TaskRunDlg::Task task;
        int result;
    };
    const Case cases[] = {
        {"own code", [](const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*) { return 7; }, 7},
        {"out of memory",
         [](const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*) -> int { throw std::bad_alloc(); }, -4},
        {"other exception",
         [](const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*) -> int {
             throw std::runtime_error("broken");
         },
         -1},
    };
    // A returned 7 passes through, std::bad_alloc becomes -4 and another exception -1, so no
    // exception reaches the caller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskRunDlg::run(QStringLiteral("Working"), c.task), c.result);
    }
}
