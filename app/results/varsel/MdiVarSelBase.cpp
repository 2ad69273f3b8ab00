/*
 * Plots the values of a variable selection and lists its variables in two tables. The constructor
 * builds the widgets but draws and fills nothing; showValues, showStates or showStatesWithoutPlot
 * does that afterwards. These read the 0-based indexes kept by the command, turn them into 1-based
 * variable numbers and record a state text per number in m_varStates, from which both tables take
 * their State column. The table of all variables is filled through a signal when it is first
 * shown, so the states have to be recorded before that. Switching views, hiding and closing the
 * window also turn ribbon controls on or off.
 */
#include "results/varsel/MdiVarSelBase.h"

#include "plots/PlotRecords.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "results/ResultWindowSupport.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "plots/PlotProperty.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTableView>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeCommandVarSel;
using VLT::Interfaces::NodeVarSelPlotBase;

namespace {

// Stores the value as a number under the display role, by which the model also sorts by default.
// Rows then order as 2, 10; as text "10" would come before "2".
QStandardItem* numberItem(const QVariant& value)
{
    auto* item = new QStandardItem;
    item->setData(value, Qt::DisplayRole);
    return item;
}

QStandardItem* textItem(const QString& text)
{
    return new QStandardItem(text);
}

} // namespace

// For a node of another class the constructor returns early and every widget pointer stays null.
// That is why plot(), command() and the view slots test their pointers before use.
MdiVarSelBase::MdiVarSelBase(Qtitan::RibbonPage* page, NodeBase* node)
    : MdiChildMatrixPlot(node), m_varSelPlotNode(qobject_cast<NodeVarSelPlotBase*>(node))
{
    if (!m_varSelPlotNode)
        return;
    // The cast gives null when the parent is not a selection command; command() then returns null
    // and the fill methods treat the window as having no variables.
    m_varSelPlotNode->m_pNodeCommandVarSel = qobject_cast<NodeCommandVarSel*>(node->GetParent());
    // Before the plot widget exists, so that it shows them when it is built.
    setDefaultTitles();
    buildWidgets(page);
}

// Runs while the plot widget, a child of this window, still exists. A QwtPlot deletes the items
// still attached to it by default, so curves owned by m_curves must be detached before the plot is
// destroyed.
MdiVarSelBase::~MdiVarSelBase()
{
    setPlotControlsEnabled(true);
    releaseCurves();
}

// Sets the axis titles only when plot, x and y titles are all empty, a missing record counting as
// empty. If just the y title has text, nothing is changed. The result stays readable through
// titlesWereFresh(); the plot title itself is not set here.
void MdiVarSelBase::setDefaultTitles()
{
    NodeVarSelPlotBase* node = m_varSelPlotNode;
    auto* title = plotRecord<PlotTittleProperty>(node, node->m_plotTittleGUID);
    auto* x = plotRecord<axisXProperty>(node, node->m_axisXGUID);
    auto* y = plotRecord<axisYProperty>(node, node->m_axisYGUID);
    // A node opened before keeps the titles it has, the user's included.
    m_freshTitles = (!title || title->PlotTitleName.isEmpty()) && (!x || x->axisXTittleName.isEmpty())
                    && (!y || y->axisYTittleName.isEmpty());
    if (!m_freshTitles)
        return;
    if (x)
        x->axisXTittleName = tr("Variable No.");
    if (y)
        y->axisYTittleName = tr("Index Value");
}

