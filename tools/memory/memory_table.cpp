// Runs the user's actions on a large data set (5000 samples of 2000
// variables, 80 MB) with little memory to spare, each run in a process of its
// own, and prints how each run ended: the table of a release's behaviour
// when memory runs out. Not part of ctest; it runs for many minutes. The
// model runs (PLS and PCA from their dialogs) are limited as OK is pressed,
// with 96-512 MB to spare; the edits under an open plot have 2 and 4 MB, and
// a report's run has its plot's drawing stopped from the progress dialog.
//
//   memory_table [--runs N] [--repeat N] [--headroom MB,MB,...] [--actions a,b,...]
//
// A run builds the main window with the data set, prepares the action (the
// table window with its selection, a saved plot, the report dialog), then
// limits its address space (RLIMIT_AS) to what it holds plus the headroom
// and does the action --repeat times through the event loop, as a click
// would. The 3-D scatter runs on a virtual X display (xvfb-run), the rest on
// the offscreen platform. OpenMP keeps the program's own thread count.
//
// Some cases lead with a failure (a copy the memory cannot hold), done once
// under the limit before the repetitions: they show what the program can
// still do after it. A few cases have headrooms of their own, used unless
// --headroom names others.
//
// Each run prints one line per repetition: what the user was told, and
// whether the project, its windows and the data stayed as they were (or the
// action did what it does), and whether the net under running out of memory
// is held. "ends the program" counts runs that died (a signal,
// std::terminate) or hung.

#include "LargeSpectra.h"
#include "MemoryLimit.h"

#include "report/dataReport.h"
#include "shell/Application.h"
#include "shell/DemoDataSets.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/MdiChildMatrix.h"
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelBaseDialog.h"
#include "dialogs/PlotTypeDlgs.h"

#include "core/MemoryPolicy.h"
#include "core/BlasBuffers.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QItemSelection>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::nodePreferenceValue;

