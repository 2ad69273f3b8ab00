#pragma once
// Run dialog of predicting or validating new samples with an existing model:
// the runner applies the model's pretreatment batch and the model on a worker
// thread, with the controls and display of the batch run dialog.

#include "RunDialogParts.h"
#include "core/Msg.h"
#include "core/Progress.h"

#include <QDialog>
#include <QSharedPointer>
#include <QStringList>
#include <QThread>

#include <vector>

class QStringListModel;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeBatchTreatment;
class NodeBatchTreatment4NewSample;
class NodeMatrix;
class NodeModel;
} // namespace Interfaces
} // namespace VLT

class Batchtreatmentworker4NewSample : public QObject
{
    Q_OBJECT
public:
    Batchtreatmentworker4NewSample(VLT::Interfaces::NodeBatchTreatment4NewSample* runner,
                                   VLT::Interfaces::NodeBatchTreatment* batch, VLT::Interfaces::NodeModel* model,
                                   VLT::Interfaces::NodeBase*& output, VLT::Interfaces::NodeMatrix* x,
                                   bool keepIntermediates, const QStringList& yNames);
    ~Batchtreatmentworker4NewSample() override;

    // Told right before the run's entry takes the matrix over.
    void setHandedMatrices(RunDialogParts::HandedMatrices* handed) { m_handed = handed; }

signals:
    void reportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);
    void reportMsg2(VLT_VeltraneDLL_CallBackFun_Data data);
    void resultReady(int result);
    void progress(int value);

public slots:
    void doWork();
    void onCancel();
    void onPause();
    void onContinue();

private:
    VLT::Interfaces::NodeBatchTreatment4NewSample* m_runner;
    VLT::Interfaces::NodeBatchTreatment* m_batch;
    VLT::Interfaces::NodeModel* m_model;
    VLT::Interfaces::NodeBase*& m_output;
    VLT::Interfaces::NodeMatrix* m_x;
    bool m_keepIntermediates;
    QStringList m_yNames;
    int m_result = -1;
    VLT_VeltraneDLL_Control_Data m_control;
    RunDialogParts::HandedMatrices* m_handed = nullptr;
};

class BatchTreatment4NewSampleDlg : public QDialog
{
    Q_OBJECT
public:
    // The dialog must be destroyed before the nodes and the matrix handed to it.
    BatchTreatment4NewSampleDlg(VLT::Interfaces::NodeBatchTreatment4NewSample* runner,
                                VLT::Interfaces::NodeModel* model, VLT::Interfaces::NodeBatchTreatment* batch,
                                VLT::Interfaces::NodeBase*& output, VLT::Interfaces::NodeMatrix* x,
                                bool keepIntermediates, const QStringList& yNames, bool showTrace, bool showStart,
                                bool startNow, QWidget* parent = nullptr);
    ~BatchTreatment4NewSampleDlg() override;

    // The dialog owns the matrix it was given until the run's entry takes it
    // over; a run that never gets it leaves it to the dialog. Call it before
    // the run starts (startNow false, then Start): starting hands it to the
    // run's thread.
    void takeOverInputs();

    // The codes of the batch run dialog.
    int m_result = -1;

    // Whether the window has shown why the run failed (the data's refusal,
    // out of memory, data that do not match): the caller's own failure box
    // would add nothing then.
    bool toldWhy() const { return m_toldWhy; }

signals:
    void operate();
    void aboutToClose();

public slots:
    void on_pushButtonStart_clicked();
    void on_pushButtonPause_clicked();
    void on_pushButtonContinue_clicked();
    void on_pushButtonCancel_clicked();
    void handleResults(int result);
    void onReportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);
    void onReportMsg2(VLT_VeltraneDLL_CallBackFun_Data data);
    void retranslateUi(QWidget* dialog);

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    void reject() override;

private:
    VLT::Interfaces::NodeBatchTreatment4NewSample* m_runner;
    VLT::Interfaces::NodeBatchTreatment* m_batch;
    VLT::Interfaces::NodeModel* m_model;
    VLT::Interfaces::NodeBase*& m_output;
    VLT::Interfaces::NodeMatrix* m_x;
    bool m_keepIntermediates;
    QStringList m_yNames;
    RunDialogParts::HandedMatrices m_handed;
    QThread m_thread;
    QStringListModel* m_messages = nullptr;
    RunDialogParts::Widgets m_ui;
    std::vector<QColor> m_traceColours;
    bool m_showTrace;
    bool m_showStart;
    bool m_cancelRequested = false;
    bool m_toldWhy = false;
    int m_lastStep = -1;

    // Set when the window is closed while the run goes on; see the destructor.
    bool m_started = false;
    bool m_resultArrived = false;
    bool m_closedDuringRun = false;
    VLT::Interfaces::NodeBase* m_outputAtStart = nullptr;
    // Not owned: the worker deletes itself when the thread ends.
    Batchtreatmentworker4NewSample* m_worker = nullptr;
};
