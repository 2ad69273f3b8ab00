#pragma once
// Every modal dialog of the program runs through here, so that tests can
// answer it without a user: install a responder and it is called instead of
// the dialog's event loop.

#include <QMessageBox>

#include <functional>

class QDialog;

namespace Prompt {

using Responder = std::function<int(QDialog& dialog)>;
// Answers a file choice: gets the caption and the proposed path, returns the
// chosen path or an empty string for a cancelled choice.
using FileResponder = std::function<QString(const QString& caption, const QString& proposal)>;

// Replaces how dialogs are run; an empty responder restores exec().
void setResponder(Responder responder);

void setFileResponder(FileResponder responder);

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter);
// A folder, asked like a file (the file responder answers it).
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

// Runs the dialog modally (or hands it to the responder) and returns its
// result. A key held down presses no button of it, as of any window of the
// program: the application's filter sees to it (widgets/HeldKeys.h).
int exec(QDialog& dialog);

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons
                                     = QMessageBox::Yes | QMessageBox::No);

} // namespace Prompt
