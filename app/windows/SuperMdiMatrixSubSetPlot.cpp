/*
 * Draws the curves of a sub-set plot node in a window, in an external and an internal variant.
 * Each curve GUID gets an item that holds its combo boxes and draws its curve; m_curveGuids keeps
 * the order and m_items finds the item. The external window also collects the curves of bar style
 * into one shared chart and has ribbon buttons that restyle all curves at once. The items are
 * released on closing and again in the destructor, whichever comes first.
 */
#include "SuperMdiMatrixSubSetPlot.h"

#include "NodeWindows.h"
#include "plots/BarChart.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "windows/SuperMdiPlotItems.h"
#include "windows/SuperPropertyWidgets.h"

#include "plots/SuperNodeMatrixSubSetPlot.h"

#include <QAction>
#include <QComboBox>
#include <QPalette>

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_text.h>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

const NodeWindowRegistrar registerExternal({NodeBase::NT_SuperNodeMatrixSubSetPlotExternal},
                                           [](NodeBase* node, Qtitan::RibbonPage* page) -> MdiChild* {
                                               return new SuperMdiMatrixSubSetPlotExternal(page, node);
                                           });

const NodeWindowRegistrar registerInternal({NodeBase::NT_SuperNodeMatrixSubSetPlotInternal},
                                           [](NodeBase* node, Qtitan::RibbonPage* page) -> MdiChild* {
                                               return new SuperMdiMatrixSubSetPlotInternal(page, node);
                                           });

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// A window without a plot or without this action is left as it is.
void disableSwitchToData(QwtPlotEx* plotWidget)
{
    if (plotWidget && plotWidget->getSwitchToDataAction())
        plotWidget->getSwitchToDataAction()->setEnabled(false);
}

// The entry that opens a curve's data, after its combo boxes.
template<typename Item>
void addCurveEntry(Qtitan::RibbonGroup* group, Item* item)
{
    QAction* show = group->addAction(resIcon("PlotMatrixView.png"), item->getName(), Qt::ToolButtonTextUnderIcon);
    // The item is the receiver, so the connection ends when releaseItems() deletes it, even if the
    // button is still on the ribbon.
    QObject::connect(show, &QAction::triggered, item, &Item::showMatrix);
}

} // namespace

// ---------------------------------------------------------------- external

SuperMdiMatrixSubSetPlotExternal::SuperMdiMatrixSubSetPlotExternal(Qtitan::RibbonPage* page, NodeBase* node)
    : MdiChildMatrixPlot(node), m_node(qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(node))
{
    // A node of another type leaves a bare window: no plot, items or groups are made by this
    // class.
    if (!m_node)
        return;
    // The order matters: items take the plot widget, the groups need both the page and the items'
    // combo boxes, and drawing needs the items.
    createPlotAndTable();
    layOutPlotAndTable();
    setRibbonPage(page);
    createItems();
    createRibbonGroups();
    plotCurves();
    disableSwitchToData(m_plotWidget);
}

SuperMdiMatrixSubSetPlotExternal::~SuperMdiMatrixSubSetPlotExternal()
{
    // After a normal close this finds nothing left to delete; it does the work when the window is
    // destroyed without a close event.
    releaseItems();
    if (ribbonPage() && m_plotGroup)
        ribbonPage()->removeGroup(m_plotGroup);
}

void SuperMdiMatrixSubSetPlotExternal::closeEvent(QCloseEvent* event)
{
    // The items go before the base class handles the event.
    releaseItems();
    MdiChildMatrixPlot::closeEvent(event);
}

// Can be called repeatedly, since the list is cleared and the chart pointer set to null. The items
// go first because plotBars() has handed them the chart.
void SuperMdiMatrixSubSetPlotExternal::releaseItems()
{
    qDeleteAll(m_items);
    m_items.clear();
    if (m_barChart) {
        m_barChart->detach();
        delete m_barChart;
        m_barChart = nullptr;
    }
}

void SuperMdiMatrixSubSetPlotExternal::createItems()
{
    // The order is taken once; later loops walk this list, so curves, ribbon entries and bars
    // follow the same sequence.
    m_curveGuids = m_node->curveGuidVec();
    for (const QString& guid : m_curveGuids) {
        auto* item = new SuperExternalMdiPlotItem(guid, m_plotWidget, m_node);
        item->setWindow(this);
        m_items.insert(guid, item);
    }
}

