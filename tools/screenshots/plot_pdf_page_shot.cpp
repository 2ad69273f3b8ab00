// Takes pictures of a line plot of 5000 spectra of 2000 points in a window and
// on the PDF page the tree's Save as PDF File writes of it (A4 at the
// screen's resolution, the plot 500 units high), the page rasterised by
// poppler's pdftoppm: its curves an image, axes and legend lines and text,
// the legend's entries that fit and how many more. The page is kept beside
// the pictures. Entry "plot-pdf-page" of scripts/screenshot.sh.
#include "Shot.h"
#include "plots/PlotPdf.h"
#include "plots/QwtPlotEx.h"

#include "io/WholeFile.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <qwt_plot.h>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    std::unique_ptr<NodeMatrix> matrix(Shot::bandSpectra(QStringLiteral("Spectra"), 5000, 2000, 0.0));
    arma::arma_rng::set_seed(183);
    matrix->setMat(*matrix->getMat() + 0.05 * arma::randn(5000, 2000));
    NodeMatrixSubSetPlot node(QStringLiteral("Line"), PlotEachRow, PlotLine, matrix.get(), matrix->getRowGUIDs(),
                              matrix->getColGUIDs());

    const int dpi = QGuiApplication::primaryScreen() ? int(QGuiApplication::primaryScreen()->logicalDotsPerInch()) : 96;
    const QPageSize a4(QPageSize::A4);
    const int pageWidth = a4.sizePixels(dpi).width();
    QWidget window;
    auto* widget = new QwtPlotEx(&node, &window);
    window.resize(pageWidth - 60, 500);
    widget->resize(window.size());
    window.show();
    Shot::settle(500);
    widget->getPlot()->replot();
    Shot::settle(300);
    int failures = Shot::save(window, paths.out("plot-pdf-window.png")) ? 0 : 1;

    QElapsedTimer timer;
    timer.start();
    QwtPlot* plot = widget->getPlot();
    const QByteArray pdf = PlotPdf::document(
        [&](QPdfWriter& writer) {
            writer.setPageSize(a4);
            writer.setResolution(dpi);
        },
        [plot](QPainter& painter, const QPdfWriter& writer) {
            PlotPdf::draw(*plot, painter, QRectF(30, 50, writer.width() - 60, 500));
        });
    std::printf("page of 5000 curves: %lld ms, %lld bytes\n", timer.elapsed(), qint64(pdf.size()));
    const QString file = paths.out("plot-pdf-page.pdf");
    QString reason;
    if (!WholeFile::write(file, pdf, &reason)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(reason));
        return 1;
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "pdftoppm (Debian package poppler-utils) is not installed\n");
        return 1;
    }
    if (QProcess::execute(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", file,
                                     paths.out("plot-pdf-page")})
        != 0)
        ++failures;
    else
        std::printf("saved %s\n", qPrintable(paths.out("plot-pdf-page.png")));
    return failures;
}
