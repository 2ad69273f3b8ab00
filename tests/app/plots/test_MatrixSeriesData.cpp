/*
 * Checks the adapters that present matrix rows, matrix columns and plain vectors to Qwt curves as
 * point series. testMatrix builds a matrix whose values can be worked out by hand; the two table
 * tests build a series per case, read it back through samplesOf and compare points and bounds with
 * the expected ones. MatrixSeriesData indexes the matrix itself, while MatrixSubSetSeriesData
 * indexes a selection of it and can shift and mirror the points. The last test puts a series on a
 * plot and checks that zooming leaves its bounds alone.
 */
#include "PlotBench.h"

#include "plots/MatrixSeriesData.h"
#include "plots/QwtPlotZoomerEx.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <gtest/gtest.h>

#include <qwt_plot_curve.h>

#include <limits>
#include <memory>
#include <stdexcept>

using namespace VLT::Interfaces;

namespace {

// M(i, j) = 3i + j + 1 over 5 rows and 3 columns; one Y column 9, 7, 5, 3, 1;
// one X row 400, 500, 600; one row-name list and two column-name lists.
std::unique_ptr<NodeMatrix> testMatrix()
{
    arma::mat m(5, 3);
    for (arma::uword i = 0; i < 5; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            m(i, j) = 3.0 * i + j + 1.0;
    const QVector<QStringList> rowNames{{"a", "b", "c", "d", "e"}};
    const QVector<QStringList> colNames{{"u", "v", "w"}, {"U", "V", "W"}};
    auto matrix = std::make_unique<NodeMatrix>(QStringLiteral("M"), m, rowNames, colNames);
    // The Y column has to be appended before setY can fill it, and likewise the X row before setX.
    // The first test asserts that exactly one of each exists, because the x sources in its table
    // count on that.
    matrix->fixColTableAppendY();
    for (int i = 0; i < 5; ++i)
        matrix->setY(i, 0, 9.0 - 2.0 * i);
    matrix->fixRowTableAppendX();
    for (int j = 0; j < 3; ++j)
        matrix->setX(0, j, 400.0 + 100.0 * j);
    return matrix;
}

// Reads point by point through the QwtSeriesData interface, the way a curve would. An empty series
// gives an empty vector, which is what the {} entries in the tables compare against.
QVector<QPointF> samplesOf(const QwtSeriesData<QPointF>& data)
{
    QVector<QPointF> out;
    for (size_t i = 0; i < data.size(); ++i)
        out << data.sample(i);
    return out;
}

// Negative width and height make this an invalid rectangle, which Qwt takes as "no bounds". An
// empty series must return it so that it does not pull the autoscaled axes towards the origin.
const QRectF kDefaultRect(0.0, 0.0, -1.0, -1.0);

} // namespace

TEST(MatrixSeriesData, MatrixNodeTable)
{
    auto matrix = testMatrix();
    ASSERT_EQ(matrix->getY()->n_cols, 1u);
    ASSERT_EQ(matrix->getX()->n_rows, 1u);
    const struct
    {
        const char* what;
        // type 1 reads a column and type 0 a row. xSource picks the x values: 0 numbers the points
        // from one, k > 0 takes the k-th Y column (or X row, for a row series), and negative
        // values number from zero. With two column-name lists -2 still works for a row and -3 does
        // not; with one row-name list -2 already fails for a column.
        int type, index, xSource;
        QVector<QPointF> points;
        // Left, smallest y, width, height. Column 1 holds 2 to 14 over x 1 to 5, which gives {1,
        // 2, 4, 12}.
        QRectF rect;
    } cases[] = {
        {"column 1, numbered from one", 1, 1, 0, {{1, 2}, {2, 5}, {3, 8}, {4, 11}, {5, 14}}, {1, 2, 4, 12}},
        {"column 1, numbered from zero", 1, 1, -1, {{0, 2}, {1, 5}, {2, 8}, {3, 11}, {4, 14}}, {0, 2, 4, 12}},
        {"column 0 over the Y column", 1, 0, 1, {{9, 1}, {7, 4}, {5, 7}, {3, 10}, {1, 13}}, {1, 1, 8, 12}},
        {"row 2, numbered from one", 0, 2, 0, {{1, 7}, {2, 8}, {3, 9}}, {1, 7, 2, 2}},
        {"row 2 over the X row", 0, 2, 1, {{400, 7}, {500, 8}, {600, 9}}, {400, 7, 200, 2}},
        {"row 0, second column-name list", 0, 0, -2, {{0, 1}, {1, 2}, {2, 3}}, {0, 1, 2, 2}},
        {"column index = columns", 1, 3, 0, {}, kDefaultRect},
        {"row index = rows", 0, 5, 0, {}, kDefaultRect},
        {"negative index", 1, -1, 0, {}, kDefaultRect},
        {"x source past the Y columns", 1, 0, 2, {}, kDefaultRect},
        {"x source past the row-name lists", 1, 0, -2, {}, kDefaultRect},
        {"x source past the X rows", 0, 0, 2, {}, kDefaultRect},
        {"x source past the column-name lists", 0, 0, -3, {}, kDefaultRect},
    };
    for (const auto& c : cases) {
        const MatrixSeriesData data(matrix.get(), c.type, c.index, c.xSource);
        EXPECT_EQ(samplesOf(data), c.points) << c.what;
        EXPECT_EQ(data.boundingRect(), c.rect) << c.what;
    }

    // Type 2 is neither row nor column: the series is empty, and even a sample past its end
    // answers (0, 0).
    const MatrixSeriesData other(matrix.get(), 2, 0, 0);
    EXPECT_EQ(other.size(), 0u);
    EXPECT_EQ(other.sample(3), QPointF(0, 0));
    EXPECT_EQ(MatrixSeriesData(nullptr, 1, 0, 0).size(), 0u);
}

TEST(MatrixSeriesData, SubSetTable)
{
    auto matrix = testMatrix();
    // Rows 4 and 1 (in that order) of column 2: values 15 and 6.
    const NodeMatrixSubSet column(QStringLiteral("c"), matrix.get(), QVector<int>{4, 1}, QVector<int>{2});
    // Row 0, all columns: values 1, 2, 3.
    const NodeMatrixSubSet row(QStringLiteral("r"), matrix.get(), QVector<int>{0}, QVector<int>{0, 1, 2});
    const struct
    {
        const char* what;
        const NodeMatrixSubSet* subSet;
        // index counts within the sub-set, not the matrix: index 0 of "column" is matrix column 2,
        // and index 1 is already past the end. Points follow the sub-set's row order, so over the
        // Y column x comes from rows 4 and 1 as 1 and 7, or 11 and 17 after an offset of 10.
        int type, index, xSource;
        double xOffset, yOffset;
        // The sign applies after the offset: value 1 with offset 2 and sign -1 gives -(1 + 2) =
        // -3, not 1.
        int ySign;
        QVector<QPointF> points;
        QRectF rect;
    } cases[] = {
        {"mirrored with offsets", &row, 0, 0, 0, 0.5, 2.0, -1, {{1.5, -3}, {2.5, -4}, {3.5, -5}}, {1.5, -5, 2, 2}},
        {"plain row", &row, 0, 0, 0, 0.0, 0.0, 1, {{1, 1}, {2, 2}, {3, 3}}, {1, 1, 2, 2}},
        {"row over the X row", &row, 0, 0, 1, 0.0, 0.0, 1, {{400, 1}, {500, 2}, {600, 3}}, {400, 1, 200, 2}},
        {"column over the Y column, shifted", &column, 1, 0, 1, 10.0, 0.0, 1, {{11, 15}, {17, 6}}, {11, 6, 6, 9}},
        {"column numbered from zero", &column, 1, 0, -1, 0.0, 1.0, 1, {{0, 16}, {1, 7}}, {0, 7, 1, 9}},
        {"column index = sub-set columns", &column, 1, 1, 0, 0.0, 0.0, 1, {}, kDefaultRect},
        {"row index = sub-set rows", &row, 0, 1, 0, 0.0, 0.0, 1, {}, kDefaultRect},
        {"x source past the X rows", &row, 0, 0, 2, 0.0, 0.0, 1, {}, kDefaultRect},
        {"x source past the row-name lists", &column, 1, 0, -2, 0.0, 0.0, 1, {}, kDefaultRect},
    };
    for (const auto& c : cases) {
        const MatrixSubSetSeriesData data(c.subSet, c.type, c.index, c.xSource, c.xOffset, c.yOffset, c.ySign);
        EXPECT_EQ(samplesOf(data), c.points) << c.what;
        EXPECT_EQ(data.boundingRect(), c.rect) << c.what;
        // The same points handed over in one call.
        QVector<QPointF> block(static_cast<int>(data.size()));
        // size() is unsigned, so on an empty series size() - 1 would wrap to a huge last index.
        if (!block.isEmpty())
            data.samples(0, data.size() - 1, block.data());
        EXPECT_EQ(block, c.points) << c.what;
        // Bounds from the extents of all the sub-set's series, read at once.
        const std::vector<SeriesExtent> extents = MatrixSubSetSeriesData::extents(c.subSet, c.type, c.xSource);
        // An index past the last series gets a null extent, and the bounds must still come out
        // right. The extents are computed without offsets or sign, so the constructor's values
        // have to be applied to them: raw 1 to 3 in the mirrored case becomes -5 to -3.
        const SeriesExtent* extent = size_t(c.index) < extents.size() ? &extents[size_t(c.index)] : nullptr;
        const MatrixSubSetSeriesData known(c.subSet, c.type, c.index, c.xSource, c.xOffset, c.yOffset, c.ySign,
                                           extent);
        EXPECT_EQ(known.boundingRect(), c.rect) << c.what;
    }
    {
        // Rows 3 and 0 of columns 2 and 0 with a NaN at (3, 0): row series 12 (NaN left
        // out) and 3, 1; column series 12, 3 and 1 (NaN left out).
        auto gaps = testMatrix();
        // Replaces the value 10. A NaN must not spread into the minimum or maximum of its row or
        // column.
        gaps->setMat(3, 0, std::numeric_limits<double>::quiet_NaN());
        const NodeMatrixSubSet both(QStringLiteral("b"), gaps.get(), QVector<int>{3, 0}, QVector<int>{2, 0});
        const std::vector<SeriesExtent> rows = MatrixSubSetSeriesData::extents(&both, 0, 1);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].valueMin, 12.0);
        EXPECT_EQ(rows[0].valueMax, 12.0);
        EXPECT_EQ(rows[1].valueMin, 1.0);
        EXPECT_EQ(rows[1].valueMax, 3.0);
        // The X row at columns 2 and 0.
        EXPECT_EQ(rows[1].axisMin, 400.0);
        EXPECT_EQ(rows[1].axisMax, 600.0);
        const std::vector<SeriesExtent> cols = MatrixSubSetSeriesData::extents(&both, 1, 0);
        ASSERT_EQ(cols.size(), 2u);
        EXPECT_EQ(cols[0].valueMin, 3.0);
        EXPECT_EQ(cols[0].valueMax, 12.0);
        EXPECT_EQ(cols[1].valueMin, 1.0);
        EXPECT_EQ(cols[1].valueMax, 1.0);
    }
    const MatrixSubSetSeriesData other(&row, 2, 0, 0, 0.0, 0.0, 1);
    EXPECT_EQ(other.size(), 0u);
    EXPECT_EQ(other.sample(0), QPointF(0, 0));
    // Past the sub-set's end the node answers NaN.
    const MatrixSubSetSeriesData plain(&column, 1, 0, 0, 0.0, 0.0, 1);
    EXPECT_TRUE(std::isnan(plain.sample(2).y()));
    // samples takes an inclusive index range, so 1 to 2 writes two points and the buffer needs
    // room for both.
    QPointF run[2];
    plain.samples(1, 2, run);
    EXPECT_EQ(run[0], QPointF(2, 6));
    EXPECT_EQ(run[1].x(), 3.0);
    EXPECT_TRUE(std::isnan(run[1].y()));
}

