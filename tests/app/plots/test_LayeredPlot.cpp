#include "plots/LayeredPlot.h"
#include "plots/SeriesCurve.h"
#include "plots/PixelRound.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <qwt_plot_canvas.h>
#include <qwt_plot_legenditem.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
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

// A curve of the tests below, set up alike as a plain Qwt curve and as a
// series curve.
struct Series
{
    QVector<double> x;
    QVector<double> y;
    QColor pen;
    double width = 1.0;
    QwtPlotCurve::CurveStyle style = QwtPlotCurve::Lines;
    QColor brush;        // none when invalid
    int symbol = -1;     // a QwtSymbol::Style, or none
    int symbolSize = 7;
    QColor symbolBrush;  // the pen's colour when invalid
    double baseline = 0.0;
    bool antialiased = false;
};

QColor paletteColour(int i)
{
    const QColor colors[] = {Qt::black, Qt::red, Qt::darkGreen, Qt::blue, QColor(200, 120, 0), Qt::magenta,
                             Qt::darkCyan};
    return colors[i % 7];
}

// Values spread evenly over [low, high) by the noise of the state.
QVector<double> spread(std::uint32_t& state, int n, double low, double high)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v << low + (high - low) * (noise(state) + 1.0) / 2.0;
    return v;
}

QVector<double> evenX(int n)
{
    QVector<double> x;
    for (int i = 0; i < n; ++i)
        x << i * (kPoints - 1.0) / (n - 1);
    return x;
}

void attachSeries(QwtPlot& plot, const std::vector<Series>& all, bool plain)
{
    for (const Series& s : all) {
        QwtPlotCurve* curve = plain ? new QwtPlotCurve : new SeriesCurve(QString());
        curve->setSamples(s.x, s.y);
        curve->setPen(s.pen, s.width, Qt::SolidLine);
        curve->setStyle(s.style);
        if (s.brush.isValid())
            curve->setBrush(QBrush(s.brush, Qt::SolidPattern));
        curve->setBaseline(s.baseline);
        if (s.symbol >= 0) {
            // As the plot widget styles its symbols.
            const QColor fill = s.symbolBrush.isValid() ? s.symbolBrush : s.pen;
            curve->setSymbol(new QwtSymbol(QwtSymbol::Style(s.symbol), QBrush(fill, Qt::SolidPattern),
                                           QPen(QBrush(s.pen, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap,
                                                Qt::BevelJoin),
                                           QSize(s.symbolSize, s.symbolSize)));
        }
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, s.antialiased);
        curve->attach(&plot);
    }
}

std::vector<Series> crossingLines(std::uint32_t& state, int count, double low, double high)
{
    std::vector<Series> out;
    for (int c = 0; c < count; ++c) {
        Series s;
        s.x = evenX(kPoints);
        s.y = spread(state, kPoints, low, high);
        s.pen = paletteColour(c);
        s.width = c % 4;
        out.push_back(s);
    }
    return out;
}

std::vector<Series> areas(std::uint32_t& state, int count, int points, double low, double high, double baseline)
{
    std::vector<Series> out;
    for (int c = 0; c < count; ++c) {
        Series s;
        s.x = evenX(points);
        s.y = spread(state, points, low, high);
        s.pen = paletteColour(c);
        s.brush = paletteColour(c + 3);
        s.baseline = baseline;
        out.push_back(s);
    }
    return out;
}

// Sticks of widths 0 to 3, many to a column of pixels.
std::vector<Series> sticks(std::uint32_t& state, int count, int points, double low, double high, double baseline)
{
    std::vector<Series> out;
    for (int c = 0; c < count; ++c) {
        Series s;
        s.x = evenX(points);
        s.y = spread(state, points, low, high);
        s.style = QwtPlotCurve::Sticks;
        s.pen = paletteColour(c);
        s.width = c % 4;
        s.baseline = baseline;
        out.push_back(s);
    }
    return out;
}

std::vector<Series> scatters(std::uint32_t& state, int count, int points, double low, double high)
{
    std::vector<Series> out;
    for (int c = 0; c < count; ++c) {
        Series s;
        s.x = spread(state, points, 0.0, kPoints - 1.0);
        s.y = spread(state, points, low, high);
        s.style = QwtPlotCurve::Dots;
        s.pen = paletteColour(c);
        s.symbol = c % 15;
        s.symbolSize = 5 + c % 5;
        s.symbolBrush = paletteColour(c + 2);
        out.push_back(s);
    }
    return out;
}

} // namespace

