/*
 * Applies an existing model to new samples on a second thread while a window shows progress and
 * messages. Starting creates the worker, moves it to the dialog's thread object and wakes it with
 * a queued signal; the result code comes back the same way and ends the window. Pause, Continue,
 * Cancel and closing are direct calls that set flags in the worker's control data. Worker and
 * dialog share a reference to the caller's output pointer, so that variable has to outlive both.
 */
#include "BatchTreatment4NewSampleDlg.h"

#include "batch/NodeBatchTreatment.h"
#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/NodeBase.h"
#include "models/NodeModel.h"
#include "widgets/Prompt.h"
#include "transfer/NodeModelTransfer.h"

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
using VLT::Interfaces::NodeBatchTreatment4NewSample;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeModel;
using VLT::Interfaces::NodeModelTransfer;

// ---------------------------------------------------------------- worker

Batchtreatmentworker4NewSample::Batchtreatmentworker4NewSample(NodeBatchTreatment4NewSample* runner,
                                                               NodeBatchTreatment* batch, NodeModel* model,
                                                               NodeBase*& output, NodeMatrix* x,
                                                               bool keepIntermediates, const QStringList& yNames)
    : m_runner(runner),
      m_batch(batch),
      m_model(model),
      m_output(output),
      m_x(x),
      m_keepIntermediates(keepIntermediates),
      m_yNames(yNames)
{
}

Batchtreatmentworker4NewSample::~Batchtreatmentworker4NewSample()
{
    qDebug().noquote() << "~batchtreatmentworker4NewSample(); result = " + QString::number(m_result);
}

// Runs on the worker thread and keeps its event loop busy until the runner returns, so a queued
// call to this object would wait for the whole run. A code is emitted after exceptions too,
// because the dialog needs it to finish.
void Batchtreatmentworker4NewSample::doWork()
{
    if (m_handed)
        m_handed->receive();
    // Stays -1 when one of the four pointers is null: a null m_model, for example, skips both
    // entries and reports -1.
    m_result = -1;
    try {
        if (m_runner && m_batch && m_model && m_x) {
            // Both entries take the matrix over.
            if (m_handed)
                m_handed->markTaken();
            // The cast gives null for a model that is no transfer model, which then goes to
            // Apply2Matrix.
            if (auto* transfer = qobject_cast<NodeModelTransfer*>(m_model))
                m_result = m_runner->ModelTransfer(transfer, m_batch, m_output, m_x, m_keepIntermediates, m_yNames,
                                                   m_control);
            else
                m_result = m_runner->Apply2Matrix(m_model, m_batch, m_output, m_x, m_keepIntermediates, m_yNames,
                                                  m_control);
        }
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand first; behind the
        // next one a memory failure would come out as -1 and the window would not name it.
        m_result = -4;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("VLT >>> exception in %1():  %2")
                                  .arg(QStringLiteral("Batchtreatmentworker4NewSample::doWork"),
                                       QString::fromLocal8Bit(e.what()));
        m_result = -1;
    } catch (...) {
        m_result = -1;
    }
    emit resultReady(m_result);
}

void Batchtreatmentworker4NewSample::onCancel()
{
    // Runs on the thread that sends the signal, beside doWork. The pause flag is left alone, so
    // cancelling a paused run has both flags set.
    m_control.stop = true;
}

void Batchtreatmentworker4NewSample::onPause()
{
    m_control.pause = true;
}

void Batchtreatmentworker4NewSample::onContinue()
{
    m_control.pause = false;
}

// ---------------------------------------------------------------- dialog

