/*
 * Plugs the plsldamcuve computation into the shared MC-UVE command. The constructor gives kSpec to
 * NodeCommandVarSelMCUVE, and run() passes the base's Call on to the library together with the
 * progress callback. The registrar lets the factory build the node from its type id.
 */
#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/PLS1MCUVE.h"

namespace VLT {
namespace Interfaces {

namespace {

int run(const NodeCommandVarSelMCUVE::Call& c)
{
    // Takes a number of runs and a ratio where the UVE commands take a threshold and
    // cross-validation settings. The weights follow the output record here, so an argument list
    // copied from a UVE command does not fit.
    return VLT::PLS1::plsldamcuve(c.x, c.y, c.noise, c.maxPC, c.times, c.ratio, c.out<VLT::PLS1::PLS1_LDA_MCUVE>(),
                                  c.xWeights, c.yWeights, 0, c.center, c.scale,
                                  VLT::PLS1::PLS_Algorithm(c.algorithm), c.control, &NodeBase::CallBackFun, c.user);
}

// The first string has no hyphen, while the unmarked text below reads MC-UVE; a search for one
// spelling misses the other.
const NodeCommandVarSelMCUVE::Spec kSpec{
    "VarSelPLSDAMCUVE",
    "PLS1_LDA_MCUVE_",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAMCUVE",
                       "Start Variable Selection using MC-UVE(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAMCUVE",
                       "End of Variable Selection using MC-UVE(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAMCUVE",
                       "Failed in MC-UVE(PLS-DA) to Matrix"),
     "VarSelPLSDAMC-UVE",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelPLSDAMCUVE", "VarSelPLSDAMCUVE\n"),
     0x30205,
     NodeBase::NT_NodeVarSelPlot_MCUVE_PLSDA},
    &makeNoiseRecord<VLT::PLS1::PLS1_LDA_MCUVE>,
    &run};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelPLSDAMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelPLSDAMCUVE(nullptr); });

} // namespace

NodeCommandVarSelPLSDAMCUVE::NodeCommandVarSelPLSDAMCUVE(NodeBase* parent) : NodeCommandVarSelMCUVE(parent, kSpec)
{
    assignName(tr("MC-UVE(PLS-DA)"));
    m_nNodeType = NT_NodeCommandVarSelPLSDAMCUVE;
    setDefaults(NodeDefultValue::Instance()->getVarSelPLSDAMCUVE());
}

NodeCommandVarSelPLSDAMCUVE::~NodeCommandVarSelPLSDAMCUVE()
{
    // Belongs in this destructor: once a base destructor runs, the derived part is gone.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
