/*
 * Draws one curve of a plot window from a row or column of matrix data and keeps it in step with
 * its combo boxes, its tree row and clicks in the plot. A constructor looks up the node's data,
 * calls build and fills the combos; a combo change then runs plot, which puts samples in m_x and
 * m_y, passes them to Qwt in drawSamples and ends in finishPlot. External items in bar style leave
 * the drawing to their window instead. A selection arrives as a guid from the tree or a pixel
 * position from the picker, and switches the highlight and the style editor.
 */
#include "SuperMdiPlotItems.h"

#include "plots/NameLists.h"
#include "plots/NearestPoint.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "windows/SuperPropertyWidgets.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"

#include <QComboBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <cmath>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// Row (as a column vector) or column i of data; false when i does not fit.
bool takeLine(const arma::mat* data, bool rows, arma::uword i, arma::vec& out)
{
    if (!data)
        return false;
    // By rows, a 3 x 4 matrix accepts i = 0 to 2 and yields 4 values; on failure out keeps what it
    // held.
    if (rows ? i >= data->n_rows : i >= data->n_cols)
        return false;
    out = rows ? arma::vec(data->row(i).t()) : arma::vec(data->col(i));
    return true;
}

arma::uword lineLength(const arma::mat* data, bool rows)
{
    return data ? (rows ? data->n_cols : data->n_rows) : 0;
}

arma::vec positions(arma::uword n)
{
    // For n = 4 this gives 0, 1, 2, 3; zero is handled apart because the unsigned n - 1 would wrap
    // to a huge number.
    return n ? arma::linspace<arma::vec>(0, double(n - 1), n) : arma::vec();
}

// The combo's index, unsigned, so that an empty combo (-1) never fits.
arma::uword comboIndex(const QComboBox* combo)
{
    // The step through unsigned makes -1 into 4294967295, which the bounds checks in takeLine and
    // indexFits then reject.
    return combo ? arma::uword(unsigned(combo->currentIndex())) : arma::uword(unsigned(-1));
}

// A combo that never reached a ribbon group is still the item's.
void deleteUnplacedCombo(QComboBox* combo)
{
    if (combo && !combo->parent())
        delete combo;
}

QComboBox* newRibbonCombo(const NodeMatrix* matrix, bool rows)
{
    auto* combo = new QComboBox;
    // Filling makes the first entry current; it happens before the caller connects the signal, so
    // it starts no plot.
    fillRowColCombo(combo, matrix, rows);
    return combo;
}

// The editor area of the property panel: the pane beside its tree.
QWidget* editorArea(const Property* panel)
{
    auto* splitter = panel && panel->m_treeView ? qobject_cast<QSplitter*>(panel->m_treeView->parentWidget()) : nullptr;
    return splitter && splitter->count() > 1 ? splitter->widget(1) : nullptr;
}

// The shorter of the two lengths.
void setCurveSamples(QwtPlotCurve* curve, const arma::vec& x, const arma::vec& y)
{
    // With 5 x values and 3 y values, 3 points are drawn. Qwt copies the arrays, so the vectors
    // may change afterwards.
    const int n = int(std::min(x.n_elem, y.n_elem));
    if (n == 0)
        curve->setSamples(QVector<QPointF>());
    else
        curve->setSamples(x.memptr(), y.memptr(), n);
}

} // namespace

// An entry's position later serves as the matrix index, so "R 1" stands for row 0. Entries are
// appended, which keeps the positions right only if the combo comes in empty.
void fillRowColCombo(QComboBox* combo, const NodeMatrix* matrix, bool rows)
{
    if (!combo || !matrix)
        return;
    const QVector<QStringList>& names = rows ? matrix->getRowNames() : matrix->getColNames();
    if (hasNames(names)) {
        combo->addItems(names.first());
        return;
    }
    const int count = rows ? matrix->getRowGUIDs().size() : matrix->getColGUIDs().size();
    const QString format = rows ? QStringLiteral("R %1") : QStringLiteral("C %1");
    for (int i = 1; i <= count; ++i)
        combo->addItem(format.arg(i));
}

// ---------------------------------------------------------------- common part

SuperMdiPlotItem::SuperMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget)
    : QObject(nullptr), m_guid(guid), m_plotWidget(plotWidget)
{
}

