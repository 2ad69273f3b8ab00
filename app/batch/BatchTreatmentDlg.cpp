/*
 * Runs a treatment batch over a matrix, with up to four companion matrices, on a second thread
 * behind a progress window. The worker picks the batch's entry, passes it the caller's output
 * pointer and signals a code, which the dialog turns into its result, an optional explanation and
 * its own end. The batch's messages reach the dialog by signal, and a text kept from them may
 * become that explanation. Matrix ownership has to be settled before the start, since the worker
 * updates it during the run; runTakingOver() keeps that order in one blocking call.
 */
#include "BatchTreatmentDlg.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeBase.h"
#include "core/NodeType.h"
#include "widgets/Prompt.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>

#include <qwt_plot.h>

#include <exception>
#include <new>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeBatchTreatment;
using VLT::Interfaces::NodeMatrix;

// ---------------------------------------------------------------- worker

BatchTreatmentWorker::BatchTreatmentWorker(NodeBatchTreatment* batch, NodeBase*& output, NodeMatrix* x,
                                           bool keepIntermediates, NodeMatrix* second, NodeMatrix* third,
                                           NodeMatrix* validation, NodeMatrix* prediction,
                                           const QStringList& yNames)
    : m_batch(batch),
      m_output(output),
      m_x(x),
      m_keepIntermediates(keepIntermediates),
      m_second(second),
      m_third(third),
      m_validation(validation),
      m_prediction(prediction),
      m_yNames(yNames)
{
}

BatchTreatmentWorker::~BatchTreatmentWorker()
{
    qDebug().noquote() << "~BatchTreatmentWorker(); result = " + QString::number(m_result);
}

// True just for a batch whose single child is one of the listed kinds. An empty batch, a null
// child or a transfer next to a second step gives false and goes through Apply2Matrix. The answer
// also decides who owns the matrices afterwards, so a new kind meant for ModelTransfer has to be
// listed here.
bool BatchTreatmentWorker::runsModelTransfer(const NodeBatchTreatment& batch)
{
    const QList<NodeBase*>& children = batch.GetChildren();
    if (children.size() != 1 || !children.first())
        return false;
    switch (children.first()->GetNodeType()) {
    case NodeBase::NT_NodeCommandModelTransfer_PDS:
    case NodeBase::NT_NodeCommandModelTransfer_CCA:
    case NodeBase::NT_NodeCommandModelTransfer_SB:
    case NodeBase::NT_NodeCommandModelTransfer_Chen:
    case NodeBase::NT_NodeCommandModelUpdate_TR:
        return true;
    default:
        return false;
    }
}

void BatchTreatmentWorker::doWork()
{
    if (m_handed)
        m_handed->receive();
    m_result = -1;
    try {
        if (m_batch && m_x) {
            if (runsModelTransfer(*m_batch)) {
                // The transfer leaves the matrices with the caller.
                m_result = m_batch->ModelTransfer(m_output, m_x, m_keepIntermediates, m_second, m_third,
                                                  m_validation, m_prediction, m_yNames, m_control);
            } else {
                // Marked before the call, not after it: if Apply2Matrix throws halfway, the
                // matrices already count as handed over. The transfer branch does not mark them,
                // so what takeOverInputs() gave the dialog stays with it.
                if (m_handed)
                    m_handed->markTaken();
                m_result = m_batch->Apply2Matrix(m_output, m_x, m_keepIntermediates, m_second, m_third,
                                                 m_validation, m_prediction, m_yNames, m_control);
            }
        }
    } catch (const std::bad_alloc&) {
        m_result = -4;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("VLT >>> exception in %1():  %2")
                                  .arg(QStringLiteral("BatchTreatmentWorker::doWork"), QString::fromLocal8Bit(e.what()));
        m_result = -1;
    } catch (...) {
        // Qt does not support exceptions passing through its event loop, so none may leave this
        // slot.
        m_result = -1;
    }
    emit resultReady(m_result);
}

void BatchTreatmentWorker::onCancel()
{
    m_control.stop = true;
}

void BatchTreatmentWorker::onPause()
{
    m_control.pause = true;
}

void BatchTreatmentWorker::onContinue()
{
    m_control.pause = false;
}

// ---------------------------------------------------------------- dialog

