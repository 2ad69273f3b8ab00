/*
 * Gives two transfer node classes their type codes and enters each in the factory's Model table
 * under its command's type; everything not overridden, the run included, comes from
 * NodeModelTransfer.
 */
#include "transfer/NodeModelTransfer_ChenTR.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
using T = NodeFactrory::Table;
// Only a batch run makes these nodes; a project never holds one.
const NodeFactoryRegistrar registerChen(T::Model, {NodeBase::NT_NodeCommandModelTransfer_Chen}, []() -> NodeBase* {
    return new NodeModelTransfer_Chen(NodeModelTransfer_Chen::tr("Unknown"));
});
const NodeFactoryRegistrar registerTR(T::Model, {NodeBase::NT_NodeCommandModelUpdate_TR}, []() -> NodeBase* {
    return new NodeModelUpdate_TR(NodeModelUpdate_TR::tr("Unknown"));
});
} // namespace

NodeModelTransfer_Chen::NodeModelTransfer_Chen(const QString& name, NodeBase* parent)
    : NodeModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer_SB;
    m_transferType = NT_NodeModelTransfer_Chen;
}

NodeModelTransfer_Chen::~NodeModelTransfer_Chen()
{
    // Sent while the object is still a complete NodeModelTransfer_Chen.
    EmitSignal_aboutToBeDeleted();
}

NodeModelUpdate_TR::NodeModelUpdate_TR(const QString& name, NodeBase* parent) : NodeModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeModelUpdate_TR;
    m_transferType = NT_NodeModelUpdate_TR_K0;
}

NodeModelUpdate_TR::~NodeModelUpdate_TR()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeModelUpdate_TR::setTransferModelNodeType(NodeType modelType)
{
    m_transferType = NT_NodeModelUpdate_TR_K0;
    // The true limits the family digit to regression families. Any other family gets digit 0, so
    // its composite type is the bare method code.
    setCompositeType(NT_NodeModelUpdate_TR_K0, modelType, true);
}

} // namespace Interfaces
} // namespace VLT
