/*
 * Defines the classification command of margin influence analysis. A constant row carries its file
 * element, message texts and node types, and the shared base does the analysis; the constructor
 * adds the node type and the user's default settings.
 */
#include "varsel/NodeCommandVarSelMIA.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The base keeps a reference to this row, hence the static lifetime. The false selects the SVC
// routine and record.
const NodeCommandVarSelMIA::Spec kSpec{
    "VarSelMIA4SVC",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVC",
                       "Start Variable Selection using MIA(SVC) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVC",
                       "End of Variable Selection using MIA(SVC) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVC",
                       "Failed in Variable Selection using MIA(SVC) to Matrix"),
     "VarSelMIA4SVC",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVC", "VarSelMIA4SVC\n"),
     0x30301,
     NodeBase::NT_NodeVarSelPlot_MIA_SVC}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMIA4SVC},
                                        []() -> NodeBase* { return new NodeCommandVarSelMIA4SVC(nullptr); });

} // namespace

NodeCommandVarSelMIA4SVC::NodeCommandVarSelMIA4SVC(NodeBase* parent)
    : NodeCommandVarSelMIA(tr("MIA(SVC)"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelMIA4SVC;
    const auto& d = NodeDefultValue::Instance()->getVarSelMIA_SVC();
    // Called from the body because setParm reads the class name through a virtual call, which in a
    // base constructor would give the base's name.
    setDefaults(d, d.getMaginOrAcc());
}

NodeCommandVarSelMIA4SVC::~NodeCommandVarSelMIA4SVC()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