namespace {

void limitTo(rlim_t bytes)
{
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

using LargeSpectra::stateOf;

// How long a model run may take before it is cancelled: five times what
// the longest run takes with the memory there.
constexpr int kRunPatience = 150000;

struct Bench
{
    QTemporaryDir folder;
    MainWindow window;
    NodeMatrix* data = nullptr;
    MdiChildMatrix* table = nullptr;
    dataReport* report = nullptr;
    NodeBase* savedPlot = nullptr;
    QStringList boxes;
    // A model's limit, set as its dialog's OK is pressed (0: set before the action).
    rlim_t limitAtOk = 0;

    Bench()
    {
        nodePreferenceValue::Instance()->getBasicSet().setSavePath(folder.path());
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
        Prompt::setFileResponder([this](const QString&, const QString&) { return folder.filePath("out.pdf"); });
        NodeBase* root = window.getProject();
        window.projectTreeModel()->beginResetModel();
        data = new LargeSpectra::Table(root);
        window.projectTreeModel()->endResetModel();
        window.resize(1200, 800);
        window.show();
        settle(200);
    }

    int answer(QDialog& d)
    {
        if (auto* choice = qobject_cast<PlotTypeDlgBase*>(&d)) {
            choice->okButton()->click();
            return QDialog::Accepted;
        }
        if (auto* input = qobject_cast<QInputDialog*>(&d)) {
            input->setIntValue(1);
            return QDialog::Accepted;
        }
        if (qobject_cast<QProgressDialog*>(&d))
            return d.exec();
        if (auto* model = qobject_cast<ModelBaseDialog*>(&d)) {
            if (limitAtOk)
                limitTo(limitAtOk);
            model->on_pushButton_OK_clicked();
            return model->result();
        }
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
            // A run that waits for good is cancelled, as a user would; the
            // window that then stays open is told as such.
            QTimer::singleShot(kRunPatience, run, [this, run] {
                boxes << QStringLiteral("(still running after %1 s: Cancel)").arg(kRunPatience / 1000);
                run->on_pushButtonCancel_clicked();
                QTimer::singleShot(kRunPatience, run, [this] { boxes << QStringLiteral("(Cancel did not end it)"); });
            });
            return d.exec();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            // Shown as the user sees it, for a moment.
            QTimer::singleShot(30, box, [box] { box->done(QMessageBox::Ok); });
            box->exec();
            return QMessageBox::Ok;
        }
        return d.exec();
    }

    static void settle(int ms) { LargeSpectra::settle(ms); }

    QModelIndex indexOf(NodeBase* node)
    {
        // Top-level nodes only, or a node below a matrix's plot folder.
        NodeBase* parent = node->GetParent();
        if (parent == window.getProject())
            return window.projectTreeModel()->index(parent->GetChildren().indexOf(node), 0);
        const QModelIndex up = indexOf(parent);
        return window.projectTreeModel()->index(parent->GetChildren().indexOf(node), 0, up);
    }

    void select(NodeBase* node)
    {
        window.projectTreePan()->m_treeView->setCurrentIndex(indexOf(node));
        window.slot_projectPanClicked();
    }

    void openTable()
    {
        table = qobject_cast<MdiChildMatrix*>(window.createMdiChild(data, false));
        settle(100);
    }
};

struct Action
{
    const char* name;
    std::function<void(Bench&)> prepare;
    std::function<void(Bench&)> act;
    bool gl = false;
    // Done once under the limit before the repetitions ("lead:" line).
    std::function<void(Bench&)> lead = {};
    QList<int> headrooms = {};
    // The limit is set as the model dialog's OK is pressed.
    bool limitAtOk = false;
    // What the run shows beside the project's state (a plot's curves).
    std::function<QString(Bench&)> detail = {};
};

void openReport(Bench& b)
{
    b.report = new dataReport(b.window.projectTreeModel(), nullptr);
    b.report->setAttribute(Qt::WA_DeleteOnClose, false);
    b.report->show();
    b.report->projectTreeView()->setCurrentIndex(b.indexOf(b.data));
    b.report->moveItemIntoTab();
}

// The table with every cell selected, for a copy of it.
void tableAllSelected(Bench& b)
{
    b.openTable();
    b.table->freezeTable()->centreTable()->selectAll();
}

// A line plot of the table's first 300 rows, a curve each.
void plot300(Bench& b)
{
    tableView* t = b.table->freezeTable()->centreTable();
    const QItemSelection rows(t->model()->index(0, 0), t->model()->index(299, t->model()->columnCount() - 1));
    t->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    b.window.mdiArea()->setActiveSubWindow(b.window.findMdiChild(b.data));
    b.window.addLine();
}

// Presses Stop in the first curve drawing's progress dialog, which shows at
// the drawing's first step.
struct StopTheDrawing : QObject
{
    StopTheDrawing()
    {
        StepProgress::setDialogAtOnce(true);
        qApp->installEventFilter(this);
    }
    ~StopTheDrawing() override { StepProgress::setDialogAtOnce(false); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched))
                QTimer::singleShot(0, dialog, [dialog] {
                    if (auto* stop = dialog->findChild<QPushButton*>())
                        stop->click();
                });
        return false;
    }
};

// The report with a saved plot of every sample in it; its drawing is stopped.
void reportOfAPlot(Bench& b)
{
    b.select(b.data);
    b.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
    NodeBase* plots = b.data->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    b.savedPlot = plots && !plots->GetChildren().isEmpty() ? plots->GetChildren().last() : nullptr;
    if (QMdiSubWindow* sub = b.window.findMdiChild(b.savedPlot))
        sub->close();
    Bench::settle(200);
    b.report = new dataReport(b.window.projectTreeModel(), nullptr);
    b.report->setAttribute(Qt::WA_DeleteOnClose, false);
    b.report->show();
    if (b.savedPlot)
        b.report->projectTreeView()->setCurrentIndex(b.indexOf(b.savedPlot));
    b.report->moveItemIntoTab();
    (new StopTheDrawing)->setParent(b.report);
}

QString reportDetail(Bench& b)
{
    return QStringLiteral("report says \"%1\", %2 plot windows kept")
        .arg(b.report->statusLabel()->text())
        .arg(b.report->plotWindows().size());
}

// The table and the line plot of its first 300 rows open, one cell chosen.
void plotOpenCell(Bench& b)
{
    b.openTable();
    plot300(b);
    Bench::settle(200);
    NodeBase* plots = b.data->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    b.savedPlot = plots && !plots->GetChildren().isEmpty() ? plots->GetChildren().last() : nullptr;
    tableView* t = b.table->freezeTable()->centreTable();
    const QModelIndex cell = t->model()->index(0, 0);
    t->setCurrentIndex(cell);
    t->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
}

void plotOpenRow(Bench& b)
{
    plotOpenCell(b);
    b.table->freezeTable()->centreTable()->selectRow(0);
}

