#include "varsel/NodeCommandVarSelMW.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MovingWindow.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMW::Call& c)
{
    // The moving-window PLS, as the PLS command runs it.
    return VLT::PLS1::mwpls(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, c.wp, c.center, c.scale,
                            VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWOPLS",
    false,
    false,
    false,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWOPLS",
                       "Start Variable Selection using MWOPLS to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWOPLS",
                       "End of Variable Selection using MWOPLS to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWOPLS",
                       "Failed in Variable Selection using MWOPLS to Matrix"),
     "VarSelMWOPLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWOPLS", "VarSelMWOPLS\n"),
     0x30408,
     NodeBase::NT_NodeVarSelPlot_MWOPLS},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWOPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWOPLS(nullptr); });

} // namespace

NodeCommandVarSelMWOPLS::NodeCommandVarSelMWOPLS(NodeBase* parent) : NodeCommandVarSelMW(tr("MWOPLS"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWOPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWOPLS());
}

NodeCommandVarSelMWOPLS::~NodeCommandVarSelMWOPLS()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
