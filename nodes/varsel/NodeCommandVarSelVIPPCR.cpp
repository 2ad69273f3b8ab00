/*
 * Sets up the VIP(PCR) selection command: it feeds the shared PLS-type fit a constant table of
 * settings and texts, and makes the node known to the factory during static initialisation.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The model kind is PLS, not a PCR kind, so the VIP scores come from a PLS fit and PCR appears
// only in names and texts.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLS,
    NodeCommandVarSelPlsFit::Spec::VIP,
    "VarSelVIPPCR",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPCR",
                       "Start Variable Selection using VIP(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPCR",
                       "End of Variable Selection using VIP(PCR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPCR",
                       "Failed in Variable Selection using VIP(PCR) to Matrix"),
     "VarSelVIPPCR",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPCR", "VarSelVIPPCR\n"),
     0x30803,
     NodeBase::NT_NodeVarSelPlot_VIP_PCR}};

// The function takes no captures and builds the node without a parent, so whoever asks for the
// node has to take ownership.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIPPCR},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIPPCR(nullptr); });

} // namespace

NodeCommandVarSelVIPPCR::NodeCommandVarSelVIPPCR(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("VIP(PCR)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelVIPPCR;
    setDefaults(NodeDefultValue::Instance()->getVarSelVIP_PCR());
}

NodeCommandVarSelVIPPCR::~NodeCommandVarSelVIPPCR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
