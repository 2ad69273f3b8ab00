#include "batch/TaskRunDlg.h"

// The progress record's meta-type, declared once for every library.
#include "core/NodeBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace {

std::atomic<int> gShowDelay{250};

} // namespace

TaskRunDlg::TaskRunDlg(const QString& title, QWidget* parent) : QDialog(parent)
{
    qRegisterMetaType<VLT_VeltraneDLL_CallBackFun_Data>("VLT_VeltraneDLL_CallBackFun_Data");
    setObjectName(QStringLiteral("TaskRunDlg"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    m_label = new QLabel(title, this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setAlignment(Qt::AlignCenter);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    resize(420, 110);
    connect(m_cancel, &QPushButton::clicked, this, &TaskRunDlg::cancel);
    connect(this, &TaskRunDlg::recordArrived, this, &TaskRunDlg::showRecord);
}

void TaskRunDlg::setShowDelay(int milliseconds)
{
    gShowDelay.store(qMax(0, milliseconds));
}

void TaskRunDlg::relay(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    if (user && data)
        emit static_cast<TaskRunDlg*>(user)->recordArrived(*data);
}

void TaskRunDlg::showRecord(const VLT_VeltraneDLL_CallBackFun_Data& data)
{
    // A record without a total says the task cannot tell how far it is.
    if (data.total > 0) {
        m_bar->setRange(0, 100);
        m_bar->setValue(int(qBound<qint64>(0, qint64(data.current) * 100 / data.total, 100)));
    } else {
        m_bar->setRange(0, 0);
    }
    if (!data.message.empty() && m_cancel->isEnabled())
        m_label->setText(QString::fromStdString(data.message));
}

void TaskRunDlg::cancel()
{
    m_control.stop.store(true);
    m_cancel->setEnabled(false);
    m_label->setText(tr("Canceling..."));
}

void TaskRunDlg::reject()
{
    // The window stays until the task has ended.
    cancel();
}

void TaskRunDlg::closeEvent(QCloseEvent* event)
{
    cancel();
    event->ignore();
}

int TaskRunDlg::run(const QString& title, const Task& task, QWidget* parent)
{
    // Over the window the user sees: a dialog still being built is not shown yet.
    TaskRunDlg window(title, parent && parent->isVisible() ? parent : QApplication::activeWindow());
    QEventLoop loop;
    bool ended = false;
    int result = -1;
    connect(&window, &TaskRunDlg::taskEnded, &loop, [&](int code) {
        ended = true;
        result = code;
        loop.quit();
    });
    std::thread worker;
    try {
        worker = std::thread([&window, &task]() {
            int code = -1;
            try {
                code = task(window.m_control, &TaskRunDlg::relay, &window);
            } catch (const std::bad_alloc&) {
                code = -4;
            } catch (...) {
                code = -1;
            }
            emit window.taskEnded(code);
        });
    } catch (const std::system_error&) {
        // The system refused the thread, as it does when memory or the
        // user's processes run out: the task cannot run.
        return -4;
    }
    // Until the window shows, input waits: the caller's windows must not act
    // while the task works for them.
    QTimer::singleShot(gShowDelay.load(), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!ended) {
        window.show();
        loop.exec();
    }
    worker.join();
    window.hide();
    return result;
}
