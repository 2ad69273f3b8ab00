/*
 * Draws calibration scores and a second set of scores on two chosen components, with an optional
 * ellipse around the origin. The window reaches the node's fields through the pointers of a
 * ScoresBinding, so the same code serves different kinds of plot node. Construction makes the
 * curves and the ellipse, then the ribbon group from the stored state, then draws. Each later
 * change of a box calls updatePlot, which first copies the state of the controls into the node and
 * then draws from the node's matrices.
 */
#include "MdiModelScoresBase.h"

#include "plots/QwtPlotEx.h"
#include "plots/qwtext/PlotCurve.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelScorePlots.h"

#include <QAction>
#include <QComboBox>

#include <qwt_plot.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelScoresBase;
namespace rw = ResultWindow;

namespace {

// Yields an empty binding for a node of another type; its null cal makes the constructor stop
// before anything is built.
ScoresBinding bindingOf(QObject* node)
{
    auto* n = qobject_cast<NodeModelScoresBase*>(node);
    if (!n)
        return {};
    // The values follow the declaration order of ScoresBinding, so a field added in the middle
    // there shifts them here. m_indexComboBoxPercentValue is the chosen level, while
    // m_ComboBoxPercentValue is the flag that shows the ellipse. The addresses point into the node
    // and hold only as long as it lives, which is why updatePlot tests m_node first.
    return {&n->m_calMatrix,       &n->m_valMatrix,      &n->m_hotellingT2Ellipse,
            n->m_calGUID,          n->m_valGUID,         n->m_calProperty,
            n->m_valProperty,      &n->m_indexXComboBox, &n->m_indexYComboBox,
            &n->m_indexComboBoxPercentValue, &n->m_calAction, &n->m_valAction,
            // What a model's scores show beside the calibration's are the
            // scores its cross-validation gave, not those of a validation set,
            // which have windows of their own under the validation node.
            &n->m_ComboBoxPercentValue, MdiModelScoresBase::tr("Cross-validation")};
}

} // namespace

MdiModelScoresBase::MdiModelScoresBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelScoresBase(page, node, bindingOf(node))
{
}

MdiModelScoresBase::MdiModelScoresBase(Qtitan::RibbonPage* page, QObject* node, const ScoresBinding& binding)
    : ResultScatterWindow(page, node), m_b(binding)
{
    if (m_b.cal)
        m_node = qobject_cast<NodeMatrixSubSetPlot*>(node);
    if (!m_node)
        return;
    setTitleAndAxisTitles(tr("Scores"), tr("PC 1"), tr("PC 2"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(*m_b.cal, true);

    m_ellipse = std::make_unique<PlotCurve>(QString());
    m_ellipse->setStyle(int(PlotCurve::OvalObject));
    m_ellipse->setPen(QPen(Qt::red, 0, Qt::SolidLine));
    m_ellipse->setItemAttribute(QwtPlotItem::Legend, false);
    if (!m_b.otherSetName.isEmpty())
        setOtherSetName(m_b.otherSetName);
    setSetsStacked(m_b.stackedSets);
    createSetCurves({m_b.calGUID, m_b.calProperty, {}}, {m_b.otherGUID, m_b.otherProperty, {}});

    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame(!m_b.ownLabelPanel);
}

MdiModelScoresBase::~MdiModelScoresBase()
{
    deleteEllipse();
    removeContextGroup();
}

// A Qwt plot by default deletes the items still attached to it, while this curve belongs to the
// unique_ptr, so it must leave the plot before the plot goes. A second call finds null and does
// nothing, which lets both closeEvent and the destructor call it.
void MdiModelScoresBase::deleteEllipse()
{
    if (m_ellipse)
        m_ellipse->detach();
    m_ellipse.reset();
}

void MdiModelScoresBase::closeEvent(QCloseEvent* event)
{
    // The sets go first (in the base), then the ellipse; all before the plot widget.
    deleteEllipse();
    ResultScatterWindow::closeEvent(event);
}

void MdiModelScoresBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    addSetActions(group, *m_b.calShown, *m_b.otherShown);
    m_t2Action = rw::addAction(group, "modelToolbarT2Action.png", tr("Hotelling's T2"), true, *m_b.ellipseShown);
    // Qt runs these two slots in the order of connection: the level box is enabled or disabled
    // first, then the plot is drawn.
    connect(m_t2Action, &QAction::triggered, this, &MdiModelScoresBase::hotellingT2EllipseActionSlot);
    connect(m_t2Action, &QAction::triggered, this, &MdiModelScoresBase::updatePlot);
    group->addSeparator();
    m_xBox = rw::addComboBox(group, QStringLiteral("X"));
    m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
    m_percentBox = rw::addComboBox(group, tr("a"));
    // The position in this list is the row read from the ellipse matrix, for example "1%" is row
    // 2. Reordering the entries would pair levels with the wrong half-axes.
    m_percentBox->addItems({"0.1%", "0.5%", "1%", "5%", "10%", "25%"});
    m_percentBox->setCurrentIndex(rw::itemOrFirst(*m_b.level, m_percentBox->count()));
    m_percentBox->setEnabled(m_t2Action->isChecked());
    for (QComboBox* box : {m_xBox, m_yBox, m_percentBox})
        box->setFixedWidth(55);
    const QStringList names = rw::firstColNames(*m_b.cal);
    m_xBox->addItems(names);
    m_yBox->addItems(names);
    // Both choices are restored before the boxes are connected. If they were connected earlier,
    // setting X would run updatePlot, which would overwrite the stored Y with the box's initial
    // entry before it had been restored.
    m_xBox->setCurrentIndex(rw::itemOrFirst(*m_b.x, m_xBox->count()));
    m_yBox->setCurrentIndex(rw::itemOrFirst(*m_b.y, m_yBox->count()));
    for (QComboBox* box : {m_yBox, m_xBox, m_percentBox})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiModelScoresBase::updatePlot);
    connectLabelPanel(m_xBox);
    connectLabelPanel(m_yBox);
}

