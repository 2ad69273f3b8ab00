// Takes pictures of a line plot window's "Properties" panel, opened through
// the plot's context menu: the panel beside the window, then a line selected
// in the tree (ringed on the plot) with its editor and the colour popup open.
// Entry "property-panel" of scripts/screenshot.sh.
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
#include "plots/property/ColorButton.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/property/SeriesEditors.h"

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
#include <QFrame>
#include <QMenu>
#include <QPainter>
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
        // Each sample is shifted in phase by 0.3 and lifted by 0.05 against the one before, which
        // keeps the twelve curves apart: the last lies 0.55 higher than the first.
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
        // The corner indexes 11 and 59 used below are the last row and column of the 12 by 60
        // matrix, so they have to change with its size.
        QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
        // Every cell; "Row First" draws one curve per sample.
        selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(11, 59)),
                          QItemSelectionModel::Select);

        // Has to be in place before the "Line" action is triggered, because the plot type dialog
        // comes up during that call and is answered here: the first priority entry is chosen, then
        // OK is clicked.
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeDlg*>(&dialog)) {
                dlg->priorityBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            }
            return 0;
        });
        // A missing action is only counted here; the run goes on to the plot window test further
        // down, which ends it if the active window is of another kind.
        if (QAction* line = Shot::actionNamed(*window, QStringLiteral("Line")))
            line->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Shot::settle(500);

        // The plot is looked up as the active window, so nothing may activate another one between
        // the action and this line.
        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window->mdiArea()->activeSubWindow()->widget());
        if (!plotWindow) {
            std::printf("no plot window\n");
            return false;
        }
        window->mdiArea()->activeSubWindow()->showMaximized();
        Shot::settle(300);
        // Two samples marked with the mouse: "Mark one by one", then a click on each curve.
        // "Property" in the plot's context menu opens the panel.
        QwtPlotEx* plot = plotWindow->plotWidget();
        QAction* propertyEntry = nullptr;
        // The entry is found by its exact text, so a renamed or translated menu entry ends the run
        // at the test below.
        for (QAction* action : plot->getContextMenu()->actions())
            if (action->text() == QStringLiteral("Property"))
                propertyEntry = action;
        if (!propertyEntry) {
            std::printf("no Property entry\n");
            return false;
        }
        propertyEntry->trigger();
        Property* panel = plot->getProperty();
        // Placed from the main window's geometry, so the window must already have its final place
        // and size. With the right edge at 1000 and a panel 400 wide, the panel starts at 560 and
        // leaves about 40 pixels free beside it.
        panel->move(window->geometry().right() - panel->width() - 40, window->geometry().top() + 120);
        Shot::settle(500);
        failures += Shot::save(*window, paths.out(QStringLiteral("plot-property-panel.png"))) ? 0 : 1;
        failures += Shot::save(*panel, paths.out(QStringLiteral("plot-property-canvas.png"))) ? 0 : 1;

        // The third sample's line: its row, its editor, the rings, and the colour popup.
        auto* node = qobject_cast<NodeMatrixSubSetPlot*>(plotWindow->node());
        // Curves are keyed by the row's identifier, not by its position, so the third sample is
        // first turned into its identifier; index 2 counts from zero.
        QwtPlotCurve* curve = panel->m_lineCurves.value(node->getRowGUIDs().at(2));
        // The selection comes before the editor is fetched, since the editor belongs to the
        // selected item; the cast below then confirms that it is the one for lines.
        panel->currentSelectedSlot(curve);
        panel->m_treeView->expandAll();
        Shot::settle(300);
        auto* editor = qobject_cast<LinePropertyWidget*>(panel->editor());
        if (!editor) {
            std::printf("no line editor\n");
            return false;
        }
        editor->m_lineColorButton->showPopup();
        Shot::settle(500);
        // The popup is a widget of its own that grabbing the panel does not catch, so it is
        // painted onto the panel's picture afterwards.
        QImage picture = panel->grab().toImage();
        if (QFrame* popup = editor->m_lineColorButton->popup()) {
            QPainter painter(&picture);
            // The popup's corner goes through screen coordinates into the panel's own, which puts
            // it where it appears on screen. Whatever reaches past the panel's edges is cut off.
            // The painter ends with this block, before the picture is saved.
            painter.drawPixmap(panel->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        } else {
            ++failures;
        }
        failures += Shot::save(picture, paths.out(QStringLiteral("plot-property-line-colours.png"))) ? 0 : 1;
        // Failed saves and missing parts were only counted, so the other pictures could still be
        // taken; a single one makes the whole run fail.
        return failures == 0;
    });
}
