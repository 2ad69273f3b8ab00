// Opens a 2000 x 20000 matrix in its window from the project tree and scrolls
// it: the table models read the node's matrix, so opening costs neither time
// nor a copy of the data.

#include "shell/MainWindow.h"
#include "windows/MdiChildMatrix.h"
#include "tables/FreezeTabeView.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory of this process: the second field of statm counts pages, so 25600 pages of 4096
// bytes give 100 MiB. Gives 0 when the file cannot be opened.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    auto* matrix = new VLT::Interfaces::NodeMatrix(QStringLiteral("Large"), arma::mat(2000, 20000, arma::fill::randu),
                                                   true, true);
    // The reset brackets the insertion, so that attached views drop their old indexes and read the
    // tree again.
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(matrix);
    window.projectTreeModel()->endResetModel();

    const double matrixMiB = 2000.0 * 20000.0 * sizeof(double) / (1024.0 * 1024.0);
    // Taken once the filled matrix is already in memory, so the difference shows only what opening
    // adds. A second copy of the data would show as about 305 MiB.
    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    // The project may hold the demonstration data sets before it.
    const int row = window.getProject()->GetChildren().indexOf(matrix);
    // Making the row current is what opens the window; the events are then run so that posted work
    // counts in the time too.
    window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(row, 0));
    QCoreApplication::processEvents();
    const qint64 openMs = timer.elapsed();
    const double after = residentMiB();

    QMdiSubWindow* sub = window.findMdiChild(matrix);
    auto* child = sub != nullptr ? qobject_cast<MdiChildMatrix*>(sub->widget()) : nullptr;
    if (child == nullptr) {
        std::fprintf(stderr, "the matrix window did not open\n");
        return 1;
    }
    timer.restart();
    FreezeTabeView* table = child->freezeTable();
    // Steps run from 0 to 19, so the bars go from the start to exactly their maximum. Multiplying
    // before the integer division matters: step / 19 alone would stay 0 until the last step.
    for (int step = 0; step < 20; ++step) {
        table->outerVerticalBar()->setValue(table->outerVerticalBar()->maximum() * step / 19);
        table->outerHorizontalBar()->setValue(table->outerHorizontalBar()->maximum() * step / 19);
        // Renders the window at once into a pixmap that is dropped, so each step pays for a full
        // paint.
        child->grab();
    }
    std::printf("open 2000 x 20000: %lld ms, memory +%.1f MiB (matrix %.1f MiB); 20 scroll-and-paint steps %lld ms\n",
                static_cast<long long>(openMs), after - before, matrixMiB, static_cast<long long>(timer.elapsed()));
    return 0;
}
