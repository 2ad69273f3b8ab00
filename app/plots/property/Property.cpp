/*
 * Runs the property dialog: a tree of the plot's parts on the left and the editor of the selected
 * one on the right. Drawn series arrive through the add slots, are filed by kind in a map, a list
 * and a tree row, and leave through clearPlotItems or the unlisting methods. A Category gathers
 * pointers to the members of one kind, so the same code serves lines, areas, dots and sticks. The
 * row index m_itemRows links a plot item to its tree row and must be updated with every row added
 * or removed. Before a series goes, an editor that may hold it is closed.
 */
#include "Property.h"

#include "InternalScatterColPropertyWidget.h"
#include "PropertyTreeView.h"
#include "plots/PlotPicker.h"
#include "plots/SymbolCurve.h"
#include "plots/qwtext/PlotItemId.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStandardItemModel>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_symbol.h>

#include <algorithm>

using VLT::Interfaces::NodeMatrixSubSetPlot;

// Builds the tree and the pane, wires them up, and only then restores the saved objects, prepares
// marking and opens the canvas editor. Picker and node may be null; their connections are then
// skipped.
Property::Property(NodeMatrixSubSetPlot* node, PlotPicker* picker, QwtPlot* plot, QwtPlotCanvas* canvas,
                   QwtPlotGrid* grid, QwtPlotSpectrogram* spectrogram, QWidget* parent)
    : QDialog(parent), m_plotNode(node), m_picker(picker), m_plot(plot), m_canvas(canvas), m_grid(grid),
      m_spectrogram(spectrogram)
{
    m_editorPane = new QWidget(this);
    m_treeView = new PropertyTreeView(this);
    setWindowFlags(Qt::WindowStaysOnTopHint);

    auto* layout = new QHBoxLayout(this);
    auto* paneLayout = new QGridLayout(m_editorPane);
    paneLayout->setContentsMargins(6, 0, 6, 0);
    // Created without a parent; adding it to the layout below hands it to the dialog.
    m_splitter = new QSplitter;
    m_splitter->addWidget(m_treeView);
    m_splitter->addWidget(m_editorPane);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({180, 400});
    // Extra width goes to the editor pane, while the tree keeps its size when the dialog is
    // widened.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);
    m_editorPane->setMinimumSize(150, 150);

    resize(600, 460);
    setWindowIcon(QIcon(QStringLiteral(":/res/PlotProperty.png")));
    setWindowTitle(tr("Properties"));
    connect(m_splitter, &QSplitter::splitterMoved, this, &Property::doWhenSplitterMoved);
    connect(m_treeView, &PropertyTreeView::selectedIndex, this, &Property::showSelectedWidget);
    connect(m_treeView, &PropertyTreeView::deleteKeyPressSignal, this, &Property::deleteObjectViaItem);
    if (m_picker) {
        connect(m_picker, &PlotPicker::currentSelectedSignal, this, &Property::currentSelectedSlot);
        connect(m_picker, &PlotPicker::objectAddedSignal, this, &Property::addObjItemSlot);
        connect(m_picker, &PlotPicker::objectDeleteSignal, this, &Property::deleteObjItemSlot);
    }
    if (m_plotNode)
        connect(m_plotNode.data(), &NodeMatrixSubSetPlot::savedObjPropertySignal, this,
                &Property::savedObjPropertySlot);
    setSizeGripEnabled(true);
    restoreObjects();
    setUpMarking();
    showInnateWidget(QStringLiteral("Canvas"));
}

Property::~Property()
{
    // The plot and its items are still there: what was drawn and marked stays with the node.
    savedObjPropertySlot();
    clearMarks(false);
    // The overlay is the panel's; the plot may outlive it.
    delete m_highlightCurve;
    m_highlightCurve = nullptr;
    // The tree reports a last selection while it dies: not to a half-destroyed panel.
    disconnect(m_treeView, nullptr, this, nullptr);
    // Tree and pane are deleted here although the dialog is their parent. Left to the base class,
    // they would die after this class's members, which their handlers may still use.
    delete m_treeView;
    m_treeView = nullptr;
    delete m_editorPane;
    m_editorPane = nullptr;
}

