/*
 * Keeps the texts of the import warnings and shows them through one handler pointer that the whole
 * process shares. The text functions only build strings, while warning() passes its arguments to
 * whichever handler is set at that moment. A handler set later therefore serves every later
 * warning, including those of warnNeedsMoreMemory.
 */
#include "import/ImportMessages.h"

#include "widgets/Prompt.h"

#include <QCoreApplication>

namespace ImportMessages {

namespace {

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    Prompt::warning(parent, title, text, QMessageBox::Ok);
}

// The static is set up on first use and returned by reference, which is how setWarningHandler
// replaces it.
WarningHandler& handler()
{
    static WarningHandler current = &showWarning;
    return current;
}

} // namespace

void setWarningHandler(WarningHandler h)
{
    handler() = h ? h : &showWarning;
}

void warning(QWidget* parent, const QString& title, const QString& text)
{
    handler()(parent, title, text);
}

QString needsMoreMemory(const QString& fileName)
{
    if (fileName.isEmpty())
        return QCoreApplication::translate("ImportMessages",
                                           "This step cannot be done: it needs more memory than is available.");
    return QCoreApplication::translate("ImportMessages",
                                       "The file %1 cannot be read: it needs more memory than is available.")
        .arg(fileName);
}

QString sheetHoldsNoData(const QString& sheet, const QString& fileName)
{
    // Both names go into one arg() call, so a sheet called "%2" is shown as it is and not replaced
    // by the file name.
    return QCoreApplication::translate("ImportMessages", "The sheet \"%1\" of the file \"%2\" holds no data.")
        .arg(sheet, fileName);
}

QString fileHoldsNoData(const QString& fileName)
{
    return QCoreApplication::translate("ImportMessages", "The file \"%1\" holds no data.").arg(fileName);
}

void warnNeedsMoreMemory(QWidget* parent, const QString& fileName)
{
    warning(parent, QCoreApplication::translate("ImportMessages", "Warning"), needsMoreMemory(fileName));
}

} // namespace ImportMessages
