/*
 * Plots X loadings or loading weights together with Y loadings, for six kinds of window that share
 * one class. readFields maps the node type of each kind onto m_f, a set of pointers into the node,
 * so most of the code need not know which node it has. The two exterior kinds draw one component
 * as a line over the variables; the others plot one component against another as a scatter.
 * Redraws pass through updatePlot, whose helpers also write the control state back through m_f.
 * The Y curve is owned here and has to go before the plot widget does.
 */
#include "MdiModelLoadingWeights.h"

#include "plots/QwtPlotEx.h"
#include "plots/ScaleDraw.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"
#include "plots/results/ModelLoadingWeightPlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelExteriorXYLoadingsBase;
using VLT::Interfaces::NodeModelLoadingWeightsBase;
using VLT::Interfaces::NodeModelXYLoadingsBase;
namespace rw = ResultWindow;

namespace {

// Component label of the orthogonal kinds, counted from 1: index 0 gives "PC1 + 1".
QString orthPC(int k)
{
    return QStringLiteral("PC1 + %1").arg(k + 1);
}

// Names of a matrix's columns with an empty text in front, so that position
// p (from 1) reads name p; empty when the matrix has none.
QStringList positionLabels(const NodeMatrix* matrix)
{
    QStringList ticks = rw::firstColNames(matrix);
    if (!ticks.isEmpty())
        ticks.prepend(QString());
    return ticks;
}

// Positions count from 1, matching the blank text that positionLabels puts at 0: n = 3 gives 1, 2,
// 3.
arma::vec positions(arma::uword n)
{
    return arma::linspace(1.0, double(n), n);
}

} // namespace

ResultLoadingPairWindow::ResultLoadingPairWindow(Qtitan::RibbonPage* page, QObject* node, Kind kind)
    : ResultLineWindow(page, node, false), m_kind(kind)
{
    // For a node of the wrong type nothing below runs, so there is neither a curve nor a ribbon
    // group.
    if (!readFields(node))
        return;
    m_node = qobject_cast<NodeMatrixSubSetPlot*>(node);
    switch (m_kind) {
    case Kind::LoadingWeights: setTitleAndAxisTitles(tr("X-Loading Weights"), tr("PC 1"), tr("PC 2")); break;
    case Kind::OrthLoadingWeights: setTitleAndAxisTitles(tr("X-Loading Weights"), orthPC(0), orthPC(1)); break;
    case Kind::XYLoadings: setTitleAndAxisTitles(tr("X-Loadings"), tr("PC 1"), tr("PC 2")); break;
    case Kind::OrthXYLoadings: setTitleAndAxisTitles(tr("X-Loadings"), orthPC(0), orthPC(1)); break;
    case Kind::ExteriorXY: setTitleAndAxisTitles(tr("X-Loadings"), tr("X-Variables"), QStringLiteral("PC-1")); break;
    case Kind::OrthExteriorXY: setTitleAndAxisTitles(tr("X-Loadings"), tr("X-Variables"), orthPC(0)); break;
    }
    const bool weights = m_kind == Kind::LoadingWeights || m_kind == Kind::OrthLoadingWeights;
    const QString xTitle = weights ? tr("Loading Weights") : tr("X Loadings");
    // The property type picks the style: readFields fills xLine for the exterior kinds and xDot
    // for the scatter kinds, and leaves the other one null.
    if (isLine())
        buildPlotAndCurve(xTitle, m_f.xGUID, m_f.xLine);
    else
        buildPlotAndCurve(xTitle, m_f.xGUID, m_f.xDot);

    auto yCurve = std::make_unique<PlotItemTagged<QwtPlotCurve>>(tr("Y Loadings"));
    yCurve->setGUID(m_f.yGUID);
    // Without a stored style the Y points become red ellipses of 5 by 5 pixels. The curve takes
    // ownership of the symbol.
    if (m_f.yDot)
        m_plotWidget->applyDotProperty(m_f.yDot, yCurve.get());
    else
        yCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::red), QPen(Qt::red), QSize(5, 5)));
    // Has to be in place before buildGroup, because following a suggestion there can already run
    // updatePlot, which draws or hides this curve.
    m_yCurve = std::move(yCurve);

    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame();
    if (!isLine())
        if (Property* panel = m_plotWidget->getProperty())
            panel->setupScatterLabelWidget();
}

