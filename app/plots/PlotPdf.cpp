#include "plots/PlotPdf.h"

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

QByteArray page(QwtPlot& plot, const QSizeF& sizeMM, int dpi)
{
    if (sizeMM.isEmpty() || dpi <= 0)
        return QByteArray();
    VLT::Interfaces::ByteSink sink;
    {
        QPdfWriter writer(&sink.device());
        writer.setPageSize(QPageSize(sizeMM, QPageSize::Millimeter));
        const QString title = plot.title().text();
        writer.setTitle(title.isEmpty() ? QStringLiteral("Plot Document") : title);
        writer.setPageMargins(QMarginsF());
        writer.setResolution(dpi);
        const QSizeF dots = sizeMM / 25.4 * dpi;
        QPainter painter(&writer);
        QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), dots));
    }
    return sink.bytes();
}

bool write(QwtPlot& plot, const QString& path, const QSizeF& sizeMM, int dpi)
{
    QString reason;
    if (VLT::Interfaces::WholeFile::write(path, page(plot, sizeMM, dpi), &reason))
        return true;
    Prompt::warning(nullptr, QCoreApplication::translate("PlotPdf", "Warning!"),
                    QCoreApplication::translate("PlotPdf", "File Created in Failure.") + QStringLiteral("\n\n")
                        + reason);
    return false;
}

} // namespace PlotPdf
