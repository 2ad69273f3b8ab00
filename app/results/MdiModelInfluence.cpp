/*
 * Builds and redraws three kinds of per-sample plot window from the results held in a node object.
 * Each constructor casts the node and, only if that succeeds, creates the plot, its curves and the
 * ribbon group before the first updatePlot. After that a change of component leads back to
 * updatePlot, which reads the controls, writes their state into the node and draws the chosen
 * matrix columns. Because buildGroup reads the same node fields, a window opened later on that
 * node starts from the last choices. The orthogonal variants share the code and differ only
 * through m_orth.
 */
#include "MdiModelInfluence.h"

#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelInfluencePlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeModelInfluence2Base;
using VLT::Interfaces::NodeModelLeverageHotellingT2Base;
using VLT::Interfaces::NodePCAInfluence;
namespace rw = ResultWindow;

namespace {

// The sample labels of a line over samples: position i carries name i.
QStringList sampleTicks(const NodeMatrix* matrix)
{
    QStringList ticks = rw::firstRowNames(matrix);
    // Sample positions start at 1, so an empty text has to fill position 0: names A and B become
    // "", A, B, and position 1 reads A. An empty list stays empty, so a matrix without names does
    // not get a single blank label.
    if (!ticks.isEmpty())
        ticks.prepend(QString());
    return ticks;
}

} // namespace

// ---------------------------------------------------------------- Hotelling's T2 / leverage

MdiModelLeverageHotellingsT2Base::MdiModelLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelLeverageHotellingsT2Base(page, node, false)
{
}

// The cast yields null for a node of another type; build is then skipped, and updatePlot and
// updateRedLine return early because they test m_node. Since build runs inside this constructor,
// its updatePlot call resolves to this class's version, also while an orthogonal window is being
// created.
MdiModelLeverageHotellingsT2Base::MdiModelLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node,
                                                                   bool orth)
    : ResultLineWindow(page, node, true), m_node(qobject_cast<NodeModelLeverageHotellingT2Base*>(node)), m_orth(orth)
{
    if (m_node)
        build();
}

// Passing true changes three things: titles read "PC1 + k", the value column is shifted by one,
// and the percent box stands before the component box.
MdiModelOrthLeverageHotellingsT2Base::MdiModelOrthLeverageHotellingsT2Base(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelLeverageHotellingsT2Base(page, node, true)
{
}

MdiModelLeverageHotellingsT2Base::~MdiModelLeverageHotellingsT2Base()
{
    // A window can be destroyed without a close event, so the limit line is dropped here too.
    // After a close the pointer is already null and the call does nothing.
    deleteLimitLine();
    removeContextGroup();
}

void MdiModelLeverageHotellingsT2Base::deleteLimitLine()
{
    // By default a QwtPlot deletes the items still attached to it when it is destroyed. The line
    // is owned by m_limitLine, so it has to leave before the plot goes, or both would delete it.
    if (m_limitLine)
        m_limitLine->detach();
    m_limitLine.reset();
}

void MdiModelLeverageHotellingsT2Base::closeEvent(QCloseEvent* event)
{
    // Both lines go before the plot widget does.
    deleteLimitLine();
    ResultLineWindow::closeEvent(event);
}

// The order matters. The limit line has to exist before buildGroup, because preselecting a
// suggested component there already runs updatePlot and updateRedLine. Both are called again
// afterwards, since without such a change of index nothing has been drawn yet.
void MdiModelLeverageHotellingsT2Base::build()
{
    setTitleAndAxisTitles(QStringLiteral("Hotelling's T2 Statistics"),
                          m_orth ? QStringLiteral("Sample [PC1 + 1]") : QStringLiteral("Sample [PC 1]"),
                          QStringLiteral("Hotelling's T2"));
    buildPlotAndCurve(tr(""), m_node->m_curveGUID, m_node->m_lineProperty);
    m_limitLine = std::make_unique<QwtPlotCurve>(QString());
    m_limitLine->setPen(QPen(Qt::red, 0, Qt::SolidLine));
    m_limitLine->setItemAttribute(QwtPlotItem::Legend, false);
    m_limitLine->attach(m_plotWidget->getPlot());
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    updateRedLine();
    finishFrame();
}

void MdiModelLeverageHotellingsT2Base::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    m_t2Action = rw::addToggle(group, this, "modelToolbarT2Action.png", tr("T2 Value"), m_node->m_bT2ActionIsChecked,
                               &MdiModelLeverageHotellingsT2Base::t2ActionSlot);
    m_levAction = rw::addToggle(group, this, "modelToolbarLevAction.png", tr("Leverage Value"),
                                m_node->m_bLevActionIsCheched, &MdiModelLeverageHotellingsT2Base::levActionSlot);
    addSuggestion(group);

    // Both boxes are filled and set to their stored index before any signal is connected. The
    // first item added to an empty combo box becomes current and emits currentIndexChanged, so an
    // earlier connection would let updatePlot overwrite the stored component with 0 before it is
    // read.
    m_componentBox = new QComboBox;
    m_componentBox->addItems(rw::firstColNames(m_node->m_leverageMatrix));
    m_componentBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexComboBoxPC_NValue, m_componentBox->count()));
    m_percentBox = new QComboBox;
    m_percentBox->addItems(rw::firstRowNames(m_node->m_T2LimitsMatrix));
    m_percentBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexComboBoxPercentValue, m_percentBox->count()));
    if (m_orth) {
        group->addWidget(QIcon(), QString(), m_percentBox);
        group->addWidget(QIcon(), QString(), m_componentBox);
    } else {
        group->addWidget(QIcon(), QString(), m_componentBox);
        group->addWidget(QIcon(), QString(), m_percentBox);
    }
    // A new component changes both the values and their limit, so it runs two slots, updatePlot
    // first. A new level moves only the limit.
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelLeverageHotellingsT2Base::updatePlot);
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelLeverageHotellingsT2Base::updateRedLine);
    connect(m_percentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelLeverageHotellingsT2Base::updateRedLine);
    // Comes after the connections, so a changed index redraws at once, and after both boxes hold
    // their stored choice, because updatePlot saves both. A suggestion of -1 leaves the stored
    // component in place.
    if (m_node->m_optimalAction && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
    m_componentBox->setMinimumWidth(70);
    m_percentBox->setMinimumWidth(70);
}

