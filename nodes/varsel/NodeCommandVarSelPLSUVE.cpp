/*
 * Plugs the plsuve computation of PLS1 into the shared UVE command. The constructor hands kSpec to
 * NodeCommandVarSelUVE, whose Call reaches the library through run(). The registrar, set up during
 * static initialisation, lets the factory create the node later by its type id.
 */
#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1UVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    // The PLS2 library has a plsuve as well; the PLS1 qualifiers on function, record and algorithm
    // have to agree.
    return VLT::PLS1::plsuve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, c.out<VLT::PLS1::PLS1_UVE>(),
                             c.maxPC, c.cvType, c.cvYOrder, c.fold, c.start, c.cvIndex, c.center, c.scale,
                             VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

// Has static storage, so it stays valid for the nodes built on it. makeNoiseRecord must name the
// record type that run() requests through c.out.
const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelPLSUVE",
    "PLS1_UVE_",
    false,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSUVE",
                       "Start Variable Selection using UVE(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSUVE",
                       "End of Variable Selection using UVE(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSUVE",
                       "Failed in Variable Selection using UVE(PLS) to Matrix"),
     "VarSelPLSUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSUVE", "VarSelPLSUVE\n"),
     0x30704,
     NodeBase::NT_NodeVarSelPlot_UVE_PLS},
    &makeNoiseRecord<VLT::PLS1::PLS1_UVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLSUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLSUVE(nullptr); });

} // namespace

NodeCommandVarSelPLSUVE::NodeCommandVarSelPLSUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(PLS)"));
    m_nNodeType = NT_NodeCommandVarSelPLSUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPLSUVE());
}

NodeCommandVarSelPLSUVE::~NodeCommandVarSelPLSUVE()
{
    // At this point the signal still comes from a complete NodeCommandVarSelPLSUVE, before its
    // bases are torn down.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
