#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1UVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    return VLT::PLS1::oplsuve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, c.out<VLT::PLS1::OPLS1_UVE>(),
                              c.maxPC, c.cvType, c.cvYOrder, c.fold, c.start, c.cvIndex, c.center, c.scale,
                              VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelOPLSUVE",
    "OPLS1_UVE_",
    false,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSUVE",
                       "Start Variable Selection using UVE(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSUVE",
                       "End of Variable Selection using UVE(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSUVE",
                       "Failed in Variable Selection using UVE(O-PLS) to Matrix"),
     "VarSelOPLSUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSUVE", "VarSelOPLSUVE\n"),
     0x30701,
     NodeBase::NT_NodeVarSelPlot_UVE_OPLS},
    &makeNoiseRecord<VLT::PLS1::OPLS1_UVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOPLSUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelOPLSUVE(nullptr); });

} // namespace

NodeCommandVarSelOPLSUVE::NodeCommandVarSelOPLSUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(O-PLS)"));
    m_nNodeType = NT_NodeCommandVarSelOPLSUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelOPLSUVE());
}

NodeCommandVarSelOPLSUVE::~NodeCommandVarSelOPLSUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