// Leaves exactly one of the two toggles on and attaches the limit line in T2 mode. The statistic
// itself is drawn by updatePlot, not here.
void MdiModelLeverageHotellingsT2Base::t2ActionSlot()
{
    if (!m_t2Action || !m_levAction)
        return;
    // Clicking the active toggle would leave both off: with T2 on and leverage off, the click
    // clears T2, and this step sets it again.
    if (!m_levAction->isChecked())
        m_t2Action->setChecked(true);
    if (m_t2Action->isChecked()) {
        m_levAction->setChecked(false);
        if (m_limitLine && m_plotWidget)
            m_limitLine->attach(m_plotWidget->getPlot());
        // The line may still show another component or level, or none yet.
        updateRedLine();
    } else if (m_limitLine) {
        m_limitLine->detach();
    }
}

// Mirror image of t2ActionSlot. Leverage mode takes the limit line off the plot, because the
// limits belong to T2 values. The line is detached, not deleted, so T2 mode can attach it again.
void MdiModelLeverageHotellingsT2Base::levActionSlot()
{
    if (!m_t2Action || !m_levAction)
        return;
    if (!m_t2Action->isChecked())
        m_levAction->setChecked(true);
    if (m_levAction->isChecked()) {
        m_t2Action->setChecked(false);
        if (m_limitLine)
            m_limitLine->detach();
    } else if (m_limitLine && m_plotWidget) {
        m_limitLine->attach(m_plotWidget->getPlot());
    }
}

// Draws column m_column of the given matrix; updatePlot has to set m_column and m_x beforehand.
// One curve object serves both statistics, so it is retitled and its entry is taken out of the
// property panel before drawLine shows the new values.
void MdiModelLeverageHotellingsT2Base::drawStatistic(NodeMatrix* values, const QString& title, const QString& xTitle,
                                                     const QString& yTitle, const QString& curveTitle)
{
    setTitleAndAxisTitles(title, xTitle, yTitle);
    m_y = rw::column(values, m_column);
    if (m_curve) {
        m_curve->setTitle(curveTitle);
        if (Property* panel = m_plotWidget->getProperty())
            panel->deletePlotItem(m_curve.get(), 0);
    }
    drawLine(values, sampleTicks(values));
    m_node->setCurrentPlotNodeMatrix(values, true);
    if (rw::hasColumn(values, m_column))
        setAlgorithmTableData(Qt::blue, Qt::blue, false, values, m_column);
}

