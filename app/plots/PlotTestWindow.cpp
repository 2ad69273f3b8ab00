/*
 * Draws the same small matrix as line curves through different kinds of series data, one button
 * for each. The constructor fills the shared matrix, vectors and colours; a button's slot then
 * removes the old curves, makes and attaches one curve per column, and ends in finishReplot(). The
 * curves must be attached before that last call, because it takes the zoom base from their extent.
 */
#include "PlotTestWindow.h"

#include "plots/MatrixSeriesData.h"
#include "plots/qwtext/PlotItemId.h"

#include "core/NodeType.h"
#include "matrix/NodeMatrixRowSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_zoomer.h>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// Three damped waves over 40 points: enough to tell the curves apart.
arma::mat testMatrix()
{
    const arma::uword rows = 40;
    arma::mat m(rows, 3);
    // The 0.5 * j term lifts each column above the one before and the phase j shifts its wave. Row
    // 0 gives about 0, 1.34 and 1.91.
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            m(i, j) = std::sin(0.25 * i + j) * std::exp(-0.03 * i) + 0.5 * j;
    return m;
}

} // namespace

VeltraneQT::VeltraneQT(QWidget* parent)
    : QDialog(parent), m_data(QStringLiteral("Test data"), testMatrix(), true, true)
{
    setWindowTitle(tr("Plot test"));
    m_plot = new QwtPlot(this);
    m_zoomer = new QwtPlotZoomer(m_plot->canvas());

    const arma::mat& m = *m_data.getMat();
    m_x = arma::regspace<arma::vec>(1, m.n_rows);
    // Each column is copied into a vector of its own, so the vector curves do not read the matrix.
    for (arma::uword j = 0; j < m.n_cols; ++j)
        m_y << arma::vec(m.col(j));
    m_colors << Qt::red << Qt::blue << Qt::darkGreen << Qt::magenta << Qt::darkCyan;

    auto* buttons = new QHBoxLayout;
    const QList<QPair<QString, void (VeltraneQT::*)()>> redraws{
        {tr("Arrays"), &VeltraneQT::on_pushButton_RePlot_cliced},
        {tr("Vectors"), &VeltraneQT::on_pushButton_RePlot_cliced2},
        {tr("Matrix"), &VeltraneQT::on_pushButton_RePlot_cliced3},
        {tr("Row set"), &VeltraneQT::on_pushButton_RePlot_cliced4}};
    for (const auto& entry : redraws) {
        auto* button = new QPushButton(entry.first, this);
        connect(button, &QPushButton::clicked, this, entry.second);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot);
    layout->addLayout(buttons);
    resize(640, 420);
}

VeltraneQT::~VeltraneQT() = default;

void VeltraneQT::clearCurves()
{
    // The true makes Qwt delete the curves as well as detach them, so no pointer to an old curve
    // may be kept.
    m_plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    m_plot->replot();
}

QwtPlotCurve* VeltraneQT::addCurve(int i)
{
    auto* curve = new PlotItemTagged<QwtPlotCurve>(QString());
    // The colours repeat when the columns outnumber them: with five colours, column 5 is red
    // again. The caller still has to set the samples and attach the curve.
    curve->setPen(m_colors[i % m_colors.size()], 1.0, Qt::SolidLine);
    curve->setStyle(QwtPlotCurve::Lines);
    return curve;
}

void VeltraneQT::finishReplot()
{
    m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
    // With true the zoomer replots first, so the autoscaled axes are worked out before they become
    // the zoom base. Setting the base earlier would keep the old range.
    m_zoomer->setZoomBase(true);
}

void VeltraneQT::on_pushButton_RePlot_cliced()
{
    clearCurves();
    const arma::mat& m = *m_data.getMat();
    for (int i = 0; i < static_cast<int>(m.n_cols); ++i) {
        QwtPlotCurve* curve = addCurve(i);
        // This overload copies the arrays into the curve.
        curve->setSamples(m_x.memptr(), m.colptr(static_cast<arma::uword>(i)), static_cast<int>(m.n_rows));
        curve->attach(m_plot);
    }
    finishReplot();
}

void VeltraneQT::on_pushButton_RePlot_cliced2()
{
    clearCurves();
    for (int i = 0; i < m_y.size(); ++i) {
        QwtPlotCurve* curve = addCurve(i);
        // The curve owns the series object it is given, but the object gets the addresses of
        // member vectors, not copies.
        curve->setSamples(new VectorSeriesData(&m_x, &m_y[i]));
        curve->attach(m_plot);
    }
    finishReplot();
}

void VeltraneQT::on_pushButton_RePlot_cliced3()
{
    clearCurves();
    const int cols = static_cast<int>(m_data.getMat()->n_cols);
    for (int i = 0; i < cols; ++i) {
        QwtPlotCurve* curve = addCurve(i);
        curve->setSamples(new MatrixSeriesData(&m_data, 1, i, 0));
        curve->attach(m_plot);
    }
    finishReplot();
}

void VeltraneQT::on_pushButton_RePlot_cliced4()
{
    clearCurves();
    NodeBase* folder = m_data.GetSubNode(NodeBase::NT_NodeFoldRowSets, true);
    if (folder && !folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixRowSet, QStringLiteral("All"), false)) {
        // A row set over every row, made once for the matrix.
        auto* all = new NodeMatrixRowSet(QStringLiteral("All"), &m_data, m_data.getRowGUIDs());
        all->SetTag(QStringLiteral("All"));
        folder->PushBackChildNode(all);
    }
    auto* rowSet = folder ? qobject_cast<NodeMatrixSubSet*>(
                                folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixRowSet, QStringLiteral("All"), true))
                          : nullptr;
    // Without a row set the plot stays empty, and the axes are still reset below.
    if (rowSet) {
        for (int i = 0; i < rowSet->getMatColNum(); ++i) {
            QwtPlotCurve* curve = addCurve(i);
            curve->setSamples(new MatrixSubSetSeriesData(rowSet, 1, i, 0, 0.0, 0.0, 1));
            curve->attach(m_plot);
        }
    }
    finishReplot();
}
