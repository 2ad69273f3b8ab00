/*
 * Plugs the pcruve computation into the shared UVE command. A constant Spec gathers the names,
 * texts, record maker and run function; the constructor hands it to NodeCommandVarSelUVE, and
 * run() spreads the base's Call over the arguments of pcruve. A registrar ties the type id to a
 * function that creates the node.
 */
#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "pcr/PCRUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    // The record type in c.out must be the one kSpec gives to makeNoiseRecord; change the two
    // together.
    return VLT::PCR1::pcruve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, c.out<VLT::PCR1::PCR1_UVE>(),
                             c.maxPC, c.cvType, c.cvYOrder, c.fold, c.start, c.cvIndex, c.center, c.scale,
                             VLT::PCR1::PCR_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

// Entries are matched by position, so two swapped flags would still compile. The first flag is
// true here and false in the PLS-based UVE commands.
const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelPCRUVE",
    "PCR1_UVE_",
    true,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRUVE",
                       "Start Variable Selection using UVE(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRUVE",
                       "End of Variable Selection using UVE(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRUVE",
                       "Failed in Variable Selection using UVE(PCR) to Matrix"),
     "VarSelPCRUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRUVE", "VarSelPCRUVE\n"),
     0x30703,
     NodeBase::NT_NodeVarSelPlot_UVE_PCR},
    &makeNoiseRecord<VLT::PCR1::PCR1_UVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPCRUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPCRUVE(nullptr); });

} // namespace

NodeCommandVarSelPCRUVE::NodeCommandVarSelPCRUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(PCR)"));
    m_nNodeType = NT_NodeCommandVarSelPCRUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPCRUVE());
}

NodeCommandVarSelPCRUVE::~NodeCommandVarSelPCRUVE()
{
    // Called here, while the object is still a whole NodeCommandVarSelPCRUVE; base destructors run
    // later.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
