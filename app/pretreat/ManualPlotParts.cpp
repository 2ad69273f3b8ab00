/*
 * Builds and reads the pieces a manual correction plot is made of. setUp furnishes a plot, and
 * read turns a node into plain data, titles and variable names that no longer depend on the node.
 * values and setValues convert between a curve and a row vector, so changed data can go back into
 * a curve. Nodes are told apart by casting: a matrix is read directly, a sub-set through a
 * temporary matrix.
 */
#include "ManualPlotParts.h"

#include "plots/QwtPlotZoomerEx.h"
#include "plots/qwtext/PlotItemId.h"
#include "tree/DataChoice.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_symbol.h>

using namespace VLT::Interfaces;

namespace ManualPlot {

// The canvas goes in before the zoomer, panner and magnifier because they attach to it, and
// setCanvas deletes the plot's previous canvas. Once attached, the grid belongs to the plot; the
// caller's pointer merely refers to it.
QwtPlotZoomerEx2* setUp(QwtPlot* plot, QwtPlotGrid*& grid)
{
    plot->insertLegend(new QwtLegend(), QwtPlot::RightLegend);
    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(QPalette(Qt::white));
    canvas->setAutoFillBackground(true);
    plot->setCanvas(canvas);
    plot->setPalette(QPalette(Qt::white));
    plot->setAutoFillBackground(true);
    grid = new QwtPlotGrid();
    grid->enableX(true);
    grid->enableY(true);
    grid->setMajorPen(QPen(Qt::gray, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    grid->attach(plot);
    auto* zoomer = new QwtPlotZoomerEx2(canvas);
    zoomer->setEnabled(true);
    auto* panner = new QwtPlotPanner(canvas);
    // Needs Ctrl so that a plain left drag stays free for other canvas tools.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    auto* magnifier = new QwtPlotMagnifier(canvas);
    magnifier->setMouseButton(Qt::NoButton);
    return zoomer;
}

const QVector<QColor>& colours()
{
    // Built once on first use, so the returned reference stays valid. Sample 15 takes entry 15 mod
    // 14 = 1, red; entries 0, 9 and 13 are all blue.
    static const QVector<QColor> table = {Qt::blue,      Qt::red,      Qt::green,   Qt::darkGreen, Qt::black,
                                          Qt::darkMagenta, Qt::darkGray, Qt::cyan,    Qt::magenta,   Qt::blue,
                                          Qt::darkRed,   Qt::darkCyan, Qt::darkBlue, Qt::blue};
    return table;
}

arma::rowvec values(const QwtPlotCurve* curve)
{
    arma::rowvec y(curve->dataSize());
    for (size_t i = 0; i < curve->dataSize(); ++i)
        y(i) = curve->sample(i).y();
    return y;
}

void setValues(QwtPlotCurve* curve, const arma::rowvec& y)
{
    QVector<double> xs(int(y.n_elem)), ys(int(y.n_elem));
    for (arma::uword i = 0; i < y.n_elem; ++i) {
        xs[int(i)] = double(i + 1);
        ys[int(i)] = y(i);
    }
    curve->setSamples(xs, ys);
}

void setPenWidth(QwtPlotCurve* curve, int width)
{
    curve->setPen(QPen(curve->pen().color(), width, Qt::SolidLine));
}

bool isShown(const QwtPlotCurve* curve)
{
    // A detached item has no plot. Visibility set with setVisible is not considered.
    return curve->plot() != nullptr;
}

QwtPlotCurve* marksCurve()
{
    auto* curve = new PlotItemTagged<QwtPlotCurve>();
    curve->setGUID(QString());
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    // Dots draws no line between the points; the curve takes ownership of the symbol set below.
    curve->setStyle(QwtPlotCurve::Dots);
    curve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red), QSize(10, 10)));
    return curve;
}

int rowCount(QObject* node)
{
    // Counts GUIDs without converting a sub-set, which spares the matrix that read has to build.
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        return matrix->getRowGUIDs().size();
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        return set->getRowGUIDs().size();
    return 0;
}

bool isSource(const NodeBase* node)
{
    if (!node)
        return false;
    switch (node->GetNodeType()) {
    case NodeBase::NT_NodeMatrix:
    case NodeBase::NT_NodeMatrixDataRef:
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSet:
        return true;
    default:
        return false;
    }
}

Samples read(QObject* node)
{
    Samples out;
    std::unique_ptr<NodeMatrix> converted;
    const NodeMatrix* matrix = qobject_cast<NodeMatrix*>(node);
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node)) {
        if (set->getRowGUIDs().isEmpty() || set->getColGUIDs().isEmpty())
            return out;
        // The temporary matrix lives until the function returns; out.data is a deep copy, so it
        // outlasts it.
        converted.reset(set->Convert2Matrix(false));
        matrix = converted.get();
    }
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return out;
    out.data = *matrix->getMat();
    const QVector<QStringList>& rowNames = matrix->getRowNames();
    // A name column shorter than the matrix is filled up with numbers: with two names and three
    // rows, the third title is "3".
    for (arma::uword u = 0; u < out.data.n_rows; ++u)
        out.titles << (!rowNames.isEmpty() && int(u) < rowNames.first().size() ? rowNames.first().at(int(u))
                                                                              : QStringLiteral("%1").arg(u + 1));
    if (!matrix->getColNames().isEmpty())
        out.variables = matrix->getColNames().first();
    return out;
}

std::unique_ptr<NodeMatrix> copyOf(QObject* node)
{
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        return DataChoice::plainCopy(*matrix);
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        return std::unique_ptr<NodeMatrix>(set->Convert2Matrix(true));
    return nullptr;
}

} // namespace ManualPlot
