#include "widgets/StepProgress.h"

#include <gtest/gtest.h>

// The dialog is worth showing only for a wait of a second or more: past a
// second, or once the step's rest at its pace so far takes the wait there.
TEST(StepProgress, TheDialogShowsOnlyForAWaitOfASecondOrMore)
{
    const struct
    {
        qint64 waited;
        qint64 stepRan;
        int done;
        int total;
        bool worth;
    } cases[] = {
        {100, 100, 64, 5000, false},  // too soon to judge the pace
        {300, 300, 64, 5000, true},   // 23 s to go
        {300, 300, 4000, 5000, false}, // 75 ms to go: 375 ms in all
        {600, 500, 250, 500, true},   // 500 ms to go: 1.1 s in all
        {600, 500, 300, 500, false},  // 333 ms to go: 0.93 s in all
        {500, 500, 0, 5000, false},   // no pace yet
        {999, 999, 300, 300, false},  // the step is done
        {1000, 10, 10, 10, true},     // a second has passed, whatever is left
        {800, 100, 64, 5000, true},   // the step began late in the wait
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepProgress::worthADialog(c.waited, c.stepRan, c.done, c.total), c.worth)
            << c.waited << " " << c.stepRan << " " << c.done << "/" << c.total;
}
