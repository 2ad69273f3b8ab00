// Opens the PLS2-DA model dialog from the ribbon on the mayonnaise spectra
// (six oil types coded 1 to 6 in the y column "Oil"), runs the model and opens
// its score window. Entry "pls2da-model" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "MayoShot.h"
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelDialogs.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include <QSpinBox>
#include <QElapsedTimer>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Returns null if the spectra or the oil codes cannot be loaded; otherwise x and oil have been
// filled by load() and go into the matrix.
std::unique_ptr<NodeBase> mayoProject(const Shot::Paths& paths)
{
    arma::mat x;
    arma::vec oil;
    if (!MayoShot::load(paths, x, oil))
        return nullptr;
    return Shot::project(QStringLiteral("PLS2-DA demo"), new MayoShot::Mayonnaise(x, oil));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // The temporary project lives until the end of this statement, long enough for the call.
    const auto window = Shot::mainWindow(1000, paths.out(QStringLiteral("pls2da-model.vlt")), mayoProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool ok = true;
        // Handles the model dialog and then the dialog of the run, and rejects others so that none
        // is left waiting for a user.
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (auto* da = qobject_cast<ModelDlg_PLS2DA*>(&dialog)) {
                dialog.show();
                // The tree's top item is made current first, because the add button acts on the
                // current item.
                da->setCurrentTreeIndex(window->projectTreeModel()->index(0, 0));
                da->clickAddButton();
                // Set before the picture and before OK, so the value 6 is both visible in the
                // picture and used by the run.
                da->spinBox_MaxPC->setValue(6);
                Shot::settle(600);
                ok &= Shot::save(dialog, paths.out(QStringLiteral("pls2da-dialog.png")));
                dialog.hide();
                da->on_pushButton_OK_clicked();
                return da->result();
            }
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
                QElapsedTimer timer;
                timer.start();
                // Keeps handling events while m_result is still -1, so that the run can finish,
                // for at most 120 seconds.
                while (run->m_result == -1 && timer.elapsed() < 120000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                return run->result();
            }
            std::printf("unexpected dialog %s\n", dialog.metaObject()->className());
            ok = false;
            return int(QDialog::Rejected);
        });
        window->test_Model_PLS2DA();
        // Removed once the model has been made, since the lambda refers to the local ok.
        Prompt::setResponder({});
        // A null result marks the run as failed, but the window is still saved, which shows how
        // far it came.
        ok &= GasolineShot::open(*window, NodeBase::NT_NodePLSDAScores) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("pls2da-scores.png")));
        return ok;
    });
}
