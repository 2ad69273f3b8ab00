/*
 * Builds, copies, saves and reloads the two plot nodes and enters both in the node factory. Each
 * node stores its series styles twice: as a GUID text, which is what gets saved and copied, and as
 * a raw property pointer, which bindSeries() sets anew from that text. Construction, cloning and
 * reading therefore each bind only once the base part and the GUIDs are in place. The remaining
 * settings go through state(), so that loading and saving work from one list of attribute names.
 */
#include "plots/results/ValidationResultPlots.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/ResultPlotState.h"

namespace VLT {
namespace Interfaces {

namespace {
// Creator handed to the factory: the node gets a placeholder name and no parent, so nothing here
// owns it. The text is translated when a node is made, not when the type is registered.
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

// Constructed during static initialisation, so the type is known to the factory without any
// explicit call. The type listed here has to match the m_nNodeType set in the constructor.
const NodeFactoryRegistrar registerPredictedReference(NodeFactrory::Table::Node,
                                                      {NodeBase::NT_NodeValidationPredictedReference},
                                                      &make<NodeValidationPredictedReference>);
const NodeFactoryRegistrar registerXYExplained(NodeFactrory::Table::Node,
                                               {NodeBase::NT_NodePredictionBaseXYExplainedResiduals},
                                               &make<NodePredictionBaseXYExplainedResiduals>);

// The one series continues the style sequence.
std::unique_ptr<InternalScatterColProperty> newSamplesScatter()
{
    return std::make_unique<InternalScatterColProperty>(false);
}

// Points marked on both lines; the calibration takes the first style of the
// sequence, the new samples the next one.
std::unique_ptr<LineProperty> calMarkedLine()
{
    auto r = std::make_unique<LineProperty>(true);
    r->m_bEnableSymbol = true;
    return r;
}

std::unique_ptr<LineProperty> preMarkedLine()
{
    auto r = std::make_unique<LineProperty>(false);
    r->m_bEnableSymbol = true;
    return r;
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
    // From here on the node has its series property, even if nothing is ever read or cloned into
    // it.
    bindSeries();
    setIconToThis();
    resetDescription(false);
}

NodeValidationPredictedReference::~NodeValidationPredictedReference()
{
    // Sent from this destructor's body, while the members of this class still exist.
    EmitSignal_aboutToBeDeleted();
}

// Read and both save forms share this list, so a renamed attribute no longer matches documents
// saved earlier. The matrix links and m_yNames are left out.
ResultPlotState NodeValidationPredictedReference::state()
{
    ResultPlotState s(QStringLiteral("NodeValidationPredictedReference"));
    s.guid("m_valGUID", m_valGUID)
        .guid("m_RawdataGUID", m_RawdataGUID)
        .guid("m_PredictedGUID", m_PredictedGUID)
        .number("m_indexXComboBox", m_indexXComboBox)
        .number("m_indexYComboBox", m_indexYComboBox)
        .flag("m_optimalAction", m_optimalAction);
    return s;
}

void NodeValidationPredictedReference::bindSeries()
{
    QStringList taken;
    m_valProperty = ResultPlotSeries::bind<InternalScatterColProperty>(*this, taken, m_valGUID, newSamplesScatter, true);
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
    // Runs even when the source is of another class and only the base part was copied, because the
    // old pointer belongs to the state before the copy.
    bindSeries();
}

// Supplies the three XML methods the header declares. The class below writes its own because its
// state() needs an argument for the attribute order.
VLT_RESULT_PLOT_XML(NodeValidationPredictedReference)

// ---------------------------------------------------------------- explained variance and residuals

NodePredictionBaseXYExplainedResiduals::NodePredictionBaseXYExplainedResiduals(const QString& name, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXYExplainedResiduals;
    ResultPlotSeries::setPlotKind(*this, PlotEachCol, PlotLine, 0);
    bIsPredictionPlot = true;
    // Its window has no marking tools.
    bIsNeedMarking = false;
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

// Only the order of the first four attributes depends on the flag: true gives m_preGUID,
// m_calGUID, m_preAction, m_calAction, and false gives m_calGUID, m_preGUID, m_calAction,
// m_preAction. Names and members are the same either way, and the last four follow unchanged.
ResultPlotState NodePredictionBaseXYExplainedResiduals::state(bool newSamplesFirst)
{
    ResultPlotState s(QStringLiteral("NodePredictionBaseXYExplainedResiduals"));
    if (newSamplesFirst)
        s.guid("m_preGUID", m_preGUID)
            .guid("m_calGUID", m_calGUID)
            .flag("m_preAction", m_preAction)
            .flag("m_calAction", m_calAction);
    else
        s.guid("m_calGUID", m_calGUID)
            .guid("m_preGUID", m_preGUID)
            .flag("m_calAction", m_calAction)
            .flag("m_preAction", m_preAction);
    s.flag("m_eAction", m_eAction)
        .flag("m_rAction", m_rAction)
        .flag("m_xAction", m_xAction)
        .flag("m_yAction", m_yAction);
    return s;
}

void NodePredictionBaseXYExplainedResiduals::bindSeries()
{
    // Neither line is an interior scatter series.
    QStringList taken;
    // The calibration has to come first: its default restarts the style sequence and the new
    // samples' default takes the next style, so swapping the calls would change the default looks.
    m_calProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_calGUID, calMarkedLine, false);
    m_preProperty = ResultPlotSeries::bind<LineProperty>(*this, taken, m_preGUID, preMarkedLine, false);
}

void NodePredictionBaseXYExplainedResiduals::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // The eight matrix links are not copied by this class; the owner of the copy has to set them.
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

void NodePredictionBaseXYExplainedResiduals::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    state(true).read(element);
    // Has to follow both reads, since the GUIDs that choose the properties have only now been
    // loaded.
    bindSeries();
}

void NodePredictionBaseXYExplainedResiduals::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrixSubSetPlot::Save2XML_Content(doc, element);
    state(true).save(doc, element);
}

// The stream form writes the calibration's attributes first.
void NodePredictionBaseXYExplainedResiduals::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeMatrixSubSetPlot::Save3XML_Content(writer);
    state(false).save3(writer);
}

} // namespace Interfaces
} // namespace VLT
