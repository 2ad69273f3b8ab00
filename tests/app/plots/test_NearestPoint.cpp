/*
 * Checks the search for the curve point or line segment closest to a mouse position, with
 * distances measured in pixels. Test data is laid out in pixels and turned into plot units by the
 * bench, so each expected distance can be read from the coordinates, often as a 3-4-5 or 6-8-10
 * triangle. The searches share a limit of 10 pixels and leave their output arguments untouched
 * when nothing is close enough. They differ in what they search: two vectors, the curves on a
 * plot, or a given list of items.
 */
#include "PlotBench.h"

#include "plots/NearestPoint.h"

#include <gtest/gtest.h>

#include <qwt_plot_curve.h>

namespace {

// A click at (200, 150) pixels; candidate points sit at given pixel offsets.
const QPointF kClick(200.0, 150.0);

// Converts with the scales in force at the time of the call, so the pixel positions hold only
// while the axes stay unchanged. The plot deletes attached items by default, so callers keep plain
// pointers.
QwtPlotCurve* addCurve(PlotBench& bench, const QVector<QPointF>& pixels, QwtPlotCurve::CurveStyle style)
{
    QVector<QPointF> samples;
    for (const QPointF& p : pixels)
        samples << bench.toPlot(p.x(), p.y());
    auto* curve = new QwtPlotCurve;
    curve->setSamples(samples);
    curve->setStyle(style);
    curve->attach(&bench.plot);
    return curve;
}

} // namespace

TEST(NearestPoint, PlotToPixelFollowsTheCanvasMaps)
{
    PlotBench bench;
    // On the bench's initial scales one plot unit is one pixel, and y grows upwards, so plot y -40
    // lies at pixel 40.
    EXPECT_EQ(plotToPixel(&bench.plot, QPointF(25.5, -40.0)), QPointF(25.5, 40.0));
    // Scales 0..100 over the same canvas: x 50 lies mid-way, y 50 too.
    const QwtScaleMap x = bench.plot.canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = bench.plot.canvasMap(QwtPlot::yLeft);
    bench.plot.setAxisScale(QwtPlot::xBottom, 0, 100);
    bench.plot.setAxisScale(QwtPlot::yLeft, 0, 100);
    // The new scales reach the canvas maps on replot. The maps x and y were copied before that,
    // but only their pixel ends p1 and p2 are used, and those depend on the canvas, not on the
    // scale.
    bench.plot.replot();
    const QPointF mid = plotToPixel(&bench.plot, QPointF(50.0, 50.0));
    EXPECT_DOUBLE_EQ(mid.x(), (x.p1() + x.p2()) / 2.0);
    EXPECT_DOUBLE_EQ(mid.y(), (y.p1() + y.p2()) / 2.0);
    EXPECT_EQ(plotToPixel(nullptr, QPointF(25.0, 40.0)), QPointF(0.0, 0.0));
}

