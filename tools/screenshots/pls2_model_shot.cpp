// Opens the PLS2 model dialog from the ribbon on the olive-oil data (five
// measurements, six sensory scores as y), ticks three y with the y menu open,
// runs the model and opens its score window. Entry "pls2-model" of
// scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "dialogs/ModelDialogs.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Olive-oil matrix that fills in its own X and Y parts: one X row numbering the measurements, and
// the scores as named Y columns. The titles are fixed, so y must have six columns in this order;
// oilProject() checks that first.
class OliveOil : public NodeMatrix
{
public:
    OliveOil(const arma::mat& x, const arma::mat& y) : NodeMatrix(QStringLiteral("Olive oil"), x, true, true)
    {
        // For five measurements this is the row 1 2 3 4 5.
        X = arma::regspace<arma::rowvec>(1, double(x.n_cols));
        X_Titles = {QStringLiteral("Measurement")};
        Y = y;
        Y_Titles = {"yellow", "green", "brown", "glossy", "transp", "syrup"};
    }
};

// Returns null if either table cannot be read, if y does not have the six columns the titles call
// for, or if x and y differ in their number of samples.
std::unique_ptr<NodeBase> oilProject(const Shot::Paths& paths)
{
    arma::mat x, y;
    if (!x.load(paths.data(QStringLiteral("pls2/oliveoil_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pls2/oliveoil_Y.txt")).toStdString(), arma::raw_ascii)
        || y.n_cols != 6 || y.n_rows != x.n_rows)
        return nullptr;
    return Shot::project(QStringLiteral("PLS2 demo"), new OliveOil(x, y));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // The project is a temporary that is destroyed at the end of this statement, so it is there
    // just for the duration of the call.
    const auto window = Shot::mainWindow(1000, paths.out(QStringLiteral("pls2-model.vlt")), oilProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool ok = true;
        // Answers the dialogs that open while the model is made: first the model dialog, then the
        // progress dialog of the run. Another dialog is rejected and makes the result false, so it
        // cannot leave the program waiting for a user.
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (auto* pls2 = qobject_cast<ModelDlg_PLS2*>(&dialog)) {
                dialog.show();
                // The top item of the tree must be current before the add button is clicked, as
                // the button works on the current item.
                pls2->setCurrentTreeIndex(window->projectTreeModel()->index(0, 0));
                pls2->clickAddButton();
                // Triggers the entries other than these three names; of the six scores that means
                // yellow, green and brown.
                for (QAction* action : pls2->yButton()->menu()->actions())
                    if (action->text() != QStringLiteral("glossy") && action->text() != QStringLiteral("syrup")
                        && action->text() != QStringLiteral("transp"))
                        action->trigger();
                QMenu* menu = pls2->yButton()->menu();
                menu->popup(pls2->yButton()->mapToGlobal(QPoint(0, pls2->yButton()->height())));
                Shot::settle(600);
                // The menu hangs out of the dialog as a window of its own, so the picture is cut
                // from the screen: the rectangle around both, with a margin of 8 pixels.
                const QRect area = dialog.frameGeometry().united(menu->geometry()).adjusted(-8, -8, 8, 8);
                const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                ok &= Shot::save(screen.copy(area), paths.out(QStringLiteral("pls2-dialog.png")));
                menu->hide();
                dialog.hide();
                // The slot is called directly, after the dialog has been hidden, and sets the
                // result returned on the next line.
                pls2->on_pushButton_OK_clicked();
                return pls2->result();
            }
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
                QElapsedTimer timer;
                timer.start();
                // m_result stays at -1 until the run ends. Events are handled in slices of up to
                // 50 ms so that the run can report back, and the wait is given up after 60
                // seconds.
                while (run->m_result == -1 && timer.elapsed() < 60000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                return run->result();
            }
            std::printf("unexpected dialog %s\n", dialog.metaObject()->className());
            ok = false;
            return int(QDialog::Rejected);
        });
        window->test_Model_PLS2();
        // The responder refers to the local ok, so it is removed before the lambda returns.
        Prompt::setResponder({});
        ok &= GasolineShot::open(*window, NodeBase::NT_NodePLSScores) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("pls2-scores.png")));
        return ok;
    });
}