// The open plot's curves, and whether it says it is out of date; the data's
// change notices.
QString plotDetail(Bench& b)
{
    QMdiSubWindow* sub = b.window.findMdiChild(b.savedPlot);
    auto* window = sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
    if (!window || !window->plotWidget() || !window->plotWidget()->getProperty())
        return QStringLiteral("no plot window");
    QLabel* note = window->plotWidget()->outOfDateNote();
    return QStringLiteral("plot %1 curves%2, notices %3")
        .arg(window->plotWidget()->getProperty()->m_lineCurveList.size())
        .arg(note && note->isVisible() ? QStringLiteral(" (out of date)") : QString())
        .arg(b.data->isEmitModifySignal() ? QStringLiteral("on") : QStringLiteral("off"));
}

// A model run's copy of the data fails below 96 MB; above it the run's own
// work, its threads' room and the BLAS buffers meet the limit in turn.
const QList<int> kModelHeadrooms = {96, 320, 384, 512};

const std::vector<Action>& actions()
{
    static const std::vector<Action> list = {
        {"scatter", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.addLineWithNoMid(VLT::Interfaces::PlotScatter);
         }},
        {"line", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
         }},
        {"area", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.addLineWithNoMid(VLT::Interfaces::PlotArea);
         }},
        {"scatter3d", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.addLineWithNoMid(VLT::Interfaces::PlotScatter3D);
         },
         true},
        {"report", openReport, [](Bench& b) { b.report->applyButton()->click(); }},
        // The report of the whole data set with little beyond the net.
        {"report-low", openReport, [](Bench& b) { b.report->applyButton()->click(); }, false, {}, {4, 8}},
        // The report dialog first drawn, then enlarged, with little to spare.
        {"report-show", [](Bench&) {},
         [](Bench& b) {
             delete b.report;
             b.report = new dataReport(b.window.projectTreeModel(), nullptr);
             b.report->setAttribute(Qt::WA_DeleteOnClose, false);
             b.report->show();
             Bench::settle(100);
             b.report->resize(1400, 900);
         },
         false, {}, {2, 4, 8}},
        // A plot that fits, after a failure that left the memory it used to the allocator.
        {"copy-plot", tableAllSelected, plot300, false, [](Bench& b) { b.table->freezeTable()->CentCopy(); },
         {64}},
        {"cut-plot", tableAllSelected, plot300, false, [](Bench& b) { b.table->freezeTable()->CentCut(); }, {18}},
        {"report-plot",
         [](Bench& b) {
             b.openTable();
             openReport(b);
         },
         plot300, false, [](Bench& b) { b.report->applyButton()->click(); }, {64}},
        {"insert",
         [](Bench& b) {
             b.openTable();
             b.table->freezeTable()->centreTable()->selectRow(0);
         },
         [](Bench& b) { b.table->freezeTable()->CentInsert(); }},
        {"append",
         [](Bench& b) {
             b.openTable();
             b.table->freezeTable()->centreTable()->selectRow(0);
         },
         [](Bench& b) { b.table->freezeTable()->CentAppend(); }},
        {"delete",
         [](Bench& b) {
             b.openTable();
             b.table->freezeTable()->centreTable()->selectRow(0);
         },
         [](Bench& b) { b.table->freezeTable()->CentDelete(); }},
        {"sort",
         [](Bench& b) {
             b.openTable();
             tableView* t = b.table->freezeTable()->centreTable();
             t->setCurrentIndex(t->model()->index(0, 5));
             t->selectColumn(5);
         },
         [](Bench& b) { b.table->freezeTable()->CentIncsort(); }},
        {"cut",
         [](Bench& b) {
             b.openTable();
             b.table->freezeTable()->centreTable()->selectAll();
         },
         [](Bench& b) { b.table->freezeTable()->CentCut(); }},
        {"toy",
         [](Bench& b) {
             b.openTable();
             b.table->freezeTable()->centreTable()->selectColumn(5);
         },
         [](Bench& b) { b.table->freezeTable()->CentConvertY(); }},
        {"pdf",
         [](Bench& b) {
             b.select(b.data);
             b.window.addLineWithNoMid(VLT::Interfaces::PlotLine);
             NodeBase* plots = b.data->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
             b.savedPlot = plots && !plots->GetChildren().isEmpty() ? plots->GetChildren().last() : nullptr;
             if (QMdiSubWindow* sub = b.window.findMdiChild(b.savedPlot))
                 sub->close();
             Bench::settle(200);
             if (b.savedPlot)
                 b.select(b.savedPlot);
         },
         [](Bench& b) {
             b.select(b.savedPlot);
             b.window.projectTreePan()->m_treeView->slot_plotExportToPDF();
         }},
        // Stop pressed in the drawing of a report's plot of every sample.
        {"report-stop", reportOfAPlot, [](Bench& b) { b.report->applyButton()->click(); }, false, {}, {64}, false,
         reportDetail},
        // Edits of the table under its open plot.
        {"edit-cut", plotOpenCell, [](Bench& b) { b.table->freezeTable()->CentCut(); }, false, {}, {2, 4}, false,
         plotDetail},
        {"edit-delete", plotOpenRow, [](Bench& b) { b.table->freezeTable()->CentDelete(); }, false, {}, {2, 4},
         false, plotDetail},
        {"pls", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.test_Model_PLS();
         },
         false, {}, kModelHeadrooms, true},
        {"pca", [](Bench& b) { b.select(b.data); },
         [](Bench& b) {
             b.select(b.data);
             b.window.test_Model_PCA();
         },
         false, {}, kModelHeadrooms, true},
    };
    return list;
}

