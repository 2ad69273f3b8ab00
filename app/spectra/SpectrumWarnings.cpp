/*
 * Passes the readers' warnings to the installed handler, or to the Qt log while there is none.
 */
#include "spectra/SpectrumWarnings.h"

#include <QCoreApplication>
#include <QDebug>

namespace SpectrumWarnings {

namespace {

Handler& current()
{
    // Built at first use, so it does not depend on the start-up order of other static objects.
    static Handler handler;
    return handler;
}

} // namespace

void setHandler(Handler handler)
{
    current() = std::move(handler);
}

void warning(const QString& text)
{
    const QString title = QCoreApplication::translate("SpectrumWarnings", "Warning");
    if (current())
        current()(title, text);
    else
        qWarning().noquote() << title << ":" << text;
}

} // namespace SpectrumWarnings
