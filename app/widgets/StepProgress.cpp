#include "StepProgress.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// A wait shorter than this is not worth a dialog.
constexpr qint64 kWorthDialogMs = 1000;
// The pace of a step is not judged before the wait has run this long.
constexpr qint64 kJudgeAfterMs = 200;
// How often the shown dialog is brought up to date (and its button heard).
constexpr qint64 kUpdateEveryMs = 50;
// How long a dialog just shown may take to come on the screen, drawn: the
// window system maps it in a moment, and the wait may have no check point
// left to draw it later.
constexpr qint64 kOnScreenMs = 200;
// Longer than the X platform waits for the focus to come to a window of the
// program before it takes the program's activation away.
constexpr int kRefocusMs = 600;

// How long the window manager of an X display may take to take a closed
// dialog's frame away, after which the window below is told to draw what it
// covered.
constexpr qint64 kUncoverMs = 60;

// Whether a window was told to draw a part of it that came into sight.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(QWindow* window) : m_window(window) { window->installEventFilter(this); }
    ~ExposeWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool exposed = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose)
            exposed = true;
        return false;
    }

private:
    QPointer<QWindow> m_window;
};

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

// The innermost wait the steps of the GUI thread now belong to.
StepProgress::Wait*& currentWait()
{
    static StepProgress::Wait* wait = nullptr;
    return wait;
}

} // namespace

StepProgress::Wait::Wait(QWidget* window, const QString& title)
    : m_window(window), m_title(title), m_outer(currentWait())
{
    m_clock.start();
    currentWait() = this;
    m_hadFocus = QGuiApplication::applicationState() == Qt::ApplicationActive;
    Wait& all = whole();
    if (all.m_title.isEmpty())
        all.m_title = title;
    if (!all.m_window)
        all.m_window = window;
}

StepProgress::Wait::~Wait()
{
    currentWait() = m_outer;
    if (m_outer != nullptr)
        return;
    if (m_dialog) {
        QWidget* over = m_dialog->parentWidget();
        m_dialog.reset();
        // The window system would give the activation back later, and with
        // it the focus to the window that had it before, ahead of what the
        // wait made: it is given back now, so that what comes next is in
        // front. A window manager may as well give it to no window: where the
        // program had it as the wait began, it asks for it back.
        if (over != nullptr) {
            QApplication::setActiveWindow(over);
            if (m_hadFocus) {
                over->activateWindow();
                // The X platform hands a focus that comes to a window under a
                // modal dialog on to the dialog; a dialog gone meanwhile
                // leaves the focus with the window and the program without an
                // active window once it stops waiting for the focus to come
                // (400 ms). The window is the active one again after that.
                QTimer::singleShot(kRefocusMs, over, [over] {
                    if (QApplication::activeWindow() == nullptr && QApplication::activeModalWidget() == nullptr)
                        QApplication::setActiveWindow(over);
                });
            }
        }
    }
    bringToFront();
}

StepProgress::Wait& StepProgress::Wait::whole()
{
    Wait* wait = this;
    while (wait->m_outer != nullptr)
        wait = wait->m_outer;
    return *wait;
}

const StepProgress::Wait& StepProgress::Wait::whole() const
{
    const Wait* wait = this;
    while (wait->m_outer != nullptr)
        wait = wait->m_outer;
    return *wait;
}

bool StepProgress::Wait::showed() const
{
    return whole().m_showed;
}

void StepProgress::Wait::putInFront(QWidget* window)
{
    whole().m_front = window;
}

