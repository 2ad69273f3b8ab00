/*
 * Implements three per-sample diagnostic plots: one line plot with a single series and two scatter
 * plots with a calibration and a validation series. They follow one pattern, in which the
 * constructor sets the plot kind and calls bindSeries() to get the style pointers from the guids.
 * CloneFrom() copies the guids and window choices, then binds again. state() pairs the members
 * with the text keys of the window state. NodePCAInfluence also sets its own node type and
 * registers a creator for it, so the factory can build it from the type alone.
 */
#include "plots/results/ModelInfluencePlots.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {

// A namespace-scope object, so the registration happens during static initialisation and needs no
// call. The type listed here must match the one the NodePCAInfluence constructor sets.
const NodeFactoryRegistrar registerNodePCAInfluence(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAInfluence},
                                                    []() -> NodeBase* {
                                                        // The name is translated when a node is created, not
                                                        // when the creator is registered, so it can follow a
                                                        // translator installed later. The node has no
                                                        // parent; whoever asks for it must give it one or
                                                        // delete it.
                                                        return new NodePCAInfluence(NodeFactrory::tr("Unknown"),
                                                                                    nullptr);
                                                    });

// Used for the calibration series, nextScatter() for the validation series. They differ only in
// the constructor flag.
std::unique_ptr<InternalScatterColProperty> firstScatter()
{
    return std::make_unique<InternalScatterColProperty>(true);
}

std::unique_ptr<InternalScatterColProperty> nextScatter()
{
    return std::make_unique<InternalScatterColProperty>(false);
}

std::unique_ptr<LineProperty> firstLine()
{
    return std::make_unique<LineProperty>(true);
}

} // namespace

// ---------------------------------------------------------------- Hotelling's T2 / leverage

NodeModelLeverageHotellingT2Base::NodeModelLeverageHotellingT2Base(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    // A line over the samples, while the two influence plots below are scatter plots.
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelLeverageHotellingT2Base::~NodeModelLeverageHotellingT2Base()
{
    // Sent while the guid, the links and the switches of this class still exist; they are
    // destroyed after this body.
    EmitSignal_aboutToBeDeleted();
}

ResultPlotState NodeModelLeverageHotellingT2Base::state()
{
    ResultPlotState s(QStringLiteral("NodeModelLeverageHotellingT2Base"));
    // The key text is what identifies a value, so it is spelled exactly like the member, odd
    // spelling included. A changed key would not match state stored under the old one.
    s.guid("m_curveGUID", m_curveGUID)
        .number("m_indexComboBoxPC_NValue", m_indexComboBoxPC_NValue)
        .number("m_indexComboBoxPercentValue", m_indexComboBoxPercentValue)
        .flag("m_bT2ActionIsChecked", m_bT2ActionIsChecked)
        .flag("m_bLevActionIsCheched", m_bLevActionIsCheched)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelLeverageHotellingT2Base::bindSeries()
{
    QStringList taken;
    // T2 and leverage share this one series, so switching between them keeps the line's style.
    m_lineProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_curveGUID, firstLine, false);
}

void NodeModelLeverageHotellingT2Base::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // Must come before the binding at the end, which works on this node's properties as the base
    // copy leaves them.
    NodeMatrixSubSetPlot::CloneFrom(other);
    // If the source has percent index 1, a new node goes from its default 3 to 1. If the source is
    // another kind of node, the cast gives null and the index stays at 3.
    if (const auto* o = qobject_cast<const NodeModelLeverageHotellingT2Base*>(&other)) {
        m_curveGUID = o->m_curveGUID;
        m_indexComboBoxPC_NValue = o->m_indexComboBoxPC_NValue;
        m_indexComboBoxPercentValue = o->m_indexComboBoxPercentValue;
        m_bT2ActionIsChecked = o->m_bT2ActionIsChecked;
        m_bLevActionIsCheched = o->m_bLevActionIsCheched;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelLeverageHotellingT2Base)

// ---------------------------------------------------------------- influence

NodeModelInfluence2Base::NodeModelInfluence2Base(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    // Scatter, because a sample is placed by two values, T2 or leverage and its Q residual.
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodeModelInfluence2Base::~NodeModelInfluence2Base()
{
    EmitSignal_aboutToBeDeleted();
}

// Holds which series and which measure are chosen. The matrices themselves are not listed, so a
// plot that has been read back shows its choices but needs its links set by the model.
ResultPlotState NodeModelInfluence2Base::state()
{
    ResultPlotState s(QStringLiteral("NodeModelInfluence2Base"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_comboxIndexValue", m_comboxIndexValue)
        .flag("m_bCalActionChecked", m_bCalActionChecked)
        .flag("m_bValActionChecked", m_bValActionChecked)
        .flag("m_bT2ActionChecked", m_bT2ActionChecked)
        .flag("m_bLevActionChecked", m_bLevActionChecked)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeModelInfluence2Base::bindSeries()
{
    QStringList taken;
    // The record type named here must agree with the type of the pointer and with what
    // firstScatter() makes.
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, firstScatter, true);
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, nextScatter, true);
}

void NodeModelInfluence2Base::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeModelInfluence2Base*>(&other)) {
        // The clone takes the same guids as its source, so the binding below looks for its series
        // under the names the source used.
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_comboxIndexValue = o->m_comboxIndexValue;
        m_bCalActionChecked = o->m_bCalActionChecked;
        m_bValActionChecked = o->m_bValActionChecked;
        m_bT2ActionChecked = o->m_bT2ActionChecked;
        m_bLevActionChecked = o->m_bLevActionChecked;
        m_optimalAction = o->m_optimalAction;
    }
    // Gives this node pointers of its own. Copying the source's pointers instead would leave them
    // dangling once the source is deleted.
    bindSeries();
}

VLT_RESULT_PLOT_XML(NodeModelInfluence2Base)

// ---------------------------------------------------------------- PCA influence

NodePCAInfluence::NodePCAInfluence(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // Set before the other calls, so that property, icon and description set-up run with the node
    // type already in place.
    m_nNodeType = NT_NodePCAInfluence;
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotScatter, 1);
    initInnateProperty();
    bindSeries();
    m_bCurrentPlotNodeMatrixRowOrCol = true;
    setIconToThis();
    resetDescription(false);
}