void SuperMdiMatrixSubSetPlotExternal::createRibbonGroups()
{
    if (!ribbonPage())
        return;
    if ((m_plotGroup = ribbonPage()->addGroup(tr("Plot")))) {
        const struct
        {
            const char* icon;
            QString text;
            void (SuperMdiMatrixSubSetPlotExternal::*slot)();
        } styles[] = {
            {"plot_Line.png", tr("Line"), &SuperMdiMatrixSubSetPlotExternal::slot_plotLine},
            {"plot_Scatter.png", tr("Scatter"), &SuperMdiMatrixSubSetPlotExternal::slot_plotDot},
            {"plot_Stick.png", tr("Stick"), &SuperMdiMatrixSubSetPlotExternal::slot_plotStick},
            {"plot_Area.png", tr("Area"), &SuperMdiMatrixSubSetPlotExternal::slot_plotArea},
            {"plot_Bar.png", tr("Bar"), &SuperMdiMatrixSubSetPlotExternal::slot_plotBar},
        };
        // These are commands for the whole window, not a display of the current style, so they are
        // not checkable: curves may differ in style.
        for (const auto& s : styles) {
            QAction* action = m_plotGroup->addAction(resIcon(s.icon), s.text, Qt::ToolButtonTextUnderIcon);
            action->setCheckable(false);
            action->setChecked(false);
            connect(action, &QAction::triggered, this, s.slot);
        }
    }
    if (!(m_curveGroup = addContextGroup()))
        return;
    for (int i = 0; i < m_curveGuids.size(); ++i) {
        // Used without a null check: createItems() must have made an item for each GUID before
        // this runs.
        SuperExternalMdiPlotItem* item = m_items.value(m_curveGuids[i]);
        // Separators stand only between curves: three curves get two.
        if (i > 0)
            m_curveGroup->addSeparator();
        if (item->getRowColCombo())
            m_curveGroup->addWidget(item->getRowColCombo());
        addCurveEntry(m_curveGroup.data(), item);
    }
}

void SuperMdiMatrixSubSetPlotExternal::plotCurves()
{
    if (!m_node)
        return;
    // Bars are drawn together in one chart, the other curves one by one. With styles Line, Bar,
    // Bar, plotBars() makes a chart of two bars per group, and the loop then calls plot() for the
    // first curve only.
    plotBars();
    for (const QString& guid : m_curveGuids)
        if (m_node->style(guid) != SuperProperty::Bar)
            if (SuperExternalMdiPlotItem* item = m_items.value(guid))
                item->plot();
}

