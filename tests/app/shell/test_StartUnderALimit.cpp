// The program's start where its address space is limited (ulimit -v, as on
// shared machines and clusters). The BLAS buffers taken at the start once
// filled all but 256 MB of what the limit left, and the start page's web
// engine, which reserves 1 GB as it starts, then ended the program (SIGSEGV,
// no message) under 3-5 GB on 15 processors. The buffers now take at most
// half of what the limit leaves beside the windows' room and, where the limit
// holds it beside a buffer, the engine's; a start page whose engine cannot
// have its room is the same page as plain text, saying why, and the user
// guide, the other window of the engine, says why it does not open.
//
// Each start runs in a process started afresh, as the program's is, under a
// limit set from what the process then holds and the program's own figures
// of the windows' and the engine's room, so that it fits any machine. The
// program itself is started too: its BLAS library, which maps a buffer for
// each of its threads as it loads (one a processor), once asked for ever or
// ended the program there under a limit, before main.

#include "FreshProcess.h"
#include "MemoryLimit.h"

#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/UserSettings.h"
#include "shell/UserWizard.h"
#include "widgets/Prompt.h"
#include "widgets/WebEngineRoom.h"
#include "windows/MdiChildStartPage.h"

#include "core/BlasBuffers.h"
#include "core/BlasThreads.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QWebView>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <omp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::size_t kBuffer = VLT::detail::kBlasBufferBytes;
constexpr std::size_t kWindows = Startup::kWindowsBytes;
constexpr std::size_t kEngine = WebEngineRoom::kEngineBytes;

// What main does once the process has started, under a limit that leaves
// `spare` bytes beside what the process holds: the BLAS buffers, the main
// window, the start page; then the user guide is asked for. "<n> buffers,
// web page | plain page: <its first line>; user guide opened | <the box>".
QString startUnderALimit(std::size_t spare)
{
    UserSettings::open().clear();
    const rlimit limit{rlim_t(MemoryLimit::heldBytes() + spare), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    const unsigned long long before = MemoryLimit::heldBytes();
    VLT::takeBlasBuffers(Startup::addressSpaceKept());
    const unsigned long long taken = MemoryLimit::heldBytes() - before;

    QStringList boxes;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->windowTitle() + "|" + box->text();
        return int(QMessageBox::Ok);
    });
    MainWindow window;
    window.show();
    auto* page = qobject_cast<MdiChildStartPage*>(window.createMdiChildStartPage());
    QString shown = QStringLiteral("no start page");
    if (page != nullptr && page->view() != nullptr) {
        QSignalSpy loaded(page->view(), &QWebView::loadFinished);
        const bool ok = loaded.wait(10000) && loaded.at(0).at(0).toBool();
        shown = ok ? QStringLiteral("web page") : QStringLiteral("web page not loaded");
    } else if (page != nullptr && page->plainPage() != nullptr) {
        const QString text = page->plainPage()->toPlainText();
        shown = QStringLiteral("plain page: ") + text.section('\n', 0, 0)
                + (text.contains("Getting started") ? QString() : QStringLiteral(" (no welcome)"));
    }
    window.showUserGuid();
    QCoreApplication::processEvents();
    bool guide = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        guide = guide || (qobject_cast<UserWizard*>(top) != nullptr && top->isVisible());
    Prompt::setResponder({});
    // Buffers are mapped whole (128 MB, what the count of one adds is for a
    // fall-back); the rest of what the step maps is small.
    return QStringLiteral("%1 buffers, %2; user guide %3")
        .arg((taken + kBuffer / 2) / kBuffer)
        .arg(shown, guide ? QStringLiteral("opened") : boxes.join(QStringLiteral(" / ")));
}

std::string plain(const char* buffers)
{
    const std::string shortage =
        "the web engine needs about 1\\.5 GB of address space to start, and only [0-9]\\.[0-9] GB of the "
        "program's address space are free \\(it is limited, as by ulimit -v\\)";
    return std::string("answer: ") + buffers + " buffers, plain page: The start page is shown without its web view: "
           + shortage + "\\.; user guide Warning!\\|The user guide is not opened: " + shortage + "\\.;";
}

} // namespace

