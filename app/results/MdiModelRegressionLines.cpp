/*
 * Draws one row of a coefficient matrix, or one column of a Q-residual matrix, as a line over the
 * positions 1, 2, 3 and so on. The constructors cast the node and, if that succeeds, build the
 * plot, fill the ribbon boxes from the matrix's row or column names and draw once. From then on a
 * change in a box calls updatePlot, which stores the chosen component in the node, reads the
 * matrix again and refreshes titles, line, table and marks. The position in the component box
 * decides the matrix row or column, so how a box is filled and how updatePlot computes its index
 * must change together.
 */
#include "MdiModelRegressionLines.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelRegressionPlots.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeModelBetaCoefficientsBase;
using VLT::Interfaces::NodeModelResidualsBase;
namespace rw = ResultWindow;

// ---------------------------------------------------------------- coefficients

MdiModelBetaCoefficientsBase::MdiModelBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelBetaCoefficientsBase(page, node, false)
{
}

// The public constructor and the orthogonal subclass both end here. m_orth is set before build
// runs, because the titles, the boxes and the row arithmetic depend on it. The first updatePlot is
// called during construction, so an override in a subclass would not be reached by that call.
MdiModelBetaCoefficientsBase::MdiModelBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : ResultLineWindow(page, node, false), m_node(qobject_cast<NodeModelBetaCoefficientsBase*>(node)), m_orth(orth)
{
    // A node of another type casts to null; the window then has no plot, and updatePlot returns at
    // once.
    if (m_node)
        build();
}

MdiModelOrthBetaCoefficientsBase::MdiModelOrthBetaCoefficientsBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelBetaCoefficientsBase(page, node, true)
{
}

MdiModelBetaCoefficientsBase::~MdiModelBetaCoefficientsBase()
{
    removeContextGroup();
}

// The order matters: updatePlot does nothing without the plot widget, and it takes its choice from
// the boxes that buildGroup makes.
void MdiModelBetaCoefficientsBase::build()
{
    setTitleAndAxisTitles(tr("Weighted regression coefficients"),
                          m_orth ? QStringLiteral("X-Variables [PC1 + 1]") : tr("X-Variables [PC 1]"),
                          tr("Regression Coefficients"));
    buildPlotAndCurve(tr("Beta Coefficients"), m_node->m_lineGUID, m_node->m_lineProperty);
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame();
}

void MdiModelBetaCoefficientsBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    addSuggestion(group);
    // The row names tell how many models the matrix holds. The orthogonal matrix has one row per
    // choice after a first row that is not offered; the other has one block of rows per component,
    // with one row per response in it.
    const QStringList rowNames = rw::firstRowNames(m_node->m_coefficientMatrix);
    if (m_orth) {
        m_componentBox = rw::addComboBox(group, QString());
        if (rowNames.size() > 1)
            m_componentBox->addItems(rowNames.mid(1));
    } else {
        m_responseBox = rw::addComboBox(group, QString());
        m_responseBox->addItems(!m_node->m_yNames.isEmpty() ? m_node->m_yNames
                                                            : rw::firstColNames(m_node->m_yMatrix));
        // The stored response is selected before the signal is connected, so updatePlot does not
        // run while the component box is still missing.
        m_responseBox->setCurrentIndex(rw::itemOrFirst(m_node->m_yIndex, m_responseBox->count()));
        connect(m_responseBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiModelBetaCoefficientsBase::updatePlot);
        m_componentBox = rw::addComboBox(group, QString());
        const int responses = m_responseBox->count();
        // With 6 rows and 2 responses this gives 3 components. The test keeps an empty response
        // box from causing a division by zero.
        const int components = responses > 0 ? rowNames.size() / responses : 0;
        for (int i = 1; i <= components; ++i)
            m_componentBox->addItem(QStringLiteral("PC %1").arg(i));
    }
    // Set before the connection below, so restoring the component does not draw; build draws once
    // afterwards.
    setComponentFromNode(m_node->m_indexComboBox_PC_N, m_node->m_optimalAction);
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelBetaCoefficientsBase::updatePlot);
    if (!m_orth) {
        m_responseBox->setMinimumWidth(70);
        m_componentBox->setMinimumWidth(70);
    }
}

void MdiModelBetaCoefficientsBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int p = rw::currentOrFirst(m_componentBox);
    const int r = rw::currentOrFirst(m_responseBox);
    m_node->m_indexComboBox_PC_N = p;
    const arma::mat* values = m_node->m_coefficientMatrix ? m_node->m_coefficientMatrix->getMat() : nullptr;
    const int n = values ? int(values->n_cols) : 0;
    const QStringList colNames = rw::firstColNames(m_node->m_coefficientMatrix);
    // The intercept is not drawn: the last column, or the first where a
    // model puts "B_0" in front.
    const bool interceptFirst = !colNames.isEmpty() && colNames.first() == QLatin1String("B_0");
    // Matrix column of the first point drawn: 1 when the intercept is in front, otherwise 0.
    m_firstPoint = interceptFirst ? 1 : 0;
    // One position per column without the intercept: 11 columns give 1 to 10. With one column or
    // none the vector is empty, which also keeps n - 1 from going below zero.
    m_x = n > 1 ? arma::linspace<arma::vec>(1, n - 1, arma::uword(n - 1)) : arma::vec();
    // The flag passes through a local and is written back, so a change made by showSuggestion
    // reaches the node.
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, p, follow);
    m_node->m_optimalAction = follow;

    QStringList ticks;
    if (!colNames.isEmpty()) {
        ticks = colNames;
        if (interceptFirst)
            ticks.removeFirst();
        else
            ticks.removeLast();
        // Positions start at 1, so an empty name fills index 0. Columns A, B and a last intercept
        // become "", A, B, which puts A at 1 and B at 2.
        ticks.prepend(QString());
    }
    if (m_orth)
        setTitleAndAxisTitles(tr("Weighted regression coefficients"),
                              QStringLiteral("X-Variables [PC1 + %1]").arg(p + 1), tr("Regression Coefficients"));
    else
        setTitleAndAxisTitles(tr("Weighted regression coefficients"),
                              (m_responseBox ? m_responseBox->currentText() : QString()) + " , " +
                                  (m_componentBox ? m_componentBox->currentText() : QString()),
                              tr("Regression Coefficients"));
    const int responses = m_responseBox ? m_responseBox->count() : 0;
    // Rows are grouped by component, then by response: with 2 responses, the second component (p =
    // 1) and the second response (r = 1) give row 3. In the orthogonal matrix p = 0 means row 1,
    // since row 0 was left out of the box.
    m_row = m_orth ? p + 1 : responses * p + r;
    const arma::vec line = rw::row(m_node->m_coefficientMatrix, m_row);
    // Cuts off the same end as the tick names above. The length test comes first because n_elem is
    // unsigned and 0 - 1 would wrap around.
    m_y = line.n_elem > 1 ? arma::vec(interceptFirst ? line.tail(line.n_elem - 1) : line.head(line.n_elem - 1))
                          : arma::vec();
    // If the row yields no values while the matrix has columns, the positions are dropped too, so
    // both vectors end up empty.
    if (m_y.n_elem != m_x.n_elem)
        m_x.reset();
    drawLine(m_node->m_coefficientMatrix, ticks);
    // The points are columns of the matrix, hence false here and in markThisSlot; the residual
    // window, whose points are rows, passes true.
    m_node->setCurrentPlotNodeMatrix(m_node->m_coefficientMatrix, false);
    if (rw::hasRow(m_node->m_coefficientMatrix, m_row))
        setAlgorithmTableData(Qt::blue, Qt::blue, true, m_node->m_coefficientMatrix, m_row);
    markThisSlot(m_node->m_markedDataGUIDs, false);
}

// ---------------------------------------------------------------- residuals

MdiModelResidualsBase::MdiModelResidualsBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelResidualsBase(page, node, false)
{
}

MdiModelResidualsBase::MdiModelResidualsBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : ResultLineWindow(page, node, true), m_node(qobject_cast<NodeModelResidualsBase*>(node)), m_orth(orth)
{
    if (m_node)
        build();
}

MdiModelOrthResidualsBase::MdiModelOrthResidualsBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelResidualsBase(page, node, true)
{
}

MdiModelResidualsBase::~MdiModelResidualsBase()
{
    removeContextGroup();
}

void MdiModelResidualsBase::build()
{
    setTitleAndAxisTitles(tr("Q-Residuals"), tr("Samples"),
                          m_orth ? QStringLiteral("X Sample Residuals[PC1 + 1]") : tr("X Sample Residuals[PC 1]"));
    // The curve starts without a title; updatePlot gives it one.
    buildPlotAndCurve(tr(""), m_node->m_curveGUID, m_node->m_lineProperty);
    setRibbonPage(m_page);
    if (Qtitan::RibbonGroup* group = addContextGroup()) {
        addSuggestion(group);
        m_componentBox = rw::addComboBox(group, QString());
        const QStringList names = rw::firstColNames(m_node->m_qResidualMatrix);
        // The first column is not offered, so box entry 0 stands for column 1; updatePlot adds the
        // 1 back.
        if (names.size() > 1)
            m_componentBox->addItems(names.mid(1));
        setComponentFromNode(m_node->m_indexComboBoxPC_N, m_node->m_optimalAction);
        connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiModelResidualsBase::updatePlot);
    }
    updatePlot();
    finishFrame();
}

void MdiModelResidualsBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int p = rw::currentOrFirst(m_componentBox);
    m_node->m_indexComboBoxPC_N = p;
    const arma::mat* values = m_node->m_qResidualMatrix ? m_node->m_qResidualMatrix->getMat() : nullptr;
    const int m = values ? int(values->n_rows) : 0;
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, p, follow);
    m_node->m_optimalAction = follow;
    setTitleAndAxisTitles(tr("Q-Residuals"), tr("Samples"),
                          m_orth ? QStringLiteral("X Sample Residuals[PC1 + %1]").arg(p + 1)
                                 : QStringLiteral("X Sample Residuals [") +
                                       (m_componentBox ? m_componentBox->currentText() : QString()) + "]");
    QStringList ticks = rw::firstRowNames(m_node->m_qResidualMatrix);
    if (!ticks.isEmpty())
        ticks.prepend(QString());
    m_column = p + 1;
    m_y = rw::column(m_node->m_qResidualMatrix, m_column);
    // One position per sample, 1 to m, but none when the column gave no values, so x and y stay
    // equally long.
    m_x = m_y.n_elem > 0 ? arma::linspace<arma::vec>(1, m, arma::uword(m)) : arma::vec();
    if (m_curve)
        m_curve->setTitle(tr("Q-r Value"));
    drawLine(m_node->m_qResidualMatrix, ticks);
    if (rw::hasColumn(m_node->m_qResidualMatrix, m_column))
        setAlgorithmTableData(Qt::blue, Qt::blue, false, m_node->m_qResidualMatrix, m_column);
    m_node->setCurrentPlotNodeMatrix(m_node->m_qResidualMatrix, true);
    markThisSlot(m_node->m_markedDataGUIDs, true);
}
