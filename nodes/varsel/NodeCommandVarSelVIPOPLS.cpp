/*
 * Sets up the VIP(O-PLS) selection command: a constant table of settings and texts steers the
 * shared PLS fit, and a static registration hands the node factory a function that builds the
 * node.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The model kind is PLS although the texts say O-PLS, so the fit is of the same kind as in the
// VIP(PLS) command.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::VIP,
    "VarSelVIPOPLS",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLS",
                       "Start Variable Selection using VIP(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLS",
                       "End of Variable Selection using VIP(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLS",
                       "Failed in Variable Selection using VIP(O-PLS) to Matrix"),
     "VarSelVIPO-PLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLS", "VarSelVIPOPLS\n"),
     0x30801,
     NodeBase::NT_NodeVarSelPlot_VIP_OPLS}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIPOPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIPOPLS(nullptr); });

} // namespace

NodeCommandVarSelVIPOPLS::NodeCommandVarSelVIPOPLS(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("VIP(O-PLS)"), parent, &kSpec)
{
    // Assigned in the body, after the base constructor has finished, so this type replaces
    // whatever the base left there.
    m_nNodeType = NT_NodeCommandVarSelVIPOPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelVIP_OPLS());
}

NodeCommandVarSelVIPOPLS::~NodeCommandVarSelVIPOPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