// The derived destructors have already removed the style editor, which worked on the curve freed
// here.
SuperMdiPlotItem::~SuperMdiPlotItem()
{
    // Taking the tree row out may change the tree's selection: not towards
    // this half-destroyed item.
    if (Property* panel = getPlotProperty())
        if (panel->m_treeView)
            panel->m_treeView->disconnect(this);
    // The window releases its items while the plot is alive, so every curve is
    // detached and freed here, whether attached or not.
    for (QwtPlotCurve* curve : {m_highlightCurve, m_curve}) {
        if (!curve)
            continue;
        curve->detach();
        delete curve;
    }
    // A top-level row has no parent item, so it is taken from the invisible root; removeRow also
    // deletes the item.
    if (m_treeItem && m_treeItem->model()) {
        QStandardItem* parent = m_treeItem->parent() ? m_treeItem->parent() : m_treeItem->model()->invisibleRootItem();
        parent->removeRow(m_treeItem->row());
    }
}

// Called from the derived constructors; plot and both isSelected overloads take a null m_curve as
// the sign that it never ran.
void SuperMdiPlotItem::build(SuperProperty* property, const QString& name, bool plotEachRow)
{
    m_superProperty = property;
    m_name = name;
    m_isPlotEachRow = plotEachRow;
    m_curve = new QwtPlotCurve(m_name);
    if (m_plotWidget && m_plotWidget->getPlot())
        m_curve->attach(m_plotWidget->getPlot());

    m_highlightCurve = new QwtPlotCurve;
    m_highlightCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::blue, Qt::NoBrush), QPen(Qt::black), QSize(7, 7)));
    m_highlightCurve->setStyle(QwtPlotCurve::Dots);
    m_highlightCurve->setItemAttribute(QwtPlotItem::Legend, false);

    // Items on the same plot listen to the same tree and picker, so one selection makes the chosen
    // item highlight itself and the others step back.
    if (Property* panel = getPlotProperty())
        if (panel->m_treeView)
            connect(panel->m_treeView, &PropertyTreeView::selectedIndex, this,
                    QOverload<const QString&>::of(&SuperMdiPlotItem::isSelected));
    if (PlotPicker* picker = m_plotWidget ? m_plotWidget->getPicker() : nullptr)
        connect(picker, &PlotPicker::mousePressSignal, this, QOverload<QPointF>::of(&SuperMdiPlotItem::isSelected));
}

int SuperMdiPlotItem::style() const
{
    return m_superProperty ? int(m_superProperty->style()) : 0;
}

void SuperMdiPlotItem::setStyle(int style)
{
    if (m_superProperty)
        m_superProperty->setStyle(style);
}

Property* SuperMdiPlotItem::getPlotProperty() const
{
    return m_plotWidget ? m_plotWidget->getProperty() : nullptr;
}

void SuperMdiPlotItem::createTreeItem()
{
    Property* panel = getPlotProperty();
    if (m_treeItem || !panel || !panel->m_treeView)
        return;
    m_treeItem = new StandardItem(m_name);
    m_treeItem->setData(m_guid, Qt::UserRole);
    panel->m_treeView->model()->invisibleRootItem()->appendRow(m_treeItem);
}

void SuperMdiPlotItem::replot()
{
    if (m_plotWidget && m_plotWidget->getPlot())
        m_plotWidget->getPlot()->replot();
}

void SuperMdiPlotItem::drawSamples()
{
    QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    setCurveSamples(m_curve, m_x, m_y);
    if (!plot)
        return;
    m_curve->attach(plot);
    // Zooming fixes the axis scales, so autoscaling is switched on again to make the new samples
    // fit the view.
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
}

