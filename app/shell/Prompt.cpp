/*
 * Runs dialogs and message boxes through one exec, so that an installed responder can answer them
 * without showing anything.
 */
#include "Prompt.h"

#include <QDialog>

namespace Prompt {

namespace {

// A local static is built on first use, so a responder can be set even during static
// initialisation.
Responder& responder()
{
    static Responder current;
    return current;
}

// The result of exec is cast straight to a button, so a responder must answer a message box with a
// value such as QMessageBox::Yes, not QDialog::Accepted.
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

// An empty responder brings back the real dialog.
int exec(QDialog& dialog)
{
    if (responder())
        return responder()(dialog);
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

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons)
{
    return box(QMessageBox::Question, parent, title, text, buttons);
}

} // namespace Prompt