ResultLoadingPairWindow::~ResultLoadingPairWindow()
{
    deleteYCurve();
    removeContextGroup();
}

// Fills m_f for the current kind and returns false when the node is not of the type that kind
// needs. Many entries are addresses of node fields, so writing through them changes the node
// itself. They are usable only while the node lives, which is why xSide and ySide test m_node
// first.
bool ResultLoadingPairWindow::readFields(QObject* node)
{
    switch (m_kind) {
    case Kind::LoadingWeights:
    case Kind::OrthLoadingWeights: {
        auto* n = qobject_cast<NodeModelLoadingWeightsBase*>(node);
        if (!n)
            return false;
        // The values are matched to the struct by position. Here the X style goes into the dot
        // slot, the line slot is null, and the last entry, the follow flag, is null because the
        // scatter kinds do not follow a suggestion.
        m_f = {&n->m_loadingWeightsMatrix, &n->m_yLoadingsMatrix, n->m_loadingWeightsGUID, n->m_yLoadingsGUID,
               n->m_loadingWeightsProperty, nullptr, n->m_yLoadingsProperty, &n->m_indexXComboBox,
               &n->m_indexYComboBox, &n->m_bxActionIsChecked, &n->m_byActionIsChecked, nullptr};
        return true;
    }
    case Kind::XYLoadings:
    case Kind::OrthXYLoadings: {
        auto* n = qobject_cast<NodeModelXYLoadingsBase*>(node);
        if (!n)
            return false;
        m_f = {&n->m_xLoadingsMatrix, &n->m_yLoadingsMatrix, n->m_xLoadingsGUID, n->m_yLoadingsGUID,
               n->m_xLoadingsProperty, nullptr, n->m_yLoadingsProperty, &n->m_indexXComboBox,
               &n->m_indexYComboBox, &n->m_xAction, &n->m_yAction, nullptr};
        return true;
    }
    case Kind::ExteriorXY:
    case Kind::OrthExteriorXY: {
        auto* n = qobject_cast<NodeModelExteriorXYLoadingsBase*>(node);
        if (!n)
            return false;
        // The line kinds choose a single component, so the Y index is null, and they alone have a
        // follow flag. updateScatter must not run for them, nor updateLines for the others, since
        // each dereferences a pointer that the other group leaves null.
        m_f = {&n->m_xLoadingsMatrix, &n->m_yLoadingsMatrix, n->m_xLoadingsGUID, n->m_yLoadingsGUID,
               nullptr, n->m_xLoadingsProperty, n->m_yLoadingsProperty, &n->m_comboboxIndexValue,
               nullptr, &n->m_bXActionIsChecked, &n->m_bYActionIsChecked, &n->m_optimalAction};
        return true;
    }
    }
    return false;
}

bool ResultLoadingPairWindow::isOrth() const
{
    return m_kind == Kind::OrthLoadingWeights || m_kind == Kind::OrthXYLoadings || m_kind == Kind::OrthExteriorXY;
}

NodeMatrix* ResultLoadingPairWindow::xSide() const
{
    return m_node && m_f.xMatrix ? m_f.xMatrix->data() : nullptr;
}

NodeMatrix* ResultLoadingPairWindow::ySide() const
{
    return m_node && m_f.yMatrix ? m_f.yMatrix->data() : nullptr;
}

