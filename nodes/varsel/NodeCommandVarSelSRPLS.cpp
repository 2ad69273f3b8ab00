/*
 * Supplies the selectivity-ratio command for PLS: the row names the fit and the ranking, and the
 * bases NodeCommandVarSelSR and NodeCommandVarSelPlsFit receive it. Nothing is computed here; the
 * code only creates and configures the node.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::SR,
    "VarSelSRPLS",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLS",
                       "Start Variable Selection using SR(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLS",
                       "End of Variable Selection using SR(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLS",
                       "Failed in Variable Selection using SR(PLS) to Matrix"),
     "VarSelSRPLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLS", "VarSelSRPLS\n"),
     0x30504,
     NodeBase::NT_NodeVarSelPlot_SR_PLS}};

// A namespace-scope object, so its constructor runs during static initialisation. The lambda puts
// off building a node, and with it the access to the stored defaults, until it is called.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSRPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelSRPLS(nullptr); });

} // namespace

NodeCommandVarSelSRPLS::NodeCommandVarSelSRPLS(NodeBase* parent)
    : NodeCommandVarSelSR(tr("SR(PLS)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelSRPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelSR_PLS());
}

NodeCommandVarSelSRPLS::~NodeCommandVarSelSRPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
