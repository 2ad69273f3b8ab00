/*
 * Sets up the VIP(PLS-DA) selection command: a constant table picks the discriminant model and the
 * VIP score for the shared fit, and a static registration offers the node to the factory.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation and leaves it in the source language. A
// later lookup has to use the same context, here the full class name, or it finds no translation.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLSDA,
    NodeCommandVarSelPlsFit::Spec::VIP,
    "VarSelVIPPLSDA",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLSDA",
                       "Start Variable Selection using VIP(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLSDA",
                       "End of Variable Selection using VIPPLSDA to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLSDA",
                       "Failed in Variable Selection using VIP(PLS-DA) to Matrix"),
     "VarSelVIPPLS-DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelVIPPLSDA", "VarSelVIPPLSDA\n"),
     0x30805,
     NodeBase::NT_NodeVarSelPlot_VIP_PLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIPPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIPPLSDA(nullptr); });

} // namespace

NodeCommandVarSelVIPPLSDA::NodeCommandVarSelVIPPLSDA(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("VIP(PLS-DA)"), parent, &kSpec)
{
    // The same type value is used in the registration above, and the two have to agree.
    m_nNodeType = NT_NodeCommandVarSelVIPPLSDA;
    setDefaults(NodeDefultValue::Instance()->getVarSelVIP_PLSDA());
}

NodeCommandVarSelVIPPLSDA::~NodeCommandVarSelVIPPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