void ResultLoadingPairWindow::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    const bool longNames = m_kind == Kind::XYLoadings || m_kind == Kind::ExteriorXY;
    m_xAction = rw::addAction(group, "modelToolbarXAction.png", longNames ? tr("Dataset X") : tr("X"), true,
                              *m_f.xShown);
    m_yAction = rw::addAction(group, "modelToolbarYAction.png", longNames ? tr("Dependent Variable y") : tr("Y"),
                              true, *m_f.yShown);
    group->addSeparator();
    Property* panel = m_plotWidget->getProperty();
    const bool labelPanel = panel && m_kind != Kind::ExteriorXY;
    // Slots run in the order of connection: xAction first settles which toggles are on, then
    // updatePlot reads them, and the label panel comes last.
    connect(m_xAction, &QAction::triggered, this, &ResultLoadingPairWindow::xAction);
    connect(m_xAction, &QAction::triggered, this, &ResultLoadingPairWindow::updatePlot);
    if (labelPanel)
        connect(m_xAction, &QAction::triggered, panel, &Property::scatterLabelChangedAlgorithmCheckBox);
    connect(m_yAction, &QAction::triggered, this, &ResultLoadingPairWindow::yAction);
    connect(m_yAction, &QAction::triggered, this, &ResultLoadingPairWindow::updatePlot);
    if (labelPanel)
        connect(m_yAction, &QAction::triggered, panel, &Property::scatterLabelChangedAlgorithmCheckBox);

    // Orthogonal kinds leave out the first row: with three rows the box offers two entries, and
    // entry 0 stands for row 1. updateScatter and updateLines add the same 1 back, so these places
    // have to change together.
    const int skip = isOrth() ? 1 : 0;
    const QStringList components = rw::firstRowNames(xSide()).mid(skip);
    if (isLine()) {
        addSuggestion(group);
        m_componentBox = rw::addComboBox(group, QString());
        m_componentBox->addItems(components);
        // A stored index that names no component falls back to the first.
        m_componentBox->setCurrentIndex(rw::itemOrFirst(*m_f.indexX, m_componentBox->count()));
        connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ResultLoadingPairWindow::updatePlot);
        if (labelPanel)
            connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                    &Property::scatterLabelChangedAlgorithmCheckBox);
        // Comes after the connection, so moving to the suggested component redraws and also saves
        // the new index.
        if (*m_f.follow)
            optimalActionSlot();
        return;
    }
    m_xBox = rw::addComboBox(group, QStringLiteral("X"));
    m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
    for (QComboBox* box : {m_xBox, m_yBox})
        box->addItems(components);
    // Both boxes get their stored index before either is connected. Otherwise setting the X box
    // would run updatePlot, which would save the Y box's index over the stored one before that is
    // read.
    m_xBox->setCurrentIndex(rw::itemOrFirst(*m_f.indexX, m_xBox->count()));
    m_yBox->setCurrentIndex(rw::itemOrFirst(*m_f.indexY, m_yBox->count()));
    for (QComboBox* box : {m_xBox, m_yBox}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ResultLoadingPairWindow::updatePlot);
        if (panel)
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                    &Property::scatterLabelChangedAlgorithmCheckBox);
    }
}

// At least one series stays shown: clicking X off while Y is off turns X back on. ExteriorXY also
// allows no more than one, so turning X on there turns Y off; the other kinds may show both.
void ResultLoadingPairWindow::xAction()
{
    if (!m_xAction || !m_yAction)
        return;
    if (!m_yAction->isChecked())
        m_xAction->setChecked(true);
    // The line window over the variables shows one series at a time.
    if (m_kind == Kind::ExteriorXY && m_xAction->isChecked())
        m_yAction->setChecked(false);
}

void ResultLoadingPairWindow::yAction()
{
    if (!m_xAction || !m_yAction)
        return;
    if (!m_xAction->isChecked())
        m_yAction->setChecked(true);
    if (m_kind == Kind::ExteriorXY && m_yAction->isChecked())
        m_xAction->setChecked(false);
}

// The suggestion counts from 1 and the box from 0, so 3 selects entry 2. Values such as -1 or 0,
// or beyond the last entry, are ignored.
void ResultLoadingPairWindow::optimalActionSlot()
{
    const int optimal = m_node ? m_node->m_optimal : -1;
    if (m_componentBox && optimal >= 1 && optimal <= m_componentBox->count())
        m_componentBox->setCurrentIndex(optimal - 1);
}

bool ResultLoadingPairWindow::marksShown() const
{
    return m_xAction && m_xAction->isChecked();
}

// The two toggles are null when there is no ribbon group. The helpers below use them without a
// test, so nothing is drawn in that case.
void ResultLoadingPairWindow::updatePlot()
{
    if (!m_node || !m_plotWidget || !m_xAction || !m_yAction)
        return;
    if (isLine())
        updateLines();
    else
        updateScatter();
    markThisSlot(m_node->m_markedDataGUIDs, false);
}

