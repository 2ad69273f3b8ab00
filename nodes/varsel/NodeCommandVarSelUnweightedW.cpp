/*
 * Supplies the unweighted class-separation command by giving NodeCommandVarSelClassSeparation a
 * row that includes the rating function to call. The factory creates the node, and the constructor
 * passes the row on and sets the type code; no defaults are loaded here.
 */
#include "varsel/NodeCommandVarSelClassSeparation.h"

#include "core/NodeFactrory.h"
#include "varsel/ClassSeparation.h"

namespace VLT {
namespace Interfaces {

namespace {

// The last entry is the address of the algorithm, so its signature must match the function pointer
// type in Spec. The rest are labels and codes matched by position.
const NodeCommandVarSelClassSeparation::Spec kSpec{
    "VarSelUnweightedW",
    "W",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelUnweightedW",
                       "Start Variable Selection using Unweighted W to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelUnweightedW",
                       "End of Variable Selection using Unweighted W to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelUnweightedW",
                       "Failed in Variable Selection using Unweighted W to Matrix"),
     "VarSelUnWeightedW",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelUnweightedW", "VarSelUnWeightedW\n"),
     0x30601,
     NodeBase::NT_NodeVarSelPlot_UnweightedW},
    &VLT::CVariableSelection::Unweighted_w};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelUnweightedW},
                                        []() -> NodeBase* { return new NodeCommandVarSelUnweightedW(nullptr); });

} // namespace

NodeCommandVarSelUnweightedW::NodeCommandVarSelUnweightedW(NodeBase* parent)
    : NodeCommandVarSelClassSeparation(tr("Unweighted"), parent, kSpec)
{
    // Set after the base constructor, so this value replaces any code stored there.
    m_nNodeType = NT_NodeCommandVarSelUnweightedW;
}

NodeCommandVarSelUnweightedW::~NodeCommandVarSelUnweightedW()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
