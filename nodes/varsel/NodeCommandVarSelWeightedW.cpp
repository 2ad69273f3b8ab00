/*
 * Sets up the weighted W selection command, which differs from its class-separation relatives by a
 * constant table of texts and a pointer to the scoring function, and registers a builder for it
 * with the node factory.
 */
#include "varsel/NodeCommandVarSelClassSeparation.h"

#include "core/NodeFactrory.h"
#include "varsel/ClassSeparation.h"

namespace VLT {
namespace Interfaces {

namespace {

// The last entry is only the address of the scoring function; nothing is computed when the table
// is built.
const NodeCommandVarSelClassSeparation::Spec kSpec{
    "VarSelWeightedW",
    "W",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelWeightedW",
                       "Start Variable Selection using Weighted W to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelWeightedW",
                       "End of Variable Selection using Weighted W to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelWeightedW",
                       "Failed in Variable Selection using Weighted W to Matrix"),
     "VarSelWeightedW",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelWeightedW", "VarSelWeightedW\n"),
     0x30602,
     NodeBase::NT_NodeVarSelPlot_WeightedW},
    &VLT::CVariableSelection::Weighted_w};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelWeightedW},
                                        []() -> NodeBase* { return new NodeCommandVarSelWeightedW(nullptr); });

} // namespace

NodeCommandVarSelWeightedW::NodeCommandVarSelWeightedW(NodeBase* parent)
    : NodeCommandVarSelClassSeparation(tr("Weighted"), parent, kSpec)
{
    // Unlike the VIP commands, this constructor loads no defaults from the preferences; the type
    // is all it sets beyond the base class.
    m_nNodeType = NT_NodeCommandVarSelWeightedW;
}

NodeCommandVarSelWeightedW::~NodeCommandVarSelWeightedW()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
