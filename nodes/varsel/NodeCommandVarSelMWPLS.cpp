#include "varsel/NodeCommandVarSelMW.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MovingWindow.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMW::Call& c)
{
    return VLT::PLS1::mwpls(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, c.wp, c.center, c.scale,
                            VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWPLS",
    false,
    false,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS",
                       "Start Variable Selection using MWPLS to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS",
                       "End of Variable Selection using MWPLS to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS",
                       "Failed in Variable Selection using MWPLS to Matrix"),
     "VarSelMWPLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS", "VarSelMWPLS\n"),
     0x30400,
     NodeBase::NT_NodeVarSelPlot_MWPLS},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWPLS(nullptr); });

} // namespace

NodeCommandVarSelMWPLS::NodeCommandVarSelMWPLS(NodeBase* parent) : NodeCommandVarSelMW(tr("MWPLS"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWPLS());
}

NodeCommandVarSelMWPLS::~NodeCommandVarSelMWPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