// Opaque lines, areas, sticks and scatters drawn last to first into layers, each
// beneath the others and leaving out what is hidden already, give the pixels
// of Qwt drawing them first to last; curves that blend or are smoothed are
// drawn on the canvas in their place. Most of these cover the plot many
// times over, so that most of what is drawn last to first is left out.
TEST(LayeredPlot, CurvesDrawnBeneathGiveThePixelsOfQwt)
{
    struct Case
    {
        const char* name;
        std::function<std::vector<Series>(std::uint32_t&)> make;
        int notBeneath; // curves drawn on the canvas in their place
        int drawn = kWidth * kHeight / 20;
    };
    const std::vector<Case> cases = {
        {"crossing lines of widths 0 to 3", [](std::uint32_t& st) { return crossingLines(st, 150, -1.1, 1.1); }, 0},
        {"lines running off the canvas", [](std::uint32_t& st) { return crossingLines(st, 60, -3.0, 3.0); }, 0},
        {"lines with gaps",
         [](std::uint32_t& st) {
             std::vector<Series> lines = crossingLines(st, 60, -1.1, 1.1);
             for (Series& s : lines)
                 for (int i = 100; i < 140; ++i)
                     s.y[i] = std::numeric_limits<double>::quiet_NaN();
             return lines;
         },
         0},
        {"areas over the baseline", [](std::uint32_t& st) { return areas(st, 80, 300, 0.0, 1.1, 0.0); }, 0},
        {"areas crossing the baseline", [](std::uint32_t& st) { return areas(st, 80, 300, -1.1, 1.1, 0.0); }, 0},
        {"areas whose baseline is off the canvas",
         [](std::uint32_t& st) { return areas(st, 60, 300, -1.1, 1.1, -3.0); }, 0},
        {"areas running off the canvas", [](std::uint32_t& st) { return areas(st, 60, 300, -2.0, 2.0, 0.0); }, 0},
        {"areas that run back over themselves",
         [](std::uint32_t& st) {
             std::vector<Series> back = areas(st, 6, 120, -1.0, 1.0, 0.0);
             for (Series& s : back)
                 for (int i = 0; i < s.x.size(); ++i)
                     s.x[i] = (kPoints - 1) * (0.5 + 0.5 * std::sin(i * 0.09));
             return back;
         },
         0},
        {"sticks over the baseline", [](std::uint32_t& st) { return sticks(st, 120, 700, 0.0, 1.1, 0.0); }, 0},
        {"sticks crossing the baseline", [](std::uint32_t& st) { return sticks(st, 120, 700, -1.1, 1.1, 0.3); },
         0},
        {"sticks whose baseline is off the canvas",
         [](std::uint32_t& st) { return sticks(st, 60, 500, -1.1, 1.1, -3.0); }, 0},
        {"sticks running off the canvas, with gaps",
         [](std::uint32_t& st) {
             std::vector<Series> out = sticks(st, 60, 500, -3.0, 3.0, 0.0);
             for (Series& s : out)
                 for (int i = 100; i < 140; ++i)
                     s.y[i] = std::numeric_limits<double>::quiet_NaN();
             return out;
         },
         0},
        {"sticks with symbols",
         [](std::uint32_t& st) {
             std::vector<Series> out = sticks(st, 30, 300, -1.1, 1.1, 0.0);
             for (size_t c = 0; c < out.size(); ++c)
                 out[c].symbol = int(c) % 15;
             return out;
         },
         0},
        {"scatters of every symbol", [](std::uint32_t& st) { return scatters(st, 90, 900, -1.1, 1.1); }, 0},
        {"scatters running off the canvas", [](std::uint32_t& st) { return scatters(st, 45, 600, -3.0, 3.0); }, 0},
        {"scatters over the same few pixels",
         [](std::uint32_t& st) {
             // Each curve goes round three pixels whose symbols overlap; within
             // a run of 500 points a pixel given before is left out, so the
             // order of the last run's first three decides what lies on top.
             std::vector<Series> repeats = scatters(st, 3, 1200, -1.1, 1.1);
             for (size_t c = 0; c < repeats.size(); ++c) {
                 repeats[c].symbolSize = 9;
                 for (int i = 0; i < repeats[c].x.size(); ++i) {
                     repeats[c].x[i] = 150.0 + 250.0 * c + 6.0 * (i % 3);
                     repeats[c].y[i] = 0.02 * (i % 3);
                 }
             }
             return repeats;
         },
         0, 150},
        {"lines with symbols",
         [](std::uint32_t& st) {
             std::vector<Series> lines = crossingLines(st, 30, -1.1, 1.1);
             for (size_t c = 0; c < lines.size(); ++c)
                 lines[c].symbol = int(c) % 15;
             return lines;
         },
         0},
        {"blending curves among opaque ones",
         [](std::uint32_t& st) {
             std::vector<Series> mixed = areas(st, 20, 200, 0.0, 1.1, 0.0);
             const std::vector<Series> lines = crossingLines(st, 20, -1.1, 1.1);
             const std::vector<Series> dots = scatters(st, 20, 400, -1.1, 1.1);
             mixed.insert(mixed.end(), lines.begin(), lines.end());
             mixed.insert(mixed.end(), dots.begin(), dots.end());
             mixed[5].brush = QColor(0, 0, 255, 120);
             mixed[25].antialiased = true;
             mixed[45].symbolBrush = QColor(255, 0, 0, 100);
             mixed[50].pen = QColor(0, 120, 0, 90);
             return mixed;
         },
         4},
    };
    for (const Case& c : cases) {
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", threads " << threads);
            std::uint32_t state = 29;
            const std::vector<Series> series = c.make(state);
            QwtPlot plain;
            attachSeries(plain, series, true);
            LayeredPlot layered;
            layered.setDrawingThreads(threads);
            attachSeries(layered, series, false);
            const QImage expected = drawn([&](QPainter& p, const QRectF& r, const QwtScaleMap* maps) {
                plain.QwtPlot::drawItems(&p, r, maps);
            });
            const QImage got =
                drawn([&](QPainter& p, const QRectF& r, const QwtScaleMap* maps) { layered.drawItems(&p, r, maps); });
            EXPECT_EQ(layered.splitItemsLastDrawn(), int(series.size()) - c.notBeneath);
            EXPECT_EQ(differingPixels(expected, got), 0);
            const QImage blank = drawn([](QPainter&, const QRectF&, const QwtScaleMap*) {});
            EXPECT_GT(differingPixels(expected, blank), c.drawn);
        }
    }
}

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

