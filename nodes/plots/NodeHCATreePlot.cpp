/*
 * Registers a factory for the clustering plot node and defines its construction, which sets the
 * node type and leaves the model pointer null.
 */
#include "plots/NodeHCATreePlot.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerHCATreePlot(NodeFactrory::Table::Node, {NodeBase::NT_NodeHCATreePlot},
                                               []() -> NodeBase* {
                                                   return new NodeHCATreePlot(NodeFactrory::tr("Unknown"), nullptr);
                                               });
} // namespace

NodeHCATreePlot::NodeHCATreePlot(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    // The base constructor receives no type, so it is set here.
    m_nNodeType = NT_NodeHCATreePlot;
}

NodeHCATreePlot::~NodeHCATreePlot() = default;

} // namespace Interfaces
} // namespace VLT