const Action* actionNamed(const QString& name)
{
    for (const Action& a : actions())
        if (name == QLatin1String(a.name))
            return &a;
    return nullptr;
}

bool netHeld()
{
    const MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    return net != nullptr && net->held();
}

// One run: prints "rep N: <told> | <state>" per repetition, then "alive".
int runCase(const Action& action, int headroomMB, int repeat)
{
    Bench b;
    action.prepare(b);
    Bench::settle(300);
    if (!b.boxes.isEmpty())
        std::printf("prepare told: %s\n", qPrintable(b.boxes.join(QStringLiteral(" / "))));
    b.boxes.clear();
    // The OpenMP team as the program has it.
    const int threads = VLT::openmpThreadCount();
    double s = 0;
#pragma omp parallel for num_threads(threads) reduction(+ : s)
    for (int i = 0; i < 1000; ++i)
        s += i;
    (void)s;

    QString before = stateOf(b.window, b.data);
    std::printf("before: %s\n", qPrintable(before));
    std::fflush(stdout);
    const rlim_t limit = rlim_t(MemoryLimit::heldBytes() + (rlim_t(headroomMB) << 20));
    if (action.limitAtOk)
        b.limitAtOk = limit;
    else
        limitTo(limit);
    // Once through the event loop, as a click; what it told and whether the state changed.
    auto once = [&](const std::function<void(Bench&)>& step, const char* label) {
        b.boxes.clear();
        bool done = false;
        QTimer::singleShot(0, &b.window, [&] {
            step(b);
            done = true;
        });
        QElapsedTimer t;
        t.start();
        // Until the step is over (or a failure ended it early) and the windows have painted.
        while (!done && t.elapsed() < 2 * kRunPatience + 60000 && (b.boxes.isEmpty() || t.elapsed() < 2000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Bench::settle(300);
        QString after;
        try {
            after = stateOf(b.window, b.data);
        } catch (const std::bad_alloc&) {
            after = QStringLiteral("(no memory to read the state)");
        }
        QString detail;
        if (action.detail) {
            try {
                detail = QStringLiteral(" | ") + action.detail(b);
            } catch (const std::bad_alloc&) {
                detail = QStringLiteral(" | (no memory to read it)");
            }
        }
        std::printf("%s: %s | %s | %s | %s | %s%s\n", label,
                    b.boxes.isEmpty() ? "no box" : qPrintable(b.boxes.join(" / ")),
                    after == before ? "as it was" : "changed", done ? "step ended" : "step cut off",
                    netHeld() ? "net held" : "net spent", after == before ? "" : qPrintable(after),
                    qPrintable(detail));
        std::fflush(stdout);
        before = after;
    };
    if (action.lead)
        once(action.lead, "lead");
    for (int r = 0; r < repeat; ++r)
        once(action.act, qPrintable(QStringLiteral("rep %1").arg(r + 1)));
    limitTo(RLIM_INFINITY);
    b.boxes.clear();
    b.window.grab();
    Bench::settle(200);
    std::printf("alive%s\n", b.boxes.isEmpty() ? "" : qPrintable(QStringLiteral(" (then told: ") + b.boxes.join(" / ") + ")"));
    std::fflush(stdout);
    return 0;
}

struct RunResult
{
    QString verdict; // "alive" or how it ended
    QStringList reps;
};

// Lines of a run's errors that say nothing about how it ended.
bool noise(const QString& line)
{
    return line.trimmed().isEmpty() || line.contains(QLatin1String("propagateSizeHints"))
           || line.contains(QLatin1String("XDG_RUNTIME_DIR")) || line.startsWith(QLatin1String("exit status"));
}

RunResult spawn(const QString& self, const Action& action, int headroom, int repeat)
{
    // Through a shell, which says how the run ended: 128 + the signal that ended it.
    QStringList command = {self, QStringLiteral("--case"), QLatin1String(action.name), QString::number(headroom),
                           QString::number(repeat)};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_WAIT_POLICY"), QStringLiteral("PASSIVE"));
    env.insert(QStringLiteral("OPENBLAS_NUM_THREADS"), QStringLiteral("1"));
    if (action.gl)
        command = QStringList{QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                              QStringLiteral("-screen 0 1400x900x24 +extension GLX"), QStringLiteral("env"),
                              QStringLiteral("QT_QPA_PLATFORM=xcb")}
                  + command;
    else
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("bash"),
                QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\"; echo \"exit status $?\" >&2"),
                            QStringLiteral("bash")}
                    + command);
    RunResult out;
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        out.verdict = QStringLiteral("hung");
    }
    const QString text = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    bool alive = false;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(QLatin1String("rep ")) || line.startsWith(QLatin1String("lead:")))
            out.reps << line;
        if (line.startsWith(QLatin1String("alive")))
            alive = true;
    }
    if (!out.verdict.isEmpty())
        return out;
    int status = -1;
    QStringList said;
    for (const QString& line : errors.split('\n')) {
        if (line.startsWith(QLatin1String("exit status ")))
            status = line.mid(12).toInt();
        else if (!noise(line))
            said << line.simplified();
    }
    if (alive && status == 0) {
        out.verdict = QStringLiteral("alive");
        return out;
    }
    out.verdict = status > 128 ? QStringLiteral("died of signal %1").arg(status - 128)
                               : QStringLiteral("ended with %1").arg(status);
    if (!said.isEmpty())
        out.verdict += QStringLiteral(": ") + said.mid(std::max(0, int(said.size()) - 2)).join(QStringLiteral(" "));
    return out;
}

