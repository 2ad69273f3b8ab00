#pragma once
// Warnings of the import dialogs go through one replaceable function, so that
// the program can show them its own way and tests can record them.

#include <QString>

#include <new>
#include <system_error>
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

// True for the failure of a thread the system cannot start for want of
// memory or of its limits, which stands for a failed allocation.
bool isOutOfResources(const std::system_error& error);

// Shows needsMoreMemory(fileName) in a warning over parent.
void warnNeedsMoreMemory(QWidget* parent, const QString& fileName = QString());

// Runs step. When the memory cannot hold it (a failed allocation, or a thread
// that cannot be started), the user is told so (needsMoreMemory with
// fileName) and the answer is false: nothing of it leaves for the event loop,
// which cannot carry an exception, and the program goes on.
template<typename Step>
bool withinMemory(QWidget* parent, const QString& fileName, Step&& step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error& error) {
        if (!isOutOfResources(error))
            throw;
    }
    warnNeedsMoreMemory(parent, fileName);
    return false;
}

// A slot of receiver for connect(): runs it within withinMemory.
template<typename Receiver, typename Result, typename... Args>
auto guarded(Receiver* receiver, Result (Receiver::*slot)(Args...))
{
    return [receiver, slot](Args... args) {
        withinMemory(receiver, QString(), [&] { (receiver->*slot)(args...); });
    };
}

} // namespace ImportMessages