void MdiModelLeverageHotellingsT2Base::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int k = rw::currentOrFirst(m_componentBox);
    // The orthogonal variant skips the first column: box index 0 draws column 1 and is titled "PC1
    // + 1". The node stores the box index k, not the column, so buildGroup can restore it
    // unchanged.
    m_column = m_orth ? k + 1 : k;
    m_node->m_indexComboBoxPC_NValue = k;
    m_node->m_indexComboBoxPercentValue = rw::currentOrFirst(m_percentBox);
    const bool t2 = m_t2Action && m_t2Action->isChecked();
    const bool lev = m_levAction && m_levAction->isChecked();
    m_node->m_bT2ActionIsChecked = t2;
    m_node->m_bLevActionIsCheched = lev;

    // The sample count comes from the T2 matrix in leverage mode too. Four rows give the positions
    // 1, 2, 3, 4, which match the tick labels.
    const arma::mat* t2Values = m_node->m_T2Matrix ? m_node->m_T2Matrix->getMat() : nullptr;
    const arma::uword n = t2Values ? t2Values->n_rows : 0;
    m_x = arma::linspace<arma::vec>(1, double(n), n);

    // The flag passes through a local copy and is written back, so a value changed by
    // showSuggestion reaches the node.
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, k, follow);
    m_node->m_optimalAction = follow;

    const QString text = m_componentBox ? m_componentBox->currentText() : QString();
    const QString shown = QString::number(k + 1);
    if (t2) {
        if (m_percentBox)
            m_percentBox->setEnabled(true);
        drawStatistic(m_node->m_T2Matrix, QStringLiteral("Hotelling's T2 Statistics"),
                      m_orth ? QStringLiteral("Sample [PC1 + %1]").arg(shown) : "Sample [" + text + "]",
                      QStringLiteral("Hotelling's T2"), QStringLiteral("Hotelling T2"));
    } else if (lev) {
        // Leverage has no limit line, so there is no level to choose.
        if (m_percentBox)
            m_percentBox->setEnabled(false);
        drawStatistic(m_node->m_leverageMatrix, QStringLiteral("Leverage"),
                      m_orth ? QStringLiteral("Leverage[PC1 + %1]").arg(shown) : "Leverage [" + text + "]",
                      QStringLiteral("Leverage"), tr("Leverage Sample"));
    }
    markThisSlot(m_node->m_markedDataGUIDs, true);
}

void MdiModelLeverageHotellingsT2Base::updateRedLine()
{
    if (!m_node)
        return;
    // A level chosen and the window closed before any other change is kept.
    const int level = rw::currentOrFirst(m_percentBox);
    m_node->m_indexComboBoxPercentValue = level;
    if (!m_limitLine || !m_t2Action || !m_t2Action->isChecked())
        return;
    // The limit is read at the combo index in both variants.
    const int k = rw::currentOrFirst(m_componentBox);
    const NodeMatrix* limits = m_node->m_T2LimitsMatrix;
    // When the matrix has no such row or column, the line is emptied instead of keeping the limit
    // of an earlier choice on screen.
    if (rw::hasRow(limits, level) && rw::hasColumn(limits, k)) {
        const double v = (*limits->getMat())(arma::uword(level), arma::uword(k));
        const arma::mat* leverage = m_node->m_leverageMatrix ? m_node->m_leverageMatrix->getMat() : nullptr;
        const double n = leverage ? double(leverage->n_rows) : 0.0;
        // Two points make the horizontal line: a limit of 9.5 over 30 samples gives (0, 9.5) and
        // (30, 9.5). The width is the row count of the leverage matrix.
        m_limitLine->setSamples(QVector<QPointF>{QPointF(0.0, v), QPointF(n, v)});
    } else {
        m_limitLine->setSamples(QVector<QPointF>());
    }
    if (m_plotWidget)
        m_plotWidget->getPlot()->replot();
}

// ---------------------------------------------------------------- influence