void SuperMdiPlotItem::finishPlot()
{
    createTreeItem();
    // The new samples must be in place by now: the zoomer replots and takes the resulting scales
    // as its base.
    if (m_plotWidget && m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->setZoomBase(true);
    // Drops the symbol of the previous style, which could otherwise stay on a curve switched from
    // scatter to line.
    m_curve->setSymbol(nullptr);
    applyStyle();
    m_highlightCurve->detach();
    replot();
}

// The highlight curve gets its own copy of the samples, so it shows the data of this moment;
// finishPlot detaches it when the curve is redrawn. An editor already open is kept.
void SuperMdiPlotItem::highlight()
{
    setCurveSamples(m_highlightCurve, m_x, m_y);
    if (m_plotWidget && m_plotWidget->getPlot())
        m_highlightCurve->attach(m_plotWidget->getPlot());
    replot();
    if (!propertyWidget())
        createPropertyWidget();
}

void SuperMdiPlotItem::isSelected(const QString& guid)
{
    if (!m_curve)
        return;
    if (guid == m_guid) {
        highlight();
        return;
    }
    m_highlightCurve->detach();
    replot();
    deletePropertyWidget();
}

// pos is in pixels, so each sample is converted before measuring. The first sample within
// tolerance wins, even if a later one is nearer. With the default of 10, a click 6 right and 8
// below a sample is at distance 10 and misses, while 6 and 7 give about 9.2 and hit.
void SuperMdiPlotItem::isSelected(QPointF pos)
{
    Property* panel = getPlotProperty();
    if (!m_curve || !panel)
        return;
    PropertyTreeView* tree = panel->m_treeView;
    const arma::uword n = std::min(m_x.n_elem, m_y.n_elem);
    for (arma::uword i = 0; i < n; ++i) {
        const QPointF p = plotToPixel(m_plotWidget->getPlot(), QPointF(m_x[i], m_y[i]));
        if (std::hypot(p.x() - pos.x(), p.y() - pos.y()) >= m_pickTolerance)
            continue;
        // Moving the tree's current row can run selection handlers before it returns. If this row
        // did not become current, the hit is dropped so that highlight and tree agree.
        if (tree && m_treeItem) {
            tree->setCurrentIndex(m_treeItem->index());
            if (tree->currentIndex() != m_treeItem->index())
                return;
        }
        highlight();
        return;
    }
    m_highlightCurve->detach();
    replot();
    // A miss leaves the editor open as long as the tree still has this curve as its current row.
    if (!(tree && m_treeItem && tree->currentIndex() == m_treeItem->index()))
        deletePropertyWidget();
}

// ---------------------------------------------------------------- external

SuperExternalMdiPlotItem::SuperExternalMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget, NodeBase* node)
    : SuperMdiPlotItem(guid, plotWidget), m_node(qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(node))
{
    if (!m_node)
        return;
    m_matrix = m_node->nodeMatrix(guid);
    // Must come before the combo: build sets m_isPlotEachRow, which decides whether rows or
    // columns are listed.
    build(m_node->superProperty(guid), m_node->name(guid), m_node->isPlotEachRow(guid));
    m_rowColCombo = newRibbonCombo(m_matrix, m_isPlotEachRow);
    connect(m_rowColCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SuperExternalMdiPlotItem::plot);
}

// The editor goes while the curve it works on still exists. The base destructor could not do this,
// as the override is gone by then.
SuperExternalMdiPlotItem::~SuperExternalMdiPlotItem()
{
    deletePropertyWidget();
    deleteUnplacedCombo(m_rowColCombo);
}

SuperPropertyWidgetExternal* SuperExternalMdiPlotItem::getPropertyWidget() const
{
    return m_propertyWidget;
}

QObject* SuperExternalMdiPlotItem::propertyWidget() const
{
    return m_propertyWidget;
}

// index is written even when the result is false. By columns, a 5 x 3 matrix accepts 0 to 2.
bool SuperExternalMdiPlotItem::indexFits(arma::uword& index) const
{
    const arma::mat* data = m_matrix ? m_matrix->getMat() : nullptr;
    index = comboIndex(m_rowColCombo);
    return data && index < (m_isPlotEachRow ? data->n_rows : data->n_cols);
}

// x is the position along the line: a column of a 5 x 3 matrix gives 0 to 4. An index that does
// not fit leaves the old values.
void SuperExternalMdiPlotItem::updateX()
{
    arma::uword i = 0;
    if (indexFits(i))
        m_x = positions(lineLength(m_matrix->getMat(), m_isPlotEachRow));
}

void SuperExternalMdiPlotItem::updateY()
{
    arma::uword i = 0;
    if (indexFits(i))
        takeLine(m_matrix->getMat(), m_isPlotEachRow, i, m_y);
}

void SuperExternalMdiPlotItem::plot()
{
    if (!m_curve)
        return;
    // Bars of several curves share one grouped chart, so the window redraws them together; without
    // a window nothing is drawn.
    if (style() == SuperProperty::Bar) {
        if (m_window)
            m_window->plotBars();
        return;
    }
    arma::uword i = 0;
    if (indexFits(i)) {
        updateX();
        updateY();
        drawSamples();
    }
    finishPlot();
}

void SuperExternalMdiPlotItem::applyStyle()
{
    if (!m_superProperty || !m_plotWidget)
        return;
    switch (style()) {
    case SuperProperty::Line:
        m_plotWidget->applyLineProperty(m_superProperty->lineProperty(), m_curve);
        break;
    case SuperProperty::Dot:
        m_plotWidget->applyDotProperty(m_superProperty->dotProperty(), m_curve);
        break;
    case SuperProperty::Stick:
        m_plotWidget->applyStickProperty(m_superProperty->stickProperty(), m_curve);
        break;
    case SuperProperty::Area:
        m_plotWidget->applyAreaProperty(m_superProperty->areaProperty(), m_curve);
        break;
    default:
        break;
    }
    // Only the area style fills.
    if (style() != SuperProperty::Area)
        m_curve->setBrush(QBrush());
}

// Does nothing while an editor exists. If no editor area is found, the editor has no parent and
// opens as its own window.
void SuperExternalMdiPlotItem::createPropertyWidget()
{
    Property* panel = getPlotProperty();
    if (!panel || m_propertyWidget)
        return;
    m_propertyWidget = new SuperPropertyWidgetExternal(this, editorArea(panel));
    m_propertyWidget->show();
}

