/*
 * Supplies the selectivity-ratio command named for PCR, built like its siblings from a static row
 * handed to NodeCommandVarSelSR. The factory entry creates it by type code, and the constructor
 * finishes with the PCR defaults.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The fit entry is PLS although the labels say PCR, so the defaults and codes are what set this
// command apart. The last entry is NT_NodeBase, where the sibling SR rows each name a plot type of
// their own.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::SR,
    "VarSelSRPCR",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPCR",
                       "Start Variable Selection using SR(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPCR",
                       "End of Variable Selection using SR(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPCR",
                       "Failed in Variable Selection using SR(PCR) to Matrix"),
     "VarSelSRPCR",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPCR", "VarSelSRPCR\n"),
     0x30503,
     NodeBase::NT_NodeBase}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSRPCR},
                                        []() -> NodeBase* { return new NodeCommandVarSelSRPCR(nullptr); });

} // namespace

NodeCommandVarSelSRPCR::NodeCommandVarSelSRPCR(NodeBase* parent)
    : NodeCommandVarSelSR(tr("SR (PCR)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelSRPCR;
    setDefaults(NodeDefultValue::Instance()->getVarSelSR_PCR());
}

NodeCommandVarSelSRPCR::~NodeCommandVarSelSRPCR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