BatchTreatment4NewSampleDlg::BatchTreatment4NewSampleDlg(NodeBatchTreatment4NewSample* runner, NodeModel* model,
                                                         NodeBatchTreatment* batch, NodeBase*& output,
                                                         NodeMatrix* x, bool keepIntermediates,
                                                         const QStringList& yNames, bool showTrace, bool showStart,
                                                         bool startNow, QWidget* parent)
    : QDialog(parent),
      m_runner(runner),
      m_batch(batch),
      m_model(model),
      m_output(output),
      m_x(x),
      m_keepIntermediates(keepIntermediates),
      m_yNames(yNames),
      m_showTrace(showTrace),
      m_showStart(showStart)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BatchTreatment4NewSampleDlg"));
    resize(710, 552);
    m_ui = RunDialogParts::build(*this);
    retranslateUi(this);

    m_ui.plot->setVisible(m_showTrace);
    m_ui.start->setVisible(m_showStart);
    QMetaObject::connectSlotsByName(this);

    // The switches stand for Start, Pause, Continue and Cancel: before a run only Start is on, a
    // running one has Pause and Cancel, a paused one Continue and Cancel.
    RunDialogParts::setButtons(m_ui, true, false, false, false);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    m_traceColours = RunDialogParts::traceColours();
    m_messages = new QStringListModel(this);
    m_ui.messages->setModel(m_messages);

    if (startNow)
        on_pushButtonStart_clicked();
}

BatchTreatment4NewSampleDlg::~BatchTreatment4NewSampleDlg()
{
    // quit() takes effect once doWork has returned, and wait() blocks until then. Without the wait
    // a running QThread would be destroyed while the worker still uses m_handed and the caller's
    // output pointer.
    m_thread.quit();
    m_thread.wait();
    // The caller was told the run failed; a node a late run left behind
    // would otherwise be lost.
    if (m_closedDuringRun && m_output && m_output != m_outputAtStart) {
        // Example: the pointer was null at the start and the late run set it to a new node, so
        // that node is deleted and the pointer cleared. If it still holds the node the caller had
        // there before, it equals m_outputAtStart and is left alone.
        delete m_output;
        m_output = nullptr;
    }
}

void BatchTreatment4NewSampleDlg::takeOverInputs()
{
    m_handed.own({m_x});
}

void BatchTreatment4NewSampleDlg::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(tr("New Samples Prediction"));
    m_ui.start->setText(tr("Start"));
    m_ui.pause->setText(tr("Pause"));
    m_ui.cancel->setText(tr("Cancel"));
    m_ui.cont->setText(tr("Continue"));
    m_ui.label->setText(tr("Running Progress"));
}

void BatchTreatment4NewSampleDlg::on_pushButtonStart_clicked()
{
    // m_started is never cleared, so a second click or call does nothing and the dialog keeps a
    // single worker.
    if (m_started)
        return;
    m_started = true;
    m_outputAtStart = m_output;
    // The worker is made before its thread starts (startRun).
    auto* worker
        = new Batchtreatmentworker4NewSample(m_runner, m_batch, m_model, m_output, m_x, m_keepIntermediates, m_yNames);
    worker->setHandedMatrices(&m_handed);
    worker->moveToThread(&m_thread);
    m_worker = worker;

    using Worker = Batchtreatmentworker4NewSample;
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater, Qt::UniqueConnection);
    // The worker now belongs to another thread, so this connection queues the call and doWork runs
    // there instead of blocking the window.
    connect(this, &BatchTreatment4NewSampleDlg::operate, worker, &Worker::doWork, Qt::UniqueConnection);
    // Direct: the flags must change while doWork keeps the worker thread busy.
    const auto direct = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(m_ui.pause, &QPushButton::clicked, worker, &Worker::onPause, direct);
    connect(m_ui.cont, &QPushButton::clicked, worker, &Worker::onContinue, direct);
    connect(m_ui.cancel, &QPushButton::clicked, worker, &Worker::onCancel, direct);
    connect(this, &BatchTreatment4NewSampleDlg::aboutToClose, worker, &Worker::onCancel, direct);
    // Queued back to the dialog's thread. The thread object lives there too, so the quit connected
    // next is delivered after this call has begun.
    connect(worker, &Worker::resultReady, this, &BatchTreatment4NewSampleDlg::handleResults, Qt::UniqueConnection);
    connect(worker, &Worker::resultReady, &m_thread, &QThread::quit, Qt::UniqueConnection);
    connect(worker, &Worker::progress, m_ui.progressBar, &QProgressBar::setValue, Qt::UniqueConnection);
    // The runner sends the run's messages, its own and those of every step.
    if (m_runner) {
        connect(m_runner, &NodeBase::reportMsg, this, &BatchTreatment4NewSampleDlg::onReportMsg);
        connect(m_runner, &NodeBase::reportMsg2, this, &BatchTreatment4NewSampleDlg::onReportMsg2);
    }

    // A refused thread ends the window as a run out of memory does, once it is shown.
    if (!RunDialogParts::startRun(*this, m_thread, worker, m_ui, m_handed, [this] { handleResults(-4); })) {
        m_worker = nullptr;
        return;
    }

    emit operate();
    RunDialogParts::setButtons(m_ui, false, true, false, true);
}