MdiModelInfluence2Base::MdiModelInfluence2Base(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelInfluence2Base(page, node, false)
{
}

MdiModelInfluence2Base::MdiModelInfluence2Base(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : ResultScatterWindow(page, node), m_node(qobject_cast<NodeModelInfluence2Base*>(node)), m_orth(orth)
{
    if (m_node)
        build();
}

MdiModelOrthInfluence2Base::MdiModelOrthInfluence2Base(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelInfluence2Base(page, node, true)
{
}

MdiModelInfluence2Base::~MdiModelInfluence2Base()
{
    removeContextGroup();
}

// The titles set here are first values that updatePlot replaces. The call to updatePlot is needed
// even though buildGroup may have run it already, as that happens only when a suggested component
// changes the box index.
void MdiModelInfluence2Base::build()
{
    setTitleAndAxisTitles(QStringLiteral("Influence"),
                          m_orth ? QStringLiteral("Hotelling's T2[PC1 + 1]") : QStringLiteral("Hotelling's T2 [PC 1]"),
                          m_orth ? QStringLiteral("Q-Residuals[PC1 + 1]") : QStringLiteral("Q-Residuals [PC 1]"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(m_node->m_calT2Matrix, true);
    createSetCurves({m_node->m_calGUID, m_node->m_calProperty, {}}, {m_node->m_valGUID, m_node->m_valProperty, {}});
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame(true);
}

void MdiModelInfluence2Base::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    addSetActions(group, m_node->m_bCalActionChecked, m_node->m_bValActionChecked);
    group->addSeparator();
    m_t2Action = rw::addToggle(group, this, "modelToolbarT2Action.png", tr("T2 Value"), m_node->m_bT2ActionChecked,
                               &MdiModelInfluence2Base::t2ActionSlot);
    connectLabelPanel(m_t2Action);
    m_levAction = rw::addToggle(group, this, "modelToolbarLevAction.png", tr("Leverage Value"),
                                m_node->m_bLevActionChecked, &MdiModelInfluence2Base::levActionSlot);
    connectLabelPanel(m_levAction);
    group->addSeparator();
    m_suggestedAction = rw::addSuggestedAction(group, m_node->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &MdiModelInfluence2Base::optimalActionSlot);
    // Filled and restored before the signal is connected, as updatePlot would otherwise save index
    // 0 over the stored one.
    m_componentBox = new QComboBox;
    group->addWidget(QIcon(), QString(), m_componentBox);
    m_componentBox->addItems(rw::firstColNames(m_node->m_calLeverageMatrix));
    m_componentBox->setCurrentIndex(rw::itemOrFirst(m_node->m_comboxIndexValue, m_componentBox->count()));
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelInfluence2Base::updatePlot);
    connectLabelPanel(m_componentBox);
    if (m_node->m_optimalAction && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

void MdiModelInfluence2Base::t2ActionSlot()
{
    rw::keepOneOfPair(m_t2Action, m_levAction);
}

void MdiModelInfluence2Base::levActionSlot()
{
    rw::keepOneOfPair(m_levAction, m_t2Action);
}

// Only moves the box; the redraw follows from currentIndexChanged, so nothing is redrawn when the
// suggested component is already selected.
void MdiModelInfluence2Base::optimalActionSlot()
{
    if (m_componentBox && m_node)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

void MdiModelInfluence2Base::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int k = rw::currentOrFirst(m_componentBox);
    const int c = m_orth ? k + 1 : k;
    // The residual column for box index k is k + 1 in both variants, while the T2 or leverage
    // column is k, or k + 1 in the orthogonal one. For k = 2 the plain window reads columns 2 and
    // 3, the orthogonal window column 3 of both matrices.
    const int q = k + 1;
    const bool t2 = m_t2Action && m_t2Action->isChecked();
    // Validation samples without Q residuals of their own have nothing to stand on.
    if (m_valAction != nullptr) {
        const bool valHasResiduals = m_node->m_valQResidualsMatrix != nullptr;
        m_valAction->setEnabled(valHasResiduals);
        // Switching validation off could leave no set shown, so calibration is switched on in its
        // place. This comes before the flags are saved below, so the node receives the corrected
        // state.
        if (!valHasResiduals && m_valAction->isChecked()) {
            m_valAction->setChecked(false);
            if (m_calAction != nullptr)
                m_calAction->setChecked(true);
        }
    }
    m_node->m_comboxIndexValue = k;
    m_node->m_bCalActionChecked = m_calAction && m_calAction->isChecked();
    m_node->m_bValActionChecked = m_valAction && m_valAction->isChecked();
    m_node->m_bT2ActionChecked = t2;
    m_node->m_bLevActionChecked = m_levAction && m_levAction->isChecked();
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, k, follow);
    m_node->m_optimalAction = follow;

    if (m_orth) {
        const QString shown = QString::number(k + 1);
        setTitleAndAxisTitles(QStringLiteral("Influence"),
                              (t2 ? QStringLiteral("Hotelling's T2[PC1 + %1]") : QStringLiteral("Leverage [PC1 + %1]"))
                                  .arg(shown),
                              QStringLiteral("Q-Residuals[PC1 + %1]").arg(shown));
    } else {
        const QString text = m_componentBox ? m_componentBox->currentText() : QString();
        setTitleAndAxisTitles(QStringLiteral("Influence"),
                              (t2 ? QStringLiteral("Hotelling's T2 [") : QStringLiteral("Leverage [")) + text + "]",
                              "Q-Residuals [" + text + "]");
    }

    // One choice selects the x matrix of both sets, so their points share an axis. Anything but T2
    // means leverage.
    NodeMatrix* calX = t2 ? m_node->m_calT2Matrix : m_node->m_calLeverageMatrix;
    NodeMatrix* valX = t2 ? m_node->m_valT2Matrix : m_node->m_valLeverageMatrix;
    // Each set stands on its own samples' Q residuals.
    SetSource cal{calX, c, m_node->m_QResidualsMatrix, q, calX};
    SetSource val{valX, c, m_node->m_valQResidualsMatrix, q, valX};
    drawSets(cal, val, false);
}

// ---------------------------------------------------------------- PCA influence

MdiPCAInfluence::MdiPCAInfluence(Qtitan::RibbonPage* page, QObject* node)
    : ResultScatterWindow(page, node), m_node(qobject_cast<NodePCAInfluence*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(QStringLiteral("Influence"), QStringLiteral("Leverage [PC 1]"),
                          QStringLiteral("Explained x Variance [PC 1]"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(m_node->m_calLeverageMatrix, true);
    createSetCurves({m_node->m_calGUID, m_node->m_calProperty, {}}, {m_node->m_valGUID, m_node->m_valProperty, {}});
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame(true);
}

MdiPCAInfluence::~MdiPCAInfluence()
{
    removeContextGroup();
}

void MdiPCAInfluence::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    // The node's m_calAction and m_valAction are stored check states; the window members of the
    // same names are the actions themselves. updatePlot copies from the latter to the former.
    addSetActions(group, m_node->m_calAction, m_node->m_valAction);
    group->addSeparator();
    m_eAction = rw::addToggle(group, this, "modelToolbarEAction.png", tr("Explained"), m_node->m_eAction,
                              &MdiPCAInfluence::eActionSlot);
    connectLabelPanel(m_eAction);
    m_rAction = rw::addToggle(group, this, "modelToolbarRAction.png", tr("Residuals"), m_node->m_rAction,
                              &MdiPCAInfluence::rActionSlot);
    connectLabelPanel(m_rAction);
    group->addSeparator();
    m_suggestedAction = rw::addSuggestedAction(group, m_node->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &MdiPCAInfluence::optimalActionSlot);
    m_componentBox = new QComboBox;
    group->addWidget(QIcon(), QString(), m_componentBox);
    m_componentBox->addItems(rw::firstColNames(m_node->m_calLeverageMatrix));
    m_componentBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexComboBox, m_componentBox->count()));
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiPCAInfluence::updatePlot);
    connectLabelPanel(m_componentBox);
    if (m_node->m_optimalAction && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

void MdiPCAInfluence::eActionSlot()
{
    rw::keepOneOfPair(m_eAction, m_rAction);
}

void MdiPCAInfluence::rActionSlot()
{
    rw::keepOneOfPair(m_rAction, m_eAction);
}

void MdiPCAInfluence::optimalActionSlot()
{
    if (m_componentBox && m_node)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

// Stores the state of the controls first and draws afterwards, so the choices are kept even when
// there is nothing to draw.
void MdiPCAInfluence::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int k = rw::currentOrFirst(m_componentBox);
    // Serves both as the column of the variance matrices and as the number in the titles. Box
    // index 1 reads leverage column 1 and variance column 2, and the titles say PC 2.
    const int n = k + 1;
    const bool explained = m_eAction && m_eAction->isChecked();
    const bool residual = m_rAction && m_rAction->isChecked();
    m_node->m_indexComboBox = k;
    m_node->m_calAction = m_calAction && m_calAction->isChecked();
    m_node->m_valAction = m_valAction && m_valAction->isChecked();
    m_node->m_eAction = explained;
    m_node->m_rAction = residual;
    m_node->setCurrentPlotNodeMatrix(m_node->m_valLeverageMatrix, true);
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, k, follow);
    m_node->m_optimalAction = follow;
    // Without a chosen quantity there is no y matrix to select, so the titles and points are left
    // alone.
    if (!explained && !residual)
        return;

    NodeMatrix* calY = explained ? m_node->m_calExplainedMatrix : m_node->m_calResidualsMatrix;
    NodeMatrix* valY = explained ? m_node->m_valExplainedMatrix : m_node->m_valResidualsMatrix;
    setTitleAndAxisTitles(QStringLiteral("Influence"), QStringLiteral("Leverage [PC %1]").arg(n),
                          (explained ? QStringLiteral("Explained x Variance [PC %1]")
                                     : QStringLiteral("X Sample Residuals [PC %1]"))
                              .arg(n));
    SetSource cal{m_node->m_calLeverageMatrix, k, calY, n, m_node->m_calLeverageMatrix};
    SetSource val{m_node->m_valLeverageMatrix, k, valY, n, m_node->m_valLeverageMatrix};
    drawSets(cal, val, false);
}