TEST(StartUnderALimit, TheProgramStartsWithTheWebPageWhereTheLimitHoldsItAndPlainWhereNot)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    if (VLT::detail::blasBuffers() == nullptr)
        GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
    if (VLT::detail::blasThreadCount() > 1)
        GTEST_SKIP() << "counted for a BLAS without threads of its own, as the tests run it";
    FreshProcess::use();
    // Counted by hand from the rule: the buffers take at most half of what
    // is left beside the windows' room (W) and the engine's (E), the engine's
    // kept only where one buffer (b) and as much again are left beside it;
    // the engine starts where E is free once the buffers and windows are made.
    const int team = omp_get_num_procs() + 1;
    const struct
    {
        const char* what;
        std::size_t spare;
        std::string answer;
    } starts[] = {
        // A few MB beyond W + b: no buffer yet (a run takes one with room).
        {"the windows and a buffer", kWindows + kBuffer + (std::size_t(16) << 20), plain("0")},
        {"the windows and two buffers", kWindows + 2 * kBuffer + (std::size_t(16) << 20), plain("1")},
        // E + b beside W: short of E + 2b, so the buffers take half of it
        // (6 of 128 MB), and E is then no longer free.
        {"the windows, the engine and a buffer", kWindows + kEngine + kBuffer, plain("6")},
        {"the windows, the engine and four buffers", kWindows + kEngine + 4 * kBuffer + (std::size_t(16) << 20),
         "answer: 2 buffers, web page; user guide opened;"},
        {"room for a team on every processor",
         kWindows + kEngine + 2 * std::size_t(team) * kBuffer + (std::size_t(256) << 20),
         "answer: " + std::to_string(team) + " buffers, web page; user guide opened;"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        EXPECT_EXIT(FreshProcess::answer([&] { return startUnderALimit(start.spare); }), ::testing::ExitedWithCode(0),
                    start.answer);
    }
}

namespace {

// CPU time of all the threads of a process, in clock ticks.
long long ticksOf(pid_t pid)
{
    long long ticks = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // After the name in parentheses: state and the fields up to utime, stime.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            ticks += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return ticks;
}

// The program started as a user starts it, offscreen, under a limit of
// `limit` bytes of address space, its BLAS library left to its own count of
// threads: "started" once its main thread waits in its event loop and the
// process is idle, else how it ended or that it did not settle in a minute.
QString programUnderALimit(unsigned long long limit)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/VeltraneQT");
    if (!QFile::exists(program))
        return QStringLiteral("no program at ") + program;
    QTemporaryDir home;
    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const QByteArray v(*variable);
        if (!v.startsWith("OPENBLAS_NUM_THREADS=") && !v.startsWith("HOME=") && !v.startsWith("XDG_CONFIG_HOME=")
            && !v.startsWith("QT_QPA_PLATFORM="))
            variables.push_back(v);
    }
    variables.push_back("HOME=" + home.path().toUtf8());
    variables.push_back("XDG_CONFIG_HOME=" + home.path().toUtf8());
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> environment;
    for (QByteArray& v : variables)
        environment.push_back(v.data());
    environment.push_back(nullptr);
    QByteArray path = program.toUtf8();
    char* arguments[] = {path.data(), nullptr};

    const pid_t child = fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const rlimit space{rlim_t(limit), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &space);
        execve(path.constData(), arguments, environment.data());
        _exit(127);
    }
    if (child < 0)
        return QStringLiteral("not started");
    QString outcome = QStringLiteral("did not settle in a minute");
    QElapsedTimer clock;
    clock.start();
    long long ticks = ticksOf(child);
    while (clock.elapsed() < 60000) {
        QThread::msleep(500);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFSIGNALED(status) ? QStringLiteral("ended by signal %1").arg(WTERMSIG(status))
                                       : QStringLiteral("ended with %1").arg(WEXITSTATUS(status));
        }
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(child));
        const QByteArray waits = wchan.open(QIODevice::ReadOnly) ? wchan.readAll() : QByteArray();
        const long long now = ticksOf(child);
        // Idle: at most a twentieth of a core over the half second, the main
        // thread waiting for events (where the system says where it waits).
        const bool idle = now - ticks <= sysconf(_SC_CLK_TCK) / 40;
        ticks = now;
        if (idle && (waits.contains("poll") || waits.isEmpty() || waits == "0")) {
            outcome = QStringLiteral("started");
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return outcome;
}

} // namespace

TEST(StartUnderALimit, TheProgramStartsUnderLimitsSetFromWhatItNeeds)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    // What this process holds stands for what the program holds as it
    // starts: the same libraries and Qt.
    const unsigned long long base = MemoryLimit::heldBytes();
    const unsigned long long team = omp_get_num_procs() + 1;
    const struct
    {
        const char* what;
        unsigned long long limit;
    } limits[] = {
        {"the windows and half a buffer", base + kWindows + kBuffer / 2},
        {"the windows and four buffers", base + kWindows + 4 * kBuffer},
        {"the windows, the engine and four buffers", base + kWindows + kEngine + 4 * kBuffer},
        {"room for every thread's buffer", base + kWindows + kEngine + 4 * team * kBuffer + (1ull << 30)},
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(programUnderALimit(l.limit).toStdString(), "started");
    }
}
