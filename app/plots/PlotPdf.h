#pragma once
// A plot as a one-page PDF document of a given size, as the plot renderer's
// own document export lays it out, made in memory and written whole: a failed
// write keeps the old file and says why.

#include <QByteArray>
#include <QSizeF>
#include <QString>

class QwtPlot;

namespace PlotPdf {

// The page is sizeMM millimetres at dpi dots per inch, the plot filling it.
QByteArray page(QwtPlot& plot, const QSizeF& sizeMM, int dpi);

// Writes page() to path; on a failure the user is told the system's reason
// ("Warning!" box) and false comes back.
bool write(QwtPlot& plot, const QString& path, const QSizeF& sizeMM, int dpi);

} // namespace PlotPdf
