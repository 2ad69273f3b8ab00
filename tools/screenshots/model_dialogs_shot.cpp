// Takes pictures of the PLS model dialog, opened from the ribbon's "PLS" with
// a demo matrix added, and of the regression validation dialog with that
// matrix and a PLS model built from it; then, with the model's score plot the
// window in front (the project tree on its node), the PLS dialog again, whose
// tree opens at the top, on the data. Entry "model-dialogs" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelDialogs.h"
#include "dialogs/predictBaseDlg.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTreeView>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Looks only among the project's direct children, which are the top rows of the tree. A node
// deeper down is not found this way.
QModelIndex indexOf(MainWindow& window, NodeBase* node)
{
    return window.projectTreeModel()->index(window.getProject()->GetChildren().indexOf(node), 0);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        NodeMatrix* data = nullptr;
        // Takes the first matrix that has y titles, since both PLS and the validation need a
        // response.
        for (NodeBase* node : window->getProject()->GetChildren())
            if (auto* matrix = qobject_cast<NodeMatrix*>(node); matrix != nullptr && !matrix->getY_Title().isEmpty()) {
                data = matrix;
                break;
            }
        if (data == nullptr) {
            std::printf("no demo matrix with y\n");
            return false;
        }
        // Null until the first PLS run is over. The responder sees the later value because it
        // captures by reference, and uses null to tell that first run.
        NodeModel* model = nullptr;
        bool plotInFront = false;
        // One responder serves the PLS dialog, the run's progress dialog and the validation
        // dialog. Both of the first two branches match the PLS dialog, so the one that also asks
        // for plotInFront must come first, or the second visit would build another model.
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (auto* pls = qobject_cast<ModelDlg_PLS*>(&dialog); pls != nullptr && plotInFront) {
                dialog.show();
                Shot::settle(500);
                // The project tree stands on the score node at this point, so a dialog tree that
                // merely followed it would not be on row 0.
                if (pls->treeView->currentIndex() != window->projectTreeModel()->index(0, 0)) {
                    std::printf("the PLS dialog's tree does not start at its first row\n");
                    ++failures;
                }
                failures += Shot::save(dialog, paths.out(QStringLiteral("pls-dialog-plot-in-front.png"))) ? 0 : 1;
                dialog.hide();
                return int(QDialog::Rejected);
            }
            if (auto* pls = qobject_cast<ModelDlg_PLS*>(&dialog)) {
                dialog.show();
                pls->setCurrentTreeIndex(indexOf(*window, data));
                pls->clickAddButton();
                Shot::settle(500);
                if (model == nullptr)
                    failures += Shot::save(dialog, paths.out(QStringLiteral("pls-dialog.png"))) ? 0 : 1;
                dialog.hide();
                // The OK slot is called directly and the dialog's own result handed back, so the
                // caller sees what a user's click would have given.
                pls->on_pushButton_OK_clicked();
                return pls->result();
            }
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
                QElapsedTimer timer;
                timer.start();
                // Nothing else turns the event loop while the responder holds control, so events
                // are processed here until m_result leaves -1. After 60 seconds the wait ends and
                // whatever result the dialog has is returned.
                while (run->m_result == -1 && timer.elapsed() < 60000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                return run->result();
            }
            if (auto* validation = qobject_cast<predictBaseDlg*>(&dialog)) {
                dialog.show();
                // Each add button follows its own selection in the tree: first the data, then the
                // model. The model is not null here, as this dialog is opened only after that
                // check.
                validation->m_treeView->setCurrentIndex(indexOf(*window, data));
                validation->m_addDataBtn->click();
                validation->m_treeView->setCurrentIndex(indexOf(*window, model));
                validation->m_addModelBtn->click();
                Shot::settle(500);
                failures += Shot::save(dialog, paths.out(QStringLiteral("validation-dialog.png"))) ? 0 : 1;
                dialog.hide();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        QAction* pls = nullptr;
        for (QObject* object : window->getModelActionList())
            if (auto* action = qobject_cast<QAction*>(object); action != nullptr && action->text() == "PLS")
                pls = action;
        if (pls != nullptr)
            pls->trigger();
        else
            ++failures;
        // A finished run is expected to leave its model as the project's last child. If the last
        // child is something else, such as a matrix, the cast gives null and a failure is counted.
        model = qobject_cast<NodeModel*>(window->getProject()->GetChildren().last());
        if (model != nullptr)
            window->slot_regressionValidationDlg();
        else
            ++failures;
        // The model's score plot in front: the project tree follows it.
        NodeBase* plots = model != nullptr ? model->GetSubNode(NodeBase::NT_NodeFoldPlots, false) : nullptr;
        // A null at any step is passed on to the one check below, which reports it.
        NodeBase* scores = plots != nullptr ? plots->GetSubNode(NodeBase::NT_NodePLSScores, false) : nullptr;
        // The order of the tests matters: the plot window is created only for a score node that
        // was found.
        if (scores != nullptr && window->createMdiChild(scores, false) != nullptr && pls != nullptr) {
            Shot::settle(500);
            if (window->projectTreeModel()->pickedNode() != scores) {
                std::printf("the project tree does not follow the score plot in front\n");
                ++failures;
            }
            // Set before the trigger, so that the responder only takes the picture this time and
            // runs no second model.
            plotInFront = true;
            pls->trigger();
        } else {
            std::printf("no score plot of the PLS model in front\n");
            ++failures;
        }
        // Cleared before return, since the responder holds references to this function's locals.
        Prompt::setResponder({});
        return failures == 0;
    });
}
