#include "commands/NodeCommandModelPlaceholders.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
template<class T> NodeBase* create()
{
    return new T(nullptr);
}

const NodeFactoryRegistrar annRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelANN},
                                           &create<NodeCommandModelANN>);
const NodeFactoryRegistrar kmediansRegistration(NodeFactrory::Table::Node,
                                                {NodeBase::NT_NodeCommandModelKMedians},
                                                &create<NodeCommandModelKMedians>);
const NodeFactoryRegistrar ldaRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelLDA},
                                           &create<NodeCommandModelLDA>);
const NodeFactoryRegistrar lplsRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelLPLS},
                                            &create<NodeCommandModelLPLS>);
const NodeFactoryRegistrar mcrRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelMCR},
                                           &create<NodeCommandModelMCR>);
} // namespace

NodeCommandModelANN::NodeCommandModelANN(NodeBase* parent) : NodeCommandModelX(parent)
{
    setNameAndTag(tr("ANN"));
    m_nNodeType = NT_NodeCommandModelANN;
}

NodeCommandModelANN::~NodeCommandModelANN()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelKMedians::NodeCommandModelKMedians(NodeBase* parent) : NodeCommandModelX(parent)
{
    setNameAndTag(tr("K-medians"));
    m_nNodeType = NT_NodeCommandModelKMedians;
}

NodeCommandModelKMedians::~NodeCommandModelKMedians()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelLDA::NodeCommandModelLDA(NodeBase* parent) : NodeCommandModelX(parent)
{
    setNameAndTag(tr("LDA"));
    m_nNodeType = NT_NodeCommandModelLDA;
}

NodeCommandModelLDA::~NodeCommandModelLDA()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelLPLS::NodeCommandModelLPLS(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("L-PLS"));
    m_nNodeType = NT_NodeCommandModelLPLS;
}

NodeCommandModelLPLS::~NodeCommandModelLPLS()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelMCR::NodeCommandModelMCR(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("MCR"));
    m_nNodeType = NT_NodeCommandModelMCR;
}

NodeCommandModelMCR::~NodeCommandModelMCR()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
