/*
 * Renders a plot into a one-page PDF held in memory and then hands the finished bytes to a file
 * writer. Control runs from write() through page() and document() to draw(), which reports
 * progress as the renderer works. A stop by the user travels back up the same way as
 * StepProgress::Stopped, and write() turns it into false before the target path is touched.
 */
#include "plots/PlotPdf.h"

#include "plots/PlotPageRenderer.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"

#include "io/ByteSink.h"
#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qwt_plot.h>
#include <qwt_text.h>

#include <memory>

namespace PlotPdf {

QByteArray document(const std::function<void(QPdfWriter&)>& setUp,
                    const std::function<void(QPainter&, const QPdfWriter&)>& draw)
{
    MemoryGuard::Reserve closing(std::size_t(24) << 20);
    if (!closing.held())
        throw std::bad_alloc();
    VLT::Interfaces::ByteSink sink;
    {
        QPdfWriter writer(&sink.device());
        setUp(writer);
        QPainter painter(&writer);
        try {
            draw(painter, writer);
        } catch (...) {
            // The painter ends the page as it goes, with the room, into a
            // closed device that takes nothing.
            sink.device().close();
            closing.release();
            throw;
        }
        // The room is given back while painter and writer still exist, so their destructors at the
        // end of this block can use it.
        closing.release();
    }
    // The bytes are read only after the block has destroyed painter and writer, in that order,
    // since the document is complete only then.
    return sink.bytes();
}

void draw(QwtPlot& plot, QPainter& painter, const QRectF& rect)
{
    std::unique_ptr<StepProgress> step;
    PlotPageRenderer renderer([&step](int done, int total) {
        if (!step)
            step = std::make_unique<StepProgress>(QCoreApplication::translate("PlotPdf", "Writing the PDF file..."),
                                                  total);
        try {
            step->advance(done);
        } catch (const StepProgress::Stopped&) {
            // The stop passes through the renderer as a return value and becomes an exception
            // again once render() has returned.
            return false;
        }
        return true;
    });
    renderer.render(&plot, &painter, rect);
    if (renderer.stopped())
        throw StepProgress::Stopped();
}

QByteArray page(QwtPlot& plot, const QSizeF& sizeMM, int dpi)
{
    if (sizeMM.isEmpty() || dpi <= 0)
        return QByteArray();
    // With no margins the painter's origin is the page corner, so the rectangle covers the sheet:
    // 254 by 127 mm at 100 dpi gives 1000 by 500 dots.
    return document(
        [&](QPdfWriter& writer) {
            writer.setPageSize(QPageSize(sizeMM, QPageSize::Millimeter));
            const QString title = plot.title().text();
            writer.setTitle(title.isEmpty() ? QStringLiteral("Plot Document") : title);
            writer.setPageMargins(QMarginsF());
            writer.setResolution(dpi);
        },
        [&](QPainter& painter, const QPdfWriter&) { draw(plot, painter, QRectF(QPointF(0, 0), sizeMM / 25.4 * dpi)); });
}

bool write(QwtPlot& plot, const QString& path, const QSizeF& sizeMM, int dpi)
{
    // A page the memory cannot hold, or one the user stopped, writes nothing.
    QByteArray bytes;
    try {
        const StepProgress::Wait wait;
        if (!MemoryGuard::within([&] { bytes = page(plot, sizeMM, dpi); }))
            return false;
    } catch (const StepProgress::Stopped&) {
        return false;
    }
    QString reason;
    if (VLT::Interfaces::WholeFile::write(path, bytes, &reason))
        return true;
    Prompt::warning(nullptr, QCoreApplication::translate("PlotPdf", "Warning!"),
                    QCoreApplication::translate("PlotPdf", "File Created in Failure.") + QStringLiteral("\n\n")
                        + reason);
    return false;
}

} // namespace PlotPdf