void MdiVarSelBase::buildWidgets(Qtitan::RibbonPage* page)
{
    // The base's data table: these windows show their own tables instead.
    m_tableView = new FreezeSubTabeView(nullptr, nullptr, nullptr, this);
    m_tableView->hide();
    m_plotWidget = new QwtPlotEx(m_varSelPlotNode, this);
    m_plotWidget->resize(size());

    // The layout and the two tables are created with this window as parent, so Qt frees them;
    // adding a widget to the splitter makes the splitter its parent.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_splitter = new QSplitter(this);
    m_selectedVarTable = new QTableView(this);
    m_allVarTable = new QTableView(this);
    m_splitter->addWidget(m_plotWidget);
    m_splitter->addWidget(m_selectedVarTable);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({550, 180});
    // Plot view and table view share the cell; one of them is shown.
    layout->addWidget(m_splitter, 0, 0);
    layout->addWidget(m_allVarTable, 0, 0);
    m_allVarTable->hide();
    // With the custom policy a right click only emits customContextMenuRequested, which is
    // connected below to the slots that open the menus.
    m_selectedVarTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_allVarTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_allVarTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_selectedVarTable->horizontalHeader()->setStretchLastSection(true);

    setRibbonPage(page);

    m_allVarMenu = new QMenu(m_allVarTable);
    QAction* back = m_allVarMenu->addAction(ResultWindow::resIcon("GraphicsView.png"), tr("Back"));
    QAction* copyAll = m_allVarMenu->addAction(ResultWindow::resIcon("copy.png"), tr("Copy"));
    m_selectedVarMenu = new QMenu(m_selectedVarTable);
    QAction* copySelected = m_selectedVarMenu->addAction(ResultWindow::resIcon("copy.png"), tr("Copy"));

    connect(m_plotWidget, &QwtPlotEx::showSelectedMatrixSignal, this, &MdiVarSelBase::showAllVarInTable);
    connect(m_allVarTable, &QWidget::customContextMenuRequested, this, &MdiVarSelBase::showContextMenu);
    connect(m_selectedVarTable, &QWidget::customContextMenuRequested, this,
            &MdiVarSelBase::showContextMenuSelectedVar);
    connect(back, &QAction::triggered, this, &MdiVarSelBase::showSelectedVarInTable);
    connect(copyAll, &QAction::triggered, this, &MdiVarSelBase::copySlotAllVar);
    connect(copySelected, &QAction::triggered, this, &MdiVarSelBase::copySlotSelectedVar);
    // The slot is pure virtual here and runs in the derived class when the signal is emitted, not
    // now. A model that still has no rows after it gets the signal again on the next switch to
    // that table.
    connect(this, &MdiVarSelBase::firstShowAllVarTableSignal, this, &MdiVarSelBase::doWhenFirstShowAllVarTable);

    for (QTableView* table : {m_selectedVarTable, m_allVarTable}) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->setDefaultSectionSize(25);
    }
    // setModel also creates each view's selection model, which the copy slots use unchecked. The
    // models are members of the window, so the views do not own them.
    m_selectedVarTable->setModel(&m_selectedVarModel);
    m_allVarTable->setModel(&m_allVarModel);
}

NodeCommandVarSel* MdiVarSelBase::command() const
{
    return m_varSelPlotNode ? m_varSelPlotNode->m_pNodeCommandVarSel.data() : nullptr;
}

QwtPlot* MdiVarSelBase::plot() const
{
    return m_plotWidget ? m_plotWidget->getPlot() : nullptr;
}

// Keeps the stored order and any duplicates, and drops what is out of range: {2, 9, 4} with a
// count of 5 gives 2, 4. The results are 0-based, so callers add 1 to get the variable number.
QVector<int> MdiVarSelBase::validIndexes(const arma::Col<unsigned int>& stored, arma::uword count) const
{
    // Only a damaged project names a variable beyond the values: it is left out.
    QVector<int> out;
    for (const unsigned int index : stored)
        if (index < count)
            out << int(index);
    return out;
}

// ---------------------------------------------------------------- the two flavours

