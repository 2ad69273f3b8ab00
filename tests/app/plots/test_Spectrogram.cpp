/*
 * Checks how a matrix node becomes a raster: its axis intervals, the cell found at a position, the
 * colour of a value and the plot item that shows it. ThreeByFour supplies cells whose values
 * reveal their own row and column. Raster and plot items are given the node's address, so each
 * test declares the data first and thereby destroys it last.
 */
#include "PlotBench.h"

#include "plots/Spectrogram.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// A 3 x 4 plot node over a 4 x 5 matrix whose cell (r, c) holds 10r + c.
struct ThreeByFour
{
    // Must stay declared before node, which is built from its address: members are initialised in
    // declaration order.
    NodeMatrix matrix;
    NodeMatrixSubSet node;
    static arma::mat values()
    {
        arma::mat m(4, 5);
        for (arma::uword r = 0; r < 4; ++r)
            for (arma::uword c = 0; c < 5; ++c)
                m(r, c) = 10.0 * r + c;
        return m;
    }
    ThreeByFour()
        : matrix(QStringLiteral("M"), values(), false, false)
        , node(QStringLiteral("plot"), &matrix, QVector<int>{0, 1, 2}, QVector<int>{0, 1, 2, 3})
    {
    }
};

} // namespace

TEST(Spectrogram, IntervalsAndPositions)
{
    ThreeByFour data;
    const SpectrogramData raster(&data.node);
    // Cell centres sit on 1, 2, 3 and so on, so four columns reach half a cell beyond 1 and 4.
    EXPECT_EQ(raster.interval(Qt::XAxis), QwtInterval(0.5, 4.5));
    EXPECT_EQ(raster.interval(Qt::YAxis), QwtInterval(0.5, 3.5));
    EXPECT_EQ(raster.interval(Qt::ZAxis), QwtInterval(0.0, 1.0));

    // Positions round to the nearest centre, halves upwards: (2.0, 2.5) is column 1, row 2, hence
    // 21. The lower edge 0.5 belongs to the matrix, the upper edge 4.5 does not.
    const struct
    {
        double x, y;
        double value; // NaN: outside the matrix
    } cases[] = {
        {1.0, 1.0, 0.0},   {4.4, 3.4, 23.0}, {1.5, 1.0, 1.0},  {1.49, 1.0, 0.0}, {0.5, 0.5, 0.0},
        {2.0, 2.5, 21.0},  {4.5, 1.0, NAN},  {0.49, 1.0, NAN}, {1.0, 3.6, NAN},  {-1e300, 1.0, NAN},
    };
    for (const auto& c : cases) {
        const double v = raster.value(c.x, c.y);
        // NaN never equals itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << c.x << ", " << c.y;
        else
            EXPECT_EQ(v, c.value) << c.x << ", " << c.y;
    }
}

TEST(Spectrogram, ColourMapOnTheFixedRange)
{
    const ColorMap map;
    const QwtInterval range(0.0, 1.0);
    EXPECT_EQ(QColor(map.rgb(range, 0.0)), QColor(Qt::black));
    EXPECT_EQ(QColor(map.rgb(range, 1.0)), QColor(Qt::red));
    // Above 0.07 it shades from gray (160, 160, 164) to red (255, 0, 0):
    // at 0.5 the share is 0.43 / 0.93.
    const QColor mid(map.rgb(range, 0.5));
    // About 0.462, which gives roughly (204, 86, 88).
    const double t = 0.43 / 0.93;
    EXPECT_NEAR(mid.red(), 160 + t * 95, 1.0);
    EXPECT_NEAR(mid.green(), 160 - t * 160, 1.0);
    EXPECT_NEAR(mid.blue(), 164 - t * 164, 1.0);
    // Values beyond the range clamp; NaN is transparent.
    EXPECT_EQ(QColor(map.rgb(range, 7.0)), QColor(Qt::red));
    // Alpha is read from the raw value because QColor built from a QRgb ignores it.
    EXPECT_EQ(qAlpha(map.rgb(range, NAN)), 0);
}

TEST(Spectrogram, SetUpAttachesAndScales)
{
    ThreeByFour data;
    PlotBench bench;
    PlotSpectrogram* item = new PlotSpectrogram(&bench.plot, &data.node);
    PlotSpectrogram other(&bench.plot, &data.node);
    EXPECT_FALSE(item->getGUID().isEmpty());
    EXPECT_NE(item->getGUID(), other.getGUID());

    item->setUpSpectrogram();
    EXPECT_EQ(item->plot(), &bench.plot);
    EXPECT_EQ(item->renderThreadCount(), 0u);
    EXPECT_EQ(item->cachePolicy(), QwtPlotRasterItem::PaintCache);
    EXPECT_NE(dynamic_cast<const ColorMap*>(item->colorMap()), nullptr);
    EXPECT_NE(dynamic_cast<const SpectrogramData*>(item->data()), nullptr);
    EXPECT_TRUE(bench.plot.axisAutoScale(QwtPlot::xBottom));
    EXPECT_TRUE(bench.plot.axisAutoScale(QwtPlot::yLeft));
    // Autoscaling may round the axis outwards to whole steps, so only coverage of 0.5 to 4.5 is
    // required.
    const QwtInterval x = bench.plot.axisInterval(QwtPlot::xBottom);
    EXPECT_LE(x.minValue(), 0.5);
    EXPECT_GE(x.maxValue(), 4.5);
}