NodePCAInfluence::~NodePCAInfluence()
{
    EmitSignal_aboutToBeDeleted();
}

// Compared with NodeModelInfluence2Base, the switches choose explained or residual variance
// instead of T2 or leverage.
ResultPlotState NodePCAInfluence::state()
{
    ResultPlotState s(QStringLiteral("NodePCAInfluence"));
    s.guid("m_calGUID", m_calGUID)
        .guid("m_valGUID", m_valGUID)
        .number("m_indexComboBox", m_indexComboBox)
        .flag("m_calAction", m_calAction)
        .flag("m_valAction", m_valAction)
        .flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodePCAInfluence::bindSeries()
{
    // Starts empty on each run, so a repeated binding after a clone carries nothing over from the
    // one in the constructor.
    QStringList taken;
    m_calProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_calGUID, firstScatter, true);
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, nextScatter, true);
}

// Carries the window state and styling like the family plots do.
void NodePCAInfluence::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    // NodeModelInfluence2Base is a sibling and not a base, so passing one here copies only the
    // NodeMatrixSubSetPlot part.
    if (const auto* o = qobject_cast<const NodePCAInfluence*>(&other)) {
        m_calGUID = o->m_calGUID;
        m_valGUID = o->m_valGUID;
        m_indexComboBox = o->m_indexComboBox;
        m_calAction = o->m_calAction;
        m_valAction = o->m_valAction;
        m_eAction = o->m_eAction;
        m_rAction = o->m_rAction;
        m_optimalAction = o->m_optimalAction;
    }
    bindSeries();
}

// Stands for the three XML overrides declared in the header; there are no separate bodies for them
// here.
VLT_RESULT_PLOT_XML(NodePCAInfluence)

} // namespace Interfaces
} // namespace VLT
