/*
 * Plugs the plsldauve computation of PLS2 into the shared UVE command. The constructor passes
 * kSpec to NodeCommandVarSelUVE, which gets from it the texts, the record maker and run(). run()
 * only maps the Call onto the library's argument order and returns its code unchanged.
 */
#include "varsel/NodeCommandVarSelUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS2UVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelUVE::Call& c)
{
    // Unlike plsuve, plsldauve takes one more argument between the y weights and the output
    // record, and this command fixes it at 0.
    return VLT::PLS2::plsldauve(c.x, c.y, c.noise, c.threshold, c.xWeights, c.yWeights, 0, c.out<VLT::PLS2::PLS2_LDA_UVE>(), c.maxPC,
                c.cvType, c.cvYOrder, c.fold, c.start, c.cvIndex, c.center, c.scale,
                VLT::PLS2::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

// QT_TRANSLATE_NOOP only marks a text and leaves it untranslated; the lookup at run time needs
// this same context string, so a renamed context loses its translations.
const NodeCommandVarSelUVE::Spec kSpec{
    "VarSelPLS2DAUVE",
    "PLS2_LDA_UVE_",
    false,
    true,
    NodeCommandVarSel::Responses::First,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2DAUVE",
                       "Start Variable Selection using UVE(PLS2-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2DAUVE",
                       "End of Variable Selection using UVE(PLS2-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2DAUVE",
                       "Failed in Variable Selection using UVE(PLS2-DA) to Matrix"),
     "VarSelPLS2DAUVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLS2DAUVE", "VarSelPLS2DAUVE\n"),
     0x30707,
     NodeBase::NT_NodeVarSelPlot_UVE_PLS2DA},
    &makeNoiseRecord<VLT::PLS2::PLS2_LDA_UVE>,
    &run};

// The lambda delays construction until the factory asks for a node, so static initialisation does
// not touch NodeDefultValue.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLS2DAUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLS2DAUVE(nullptr); });

} // namespace

NodeCommandVarSelPLS2DAUVE::NodeCommandVarSelPLS2DAUVE(NodeBase* parent) : NodeCommandVarSelUVE(parent, kSpec)
{
    assignName(tr("UVE(PLS2-DA)"));
    m_nNodeType = NT_NodeCommandVarSelPLS2DAUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPLS2DAUVE());
}

NodeCommandVarSelPLS2DAUVE::~NodeCommandVarSelPLS2DAUVE()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
