#pragma once
// Runs one step of a test in a forked child process, after a set-up that
// only the child sees (a limit, another user), so that nothing the step does
// reaches the test's process. The step answers with a text; an exception
// that leaves it, an exit, a crash or a hang (30 s) answers for it.

#include <QByteArray>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>

namespace ChildStep {

struct Outcome
{
    QString answer;
    bool exited = false;  // else a signal ended it
    int code = 0;         // exit status, or the signal
};

inline Outcome run(const std::function<void()>& setUp, const std::function<QString()>& step)
{
    Outcome outcome;
    int channel[2];
    if (pipe(channel) != 0) {
        outcome.answer = QStringLiteral("no pipe");
        return outcome;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(30);
        QByteArray answer;
        try {
            setUp();
            answer = step().toUtf8();
        } catch (const std::exception& e) {
            answer = QByteArray("escaped: ") + e.what();
        } catch (...) {
            answer = "escaped";
        }
        const char* p = answer.constData();
        for (qsizetype left = answer.size(); left > 0;) {
            const ssize_t n = write(channel[1], p, std::size_t(left));
            if (n <= 0)
                break;
            p += n;
            left -= n;
        }
        _exit(0);
    }
    close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, int(n));
    close(channel[0]);
    if (child < 0) {
        outcome.answer = QStringLiteral("died");
        return outcome;
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.answer = QString::fromUtf8(answer);
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return outcome;
}

// The answer, or how the child ended without one: "exited with <n>",
// "died of signal <n>".
inline QString describe(const Outcome& outcome)
{
    if (!outcome.exited)
        return QStringLiteral("died of signal %1").arg(outcome.code);
    if (outcome.code != 0 && outcome.answer.isEmpty())
        return QStringLiteral("exited with %1").arg(outcome.code);
    return outcome.answer;
}

} // namespace ChildStep