BatchTreatmentDlg::BatchTreatmentDlg(NodeBatchTreatment* batch, NodeBase*& output, NodeMatrix* x,
                                     bool keepIntermediates, NodeMatrix* second, NodeMatrix* third,
                                     NodeMatrix* validation, NodeMatrix* prediction, const QStringList& yNames,
                                     bool showTrace, bool showStart, bool startNow, QWidget* parent)
    : QDialog(parent),
      m_batch(batch),
      m_output(output),
      m_x(x),
      m_keepIntermediates(keepIntermediates),
      m_second(second),
      m_third(third),
      m_validation(validation),
      m_prediction(prediction),
      m_yNames(yNames),
      m_showTrace(showTrace),
      m_showStart(showStart)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BatchTreatmentDlg"));
    resize(600, 300);
    m_ui = RunDialogParts::build(*this);
    retranslateUi(this);

    m_ui.plot->setVisible(m_showTrace);
    m_ui.start->setVisible(m_showStart);
    // Ties the on_pushButton slots to the buttons by object name, so the widgets have to exist by
    // now. These connections are older than the worker's: on a click the dialog's slot runs first,
    // the worker's direct slot after it.
    QMetaObject::connectSlotsByName(this);

    RunDialogParts::setButtons(m_ui, true, false, false, false);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    m_traceColours = RunDialogParts::traceColours();
    m_messages = new QStringListModel(this);
    m_ui.messages->setModel(m_messages);

    if (startNow)
        on_pushButtonStart_clicked();
}

BatchTreatmentDlg::~BatchTreatmentDlg()
{
    // The order matters: wait() alone would block on an event loop that nobody has ended. It also
    // covers the worker's deletion, which happens as the thread finishes.
    m_thread.quit();
    m_thread.wait();
    // The caller was told the run failed; a node a late run left behind
    // would otherwise be lost.
    if (m_closedDuringRun && m_output && m_output != m_outputAtStart) {
        delete m_output;
        m_output = nullptr;
    }
}

void BatchTreatmentDlg::takeOverInputs()
{
    // Entries may be null: runTakingOver() has no third matrix and passes null for it.
    m_handed.own({m_x, m_second, m_third, m_validation, m_prediction});
}

// Keeps the intermediates, hides the trace and blocks until the window ends. The code it returns
// is -1 if the window was closed during the run.
int BatchTreatmentDlg::runTakingOver(NodeBatchTreatment* batch, NodeBase*& output, NodeMatrix* x,
                                     NodeMatrix* validation, NodeMatrix* prediction, const QStringList& yNames,
                                     QWidget* parent, NodeMatrix* second, bool* toldWhy)
{
    BatchTreatmentDlg run(batch, output, x, true, second, nullptr, validation, prediction, yNames, false, true, false,
                          parent);
    // Ownership comes before the start, because the worker thread uses m_handed as soon as doWork
    // begins.
    run.takeOverInputs();
    run.on_pushButtonStart_clicked();
    Prompt::exec(run);
    if (toldWhy)
        *toldWhy = run.toldWhy();
    // The code is copied before run is destroyed. Its destructor then waits for the thread and
    // deletes a late node, so output no longer changes once the caller has it back.
    return run.m_result;
}

void BatchTreatmentDlg::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(tr("Batch Running Information"));
    m_ui.start->setText(tr("Start"));
    m_ui.pause->setText(tr("Pause"));
    m_ui.cancel->setText(tr("Cancel"));
    m_ui.cont->setText(tr("Continue"));
    m_ui.label->setText(tr("Running Progress"));
}