// A legend shown on the canvas lists the curves as on a plain Qwt plot:
// those attached before it and after it, not those taken down; the plot
// hands the entries only to the items that show a legend.
TEST(LayeredPlot, ALegendOnTheCanvasListsItsCurves)
{
    for (const bool legendFirst : {true, false}) {
        SCOPED_TRACE(legendFirst);
        LayeredPlot plot;
        auto* legend = new QwtPlotLegendItem;
        if (legendFirst)
            legend->attach(&plot);
        std::vector<SeriesCurve*> curves;
        for (int i = 0; i < 40; ++i) {
            curves.push_back(new SeriesCurve(QString::number(i)));
            curves.back()->setSamples(QVector<double>{0, 1}, QVector<double>{0, double(i)});
            curves.back()->attach(&plot);
        }
        if (!legendFirst)
            legend->attach(&plot);
        EXPECT_EQ(legend->plotItems().size(), 40);
        curves[7]->setTitle(QStringLiteral("seven"));
        curves[3]->detach();
        delete curves[5];
        EXPECT_EQ(legend->plotItems().size(), 38);
        EXPECT_FALSE(legend->plotItems().contains(curves[3]));
        delete curves[3];
        // The plot takes the legend and the curves down with it.
    }
}

// The layers round as Qwt's qRound does on x86, also where that overflows:
// a missing value (NaN) lands on pixel 0, a point beyond int on INT_MIN or on
// the wrapped sum (worked by hand: -3e9 truncates to INT_MIN, the rest to
// -852516351, and their sum wraps to 1294967297).
TEST(LayeredPlot, PixelsOfMissingAndFarOffPointsAreRoundedAsQwtRoundsThem)
{
    for (const double d : {0.0, 0.5, -0.5, 1.49, -1.5, 2.5, -2.5, 1e9 + 0.3, -1e9 - 0.7, 2147483646.4, -2147483646.6})
        EXPECT_EQ(PixelRound::of(d), qRound(d)) << d;
    EXPECT_EQ(PixelRound::of(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(PixelRound::of(3e9), INT_MIN);
    EXPECT_EQ(PixelRound::of(std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(PixelRound::of(-3e9), 1294967297);
    EXPECT_EQ(PixelRound::of(-std::numeric_limits<double>::infinity()), 0);
}
