#pragma once
// Warnings of the spectrum file readers go through one replaceable function:
// the readers need no widgets (tests and fuzz targets run them headless), and
// the program shows them as warning boxes.

#include <QString>

#include <functional>

namespace SpectrumWarnings {

using Handler = std::function<void(const QString& title, const QString& text)>;

// An empty handler restores the default, which writes to the Qt warning log.
void setHandler(Handler handler);

// Reports text under the title tr("Warning").
void warning(const QString& text);

} // namespace SpectrumWarnings