void MdiVarSelBase::showValues(const arma::rowvec& values, unsigned noiseCount, bool oneLine)
{
    // Meant to run once per window: a second call would connect the header again, and a single
    // click would then sort twice and end in the opposite order.
    connect(m_selectedVarTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MdiVarSelBase::changeSortSelectedVarTable);
    connect(m_allVarTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MdiVarSelBase::changeSortAllVarTable);
    // Without values (a command that has not run) the window stays empty.
    if (!values.is_empty() && plot()) {
        // Passing false for oneLine makes both threshold curves whatever this window shows;
        // drawHorizontalLine then leaves the second one undrawn when oneLine is set.
        drawResultCurves(values, false, noiseCount);
        const double threshold = command() ? command()->getThredShold() : 0.0;
        drawHorizontalLine(values, threshold, oneLine);
        // Records the states of selected and forced variables, so it has to come before
        // fillSelectedVarTable, which labels the numbers that have no state yet.
        drawSelectionMarks(values);
        applyPlotProperties();
    }
    initTable();
    fillSelectedVarTable(values, noiseCount);
    // Sorting comes after the headers and rows exist, because the arrow icon is put on the header
    // items. The table of all variables is still empty here and only gets its icon.
    changeHeader0Icon(true);
    changeHeader0Icon(false);
}

void MdiVarSelBase::showStates()
{
    connect(m_selectedVarTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MdiVarSelBase::changeSortForNoValColSelectedVarTable);
    connect(m_allVarTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MdiVarSelBase::changeSortForNoValColAllVarTable);
    // Gives the tables two columns instead of three; the slots connected above pass the same count
    // to sortColumn.
    initTableForNoValCol();
    // There is one variable per column GUID of the command, and none without a command.
    fillSelectedVarTableForNoValCol(command() ? command()->getColGuids().size() : 0);
    changeHeader0IconForNoValCol(true);
    changeHeader0IconForNoValCol(false);
}

// Takes the state texts from m_varStates, so showStates must have run before.
void MdiVarSelBase::fillAllStates()
{
    fillAllVarTableForNoValCol(command() ? command()->getColGuids().size() : 0);
}

void MdiVarSelBase::showStatesWithoutPlot()
{
    // Has to be set before updatePlotControls below, which then disables this window's own groups
    // instead of the whole page.
    m_withoutPlot = true;
    showStates();
    if (QwtPlot* p = plot())
        p->hide();
    m_selectedVarTable->horizontalHeader()->setStretchLastSection(false);
    m_splitter->setSizes({0, 600});
    auto* selectedData = new QAction(ResultWindow::resIcon("PlotMatrixView.png"), tr("Selected Data"),
                                     m_selectedVarMenu);
    // Inserts before the present first action, so "Selected Data" stands above "Copy". On an empty
    // menu value(0) would be null and the action would be appended.
    m_selectedVarMenu->insertAction(m_selectedVarMenu->actions().value(0), selectedData);
    connect(selectedData, &QAction::triggered, this, &MdiVarSelBase::showAllVarInTable);
    // The plot widget stays, empty: a hidden one would switch off the
    // shared ribbon page, which holds the other windows' groups too.
    updatePlotControls();
}

// ---------------------------------------------------------------- curves

QwtPlotCurve* MdiVarSelBase::newCurve(const QString& title, const QString& guid)
{
    auto curve = std::make_unique<PlotItemTagged<QwtPlotCurve>>(title);
    // The GUID is the key of the curve's style in the plot node.
    curve->setGUID(guid);
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    // Taken before the move, which leaves the unique_ptr empty. The returned pointer does not own
    // the curve and is valid until releaseCurves.
    QwtPlotCurve* raw = curve.get();
    m_curves.push_back(std::move(curve));
    return raw;
}

