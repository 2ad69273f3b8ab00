#include "varsel/NodeCommandVarSelMW.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "pls2/PLS2MovingWindow.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMW::Call& c)
{
    arma::Col<arma::uword> wp = arma::conv_to<arma::Col<arma::uword>>::from(c.wp);
    const int code = VLT::PLS2::mwpls(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, wp, c.center, c.scale,
                                      VLT::PLS2::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
    c.wp = arma::conv_to<arma::Col<unsigned int>>::from(wp);
    return code;
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWPLS2",
    false,
    false,
    true,
    NodeCommandVarSel::Responses::Every,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2",
                       "Start Variable Selection using MWPLS2 to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2",
                       "End of Variable Selection using MWPLS2 to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2",
                       "Failed in Variable Selection using MWPLS2 to Matrix"),
     "VarSelMWPLS2",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2", "VarSelMWPLS2\n"),
     0x30405,
     NodeBase::NT_NodeVarSelPlot_MWPLS2},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWPLS2},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWPLS2(nullptr); });

} // namespace

NodeCommandVarSelMWPLS2::NodeCommandVarSelMWPLS2(NodeBase* parent) : NodeCommandVarSelMW(tr("MWPLS2"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWPLS2;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWPLS2());
}

NodeCommandVarSelMWPLS2::~NodeCommandVarSelMWPLS2()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