void StepProgress::Wait::bringToFront()
{
    if (!m_front)
        return;
    // The window that has the activation next gives its focus to the widget
    // that had it last: the focus is put in the new window, even where its
    // own window is not active now, so that the window area's tab of the new
    // window stays in front when the activation comes back to it.
    for (QWidget* w = m_front->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    if (m_front->isVisible())
        m_front->setFocus(Qt::OtherFocusReason);
}

void StepProgress::Wait::drawAnew()
{
    QWidget* window = m_window ? m_window->window() : nullptr;
    if (window == nullptr)
        return;
    // On an X display without a compositor the window manager takes the
    // dialog's frame away a moment after the dialog went, and the window is
    // then told to draw the part it covered: drawn before, it would be drawn
    // beneath the frame.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window->windowHandle() != nullptr) {
        const ExposeWatch watch(window->windowHandle());
        QElapsedTimer uncovering;
        uncovering.start();
        while (!watch.exposed && uncovering.elapsed() < kUncoverMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        // Drawn as it was told, in those events.
        if (watch.exposed)
            return;
    }
    window->repaint();
}

void StepProgress::Wait::check(bool more)
{
    Wait& all = whole();
    if (!all.m_dialog) {
        if (!more || watcher())
            return;
        const qint64 waited = all.m_clock.elapsed();
        // Between steps, what they said follows them is what is left.
        qint64 rest = -1;
        if (all.m_stepsEndedAt >= 0)
            rest = std::max<qint64>(0, qint64(all.m_after * double(all.m_stepsMs)) - (waited - all.m_stepsEndedAt));
        if (!worthADialog(waited, rest))
            return;
        all.showDialog(QString(), 0);
        return;
    }
    // Only the dialog's button is heard: it is modal.
    QCoreApplication::processEvents();
    if (all.m_dialog->wasCanceled())
        throw Stopped();
}

void StepProgress::Wait::showDialog(const QString& text, int total)
{
    QWidget* over = m_window ? m_window->window() : QApplication::activeWindow();
    const QString label = text.isEmpty() ? QCoreApplication::translate("StepProgress", "Please Wait...") : text;
    m_dialog = std::make_unique<QProgressDialog>(label, QCoreApplication::translate("StepProgress", "Stop"), 0,
                                                 total, over);
    QString title = m_title;
    if (title.isEmpty() && over != nullptr)
        title = over->windowTitle();
    m_dialog->setWindowTitle(title);
    // Nothing else may be done while the step runs; only its button is heard.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->show();
    m_showed = true;
    // On the screen and drawn now: what follows may not turn the events.
    QElapsedTimer mapping;
    mapping.start();
    QCoreApplication::processEvents();
    while (m_dialog->windowHandle() != nullptr && !m_dialog->windowHandle()->isExposed()
           && mapping.elapsed() < kOnScreenMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (m_dialog->isVisible())
        m_dialog->repaint();
}

StepProgress::StepProgress(const QString& text, int total, double after)
    : m_text(text), m_total(total), m_after(after)
{
    m_clock.start();
    if (currentWait() == nullptr)
        m_ownWait = std::make_unique<Wait>();
    m_wait = currentWait();
    m_wait->whole().m_after = after;
}

StepProgress::~StepProgress()
{
    Wait& all = m_wait->whole();
    all.m_stepsMs += m_clock.elapsed();
    all.m_stepsEndedAt = all.m_clock.elapsed();
    // What follows the step in its wait is shown as the step's end; a
    // stopped dialog is left hidden (a value would show it again).
    if (all.m_dialog && !m_ownWait && !all.m_dialog->wasCanceled())
        all.m_dialog->setValue(all.m_dialog->maximum());
}

bool StepProgress::worthADialog(qint64 waited, qint64 rest)
{
    if (waited >= kWorthDialogMs)
        return true;
    if (waited < kJudgeAfterMs || rest < 0)
        return false;
    return waited + rest >= kWorthDialogMs;
}

qint64 StepProgress::restOfStep(qint64 stepRan, int done, int total, double after)
{
    if (done <= 0 || stepRan <= 0)
        return -1;
    const double perPart = double(stepRan) / double(done);
    return qint64(perPart * double(std::max(0, total - done)) + after * perPart * double(total));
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
    Wait& wait = m_wait->whole();
    const qint64 now = wait.m_clock.elapsed();
    if (wait.m_dialog && wait.m_dialog->wasCanceled())
        throw Stopped();
    if (!wait.m_dialog) {
        if (!dialogAtOnce()
            && !worthADialog(now, restOfStep(m_clock.elapsed(), done, m_total, m_after)))
            return;
        wait.showDialog(m_text, m_total);
    } else if (now - m_shownAt < kUpdateEveryMs) {
        return;
    } else if (wait.m_dialog->maximum() != m_total || wait.m_dialog->labelText() != m_text) {
        // A later step of the same wait, or the first after a check point
        // showed the dialog.
        wait.m_dialog->setLabelText(m_text);
        wait.m_dialog->setMaximum(m_total);
    }
    // Stopped as it came up.
    if (wait.m_dialog->wasCanceled())
        throw Stopped();
    m_shownAt = now;
    // A modal dialog hands the events on as it takes the value.
    wait.m_dialog->setValue(std::min(done, m_total));
    if (wait.m_dialog->wasCanceled())
        throw Stopped();
}
