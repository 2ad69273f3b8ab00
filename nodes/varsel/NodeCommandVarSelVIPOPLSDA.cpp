/*
 * Sets up the VIP(O-PLS-DA) selection command by giving the shared fit a constant table with its
 * own model kind, and registers a function that builds the node with the factory.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// Here the discriminant model has a kind of its own, OPLSDA, whereas the plain O-PLS command asks
// for PLS.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::OPLSDA,
    NodeCommandVarSelPlsFit::Spec::VIP,
    "VarSelVIPOPLSDA",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLSDA",
                       "Start Variable Selection using VIP(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLSDA",
                       "End of Variable Selection using VIP(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLSDA",
                       "Failed in Variable Selection using VIP(O-PLS-DA) to Matrix"),
     "VarSelVIPOPLS-DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPOPLSDA", "VarSelVIPOPLSDA\n"),
     0x30802,
     NodeBase::NT_NodeVarSelPlot_VIP_OPLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIPOPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIPOPLSDA(nullptr); });

} // namespace

NodeCommandVarSelVIPOPLSDA::NodeCommandVarSelVIPOPLSDA(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("VIP(O-PLS-DA)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelVIPOPLSDA;
    setDefaults(NodeDefultValue::Instance()->getVarSelVIP_OPLSDA());
}

NodeCommandVarSelVIPOPLSDA::~NodeCommandVarSelVIPOPLSDA()
{
    // Called in this destructor's body, while the object still has its full type; once the base
    // destructors run, virtual calls and qobject_cast see only the base class.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