void MdiModelScoresBase::hotellingT2EllipseActionSlot()
{
    if (m_percentBox && m_t2Action)
        m_percentBox->setEnabled(m_t2Action->isChecked());
}

void MdiModelScoresBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int ix = rw::currentOrFirst(m_xBox);
    const int iy = rw::currentOrFirst(m_yBox);
    const int ip = rw::currentOrFirst(m_percentBox);
    *m_b.x = ix;
    *m_b.y = iy;
    // Without a ribbon group the actions are null, and the flags stored in the node stay as they
    // are.
    if (m_calAction)
        *m_b.calShown = m_calAction->isChecked();
    if (m_valAction)
        *m_b.otherShown = m_valAction->isChecked();
    if (m_t2Action)
        *m_b.ellipseShown = m_t2Action->isChecked();
    if (m_percentBox)
        *m_b.level = ip;

    setTitleAndAxisTitles(tr("Scores"), m_xBox ? m_xBox->currentText() : QString(),
                          m_yBox ? m_yBox->currentText() : QString());

    // Half-axes from the model's ellipse matrix; nothing is drawn for an entry it lacks.
    const arma::mat* e = *m_b.ellipse;
    // All three indices are checked before the matrix is read: ip is the row of the level, ix and
    // iy are the columns of the two components.
    const bool drawEllipse = *m_b.ellipseShown && e && arma::uword(ip) < e->n_rows &&
                             arma::uword(ix) < e->n_cols && arma::uword(iy) < e->n_cols;
    if (m_ellipse) {
        if (drawEllipse) {
            const double a = (*e)(arma::uword(ip), arma::uword(ix));
            const double b = (*e)(arma::uword(ip), arma::uword(iy));
            // Two opposite corners of a box centred on the origin: half-axes 3 and 2 give (-3, 2)
            // and (3, -2).
            m_ellipse->setSamples(QVector<QPointF>{QPointF(-a, b), QPointF(a, -b)});
            m_ellipse->attach(m_plotWidget->getPlot());
        } else {
            // Detached but kept, so that a later update can attach the same curve again.
            m_ellipse->detach();
        }
    }

    // The matrices are fetched through the binding on each update, so a replaced one is picked up.
    // Both sets use the same two column numbers, although the boxes were filled from the
    // calibration names alone.
    NodeMatrix* c = *m_b.cal;
    NodeMatrix* o = *m_b.other;
    SetSource cal{c, ix, c, iy, c};
    SetSource val{o, ix, o, iy, o};
    drawSets(cal, val, false);
}