// Uses the plot unchecked, so callers make sure that plot() is not null, as showValues does. The
// curves are only created and styled here; they get their points later.
void MdiVarSelBase::createLineAndMarkCurves(const QString& line1, const QString& line2, bool twoLines)
{
    QwtPlot* p = plot();
    NodeVarSelPlotBase* node = m_varSelPlotNode;
    p->setAxisAutoScale(QwtPlot::xBottom, true);
    p->setAxisAutoScale(QwtPlot::yLeft, true);
    p->show();

    m_horizontalLine1 = newCurve(line1, node->m_horizontalLineGUID);
    m_horizontalLine1->setPen(QPen(Qt::black));
    if (twoLines) {
        m_horizontalLine2 = newCurve(line2, node->m_horizontalLine2GUID);
        m_horizontalLine2->setPen(QPen(Qt::black));
    }
    // Makes a curve that shows symbols without a connecting line. The curve takes ownership of its
    // QwtSymbol. The legend entry, which newCurve switches off, is switched on again, so the marks
    // appear there while the threshold lines do not.
    auto mark = [this](const QString& title, const QString& guid, QwtSymbol::Style style, const QBrush& fill,
                       const QColor& outline) {
        QwtPlotCurve* curve = newCurve(title, guid);
        curve->setStyle(QwtPlotCurve::Dots);
        curve->setSymbol(new QwtSymbol(style, fill, QPen(outline), QSize(5, 5)));
        curve->setItemAttribute(QwtPlotItem::Legend, true);
        curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, false);
        curve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
        return curve;
    };
    m_selectedCurve = mark(tr("Selected"), node->m_choosedMarkGUID, QwtSymbol::Ellipse, QBrush(Qt::red), Qt::blue);
    m_forceIncludeCurve =
        mark(tr("Included by Force"), node->m_forceIncludeMarkGUID, QwtSymbol::Ellipse, QBrush(Qt::yellow), Qt::blue);
    m_forceExcludeCurve = mark(tr("Excluded by Force"), node->m_forceExcludeMarkGUID, QwtSymbol::XCross,
                               QBrush(Qt::NoBrush), Qt::darkMagenta);
    p->updateLegend();
}

// Splits the points into the separate x and y vectors that plotThis takes.
void MdiVarSelBase::plotPoints(QwtPlotCurve* curve, const QVector<QPointF>& points)
{
    // An empty list leaves the curve off the plot, and so off the legend.
    if (!curve || points.isEmpty() || !m_plotWidget)
        return;
    arma::vec x(points.size());
    arma::vec y(points.size());
    for (int k = 0; k < points.size(); ++k) {
        x(k) = points[k].x();
        y(k) = points[k].y();
    }
    m_plotWidget->plotThis(curve, x, y, QwtPlotCurve::Dots);
}

// Draws the values against the variable numbers, then the noise part over them, and last creates
// the threshold and mark curves. Needs a plot and at least one value.
void MdiVarSelBase::drawResultCurves(const arma::rowvec& values, bool oneLine, unsigned noiseCount)
{
    QwtPlot* p = plot();
    NodeVarSelPlotBase* node = m_varSelPlotNode;
    const arma::uword n = values.n_elem;
    // From here on, changes to the plot no longer trigger a replot by themselves;
    // applyPlotProperties replots once at the end.
    p->setAutoReplot(false);

    m_basicResultCurve = newCurve(QStringLiteral("Basic Result"), node->m_basicResultLineGUID);
    m_basicResultCurve->setPen(QPen(Qt::blue));
    m_basicResultCurve->setStyle(QwtPlotCurve::Lines);
    // Value i is drawn at x = i + 1, so four values lie at 1, 2, 3 and 4, matching the "#" column.
    arma::vec x = arma::linspace<arma::vec>(1.0, double(n), n);
    arma::vec y = values.t();
    m_plotWidget->plotThis(m_basicResultCurve, x, y, QwtPlotCurve::Lines);

    // tail() cannot take more elements than there are, so a count above n draws no noise curve and
    // m_noiseCurve stays null. With n = 10 and 3 noise variables the curve covers 8, 9 and 10.
    if (noiseCount > 0 && noiseCount <= n) {
        m_noiseCurve = newCurve(QStringLiteral("Noise"), node->m_noiseGUID);
        m_noiseCurve->setPen(QPen(Qt::red));
        m_noiseCurve->setStyle(QwtPlotCurve::Lines);
        arma::vec nx = x.tail(noiseCount);
        arma::vec ny = y.tail(noiseCount);
        m_plotWidget->plotThis(m_noiseCurve, nx, ny, QwtPlotCurve::Lines);
    }
    createLineAndMarkCurves(tr("horizontalLine1"), tr("horizontalLine2"), !oneLine);
}

