// Fits a PCR model on the gasoline spectra, then predicts new spectra holding
// a "nan" with the Regression prediction dialog, every window run as the
// program runs it: the run window ends, and the box that says why stands over
// the prediction dialog. One second after the run window has gone, the screen
// is saved with the box still up; then the box is answered. Prints when each
// window came and went. Entry "refusal-box" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "batch/BatchTreatment4NewSampleDlg.h"
#include "commands/NodeCommandModelPCR.h"
#include "dialogs/predictBaseDlg.h"
#include "models/NodeModelPCR.h"
#include "tree/ProjectTreeModel.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <limits>

using namespace VLT::Interfaces;

namespace {

// Prints when a window is shown or hidden.
class Comings : public QObject
{
public:
    QElapsedTimer clock;
    QElapsedTimer runWindowGone;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        const bool show = event->type() == QEvent::Show;
        if (!w || !w->isWindow() || (!show && event->type() != QEvent::Hide))
            return false;
        if (!show && qobject_cast<BatchTreatment4NewSampleDlg*>(w))
            runWindowGone.start();
        std::printf("%6lld ms  %s \"%s\"\n", clock.elapsed(), show ? "shown" : "gone ", qPrintable(w->windowTitle()));
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    auto* command = new NodeCommandModelPCR();
    command->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    const auto window = Shot::mainWindow(
        900, paths.out(QStringLiteral("refusal-box.vlt")),
        GasolineShot::project(paths, std::unique_ptr<NodeBase>(command), QStringLiteral("PCR prediction demo"))
            .get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        arma::mat spectra;
        arma::vec octane;
        NodeBase* root = window->getProject();
        auto* model = root ? root->GetFirstChildOfClass<NodeModelPCR>() : nullptr;
        if (!model || !GasolineShot::load(paths, spectra, octane)) {
            std::printf("no PCR model\n");
            return false;
        }
        ProjectTreeModel* tree = window->projectTreeModel();
        tree->beginResetModel();
        auto* spoilt = new GasolineShot::Gasoline(QStringLiteral("Gasoline 51-60 read"), spectra.rows(50, 59),
                                                  arma::zeros(10));
        spoilt->setMat(3, 120, std::numeric_limits<double>::quiet_NaN());
        root->PushBackChildNode(spoilt);
        tree->endResetModel();

        regressionredicationDlg dialog(tree, root, window.get());
        dialog.show();
        dialog.move(window->geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        const auto row = [&](NodeBase* node) { return tree->index(root->GetChildren().indexOf(node), 0); };
        dialog.m_treeView->setCurrentIndex(row(spoilt));
        dialog.m_addDataBtn->click();
        dialog.m_treeView->setCurrentIndex(row(model));
        dialog.m_addModelBtn->click();
        Shot::settle(300);

        Comings comings;
        app.installEventFilter(&comings);
        comings.clock.start();
        bool saved = false;
        bool runWindowShownWithTheBox = true;
        QString text;
        // Once the box is up: a second after the run window went, the screen.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !comings.runWindowGone.isValid() || comings.runWindowGone.elapsed() < 1000)
                return;
            poll.stop();
            runWindowShownWithTheBox = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<BatchTreatment4NewSampleDlg*>(w) && w->isVisible())
                    runWindowShownWithTheBox = true;
            text = box->text();
            std::printf("%6lld ms  the box is still up, %lld ms after the run window went\n",
                        comings.clock.elapsed(), comings.runWindowGone.elapsed());
            saved = Shot::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                               paths.out(QStringLiteral("refusal-box.png")));
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(20);
        // Answers whatever is still up after ten seconds, so that the program ends.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] {
            if (auto* up = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                up->done(QDialog::Rejected);
        });
        fallback.start(10000);
        dialog.m_applyBtn->click();
        app.removeEventFilter(&comings);
        std::printf("the box said: %s\n", qPrintable(text));
        if (runWindowShownWithTheBox)
            std::printf("the run window was still shown with the box\n");
        return saved && !runWindowShownWithTheBox && !text.isEmpty();
    });
}
