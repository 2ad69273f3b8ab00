#include "plots/SeriesCurve.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <cmath>
#include <memory>

namespace {

// A noisy line of 5000 points over a 300-pixel plot, drawn by a given curve.
QImage render(std::unique_ptr<QwtPlotCurve> curve)
{
    QwtPlot plot;
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plot.enableAxis(axis, false);
    plot.setAxisScale(QwtPlot::xBottom, 0, 5000);
    plot.setAxisScale(QwtPlot::yLeft, -2, 2);
    QVector<double> x, y;
    for (int i = 0; i < 5000; ++i) {
        x << i;
        y << std::sin(i * 0.01) + 0.5 * std::sin(i * 1.3) * std::cos(i * 0.07);
    }
    curve->setSamples(x, y);
    curve->setPen(Qt::black, 1);
    curve->attach(&plot);
    curve.release();
    plot.resize(300, 200);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer renderer;
    renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground);
    renderer.render(&plot, &painter, QRectF(0, 0, 300, 200));
    return image;
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

TEST(SeriesCurve, ReducedLineDrawsTheSamePixels)
{
    const QImage full = render(std::make_unique<QwtPlotCurve>());
    const QImage reduced = render(std::make_unique<SeriesCurve>());
    int differ = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differ += (qGray(full.pixel(x, y)) < 128) != (qGray(reduced.pixel(x, y)) < 128);
    const int drawn = darkPixels(full);
    ASSERT_GT(drawn, 200);
    // Rounding at the column edges may move a handful of pixels, no more.
    EXPECT_LE(differ, drawn / 100) << differ << " of " << drawn;
}
