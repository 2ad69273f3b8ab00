/*
 * Sets up the VIP(PLS) selection command from a constant table that tells the shared fit which
 * model and score to use, and registers a function with the node factory to build it.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The constructor passes the address of this table to the base class, so it has to outlive every
// node; static storage gives it that lifetime.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::VIP,
    "VarSelVIPPLS",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLS",
                       "Start Variable Selection using VIP(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLS",
                       "End of Variable Selection using VIP(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLS",
                       "Failed in Variable Selection using VIP(PLS) to Matrix"),
     "VarSelVIPPLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLS", "VarSelVIPPLS\n"),
     0x30804,
     NodeBase::NT_NodeVarSelPlot_VIP_PLS}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIPPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIPPLS(nullptr); });

} // namespace

NodeCommandVarSelVIPPLS::NodeCommandVarSelVIPPLS(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("VIP(PLS)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelVIPPLS;
    // The starting values come from the preferences at construction, so nodes built through the
    // factory get them too.
    setDefaults(NodeDefultValue::Instance()->getVarSelVIP_PLS());
}

NodeCommandVarSelVIPPLS::~NodeCommandVarSelVIPPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