void BatchTreatment4NewSampleDlg::on_pushButtonPause_clicked()
{
    RunDialogParts::setButtons(m_ui, false, false, true, true);
}

void BatchTreatment4NewSampleDlg::on_pushButtonContinue_clicked()
{
    RunDialogParts::setButtons(m_ui, false, true, false, true);
}

void BatchTreatment4NewSampleDlg::on_pushButtonCancel_clicked()
{
    m_cancelRequested = true;
    emit aboutToClose();
}

void BatchTreatment4NewSampleDlg::handleResults(int result)
{
    const bool late = m_closedDuringRun;
    m_resultArrived = true;
    // From here on the worker thread may end and delete the worker at any
    // moment, so the direct calls into it must stop now.
    if (m_worker) {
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
    // A -1 without a refusal leaves why empty: no box appears and toldWhy() stays false, which
    // tells the caller that the reason is still unsaid.
    if (result == -1 && m_runner && !m_runner->refusal().isEmpty()) {
        why = m_runner->refusal();
        m_toldWhy = !late;
    } else if (result == -4) {
        why = tr("Out of Memory!");
        // The caller's own failure box would say less, a second time.
        m_toldWhy = !late;
    }
    // The window ends before the box says why, and the box stands over the
    // window that started the run: nothing the run window does at its end
    // can take the box along or end it.
    done(m_cancelRequested ? QDialog::Rejected : QDialog::Accepted);
    if (!why.isEmpty())
        Prompt::warning(parentWidget(), tr("Warning!"), why, QMessageBox::Ok);
}

void BatchTreatment4NewSampleDlg::onReportMsg(QSharedPointer<VLT::Interfaces::Msg> msg)
{
    if (!msg)
        return;
    RunDialogParts::appendRow(*m_messages, *m_ui.messages, msg->text, true);
}

void BatchTreatment4NewSampleDlg::onReportMsg2(VLT_VeltraneDLL_CallBackFun_Data data)
{
    // Drops a record with the same step number as the one before it: steps 1, 1, 2 show two
    // records, while 1, 2, 1 show three.
    if (data.current == m_lastStep)
        return;
    m_lastStep = data.current;
    RunDialogParts::showRecord(data, m_ui, *m_messages, m_showTrace, m_traceColours);
}

void BatchTreatment4NewSampleDlg::closeEvent(QCloseEvent* event)
{
    // Closing before the start or after the result does not count as an interruption, so the
    // destructor then leaves the output node to the caller.
    if (m_started && !m_resultArrived)
        m_closedDuringRun = true;
    m_cancelRequested = true;
    emit aboutToClose();
    // Not the base handler: it would reject() and keep the window while the run ends.
    event->accept();
}

void BatchTreatment4NewSampleDlg::reject()
{
    // Escape comes here. The base reject() is not called, so the window stays up until the stopped
    // run reports its result.
    m_cancelRequested = true;
    emit aboutToClose();
}
