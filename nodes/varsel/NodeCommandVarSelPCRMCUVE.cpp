#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "pcr/PCRUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMCUVE::Call& c)
{
    return VLT::PCR1::pcrmcuve(c.x, c.y, c.noise, c.maxPC, c.times, c.ratio, c.out<VLT::PCR1::PCR1_MCUVE>(),
                               c.xWeights, c.yWeights, c.center, c.scale, VLT::PCR1::PCR_Algorithm(c.algorithm),
                               c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMCUVE::Spec kSpec{
    "VarSelPCRMCUVE",
    "PCR1_MCUVE_",
    true,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRMCUVE",
                       "Start Variable Selection using MC-UVE(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRMCUVE",
                       "End of Variable Selection using MC-UVE(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRMCUVE",
                       "Failed in Variable Selection using MC-UVE(PCR) to Matrix"),
     "VarSelPCRMC-UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPCRMCUVE", "VarSelPCRMCUVE\n"),
     0x30203,
     NodeBase::NT_NodeVarSelPlot_MCUVE_PCR},
    &makeNoiseRecord<VLT::PCR1::PCR1_MCUVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPCRMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPCRMCUVE(nullptr); });

} // namespace

NodeCommandVarSelPCRMCUVE::NodeCommandVarSelPCRMCUVE(NodeBase* parent) : NodeCommandVarSelMCUVE(parent, kSpec)
{
    assignName(tr("MC-UVE(PCR)"));
    m_nNodeType = NT_NodeCommandVarSelPCRMCUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPCRMCUVE());
}

NodeCommandVarSelPCRMCUVE::~NodeCommandVarSelPCRMCUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
