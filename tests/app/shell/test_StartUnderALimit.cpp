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
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <omp.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
// threads (or to `count`, as a user names it): "started" once its main
// thread waits in its event loop and the process is idle, else how it ended
// or that it did not settle in a minute.
QString programUnderALimit(unsigned long long limit, const QByteArray& count = {})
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
    if (!count.isEmpty())
        variables.push_back("OPENBLAS_NUM_THREADS=" + count);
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
        QByteArray count;
    } limits[] = {
        {"the windows and half a buffer", base + kWindows + kBuffer / 2, {}},
        {"the windows and four buffers", base + kWindows + 4 * kBuffer, {}},
        {"the windows, the engine and four buffers", base + kWindows + kEngine + 4 * kBuffer, {}},
        {"room for every thread's buffer", base + kWindows + kEngine + 4 * team * kBuffer + (1ull << 30), {}},
        // Its threads' buffers would not fit: the program starts with fewer.
        {"the user's count of a thread a processor, and the windows and four buffers",
         base + kWindows + 4 * kBuffer, QByteArray::number(std::max(8ull, team))},
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(programUnderALimit(l.limit, l.count).toStdString(), "started");
    }
}

namespace {

// The restart as the pre-initialiser makes it, in a child process with this
// environment, in the directory `directory`, under a limit that leaves `room`
// bytes beside what it holds (~0: none); the shell stands for the program
// and prints where it runs, its arguments and its environment. What the
// child wrote (the terminal's notes too), and "returned" where no restart
// was made.
QString restartIn(const std::vector<const char*>& variables, unsigned long long room, const char* program,
                  const QString& directory)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const QByteArray where = directory.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], 1);
        dup2(channel[1], 2);
        alarm(30);
        if (chdir(where.constData()) != 0)
            _exit(126);
        if (room != ~0ull) {
            const rlimit limit{rlim_t(MemoryLimit::heldBytes() + room), RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> environment;
        for (const char* variable : variables)
            environment.push_back(const_cast<char*>(variable));
        environment.push_back(nullptr);
        char* arguments[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                             const_cast<char*>("pwd; printf 'arguments %s|%s\\n' \"$0\" \"$1\"; env"),
                             const_cast<char*>("first"), const_cast<char*>("two words"), nullptr};
        Startup::restartWithFittedBlasThreads(arguments, environment.data(), program);
        const char returned[] = "returned\n";
        if (write(1, returned, sizeof returned - 1) < 0)
            _exit(125);
        _exit(0);
    }
    close(channel[1]);
    QByteArray output;
    char buffer[4096];
    for (ssize_t n; child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, int(n));
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return QString::fromLocal8Bit(output);
}

} // namespace

// Where the BLAS library's threads would not have their buffers, the program
// starts itself anew once, as it was started but for the count: the same
// arguments, working directory and environment. Nothing else starts it anew,
// and a restart that cannot be made leaves it running as it is, saying why.
TEST(StartUnderALimit, TheProgramStartsItselfAnewOnceAsItWasStartedWithACountThatFits)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    if (VLT::detail::blasBuffers() == nullptr)
        GTEST_SKIP() << "the BLAS in use is not OpenBLAS";
    cpu_set_t cpus;
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    if (CPU_COUNT(&cpus) < 2)
        GTEST_SKIP() << "the library starts no threads of its own on one processor";
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::string here = QDir(directory.path()).canonicalPath().toStdString();
    const std::string guard = std::string(Startup::kRestartGuard) + "=1";
    // A few MB beyond the windows' room: no buffer of the library's fits, and
    // one thread is fitted; a buffer more holds a thread of the library's.
    const unsigned long long none = kWindows + (std::size_t(16) << 20);
    const unsigned long long one = kWindows + kBuffer + (std::size_t(16) << 20);
    const std::string userNote = "VeltraneQT: OPENBLAS_NUM_THREADS=64 is not used: the address space is limited";
    const std::string failedNote = "VeltraneQT: the address space is limited (as by ulimit -v), and the program "
                                   "could not start itself anew with 1 BLAS threads";
    std::vector<std::string> manyNames;
    for (int i = 0; i < 5000; ++i)
        manyNames.push_back("V" + std::to_string(i) + "=1");
    std::vector<const char*> many;
    for (const std::string& name : manyNames)
        many.push_back(name.c_str());
    const struct
    {
        const char* what;
        std::vector<const char*> environment;
        unsigned long long room;
        const char* program;
        std::vector<std::string> lines;   // lines of the output start so
        std::vector<std::string> absent;  // no line starts so
    } starts[] = {
        {"no limit", {"HOME=/tmp"}, ~0ull, "/bin/sh", {"returned"}, {here}},
        {"a limit the library's threads fill",
         {"HOME=/tmp", "A=first=second"},
         none,
         "/bin/sh",
         {here, "arguments first|two words", "HOME=/tmp", "A=first=second", "OPENBLAS_NUM_THREADS=1", guard,
          "OMP_WAIT_POLICY=PASSIVE"},
         {"returned", "VeltraneQT:"}},
        {"the user's wait policy", {"OMP_WAIT_POLICY=ACTIVE"}, none, "/bin/sh",
         {"OMP_WAIT_POLICY=ACTIVE", "OPENBLAS_NUM_THREADS=1"}, {"OMP_WAIT_POLICY=PASSIVE", "returned"}},
        {"started anew already", {"HOME=/tmp", guard.c_str()}, none, "/bin/sh", {"returned"}, {here}},
        {"the user's count, which starts", {"OPENBLAS_NUM_THREADS=2"}, one, "/bin/sh", {"returned"},
         {here, "VeltraneQT:"}},
        // Replaced, not followed by the fitted one: the library reads the first.
        {"the user's count, which cannot start",
         {"OPENBLAS_NUM_THREADS=64", "HOME=/tmp"},
         none,
         "/bin/sh",
         {userNote, here, "HOME=/tmp", "OPENBLAS_NUM_THREADS=1", guard},
         {"OPENBLAS_NUM_THREADS=64", "returned"}},
        {"no program at the path", {"HOME=/tmp"}, none, "/nonexistent/VeltraneQT", {failedNote, "returned"}, {here}},
        {"more variables than the restart holds", many, none, "/bin/sh", {failedNote, "returned"}, {here}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        const QString output = restartIn(start.environment, start.room, start.program, directory.path());
        SCOPED_TRACE(output.toStdString());
        const QStringList lines = output.split('\n');
        for (const std::string& expected : start.lines)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QString::fromStdString(expected));
            })) << "no line " << expected;
        for (const std::string& prefix : start.absent)
            for (const QString& line : lines)
                EXPECT_FALSE(line.startsWith(QString::fromStdString(prefix))) << line.toStdString();
        EXPECT_LE(lines.filter(QRegularExpression("^OPENBLAS_NUM_THREADS=")).size(), 1);
    }
}
