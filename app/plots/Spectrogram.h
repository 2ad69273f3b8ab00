#pragma once
// A matrix shown as an image: every cell is one block of colour, cell (r, c)
// centred on x = c + 1, y = r + 1. Values are coloured on the fixed range 0..1.

#include "plots/qwtext/PlotItemId.h"

#include <qwt_color_map.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_raster_data.h>

class QwtPlot;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSet;
} // namespace Interfaces
} // namespace VLT

class ColorMap : public QwtLinearColorMap
{
public:
    ColorMap();
};

// Reads the cells of a plot node; the node must outlive the data. The
// intervals are fixed at construction. Outside them the value is NaN, which
// the colour map leaves transparent.
class SpectrogramData : public QwtRasterData
{
public:
    explicit SpectrogramData(const VLT::Interfaces::NodeMatrixSubSet* node);

    double value(double x, double y) const override;
    // Smallest and largest finite cell; an invalid interval when there is none.
    QwtInterval valueRange() const;

private:
    const VLT::Interfaces::NodeMatrixSubSet* m_node;
};

// The image item a plot widget keeps for its plot node.
class PlotSpectrogram : public PlotItemTagged<QwtPlotSpectrogram>
{
public:
    PlotSpectrogram(QwtPlot* plot, const VLT::Interfaces::NodeMatrixSubSet* node);

    // Gives the item its colour map and data, attaches it and replots.
    void setUpSpectrogram();

private:
    QwtPlot* m_plot;
    const VLT::Interfaces::NodeMatrixSubSet* m_node;
};
