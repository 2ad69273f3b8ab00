#include "plots/PlotPdf.h"

#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "io/ByteSink.h"
#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>
#include <qwt_text.h>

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
        closing.release();
    }
    return sink.bytes();
}

QByteArray page(QwtPlot& plot, const QSizeF& sizeMM, int dpi)
{
    if (sizeMM.isEmpty() || dpi <= 0)
        return QByteArray();
    return document(
        [&](QPdfWriter& writer) {
            writer.setPageSize(QPageSize(sizeMM, QPageSize::Millimeter));
            const QString title = plot.title().text();
            writer.setTitle(title.isEmpty() ? QStringLiteral("Plot Document") : title);
            writer.setPageMargins(QMarginsF());
            writer.setResolution(dpi);
        },
        [&](QPainter& painter, const QPdfWriter&) {
            QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), sizeMM / 25.4 * dpi));
        });
}

bool write(QwtPlot& plot, const QString& path, const QSizeF& sizeMM, int dpi)
{
    // The page holds every point drawn; a page the memory cannot hold writes nothing.
    QByteArray bytes;
    if (!MemoryGuard::within([&] { bytes = page(plot, sizeMM, dpi); }))
        return false;
    QString reason;
    if (VLT::Interfaces::WholeFile::write(path, bytes, &reason))
        return true;
    Prompt::warning(nullptr, QCoreApplication::translate("PlotPdf", "Warning!"),
                    QCoreApplication::translate("PlotPdf", "File Created in Failure.") + QStringLiteral("\n\n")
                        + reason);
    return false;
}

} // namespace PlotPdf
