#include "Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QKeyEvent>

namespace Prompt {

namespace {

Responder& responder()
{
    static Responder current;
    return current;
}

FileResponder& fileResponder()
{
    static FileResponder current;
    return current;
}

// A key held down repeats (Return every 40 ms on a common display): into a
// dialog it would press the focused button or the default one again and
// again, ending a box before anyone could read it or taking back what the
// user just chose. Only a key pressed anew presses a dialog's buttons.
//
// The repeat flag cannot be trusted: an X server repeats a key as a release
// and a press of the same time stamp, and the flag is set only when both have
// arrived together. So a press is also a repeat when the last release of its
// key, since the dialog came up, bore the same time: a hand cannot lift a key
// and press it again within one millisecond. A key already down when the
// dialog came up thus presses nothing until it is really released, and a key
// pressed anew in the dialog presses once. Events without a time (sent by a
// program) tell nothing by it.
class HeldKeys : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Escape:
            break;
        default:
            return false;
        }
        if (!isRepeat(*key))
            return false;
        return qobject_cast<QAbstractButton*>(watched) != nullptr || qobject_cast<QDialog*>(watched) != nullptr;
    }

private:
    // One event reaches the filter once for every widget it passes on its
    // way up to the dialog; it is judged at the first.
    bool isRepeat(const QKeyEvent& key)
    {
        const bool again = &key == m_last.event && key.type() == m_last.type && key.key() == m_last.key
                           && key.timestamp() == m_last.time;
        if (again)
            return m_last.repeat;
        bool repeat = key.isAutoRepeat();
        if (key.type() == QEvent::KeyRelease) {
            m_releasedAt[key.key()] = key.timestamp();
        } else if (!repeat && key.timestamp() != 0) {
            const auto released = m_releasedAt.constFind(key.key());
            repeat = released != m_releasedAt.constEnd() && released.value() == key.timestamp();
        }
        m_last = {&key, key.type(), key.key(), key.timestamp(), repeat};
        return repeat;
    }

    struct Judged
    {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        ulong time = 0;
        bool repeat = false;
    };
    Judged m_last;
    // The time of each key's last release since the dialog came up.
    QHash<int, ulong> m_releasedAt;
};

QMessageBox::StandardButton box(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox message(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(exec(message));
}

} // namespace

void setResponder(Responder r)
{
    responder() = std::move(r);
}

void setFileResponder(FileResponder r)
{
    fileResponder() = std::move(r);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (fileResponder())
        return fileResponder()(caption, dir);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter)
{
    if (fileResponder())
        return fileResponder()(caption, proposal);
    return QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (fileResponder())
        return fileResponder()(caption, dir);
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

int exec(QDialog& dialog)
{
    if (responder())
        return responder()(dialog);
    // On the application: a key goes to the focused widget first, then up
    // through its parents to the dialog.
    HeldKeys held;
    qApp->installEventFilter(&held);
    return dialog.exec();
}

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons)
{
    return box(QMessageBox::Information, parent, title, text, buttons);
}

QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons)
{
    return box(QMessageBox::Warning, parent, title, text, buttons);
}

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons)
{
    return box(QMessageBox::Critical, parent, title, text, buttons);
}

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons)
{
    return box(QMessageBox::Question, parent, title, text, buttons);
}

} // namespace Prompt
