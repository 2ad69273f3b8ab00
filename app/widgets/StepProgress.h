#pragma once
// A step of the GUI thread that may run long (the curves of a plot window of
// many thousands of spectra), watched and stoppable. Once it has run for a
// while, a dialog shows how far it is, with a button that stops it: the step
// then ends by the exception Stopped from advance(), which the one who began
// it catches, taking down what was made as for a step the memory cannot hold.
// Tests watch steps instead of the dialog (setWatcher) and stop them there.

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;

class StepProgress
{
public:
    // Thrown by advance() once the user stopped the step.
    struct Stopped
    {
    };

    StepProgress(const QString& text, int total);
    ~StepProgress();
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

    // `done` of the total are made.
    void advance(int done);

    // Gets the text and the counts at every advance instead of a dialog, and
    // stops the step by answering true; an empty watcher brings the dialog back.
    using Watcher = std::function<bool(const QString& text, int done, int total)>;
    static void setWatcher(Watcher watcher);

private:
    QString m_text;
    int m_total = 0;
    QElapsedTimer m_clock;
    qint64 m_shownAt = -1;
    std::unique_ptr<QProgressDialog> m_dialog;
};
