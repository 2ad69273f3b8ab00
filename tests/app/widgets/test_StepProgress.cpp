#include "widgets/StepProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

// The dialog is worth showing only for a wait of a second or more: past a
// second, or once the step's rest at its pace so far, with what the step
// says follows it, takes the wait there.
TEST(StepProgress, TheDialogShowsOnlyForAWaitOfASecondOrMore)
{
    const struct
    {
        qint64 waited;
        qint64 stepRan;
        int done;
        int total;
        double after;
        bool worth;
    } cases[] = {
        {100, 100, 64, 5000, 0.0, false},   // too soon to judge the pace
        {300, 300, 64, 5000, 0.0, true},    // 23 s to go
        {300, 300, 4000, 5000, 0.0, false}, // 75 ms to go: 375 ms in all
        {600, 500, 250, 500, 0.0, true},    // 500 ms to go: 1.1 s in all
        {600, 500, 300, 500, 0.0, false},   // 333 ms to go: 0.93 s in all
        {500, 500, 0, 5000, 0.0, false},    // no pace yet
        {999, 999, 300, 300, 0.0, false},   // the step is done, nothing follows
        {1000, 10, 10, 10, 0.0, true},      // a second has passed, whatever is left
        {800, 100, 64, 5000, 0.0, true},    // the step began late in the wait
        // 100 ms of curves to go, then 2 x 300 ms of painting: 1.0 s in all.
        {300, 200, 200, 300, 2.0, true},
        // 50 ms to go, then 1.5 x 150 ms: 0.575 s in all.
        {300, 100, 200, 300, 1.5, false},
        {250, 250, 300, 300, 3.0, true},    // the step is done, 750 ms follow
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepProgress::worthADialog(c.waited, StepProgress::restOfStep(c.stepRan, c.done, c.total, c.after)),
                  c.worth)
            << c.waited << " " << c.stepRan << " " << c.done << "/" << c.total << " after " << c.after;
}

namespace {

// Counts the progress dialogs shown.
struct Shows : QObject
{
    int count = 0;
    Shows() { qApp->installEventFilter(this); }
    ~Shows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) != nullptr)
            ++count;
        return false;
    }
};

QProgressDialog* visibleDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

// A dialog stopped by its button stays hidden: the step under way ends at
// its next advance, without the dialog taking the value (which would show it
// again), and neither the step's end nor a check point of its wait shows it.
TEST(StepProgress, AStoppedDialogStaysHidden)
{
    Shows shows;
    struct AtOnce
    {
        AtOnce() { StepProgress::setDialogAtOnce(true); }
        ~AtOnce() { StepProgress::setDialogAtOnce(false); }
    } atOnce;
    {
        StepProgress::Wait wait(nullptr, QStringLiteral("Plot"));
        bool stopped = false;
        try {
            StepProgress step(QStringLiteral("Drawing the curves..."), 10);
            step.advance(0);
            QProgressDialog* dialog = visibleDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Plot");
            dialog->findChild<QPushButton*>()->click();
            EXPECT_EQ(visibleDialog(), nullptr);
            // Past the time between two updates of a shown dialog.
            QThread::msleep(60);
            step.advance(5);
        } catch (const StepProgress::Stopped&) {
            stopped = true;
        }
        EXPECT_TRUE(stopped);
        EXPECT_EQ(visibleDialog(), nullptr);
        EXPECT_THROW(wait.check(), StepProgress::Stopped);
        EXPECT_EQ(visibleDialog(), nullptr);
        EXPECT_EQ(shows.count, 1);
    }
}
