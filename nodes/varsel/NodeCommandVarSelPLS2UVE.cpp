/*
 * Plugs the plsuve computation of PLS2 into the shared UVE command. kSpec describes the command to
 * NodeCommandVarSelUVE, run() translates the base's Call into the library call, and the registrar
 * makes the class available to the node factory. The constructor then loads this command's own
 * default parameters.
 */
#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS2UVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    // c.algorithm is cast without a range check, so it must already hold a PLS2::PLS_Algorithm
    // value; PLS1 has a separate enum of that name.
    return VLT::PLS2::plsuve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, c.out<VLT::PLS2::PLS2_UVE>(), c.maxPC,
                c.cvType, c.cvYOrder, c.fold, c.start, c.cvIndex, c.center, c.scale,
                VLT::PLS2::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

// Responses::Every suits PLS2, which models several y columns together; the other UVE commands,
// PLS2-DA included, pass First.
const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelPLS2UVE",
    "PLS2_UVE_",
    false,
    true,
    NodeCommandVarSel::Responses::Every,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2UVE",
                       "Start Variable Selection using UVE(PLS2) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2UVE",
                       "End of Variable Selection using UVE(PLS2) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2UVE",
                       "Failed in Variable Selection using UVE(PLS2) to Matrix"),
     "VarSelPLS2UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2UVE", "VarSelPLS2UVE\n"),
     0x30706,
     NodeBase::NT_NodeVarSelPlot_UVE_PLS2},
    &makeNoiseRecord<VLT::PLS2::PLS2_UVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLS2UVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLS2UVE(nullptr); });

} // namespace

NodeCommandVarSelPLS2UVE::NodeCommandVarSelPLS2UVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(PLS2)"));
    // Must match the id given to the registrar, or a created node would report another type than
    // the one requested.
    m_nNodeType = NT_NodeCommandVarSelPLS2UVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPLS2UVE());
}

NodeCommandVarSelPLS2UVE::~NodeCommandVarSelPLS2UVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
