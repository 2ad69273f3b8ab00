/*
 * Plugs the plsldauve computation of PLS1 into the shared UVE command. NodeCommandVarSelUVE
 * receives kSpec from the constructor and through it the run() function, which unpacks a Call into
 * the library's arguments. The return code of the library goes back to the base as it is.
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
    // The fixed 0 sits between the y weights and the record; plsuve has no such argument, so the
    // two lists are not interchangeable.
    return VLT::PLS1::plsldauve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, 0,
                                c.out<VLT::PLS1::PLS1_LDA_UVE>(), c.maxPC, c.cvType, c.cvYOrder, c.fold, c.start,
                                c.cvIndex, c.center, c.scale, VLT::PLS1::PLS_Algorithm(c.algorithm), c.control,
                                &NodeBase::CallBackFun, c.user);
}

// A Spec copied for a new command needs its own translation context, plot node type and record
// type, the last of them also in run().
const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelPLSDAUVE",
    "PLS1_LDA_UVE_",
    false,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAUVE",
                       "Start Variable Selection using UVE(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAUVE",
                       "End of Variable Selection using UVE(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAUVE",
                       "Failed in Variable Selection using UVE(PLS-DA) to Matrix"),
     "VarSelPLSDAUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAUVE", "VarSelPLSDAUVE\n"),
     0x30705,
     NodeBase::NT_NodeVarSelPlot_UVE_PLSDA},
    &makeNoiseRecord<VLT::PLS1::PLS1_LDA_UVE>,
    &run};

// The node is created without a parent, so the caller of the factory has to see to its ownership.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLSDAUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLSDAUVE(nullptr); });

} // namespace

NodeCommandVarSelPLSDAUVE::NodeCommandVarSelPLSDAUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(PLS-DA)"));
    m_nNodeType = NT_NodeCommandVarSelPLSDAUVE;
    // Comes from a getter of this command alone, so its defaults can differ from those of
    // UVE(PLS).
    setDefaults(NodeDefultValue::Instance()->getVarSelPLSDAUVE());
}

NodeCommandVarSelPLSDAUVE::~NodeCommandVarSelPLSDAUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
