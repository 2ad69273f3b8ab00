// Saves the main window with the 3-D scatter window of a matrix: the matrix
// selected whole, "3D Scatter" on the "Plot" page with X, Y and Z from
// chosen columns and the classes of its Y column, the window closed and
// opened again from the project tree; its "X|Y|Z" group choosing columns 2, 3
// and 4. Entry "plot3d-window" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/plot3d/ScatterLegend3D.h"
#include "plots/plot3d/plot3D.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot_3D.h"


#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        // Wide enough for the four groups of the window on the "Plot" page.
        window->resize(1560, 860);
        Shot::settle(300);
        // 36 samples of 6 variables in three classes.
        arma::mat data(36, 6);
        for (arma::uword i = 0; i < data.n_rows; ++i)
            for (arma::uword j = 0; j < data.n_cols; ++j)
                data(i, j) = 3.0 * double(i % 3) + double(j % 4) + std::sin(0.9 * double(i) + 1.3 * double(j));
        auto* matrix = new NodeMatrix(QStringLiteral("Samples"), data, true, true);
        matrix->fixColTableAppendY();
        for (int i = 0; i < 36; ++i)
            matrix->setY(i, 0, i % 3 + 1);
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();
        window->createMdiChild(matrix, false);
        QMdiSubWindow* tableWindow = window->findMdiChild(matrix);
        window->mdiArea()->setActiveSubWindow(tableWindow);
        Shot::settle(300);
        auto* table = qobject_cast<MdiChildMatrix*>(tableWindow->widget());
        QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
        selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(35, 5)),
                          QItemSelectionModel::Select);

        // X, Y and Z from columns, one series per class of the Y column.
        Prompt::setResponder([](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeDlg3D*>(&dialog)) {
                dlg->styleBox()->setCurrentIndex(1);
                dlg->priorityBox()->setCurrentIndex(1);
                dlg->respondYBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            }
            return 0;
        });
        QAction* scatter = Shot::actionNamed(*window, QStringLiteral("3D Scatter"));
        if (!scatter) {
            std::printf("no \"3D Scatter\" action\n");
            return false;
        }
        scatter->trigger();
        Prompt::setResponder({});
        Shot::settle(500);
        auto* made = qobject_cast<MdiChildMatrixPlot_3D*>(window->mdiArea()->activeSubWindow()->widget());
        if (!made) {
            std::printf("no 3-D plot window\n");
            return false;
        }
        NodeBase* node = made->node();

        // Closed, then opened from the tree.
        window->mdiArea()->activeSubWindow()->close();
        Shot::settle(300);
        window->on_currentNodeChanged(node);
        Shot::settle(500);
        QMdiSubWindow* sub = window->findMdiChild(node);
        auto* plot = sub ? qobject_cast<MdiChildMatrixPlot_3D*>(sub->widget()) : nullptr;
        if (!plot || !plot->indexXBox()) {
            std::printf("the 3-D plot window did not open from the tree\n");
            return false;
        }
        window->mdiArea()->setActiveSubWindow(sub);
        sub->showMaximized();
        plot->indexXBox()->setCurrentIndex(1);
        plot->indexYBox()->setCurrentIndex(2);
        plot->indexZBox()->setCurrentIndex(3);
        Shot::settle(2000);
        // The graph draws through OpenGL in a window of its own: render it into
        // the picture of the main window, then the legend over it.
        QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        plot3D* view = plot->scatterView();
        QWidget* container = view->graph()->m_graphContainer;
        const QImage graph = view->graph()->m_graph->renderToImage(0, container->size());
        QPainter painter(&picture);
        painter.drawImage(container->mapTo(window.get(), QPoint(0, 0)), graph);
        painter.drawPixmap(view->legend()->mapTo(window.get(), QPoint(0, 0)), view->legend()->grab());
        painter.end();
        return !graph.isNull() && Shot::save(picture, paths.out(QStringLiteral("plot3d-window.png")));
    });
}
