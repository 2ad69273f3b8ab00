/*
 * Defines the command that selects variables by the Fisher ratio. The class adds no algorithm of
 * its own: a constant row holds the names, message texts, node types and a pointer to the library
 * routine, and the constructor hands that row to the class-separation base.
 */
#include "varsel/NodeCommandVarSelClassSeparation.h"

#include "core/NodeFactrory.h"
#include "varsel/ClassSeparation.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeCommandVarSelClassSeparation::Spec kSpec{
    "VarSelFisherCoeff",
    "f",
    true,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelFisherCoeff",
                       "Start Variable Selection using Fisher Ratio to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelFisherCoeff",
                       "End of Variable Selection using Fisher Ratio to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelFisherCoeff",
                       "Failed in Variable Selection using Fisher Ratio to Matrix"),
     "VarSelFisherCoeff",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelFisherCoeff", "VarSelFisherCoeff\n"),
     0x30101,
     NodeBase::NT_NodeVarSelPlot_FisherCoefficient},
    &VLT::CVariableSelection::FisherCoefficient};

// Runs during static initialisation, so the factory can build this command by its node type, with
// no parent, without calling code naming the class.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelFisherCoeff},
                                        []() -> NodeBase* { return new NodeCommandVarSelFisherCoeff(nullptr); });

} // namespace

NodeCommandVarSelFisherCoeff::NodeCommandVarSelFisherCoeff(NodeBase* parent)
    : NodeCommandVarSelClassSeparation(tr("Fisher Ratio"), parent, kSpec)
{
    // Must stay the type registered above, or a node would report a type other than the one that
    // creates it.
    m_nNodeType = NT_NodeCommandVarSelFisherCoeff;
}

NodeCommandVarSelFisherCoeff::~NodeCommandVarSelFisherCoeff()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