QList<int> intList(const QString& text)
{
    QList<int> out;
    for (const QString& part : text.split(','))
        out << part.toInt();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start.
    VLT::takeBlasBuffers();
    const bool child = argc >= 5 && std::strcmp(argv[1], "--case") == 0;
    if (!child && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    DemoData::setFolder(QStringLiteral("/nonexistent-veltrane-demo-data/"));

    if (child) {
        // The allocator keeps freed memory for reuse, as in the program.
        VLT::keepWorkingMemory();
        const Action* action = actionNamed(QString::fromLatin1(argv[2]));
        if (!action)
            return 2;
        const int code = runCase(*action, std::atoi(argv[3]), std::atoi(argv[4]));
        // What is left is torn down with the process, but for the settings
        // folder, which _exit would leave behind.
        std::fflush(stdout);
        settings.remove();
        _exit(code);
    }

    int runs = 3;
    int repeat = 3;
    QList<int> headrooms = {18, 22, 32, 64};
    bool headroomsGiven = false;
    QStringList names;
    for (const Action& a : actions())
        names << QLatin1String(a.name);
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--repeat"))
            repeat = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--headroom")) {
            headrooms = intList(args[i + 1]);
            headroomsGiven = true;
        }
        else if (args[i] == QLatin1String("--actions"))
            names = args[i + 1].split(',');
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::map<QString, std::pair<int, int>> ended;
    for (const QString& name : names) {
        const Action* action = actionNamed(name);
        if (!action)
            continue;
        for (int headroom : headroomsGiven || action->headrooms.isEmpty() ? headrooms : action->headrooms) {
            for (int run = 1; run <= runs; ++run) {
                QElapsedTimer t;
                t.start();
                const RunResult r = spawn(self, *action, headroom, repeat);
                std::printf("%-11s %3d MB run %d: %s (%.1f s)\n", action->name, headroom, run, qPrintable(r.verdict),
                            t.elapsed() / 1000.0);
                for (const QString& rep : r.reps)
                    std::printf("    %s\n", qPrintable(rep));
                std::fflush(stdout);
                auto& count = ended[name];
                count.second += 1;
                count.first += r.verdict != QLatin1String("alive");
            }
        }
    }
    std::printf("\naction       runs that end the program\n");
    for (const QString& name : names)
        if (ended.count(name))
            std::printf("%-11s  %d of %d\n", qPrintable(name), ended[name].first, ended[name].second);
    return 0;
}
