/*
 * Defines the regression command of margin influence analysis. It supplies a constant row and the
 * default settings, and the shared base does the rest through its regression path.
 */
#include "varsel/NodeCommandVarSelMIA.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {

// The true makes the base use response weights, the SVR routine and the record with RMSE. The row
// must outlive every command, as the base refers to it.
const NodeCommandVarSelMIA::Spec kSpec{
    "VarSelMIA4SVR",
    true,
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVR",
                       "Start Variable Selection using MIA(SVR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVR",
                       "End of Variable Selection using MIA(SVR) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVR",
                       "Failed in Variable Selection using MIA(SVR) to Matrix"),
     "VarSelMIA4SVR",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelMIA4SVR", "VarSelMIA4SVR\n"),
     0x30302,
     NodeBase::NT_NodeVarSelPlot_MIA_SVR}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMIA4SVR},
                                        []() -> NodeBase* { return new NodeCommandVarSelMIA4SVR(nullptr); });

} // namespace

NodeCommandVarSelMIA4SVR::NodeCommandVarSelMIA4SVR(NodeBase* parent)
    : NodeCommandVarSelMIA(tr("MIA(SVR)"), parent, kSpec)
{
    // Has to equal the type registered above, by which the factory creates the command.
    m_nNodeType = NT_NodeCommandVarSelMIA4SVR;
    const auto& d = NodeDefultValue::Instance()->getVarSelMIA_SVR();
    // Sets the threshold as well as the parameters, so a new command can run without a further
    // setParm. The last argument is the objective switch, where 0 means false.
    setDefaults(d, d.getMaginOrRMSE());
}

NodeCommandVarSelMIA4SVR::~NodeCommandVarSelMIA4SVR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
