// The bar chart of bar plots: drawn through its layer it gives the pixels
// Qwt's own drawing of every bar gives, and its legend is told once for a
// run of changes.
#include "plots/BarChart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <qwt_legend_data.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

double noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
}

struct Case
{
    const char* name;
    int bars;
    int groups;
    // The value of bar i of group g (noise in [0, 1) given).
    std::function<double(int i, int g, double noise)> value;
    double lineWidth = 1.0;
    QwtColumnSymbol::FrameStyle frame = QwtColumnSymbol::Raised;
    Qt::BrushStyle brush = Qt::SolidPattern;
    // The y scale shown: baseline 0 inside or outside it.
    double yFrom = -0.1;
    double yTo = 1.1;
    // Bars without a symbol of their own: every third.
    bool someWithout = false;
    double spacing = 0.0;
};

void fill(BarChart& chart, const Case& c)
{
    std::uint32_t state = 17;
    QVector<QVector<double>> samples(c.groups, QVector<double>(c.bars));
    for (int g = 0; g < c.groups; ++g)
        for (int i = 0; i < c.bars; ++i)
            samples[g][i] = c.value(i, g, noise(state));
    chart.setLayoutPolicy(QwtPlotAbstractBarChart::AutoAdjustSamples);
    chart.setMargin(3);
    chart.setSpacing(c.spacing);
    chart.setSamples(samples);
    for (int i = 0; i < c.bars; ++i) {
        if (c.someWithout && i % 3 == 1)
            continue;
        auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
        symbol->setLineWidth(int(c.lineWidth));
        symbol->setFrameStyle(c.frame);
        QPalette palette(QColor::fromHsv((i * 47) % 360, 220, 90 + (i * 13) % 160));
        QBrush brush = palette.brush(palette.currentColorGroup(), QPalette::Window);
        brush.setStyle(c.brush);
        palette.setBrush(palette.currentColorGroup(), QPalette::Window, brush);
        symbol->setPalette(palette);
        chart.setSymbol(i, symbol);
    }
}

// Drawn as a canvas is: shifted by its frame, clipped to its inside, over
// a background.
QImage drawn(const BarChart& chart, const Case& c, bool plain)
{
    QImage image(kWidth + 10, kHeight + 10, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 240));
    QPainter painter(&image);
    painter.translate(3, 2);
    const QRectF canvasRect(0, 0, kWidth, kHeight);
    painter.setClipRect(canvasRect.adjusted(1, 1, -1, -1));
    QwtScaleMap x;
    x.setScaleInterval(-0.5, c.groups - 0.5);
    x.setPaintInterval(0, kWidth - 1);
    QwtScaleMap y;
    y.setScaleInterval(c.yFrom, c.yTo);
    y.setPaintInterval(kHeight - 1, 0);
    if (plain)
        chart.QwtPlotMultiBarChart::drawSeries(&painter, x, y, canvasRect, 0, -1);
    else
        chart.drawSeries(&painter, x, y, canvasRect, 0, -1);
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