void ResultLoadingPairWindow::updateScatter()
{
    const int i = rw::currentOrFirst(m_xBox);
    const int j = rw::currentOrFirst(m_yBox);
    // Box entries become matrix rows. In an orthogonal kind entries 0 and 1 read rows 1 and 2,
    // labelled "PC1 + 1" and "PC1 + 2".
    const int ri = isOrth() ? i + 1 : i;
    const int rj = isOrth() ? j + 1 : j;
    const bool xShown = m_xAction->isChecked();
    const bool yShown = m_yAction->isChecked();
    *m_f.indexX = i;
    *m_f.indexY = j;
    *m_f.xShown = xShown;
    *m_f.yShown = yShown;

    const bool weights = m_kind == Kind::LoadingWeights || m_kind == Kind::OrthLoadingWeights;
    const QString xText = isOrth() ? orthPC(i) : m_xBox->currentText();
    const QString yText = isOrth() ? orthPC(j) : m_yBox->currentText();
    // Sets the axis titles that remain when apply is called later with empty axis texts.
    setTitleAndAxisTitles(weights ? tr("X-Loading Weights") : tr("X-Loadings"), xText, yText);
    NodeMatrix* x = xSide();
    NodeMatrix* y = ySide();
    m_node->setCurrentPlotNodeMatrix(x, false);
    nameBy(x);

    // Titles per shown series: (title, x axis, y axis), an empty text keeps the axis title.
    struct Titles
    {
        QString title, xAxis, yAxis;
    };
    Titles xOnly, yOnly, both;
    switch (m_kind) {
    case Kind::LoadingWeights:
        xOnly = {tr("X-Loading Weights"), {}, {}};
        yOnly = {tr("Y-Loadings"), {}, {}};
        both = {tr("X-loadings Weights and Y-loadings"), {}, {}};
        break;
    case Kind::OrthLoadingWeights:
        xOnly = {tr("X-Loading Weights"), {}, {}};
        yOnly = {tr("Y-Loadings"), orthPC(i), orthPC(j)};
        both = {tr("X-loadings Weights and Y-loadings"), orthPC(i), orthPC(j)};
        break;
    case Kind::XYLoadings:
        xOnly = {tr("X-Loadings"), QStringLiteral("PC %1").arg(i + 1), QStringLiteral("PC %1").arg(j + 1)};
        yOnly = {tr("Y-Loadings"), m_xBox->currentText(), m_yBox->currentText()};
        both = {tr("X- and Y-Loadings"), {}, {}};
        break;
    // Only OrthXYLoadings gets here, since the exterior kinds go to updateLines.
    default:
        xOnly = {tr("X-Loadings"), orthPC(i), orthPC(j)};
        yOnly = {tr("Y-Loadings"), orthPC(i), orthPC(j)};
        both = {tr("X- and Y-Loadings"), orthPC(i), orthPC(j)};
        break;
    }
    auto apply = [this](const Titles& t) { setTitleAndAxisTitles(t.title, t.xAxis, t.yAxis); };
    // A missing row, for instance row 2 of a matrix with two rows, makes the table calls below
    // pass null in place of the matrix.
    const bool xRows = rw::hasRow(x, ri) && rw::hasRow(x, rj);
    const bool yRows = rw::hasRow(y, ri) && rw::hasRow(y, rj);

    if (xShown) {
        m_x = rw::row(x, ri);
        m_y = rw::row(x, rj);
        drawPoints(x);
        // The table is filled here only when X stands alone; the case of both series is handled at
        // the end, once both are drawn.
        if (!yShown) {
            apply(xOnly);
            setAlgorithmTableData(Qt::blue, Qt::blue, true, xRows ? x : nullptr, ri, x, rj);
        }
    } else {
        hideX();
    }
    if (yShown) {
        m_yx = rw::row(y, ri);
        m_yy = rw::row(y, rj);
        m_plotWidget->plotThis(m_yCurve.get(), m_yx, m_yy, QwtPlotCurve::Dots);
        if (!xShown) {
            apply(yOnly);
            setAlgorithmTableData(Qt::red, Qt::red, true, yRows ? y : nullptr, ri, y, rj);
        }
    } else {
        hideY();
    }
    if (xShown && yShown) {
        apply(both);
        if (xRows && yRows)
            setAlgorithmTableData(Qt::blue, Qt::red, true, x, ri, x, rj, y, ri, y, rj);
        else
            setAlgorithmTableData(Qt::blue, Qt::red, true, nullptr, 0);
    }
}

