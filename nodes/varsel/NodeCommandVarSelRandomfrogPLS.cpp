/*
 * Supplies the Random Frog command for PLS as a thin layer over NodeCommandVarSelRandomfrog. The
 * registrar lets the factory make the node from its type code; the constructor then hands kSpec to
 * the shared base and loads the stored defaults. No calculation is done here.
 */
#include "varsel/NodeCommandVarSelRandomfrog.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// Entries are matched to Spec by position, so two neighbouring strings could be swapped without a
// compile error. QT_TRANSLATE_NOOP only marks a text for extraction and leaves the literal
// untranslated.
const NodeCommandVarSelRandomfrog::Spec kSpec{
    "VarSelRandomfrogPLS",
    false,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLS",
                       "Start Variable Selection using Random Frog(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLS",
                       "End of Variable Selection using Random Frog(PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLS",
                       "Failed in Variable Selection using Random Frog(PLS) to Matrix"),
     "RandomfrogPLS",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelRandomfrogPLS", "RandomfrogPLS\n"),
     0x30401,
     NodeBase::NT_NodeVarSelPlot_RandomFrogPLS}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelRandomfrogPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelRandomfrogPLS(nullptr); });

} // namespace

NodeCommandVarSelRandomfrogPLS::NodeCommandVarSelRandomfrogPLS(NodeBase* parent)
    : NodeCommandVarSelRandomfrog(tr("Random Frog(PLS)"), parent, kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelRandomfrogPLS;
    setDefaults(NodeDefultValue::Instance()->getVarSelRandomfrogPLS());
}

NodeCommandVarSelRandomfrogPLS::~NodeCommandVarSelRandomfrogPLS()
{
    // Runs in the destructor body, while the members of this class and its bases still exist.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
