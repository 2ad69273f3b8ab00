/*
 * Builds the nodes behind two score plots of a model, both column-wise scatter plots with a
 * calibration and a validation series. In each, state() ties the stored fields to names, and
 * bindSeries() turns the two GUIDs into pointers to style records that the property map owns.
 * Whatever changes the GUIDs has to be followed by bindSeries(), so construction and cloning both
 * call it. The matrix links take no part in state() or CloneFrom().
 */
#include "plots/results/ModelScorePlots.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {
// True starts the style sequence and nextScatter() passes false to carry it on, so the two series
// differ in style. Both are handed to bind() as functions, which leaves it to bind() whether a
// record has to be built.
std::unique_ptr<InternalScatterColProperty> firstScatter()
{
    return std::make_unique<InternalScatterColProperty>(true);
}
std::unique_ptr<InternalScatterColProperty> nextScatter()
{
    return std::make_unique<InternalScatterColProperty>(false);
}
} // namespace

// ---------------------------------------------------------------- scores

NodeModelScoresBase::NodeModelScoresBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelScoresBase::~NodeModelScoresBase()
{
    EmitSignal_aboutToBeDeleted();
}

// The returned object works on this node's own fields, so it must not outlive the node. Each name
// is the one its value is stored under; renaming it cuts the field off from values already saved.
ResultPlotState NodeModelScoresBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelScoresBase"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .number("m_indexComboBoxPercentValue", m_indexComboBoxPercentValue)
        .flag("m_ComboBoxPercentValue", m_ComboBoxPercentValue);
    return s;
}

void NodeModelScoresBase::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, firstScatter, true);
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, nextScatter, true);
}

void NodeModelScoresBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelScoresBase*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_ComboBoxPercentValue = o->m_ComboBoxPercentValue;
        m_indexComboBoxPercentValue = o->m_indexComboBoxPercentValue;
    }
    // The property pointers are looked up afresh, not copied, since the other node's point into
    // its own map. This also runs when other is of another class and only the base part was taken
    // over.
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelScoresBase)

// ---------------------------------------------------------------- orthogonal scores

NodeModelOScoreBase::NodeModelOScoreBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelOScoreBase::~NodeModelOScoreBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelOScoreBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelOScoreBase"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelOScoreBase::bindSeries()
{
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, firstScatter, true);
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, nextScatter, true);
}

void NodeModelOScoreBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelOScoreBase*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_optimalAction = o->m_optimalAction;
    }
    // The GUIDs must be in place by now, because the lookup goes by them.
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelOScoreBase)

} // namespace Interfaces
} // namespace VLT