// Cuts the panel off from its node without closing it. Slots that test m_plotNode, such as
// renderAntialiasedSlot, then return before reaching for a record.
void Property::abandon()
{
    m_plotNode = nullptr;
}

// ---------------------------------------------------------------- series rows

Property::Category Property::category(Kind kind)
{
    // Returns addresses, not copies, so a change made through a Category changes the panel itself.
    // For KindArea, list points to m_areaCurveList and row to the tree's area row. Sticks are
    // handled by the return after the switch.
    switch (kind) {
    case KindLine: return {&m_lineCurves, &m_lineCurveList, &m_noLineRow, &m_treeView->m_lineRow, "Line"};
    case KindArea: return {&m_areaCurves, &m_areaCurveList, &m_noAreaRow, &m_treeView->m_areaRow, "Area"};
    case KindDot: return {&m_dotCurves, &m_dotCurveList, &m_noDotRow, &m_treeView->m_dotRow, "Dot"};
    case KindStick: break;
    }
    return {&m_stickCurves, &m_stickCurveList, &m_noStickRow, &m_treeView->m_stickRow, "Stick"};
}

// A category's row appears with its first series. The flag and the pointer change together: while
// noRow is true there is no row to use. The row shows the translated name but is keyed by the
// untranslated one, so the key does not depend on the language.
StandardItem* Property::ensureCategoryRow(const Category& c)
{
    if (*c.noRow) {
        *c.row = newKeyedRow(tr(c.key), QString::fromLatin1(c.key));
        m_treeView->model()->appendRow(*c.row);
        *c.noRow = false;
    }
    return *c.row;
}

// Files a curve under its kind and gives it a row. It does not take ownership; that is what
// adoptCurve is for.
void Property::addSeries(Kind kind, QwtPlotCurve* curve, const QSize& legendIcon)
{
    if (!curve)
        return;
    const Category c = category(kind);
    StandardItem* parentRow = ensureCategoryRow(c);
    const QString guid = plotItemGUID(curve);
    // A GUID already filed under this kind is ignored, so announcing the same series twice gives
    // neither a second row nor a second list entry.
    if (c.curves->contains(guid))
        return;
    curve->setLegendIconSize(legendIcon);
    c.curves->insert(guid, curve);
    c.list->append(curve);
    StandardItem* row = newKeyedRow(getTittle(curve), guid);
    parentRow->appendRow(row);
    // Has to be in the index before the groups are shown below, since showDifferenceShapeRows
    // finds the parent row through it.
    m_itemRows.insert(curve, row);
    // A class-grouped series that comes back draws its groups again, now that
    // its row can hold theirs.
    if (InternalScatterColPropertyWidget* editor = kind == KindDot ? m_interiorColWidgets.value(guid) : nullptr)
        if (editor->m_differentSymbolCheck)
            editor->showDifferenceShapeCheckBox(editor->m_differentSymbolCheck->isChecked() ? 1 : 0);
}

// These slots differ only in kind and legend icon: a flat 22 by 4 strip for lines, areas and
// sticks, an 8 by 8 square for dots.
void Property::addLineSlot(QwtPlotCurve* curve) { addSeries(KindLine, curve, QSize(22, 4)); }
void Property::addAreaSlot(QwtPlotCurve* curve) { addSeries(KindArea, curve, QSize(22, 4)); }
void Property::addDotSlot(QwtPlotCurve* curve) { addSeries(KindDot, curve, QSize(8, 8)); }
void Property::addStickSlot(QwtPlotCurve* curve) { addSeries(KindStick, curve, QSize(22, 4)); }

