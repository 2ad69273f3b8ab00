#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MCUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMCUVE::Call& c)
{
    return VLT::PLS1::oplsldamcuve(c.x, c.y, c.noise, c.maxPC, c.times, c.ratio,
                                   c.out<VLT::PLS1::OPLS1_LDA_MCUVE>(), c.xWeights, c.yWeights, 0, c.center,
                                   c.scale, VLT::PLS1::PLS_Algorithm(c.algorithm), c.control,
                                   &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMCUVE::Spec kSpec{
    "VarSelOPLSDAMCUVE",
    "OPLS1_LDA_MCUVE_",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAMCUVE",
                       "Start Variable Selection using MC-UVE(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAMCUVE",
                       "End of Variable Selection using OPLSDAMCUVE to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAMCUVE",
                       "Failed in Variable Selection using MC-UVE(O-PLS-DA) to Matrix"),
     "VarSelOPLSDAMC-UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOPLSDAMCUVE", "VarSelOPLSDAMCUVE\n"),
     0x30202,
     NodeBase::NT_NodeVarSelPlot_MCUVE_OPLSDA},
    &makeNoiseRecord<VLT::PLS1::OPLS1_LDA_MCUVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOPLSDAMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelOPLSDAMCUVE(nullptr); });

} // namespace

NodeCommandVarSelOPLSDAMCUVE::NodeCommandVarSelOPLSDAMCUVE(NodeBase* parent) : NodeCommandVarSelMCUVE(parent, kSpec)
{
    assignName(tr("MC-UVE(O-PLS-DA)"));
    m_nNodeType = NT_NodeCommandVarSelOPLSDAMCUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelOPLSDAMCUVE());
}

NodeCommandVarSelOPLSDAMCUVE::~NodeCommandVarSelOPLSDAMCUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
