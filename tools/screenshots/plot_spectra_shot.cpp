// Takes pictures of line, scatter, area, stick and bar windows of many spectra, made from
// the project tree's "Plot" menu of the matrix ("Row First", the wavelength
// row as x axis), each maximised with its legend; the line window with two
// samples marked, and the area window's property panel on a curve's row.
// Rows default to 1000 (PLOT_SPECTRA_ROWS sets them), 2000 points each;
// PLOT_SPECTRA_DATA=random draws uniform noise in [0, 1) instead of bands.
// Entry "plot-spectra" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

// Makes one matrix of spectra and takes it through five plot kinds in a loop, each time closing
// the open windows, creating the plot, waiting for its items and saving the main window. A single
// dialog responder serves all the kinds, so it is set before the loop and cleared after it. The
// line and area kinds have an extra step that works on the plot's property panel. Problems are
// counted in failures, and a kind whose window is missing is skipped while the rest still run.
int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        // A value that is set but is not a number reads as 0. Use at least 3 rows: the marking
        // step needs rows / 4 and rows / 2 to differ, and the area step looks for a third curve.
        const int rows = qEnvironmentVariableIsSet("PLOT_SPECTRA_ROWS") ? qEnvironmentVariableIntValue("PLOT_SPECTRA_ROWS")
                                                                         : 1000;
        const int points = 2000;
        // A fixed seed, set before randu, makes the random data the same in every run.
        arma::arma_rng::set_seed(170);
        arma::mat spectra = arma::randu(rows, points);
        // Bands are the default, also when the variable is unset, and overwrite the noise. The
        // narrow peak moves 0.2 points per row, from point 700 in row 0 to point 800 in row 500.
        // The inner loop runs over rows because Armadillo stores matrices by column.
        if (qgetenv("PLOT_SPECTRA_DATA") != "random")
            for (int j = 0; j < points; ++j)
                for (int i = 0; i < rows; ++i)
                    spectra(i, j) = std::sin(0.004 * j + 0.002 * i)
                                    + 0.3 * std::exp(-std::pow((j - 700.0 - 0.2 * i) / 60.0, 2)) + 0.0004 * i;
        auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), spectra, true, true);
        matrix->fixRowTableAppendX();
        // The row just appended is the last one, hence the count less one. It is filled from 1000
        // up to 1000 + 0.75 * 1999 = 2499.25.
        const int xRow = static_cast<int>(matrix->getX()->n_rows) - 1;
        for (int j = 0; j < points; ++j)
            matrix->setX(xRow, j, 1000.0 + 0.75 * j);
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();

        // The two dialog classes are told apart by cast, and each hands over its own box for the x
        // axis. OK is clicked through their common base, so any other dialog derived from it is
        // accepted with its defaults.
        Prompt::setResponder([](QDialog& dialog) {
            QComboBox* x = nullptr;
            if (auto* line = qobject_cast<PlotTypeDlg*>(&dialog)) {
                line->priorityBox()->setCurrentIndex(0);
                x = line->xBox();
            } else if (auto* scatter = qobject_cast<PlotTypeScatterDlg*>(&dialog)) {
                scatter->styleBox()->setCurrentIndex(0);
                scatter->priorityBox()->setCurrentIndex(0);
                x = scatter->xBox();
            }
            // The last entry is chosen to get the appended wavelength row; an empty box is left
            // alone.
            if (x && x->count() > 0)
                x->setCurrentIndex(x->count() - 1);
            if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&dialog))
                dlg->okButton()->click();
            return 0;
        });

        struct Kind
        {
            int type;
            const char* picture;
        };
        for (const Kind& kind : {Kind{PlotLine, "plot-spectra-line.png"}, Kind{PlotScatter, "plot-spectra-scatter.png"},
                                 Kind{PlotArea, "plot-spectra-area.png"}, Kind{PlotStick, "plot-spectra-stick.png"},
                                 Kind{PlotBar, "plot-spectra-bar.png"}}) {
            // Every window on its own: the plots of the kinds before are closed.
            for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
                sub->close();
            window->updata_newProject(matrix->GetGUID());
            Shot::settle(200);
            window->addLineWithNoMid(kind.type);
            NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
            // The plot just made is taken to be the last child of the folder. A folder that is
            // absent or empty gives null.
            NodeBase* node = folder && !folder->GetChildren().isEmpty() ? folder->GetChildren().last() : nullptr;
            QMdiSubWindow* sub = window->findMdiChild(node);
            auto* plotWindow = sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
            // Each link of the chain may be null, so the single test below covers a missing
            // window, one of another type and one without a plot widget.
            QwtPlot* plot = plotWindow && plotWindow->plotWidget() ? plotWindow->plotWidget()->getPlot() : nullptr;
            if (!plot) {
                std::printf("no window for %s\n", kind.picture);
                ++failures;
                continue;
            }
            window->mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
            // Until every curve (or the chart of bars) is on the plot (at most a few minutes).
            auto drawn = [&] {
                // Bars are one chart item for all rows, whereas the other kinds are counted by
                // curves, one for each row at least.
                return kind.type == PlotBar ? !plot->itemList(QwtPlotItem::Rtti_PlotMultiBarChart).isEmpty()
                                            : plot->itemList(QwtPlotItem::Rtti_PlotCurve).size() >= rows;
            };
            // The test comes before each wait, so a finished plot costs no time. The limit is 600
            // waits of 500 ms, or five minutes, after which the picture is taken as it stands.
            for (int waited = 0; waited < 600 && !drawn(); ++waited)
                Shot::settle(500);
            Shot::settle(1000);
            Property* property = plotWindow->plotWidget()->getProperty();
            if (kind.type == PlotLine) {
                auto* plotNode = qobject_cast<NodeMatrixSubSetPlot*>(node);
                // With 1000 rows these are row indexes 250 and 500. They go in as GUIDs, which is
                // how the panel identifies samples.
                property->markByGUIDs({plotNode->getRowGUIDs().at(rows / 4), plotNode->getRowGUIDs().at(rows / 2)},
                                      true);
                if (property->markedGUIDs().size() != 2) {
                    std::printf("the two samples were not marked\n");
                    ++failures;
                }
                Shot::settle(700);
            }
            failures += Shot::save(*window, paths.out(QString::fromLatin1(kind.picture))) ? 0 : 1;
            if (kind.type == PlotArea) {
                // The panel on the "Area" row's third curve.
                QStandardItemModel* model = qobject_cast<QStandardItemModel*>(property->m_treeView->model());
                QStandardItem* areaRow = nullptr;
                // The model test in the condition skips the loop when the cast above gave null,
                // leaving areaRow null for the check that follows.
                for (int r = 0; model && r < model->rowCount(); ++r)
                    if (model->item(r)->text() == QStringLiteral("Area"))
                        areaRow = model->item(r);
                // child(2) is the third curve, so more than two child rows are needed.
                if (areaRow && areaRow->rowCount() > 2) {
                    property->show();
                    property->m_treeView->expand(areaRow->index());
                    // The parent row is expanded first, so that the curve's row is visible when it
                    // becomes the current one.
                    property->m_treeView->setCurrentIndex(areaRow->child(2)->index());
                    Shot::settle(700);
                    // Saves the panel alone, unlike the picture above, which is of the main
                    // window.
                    failures += Shot::save(*property, paths.out(QStringLiteral("plot-spectra-area-property.png"))) ? 0 : 1;
                    property->hide();
                } else {
                    std::printf("no curve rows under \"Area\"\n");
                    ++failures;
                }
            }
        }
        // Reached after skipped kinds as well, since those use continue and do not leave the
        // function.
        Prompt::setResponder({});
        return failures == 0;
    });
}