// Rebuilds the shared chart from the curves that now have bar style: it sorts the curves,
// refreshes their values, then sets titles, samples and symbols. The position in bars is the index
// used for all three.
void SuperMdiMatrixSubSetPlotExternal::plotBars()
{
    QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    if (!m_node || !plot)
        return;
    // One chart for the window's life: a bar editor in the property panel keeps it.
    if (!m_barChart) {
        m_barChart = new BarChart;
        m_barChart->setLayoutPolicy(QwtPlotMultiBarChart::AutoAdjustSamples);
        m_barChart->setMargin(3);
        m_barChart->attach(plot);
    }
    // The chart is in the plot: the legend takes the bars' entries once, at the end.
    const BarChart::Changes held(*static_cast<BarChart*>(m_barChart));
    // Symbols are stored by bar index; those of the last pass would otherwise stay on indices that
    // now belong to other curves or to none.
    m_barChart->resetSymbolMap();

    QVector<SuperExternalMdiPlotItem*> bars;
    arma::uword groups = 0;
    for (const QString& guid : m_curveGuids) {
        SuperExternalMdiPlotItem* item = m_items.value(guid);
        if (!item || !item->getCurve())
            continue;
        // Curves of other styles get the chart too, as this comes before the style check.
        item->setBarChart(m_barChart);
        if (item->style() != SuperProperty::Bar) {
            // Brings back a curve that an earlier pass detached while it was a bar.
            item->getCurve()->attach(plot);
            continue;
        }
        bars.append(item);
        // The curve leaves the plot, or its values would be drawn twice, as a curve and as bars.
        item->getCurve()->detach();
        item->createTreeItem();
        // The values must be refreshed before the group count and the samples are read from them.
        item->updateX();
        item->updateY();
        // The curve with the most X values sets the number of groups.
        groups = std::max(groups, item->xValues().n_elem);
    }

    QList<QwtText> titles;
    for (SuperExternalMdiPlotItem* item : bars)
        titles.append(QwtText(m_node->name(item->guid())));
    m_barChart->setBarTitles(titles);
    m_barChart->setLegendIconSize(QSize(10, 14));

    // Indexed by group, then by bar, and filled with zeros so that all groups have the same width.
    // With two bars of 3 and 5 values there are 5 groups, and the first bar is 0 in the last two.
    QVector<QVector<double>> samples(int(groups), QVector<double>(bars.size(), 0.0));
    for (int j = 0; j < bars.size(); ++j) {
        const arma::vec& y = bars[j]->yValues();
        // The first limit keeps surplus Y values from writing past the last group, the second
        // stops at the end of a shorter curve.
        for (arma::uword k = 0; k < groups && k < y.n_elem; ++k)
            samples[int(k)][j] = y[k];
    }
    for (int j = 0; j < bars.size(); ++j) {
        SuperExternalMdiPlotItem* item = bars[j];
        item->setBarIndex(j);
        const BarProperty* record = item->getSuperProperty() ? item->getSuperProperty()->barProperty() : nullptr;
        // Such a bar keeps its index, title and samples but gets no symbol of its own.
        if (!record)
            continue;
        auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
        symbol->setLineWidth(record->m_penWidth);
        symbol->setFrameStyle(QwtColumnSymbol::Raised);
        // One colour yields the whole palette, including the light and dark shades of the raised
        // frame. The Window brush, which fills the box, is then replaced by one with the chosen
        // pattern.
        QPalette palette(record->m_brushColor);
        QBrush brush = palette.brush(QPalette::Current, QPalette::Window);
        brush.setStyle(Qt::BrushStyle(record->m_brushStyleIndex));
        palette.setBrush(QPalette::Current, QPalette::Window, brush);
        symbol->setPalette(palette);
        // The chart takes ownership of the symbol and deletes it, so it is not deleted here.
        m_barChart->setSymbol(j, symbol);
    }
    m_barChart->setSamples(samples);
    // Must follow setSamples(): the zoom base is taken from the plot's scales, which have to cover
    // the new bars.
    if (m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->setZoomBase(true);
    plot->replot();
}

// Gives all curves the style first and redraws afterwards, so the drawing never sees a
// half-changed set.
void SuperMdiMatrixSubSetPlotExternal::setAllStyles(int style)
{
    SuperPropertyWidgetExternal* shown = nullptr;
    for (const QString& guid : m_curveGuids) {
        SuperExternalMdiPlotItem* item = m_items.value(guid);
        if (!item)
            continue;
        item->setStyle(style);
        if (SuperPropertyWidgetExternal* widget = item->getPropertyWidget())
            shown = widget;
    }
    // With no property panel open, the window redraws itself directly.
    if (!shown)
        return plotCurves();
    // The selected curve's panel redraws the window and builds its editor on the new drawing.
    if (shown->plotStyleCombo()->currentIndex() != style)
        shown->plotStyleCombo()->setCurrentIndex(style);
    else
        shown->plotTypeChanged(style);
}

void SuperMdiMatrixSubSetPlotExternal::slot_plotLine()
{
    setAllStyles(SuperProperty::Line);
}

void SuperMdiMatrixSubSetPlotExternal::slot_plotDot()
{
    setAllStyles(SuperProperty::Dot);
}

void SuperMdiMatrixSubSetPlotExternal::slot_plotStick()
{
    setAllStyles(SuperProperty::Stick);
}

void SuperMdiMatrixSubSetPlotExternal::slot_plotArea()
{
    setAllStyles(SuperProperty::Area);
}

void SuperMdiMatrixSubSetPlotExternal::slot_plotBar()
{
    setAllStyles(SuperProperty::Bar);
}

// ---------------------------------------------------------------- internal

SuperMdiMatrixSubSetPlotInternal::SuperMdiMatrixSubSetPlotInternal(Qtitan::RibbonPage* page, NodeBase* node)
    : MdiChildMatrixPlot(node), m_node(qobject_cast<SuperNodeMatrixSubSetPlotInternal*>(node))
{
    // As in the external window, a node of another type leaves the window bare.
    if (!m_node)
        return;
    // The same order as in the external window, for the same reasons: plot, page, items, groups,
    // drawing.
    createPlotAndTable();
    layOutPlotAndTable();
    setRibbonPage(page);
    createItems();
    createRibbonGroups();
    plotCurves();
    disableSwitchToData(m_plotWidget);
}

SuperMdiMatrixSubSetPlotInternal::~SuperMdiMatrixSubSetPlotInternal()
{
    // Does the work only if no close event has released the items before.
    releaseItems();
}

void SuperMdiMatrixSubSetPlotInternal::closeEvent(QCloseEvent* event)
{
    releaseItems();
    MdiChildMatrixPlot::closeEvent(event);
}

// Clearing the list after deleting makes a second call harmless and leaves no dangling pointers
// for later lookups.
void SuperMdiMatrixSubSetPlotInternal::releaseItems()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void SuperMdiMatrixSubSetPlotInternal::createItems()
{
    m_curveGuids = m_node->curveGuidVec();
    for (const QString& guid : m_curveGuids) {
        auto* item = new SuperInternalMdiPlotItem(guid, m_plotWidget, m_node);
        item->setWindow(this);
        m_items.insert(guid, item);
    }
}

void SuperMdiMatrixSubSetPlotInternal::createRibbonGroups()
{
    if (!(m_curveGroup = addContextGroup()))
        return;
    for (int i = 0; i < m_curveGuids.size(); ++i) {
        SuperInternalMdiPlotItem* item = m_items.value(m_curveGuids[i]);
        if (i > 0)
            m_curveGroup->addSeparator();
        // Both axes can be chosen here, X before Y; a box the item does not have is left out.
        for (QComboBox* combo : {item->getXCombo(), item->getYCombo()})
            if (combo)
                m_curveGroup->addWidget(combo);
        addCurveEntry(m_curveGroup.data(), item);
    }
}

void SuperMdiMatrixSubSetPlotInternal::plotCurves()
{
    if (!m_node)
        return;
    // This window keeps no bar chart, so a curve of bar style is passed over.
    for (const QString& guid : m_curveGuids)
        if (m_node->style(guid) != SuperProperty::Bar)
            if (SuperInternalMdiPlotItem* item = m_items.value(guid))
                item->plot();
}
