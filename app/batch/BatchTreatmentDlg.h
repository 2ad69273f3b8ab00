#pragma once
// The modal dialog every long computation runs through: a batch runs on a
// worker thread while the dialog shows its messages, progress and trace;
// Pause, Continue and Cancel act at the run's next check.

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
class NodeMatrix;
} // namespace Interfaces
} // namespace VLT

class BatchTreatmentWorker : public QObject
{
    Q_OBJECT
public:
    BatchTreatmentWorker(VLT::Interfaces::NodeBatchTreatment* batch, VLT::Interfaces::NodeBase*& output,
                         VLT::Interfaces::NodeMatrix* x, bool keepIntermediates,
                         VLT::Interfaces::NodeMatrix* second, VLT::Interfaces::NodeMatrix* third,
                         VLT::Interfaces::NodeMatrix* validation, VLT::Interfaces::NodeMatrix* prediction,
                         const QStringList& yNames);
    ~BatchTreatmentWorker() override;

    // Whether a batch is run by its transfer entry: its only child is a
    // transfer or model-update command.
    static bool runsModelTransfer(const VLT::Interfaces::NodeBatchTreatment& batch);
    // Told right before the run's entry takes the matrices over.
    void setHandedMatrices(RunDialogParts::HandedMatrices* handed) { m_handed = handed; }

signals:
    void reportMsg(VLT::Interfaces::Msg msg);
    void reportMsg2(VLT_VeltraneDLL_CallBackFun_Data data);
    void resultReady(int result);
    void progress(int value);

public slots:
    void doWork();
    void onCancel();
    void onPause();
    void onContinue();

private:
    VLT::Interfaces::NodeBatchTreatment* m_batch;
    VLT::Interfaces::NodeBase*& m_output;
    VLT::Interfaces::NodeMatrix* m_x;
    bool m_keepIntermediates;
    VLT::Interfaces::NodeMatrix* m_second;
    VLT::Interfaces::NodeMatrix* m_third;
    VLT::Interfaces::NodeMatrix* m_validation;
    VLT::Interfaces::NodeMatrix* m_prediction;
    QStringList m_yNames;
    int m_result = -1;
    VLT_VeltraneDLL_Control_Data m_control;
    RunDialogParts::HandedMatrices* m_handed = nullptr;
};

class BatchTreatmentDlg : public QDialog
{
    Q_OBJECT
public:
    // The dialog must be destroyed before the nodes and matrices handed to it.
    BatchTreatmentDlg(VLT::Interfaces::NodeBatchTreatment* batch, VLT::Interfaces::NodeBase*& output,
                      VLT::Interfaces::NodeMatrix* x, bool keepIntermediates, VLT::Interfaces::NodeMatrix* second,
                      VLT::Interfaces::NodeMatrix* third, VLT::Interfaces::NodeMatrix* validation,
                      VLT::Interfaces::NodeMatrix* prediction, const QStringList& yNames, bool showTrace,
                      bool showStart, bool startNow, QWidget* parent = nullptr);
    ~BatchTreatmentDlg() override;

    // The dialog owns the five matrices it was given until the run's entry
    // takes them over; a run that never gets them leaves them to the dialog.
    // Call it before the run starts (startNow false, then Start): starting
    // hands them to the run's thread.
    void takeOverInputs();

    // Runs batch modally on fresh matrices that the dialog takes over before
    // the run starts; returns the run's code. second is the transfer's other
    // instrument (or null). toldWhy, when given, receives toldWhy().
    static int runTakingOver(VLT::Interfaces::NodeBatchTreatment* batch, VLT::Interfaces::NodeBase*& output,
                             VLT::Interfaces::NodeMatrix* x, VLT::Interfaces::NodeMatrix* validation,
                             VLT::Interfaces::NodeMatrix* prediction, const QStringList& yNames, QWidget* parent,
                             VLT::Interfaces::NodeMatrix* second = nullptr, bool* toldWhy = nullptr);

    // 0 success, -1 failure or no result yet, -2 inputs do not fit,
    // -3 stopped, -4 out of memory.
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
    VLT::Interfaces::NodeBatchTreatment* m_batch;
    VLT::Interfaces::NodeBase*& m_output;
    VLT::Interfaces::NodeMatrix* m_x;
    bool m_keepIntermediates;
    VLT::Interfaces::NodeMatrix* m_second;
    VLT::Interfaces::NodeMatrix* m_third;
    VLT::Interfaces::NodeMatrix* m_validation;
    VLT::Interfaces::NodeMatrix* m_prediction;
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
    // The last word the run's algorithms sent of their own (a record with
    // no steps): why a failed run failed, where they said.
    QString m_lastWord;

    // Set when the window is closed while the run goes on; see the destructor.
    bool m_started = false;
    bool m_resultArrived = false;
    bool m_closedDuringRun = false;
    VLT::Interfaces::NodeBase* m_outputAtStart = nullptr;
    // Not owned: the worker deletes itself when the thread ends.
    BatchTreatmentWorker* m_worker = nullptr;
};