TEST(MatrixSeriesData, VectorSeries)
{
    const arma::vec x{1.0, 2.0, 3.0};
    const arma::vec y{5.0, -1.0, 2.0};
    const arma::vec shortY{1.0, 2.0};
    const VectorSeriesData data(&x, &y);
    EXPECT_EQ(samplesOf(data), (QVector<QPointF>{{1, 5}, {2, -1}, {3, 2}}));
    EXPECT_EQ(data.boundingRect(), QRectF(1, -1, 2, 6));
    // With vectors of equal length an index past the end throws, unlike the matrix series above.
    EXPECT_THROW(data.sample(3), std::logic_error);

    // Lengths 3 and 2 do not match, so nothing is drawn at all, not even the two pairs that exist.
    // Here sample answers (0, 0) instead of throwing.
    const VectorSeriesData unequal(&x, &shortY);
    EXPECT_EQ(unequal.size(), 0u);
    EXPECT_EQ(unequal.sample(0), QPointF(0, 0));
    EXPECT_EQ(unequal.boundingRect(), kDefaultRect);
    EXPECT_EQ(VectorSeriesData(nullptr, &y).size(), 0u);
}

TEST(MatrixSeriesData, ZoomLeavesTheDataRectangle)
{
    // Declared before the bench so that it is destroyed after the plot and the curve attached to
    // it, whose series was given a pointer to this matrix.
    auto matrix = testMatrix();
    PlotBench bench;
    auto* curve = new QwtPlotCurve;
    curve->setSamples(new MatrixSeriesData(matrix.get(), 1, 1, 0));
    curve->attach(&bench.plot);
    bench.plot.setAxisAutoScale(QwtPlot::xBottom, true);
    bench.plot.setAxisAutoScale(QwtPlot::yLeft, true);
    // The autoscaled axes are computed here, before the zoomer takes the current scales as its
    // base.
    bench.plot.replot();

    QwtPlotZoomerEx zoomer(bench.canvas());
    zoomer.setZoomBase(true);
    zoomer.zoom(QRectF(2.0, 4.0, 1.0, 2.0));
    bench.plot.replot();
    // Qwt tells a series about the visible area when the scales change; the bounds must still
    // cover the full data, x 1 to 5 and y 2 to 14.
    EXPECT_EQ(curve->boundingRect(), QRectF(1, 2, 4, 12));

    // Autoscale again fits the whole series, not the zoomed area.
    bench.plot.setAxisAutoScale(QwtPlot::xBottom, true);
    bench.plot.setAxisAutoScale(QwtPlot::yLeft, true);
    bench.plot.replot();
    const QwtInterval x = bench.plot.axisInterval(QwtPlot::xBottom);
    const QwtInterval y = bench.plot.axisInterval(QwtPlot::yLeft);
    // Inequalities, because autoscaling may round the axis ends outwards to whole steps.
    EXPECT_LE(x.minValue(), 1.0);
    EXPECT_GE(x.maxValue(), 5.0);
    EXPECT_LE(y.minValue(), 2.0);
    EXPECT_GE(y.maxValue(), 14.0);
}
