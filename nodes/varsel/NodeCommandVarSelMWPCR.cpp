#include "varsel/NodeCommandVarSelMW.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "pcr/PCRMovingWindow.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMW::Call& c)
{
    return VLT::PCR1::mwpcr(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, c.wp, c.center, c.scale,
                            VLT::PCR1::PCR_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWPCR",
    true,
    false,
    false,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPCR",
                       "Start Variable Selection using MWPCR to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPCR",
                       "End of Variable Selection using MWPCR to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPCR",
                       "Failed in Variable Selection using MWPCR to Matrix"),
     "VarSelMWPCR",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPCR", "VarSelMWPCR\n"),
     0x30409,
     NodeBase::NT_NodeVarSelPlot_MWPCR},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWPCR},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWPCR(nullptr); });

} // namespace

NodeCommandVarSelMWPCR::NodeCommandVarSelMWPCR(NodeBase* parent) : NodeCommandVarSelMW(tr("MWPCR"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWPCR;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWPCR());
}

NodeCommandVarSelMWPCR::~NodeCommandVarSelMWPCR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
