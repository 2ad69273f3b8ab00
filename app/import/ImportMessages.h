#pragma once
// Warnings of the import dialogs go through one replaceable function, so that
// the program can show them its own way and tests can record them.

#include "widgets/MemoryGuard.h"

#include <QString>

#include <utility>

class QWidget;

namespace ImportMessages {

using WarningHandler = void (*)(QWidget* parent, const QString& title, const QString& text);

// Null restores the default, the program's warning box (Prompt::warning).
void setWarningHandler(WarningHandler handler);
void warning(QWidget* parent, const QString& title, const QString& text);

// What the user reads when reading a file, or a step of an import, needs
// more memory than the process may have: with the file's name, or about the
// step when fileName is empty.
QString needsMoreMemory(const QString& fileName = QString());

// What the user reads when a sheet of a workbook, or the whole workbook,
// offers nothing to import.
QString sheetHoldsNoData(const QString& sheet, const QString& fileName);
QString fileHoldsNoData(const QString& fileName);

// Shows needsMoreMemory(fileName) in a warning over parent.
void warnNeedsMoreMemory(QWidget* parent, const QString& fileName = QString());

// Runs step within MemoryGuard: when the memory cannot hold it, the user is
// told so (needsMoreMemory with fileName) and the answer is false.
template<typename Step>
bool withinMemory(QWidget* parent, const QString& fileName, Step&& step)
{
    return MemoryGuard::within(std::forward<Step>(step), [&] { warnNeedsMoreMemory(parent, fileName); });
}

// A slot of receiver for connect(): runs it as withinMemory does.
template<typename Receiver, typename Result, typename... Args>
auto guarded(Receiver* receiver, Result (Receiver::*slot)(Args...))
{
    return MemoryGuard::guarded(receiver, slot, [receiver] { warnNeedsMoreMemory(receiver); });
}

} // namespace ImportMessages
