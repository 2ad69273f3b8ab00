#pragma once
// A plot as a one-page PDF document of a given size, as the plot renderer's
// own document export lays it out, made in memory and written whole: a failed
// or stopped write keeps the old file, and a failed one says why.

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPdfWriter;
class QwtPlot;

namespace PlotPdf {

// A one-page document made in memory: setUp sizes the writer, draw paints
// the page. A page the memory cannot hold throws std::bad_alloc and leaves
// nothing. Closing a page takes the PDF engine some 20 MB more (it packs the
// page in pieces of 10 MB), without which it cannot end the painter, so that
// room is held from the start, and no page is begun without it.
QByteArray document(const std::function<void(QPdfWriter&)>& setUp,
                    const std::function<void(QPainter&, const QPdfWriter&)>& draw);

// Draws plot into rect of a page's painter (PlotPageRenderer): its many
// curves as an image, its legend within its place. Once the drawing looks
// long, a dialog shows how far it is, with a Stop that ends it by
// StepProgress::Stopped.
void draw(QwtPlot& plot, QPainter& painter, const QRectF& rect);

// The page is sizeMM millimetres at dpi dots per inch, the plot filling it.
QByteArray page(QwtPlot& plot, const QSizeF& sizeMM, int dpi);

// Writes page() to path; on a failure the user is told the system's reason
// ("Warning!" box), or "Out of Memory!" for a page the memory cannot hold,
// and false comes back; false too when the user stopped the drawing. A file
// not written leaves the one there as it was.
bool write(QwtPlot& plot, const QString& path, const QSizeF& sizeMM, int dpi);

} // namespace PlotPdf