// The bars belong to one chart item, so their rows are keyed by bar number instead of a curve's
// GUID, and m_barIndexes leads from that key back to the number.
void Property::addBarSlot(int count, QwtPlotMultiBarChart* chart)
{
    if (!chart)
        return;
    if (m_noBarRow) {
        m_treeView->m_barRow = newKeyedRow(tr("Bar"), QStringLiteral("Bar"));
        m_treeView->model()->appendRow(m_treeView->m_barRow);
        m_noBarRow = false;
    }
    chart->setLegendIconSize(QSize(22, 4));
    m_barChart = chart;
    const QList<QwtText> titles = chart->barTitles();
    // Bounded by both numbers: with a count of 3 and two titles, only rows "0" and "1" are made.
    for (int i = 0; i < count && i < titles.size(); ++i) {
        const QString key = QString("%1").arg(i);
        StandardItem* row = newKeyedRow(titles.at(i).text(), key);
        m_barIndexes.insert(key, i);
        m_barRows.append(row);
        m_treeView->m_barRow->appendRow(row);
    }
}

void Property::addSpectrogramSlot()
{
    m_treeView->m_spectrogramRow = newKeyedRow(tr("Spectrogram"), QStringLiteral("Spectrogram"));
    m_treeView->model()->appendRow(m_treeView->m_spectrogramRow);
}

// A pick on the plot is passed on by moving the tree's current row. An item without a row leaves
// the selection as it is.
void Property::currentSelectedSlot(QwtPlotItem* item)
{
    QStandardItem* row = m_itemRows.value(item, nullptr);
    if (row)
        m_treeView->setCurrentIndex(row->index());
}

void Property::slot_legendChecked(const QVariant& itemInfo, bool on, int index)
{
    Q_UNUSED(index)
    if (!m_plot)
        return;
    // Unchecking only takes the rings away; the editor stays.
    if (!on)
        return removeHighlight();
    // The legend identifies its entry by a variant, which the plot turns back into the item it
    // stands for.
    slot_selectedThisItem(m_plot->infoToItem(itemInfo));
}

// A state of 0 switches antialiasing off, and anything else switches it on, which fits the 0 and 2
// sent by the canvas page.
void Property::renderAntialiasedSlot(int state)
{
    if (!m_plotNode)
        return;
    // A missing record gives null here and is tested before use, so the curves can be restyled
    // without it.
    auto* canvas = dynamic_cast<CanvasProperty*>(m_plotNode->m_mapSavedProperty.value(m_plotNode->m_canvasGUID));
    const QList<QwtPlotCurve*>* lists[] = {&m_lineCurveList, &m_dotCurveList, &m_areaCurveList, &m_stickCurveList};
    const auto found = std::find_if(std::begin(lists), std::end(lists), [](auto* l) { return !l->isEmpty(); });
    // With no curve in any list it stops here, and neither the record nor the plot is touched.
    if (found == std::end(lists))
        return;
    for (QwtPlotCurve* curve : **found)
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, state != 0);
    if (canvas)
        canvas->m_bIsAntialiase = state != 0;
    m_plot->replot();
}

// ---------------------------------------------------------------- reset

void Property::forgetEditedItem(const QwtPlotItem* item)
{
    // No editor may act on a series that is gone.
    if (item && (item == m_editorItem || editorHoldsSeries())) {
        // Also closes an editor opened for a different item when it works on series, because it
        // may refer to the one being removed.
        clearEditorPane();
        removeHighlight();
    }
}

// Marks a curve as the panel's to delete. Curves not entered here are detached by clearCategory
// but left to their owners.
void Property::adoptCurve(QwtPlotCurve* curve)
{
    if (curve)
        m_ownCurves.insert(curve);
}

void Property::clearCategory(const Category& c)
{
    // Backwards, so that group rows go before the series rows holding them.
    for (auto it = c.list->crbegin(); it != c.list->crend(); ++it) {
        QwtPlotCurve* curve = *it;
        // Done while the curve is still attached and alive, so that the editor can be closed
        // without meeting a deleted item.
        forgetEditedItem(curve);
        curve->detach();
        // The row is taken out of the index as it is removed, because removeRow deletes it and the
        // index would keep a dangling pointer.
        if (QStandardItem* row = m_itemRows.take(curve))
            row->parent()->removeRow(row->row());
        deleteLabels(curve);
        // Symbol curves, marking items and windows delete their own curves.
        if (m_ownCurves.remove(curve))
            delete curve;
    }
    c.list->clear();
    c.curves->clear();
    // Removing the category row frees it, so the flag and the pointer are reset for
    // ensureCategoryRow to build a new one.
    if (!*c.noRow) {
        *c.noRow = true;
        m_treeView->model()->removeRow((*c.row)->row());
        *c.row = nullptr;
    }
}

