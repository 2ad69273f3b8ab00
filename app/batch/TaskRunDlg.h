#pragma once
// Runs one long task (reading a large file) on a worker thread while the
// calling thread goes on answering events. Once the task lasts longer than a
// moment, a small modal window shows its progress records and offers Cancel,
// which sets the task's stop flag; the task ends at its next check.

#include "core/Progress.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TaskRunDlg : public QDialog
{
    Q_OBJECT
public:
    // Reports through callback(user, record) with records it owns (they cross
    // to the window by value) and looks at control.stop; returns its result.
    using Task = std::function<int(const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                   void* user)>;

    // The task's result once it has ended: -3 when it stopped on Cancel as
    // tasks do, -4 when it ran out of memory or no thread could be started
    // for it, -1 when it threw anything else.
    static int run(const QString& title, const Task& task, QWidget* parent = nullptr);

    // How long a task runs before the window shows itself; 250 ms.
    static void setShowDelay(int milliseconds);

    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void recordArrived(VLT_VeltraneDLL_CallBackFun_Data data);
    void taskEnded(int result);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TaskRunDlg(const QString& title, QWidget* parent);
    static void relay(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data);
    void showRecord(const VLT_VeltraneDLL_CallBackFun_Data& data);
    void cancel();

    VLT_VeltraneDLL_Control_Data m_control;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};
