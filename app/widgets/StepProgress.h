#pragma once
// A step of the GUI thread that may run long (the curves of a plot window of
// many thousands of spectra), watched and stoppable. Once the wait looks long,
// a dialog shows how far it is, with a button that stops it: the step then
// ends by the exception Stopped from advance(), which the one who began it
// catches, taking down what was made as for a step the memory cannot hold.
// Tests watch steps instead of the dialog (setWatcher) and stop them there.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class StepProgress
{
public:
    // Thrown by advance() (and Wait::check()) once the user stopped the step.
    struct Stopped
    {
    };

    // The whole wait of one action of the user whose steps are watched (a
    // window made, shown and painted): the dialog of its steps counts its
    // delay from the start of the wait and stays up until the wait ends, so
    // that what comes after a step is covered too. A step begun outside any
    // wait is a wait of its own.
    class Wait
    {
    public:
        Wait();
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;
        // Hears the dialog's Stop between the parts of the wait that are no steps.
        void check();
        // Whether the dialog was shown in this wait.
        bool showed() const { return m_showed; }

    private:
        friend class StepProgress;
        QElapsedTimer m_clock;
        std::unique_ptr<QProgressDialog> m_dialog;
        // The window that was active before the dialog, active again after it.
        QPointer<QWidget> m_before;
        bool m_showed = false;
        Wait* m_outer = nullptr;
    };

    StepProgress(const QString& text, int total);
    ~StepProgress();
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

    // `done` of the total are made.
    void advance(int done);

    // Whether a wait that has lasted `waited` ms is worth the dialog: once it
    // has passed a second, or once the step's rest, at its pace so far
    // (`done` of `total` in `stepRan` ms), takes it past a second.
    static bool worthADialog(qint64 waited, qint64 stepRan, int done, int total);

    // Gets the text and the counts at every advance instead of a dialog, and
    // stops the step by answering true; an empty watcher brings the dialog back.
    using Watcher = std::function<bool(const QString& text, int done, int total)>;
    static void setWatcher(Watcher watcher);
    // Tests of the dialog itself show it at a step's first advance.
    static void setDialogAtOnce(bool atOnce);

private:
    QString m_text;
    int m_total = 0;
    QElapsedTimer m_clock;
    qint64 m_shownAt = -1;
    std::unique_ptr<Wait> m_ownWait;
    Wait* m_wait = nullptr;
};
