// Opens the batch run dialog on a made-up run with a trace, pauses it half
// way and saves a picture of the dialog. Entry "run-dialog" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "batch/NodeBatchTreatment.h"
#include "core/Msg.h"
#include "core/VeltraneDllLanguage.h"
#include "matrix/NodeMatrix.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

#include <armadillo>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// Three error curves that settle as the steps go on.
class DemoBatch : public NodeBatchTreatment
{
public:
    // The trace gets its full 200 by 3 size here and is never resized, so its address stays good
    // for the whole run. Rows of steps not yet reached hold zeros.
    DemoBatch() : NodeBatchTreatment(QStringLiteral("demo")), m_trace(steps, 3, arma::fill::zeros) {}

    // Ignores the matrices it is given and leaves the output pointer untouched. Returns 0 after
    // all steps, or the first non-zero code from the pause check or the step report, which ends
    // the run early.
    int Apply2Matrix(NodeBase*&, NodeMatrix*, bool, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                     const QStringList&, const VLT_VeltraneDLL_Control_Data& control) override
    {
        emit reportMsg(QSharedPointer<Msg>::create(QStringLiteral("Start Batch Processing.")));
        VLT_VeltraneDLL_CallBackFun_Data record;
        // The record keeps a pointer, not a copy: each row written below is seen through it
        // without setting it again.
        record.matrices["Trace"] = &m_trace;
        // Steps count from 1 and rows from 0, so step s fills row s - 1. At step 15 the first
        // curve stands at 1 + 4/e, about 2.47, on its way down to 1.
        for (int s = 1; s <= steps; ++s) {
            const double t = s;
            m_trace(s - 1, 0) = 1.0 + 4.0 * std::exp(-t / 15.0);
            m_trace(s - 1, 1) = 1.4 + 3.0 * std::exp(-t / 25.0) + 0.1 * std::sin(t / 3.0);
            m_trace(s - 1, 2) = 0.8 + 2.0 * std::exp(-t / 40.0);
            // Called after the step's row is written, so the record already holds it. The report
            // follows only if this check gives 0, so a cancelled step is not reported as well.
            int r = VLT::Gfun::CheckCancleOrPause(s, steps, "PLS cross validation", false, record, control,
                                                  &NodeBase::CallBackFun, this);
            if (r == 0)
                r = VLT::Gfun::ReportStepMsg(s, steps, "PLS cross validation", false, record, control,
                                             &NodeBase::CallBackFun, this);
            if (r != 0)
                return r;
        }
        return 0;
    }

    static constexpr int steps = 200;

private:
    arma::mat m_trace;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);

    // The virtual display has no fonts for the other language.
    VLT::VeltraneDllLanguage::Instance()->setLanguage(VLT::VeltraneDllLanguage::English);
    DemoBatch batch;
    NodeMatrix x(QStringLiteral("X"));
    // Stays null in this run, since DemoBatch sets no output; deleting a null pointer at the end
    // does nothing.
    NodeBase* output = nullptr;
    // Doubles as the exit status: it stays 1 unless the picture is taken and saved, so a run that
    // ends without showing the pause counts as a failure.
    int saved = 1;
    {
        // The inner block destroys the dialog before the output is deleted and while the batch and
        // the matrix it was given still exist.
        BatchTreatmentDlg dialog(&batch, output, &x, false, nullptr, nullptr, nullptr, nullptr, QStringList(), true,
                                 true, true);
        dialog.show();
        // These names must match the object names of the dialog's widgets, as findChild returns
        // null for a name it does not find.
        auto* pause = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonPause"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonCancel"));
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listViewMsg"));

        // Only armed here; it fires once exec() below runs the event loop.
        QTimer::singleShot(900, pause, &QPushButton::click);
        // Once the pause shows in the list, take the picture and end the run.
        const QString paused = QString::fromStdString(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)"));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const QStringList rows = static_cast<QStringListModel*>(list->model())->stringList();
            if (rows.isEmpty() || !rows.last().endsWith(paused))
                return;
            // Stopped before the delayed shot is set, or the next ticks, 50 ms apart, would find
            // the same last row and queue more pictures and cancels.
            poll.stop();
            QTimer::singleShot(300, [&] {
                saved = Shot::save(dialog, paths.out(QStringLiteral("run-dialog.png"))) ? 0 : 1;
                // Cancels only after saving, so that the picture shows the paused run.
                cancel->click();
            });
        });
        poll.start(50);
        dialog.exec();
    }
    delete output;
    return saved;
}
