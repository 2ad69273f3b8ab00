/*
 * Supplies the selectivity-ratio command for O-PLS-DA as a spec row, a factory entry and a
 * constructor. The row travels by pointer through NodeCommandVarSelSR to the PLS-fit base, after
 * which the node's own type code and defaults are set.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// Asks for the OPLSDA fit itself, whereas the O-PLS command's row asks for PLS.
const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::OPLSDA,
    NodeCommandVarSelPlsFit::Spec::SR,
    "VarSelSROPLSDA",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLSDA",
                       "Start Variable Selection using SR(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLSDA",
                       "End of Variable Selection using SR(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLSDA",
                       "Failed in Variable Selection using SR(O-PLS-DA) to Matrix"),
     "VarSelSROPLS-DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelSROPLSDA", "VarSelSROPLSDA\n"),
     0x30502,
     NodeBase::NT_NodeVarSelPlot_SR_OPLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSROPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelSROPLSDA(nullptr); });

} // namespace

NodeCommandVarSelSROPLSDA::NodeCommandVarSelSROPLSDA(NodeBase* parent)
    : NodeCommandVarSelSR(tr("SR(O-PLS-DA)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelSROPLSDA;
    setDefaults(NodeDefultValue::Instance()->getVarSelSR_OPLSDA());
}

NodeCommandVarSelSROPLSDA::~NodeCommandVarSelSROPLSDA()
{
    // The destructor of NodeCommandVarSelSR makes the same call afterwards, so it runs more than
    // once for one node; by then the part belonging to this class is gone.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
