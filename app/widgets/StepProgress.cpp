#include "StepProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// A step that ends sooner is not worth a dialog.
constexpr qint64 kShowAfterMs = 800;
// How often the shown dialog is brought up to date (and its button heard).
constexpr qint64 kUpdateEveryMs = 50;

StepProgress::Watcher& watcher()
{
    static StepProgress::Watcher installed;
    return installed;
}

} // namespace

StepProgress::StepProgress(const QString& text, int total) : m_text(text), m_total(total)
{
    m_clock.start();
}

StepProgress::~StepProgress() = default;

void StepProgress::setWatcher(Watcher w)
{
    watcher() = std::move(w);
}

void StepProgress::advance(int done)
{
    if (watcher()) {
        if (watcher()(m_text, done, m_total))
            throw Stopped();
        return;
    }
    const qint64 now = m_clock.elapsed();
    if (!m_dialog) {
        if (now < kShowAfterMs)
            return;
        m_dialog = std::make_unique<QProgressDialog>(m_text, QCoreApplication::translate("StepProgress", "Stop"), 0,
                                                     m_total, QApplication::activeWindow());
        // Nothing else may be done while the step runs; only its button is heard.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    } else if (now - m_shownAt < kUpdateEveryMs) {
        return;
    }
    m_shownAt = now;
    // A modal dialog hands the events on as it takes the value.
    m_dialog->setValue(std::min(done, m_total));
    if (m_dialog->wasCanceled())
        throw Stopped();
}
