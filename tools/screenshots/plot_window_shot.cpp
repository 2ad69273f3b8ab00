// Takes pictures of a line plot window made through the ribbon: a matrix of
// made-up spectra, all of it selected, "Line" on the "Plot" page, "Row First"
// in the chooser, two samples marked by clicks; then of the window's table
// view. Entry "plot-window" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        arma::mat spectra(12, 60);
        for (arma::uword i = 0; i < spectra.n_rows; ++i)
            for (arma::uword j = 0; j < spectra.n_cols; ++j)
                spectra(i, j) = std::sin(0.12 * double(j) + 0.3 * double(i)) + 0.05 * double(i);
        auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), spectra, true, true);
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();
        window->createMdiChild(matrix, false);
        auto* table = qobject_cast<MdiChildMatrix*>(window->findMdiChild(matrix)->widget());
        window->mdiArea()->setActiveSubWindow(window->findMdiChild(matrix));
        Shot::settle(300);
        QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
        // Every cell; "Row First" draws one curve per sample.
        selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(11, 59)),
                          QItemSelectionModel::Select);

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

        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window->mdiArea()->activeSubWindow()->widget());
        if (!plotWindow) {
            std::printf("no plot window\n");
            return false;
        }
        window->mdiArea()->activeSubWindow()->showMaximized();
        Shot::settle(300);
        // Two samples marked with the mouse: "Mark one by one", then a click on each curve.
        auto* node = qobject_cast<NodeMatrixSubSetPlot*>(plotWindow->node());
        Property* property = plotWindow->plotWidget()->getProperty();
        plotWindow->markOneByOneAction()->trigger();
        QWidget* surface = plotWindow->plotWidget()->getPicker()->overlay();
        for (int row : {2, 7}) {
            const QPointF p = property->m_lineCurves.value(node->getRowGUIDs().at(row))->sample(20);
            const QPoint at = plotWindow->mapToCanvas(p.x(), p.y()).toPoint();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(surface, &event);
            }
        }
        if (property->markedGUIDs().size() != 2)
            ++failures;
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-window.png"))) ? 0 : 1;

        plotWindow->showSelectedMatrixSlot();
        Shot::settle(700);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-window-table.png"))) ? 0 : 1;
        return failures == 0;
    });
}
