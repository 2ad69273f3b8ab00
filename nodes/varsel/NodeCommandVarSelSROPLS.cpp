/*
 * Supplies the selectivity-ratio command named for O-PLS by pairing a static spec with
 * NodeCommandVarSelSR, which forwards it to the PLS-fit base. The factory creates the node without
 * a parent, and the constructor fills in the type code and the O-PLS defaults.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The fit entry is PLS, the same as in the SR(PLS) row, so the two commands differ in labels,
// codes and defaults but not in the fit they ask for.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::SR,
    "VarSelSROPLS",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLS",
                       "Start Variable Selection using SR(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLS",
                       "End of Variable Selection using SR(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLS",
                       "Failed in Variable Selection using SR(PLS) to Matrix"),
     "VarSelSRO-PLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLS", "VarSelSROPLS\n"),
     0x30501,
     NodeBase::NT_NodeVarSelPlot_SR_OPLS}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSROPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelSROPLS(nullptr); });

} // namespace

NodeCommandVarSelSROPLS::NodeCommandVarSelSROPLS(NodeBase* parent)
    : NodeCommandVarSelSR(tr("SR(O-PLS)"), parent, &kSpec)
{
    // Must stay in the body: the base constructor has already stored NT_NodeCommandVarSelSR here.
    m_nNodeType = NT_NodeCommandVarSelSROPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelSR_OPLS());
}

NodeCommandVarSelSROPLS::~NodeCommandVarSelSROPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
