// A model run from its dialog on the large data set (5000 samples of 2000
// variables) when the memory runs short as OK is pressed: the run ends with
// one message, "Out of Memory!", and the project as it was, or adds its model,
// and the program goes on. Once, with 96-256 MB to spare, the run window said
// "Out of Memory!" and the main window "Calculation Failed" after it; with
// 320 MB the progress pulse's thread failed to copy a message, which ended
// the program; with 384-512 MB a thread of the run waited for ever inside
// OpenBLAS for a buffer the limit refused, and Cancel did nothing.
//
// Each case runs in a process started afresh that takes the BLAS buffers and
// starts its OpenMP team as the program does; its address space is limited
// to what it holds plus the headroom when OK is pressed.

#include "LargeSpectra.h"
#include "MemoryLimit.h"

#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelBaseDialog.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "core/BlasBuffers.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace VLT::Interfaces;

namespace {

// The main window with the data set chosen in the tree; the model dialog
// accepted with its defaults, the run window left to end by itself, boxes
// shown for a moment and recorded.
struct Workbench
{
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    NodeMatrix* data = nullptr;
    QStringList boxes;
    rlim_t limitAtOk = RLIM_INFINITY;

    Workbench()
    {
        Prompt::setResponder([this](QDialog& d) { return answer(d); });
        window.projectTreeModel()->beginResetModel();
        data = new LargeSpectra::Table(window.getProject());
        window.projectTreeModel()->endResetModel();
        window.resize(1200, 800);
        window.show();
        LargeSpectra::settle(100);
        window.projectTreePan()->m_treeView->expand_item(data->GetGUID());
        window.slot_projectPanClicked();
        LargeSpectra::settle(100);
    }
    ~Workbench() { Prompt::setResponder({}); }

    int answer(QDialog& d)
    {
        if (auto* model = qobject_cast<ModelBaseDialog*>(&d)) {
            const rlimit limit{limitAtOk, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
            model->on_pushButton_OK_clicked();
            return model->result();
        }
        if (qobject_cast<BatchTreatmentDlg*>(&d))
            return d.exec();
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            QTimer::singleShot(20, box, [box] { box->done(QMessageBox::Ok); });
            box->exec();
        }
        return QMessageBox::Ok;
    }
};

// "told" (Out of Memory! once, the project as it was) or "done" (no box, a
// model added); anything else in full.
QString runLimited(void (MainWindow::*launch)(), int headroomMB)
{
    Workbench b;
    // The program's OpenMP team, started before the limit as in a program that has worked.
    const int threads = VLT::openmpThreadCount();
    int sum = 0;
#pragma omp parallel for num_threads(threads) reduction(+ : sum)
    for (int i = 0; i < 64; ++i)
        sum += i;
    const QString before = LargeSpectra::stateOf(b.window, b.data);
    b.limitAtOk = rlim_t(MemoryLimit::heldBytes() + (rlim_t(headroomMB) << 20));
    bool ended = false;
    QTimer::singleShot(0, &b.window, [&] {
        (b.window.*launch)();
        ended = true;
    });
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    LargeSpectra::settle(200);
    const QString after = LargeSpectra::stateOf(b.window, b.data);
    const rlimit free{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &free);
    // The program goes on: with the memory back, it draws every window.
    b.window.grab();
    if (sum != 2016)
        return QStringLiteral("[the team summed %1]").arg(sum);
    if (b.boxes == QStringList{QStringLiteral("Warning!|Out of Memory!")} && after == before)
        return QStringLiteral("told");
    if (b.boxes.isEmpty() && after != before && b.window.getProject()->GetChildren().size() == 2)
        return QStringLiteral("done");
    return QStringLiteral("[%1; %2 -> %3]").arg(b.boxes.join(QStringLiteral(" / ")), before, after);
}

void runInChild(void (MainWindow::*launch)(), int headroomMB)
{
    // A run that waits for ever ends the child instead.
    alarm(300);
    // As the program does at its start.
    VLT::takeBlasBuffers();
    const QString outcome = runLimited(launch, headroomMB);
    std::fprintf(stderr, "outcome: %s;\n", qPrintable(outcome));
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace

TEST(ModelRunMemory, AModelRunShortOfMemoryEndsWithOneMessageOrItsModel)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // What each headroom gives, measured on 2 and 15 processors: the PLS run
    // needs 290-320 MB (its model is added from 320 MB on), the PCA run more
    // than 512 MB (768 MB on 2 processors, 1.5 GB on 15; with its room it
    // fails on this table of low rank, a matter of its own). Below that a
    // case fails at the run's first copies (96 MB) or part way (224-384 MB),
    // each with the one message; where the PLS run has its room it adds its
    // model. A case that could end either way tests neither.
    const struct
    {
        const char* name;
        void (MainWindow::*launch)();
        int headroom;
        const char* outcome;
    } cases[] = {
        {"PLS", &MainWindow::test_Model_PLS, 96, "outcome: told;"},
        {"PLS", &MainWindow::test_Model_PLS, 224, "outcome: told;"},
        {"PLS", &MainWindow::test_Model_PLS, 512, "outcome: done;"},
        {"PCA", &MainWindow::test_Model_PCA, 96, "outcome: told;"},
        {"PCA", &MainWindow::test_Model_PCA, 256, "outcome: told;"},
        {"PCA", &MainWindow::test_Model_PCA, 384, "outcome: told;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.headroom) + " MB");
        EXPECT_EXIT(runInChild(c.launch, c.headroom), ::testing::ExitedWithCode(0), c.outcome);
    }
}
