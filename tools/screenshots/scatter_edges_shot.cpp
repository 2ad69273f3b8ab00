// Takes pictures of a scatter of a data set's rows made from the tree's
// "Plot" menu ("Row First", x the variable names), maximised: 40 made-up
// samples of thirteen variables, the last on a scale a hundred times the
// others' (as a proline content beside twelve small measures), so that the
// last variable's points stand at the right end of the axis and the smallest
// values at the bottom; then with the samples marked by a rectangle dragged
// around the last variable's points from 1000 up, from their right.
// Entry "scatter-edges" of scripts/screenshot.sh.
#include "Shot.h"
#include "TreeMenuEntries.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

constexpr int kSamples = 40;
constexpr int kVariables = 13;

// Variable j of sample i: twelve measures between about 0.1 and 160, and the
// last between 280 and 1680.
double value(int i, int j)
{
    const double wave = 0.5 + 0.5 * std::sin(0.7 * i + 1.3 * j);
    if (j == kVariables - 1)
        return 280.0 + 1400.0 * wave;
    const double scale[kVariables - 1] = {14, 4, 2.5, 25, 160, 3, 4, 0.6, 3, 10, 1.5, 4};
    return 0.1 + scale[j] * wave;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        arma::mat data(kSamples, kVariables);
        QStringList samples, variables;
        for (int i = 0; i < kSamples; ++i) {
            samples << QStringLiteral("S%1").arg(i + 1);
            for (int j = 0; j < kVariables; ++j)
                data(arma::uword(i), arma::uword(j)) = value(i, j);
        }
        for (int j = 0; j < kVariables; ++j)
            variables << QStringLiteral("V%1").arg(j + 1);
        auto* matrix = new NodeMatrix(QStringLiteral("Thirteen"), data, QVector<QStringList>{samples},
                                      QVector<QStringList>{variables});
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();

        ProjectTreeView* view = window->projectTreePan()->m_treeView;
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeScatterDlg*>(&dialog)) {
                dlg->styleBox()->setCurrentIndex(0);
                dlg->priorityBox()->setCurrentIndex(0);
                dlg->xBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            }
            return 0;
        });
        window->updata_newProject(matrix->GetGUID());
        std::unique_ptr<QMenu> menu(view->buildContextMenu());
        if (QAction* scatter = plotEntry(*menu, QStringLiteral("Scatter")))
            scatter->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Shot::settle(500);
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        auto* plotWindow = sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
        if (!plotWindow) {
            std::printf("no scatter window\n");
            return false;
        }
        sub->showMaximized();
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("scatter-edges.png"))) ? 0 : 1;

        // Where the ends stand: the last variable and the smallest value, in canvas pixels.
        QwtPlot* plot = plotWindow->plotWidget()->getPlot();
        QWidget* canvas = plot->canvas();
        const QRect inside = canvas->contentsRect();
        const QPointF last = plotWindow->mapToCanvas(kVariables, 0.0);
        const QPointF low = plotWindow->mapToCanvas(1.0, data.min());
        std::printf("canvas %dx%d inside %d..%d x %d..%d; variable %d at x %.1f, %.2f at y %.1f\n", canvas->width(),
                    canvas->height(), inside.left(), inside.right(), inside.top(), inside.bottom(), kVariables,
                    last.x(), data.min(), low.y());

        // A rectangle around the last variable's points from 1000 up, dragged
        // from right of them and above the largest to left of them at 1000,
        // delivered as the window system does.
        plotWindow->markWithRectAction()->trigger();
        const QPointF top = plotWindow->mapToCanvas(kVariables, data.max());
        const QPoint from(int(top.x()) + 10, int(top.y()) - 10);
        const QPoint to(int(plotWindow->mapToCanvas(kVariables - 0.5, 0.0).x()),
                        int(plotWindow->mapToCanvas(0.0, 1000.0).y()));
        QWidget* target = canvas->childAt(from);
        if (!target)
            target = canvas;
        for (const auto& step : {std::make_pair(QEvent::MouseButtonPress, from), std::make_pair(QEvent::MouseMove, to),
                                 std::make_pair(QEvent::MouseButtonRelease, to)}) {
            const QPoint at = target->mapFrom(canvas, step.second);
            QMouseEvent event(step.first, at, target->mapToGlobal(at),
                              step.first == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              step.first == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        int above = 0;
        for (int i = 0; i < kSamples; ++i)
            above += value(i, kVariables - 1) >= 1000.0 ? 1 : 0;
        const int marked = plotWindow->plotWidget()->getProperty()->markedGUIDs().size();
        std::printf("the rectangle marked %d samples of the %d whose last variable is 1000 or more\n", marked, above);
        if (marked != above)
            ++failures;
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("scatter-edges-marked.png"))) ? 0 : 1;
        return failures == 0;
    });
}
