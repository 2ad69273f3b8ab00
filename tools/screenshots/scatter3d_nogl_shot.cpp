// On a display without OpenGL (the program is kept from the display's), makes
// a 3-D scatter of the first demo matrix from the project tree's "Plot" entry,
// as a user does: the chooser is answered, the node is added and chosen in the
// tree, and the window that cannot open says why. The screen is saved with
// that box up; the boxes shown are counted. Entry "scatter3d-no-gl" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/plot3d/Scatter3D.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    // No OpenGL for the program, whatever the display offers.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(900);
    return Shot::whenLoaded([&] {
        if (QtDataVisualization::Scatter3D::displayCanDraw()) {
            std::printf("the display offers OpenGL 2.1 after all\n");
            return false;
        }
        ProjectTreeView* view = window->projectTreePan()->m_treeView;
        NodeBase* root = window->getProject();
        auto* matrix = root ? root->GetFirstChildOfClass<NodeMatrix>() : nullptr;
        if (!matrix) {
            std::printf("no demo matrix\n");
            return false;
        }
        window->updata_newProject(matrix->GetGUID());
        Shot::settle(300);

        QStringList boxes;
        bool saved = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* up = QApplication::activeModalWidget();
            if (auto* chooser = qobject_cast<PlotTypeDlgBase*>(up)) {
                chooser->okButton()->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(up)) {
                boxes << box->text();
                if (boxes.size() == 1) {
                    Shot::settle(500);
                    saved = Shot::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                       paths.out(QStringLiteral("scatter3d-no-gl.png")));
                }
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(100);
        view->slot_Plot3DScatter();
        // A second box would come here, once the new node is chosen.
        Shot::settle(1000);
        answer.stop();
        NodeBase* chosen = view->currentNode();
        std::printf("boxes shown: %d (%s); chosen in the tree: \"%s\", window open: %s\n", int(boxes.size()),
                    qPrintable(boxes.join(QStringLiteral(" | "))),
                    chosen ? qPrintable(chosen->GetName()) : "nothing",
                    chosen && window->findMdiChild(chosen) ? "yes" : "no");
        return saved && boxes.size() == 1;
    });
}
