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
    const int code = VLT::PLS2::mwplsda(c.x, c.y, c.maxPC, c.wndSize, c.rmsef, c.error, wp, c.center, c.scale,
                                        VLT::PLS2::PLS_Algorithm(c.algorithm), c.control,
                                        &NodeBase::CallBackFun, c.user);
    c.wp = arma::conv_to<arma::Col<unsigned int>>::from(wp);
    return code;
}

const NodeCommandVarSelMW::Spec kSpec{
    "VarSelMWPLS2DA",
    false,
    true,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2DA",
                       "Start Variable Selection using MWPLS2DA to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2DA",
                       "End of Variable Selection using MWPLS2DA to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2DA",
                       "Failed in Variable Selection using MWPLS2DA to Matrix"),
     "VarSelMWPLS2DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMWPLS2DA", "VarSelMWPLS2DA\n"),
     0x30407,
     NodeBase::NT_NodeVarSelPlot_MWPLS2DA},
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMWPLS2DA},
                                        []() -> NodeBase* { return new NodeCommandVarSelMWPLS2DA(nullptr); });

} // namespace

NodeCommandVarSelMWPLS2DA::NodeCommandVarSelMWPLS2DA(NodeBase* parent)
    : NodeCommandVarSelMW(tr("MWPLS2DA"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMWPLS2DA;
    setDefaults(NodeDefultValue::Instance()->getVarSelMWPLS2DA());
}

NodeCommandVarSelMWPLS2DA::~NodeCommandVarSelMWPLS2DA()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
