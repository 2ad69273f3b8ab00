/*
 * Funnels message boxes and other dialogs through exec(), and file choices through a second hook;
 * each calls an installed function or else opens the real Qt dialog. The four message functions
 * differ only in the icon they give box(). Both hooks are process-wide and empty at first, so a
 * test that installs one has to set it back to empty before real dialogs appear again.
 */
#include "Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace Prompt {

namespace {

Responder& responder()
{
    // A function static is constructed at its first use, so a responder can be installed even
    // while other statics are still being initialised.
    static Responder current;
    return current;
}

FileResponder& fileResponder()
{
    static FileResponder current;
    return current;
}

QMessageBox::StandardButton box(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox message(icon, title, text, buttons, parent);
    // The cast is unchecked: a responder answering a message box has to return a button value such
    // as QMessageBox::Yes, not QDialog::Accepted.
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
    // The responder sees neither the parent nor the filter, so its path may have any suffix.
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
    // The dialog is handed over without being shown; what the responder returns stands for the
    // result of exec().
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