// The QPointer turns null with the delete, so a repeated call is harmless and a later selection
// can create a new editor.
void SuperExternalMdiPlotItem::deletePropertyWidget()
{
    delete m_propertyWidget.data();
}

void SuperExternalMdiPlotItem::showMatrix()
{
    if (!m_window)
        return;
    // The window gets the matrix and line before it is asked to show them. The 0 applies when
    // there is no combo; an empty combo passes -1.
    m_window->setAlgorithmTableData(Qt::black, Qt::black, m_isPlotEachRow, m_matrix,
                                    m_rowColCombo ? m_rowColCombo->currentIndex() : 0);
    m_window->showSelectedMatrixSlot();
}

// ---------------------------------------------------------------- internal

SuperInternalMdiPlotItem::SuperInternalMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget, NodeBase* node)
    : SuperMdiPlotItem(guid, plotWidget), m_node(qobject_cast<SuperNodeMatrixSubSetPlotInternal*>(node))
{
    if (!m_node)
        return;
    m_matrixX = m_node->nodeMatrixX(guid);
    m_matrixY = m_node->nodeMatrixY(guid);
    build(m_node->superProperty(guid), m_node->name(guid), m_node->isPlotEachRow(guid));
    m_xCombo = newRibbonCombo(m_matrixX, m_isPlotEachRow);
    m_yCombo = newRibbonCombo(m_matrixY, m_isPlotEachRow);
    for (QComboBox* combo : {m_xCombo.data(), m_yCombo.data()}) {
        combo->setMinimumWidth(70);
        // Changing either combo redraws the curve, since plot reads both.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SuperInternalMdiPlotItem::plot);
    }
}

SuperInternalMdiPlotItem::~SuperInternalMdiPlotItem()
{
    deletePropertyWidget();
    deleteUnplacedCombo(m_xCombo);
    deleteUnplacedCombo(m_yCombo);
}

SuperPropertyWidgetInternal* SuperInternalMdiPlotItem::getPropertyWidget() const
{
    return m_propertyWidget;
}

QObject* SuperInternalMdiPlotItem::propertyWidget() const
{
    return m_propertyWidget;
}

void SuperInternalMdiPlotItem::updateX()
{
    takeLine(m_matrixX ? m_matrixX->getMat() : nullptr, m_isPlotEachRow, comboIndex(m_xCombo), m_x);
}

void SuperInternalMdiPlotItem::updateY()
{
    takeLine(m_matrixY ? m_matrixY->getMat() : nullptr, m_isPlotEachRow, comboIndex(m_yCombo), m_y);
}

void SuperInternalMdiPlotItem::plot()
{
    if (!m_curve)
        return;
    // Both lines are read into locals first, so a fitting x with an unfitting y, say column 4 of a
    // 3-column matrix, leaves the previous pair untouched.
    arma::vec x, y;
    const bool fits = takeLine(m_matrixX ? m_matrixX->getMat() : nullptr, m_isPlotEachRow, comboIndex(m_xCombo), x)
        && takeLine(m_matrixY ? m_matrixY->getMat() : nullptr, m_isPlotEachRow, comboIndex(m_yCombo), y);
    if (fits) {
        m_x = x;
        m_y = y;
        drawSamples();
    }
    finishPlot();
}

// Styles other than line and scatter apply nothing, so the curve stays without a symbol after
// finishPlot.
void SuperInternalMdiPlotItem::applyStyle()
{
    if (!m_superProperty || !m_plotWidget)
        return;
    if (style() == SuperProperty::Line)
        m_plotWidget->applyLineProperty(m_superProperty->lineProperty(), m_curve);
    else if (style() == SuperProperty::Dot)
        m_plotWidget->applyDotProperty(m_superProperty->dotProperty(), m_curve);
}

void SuperInternalMdiPlotItem::createPropertyWidget()
{
    Property* panel = getPlotProperty();
    if (!panel || m_propertyWidget)
        return;
    m_propertyWidget = new SuperPropertyWidgetInternal(this, editorArea(panel));
    m_propertyWidget->show();
}

void SuperInternalMdiPlotItem::deletePropertyWidget()
{
    delete m_propertyWidget.data();
}

void SuperInternalMdiPlotItem::showMatrix()
{
    if (!m_window)
        return;
    m_window->setAlgorithmTableData(Qt::black, Qt::black, m_isPlotEachRow, m_matrixX,
                                    m_xCombo ? m_xCombo->currentIndex() : 0, m_matrixY,
                                    m_yCombo ? m_yCombo->currentIndex() : 0);
    m_window->showSelectedMatrixSlot();
}
