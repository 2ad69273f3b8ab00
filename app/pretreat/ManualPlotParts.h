#pragma once
// What the manual correction windows share: the plot's furniture, the curve
// colours, reading a node's samples, and a copy of the node for the result.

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
