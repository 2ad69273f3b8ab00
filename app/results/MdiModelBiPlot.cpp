/*
 * Draws a biplot of one model: samples as score points and variables as loading points on shared
 * axes, with optional lines from the origin to the loadings. build() sets up the plot from the
 * node; after that a choice in the X or Y box runs updatePlot(), which reloads the four coordinate
 * vectors that marks and origin lines read. Marked samples and marked variables are two GUID lists
 * on the node: the handlers change a list and emit a signal, and markThisSlot() draws a list. With
 * the orthogonal flag, X comes from the orthogonal matrices while Y keeps the ordinary ones.
 */
#include "MdiModelBiPlot.h"

#include "plots/SetCurve.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelBiplotBase;
namespace rw = ResultWindow;

MdiModelBiPlotBase::MdiModelBiPlotBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelBiPlotBase(page, node, false)
{
}

MdiModelOrthBiPlotBase::MdiModelOrthBiPlotBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelBiPlotBase(page, node, true)
{
}

// A node of another type makes the cast yield null; build() is then skipped, which is why the
// later entry points test m_node first.
MdiModelBiPlotBase::MdiModelBiPlotBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : MdiChildMatrixPlot(node), m_node(qobject_cast<NodeModelBiplotBase*>(node)), m_orth(orth), m_page(page)
{
    if (m_node)
        build();
}

MdiModelBiPlotBase::~MdiModelBiPlotBase()
{
    // The curves have to go here, before the base class destructor runs, because they detach from
    // a plot that must still exist.
    deleteItems();
    removeContextGroup();
}

// Runs on close and again from the destructor, so it must cope with curves that are already gone:
// the loading curve is tested, and reset() and clear() do nothing when empty.
void MdiModelBiPlotBase::deleteItems()
{
    Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr;
    deleteSetCurve(m_plotWidget, m_scoreCurve);
    if (m_loadingCurve) {
        m_loadingCurve->detach();
        // The panel is handed the raw pointer, so its entry is removed before reset() frees the
        // curve.
        if (panel)
            panel->deletePlotItem(m_loadingCurve.get(), 1);
        m_loadingCurve.reset();
    }
    // Detached by their destructors while the plot still lives.
    m_sampleMarkCurve.reset();
    m_originLines.clear();
}

void MdiModelBiPlotBase::closeEvent(QCloseEvent* event)
{
    deleteItems();
    MdiChildMatrixPlot::closeEvent(event);
}

// The X axis source alone depends on the flag; updatePlot() takes Y from m_scoreMatrix in both
// modes.
NodeMatrix* MdiModelBiPlotBase::xScores() const
{
    return m_orth ? m_node->m_orthScoreMatrix : m_node->m_scoreMatrix;
}

NodeMatrix* MdiModelBiPlotBase::xLoadings() const
{
    return m_orth ? m_node->m_orthLoadingMatrix : m_node->m_loadingMatrix;
}

// The order matters: the current matrix is set before createCurves() reads it, and the curves and
// combo boxes exist before updatePlot() fills and reads them.
void MdiModelBiPlotBase::build()
{
    if (m_orth)
        setTitleAndAxisTitles(tr("BiPlot"), QStringLiteral("PC1 + 1"), QStringLiteral("PC1 + 2"));
    else
        setTitleAndAxisTitles(tr("BiPlot"), QStringLiteral("PC-1"), QStringLiteral("PC-2"));

    m_sampleMarkCurve = std::make_unique<QwtPlotCurve>(QString());
    m_sampleMarkCurve->setItemAttribute(QwtPlotItem::Legend, false);
    m_sampleMarkCurve->setStyle(QwtPlotCurve::Dots);
    createPlotAndTable();
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        connect(picker, &PlotPicker::mousePressSignal, this, &MdiModelBiPlotBase::markOneByOne);
        // Marking and unmarking listen to the same rectangle signal; each handler returns unless
        // its own action is checked.
        if (DeceiveWidget* overlay = picker->overlay()) {
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MdiModelBiPlotBase::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MdiModelBiPlotBase::unmarkWithRect);
        }
    }
    // The GUID lists travel as non-const references, which a queued connection could not carry. A
    // direct call also keeps the list's address, which markThisSlot() compares.
    connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, m_node.data(),
            &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
    connect(m_node.data(), &NodeMatrixSubSetPlot::markThisSignal, this, &MdiModelBiPlotBase::markThisSlot,
            Qt::DirectConnection);

    // One line per variable, that is per column of the loading matrix, whose rows are the
    // components. The GUID count stands in when there is no matrix data. The lines are created
    // once here; addLineToOrigin() only changes their samples.
    const int variables = int(rw::colGUIDs(m_node->m_loadingMatrix).size());
    const arma::mat* loadings = m_node->m_loadingMatrix ? m_node->m_loadingMatrix->getMat() : nullptr;
    const int lines = loadings ? int(loadings->n_cols) : variables;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_unique<QwtPlotCurve>(QString());
        line->setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
        line->setItemAttribute(QwtPlotItem::Legend, false);
        line->attach(m_plotWidget->getPlot());
        m_originLines.push_back(std::move(line));
    }
    m_node->setCurrentPlotNodeMatrix(m_node->m_scoreMatrix, true);
    createCurves();

    setRibbonPage(m_page);
    buildGroups();
    updatePlot();
    createOriginLines();
    layOutPlotAndTable();
    if (markReverseAction())
        connect(markReverseAction(), &QAction::triggered, this, &MdiModelBiPlotBase::reverseMark);
    markThisSlot(m_node->m_markedDataGUIDs, false);
    markThisSlot(m_node->m_markedScoreGUIDs, true);
    if (!m_orth)
        if (Property* panel = m_plotWidget->getProperty())
            panel->setupScatterLabelWidget();
}

