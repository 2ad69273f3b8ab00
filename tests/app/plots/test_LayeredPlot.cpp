#include "plots/LayeredPlot.h"
#include "plots/SeriesCurve.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kPoints = 800;
constexpr int kCurves = 300;

struct Line
{
    QVector<double> y;
    QColor color;
    double width;
    bool antialiased = false;
};

double noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 23) - 1.0;
}

// Dense, crossing lines in a few colours and widths; every 40th runs off the
// canvas and is drawn by Qwt itself.
std::vector<Line> randomLines()
{
    const QColor colors[] = {Qt::black, Qt::red, Qt::darkGreen, Qt::blue, QColor(200, 120, 0)};
    std::uint32_t state = 11;
    std::vector<Line> lines;
    for (int c = 0; c < kCurves; ++c) {
        Line line{{}, colors[c % 5], double(c % 3)};
        const double amp = c % 40 == 7 ? 1.6 : 0.4 + 0.5 * std::abs(noise(state));
        const double freq = 0.01 + 0.05 * std::abs(noise(state));
        const double phase = 3.0 * noise(state);
        for (int i = 0; i < kPoints; ++i)
            line.y << amp * std::sin(phase + freq * i) + 0.15 * noise(state);
        lines.push_back(line);
    }
    return lines;
}

QVector<double> xValues()
{
    QVector<double> x;
    for (int i = 0; i < kPoints; ++i)
        x << i;
    return x;
}

void attachLines(QwtPlot& plot, const std::vector<Line>& lines)
{
    const QVector<double> x = xValues();
    for (const Line& l : lines) {
        auto* curve = new SeriesCurve(QString());
        curve->setSamples(x, l.y);
        curve->setPen(l.color, l.width);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, l.antialiased);
        curve->attach(&plot);
    }
}

struct Maps
{
    QwtScaleMap maps[QwtPlot::axisCnt];
    Maps()
    {
        for (QwtScaleMap& m : maps) {
            m.setScaleInterval(0, kPoints - 1);
            m.setPaintInterval(0, kWidth - 1);
        }
        maps[QwtPlot::yLeft].setScaleInterval(-1.2, 1.2);
        maps[QwtPlot::yLeft].setPaintInterval(kHeight - 1, 0);
    }
};

// Draws the plot's items into an image the way a canvas is drawn: shifted
// by its frame and clipped to its inside.
using Draw = std::function<void(QPainter&, const QRectF&, const QwtScaleMap*)>;

QImage drawn(const Draw& draw)
{
    QImage image(kWidth + 10, kHeight + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(3, 2);
    const QRectF canvasRect(0, 0, kWidth, kHeight);
    painter.setClipRect(canvasRect.adjusted(1, 1, -1, -1));
    draw(painter, canvasRect, Maps().maps);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

} // namespace

// Lines drawn by several threads into layers give the pixels of Qwt drawing
// them one by one; a line that blends or is smoothed is drawn on the canvas
// in its place, between the split runs before and after it.
TEST(LayeredPlot, SplitRunsDrawThePixelsOfQwt)
{
    struct Case
    {
        const char* name;
        int odd; // index of a line that is not plain, or -1
        QColor oddColor;
        bool oddAntialiased;
        int split;
    };
    const Case cases[] = {
        {"all plain", -1, {}, false, kCurves},
        {"one translucent line", kCurves / 2, QColor(0, 0, 255, 120), false, kCurves - 1},
        {"one antialiased line", kCurves / 2, Qt::magenta, true, kCurves - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Line> lines = randomLines();
        if (c.odd >= 0) {
            lines[c.odd].color = c.oddColor;
            lines[c.odd].width = 3.0;
            lines[c.odd].antialiased = c.oddAntialiased;
        }
        LayeredPlot plot;
        plot.setDrawingThreads(4);
        attachLines(plot, lines);
        const QImage expected = drawn([&](QPainter& p, const QRectF& r, const QwtScaleMap* maps) {
            plot.QwtPlot::drawItems(&p, r, maps);
        });
        const QImage got =
            drawn([&](QPainter& p, const QRectF& r, const QwtScaleMap* maps) { plot.drawItems(&p, r, maps); });
        EXPECT_EQ(plot.splitItemsLastDrawn(), c.split);
        EXPECT_EQ(differingPixels(expected, got), 0);
        const QImage blank = drawn([](QPainter&, const QRectF&, const QwtScaleMap*) {});
        EXPECT_GT(differingPixels(expected, blank), kWidth * kHeight / 4);
    }
}

// Painters whose result layers could not reproduce draw one by one.
TEST(LayeredPlot, OtherPaintersDrawOneByOne)
{
    LayeredPlot plot;
    plot.setDrawingThreads(4);
    attachLines(plot, randomLines());
    const QRectF canvasRect(0, 0, kWidth, kHeight);
    const Maps maps;

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        plot.drawItems(&painter, canvasRect, maps.maps);
    }
    EXPECT_EQ(plot.splitItemsLastDrawn(), kCurves);

    const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> setups = {
        {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"half-pixel shift", [](QPainter& p) { p.translate(0.5, 0.0); }},
        {"translucent painter", [](QPainter& p) { p.setOpacity(0.5); }},
        {"clip of another shape", [](QPainter& p) { p.setClipRegion(QRegion(50, 50, 200, 200, QRegion::Ellipse)); }},
    };
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.first);
        QPainter painter(&image);
        setup.second(painter);
        plot.drawItems(&painter, canvasRect, maps.maps);
        EXPECT_EQ(plot.splitItemsLastDrawn(), 0);
    }
    QPicture picture;
    QPainter painter(&picture);
    plot.drawItems(&painter, canvasRect, maps.maps);
    EXPECT_EQ(plot.splitItemsLastDrawn(), 0);
    QImage translucent(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter onTranslucent(&translucent);
    plot.drawItems(&onTranslucent, canvasRect, maps.maps);
    EXPECT_EQ(plot.splitItemsLastDrawn(), 0);
}

// A shown plot repaints its canvas through layers, and the canvas looks as the
// canvas of a plain Qwt plot with the same lines.
TEST(LayeredPlot, CanvasMatchesAPlainPlot)
{
    const std::vector<Line> lines = randomLines();
    QwtPlot plain;
    LayeredPlot layered;
    layered.setDrawingThreads(3);
    for (QwtPlot* plot : {&plain, static_cast<QwtPlot*>(&layered)}) {
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
            plot->enableAxis(axis, false);
        plot->setAxisScale(QwtPlot::xBottom, 0, kPoints - 1);
        plot->setAxisScale(QwtPlot::yLeft, -1.2, 1.2);
        attachLines(*plot, lines);
        plot->resize(kWidth, kHeight);
        plot->show();
    }
    QApplication::processEvents();
    plain.replot();
    layered.replot();
    const QImage expected = plain.canvas()->grab().toImage();
    const QImage got = layered.canvas()->grab().toImage();
    EXPECT_EQ(layered.splitItemsLastDrawn(), kCurves);
    ASSERT_EQ(expected.size(), got.size());
    EXPECT_EQ(differingPixels(expected, got), 0);
}