// Two points are enough for each line. With 10 values and a threshold of 1.5 the first runs from
// (0, 1.5) to (10, 1.5) and the second, unless oneLine is set, from (0, -1.5) to (10, -1.5).
void MdiVarSelBase::drawHorizontalLine(const arma::rowvec& values, const double& threshold, bool oneLine)
{
    arma::vec x{0.0, double(values.n_elem)};
    arma::vec y{threshold, threshold};
    if (m_horizontalLine1)
        m_plotWidget->plotThis(m_horizontalLine1, x, y, QwtPlotCurve::Lines);
    if (!oneLine && m_horizontalLine2) {
        arma::vec below{-threshold, -threshold};
        m_plotWidget->plotThis(m_horizontalLine2, x, below, QwtPlotCurve::Lines);
    }
}

// Uses the same x positions as drawResultCurves, so each mark sits on the result curve at its
// variable.
void MdiVarSelBase::drawSelectionMarks(const arma::rowvec& values)
{
    drawMarksAt(arma::linspace<arma::vec>(1.0, double(values.n_elem), values.n_elem), values.t(), true);
}

// Expects the mark curves to exist already, since plotPoints ignores a null curve. The x and y
// vectors are indexed by variable, one entry each.
void MdiVarSelBase::drawMarksAt(const arma::vec& x, const arma::vec& y, bool withStates)
{
    const NodeCommandVarSel* c = command();
    if (!c)
        return;
    // The order of the rows decides which state wins. If index 4 is both selected and
    // force-included, variable 5 is marked on both curves but its state reads "Included by Force".
    const struct
    {
        const arma::Col<unsigned int>& indexes;
        QwtPlotCurve* curve;
        QString state;
    } kinds[] = {{c->getSelectedIndex(), m_selectedCurve, tr("Selected")},
                 {c->getForcInclude(), m_forceIncludeCurve, tr("Included by Force")},
                 {c->getForcExclude(), m_forceExcludeCurve, tr("Excluded by Force")}};
    // A later kind's state replaces an earlier one's; the marks stay on both curves.
    for (const auto& kind : kinds) {
        QVector<QPointF> points;
        // The shorter of the two vectors sets the limit, so neither is read past its end.
        for (const int i : validIndexes(kind.indexes, std::min(x.n_elem, y.n_elem))) {
            points << QPointF(x(arma::uword(i)), y(arma::uword(i)));
            // The state map is keyed by variable number, one above the stored index.
            if (withStates)
                m_varStates[i + 1] = kind.state;
        }
        plotPoints(kind.curve, points);
    }
}

// Applies the styles kept in the plot node after the curves got their default pens and symbols.
// The closing replot is needed because drawResultCurves turned automatic replotting off.
void MdiVarSelBase::applyPlotProperties()
{
    NodeVarSelPlotBase* node = m_varSelPlotNode;
    if (!node || !m_plotWidget)
        return;
    m_plotWidget->applyLineProperty(node->m_basicResultLineProperty, m_basicResultCurve);
    m_plotWidget->applyLineProperty(node->m_horizontalLineProperty, m_horizontalLine1);
    m_plotWidget->applyLineProperty(node->m_horizontalLine2Property, m_horizontalLine2);
    m_plotWidget->applyLineProperty(node->m_noiseProperty, m_noiseCurve);
    m_plotWidget->applyDotProperty(node->m_choosedMarkProperty, m_selectedCurve);
    m_plotWidget->applyDotProperty(node->m_forceIncludeMarkProperty, m_forceIncludeCurve);
    m_plotWidget->applyDotProperty(node->m_forceExcludeMarkProperty, m_forceExcludeCurve);
    if (QwtPlot* p = plot())
        p->replot();
}

