/*
 * Supplies the PLS-DA form of the Random Frog command, again as a table row on top of
 * NodeCommandVarSelRandomfrog. Creation through the factory runs the constructor, which passes the
 * row to the base, sets the type code and takes the PLS-DA defaults.
 */
#include "varsel/NodeCommandVarSelRandomfrog.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The flag is true here and false in the PLS row; texts, number and plot node type differ as well.
// A change to the layout of Spec has to be made in both rows.
const NodeCommandVarSelRandomfrog::Spec kSpec{
    "VarSelRandomfrogPLSDA",
    true,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA",
                       "Start Variable Selection using Random Frog(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA",
                       "End of Variable Selection using Random Frog(PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA",
                       "Failed in Variable Selection using Random Frog(PLS-DA) to Matrix"),
     "RandomfrogPLS-DA",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA", "RandomfrogPLSDA\n"),
     0x30402,
     NodeBase::NT_NodeVarSelPlot_RandomFrogPLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelRandomfrogPLSDA},
                                        []() -> NodeBase* { return new NodeCommandVarSelRandomfrogPLSDA(nullptr); });

} // namespace

NodeCommandVarSelRandomfrogPLSDA::NodeCommandVarSelRandomfrogPLSDA(NodeBase* parent)
    : NodeCommandVarSelRandomfrog(tr("Random Frog(PLS-DA)"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelRandomfrogPLSDA;
    // Uses the getter for PLS-DA, so these defaults are kept apart from those of the PLS command.
    setDefaults(NodeDefultValue::Instance()->getVarSelRandomfrogPLSDA());
}

NodeCommandVarSelRandomfrogPLSDA::~NodeCommandVarSelRandomfrogPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