// Thousands of bars over a few hundred columns of pixels, and a few wide
// ones: every look of a bar, values above and below the baseline, rising and
// falling along the group (the worst order for leaving bars out), a
// baseline out of sight. The layer gives the pixels of every bar drawn in
// turn, and leaves out most bars where they crowd.
TEST(BarChart, TheLayerGivesThePixelsOfEveryBarDrawnInTurn)
{
    auto random = [](int, int, double n) { return n; };
    auto signedRandom = [](int, int, double n) { return 2.0 * n - 1.0; };
    auto rising = [](int i, int g, double n) { return 0.2 + 0.0004 * i + 0.2 * std::sin(0.05 * g) + 0.01 * n; };
    auto falling = [](int i, int g, double n) { return 1.0 - 0.0004 * i + 0.05 * std::sin(0.05 * g) + 0.001 * n; };
    const std::vector<Case> cases = {
        {"random", 1200, 120, random},
        {"signed", 1200, 120, signedRandom, 1.0, QwtColumnSymbol::Raised, Qt::SolidPattern, -1.1, 1.1},
        {"rising", 1200, 120, rising},
        {"falling", 1200, 120, falling},
        {"thick frames", 600, 40, random, 3.0},
        {"no frame line", 1200, 120, random, 0.0},
        {"plain", 1200, 120, random, 1.0, QwtColumnSymbol::Plain},
        {"no frame", 1200, 120, random, 1.0, QwtColumnSymbol::NoFrame},
        {"pattern", 1000, 100, random, 1.0, QwtColumnSymbol::Raised, Qt::Dense4Pattern},
        {"no brush", 1000, 100, random, 1.0, QwtColumnSymbol::Raised, Qt::NoBrush},
        {"zoomed above the baseline", 1200, 120, random, 1.0, QwtColumnSymbol::Raised, Qt::SolidPattern, 0.4, 0.9},
        {"zoomed below the baseline", 1200, 120, signedRandom, 1.0, QwtColumnSymbol::Raised, Qt::SolidPattern, -0.9,
         -0.3},
        {"some without a symbol", 1200, 120, random, 1.0, QwtColumnSymbol::Raised, Qt::SolidPattern, -0.1, 1.1, true},
        {"wide, spaced", 60, 400, random, 1.0, QwtColumnSymbol::Raised, Qt::SolidPattern, -0.1, 1.1, false, 2.0},
        {"few and wide", 8, 2600, random, 2.0},
        {"gaps", 1200, 120,
         [](int i, int g, double n) { return (i + g) % 7 == 3 ? std::numeric_limits<double>::quiet_NaN() : n; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarChart chart;
        fill(chart, c);
        const QImage plain = drawn(chart, c, true);
        const long long every = chart.barsDrawnLastTime();
        EXPECT_EQ(every, (long long)c.bars * c.groups);
        const QImage layered = drawn(chart, c, false);
        EXPECT_TRUE(chart.layeredLastTime());
        EXPECT_EQ(differingPixels(plain, layered), 0);
        EXPECT_GT(chart.barsDrawnLastTime(), 0);
        // A bar is drawn only where it sets a pixel not yet set, but for the
        // lines (of no width) that begin each group: at most a bar for each
        // pixel, however many bars share a column of them.
        if (c.bars >= 1200 && c.brush == Qt::SolidPattern) {
            EXPECT_LE(chart.barsDrawnLastTime(), (kWidth - 2) * (kHeight - 2) + 2 * c.groups);
        }
        if (std::string(c.name) == "random") {
            EXPECT_LT(chart.barsDrawnLastTime(), every / 20);
        }
    }
}

// Charts of few bars, and painters a layer cannot stand for, are drawn bar
// by bar as Qwt draws them.
TEST(BarChart, FewBarsAndOtherPaintersAreDrawnBarByBar)
{
    const Case few{"few", 20, 30, [](int, int, double n) { return n; }};
    BarChart chart;
    fill(chart, few);
    drawn(chart, few, false);
    EXPECT_FALSE(chart.layeredLastTime());
    EXPECT_EQ(chart.barsDrawnLastTime(), 20 * 30);

    const Case many{"many", 1200, 120, [](int, int, double n) { return n; }};
    BarChart big;
    fill(big, many);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(0.5, 0.5);
    QwtScaleMap x;
    x.setScaleInterval(-0.5, many.groups - 0.5);
    x.setPaintInterval(0, 2 * kWidth - 1);
    QwtScaleMap y;
    y.setScaleInterval(0, 1);
    y.setPaintInterval(2 * kHeight - 1, 0);
    big.drawSeries(&painter, x, y, QRectF(0, 0, 2 * kWidth, 2 * kHeight), 0, -1);
    EXPECT_FALSE(big.layeredLastTime());
    EXPECT_EQ(big.barsDrawnLastTime(), 1200LL * 120);
}

// Setting the look of thousands of bars in a held run tells the legend once,
// with an entry for each bar; unheld, each bar's symbol tells it again.
TEST(BarChart, AHeldRunOfChangesTellsTheLegendOnce)
{
    QwtPlot plot;
    BarChart chart;
    QList<QwtText> titles;
    for (int i = 0; i < 50; ++i)
        titles << QwtText(QString::number(i));
    chart.setBarTitles(titles);
    chart.attach(&plot);
    int updates = 0;
    int entries = 0;
    QObject::connect(&plot, &QwtPlot::legendDataChanged, [&](const QVariant&, const QList<QwtLegendData>& data) {
        ++updates;
        entries += data.size();
    });
    {
        BarChart::Changes held(chart);
        {
            BarChart::Changes nested(chart);
            for (int i = 0; i < 50; ++i)
                chart.setSymbol(i, new QwtColumnSymbol(QwtColumnSymbol::Box));
        }
        EXPECT_EQ(updates, 0);
        chart.setLegendIconSize(QSize(22, 4));
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(entries, 50);
    chart.setSymbol(3, new QwtColumnSymbol(QwtColumnSymbol::Box));
    EXPECT_EQ(updates, 2);
    chart.detach();
}
