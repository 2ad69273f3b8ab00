#pragma once
// Builds a new, empty node of the class that a node type code names.
//
// The factory is a registration table: each node class registers its creator
// from its own source file with a NodeFactoryRegistrar, so the table holds
// exactly the classes that are built into the library. A code without a
// creator gives null.

#include "VeltraneQTNodes_global.h"
#include "NodeBase.h"

#include <QList>
#include <QObject>

#include <initializer_list>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeFactrory : public QObject
{
    Q_OBJECT
public:
    // Makes a node without parent; the caller owns it.
    using Creator = NodeBase* (*)();

    // CreateNode takes any node type code; CreateModelNode the code of a model
    // command; CreatePredictionNode and CreateValidationNode the code of a
    // trained model.
    enum class Table { Node, Model, Prediction, Validation };

    explicit NodeFactrory(QObject* parent = nullptr);
    ~NodeFactrory() override;

    static NodeBase* CreateNode(NodeBase::NodeType type);
    static NodeBase* CreateModelNode(NodeBase::NodeType type);
    static NodeBase* CreatePredictionNode(NodeBase::NodeType type);
    static NodeBase* CreateValidationNode(NodeBase::NodeType type);

    // Adds a creator for a code; a code keeps the creator it was first given
    // (false, with a warning, for a second registration).
    static bool registerCreator(Table table, NodeBase::NodeType type, Creator creator);
    static bool isRegistered(Table table, NodeBase::NodeType type);
    static QList<NodeBase::NodeType> registeredTypes(Table table);

    static NodeBase* create(Table table, NodeBase::NodeType type);
};

// Registers one creator for one or more codes when the library loads, e.g.
//   static const NodeFactoryRegistrar reg(NodeFactrory::Table::Node,
//       {NodeBase::NT_NodeProject}, [] () -> NodeBase* { return new NodeProject(...); });
struct VELTRANEQTNODES_EXPORT NodeFactoryRegistrar
{
    NodeFactoryRegistrar(NodeFactrory::Table table, std::initializer_list<NodeBase::NodeType> types,
                         NodeFactrory::Creator creator);
};

} // namespace Interfaces
} // namespace VLT