void ResultLoadingPairWindow::updateLines()
{
    const int k = rw::currentOrFirst(m_componentBox);
    const int rk = isOrth() ? k + 1 : k;
    const bool xShown = m_xAction->isChecked();
    const bool yShown = m_yAction->isChecked();
    *m_f.xShown = xShown;
    *m_f.yShown = yShown;
    *m_f.indexX = k;

    NodeMatrix* x = xSide();
    NodeMatrix* y = ySide();
    const QString c = isOrth() ? orthPC(k) : (m_componentBox ? m_componentBox->currentText() : QString());
    const int optimal = m_node->m_optimal;
    rw::showSuggestion(m_suggestedAction, optimal, k, *m_f.follow);

    setTitleAndAxisTitles(tr("X-Loadings"), tr("X-Variables"), c);
    m_node->setCurrentPlotNodeMatrix(x, false);
    nameBy(x);
    QwtPlot* plot = m_plotWidget->getPlot();

    if (xShown) {
        m_y = rw::row(x, rk);
        m_x = positions(m_y.n_elem);
        const QStringList ticks = positionLabels(x);
        // Numeric ticks for a matrix without names (a Y naming may be in place).
        if (ticks.isEmpty())
            plot->setAxisScaleDraw(QwtPlot::xBottom, new QwtScaleDraw);
        drawLine(x, ticks);
        if (!yShown) {
            setTitleAndAxisTitles(tr("X-Loadings"), tr("X-Variables"), c);
            setAlgorithmTableData(Qt::blue, Qt::blue, true, rw::hasRow(x, rk) ? x : nullptr, rk);
        }
    } else {
        hideX();
    }
    if (yShown) {
        m_yy = rw::row(y, rk);
        // One response of an OPLS model sits at position 1.
        m_yx = positions(m_kind == Kind::OrthExteriorXY ? std::min<arma::uword>(1, m_yy.n_elem) : m_yy.n_elem);
        m_plotWidget->plotThis(m_yCurve.get(), m_yx, m_yy, QwtPlotCurve::Dots);
        if (!xShown) {
            // The labels of the X variables do not fit the Y positions, so Y on its own brings its
            // own names. The plot takes ownership of the scale draw.
            if (m_kind == Kind::ExteriorXY) {
                const QStringList ticks = positionLabels(y);
                if (!ticks.isEmpty())
                    plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(ticks));
            }
            setTitleAndAxisTitles(tr("Y-Loadings"), tr("Y-Variables"), c);
            setAlgorithmTableData(Qt::red, Qt::red, true, rw::hasRow(y, rk) ? y : nullptr, rk);
        }
    } else {
        hideY();
    }
    // With both series shown, neither branch above has filled the table. One missing row is enough
    // to pass no matrix at all, so X is not listed beside an absent Y.
    if (xShown && yShown) {
        setTitleAndAxisTitles(tr("X- and Y-Loadings"), tr("X- and Y-Variables"), c);
        if (rw::hasRow(x, rk) && rw::hasRow(y, rk))
            setAlgorithmTableData(Qt::blue, Qt::red, true, x, rk, y, rk);
        else
            setAlgorithmTableData(Qt::blue, Qt::red, true, nullptr, 0);
    }
    plot->replot();
}

// Takes the curve off the plot but keeps the object, so a later redraw can use it again. The panel
// entry is removed with 0 for a line and 1 for points; hideY passes a fixed 1 because Y is drawn
// as points in both layouts.
void ResultLoadingPairWindow::hideX()
{
    if (!m_curve)
        return;
    m_curve->detach();
    if (Property* panel = m_plotWidget->getProperty())
        panel->deletePlotItem(m_curve.get(), isLine() ? 0 : 1);
    m_plotWidget->getPlot()->replot();
}

void ResultLoadingPairWindow::hideY()
{
    if (!m_yCurve)
        return;
    m_yCurve->detach();
    if (Property* panel = m_plotWidget->getProperty())
        panel->deletePlotItem(m_yCurve.get(), 1);
    m_plotWidget->getPlot()->replot();
}

// Runs on close and again on destruction, where the null test ends the second call. The panel
// entry is removed while the curve still exists, and the plot widget is tested because it may be
// gone by then.
void ResultLoadingPairWindow::deleteYCurve()
{
    if (!m_yCurve)
        return;
    m_yCurve->detach();
    if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        panel->deletePlotItem(m_yCurve.get(), 1);
    m_yCurve.reset();
}

void ResultLoadingPairWindow::closeEvent(QCloseEvent* event)
{
    deleteYCurve();
    ResultLineWindow::closeEvent(event);
}