TEST(NearestPoint, FindNearestPointTable)
{
    PlotBench bench;
    const struct
    {
        const char* what;
        QVector<QPointF> offsets; // pixel offsets from the click
        // The limit is inclusive: 10 px is a hit and 10.5 px is not. Of two points at the same
        // distance the later one wins, so offsets (3, 4) and (-4, 3), both 5 px away, give index
        // 1.
        bool found;
        int index;
    } cases[] = {
        {"exactly 10 px", {{10.0, 0.0}}, true, 0},
        {"10.5 px", {{10.5, 0.0}}, false, -7},
        {"6-8-10 triangle", {{30.0, 0.0}, {6.0, 8.0}}, true, 1},
        {"equal 5 px: later wins", {{3.0, 4.0}, {-4.0, 3.0}, {0.0, 12.0}}, true, 1},
        {"nearer earlier", {{1.0, 0.0}, {0.0, 9.0}}, true, 0},
        {"all far", {{0.0, 11.0}, {-10.5, 0.0}}, false, -7},
        {"no points", {}, false, -7},
    };
    for (const auto& c : cases) {
        arma::vec x(c.offsets.size()), y(c.offsets.size());
        for (int i = 0; i < c.offsets.size(); ++i) {
            const QPointF p = bench.toPlot(kClick.x() + c.offsets[i].x(), kClick.y() + c.offsets[i].y());
            x[i] = p.x();
            y[i] = p.y();
        }
        // A value no search could return, so a miss that wrote to index would show up.
        int index = -7;
        EXPECT_EQ(findNearestPoint(&bench.plot, x, y, kClick.x(), kClick.y(), index), c.found) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    int index = -7;
    EXPECT_FALSE(findNearestPoint(nullptr, arma::vec{1.0}, arma::vec{1.0}, 0.0, 0.0, index));
    EXPECT_EQ(index, -7);
}

TEST(NearestPoint, CurvePointModesAndFilter)
{
    PlotBench bench;
    QwtPlotCurve* lines = addCurve(bench, {{100, 100}, {203, 154}}, QwtPlotCurve::Lines); // 5 px
    QwtPlotCurve* dots = addCurve(bench, {{206, 158}, {300, 300}}, QwtPlotCurve::Dots);   // 10 px
    QwtPlotCurve* sticks = addCurve(bench, {{208, 150}}, QwtPlotCurve::Sticks);           // 8 px

    const struct
    {
        int mode;
        QwtPlotCurve* curve;
        // Mode 0 looks at curves in the Lines style and mode 1 at the others, where the sticks at
        // 8 px beat the dots at 10 px. Mode 2 looks at both kinds, and 5 gives the same result
        // here.
        int index;
    } cases[] = {{0, lines, 1}, {1, sticks, 0}, {2, lines, 1}, {5, lines, 1}};
    for (const auto& c : cases) {
        QwtPlotCurve* curve = nullptr;
        int index = -1;
        ASSERT_TRUE(findNearestCurvePoint(&bench.plot, 200, 150, c.mode, curve, index)) << c.mode;
        EXPECT_EQ(curve, c.curve) << c.mode;
        EXPECT_EQ(index, c.index) << c.mode;
    }

    QwtPlotCurve* curve = nullptr;
    int index = -1;
    // The filter narrows the candidates in addition to the mode. Without the 5 px line curve, mode
    // 2 falls back to the sticks.
    auto notLines = [lines](QwtPlotItem* item) { return item != lines; };
    ASSERT_TRUE(findNearestCurvePoint(&bench.plot, 200, 150, 2, curve, index, notLines));
    EXPECT_EQ(curve, sticks);
    // Mode 1 without the sticks leaves only the dot curve, 10 px away.
    auto onlyDots = [dots](QwtPlotItem* item) { return item == dots; };
    ASSERT_TRUE(findNearestCurvePoint(&bench.plot, 200, 150, 1, curve, index, onlyDots));
    EXPECT_EQ(curve, dots);
    EXPECT_EQ(index, 0);
    curve = nullptr;
    // The filter leaves only the dots and mode 0 rejects them, so there is no candidate although a
    // point lies within the limit.
    EXPECT_FALSE(findNearestCurvePoint(&bench.plot, 200, 150, 0, curve, index, onlyDots));
    EXPECT_FALSE(findNearestCurvePoint(nullptr, 200, 150, 2, curve, index));
    EXPECT_EQ(curve, nullptr);
}

TEST(NearestPoint, ItemPointSearchesTheGivenItems)
{
    PlotBench bench;
    QwtPlotCurve* a = addCurve(bench, {{200, 156}}, QwtPlotCurve::Lines);           // 6 px
    QwtPlotCurve* b = addCurve(bench, {{0, 0}, {196, 147}}, QwtPlotCurve::Lines);   // 5 px
    QwtPlotItem* item = nullptr;
    int index = -1;
    // A null entry in the list is skipped. The returned index counts points within the winning
    // curve, not items in the list: b wins through its second point.
    ASSERT_TRUE(findNearestItemPoint({a, nullptr, b}, 200, 150, item, index));
    EXPECT_EQ(item, b);
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(findNearestItemPoint({a}, 200, 150, item, index));
    EXPECT_EQ(item, a);
    EXPECT_EQ(index, 0);
    item = nullptr;
    // From y 170 the nearest point is 14 px away, so item must stay null.
    EXPECT_FALSE(findNearestItemPoint({a, b}, 200, 170, item, index));
    EXPECT_EQ(item, nullptr);
}

TEST(NearestPoint, ItemLineTable)
{
    PlotBench bench;
    // A horizontal segment from x 100 to 300 at y 200, a sloped one from
    // (100, 100) to (200, 150) (slope 1/2), and a vertical one at x 400.
    QwtPlotCurve* flat = addCurve(bench, {{100, 200}, {300, 200}}, QwtPlotCurve::Lines);
    QwtPlotCurve* sloped = addCurve(bench, {{100, 100}, {200, 150}}, QwtPlotCurve::Lines);
    // Leans 4 px over its height and passes x 402 at y 200, so the click at x 396 is about 6 px
    // off. That click lies outside the segment's x range of 400 to 404, so a check on x alone
    // would wrongly reject it.
    QwtPlotCurve* upright = addCurve(bench, {{400, 100}, {404, 300}}, QwtPlotCurve::Lines);
    const QList<QwtPlotItem*> items{flat, sloped, upright};

    // Sloped: distance of (x, y) to y = 0.5x + 50 is |0.5x + 50 - y| / sqrt(1.25).
    const double s = std::sqrt(1.25);
    const struct
    {
        const char* what;
        // Being near the endless line is not enough. (99, 200) is 1 px from the end of the flat
        // segment and (210, 155) lies exactly on the extension of the sloped one, yet both miss.
        QPointF at;
        QwtPlotItem* item;
    } cases[] = {
        {"8 px above the flat one", {200, 192}, flat},
        {"10 px below it", {150, 210}, flat},
        {"10.5 px below it", {150, 210.5}, nullptr},
        {"left of its ends", {99, 200}, nullptr},
        {"right of its ends", {301, 200}, nullptr},
        {"sloped, 9.9 px off", {150, 125 + 9.9 * s}, sloped},
        {"sloped, 10.1 px off", {150, 125 + 10.1 * s}, nullptr},
        {"sloped, beyond its end", {210, 155}, nullptr},
        {"vertical, 6 px left of its middle", {396, 200}, upright},
        {"vertical, above its top", {402, 99}, nullptr},
    };
    for (const auto& c : cases) {
        QwtPlotItem* item = nullptr;
        EXPECT_EQ(findNearestItemLine(items, c.at.x(), c.at.y(), item), c.item != nullptr) << c.what;
        EXPECT_EQ(item, c.item) << c.what;
    }
}
