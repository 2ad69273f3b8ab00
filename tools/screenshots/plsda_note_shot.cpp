// Opens the PLS-DA model dialog from the ribbon on the mayonnaise spectra (six
// oil types coded 1 to 6 in the y column "Oil"): the dialog notes before the
// run that PLS-DA splits the six codes into two groups and names PLS2-DA. The
// model is then run and chosen in the project tree, whose information shows
// the same note. Last, the dialog on a continuous y (a fat content made up
// from the spectra), whose note says it holds no class codes. Entry
// "plsda-note" of scripts/screenshot.sh.
#include "MayoShot.h"
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelDialogs.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "models/NodeModelPLSDA.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// The mayonnaise spectra with a made-up continuous fat content as y.
class FatContent : public MayoShot::Mayonnaise
{
public:
    FatContent(const arma::mat& x, const arma::vec& fat) : Mayonnaise(x, fat)
    {
        Y_Titles = {QStringLiteral("Fat content")};
    }
};

// The continuous y's dialog saved as name; false when the note is missing.
bool continuousNote(const Shot::Paths& paths, const QString& name)
{
    arma::mat x;
    arma::vec oil;
    if (!MayoShot::load(paths, x, oil))
        return false;
    const arma::vec fat = arma::round(2000.0 * arma::mean(x, 1) + 10.0 * oil) / 100.0;
    NodeProject root(QStringLiteral("Fat"));
    root.PushBackChildNode(new FatContent(x, fat));
    ProjectTreeModel tree(&root);
    ModelDlg_PLSDA dialog(&tree, &root);
    dialog.show();
    dialog.setCurrentTreeIndex(tree.index(0, 0));
    dialog.clickAddButton();
    Shot::settle(600);
    if (!dialog.classNote()->isVisible() || !dialog.classNote()->text().contains(QStringLiteral("continuous"))) {
        std::printf("no continuous-y note in the PLS-DA dialog\n");
        return false;
    }
    return Shot::save(dialog, paths.out(name));
}

std::unique_ptr<NodeBase> mayoProject(const Shot::Paths& paths)
{
    arma::mat x;
    arma::vec oil;
    if (!MayoShot::load(paths, x, oil))
        return nullptr;
    return Shot::project(QStringLiteral("PLS-DA demo"), new MayoShot::Mayonnaise(x, oil));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(900, paths.out(QStringLiteral("plsda-note.vlt")), mayoProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool ok = true;
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (auto* da = qobject_cast<ModelDlg_PLSDA*>(&dialog)) {
                dialog.show();
                da->setCurrentTreeIndex(window->projectTreeModel()->index(0, 0));
                da->clickAddButton();
                da->spinBox_MaxPC->setValue(6);
                Shot::settle(600);
                if (!da->classNote()->isVisible()) {
                    std::printf("no class note in the PLS-DA dialog\n");
                    ok = false;
                }
                ok &= Shot::save(dialog, paths.out(QStringLiteral("plsda-note-dialog.png")));
                dialog.hide();
                da->on_pushButton_OK_clicked();
                return da->result();
            }
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
                QElapsedTimer timer;
                timer.start();
                while (run->m_result == -1 && timer.elapsed() < 120000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                return run->result();
            }
            std::printf("unexpected dialog %s\n", dialog.metaObject()->className());
            ok = false;
            return int(QDialog::Rejected);
        });
        window->test_Model_PLSDA();
        Prompt::setResponder({});
        NodeProject* project = window->getProject();
        auto* model = project ? qobject_cast<NodeModelPLSDA*>(project->GetChildren().last()) : nullptr;
        if (!model) {
            std::printf("no PLS-DA model after the run\n");
            return false;
        }
        ProjectTreePan* pan = window->projectTreePan();
        pan->m_treeView->setCurrentIndex(window->projectTreeModel()->index(project->GetChildren().indexOf(model), 0));
        pan->m_tabs->setCurrentWidget(pan->m_infoEdit);
        // The note closes the information.
        pan->m_infoEdit->moveCursor(QTextCursor::End);
        pan->m_infoEdit->ensureCursorVisible();
        Shot::settle(600);
        if (!pan->m_infoEdit->toPlainText().contains(QStringLiteral("PLS2-DA"))) {
            std::printf("no class note in the model's information\n");
            ok = false;
        }
        ok &= Shot::save(*window, paths.out(QStringLiteral("plsda-note-information.png")));
        ok &= continuousNote(paths, QStringLiteral("plsda-note-continuous.png"));
        return ok;
    });
}
