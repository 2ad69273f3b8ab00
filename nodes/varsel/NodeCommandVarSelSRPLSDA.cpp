/*
 * Supplies the selectivity-ratio command for PLS-DA by combining the PLSDA fit with the SR ranking
 * in one static row. The constructor sends that row down to the PLS-fit base, then replaces the
 * family's type code and loads the PLS-DA defaults.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// Has static storage, so the address given to the base stays valid for as long as any node made
// while the program runs.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::PLSDA,
    NodeCommandVarSelPlsFit::Spec::SR,
    "VarSelSRPLSDA",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLSDA",
                       "Start Variable Selection using SR(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLSDA",
                       "End of Variable Selection using SR(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLSDA",
                       "Failed in Variable Selection using SR(PLS-DA) to Matrix"),
     "VarSelSRPLS-DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSRPLSDA", "VarSelSRPLSDA\n"),
     0x30505,
     NodeBase::NT_NodeVarSelPlot_SR_PLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSRPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelSRPLSDA(nullptr); });

} // namespace

// tr is static and may therefore be called before the base exists; the name is in the language
// loaded at that moment.
NodeCommandVarSelSRPLSDA::NodeCommandVarSelSRPLSDA(NodeBase* parent)
    : NodeCommandVarSelSR(tr("SR(PLS-DA)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelSRPLSDA;
    setDefaults(NodeDefultValue::Instance()->getVarSelSR_PLSDA());
}

NodeCommandVarSelSRPLSDA::~NodeCommandVarSelSRPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
