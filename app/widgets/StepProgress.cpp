#include "StepProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// A wait shorter than this is not worth a dialog.
constexpr qint64 kWorthDialogMs = 1000;
// The pace of a step is not judged before it has run this long.
constexpr qint64 kJudgeAfterMs = 200;
// How often the shown dialog is brought up to date (and its button heard).
constexpr qint64 kUpdateEveryMs = 50;

StepProgress::Watcher& watcher()
{
    static StepProgress::Watcher installed;
    return installed;
}

bool& dialogAtOnce()
{
    static bool atOnce = false;
    return atOnce;
}

// The wait the steps of the GUI thread now belong to.
StepProgress::Wait*& currentWait()
{
    static StepProgress::Wait* wait = nullptr;
    return wait;
}

} // namespace

StepProgress::Wait::Wait() : m_outer(currentWait())
{
    m_clock.start();
    currentWait() = this;
}

StepProgress::Wait::~Wait()
{
    currentWait() = m_outer;
    if (!m_dialog)
        return;
    m_dialog.reset();
    // The window system would give the activation back later, and with it
    // the focus to the window that had it before, ahead of what the wait
    // made: it is given back now, so that what comes next is in front.
    if (m_before)
        QApplication::setActiveWindow(m_before);
}

void StepProgress::Wait::check()
{
    if (!m_dialog)
        return;
    // Only the dialog's button is heard: it is modal.
    QCoreApplication::processEvents();
    if (m_dialog->wasCanceled())
        throw Stopped();
}

StepProgress::StepProgress(const QString& text, int total) : m_text(text), m_total(total)
{
    m_clock.start();
    if (currentWait() == nullptr)
        m_ownWait = std::make_unique<Wait>();
    m_wait = currentWait();
}

StepProgress::~StepProgress()
{
    // What follows the step in its wait is shown as the step's end; a
    // stopped dialog is left hidden (a value would show it again).
    if (m_wait->m_dialog && !m_ownWait && !m_wait->m_dialog->wasCanceled())
        m_wait->m_dialog->setValue(m_wait->m_dialog->maximum());
}

bool StepProgress::worthADialog(qint64 waited, qint64 stepRan, int done, int total)
{
    if (waited >= kWorthDialogMs)
        return true;
    if (waited < kJudgeAfterMs || done <= 0 || stepRan <= 0)
        return false;
    const double rest = double(stepRan) * double(std::max(0, total - done)) / double(done);
    return double(waited) + rest >= double(kWorthDialogMs);
}

void StepProgress::setWatcher(Watcher w)
{
    watcher() = std::move(w);
}

void StepProgress::setDialogAtOnce(bool atOnce)
{
    dialogAtOnce() = atOnce;
}

void StepProgress::advance(int done)
{
    if (watcher()) {
        if (watcher()(m_text, done, m_total))
            throw Stopped();
        return;
    }
    Wait& wait = *m_wait;
    const qint64 now = wait.m_clock.elapsed();
    if (wait.m_dialog && wait.m_dialog->wasCanceled())
        throw Stopped();
    if (!wait.m_dialog) {
        if (!dialogAtOnce() && !worthADialog(now, m_clock.elapsed(), done, m_total))
            return;
        wait.m_before = QApplication::activeWindow();
        wait.m_dialog = std::make_unique<QProgressDialog>(
            m_text, QCoreApplication::translate("StepProgress", "Stop"), 0, m_total, wait.m_before);
        // Nothing else may be done while the step runs; only its button is heard.
        wait.m_dialog->setWindowModality(Qt::ApplicationModal);
        wait.m_dialog->setMinimumDuration(0);
        wait.m_dialog->setAutoClose(false);
        wait.m_dialog->setAutoReset(false);
        wait.m_dialog->show();
        wait.m_showed = true;
    } else if (now - m_shownAt < kUpdateEveryMs) {
        return;
    } else if (wait.m_dialog->maximum() != m_total || wait.m_dialog->labelText() != m_text) {
        // A later step of the same wait.
        wait.m_dialog->setLabelText(m_text);
        wait.m_dialog->setMaximum(m_total);
    }
    m_shownAt = now;
    // A modal dialog hands the events on as it takes the value.
    wait.m_dialog->setValue(std::min(done, m_total));
    if (wait.m_dialog->wasCanceled())
        throw Stopped();
}
