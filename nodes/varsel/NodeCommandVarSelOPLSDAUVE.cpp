#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1UVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    return VLT::PLS1::oplsldauve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, 0,
                                 c.out<VLT::PLS1::OPLS1_LDA_UVE>(), c.maxPC, c.cvType, c.cvYOrder, c.fold, c.start,
                                 c.cvIndex, c.center, c.scale, VLT::PLS1::PLS_Algorithm(c.algorithm), c.control,
                                 &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelOPLSDAUVE",
    "OPLS1_LDA_UVE_",
    false,
    false,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAUVE",
                       "Start Variable Selection using UVE(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAUVE",
                       "End of Variable Selection using UVE(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAUVE",
                       "Failed in Variable Selection using UVE(O-PLS-DA) to Matrix"),
     "VarSelOPLSDAUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAUVE", "VarSelOPLSDAUVE\n"),
     0x30702,
     NodeBase::NT_NodeVarSelPlot_UVE_OPLSDA},
    &makeNoiseRecord<VLT::PLS1::OPLS1_LDA_UVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOPLSDAUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelOPLSDAUVE(nullptr); });

} // namespace

NodeCommandVarSelOPLSDAUVE::NodeCommandVarSelOPLSDAUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(O-PLS-DA)"));
    m_nNodeType = NT_NodeCommandVarSelOPLSDAUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelOPLSDAUVE());
}

NodeCommandVarSelOPLSDAUVE::~NodeCommandVarSelOPLSDAUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
