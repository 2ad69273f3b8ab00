#pragma once
// Runs one step of a test in a process started afresh: gtest's death test in
// its "threadsafe" style runs the test program again, for this test alone, up
// to the step. Nothing an earlier test left in the process reaches the step:
// a forked child keeps the pools the allocator made for the threads of the
// tests before, and a free in the step that empties one gives its address
// space back to the system, so that a limit set in the child leaves the step
// more than it says. The step answers with a text; the test expects
// "answer: <text>;" of the process, which ends normally.

#include <QString>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

namespace FreshProcess {

// Before the EXPECT_EXIT of a step: the process is started anew.
inline void use()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// In the fresh process: the step's answer ("escaped: <what>" for an
// exception that leaves it), and the end of the process; a hang ends it
// within a minute.
[[noreturn]] inline void answer(const std::function<QString()>& step)
{
    alarm(60);
    QString text;
    try {
        text = step();
    } catch (const std::exception& e) {
        text = QStringLiteral("escaped: ") + QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("escaped");
    }
    std::fprintf(stderr, "answer: %s;\n", text.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace FreshProcess