// Takes each curve off the plot and out of the property panel before freeing it, so that neither
// keeps a pointer to a deleted curve. A second call, as when the destructor follows closeEvent,
// finds no curves left.
void MdiVarSelBase::releaseCurves()
{
    Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr;
    for (std::unique_ptr<QwtPlotCurve>& curve : m_curves) {
        curve->detach();
        if (panel) {
            panel->deletePlotItem(curve.get(), 0);
            panel->deletePlotItem(curve.get(), 1);
        }
    }
    m_curves.clear();
    // These pointers refer to curves owned by m_curves, which are now freed; reset, the public
    // accessors return null instead of dangling pointers.
    m_basicResultCurve = m_horizontalLine1 = m_horizontalLine2 = nullptr;
    m_selectedCurve = m_forceIncludeCurve = m_forceExcludeCurve = m_noiseCurve = nullptr;
}

// ---------------------------------------------------------------- tables

void MdiVarSelBase::setHeaders(const QStringList& titles)
{
    for (QStandardItemModel* model : {&m_selectedVarModel, &m_allVarModel}) {
        model->setColumnCount(titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            // Created anew for each model, because a model takes ownership of its header items and
            // two models cannot share one.
            QStandardItem* header = textItem(titles.at(c));
            header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            model->setHorizontalHeaderItem(c, header);
        }
    }
}

// The three columns must agree with the count passed to sortColumn and with the size of the two
// ascending arrays.
void MdiVarSelBase::initTable()
{
    setHeaders({tr("#"), tr("Value"), tr("State")});
    if (m_selectedVarTable)
        m_selectedVarTable->setColumnWidth(0, 40);
}

void MdiVarSelBase::initTableForNoValCol()
{
    setHeaders({tr("#"), tr("State")});
}

void MdiVarSelBase::fillSelectedVarTable(const arma::rowvec& values, unsigned noiseCount)
{
    const int n = int(values.n_elem);
    // The noise variables are the last ones, whatever else they were marked.
    for (unsigned k = 0; k < noiseCount; ++k) {
        // With n = 10 and 3 noise variables this gives 8, 9 and 10. With n = 2 and 3 it gives 0, 1
        // and 2, and the check below drops the 0.
        const int number = n - int(noiseCount) + 1 + int(k);
        if (number >= 1)
            m_varStates[number] = QStringLiteral("Noise");
    }
    // Gives every remaining number a state without overwriting those recorded by drawMarksAt or
    // the noise loop, so it has to come last.
    for (int number = 1; number <= n; ++number)
        if (!m_varStates.contains(number))
            m_varStates[number] = QStringLiteral("Unselected");
    // Removes the rows but keeps the headers, which clear() would drop as well. Refilling
    // therefore does not add to old rows.
    m_selectedVarModel.setRowCount(0);
    if (const NodeCommandVarSel* c = command())
        for (const int i : validIndexes(c->getSelectedIndex(), values.n_elem))
            m_selectedVarModel.appendRow(
                {numberItem(i + 1), numberItem(values(arma::uword(i))), textItem(m_varStates.value(i + 1))});
}

// Reads the states completed by fillSelectedVarTable, which has to run first; a number without an
// entry would show an empty state.
void MdiVarSelBase::fillAllVarTable(const arma::rowvec& values, unsigned)
{
    m_allVarModel.setRowCount(0);
    for (arma::uword i = 0; i < values.n_elem; ++i)
        m_allVarModel.appendRow(
            {numberItem(int(i) + 1), numberItem(values(i)), textItem(m_varStates.value(int(i) + 1))});
}