// Creates the two clouds without points; updatePlot() supplies the coordinates.
void MdiModelBiPlotBase::createCurves()
{
    NodeMatrix* current = m_node->currentPlotNodeMatrix();
    // The GUIDs must be there before makeSetCurve() receives them; they are made for as many rows
    // as the current matrix has GUIDs.
    if (m_node->m_guids1.isEmpty())
        m_node->setGuid1Guid2Proprty(rw::rowGUIDs(current).size());
    m_scoreCurve = makeSetCurve(m_node, m_plotWidget, tr("X Scores"), m_node->m_scoreGUID, m_node->m_scoreProperty,
                                    m_node->m_guids1, current, Qt::blue);

    auto loading = std::make_unique<PlotItemTagged<QwtPlotCurve>>(tr("X Loadings"));
    loading->setGUID(m_node->m_loadingGUID);
    // A stored property decides the look of the loadings; otherwise they are red 5 by 5 squares.
    // The curve owns the symbol it is given.
    if (m_node->m_loadingProperty) {
        m_plotWidget->applyDotProperty(m_node->m_loadingProperty, loading.get());
    } else {
        loading->setPen(QPen(Qt::red));
        loading->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::red), QPen(Qt::red), QSize(5, 5)));
    }
    m_loadingCurve = std::move(loading);

    const arma::mat* y = current ? current->getY() : nullptr;
    if (y && !y->is_empty())
        m_plotWidget->getProperty()->showDotPropertyWidget(m_node->m_scoreGUID, this);
}

void MdiModelBiPlotBase::buildGroups()
{
    if (Qtitan::RibbonGroup* group = addContextGroup()) {
        m_xBox = rw::addComboBox(group, QStringLiteral("X"));
        m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
        if (m_orth) {
            m_xBox->addItems(rw::firstRowNames(m_node->m_orthLoadingMatrix));
            // The first name is left out, so entry 0 of this box is the second component.
            // updatePlot() adds the one back when it picks the row or column.
            m_yBox->addItems(rw::firstRowNames(m_node->m_loadingMatrix).mid(1));
            m_xBox->setMinimumWidth(70);
            m_yBox->setMinimumWidth(70);
        } else {
            const QStringList names = rw::firstRowNames(m_node->m_loadingMatrix);
            m_xBox->addItems(names);
            m_yBox->addItems(names);
        }
        // Both indexes are restored before the boxes are connected. Otherwise setting X would run
        // updatePlot(), which writes both indexes to the node, and the stored Y would be
        // overwritten before it was read.
        m_xBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_xBox->count()));
        m_yBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_yBox->count()));
        Property* panel = m_plotWidget->getProperty();
        for (QComboBox* box : {m_xBox, m_yBox}) {
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiModelBiPlotBase::updatePlot);
            if (!m_orth && panel)
                connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                        &Property::scatterLabelChangedAlgorithmCheckBox2);
        }
    }
    // Without a page there is no origin action, so addLineToOrigin() leaves the lines empty and
    // updatePlot() leaves the node's stored choice alone.
    if (!m_page)
        return;
    m_lineGroup = addFurtherGroup();
    if (!m_lineGroup)
        return;
    m_originAction = rw::addAction(m_lineGroup, "modelToolbarXAction.png", tr("Loadings to Origin"), true,
                                   m_node->m_loadingsToOrigin);
    connect(m_originAction, &QAction::triggered, this, &MdiModelBiPlotBase::addLineToOrigin);
    setOriginLineGroup(m_lineGroup);
}

void MdiModelBiPlotBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int ix = rw::currentOrFirst(m_xBox);
    const int iy = rw::currentOrFirst(m_yBox);
    m_node->m_indexXComboBox = ix;
    m_node->m_indexYComboBox = iy;
    // The orthogonal biplot keeps the line choice too.
    if (m_originAction)
        m_node->m_loadingsToOrigin = m_originAction->isChecked();

    // Undoes the shortened Y list of the orthogonal biplot: with iy = 1 the third component is
    // read (sy = 2) and the axis is titled "PC1 + 2".
    const int sy = m_orth ? iy + 1 : iy;
    if (m_orth)
        setTitleAndAxisTitles(tr("BiPlot"), QStringLiteral("PC %1").arg(ix + 1), QStringLiteral("PC1 + %1").arg(iy + 1));
    else
        setTitleAndAxisTitles(tr("BiPlot"), m_xBox ? m_xBox->currentText() : QString(),
                              m_yBox ? m_yBox->currentText() : QString());

    NodeMatrix* xs = xScores();
    NodeMatrix* ys = m_node->m_scoreMatrix;
    NodeMatrix* xl = xLoadings();
    NodeMatrix* yl = m_node->m_loadingMatrix;
    // Components are columns in the score matrices but rows in the loading matrices.
    m_scoreX = rw::column(xs, ix);
    m_scoreY = rw::column(ys, sy);
    m_loadingX = rw::row(xl, ix);
    m_loadingY = rw::row(yl, sy);
    // A component missing on one axis draws nothing of that cloud.
    if (m_scoreX.n_elem != m_scoreY.n_elem)
        m_scoreX.reset(), m_scoreY.reset();
    // Equal lengths are what lets addLineToOrigin() check its index against m_loadingX alone and
    // still read m_loadingY.
    if (m_loadingX.n_elem != m_loadingY.n_elem)
        m_loadingX.reset(), m_loadingY.reset();
    m_plotWidget->plotThis(m_scoreCurve.get(), m_scoreX, m_scoreY, QwtPlotCurve::Dots);
    m_plotWidget->plotThis(m_loadingCurve.get(), m_loadingX, m_loadingY, QwtPlotCurve::Dots);

    // The table is handed new data only when all four sources exist. The flag before each matrix
    // tells a row (true) from a column (false).
    if (rw::hasColumn(xs, ix) && rw::hasColumn(ys, sy) && rw::hasRow(xl, ix) && rw::hasRow(yl, sy))
        setAlgorithmTableData(m_scoreCurve->symbolColor(), m_loadingCurve->pen().color(), false, xs, ix, false, ys, sy,
                              true, xl, ix, true, yl, sy);

    // Marks and origin lines hold copies of coordinates, so both are redone whenever the
    // components change. In either order the last call replots.
    if (m_orth) {
        addLineToOrigin();
        markThisSlot(m_node->m_markedDataGUIDs, false);
        markThisSlot(m_node->m_markedScoreGUIDs, true);
    } else {
        markThisSlot(m_node->m_markedDataGUIDs, false);
        markThisSlot(m_node->m_markedScoreGUIDs, true);
        addLineToOrigin();
    }
    if (m_node->m_scoreProperty && m_node->m_scoreProperty->m_showDifferenceShapeCheckBox)
        m_scoreCurve->updateDifferrenceShape(false);
}

// A loading at (0.3, -0.5) gets the segment (0, 0) to (0.3, -0.5). Lines beyond the loaded points,
// and all of them when the action is off or absent, get empty samples, which erases the earlier
// segment.
void MdiModelBiPlotBase::addLineToOrigin()
{
    if (!m_plotWidget)
        return;
    const bool on = m_originAction && m_originAction->isChecked();
    for (std::size_t i = 0; i < m_originLines.size(); ++i) {
        if (on && i < m_loadingX.n_elem)
            m_originLines[i]->setSamples(QVector<QPointF>{QPointF(0.0, 0.0), QPointF(m_loadingX(i), m_loadingY(i))});
        else
            m_originLines[i]->setSamples(QVector<QPointF>());
    }
    m_plotWidget->getPlot()->replot();
}

