/*
 * Draws one point per variable from the last rows of a fit's loadings and correlations, with a
 * vertical line on each side of zero. showSplot stores the fit that the drawing methods read, then
 * draws the points, the lines and the marks in that order. A fit that is null or has no rows gives
 * empty vectors, for which neither points nor lines are drawn.
 */
#include "results/varsel/MdiVarSelSplot.h"

#include "plots/QwtPlotEx.h"
#include "plots/qwtext/PlotItemId.h"
#include "windows/NodeWindows.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeCommandVarSelPlsFit;
using VLT::Interfaces::NodeVarSelSPlotBase;

namespace {

// Each entry pairs one node type with the window class for it, so a further S-plot type needs an
// entry here.
const NodeWindowRegistrar registrations[] = {
    {{NodeBase::NT_NodeVarSelPlot_Splot_OPLS}, &makeNodeWindow<MdiVarSel_Splot_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_Splot_OPLSDA}, &makeNodeWindow<MdiVarSel_Splot_OPLSDA>},
};

// The guard is needed because n_rows is unsigned: for an empty matrix, n_rows - 1 would wrap to a
// huge row index.
arma::vec lastRow(const arma::mat& m)
{
    return m.n_rows ? arma::vec(m.row(m.n_rows - 1).t()) : arma::vec();
}

} // namespace

MdiVarSelSplotBase::MdiVarSelSplotBase(Qtitan::RibbonPage* page, NodeBase* node) : MdiVarSelBase(page, node) {}

void MdiVarSelSplotBase::showSplot(NodeCommandVarSelPlsFit* fit)
{
    m_fit = fit;
    if (titlesWereFresh())
        setTitleAndAxisTitles(tr("The Selected Var"), tr("X-Loading"), tr("Corr(tp,X)"));
    // Has to run before drawVerticalLine, which returns while the two line curves are null.
    drawResultImage();
    drawVerticalLine(command() ? command()->getThredShold() : 0.0);
    drawMark();
    applyPlotProperties();
    if (auto* node = qobject_cast<NodeVarSelSPlotBase*>(m_varSelPlotNode.data()))
        m_plotWidget->applyDotProperty(node->m_allVarBasicLineProperty, m_allVarCurve);
    showStates();
}

// Both results end with one length, so that an index means the same variable in x and y: 12
// loadings and 10 correlations give 10 points.
void MdiVarSelSplotBase::points(arma::vec& x, arma::vec& y) const
{
    x.reset();
    y.reset();
    if (!m_fit)
        return;
    x = lastRow(m_fit->xLoading);
    y = lastRow(m_fit->CorrTX);
    const arma::uword n = std::min(x.n_elem, y.n_elem);
    x.resize(n);
    y.resize(n);
}

void MdiVarSelSplotBase::drawResultImage()
{
    arma::vec x;
    arma::vec y;
    points(x, y);
    QwtPlot* p = plot();
    auto* node = qobject_cast<NodeVarSelSPlotBase*>(m_varSelPlotNode.data());
    // A command that has not run leaves the plot empty.
    if (x.is_empty() || !p || !node || m_allVarCurve)
        return;
    p->setAutoReplot(false);
    m_allVarCurve = newCurve(QStringLiteral("All Var"), node->m_allVarBasicLineGUID);
    m_allVarCurve->setStyle(QwtPlotCurve::Dots);
    // The curve takes ownership of the symbol, so nothing deletes it here.
    m_allVarCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue), QPen(Qt::blue), QSize(5, 5)));
    m_allVarCurve->setItemAttribute(QwtPlotItem::Legend, true);
    m_allVarCurve->setLegendAttribute(QwtPlotCurve::LegendShowLine, false);
    m_allVarCurve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    m_plotWidget->plotThis(m_allVarCurve, x, y, QwtPlotCurve::Dots);
    createLineAndMarkCurves(tr("V-Line (1)"), tr("V-Line (2)"), true);
}

void MdiVarSelSplotBase::drawVerticalLine(const double& threshold)
{
    if (!m_fit || !m_horizontalLine1 || !m_horizontalLine2)
        return;
    const arma::vec correlations = lastRow(m_fit->CorrTX);
    if (correlations.is_empty())
        return;
    // From the smallest to the largest correlation.
    arma::vec y{correlations.min(), correlations.max()};
    // The same x at both ends makes the line vertical: threshold 0.5 with correlations from -0.8
    // to 0.9 runs from (0.5, -0.8) to (0.5, 0.9), and the second line does the same at -0.5.
    arma::vec above{threshold, threshold};
    arma::vec below{-threshold, -threshold};
    m_plotWidget->plotThis(m_horizontalLine1, above, y, QwtPlotCurve::Lines);
    m_plotWidget->plotThis(m_horizontalLine2, below, y, QwtPlotCurve::Lines);
}

void MdiVarSelSplotBase::drawMark()
{
    arma::vec x;
    arma::vec y;
    points(x, y);
    // The states come with the tables.
    drawMarksAt(x, y, false);
}

void MdiVarSelSplotBase::doWhenFirstShowAllVarTable()
{
    fillAllStates();
}
