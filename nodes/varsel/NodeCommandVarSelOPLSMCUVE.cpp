#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MCUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMCUVE::Call& c)
{
    return VLT::PLS1::oplsmcuve(c.x, c.y, c.noise, c.maxPC, c.times, c.ratio, c.out<VLT::PLS1::OPLS1_MCUVE>(),
                                c.xWeights, c.yWeights, c.center, c.scale, VLT::PLS1::PLS_Algorithm(c.algorithm),
                                c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMCUVE::Spec kSpec{
    "VarSelOPLSMCUVE",
    "OPLS1_MCUVE_",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSMCUVE",
                       "Start Variable Selection using MC-UVE(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSMCUVE",
                       "End of Variable Selection using MC-UVE(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSMCUVE",
                       "Failed in Variable Selection using MC-UVE(O-PLS) to Matrix"),
     "VarSelOPLSMC-UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSMCUVE", "VarSelOPLSMCUVE\n"),
     0x30201,
     NodeBase::NT_NodeVarSelPlot_MCUVE_OPLS},
    &makeNoiseRecord<VLT::PLS1::OPLS1_MCUVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOPLSMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelOPLSMCUVE(nullptr); });

} // namespace

NodeCommandVarSelOPLSMCUVE::NodeCommandVarSelOPLSMCUVE(NodeBase* parent) : NodeCommandVarSelMCUVE(parent, kSpec)
{
    assignName(tr("MC-UVE(OPLS)"));
    m_nNodeType = NT_NodeCommandVarSelOPLSMCUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelOPLSMCUVE());
}

NodeCommandVarSelOPLSMCUVE::~NodeCommandVarSelOPLSMCUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
