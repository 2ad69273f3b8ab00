#include "plots/results/ValidationResultPlots.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

const NodeFactoryRegistrar registerPredictedReference(NodeFactrory::Table::Node,
                                                      {NodeBase::NT_NodeValidationPredictedReference},
                                                      &make<NodeValidationPredictedReference>);
const NodeFactoryRegistrar registerXYExplained(NodeFactrory::Table::Node,
                                               {NodeBase::NT_NodePredictionBaseXYExplainedResiduals},
                                               &make<NodePredictionBaseXYExplainedResiduals>);

std::unique_ptr<InternalScatterColProperty> firstScatter()
{
    return std::make_unique<InternalScatterColProperty>(true);
}

std::unique_ptr<LineProperty> firstLine()
{
    return std::make_unique<LineProperty>(true);
}

std::unique_ptr<LineProperty> nextLine()
{
    return std::make_unique<LineProperty>(false);
}
} // namespace

// ---------------------------------------------------------------- predicted against reference

NodeValidationPredictedReference::NodeValidationPredictedReference(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodeValidationPredictedReference;
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeValidationPredictedReference::~NodeValidationPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeValidationPredictedReference::state()
{
    ResultPlotState s(QStringLiteral("NodeValidationPredictedReference"));
    s.guid("m_RawdataGUID", m_RawdataGUID)
        .guid("m_PredictedGUID", m_PredictedGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeValidationPredictedReference::bindSeries()
{
    QStringList taken;
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, firstScatter, true);
}

void NodeValidationPredictedReference::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeValidationPredictedReference*>(&other)) {
        m_RawdataGUID = o->m_RawdataGUID;
        m_PredictedGUID = o->m_PredictedGUID;
        m_valGUID = o->m_valGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeValidationPredictedReference)

// ---------------------------------------------------------------- explained variance and residuals

NodePredictionBaseXYExplainedResiduals::NodePredictionBaseXYExplainedResiduals(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXYExplainedResiduals;
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodePredictionBaseXYExplainedResiduals::~NodePredictionBaseXYExplainedResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodePredictionBaseXYExplainedResiduals::state()
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseXYExplainedResiduals"));
    s.guid("m_preGUID", m_preGUID)
        .guid("m_calGUID", m_calGUID)
        .flag("m_preAction", m_preAction)
        .flag("m_calAction", m_calAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_xAction", m_xAction)
        .flag("m_yAction", m_yAction);
    return s;
}

void NodePredictionBaseXYExplainedResiduals::bindSeries()
{
    QStringList taken;
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, firstLine, true);
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, nextLine, true);
}

void NodePredictionBaseXYExplainedResiduals::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodePredictionBaseXYExplainedResiduals*>(&other)) {
        m_preGUID = o->m_preGUID;
        m_calGUID = o->m_calGUID;
        m_preAction = o->m_preAction;
        m_calAction = o->m_calAction;
        m_eAction = o->m_eAction;
        m_rAction = o->m_rAction;
        m_xAction = o->m_xAction;
        m_yAction = o->m_yAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodePredictionBaseXYExplainedResiduals)

} // namespace Interfaces
} // namespace VLT
