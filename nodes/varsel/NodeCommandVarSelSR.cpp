/*
 * Provides the common base of the selectivity-ratio commands and registers it as a node of its
 * own. Made directly, it passes a null spec; derived commands pass theirs through the protected
 * constructor.
 */
#include "varsel/NodeCommandVarSelSR.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelSR},
                                        []() -> NodeBase* { return new NodeCommandVarSelSR(nullptr); });

} // namespace

NodeCommandVarSelSR::NodeCommandVarSelSR(NodeBase* parent) : NodeCommandVarSelPlsFit(tr("SR"), parent, nullptr)
{
    m_nNodeType = NT_NodeCommandVarSelSR;
}

NodeCommandVarSelSR::NodeCommandVarSelSR(const QString& name, NodeBase* parent, const Spec* spec)
    : NodeCommandVarSelPlsFit(name, parent, spec)
{
    // Only provisional for derived commands, whose constructors overwrite it after this body has
    // run.
    m_nNodeType = NT_NodeCommandVarSelSR;
}

NodeCommandVarSelSR::~NodeCommandVarSelSR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