// Empties the panel of all series and bars before the plot is filled again. The editor goes first,
// then labels, curves and rows, and finally the lookups that referred to them.
void Property::clearPlotItems()
{
    if (editorHoldsSeries())
        clearEditorPane();
    deleteAllLabels();
    clearCategory(category(KindLine));
    clearCategory(category(KindArea));
    clearCategory(category(KindDot));
    clearCategory(category(KindStick));
    // Cleared before the "Bar" row is removed, since that deletes the rows this list points to.
    m_barRows.clear();
    if (!m_noBarRow) {
        m_noBarRow = true;
        if (m_barChart) {
            m_barChart->detach();
            // Unlike series, which are deleted only when adopted, the bar chart is always deleted
            // here.
            delete m_barChart;
            m_barChart = nullptr;
        }
        m_treeView->model()->removeRow(m_treeView->m_barRow->row());
        m_treeView->m_barRow = nullptr;
    }
    deleteLabelPanels();
    m_barIndexes.clear();
    m_sampleCurves.clear();
    m_samplePositions.clear();
}

// ---------------------------------------------------------------- group curves

void Property::styleDifferenceShapeCurve(SymbolCurve* symbolCurve, QwtPlotCurve* groupCurve, int groupIndex)
{
    // The index must lie within the curve's list of shape GUIDs; otherwise the group curve stays
    // unstyled.
    if (!symbolCurve || !groupCurve || !m_plotNode || groupIndex < 0 || groupIndex >= symbolCurve->m_shapeGUIDs.size())
        return;
    const QString guid = symbolCurve->m_shapeGUIDs.at(groupIndex);
    auto* dot = dynamic_cast<DotProperty*>(m_plotNode->m_mapSavedProperty.value(guid));
    if (!dot)
        return;
    // The group curve takes on the GUID of its record. Do this before its rows are shown, as they
    // are keyed by the curve's GUID.
    if (auto* tagged = dynamic_cast<PlotItemId*>(groupCurve))
        tagged->setGUID(guid);
    QPen pen(QBrush(dot->m_symbolPenColor, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The curve owns its symbol and deletes the previous one, so a new object is handed over each
    // time.
    groupCurve->setSymbol(new QwtSymbol(QwtSymbol::Style(dot->m_symbolShapeStyle),
                                        QBrush(dot->m_symbolBrushColor, Qt::SolidPattern), pen,
                                        QSize(dot->m_symbolSize, dot->m_symbolSize)));
    groupCurve->setItemAttribute(QwtPlotItem::Legend, true);
    groupCurve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    groupCurve->setLegendIconSize(QSize(8, 8));
    // The curve's own dots are drawn in the fill colour of the symbol, which is drawn over the
    // same points.
    groupCurve->setPen(dot->m_symbolBrushColor, 1.0, Qt::SolidLine);
    groupCurve->setStyle(QwtPlotCurve::Dots);
}

// Adds or removes the rows of a series' group curves beneath the row of the series itself. Without
// that row nothing happens. The curves are only listed or unlisted; they are neither detached nor
// deleted.
void Property::showDifferenceShapeRows(SymbolCurve* symbolCurve, bool show)
{
    if (!symbolCurve)
        return;
    QStandardItem* parentRow = m_itemRows.value(symbolCurve->m_curve, nullptr);
    if (!parentRow)
        return;
    if (show) {
        const arma::vec groups = distinctGroups(symbolCurve->m_groupValues);
        for (int i = 0; i < symbolCurve->m_groupCurves.size(); ++i) {
            QwtPlotCurve* curve = symbolCurve->m_groupCurves.at(i);
            const QString guid = plotItemGUID(curve);
            m_dotCurves.insert(guid, curve);
            m_dotCurveList.append(curve);
            // Curve i is labelled with distinct value i. With three curves and two values, the
            // third is still listed, so that it is cleared with the others, but gets no row.
            if (static_cast<arma::uword>(i) >= groups.n_elem)
                continue;
            // Six significant digits: 2.0 is shown as "2" and 0.1234567 as "0.123457".
            StandardItem* row = newKeyedRow(QString("%1").arg(groups(i), 0, 'g', 6), guid);
            parentRow->appendRow(row);
            m_itemRows.insert(curve, row);
        }
        return;
    }
    for (QwtPlotCurve* curve : qAsConst(symbolCurve->m_groupCurves)) {
        m_dotCurves.remove(plotItemGUID(curve));
        m_dotCurveList.removeAll(curve);
        if (QStandardItem* row = m_itemRows.take(curve))
            parentRow->removeRow(row->row());
    }
}

// ---------------------------------------------------------------- result windows

void Property::unlistCurve(const Category& c, QwtPlotCurve* curve, bool keepRow)
{
    // Takes a curve out of the panel's books without detaching or deleting it; the caller decides
    // what becomes of it.
    if (!curve)
        return;
    // Its markers would stay keyed by a curve that may be freed and reappear with the next one.
    deleteLabels(curve);
    if (!c.list->contains(curve))
        return;
    // After this point the curve may be freed by its owner, so no editor may keep hold of it.
    forgetEditedItem(curve);
    c.list->removeAll(curve);
    // Searched by curve and not by GUID, because a curve's GUID can be set after it was filed, and
    // a lookup by the new one would miss the entry.
    for (auto it = c.curves->begin(); it != c.curves->end();) {
        if (it.value() == curve)
            it = c.curves->erase(it);
        else
            ++it;
    }
    if (QStandardItem* row = m_itemRows.take(curve)) {
        if (QStandardItem* parentRow = row->parent())
            parentRow->removeRow(row->row());
    }
    // Emptied "Area" and "Stick" rows stay; "Line" and "Dot" come back with their next series.
    const bool dropsRow = !keepRow && (c.list == &m_lineCurveList || c.list == &m_dotCurveList);
    // The row goes only with the last curve: of two lines, removing the first leaves the "Line"
    // row, and removing the second drops it.
    if (dropsRow && c.list->isEmpty() && !*c.noRow) {
        *c.noRow = true;
        m_treeView->model()->removeRow((*c.row)->row());
        *c.row = nullptr;
    }
}

// Despite its name it frees nothing: the symbol curve, its main curve and its groups are only
// removed from lists, rows and lookups.
void Property::deleteSymbolCurve(SymbolCurve* curve)
{
    if (!curve)
        return;
    const Category dots = category(KindDot);
    // Group rows first: they sit under the curve's own row. The "Dot" row
    // stays for the set's next drawing.
    for (QwtPlotCurve* group : qAsConst(curve->m_groupCurves))
        unlistCurve(dots, group, true);
    // The main curve follows its groups, because removing its row would delete the group rows
    // while the index still pointed to them.
    unlistCurve(dots, curve->m_curve, true);
    for (auto it = m_symbolCurves.begin(); it != m_symbolCurves.end();) {
        if (it.value() == curve)
            it = m_symbolCurves.erase(it);
        else
            ++it;
    }
}

// Accepts curves only; null and other plot items are ignored.
void Property::deletePlotItem(QwtPlotItem* item, int kind)
{
    auto* curve = dynamic_cast<QwtPlotCurve*>(item);
    if (!curve)
        return;
    // These numbers are the caller's own code for the kind and have to be matched to category by
    // hand: 0 line, 1 dot, 3 area, 4 stick. A 2 or any other number does nothing.
    switch (kind) {
    case 0: unlistCurve(category(KindLine), curve); break;
    case 1: unlistCurve(category(KindDot), curve); break;
    case 3: unlistCurve(category(KindArea), curve); break;
    case 4: unlistCurve(category(KindStick), curve); break;
    default: break;
    }
}
