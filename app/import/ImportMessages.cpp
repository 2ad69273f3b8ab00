#include "import/ImportMessages.h"

#include "widgets/Prompt.h"

namespace ImportMessages {

namespace {

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    Prompt::warning(parent, title, text, QMessageBox::Ok);
}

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

} // namespace ImportMessages
