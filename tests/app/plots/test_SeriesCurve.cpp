/*
 * Draws each test shape twice into a 300 x 200 image, once with a plain QwtPlotCurve and once with
 * SeriesCurve, and requires both images to agree in every pixel. Builder functions return a Shape
 * with samples, pen and flags, and image() paints it through draw(), which takes its scale maps
 * from mapsFor(). The onePass flag names the path SeriesCurve is expected to take. It is checked
 * against a static buffer, so that check has to follow the SeriesCurve drawing of the same shape.
 */
#include "plots/SeriesCurve.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <qwt_scale_map.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// The builders fill the first five members by position, so reordering them breaks the braces
// there; the last three keep their defaults unless a builder sets them.
struct Shape
{
    const char* name;
    QVector<double> x;
    QVector<double> y;
    QColor pen;
    bool onePass; // drawn from the curve's own one-pass mapping, not Qwt's
    double penWidth = 0.0;
    bool antialiased = false;
    bool filled = false;
};

// Deterministic noise in [-1, 1).
double noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    // The shift leaves 24 bits, 0 to 2^24 - 1; dividing by 2^23 gives [0, 2), and subtracting 1
    // gives [-1, 1).
    return (state >> 8) / double(1u << 23) - 1.0;
}

Shape noisySpectrum()
{
    Shape s{"noisy spectrum", {}, {}, Qt::black, true};
    std::uint32_t state = 7;
    for (int i = 0; i < 6000; ++i) {
        s.x << 1000.0 + 0.5 * i;
        s.y << std::exp(-std::pow((i - 2500) / 400.0, 2)) + 0.1 * std::sin(i * 0.05) + 0.08 * noise(state);
    }
    return s;
}

Shape steps()
{
    Shape s{"steps", {}, {}, Qt::darkBlue, true};
    for (int i = 0; i < 4000; ++i) {
        s.x << i;
        // Levels climb from -0.7 to 0.8, and the first three samples of every 500 dip by 0.4, so
        // the lowest value is -1.1, still inside the y scale of mapsFor().
        s.y << std::floor(i / 250.0) * 0.1 - 0.7 - (i % 500 < 3 ? 0.4 : 0.0);
    }
    return s;
}

// Runs back and forth over the same pixel columns.
Shape sweepsBack()
{
    Shape s{"sweeps back and forth", {}, {}, Qt::darkRed, true};
    for (int i = 0; i < 5000; ++i) {
        s.x << 1000.0 + 1500.0 * std::sin(i * 0.004);
        s.y << std::cos(i * 0.013);
    }
    return s;
}

Shape withNaNGaps()
{
    Shape s = noisySpectrum();
    s.name = "NaN gaps";
    for (int i = 1500; i < 1600; ++i)
        s.y[i] = std::numeric_limits<double>::quiet_NaN();
    s.onePass = false;
    return s;
}

Shape translucentWide()
{
    Shape s = noisySpectrum();
    s.name = "translucent wide pen";
    // With alpha 100, a pixel blended twice comes out darker than one blended once, so overlapping
    // strokes would show up as differing pixels.
    s.pen = QColor(0, 0, 0, 100);
    s.penWidth = 2.0;
    return s;
}

Shape antialiased()
{
    Shape s = sweepsBack();
    s.name = "antialiased";
    s.antialiased = true;
    return s;
}

Shape filled()
{
    Shape s = noisySpectrum();
    s.name = "filled";
    s.filled = true;
    s.onePass = false;
    return s;
}

// Partly off the canvas, as when zoomed in.
Shape offCanvas()
{
    Shape s = noisySpectrum();
    s.name = "off the canvas";
    for (double& v : s.y)
        v *= 3.0;
    s.onePass = false;
    return s;
}

void mapsFor(const Shape& s, QwtScaleMap& xMap, QwtScaleMap& yMap)
{
    double x0 = s.x.first(), x1 = s.x.first();
    // The x values are not sorted in every shape (sweepsBack() reverses direction), so the range
    // needs a full scan.
    for (double v : s.x) {
        x0 = std::min(x0, v);
        x1 = std::max(x1, v);
    }
    xMap.setScaleInterval(x0, x1);
    xMap.setPaintInterval(0, kWidth - 1);
    yMap.setScaleInterval(-1.2, 1.2);
    // Image rows grow downwards, so the paint interval is reversed to put 1.2 on row 0.
    yMap.setPaintInterval(kHeight - 1, 0);
}

void draw(QwtPlotCurve& curve, const Shape& s, QPainter& painter)
{
    curve.setSamples(s.x, s.y);
    curve.setPen(s.pen, s.penWidth);
    if (s.filled) {
        curve.setBrush(Qt::gray);
        curve.setBaseline(-0.5);
    }
    painter.setRenderHint(QPainter::Antialiasing, s.antialiased);
    QwtScaleMap xMap, yMap;
    mapsFor(s, xMap, yMap);
    curve.draw(&painter, xMap, yMap, QRectF(0, 0, kWidth, kHeight));
}

QImage image(QwtPlotCurve& curve, const Shape& s)
{
    QImage out(kWidth, kHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    draw(curve, s, painter);
    return out;
}

} // namespace

// Every shape draws exactly the pixels of a plain Qwt curve.
TEST(SeriesCurve, DrawsThePixelsOfAPlainCurve)
{
    for (const Shape& s : {noisySpectrum(), steps(), sweepsBack(), translucentWide(), antialiased(), withNaNGaps(),
                           offCanvas(), filled()}) {
        SCOPED_TRACE(s.name);
        QwtPlotCurve plain;
        SeriesCurve curve{QString()};
        const QImage expected = image(plain, s);
        const QImage got = image(curve, s);
        int differ = 0;
        int drawn = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differ += expected.pixel(x, y) != got.pixel(x, y);
                drawn += expected.pixel(x, y) != QColor(Qt::white).rgb();
            }
        // Two blank images would also agree; this demands more than 300 non-white pixels first.
        EXPECT_GT(drawn, kWidth);
        EXPECT_EQ(differ, 0);
        // The thread's buffer holds the line only when the one-pass path drew it.
        EXPECT_EQ(!SeriesCurve::lastOnePassLine().isEmpty(), s.onePass);
    }
}