// Points at the member vectors, so a set built now refers to the components currently shown. The
// GUIDs come from the ordinary score matrix in the orthogonal mode too.
rw::MarkSet MdiModelBiPlotBase::sampleSet() const
{
    return {&m_scoreX, &m_scoreY, rw::rowGUIDs(m_node ? m_node->m_scoreMatrix.data() : nullptr)};
}

rw::MarkSet MdiModelBiPlotBase::variableSet() const
{
    return {&m_loadingX, &m_loadingY, rw::colGUIDs(m_node ? m_node->m_loadingMatrix.data() : nullptr)};
}

// rowOrCol true means samples, drawn on their own mark curve; false means variables, drawn through
// showMarkedPoints().
void MdiModelBiPlotBase::markThisSlot(QStringList& guids, bool rowOrCol)
{
    if (!m_node || !m_plotWidget)
        return;
    if (rowOrCol) {
        const QPolygonF points = rw::markedPoints(guids, {sampleSet()});
        m_sampleMarkCurve->setSamples(points);
        // Setting a symbol deletes the previous one, so a new one per call does not pile up.
        // Attaching to the same plot again has no effect.
        m_sampleMarkCurve->setSymbol(
            new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red), QSize(10, 10)));
        m_sampleMarkCurve->attach(m_plotWidget->getPlot());
        m_plotWidget->getPlot()->replot();
        // Callers here often pass the node's own list; the address test skips copying it onto
        // itself.
        if (&guids != &m_node->m_markedScoreGUIDs)
            m_node->m_markedScoreGUIDs = guids;
        return;
    }
    const QPolygonF points = rw::markedPoints(guids, {variableSet()});
    showMarkedPoints(points);
    if (&guids != &m_node->m_markedDataGUIDs)
        m_node->m_markedDataGUIDs = guids;
}

// Each list is announced only if the click toggled something in it; the flag tells samples (true)
// from variables (false).
void MdiModelBiPlotBase::markOneByOne(QPointF pos)
{
    if (!m_node || !markOneByOneAction() || !markOneByOneAction()->isChecked())
        return;
    // A click near a variable and a sample toggles both.
    if (rw::toggleNearest(*this, m_node->m_markedDataGUIDs, {variableSet()}, pos))
        emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, false);
    if (rw::toggleNearest(*this, m_node->m_markedScoreGUIDs, {sampleSet()}, pos))
        emit markedDataGUIDsChangedSignal(m_node->m_markedScoreGUIDs, true);
}

// One rectangle acts on both clouds, and both lists are announced even when it holds no points.
void MdiModelBiPlotBase::markWithRect(QPointF from, QPointF to)
{
    if (!m_node || !markWithRectAction() || !markWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, m_node->m_markedScoreGUIDs, {sampleSet()}, from, to, true);
    emit markedDataGUIDsChangedSignal(m_node->m_markedScoreGUIDs, true);
    rw::markInRect(*this, m_node->m_markedDataGUIDs, {variableSet()}, from, to, true);
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, false);
}

// Mirrors markWithRect(), with the last argument false to take points out of the lists.
void MdiModelBiPlotBase::unmarkWithRect(QPointF from, QPointF to)
{
    if (!m_node || !unmarkWithRectAction() || !unmarkWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, m_node->m_markedDataGUIDs, {variableSet()}, from, to, false);
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, false);
    rw::markInRect(*this, m_node->m_markedScoreGUIDs, {sampleSet()}, from, to, false);
    emit markedDataGUIDsChangedSignal(m_node->m_markedScoreGUIDs, true);
}

// Each list is reversed against the GUIDs of its own matrix, rows for samples and columns for
// variables, and changed before it is announced.
void MdiModelBiPlotBase::reverseMark()
{
    if (!m_node)
        return;
    rw::reverse(m_node->m_markedScoreGUIDs, rw::rowGUIDs(m_node->m_scoreMatrix));
    emit markedDataGUIDsChangedSignal(m_node->m_markedScoreGUIDs, true);
    rw::reverse(m_node->m_markedDataGUIDs, rw::colGUIDs(m_node->m_loadingMatrix));
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, false);
}

void MdiModelBiPlotBase::unmarkAll()
{
    if (!m_node)
        return;
    // Emptied here as well, so a node outside a model loses its marks too.
    m_node->m_markedScoreGUIDs.clear();
    emit markedDataGUIDsChangedSignal(m_node->m_markedScoreGUIDs, true);
    m_node->m_markedDataGUIDs.clear();
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, false);
}
