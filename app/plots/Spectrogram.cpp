/*
 * Shows the cells of a matrix node through a Qwt raster item. setUpSpectrogram hands the item its
 * colour map and a SpectrogramData, and painting then asks value() for the cell under each
 * position. The item and its data both borrow the node, so it has to outlive them.
 */
#include "Spectrogram.h"

#include "matrix/NodeMatrixSubSet.h"

#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <limits>

// The eight distinct stops lie between 0.01 and 0.07, so small values get sharp colour changes
// while everything above 0.07 blends slowly from gray to red.
ColorMap::ColorMap() : QwtLinearColorMap(Qt::black, Qt::red, QwtColorMap::RGB)
{
    // Repeated positions replace the earlier stop.
    addColorStop(0.01, Qt::cyan);
    addColorStop(0.05, Qt::darkBlue);
    addColorStop(0.06, Qt::green);
    addColorStop(0.07, Qt::gray);
    // The calls need not be in ascending order, as the map keeps its stops sorted by position.
    addColorStop(0.044, Qt::yellow);
    addColorStop(0.01, Qt::cyan);
    addColorStop(0.045, Qt::darkRed);
    addColorStop(0.06, Qt::green);
    addColorStop(0.047, Qt::darkCyan);
    addColorStop(0.049, Qt::yellow);
}

SpectrogramData::SpectrogramData(const VLT::Interfaces::NodeMatrixSubSet* node) : m_node(node)
{
    const int rows = node ? node->getMatRowNum() : 0;
    const int cols = node ? node->getMatColNum() : 0;
    // Half a cell is added on each side so that edge cells get full width: 3 columns span 0.5 to
    // 3.5 around the centres 1, 2 and 3.
    setInterval(Qt::XAxis, QwtInterval(0.5, cols + 0.5));
    setInterval(Qt::YAxis, QwtInterval(0.5, rows + 0.5));
    setInterval(Qt::ZAxis, QwtInterval(0.0, 1.0));
}

double SpectrogramData::value(double x, double y) const
{
    if (!m_node || !interval(Qt::XAxis).contains(x) || !interval(Qt::YAxis).contains(y))
        return std::numeric_limits<double>::quiet_NaN();
    // Rows come from y and columns from x: x = 2.3 rounds to 2 and reads column index 1.
    return m_node->getMatData(qRound(y) - 1, qRound(x) - 1);
}

QwtInterval SpectrogramData::valueRange() const
{
    const int rows = m_node ? m_node->getMatRowNum() : 0;
    const int cols = m_node ? m_node->getMatColNum() : 0;
    // The crossed start values let the first finite cell set both ends, and low stays above high
    // if none is found.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double v = m_node->getMatData(r, c);
            if (!std::isfinite(v))
                continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    return low <= high ? QwtInterval(low, high) : QwtInterval();
}

PlotSpectrogram::PlotSpectrogram(QwtPlot* plot, const VLT::Interfaces::NodeMatrixSubSet* node)
    : m_plot(plot), m_node(node)
{
}

void PlotSpectrogram::setUpSpectrogram()
{
    // Zero selects the system's ideal thread count, so value() may run in several threads at once.
    setRenderThreadCount(0);
    // The item owns the map and the data, so a repeated call frees the earlier ones.
    setColorMap(new ColorMap);
    setCachePolicy(QwtPlotRasterItem::PaintCache);
    setData(new SpectrogramData(m_node));
    attach(m_plot);
    m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
    m_plot->replot();
}
