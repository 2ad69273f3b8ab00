#pragma once
// Warnings of the import dialogs go through one replaceable function, so that
// the program can show them its own way and tests can record them.

#include <QString>

class QWidget;

namespace ImportMessages {

using WarningHandler = void (*)(QWidget* parent, const QString& title, const QString& text);

// Null restores the default, the program's warning box (Prompt::warning).
void setWarningHandler(WarningHandler handler);
void warning(QWidget* parent, const QString& title, const QString& text);

} // namespace ImportMessages
