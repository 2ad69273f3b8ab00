/*
 * Plugs the plsmcuve computation into the shared MC-UVE command. kSpec holds the names, the texts
 * and two function pointers: one makes the result record, the other, run(), fills it from a Call.
 * The constructor passes kSpec to NodeCommandVarSelMCUVE and then loads the defaults.
 */
#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MCUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMCUVE::Call& c)
{
    // c.user goes along with CallBackFun as its context argument, so the two must stay next to
    // each other and in this order.
    return VLT::PLS1::plsmcuve(c.x, c.y, c.noise, c.maxPC, c.times, c.ratio, c.out<VLT::PLS1::PLS1_MCUVE>(),
                               c.xWeights, c.yWeights, c.center, c.scale, VLT::PLS1::PLS_Algorithm(c.algorithm),
                               c.control, &NodeBase::CallBackFun, c.user);
}

// This Spec has a single flag and no Responses entry, so the initialiser of a UVE command cannot
// be reused as it stands.
const NodeCommandVarSelMCUVE::Spec kSpec{
    "VarSelPLSMCUVE",
    "PLS1_MCUVE_",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSMCUVE",
                       "Start Variable Selection using MC-UVE(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSMCUVE",
                       "End of Variable Selection using MC-UVE(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSMCUVE",
                       "Failed in Variable Selection using MC-UVE(PLS) to Matrix"),
     "VarSelPLSMC-UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSMCUVE", "VarSelPLSMCUVE\n"),
     0x30204,
     NodeBase::NT_NodeVarSelPlot_MCUVE_PLS},
    &makeNoiseRecord<VLT::PLS1::PLS1_MCUVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLSMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLSMCUVE(nullptr); });

} // namespace

NodeCommandVarSelPLSMCUVE::NodeCommandVarSelPLSMCUVE(NodeBase* parent) : NodeCommandVarSelMCUVE(parent, kSpec)
{
    // tr() is evaluated here, so the name is in the language active when the node is constructed.
    assignName(tr("MC-UVE(PLS)"));
    m_nNodeType = NT_NodeCommandVarSelPLSMCUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPLSMCUVE());
}

NodeCommandVarSelPLSMCUVE::~NodeCommandVarSelPLSMCUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
