/*
 * Implements three regression plots: coefficients as a line, predicted against reference values as
 * a scatter with a calibration and a validation series, and Q residuals as a line. They follow one
 * cycle, in which the constructor sets the kind and binds the series, state() lists the saved
 * values, and CloneFrom copies keys and choices before binding again. The
 * predicted-against-reference plot goes further: its Clone also duplicates the matrices it shows
 * and keeps them alive itself.
 */
#include "plots/results/ModelRegressionPlots.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {

std::unique_ptr<InternalScatterColProperty> firstScatter()
{
    return std::make_unique<InternalScatterColProperty>(true);
}

// Differs from firstScatter just in the constructor flag; the calibration series takes the first
// form and the validation series this one.
std::unique_ptr<InternalScatterColProperty> nextScatter()
{
    return std::make_unique<InternalScatterColProperty>(false);
}

std::unique_ptr<LineProperty> firstLine()
{
    return std::make_unique<LineProperty>(true);
}

// A copy of the matrix owned by slot, or null for no matrix.
NodeMatrix* ownCopy(const QPointer<NodeMatrix>& source, std::unique_ptr<NodeMatrix>& slot)
{
    // An earlier copy is dropped first, so the slot ends up empty when the source is null or its
    // matrix has been deleted.
    slot.reset();
    if (!source)
        return nullptr;
    // Held as a NodeBase at first, so a clone that turns out not to be a NodeMatrix is deleted
    // here and the result is null.
    std::unique_ptr<NodeBase> copy(source->Clone());
    if (auto* matrix = qobject_cast<NodeMatrix*>(copy.get())) {
        // Released before the slot takes over, otherwise two unique_ptrs would delete the same
        // matrix.
        copy.release();
        slot.reset(matrix);
    }
    return slot.get();
}

} // namespace

// ---------------------------------------------------------------- coefficients

NodeModelBetaCoefficientsBase::NodeModelBetaCoefficientsBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachRow, PlotLine, 0);
    m_bCurrentPlotNodeMatrixRowOrCol = false;
    initInnateProperty();
    // The key has to be in place before bindSeries reads it. It is a fixed text, so coefficient
    // plots of different models find their line under the same key.
    m_lineGUID = QStringLiteral("m_lineGUID_NodeModelBetaCoefficientsBase");
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelBetaCoefficientsBase::~NodeModelBetaCoefficientsBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelBetaCoefficientsBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelBetaCoefficientsBase"));
    s.guid("m_lineGUID", m_lineGUID)
        .number("m_indexComboBox_PC_N", m_indexComboBox_PC_N)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelBetaCoefficientsBase::bindSeries()
{
    QStringList taken;
    m_lineProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_lineGUID, firstLine, false);
}

void NodeModelBetaCoefficientsBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelBetaCoefficientsBase*>(&other)) {
        m_lineGUID = o->m_lineGUID;
        m_indexComboBox_PC_N = o->m_indexComboBox_PC_N;
        m_yIndex = o->m_yIndex;
        // Set to true whatever the source holds: a source with the component chosen by hand
        // (false) still gives a copy that follows the suggestion.
        m_optimalAction = true;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelBetaCoefficientsBase)

// ---------------------------------------------------------------- predicted against reference

NodeModelPredictedReferenceBase::NodeModelPredictedReferenceBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    // One series per column here, with the flag below set to true; the coefficient plot above uses
    // rows and false.
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelPredictedReferenceBase::~NodeModelPredictedReferenceBase()
{
    // Called before the members go, so the matrices owned by a copy still exist while listeners
    // react.
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelPredictedReferenceBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelPredictedReferenceBase"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelPredictedReferenceBase::bindSeries()
{
    QStringList taken;
    // Calibration is bound first and validation second; both use the same list, so keep them in
    // one call of bindSeries.
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, firstScatter, true);
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, nextScatter, true);
}

void NodeModelPredictedReferenceBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelPredictedReferenceBase*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_indexXComboBox = o->m_indexXComboBox;
        m_indexYComboBox = o->m_indexYComboBox;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

// Lets the base class make the copy, then replaces its matrix links with matrices of its own, so
// the copy no longer depends on the model that owns the originals.
NodeBase* NodeModelPredictedReferenceBase::Clone() const
{
    NodeBase* copy = NodeMatrixSubSetPlot::Clone();
    // Null when the base returned nothing or another class; that result is passed on unchanged.
    auto* c = qobject_cast<NodeModelPredictedReferenceBase*>(copy);
    if (!c)
        return copy;
    // Slots 0, 1 and 2 hold reference, calibration and validation. The QPointer merely watches the
    // matrix, while the slot owns it. A source without a validation matrix leaves slot 2 empty and
    // that link null.
    c->m_referenceYMatrix = ownCopy(m_referenceYMatrix, c->m_ownedMatrices[0]);
    c->m_calPredictedYMatrix = ownCopy(m_calPredictedYMatrix, c->m_ownedMatrices[1]);
    c->m_valPredictedYMatrix = ownCopy(m_valPredictedYMatrix, c->m_ownedMatrices[2]);
    return copy;
}

VLT_RESULT_PLOT_XML(NodeModelPredictedReferenceBase)

// ---------------------------------------------------------------- Q residuals

NodeModelResidualsBase::NodeModelResidualsBase(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    initInnateProperty();
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeModelResidualsBase::~NodeModelResidualsBase()
{
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelResidualsBase::state()
{
    ResultPlotState s(QStringLiteral("NodeModelResidualsBase"));
    s.guid("m_curveGUID", m_curveGUID)
        .number("m_indexComboBoxPC_N", m_indexComboBoxPC_N)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelResidualsBase::bindSeries()
{
    QStringList taken;
    // With a single series the list serves no second call; it is there because bind takes one.
    m_lineProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_curveGUID, firstLine, false);
}

void NodeModelResidualsBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelResidualsBase*>(&other)) {
        m_curveGUID = o->m_curveGUID;
        m_indexComboBoxPC_N = o->m_indexComboBoxPC_N;
        // Unlike the coefficient plot, a copy keeps the source's setting, so a component picked by
        // hand stays picked.
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelResidualsBase)

} // namespace Interfaces
} // namespace VLT