void MdiVarSelBase::fillSelectedVarTableForNoValCol(int varCount)
{
    // Starts from no states, because this method records all of them itself. fillSelectedVarTable
    // must not do so, as the marks were recorded before it.
    m_varStates.clear();
    const NodeCommandVarSel* c = command();
    // A negative count becomes 0 before the conversion to unsigned; otherwise -1 would turn into a
    // huge limit and let out-of-range indexes through.
    const arma::uword count = arma::uword(std::max(varCount, 0));
    if (c) {
        const std::pair<const arma::Col<unsigned int>*, QString> kinds[] = {
            {&c->getSelectedIndex(), tr("Selected")},
            {&c->getForcInclude(), tr("Included by Force")},
            {&c->getForcExclude(), tr("Excluded by Force")}};
        // As in drawMarksAt, a later kind overwrites an earlier one, so a forced state replaces
        // "Selected".
        for (const auto& kind : kinds)
            for (const int i : validIndexes(*kind.first, count))
                m_varStates[i + 1] = kind.second;
    }
    for (int number = 1; number <= varCount; ++number)
        if (!m_varStates.contains(number))
            m_varStates[number] = tr("Unselected");
    m_selectedVarModel.setRowCount(0);
    if (c)
        for (const int i : validIndexes(c->getSelectedIndex(), count))
            m_selectedVarModel.appendRow({numberItem(i + 1), textItem(m_varStates.value(i + 1))});
}

// Shows the states that fillSelectedVarTableForNoValCol recorded, in number order; a count of 0 or
// less leaves the table empty.
void MdiVarSelBase::fillAllVarTableForNoValCol(int varCount)
{
    m_allVarModel.setRowCount(0);
    for (int k = 0; k < varCount; ++k)
        m_allVarModel.appendRow({numberItem(k + 1), textItem(m_varStates.value(k + 1))});
}

// ---------------------------------------------------------------- sorting

void MdiVarSelBase::sortColumn(bool selectedVarTable, int column, int columns)
{
    // Also protects the ascending arrays, which have three entries, so columns must not exceed 3.
    if (column < 0 || column >= columns)
        return;
    QStandardItemModel& model = selectedVarTable ? m_selectedVarModel : m_allVarModel;
    bool* ascending = selectedVarTable ? m_selectedVarAscending : m_allVarAscending;
    // The flag is true when the last sort of this column was ascending. A column thus alternates:
    // false sorts upward with "up.png" and sets it, the next click sorts downward with "down.png"
    // and clears it. Other columns keep their flags.
    const bool down = ascending[column];
    model.sort(column, down ? Qt::DescendingOrder : Qt::AscendingOrder);
    ascending[column] = !down;
    // Puts the arrow on the sorted column and clears it from the others.
    for (int c = 0; c < columns; ++c)
        if (QStandardItem* header = model.horizontalHeaderItem(c))
            header->setIcon(c != column ? QIcon() : ResultWindow::resIcon(down ? "down.png" : "up.png"));
}

void MdiVarSelBase::changeHeader0Icon(bool selectedVarTable)
{
    // The first sort of "#" is ascending whatever its flag held.
    (selectedVarTable ? m_selectedVarAscending : m_allVarAscending)[0] = false;
    // Leaves the flag of "#" true, so the user's first click on that header sorts downward.
    sortColumn(selectedVarTable, 0, 3);
}

void MdiVarSelBase::changeSortSelectedVarTable(int column)
{
    sortColumn(true, column, 3);
}

void MdiVarSelBase::changeSortAllVarTable(int column)
{
    sortColumn(false, column, 3);
}

// Same initial sort for the tables with two columns, "#" and "State".
void MdiVarSelBase::changeHeader0IconForNoValCol(bool selectedVarTable)
{
    (selectedVarTable ? m_selectedVarAscending : m_allVarAscending)[0] = false;
    sortColumn(selectedVarTable, 0, 2);
}

void MdiVarSelBase::changeSortForNoValColSelectedVarTable(int column)
{
    sortColumn(true, column, 2);
}

void MdiVarSelBase::changeSortForNoValColAllVarTable(int column)
{
    sortColumn(false, column, 2);
}

// ---------------------------------------------------------------- copying and menus