void BatchTreatmentDlg::on_pushButtonStart_clicked()
{
    if (m_started)
        return;
    m_started = true;
    m_outputAtStart = m_output;
    // The worker is made before its thread starts (startRun).
    auto* worker = new BatchTreatmentWorker(m_batch, m_output, m_x, m_keepIntermediates, m_second, m_third,
                                            m_validation, m_prediction, m_yNames);
    worker->setHandedMatrices(&m_handed);
    worker->moveToThread(&m_thread);
    m_worker = worker;

    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater, Qt::UniqueConnection);
    connect(this, &BatchTreatmentDlg::operate, worker, &BatchTreatmentWorker::doWork, Qt::UniqueConnection);
    // Direct: the flags must change while doWork keeps the worker thread busy.
    connect(m_ui.pause, &QPushButton::clicked, worker, &BatchTreatmentWorker::onPause,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(m_ui.cont, &QPushButton::clicked, worker, &BatchTreatmentWorker::onContinue,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(m_ui.cancel, &QPushButton::clicked, worker, &BatchTreatmentWorker::onCancel,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(this, &BatchTreatmentDlg::aboutToClose, worker, &BatchTreatmentWorker::onCancel,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(worker, &BatchTreatmentWorker::resultReady, this, &BatchTreatmentDlg::handleResults,
            Qt::UniqueConnection);
    connect(worker, &BatchTreatmentWorker::resultReady, &m_thread, &QThread::quit, Qt::UniqueConnection);
    connect(worker, &BatchTreatmentWorker::progress, m_ui.progressBar, &QProgressBar::setValue,
            Qt::UniqueConnection);
    if (m_batch) {
        // Signals the batch emits on the worker thread arrive queued and in order, ahead of the
        // resultReady that follows them, so m_lastWord is filled before handleResults() reads it.
        connect(m_batch, &NodeBase::reportMsg, this, &BatchTreatmentDlg::onReportMsg);
        connect(m_batch, &NodeBase::reportMsg2, this, &BatchTreatmentDlg::onReportMsg2);
    }

    // A refused thread ends the window as a run out of memory does, once it is shown.
    if (!RunDialogParts::startRun(*this, m_thread, worker, m_ui, m_handed, [this] { handleResults(-4); })) {
        // With no worker recorded, handleResults(-4) skips the disconnects and goes on to the
        // out-of-memory text.
        m_worker = nullptr;
        return;
    }

    emit operate();
    RunDialogParts::setButtons(m_ui, false, true, false, true);
}

void BatchTreatmentDlg::on_pushButtonPause_clicked()
{
    RunDialogParts::setButtons(m_ui, false, false, true, true);
}

void BatchTreatmentDlg::on_pushButtonContinue_clicked()
{
    RunDialogParts::setButtons(m_ui, false, true, false, true);
}

// Asks for the end without closing the window: it stays with its buttons off until the run reports
// back, and handleResults() then calls done() with Rejected, whatever the code.
void BatchTreatmentDlg::on_pushButtonCancel_clicked()
{
    m_cancelRequested = true;
    RunDialogParts::setButtons(m_ui, false, false, false, false);
    RunDialogParts::appendRow(*m_messages, *m_ui.messages, tr("Canceling..."), false);
    emit aboutToClose();
}

void BatchTreatmentDlg::handleResults(int result)
{
    const bool late = m_closedDuringRun;
    m_resultArrived = true;
    // From here on the worker thread may end and delete the worker at any
    // moment, so the direct calls into it must stop now.
    if (m_worker) {
        // A null signal and a null slot drop every connection from this button to the worker,
        // while the dialog's own slots stay connected.
        disconnect(m_ui.pause, nullptr, m_worker, nullptr);
        disconnect(m_ui.cont, nullptr, m_worker, nullptr);
        disconnect(m_ui.cancel, nullptr, m_worker, nullptr);
        disconnect(this, nullptr, m_worker, nullptr);
        m_worker = nullptr;
    }
    // The caller of a closed window has already been told the run failed.
    if (!late)
        m_result = result;
    QString why;
    // The batch's refusal wins over the last words reported, and both are used just for -1; -4 and
    // -2 have fixed texts. A -1 with both empty shows no box and leaves toldWhy() false, so
    // explaining is left to the caller.
    if (result == -1 && m_batch && !m_batch->refusal().isEmpty()) {
        why = m_batch->refusal();
        m_toldWhy = !late;
    } else if (result == -1 && !m_lastWord.isEmpty()) {
        why = m_lastWord;
        m_toldWhy = !late;
    } else if (result == -4) {
        why = tr("Out of Memory!");
    } else if (result == -2) {
        why = tr("Data not Matched with the Model!");
    }
    // The caller's own failure box would say less, a second time.
    if (result == -4 || result == -2)
        m_toldWhy = !late;
    // The window ends before the box says why, and the box stands over the
    // window that started the run: nothing the run window does at its end
    // can take the box along or end it.
    done(m_cancelRequested ? QDialog::Rejected : QDialog::Accepted);
    if (!why.isEmpty())
        Prompt::warning(parentWidget(), tr("Warning!"), why, QMessageBox::Ok);
}

void BatchTreatmentDlg::onReportMsg(QSharedPointer<VLT::Interfaces::Msg> msg)
{
    if (!msg)
        return;
    RunDialogParts::appendRow(*m_messages, *m_ui.messages, msg->text, true);
}

void BatchTreatmentDlg::onReportMsg2(VLT_VeltraneDLL_CallBackFun_Data data)
{
    // A record with a total of 0 and a text is kept as the possible reason of a failure, and a
    // later one replaces it. With a total of 5 the record is passed on but its text is not kept.
    if (data.total == 0 && !data.message.empty())
        m_lastWord = QString::fromStdString(data.message);
    RunDialogParts::showRecord(data, m_ui, *m_messages, m_showTrace, m_traceColours);
}

void BatchTreatmentDlg::closeEvent(QCloseEvent* event)
{
    // Set for a run still going: handleResults() then leaves m_result as it is, and the destructor
    // deletes a node the run adds.
    if (m_started && !m_resultArrived)
        m_closedDuringRun = true;
    on_pushButtonCancel_clicked();
    // Not the base handler: it would reject() and keep the window while the run ends.
    event->accept();
}

void BatchTreatmentDlg::reject()
{
    // Stops the run as Cancel does, but leaves the buttons and the message list as they are; the
    // window ends with the result.
    m_cancelRequested = true;
    emit aboutToClose();
}
