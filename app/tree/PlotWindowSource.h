#pragma once
// What the tree borrows from the main window to print a plot node: the node's
// plot window, built hidden, with the plot it draws.

#include <QWidget>

#include <memory>

class QwtPlot;

namespace VLT { namespace Interfaces { class NodeBase; } }

class PlotWindowSource
{
public:
    virtual ~PlotWindowSource() = default;
    // The hidden window of node (null when none can be built); plot receives
    // its 2-D plot, or null when the window has none.
    virtual std::unique_ptr<QWidget> hiddenPlotWindow(VLT::Interfaces::NodeBase* node, QwtPlot*& plot) = 0;
};