bool MdiVarSelBase::copyIndexesToClipboard(const QModelIndexList& indexes)
{
    if (indexes.isEmpty())
        return false;
    // All indexes come from the selection of one view, so the first one's model serves for the
    // whole block.
    QGuiApplication::clipboard()->setText(plainBlockText(indexes.first().model(), indexes), QClipboard::Clipboard);
    return true;
}

// Returns false without touching the clipboard when no cell is selected.
bool MdiVarSelBase::copySlotSelectedVar()
{
    return m_selectedVarTable && copyIndexesToClipboard(m_selectedVarTable->selectionModel()->selectedIndexes());
}

bool MdiVarSelBase::copySlotAllVar()
{
    return m_allVarTable && copyIndexesToClipboard(m_allVarTable->selectionModel()->selectedIndexes());
}

// Ignores the position passed in, which is relative to the widget, and opens the menu at the
// cursor's screen position. popup() returns at once instead of waiting for a choice.
void MdiVarSelBase::showContextMenu(const QPoint&)
{
    if (m_allVarMenu)
        m_allVarMenu->popup(QCursor::pos());
}

void MdiVarSelBase::showContextMenuSelectedVar(const QPoint&)
{
    if (m_selectedVarMenu)
        m_selectedVarMenu->popup(QCursor::pos());
}

// ---------------------------------------------------------------- views

void MdiVarSelBase::showAllVarInTable()
{
    if (!m_splitter)
        return;
    m_splitter->hide();
    // The main window reads a hidden plot widget as a table shown.
    if (!m_withoutPlot)
        m_plotWidget->hide();
    m_allVarTable->show();
    // Set before updatePlotControls, which reads it to decide whether the plot's controls are on.
    m_showingAllVars = true;
    updatePlotControls();
    // Filled on first use only: later switches find the rows there.
    if (m_allVarModel.rowCount() == 0)
        emit firstShowAllVarTableSignal();
}

// Undoes showAllVarInTable but leaves the rows of the other table in place. The plot widget is
// shown again only in a window with a plot, since the other kind never hid it.
void MdiVarSelBase::showSelectedVarInTable()
{
    if (!m_splitter)
        return;
    m_allVarTable->hide();
    if (!m_withoutPlot)
        m_plotWidget->show();
    m_splitter->show();
    m_showingAllVars = false;
    updatePlotControls();
}

// A window without a plot touches just the groups from plotGroups() and returns before the page.
// Other windows switch the whole page, if there is one.
void MdiVarSelBase::setPlotControlsEnabled(bool on)
{
    if (m_withoutPlot) {
        for (Qtitan::RibbonGroup* group : plotGroups())
            group->setEnabled(on);
        return;
    }
    if (Qtitan::RibbonPage* page = ribbonPage())
        page->setEnabled(on);
}

// On only when the window has a plot and that plot is in view. Without a plot node nothing is
// changed, so an empty window does not switch the page here.
void MdiVarSelBase::updatePlotControls()
{
    if (m_varSelPlotNode)
        setPlotControlsEnabled(!m_withoutPlot && !m_showingAllVars);
}

// Restores this window's own ribbon state, because hideEvent turned the controls on regardless of
// the table shown.
void MdiVarSelBase::showEvent(QShowEvent* event)
{
    MdiChildMatrixPlot::showEvent(event);
    updatePlotControls();
}

// Without this, hiding the window while it shows all variables would leave the page disabled for
// the windows that share it.
void MdiVarSelBase::hideEvent(QHideEvent* event)
{
    setPlotControlsEnabled(true);
    MdiChildMatrixPlot::hideEvent(event);
}

void MdiVarSelBase::closeEvent(QCloseEvent* event)
{
    // The ribbon page is shared, so it must not stay disabled once this window has closed.
    setPlotControlsEnabled(true);
    // The curves are the window's: off the plot before the plot goes.
    releaseCurves();
    MdiChildMatrixPlot::closeEvent(event);
}
