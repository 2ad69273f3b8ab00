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

    // The whole wait of one action of the user whose steps are watched, from
    // the click that asked for it to the window it makes painted: the dialog
    // of its steps counts its delay from the start of the wait and stays up
    // until the wait ends, so that what comes after a step is covered too. A
    // wait begun inside another is part of it; a step begun outside any wait
    // is a wait of its own.
    class Wait
    {
    public:
        // The dialog is titled `title` (the action's) and stands over
        // `window`'s window, which has the activation back when it goes.
        explicit Wait(QWidget* window = nullptr, const QString& title = QString());
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;
        // The window drawn anew now, where a dialog that has just closed
        // over it would leave its picture through the wait.
        void drawAnew();
        // A check point between the parts of the wait that are no steps:
        // hears the dialog's Stop and, where a part of the wait follows
        // (`more`), shows the dialog once the wait looks long.
        void check(bool more = true);
        // Whether the dialog was shown in this wait.
        bool showed() const;
        // The window in front once the wait is over (its tab of the window
        // area active, the focus in it), whatever the window system did with
        // the activation while the dialog was up.
        void putInFront(QWidget* window);

    private:
        friend class StepProgress;
        // The wait that holds the dialog: the outermost.
        Wait& whole();
        const Wait& whole() const;
        void showDialog(const QString& text, int total);
        void bringToFront();

        QElapsedTimer m_clock;
        QPointer<QWidget> m_window;
        QString m_title;
        std::unique_ptr<QProgressDialog> m_dialog;
        QPointer<QWidget> m_front;
        bool m_showed = false;
        // Whether the program had the focus of the desktop as the wait began.
        bool m_hadFocus = false;
        // The time spent in the steps so far, and what the steps say follows
        // them (see StepProgress), for the judgement between steps.
        qint64 m_stepsMs = 0;
        qint64 m_stepsEndedAt = -1;
        double m_after = 0.0;
        Wait* m_outer = nullptr;
    };

    // `total` parts to make; what follows them in the wait (the window shown,
    // laid out and painted) takes about `after` times as long as they do.
    StepProgress(const QString& text, int total, double after = 0.0);
    ~StepProgress();
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

    // `done` of the total are made.
    void advance(int done);

    // Whether a wait that has lasted `waited` ms is worth the dialog: once it
    // has passed a second, or once what is left of it, `rest` ms as far as
    // it can be told (negative before it can), takes it past a second.
    static bool worthADialog(qint64 waited, qint64 rest);
    // What is left of a wait in a step that made `done` of `total` parts in
    // `stepRan` ms, followed by `after` times the step: negative while the
    // pace cannot be told yet.
    static qint64 restOfStep(qint64 stepRan, int done, int total, double after);

    // Gets the text and the counts at every advance instead of a dialog, and
    // stops the step by answering true; an empty watcher brings the dialog back.
    using Watcher = std::function<bool(const QString& text, int done, int total)>;
    static void setWatcher(Watcher watcher);
    // Tests of the dialog itself show it at a step's first advance.
    static void setDialogAtOnce(bool atOnce);

private:
    QString m_text;
    int m_total = 0;
    double m_after = 0.0;
    QElapsedTimer m_clock;
    qint64 m_shownAt = -1;
    std::unique_ptr<Wait> m_ownWait;
    Wait* m_wait = nullptr;
};
