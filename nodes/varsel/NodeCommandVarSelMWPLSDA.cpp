#include "varsel/NodeCommandVarSelMW.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MovingWindow.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMW::Call& c)
{
    return VLT::PLS1::mwplsda(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, c.error, c.wp, c.center, c.scale,
                              VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWPLSDA",
    false,
    true,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLSDA",
                       "Start Variable Selection using MWPLSDA to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLSDA",
                       "End of Variable Selection using MWPLSDA to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLSDA",
                       "Failed in Variable Selection using MWPLSDA to Matrix"),
     "VarSelMWPLSDA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLSDA", "VarSelMWPLSDA\n"),
     0x30406,
     NodeBase::NT_NodeVarSelPlot_MWPLSDA},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWPLSDA(nullptr); });

} // namespace

NodeCommandVarSelMWPLSDA::NodeCommandVarSelMWPLSDA(NodeBase* parent)
    : NodeCommandVarSelMW(tr("MWPLSDA"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWPLSDA;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWPLSDA());
}

NodeCommandVarSelMWPLSDA::~NodeCommandVarSelMWPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
