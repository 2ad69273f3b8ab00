#pragma once
// What the manual correction windows share: the plot's furniture, the curve
// colours, loading and reading a node's samples, and a copy of the node for
// the result.

#include "widgets/MemoryGuard.h"

#include <QColor>
#include <QStringList>
#include <QVector>

#include <armadillo>

#include <memory>

class QObject;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotZoomerEx2;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

namespace ManualPlot {

// A white framed canvas with a dashed grid, a zoomer, a Ctrl+left panner, a
// wheel magnifier and the legend at the right. Returns the zoomer.
QwtPlotZoomerEx2* setUp(QwtPlot* plot, QwtPlotGrid*& grid);

// Sample t takes entry t mod 14.
const QVector<QColor>& colours();

arma::rowvec values(const QwtPlotCurve* curve);
// Points (i + 1, y(i)).
void setValues(QwtPlotCurve* curve, const arma::rowvec& y);
void setPenWidth(QwtPlotCurve* curve, int width);
bool isShown(const QwtPlotCurve* curve);
// Red-ringed hatched dots, no title, no GUID, out of the legend.
QwtPlotCurve* marksCurve();

// A matrix, data reference, row set, column set or sub-set.
bool isSource(const VLT::Interfaces::NodeBase* node);

// The rows of a matrix or a sub-set node, 0 for any other.
int rowCount(QObject* node);

// Loads node into plot and draws its first curves (show()), within the
// memory guard: the plot holds a copy of every sample, so when the memory
// cannot hold it the plot is emptied, "Out of Memory!" is told and the
// answer is false, the window staying without a node, as it was.
template<typename Plot, typename Node, typename Show>
bool loadWithin(Plot* plot, Node* node, Show&& show)
{
    MemoryGuard::Reserve room;
    return MemoryGuard::within(
        [&] {
            plot->setCurrentNode(node);
            show();
        },
        [&] {
            room.release();
            plot->clearCurves();
            MemoryGuard::warnOutOfMemory();
        });
}

// A node's samples: data, titles (first row-name column, else 1, 2, ...) and
// variable names (first column-name row, empty when none). A set is read
// through a matrix of its own rows and columns, so its names are the
// parent's at those rows and columns.
struct Samples
{
    arma::mat data;
    QStringList titles;
    QStringList variables;
};
Samples read(QObject* node);

// A parentless matrix with everything of node, to take the corrected data; null
// when node is no source or cannot be copied.
std::unique_ptr<VLT::Interfaces::NodeMatrix> copyOf(QObject* node);

} // namespace ManualPlot
