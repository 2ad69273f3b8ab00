// Takes pictures of a line plot window made through the ribbon: a matrix of
// made-up spectra, all of it selected, "Line" on the "Plot" page, "Row First"
// in the chooser, two samples marked by clicks; then of the window's table
// view. Then of an external scatter made from the tree's "Plot" menu of the
// matrix ("Row First", x the column names), maximised, with the samples under
// a rectangle dragged at its lower right marked; and of that plot's own tree
// menu with its "Plot" entries. Entry "plot-window" of scripts/screenshot.sh.
#include "Shot.h"
#include "TreeMenuEntries.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <qwt_plot.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

// The steps build on one another. Where a later step needs a window or menu entry that did not
// appear, the lambda returns false at once; other failures are counted, so the remaining pictures
// are still taken and the result is false at the end.
int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        // The size must agree with the selection below, whose last cell is (11, 59).
        arma::mat spectra(12, 60);
        // Each sample is shifted by 0.3 in phase and raised by 0.05, which keeps the twelve curves
        // apart.
        for (arma::uword i = 0; i < spectra.n_rows; ++i)
            for (arma::uword j = 0; j < spectra.n_cols; ++j)
                spectra(i, j) = std::sin(0.12 * double(j) + 0.3 * double(i)) + 0.05 * double(i);
        // The pointer is used again further down, for the matrix's tree menu and for counting the
        // plots under it.
        auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), spectra, true, true);
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();
        window->createMdiChild(matrix, false);
        auto* table = qobject_cast<MdiChildMatrix*>(window->findMdiChild(matrix)->widget());
        // The matrix window is made active before the ribbon's "Line" is triggered, so that the
        // action finds the selected table in front.
        window->mdiArea()->setActiveSubWindow(window->findMdiChild(matrix));
        Shot::settle(300);
        QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
        // Every cell; "Row First" draws one curve per sample.
        selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(11, 59)),
                          QItemSelectionModel::Select);

        // Set before the action is triggered, because the chooser opens and has to be answered
        // during the trigger. Index 0 of the priority box is "Row First"; the click on OK gives
        // the answer, and the return value is 0 for whatever dialog comes.
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeDlg*>(&dialog)) {
                dlg->priorityBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            }
            return 0;
        });
        if (QAction* line = Shot::actionNamed(*window, QStringLiteral("Line")))
            line->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Shot::settle(500);

        // If no plot was made, the active window is still the matrix's, and the cast gives null.
        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window->mdiArea()->activeSubWindow()->widget());
        if (!plotWindow) {
            std::printf("no plot window\n");
            return false;
        }
        // Maximise and settle before the clicks: the pixel positions computed below depend on the
        // size of the canvas.
        window->mdiArea()->activeSubWindow()->showMaximized();
        Shot::settle(300);
        // Two samples marked with the mouse: "Mark one by one", then a click on each curve.
        auto* node = qobject_cast<NodeMatrixSubSetPlot*>(plotWindow->node());
        Property* property = plotWindow->plotWidget()->getProperty();
        // The marking mode has to be on before the clicks arrive. They are sent to the picker's
        // overlay, the widget that receives the mouse over the canvas.
        plotWindow->markOneByOneAction()->trigger();
        QWidget* surface = plotWindow->plotWidget()->getPicker()->overlay();
        for (int row : {2, 7}) {
            // Curves are looked up by row GUID. Point 20 of the curve is turned from plot
            // coordinates into canvas pixels, so the click lands on the line: for row 2 the value
            // there is sin(3.0) + 0.1, about 0.24, and for row 7 sin(4.5) + 0.35, about -0.63.
            const QPointF p = property->m_lineCurves.value(node->getRowGUIDs().at(row))->sample(20);
            const QPoint at = plotWindow->mapToCanvas(p.x(), p.y()).toPoint();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                // The last button argument is the state after the event: left is held after the
                // press and nothing after the release. sendEvent delivers at once, so the event
                // can live on the stack.
                QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(surface, &event);
            }
        }
        // Exactly two marks are expected; a click that missed its curve, or marked more than one,
        // is counted as a failure.
        if (property->markedGUIDs().size() != 2)
            ++failures;
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-window.png"))) ? 0 : 1;

        plotWindow->showSelectedMatrixSlot();
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-window-table.png"))) ? 0 : 1;
        plotWindow->showGraphicsSlot();

        // An external scatter of the whole matrix from its tree menu.
        ProjectTreeView* view = window->projectTreePan()->m_treeView;
        // This responder stays until the end of the lambda and serves two triggers. The first
        // branch answers the scatter chooser; the second accepts the line chooser as it stands
        // when "Line" is triggered from the plot's own menu.
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeScatterDlg*>(&dialog)) {
                dlg->styleBox()->setCurrentIndex(0);
                dlg->priorityBox()->setCurrentIndex(0);
                dlg->xBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            } else if (auto* line = qobject_cast<PlotTypeDlg*>(&dialog)) {
                line->okButton()->click();
            }
            return 0;
        });
        // buildContextMenu() takes no node, so the tree is pointed at the matrix before the menu
        // is built.
        window->updata_newProject(matrix->GetGUID());
        std::unique_ptr<QMenu> matrixMenu(view->buildContextMenu());
        if (QAction* scatter = plotEntry(*matrixMenu, QStringLiteral("Scatter")))
            scatter->trigger();
        else
            ++failures;
        Shot::settle(500);
        auto* scatterWindow = qobject_cast<MdiChildMatrixPlot*>(window->mdiArea()->activeSubWindow()->widget());
        // The line plot's window has the same class and would pass the cast, so the pointers are
        // compared to make sure that a new window opened.
        if (!scatterWindow || scatterWindow == plotWindow) {
            std::printf("no scatter window\n");
            return false;
        }
        window->mdiArea()->activeSubWindow()->showMaximized();
        Shot::settle(500);
        // A drag at the lower right of the canvas, delivered as the window
        // system does: to the widget under the press, which keeps the mouse.
        scatterWindow->markWithRectAction()->trigger();
        QWidget* canvas = scatterWindow->plotWidget()->getPlot()->canvas();
        // Multiplying before dividing keeps the integer arithmetic from dropping to zero. On a
        // canvas of 1000 x 600 the drag runs from (600, 330) to (950, 570).
        const QPoint from(canvas->width() * 6 / 10, canvas->height() * 55 / 100);
        const QPoint to(canvas->width() * 95 / 100, canvas->height() * 95 / 100);
        // childAt() gives null when no child covers the point; the canvas then takes the events
        // itself.
        QWidget* target = canvas->childAt(from);
        if (!target)
            target = canvas;
        for (const auto& step : {std::make_pair(QEvent::MouseButtonPress, from), std::make_pair(QEvent::MouseMove, to),
                                 std::make_pair(QEvent::MouseButtonRelease, to)}) {
            // The points are in canvas coordinates and must be translated for the target, which
            // may have another origin. The three events go to the same target wherever the pointer
            // ends.
            const QPoint at = target->mapFrom(canvas, step.second);
            // Qt's conventions for a drag: a move has no causing button but reports left as held,
            // while a release names left as its cause and reports nothing held.
            QMouseEvent event(step.first, at, target->mapToGlobal(at),
                              step.first == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              step.first == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        // How many points fall inside depends on the layout, so one mark is enough here.
        if (scatterWindow->plotWidget()->getProperty()->markedGUIDs().isEmpty()) {
            std::printf("the rectangle marked nothing\n");
            ++failures;
        }
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-window-rectangle.png"))) ? 0 : 1;

        // The scatter's own tree menu, its "Plot" entries open; "Line" plots it again.
        auto* scatterNode = scatterWindow->node();
        // Makes the scatter node the tree's current item, which the menu is built for and whose
        // rectangle places it below.
        window->updata_newProject(scatterNode->GetGUID());
        Shot::settle(300);
        std::unique_ptr<QMenu> plotMenu(view->buildContextMenu());
        QAction* line = plotEntry(*plotMenu, QStringLiteral("Line"));
        QAction* plotItem = nullptr;
        // The "Plot" item itself is needed as well as its "Line" entry, since its geometry tells
        // where to open the submenu.
        for (QAction* action : plotMenu->actions())
            if (action->text() == QStringLiteral("Plot"))
                plotItem = action;
        if (!line || !plotItem) {
            std::printf("no Plot entries on the plot node\n");
            return false;
        }
        const QRect item = view->visualRect(view->currentIndex());
        // popup() returns at once, unlike exec(), so the code can go on to open the submenu while
        // this menu stays up.
        plotMenu->popup(view->viewport()->mapToGlobal(item.center()));
        Shot::settle(300);
        plotMenu->setActiveAction(plotItem);
        const QRect entry = plotMenu->actionGeometry(plotItem);
        // The submenu is opened by hand at the item's top right corner, where a cascading menu
        // would appear.
        plotItem->menu()->popup(plotMenu->mapToGlobal(entry.topRight()));
        Shot::settle(500);
        // Menus are top-level windows and would be absent from a grab of the main window. The
        // picture is therefore cut from the screen, over the rectangle that encloses the window
        // frame and both menus.
        const QRect area =
            window->frameGeometry().united(plotMenu->geometry()).united(plotItem->menu()->geometry());
        const QPixmap shot
            = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        failures += Shot::save(shot.toImage(), paths.out(QStringLiteral("plot-window-tree-menu.png"))) ? 0 : 1;
        plotItem->menu()->close();
        plotMenu->close();
        // Counted before the trigger so that the new plot can be told from those already there.
        // With no plots folder the check below fails.
        NodeBase* plots = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        const int before = plots ? plots->GetChildren().size() : 0;
        // The menu is closed but still owned by plotMenu, so its action can be triggered. The
        // responder is cleared afterwards, because the chooser opens during this call.
        line->trigger();
        Prompt::setResponder({});
        // Exactly one more child is expected: two plots before must become three.
        if (!plots || plots->GetChildren().size() != before + 1) {
            std::printf("the plot node's Line entry made nothing\n");
            ++failures;
        }
        return failures == 0;
    });
}
