/*
 * Keeps one hash of creator functions per table and builds nodes by looking up a type code in the
 * chosen one. Registrars fill the hashes while static objects are constructed, and the Create
 * functions each name a table and go through the same lookup. A single mutex guards all the
 * hashes.
 */
#include "NodeFactrory.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {

struct Tables
{
    QMutex mutex;
    // Needs one slot per Table enumerator, as the enum value is the subscript: Node is 0,
    // Validation is 3.
    QHash<qint32, NodeFactrory::Creator> tables[4];
};

Tables& tables()
{
    // Built on the first call, so a registrar in another source file can use it whatever order
    // static initialisers run in.
    static Tables t;
    return t;
}

int index(NodeFactrory::Table table) { return static_cast<int>(table); }

// The plain node has no class file of its own beyond the base.
const NodeFactoryRegistrar registerPlainNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeBase},
                                             []() -> NodeBase* { return new NodeBase(NodeFactrory::tr("Node")); });

} // namespace

NodeFactrory::NodeFactrory(QObject* parent) : QObject(parent) {}

NodeFactrory::~NodeFactrory() = default;

bool NodeFactrory::registerCreator(Table table, NodeBase::NodeType type, Creator creator)
{
    if (!creator)
        return false;
    Tables& t = tables();
    QMutexLocker lock(&t.mutex);
    auto& map = t.tables[index(table)];
    // Checked under the same lock as the insert, so two threads cannot both find the code free.
    if (map.contains(type)) {
        qWarning("NodeFactrory: a creator for node type 0x%x is registered twice; the first one is kept",
                 static_cast<unsigned>(type));
        return false;
    }
    map.insert(type, creator);
    return true;
}

bool NodeFactrory::isRegistered(Table table, NodeBase::NodeType type)
{
    Tables& t = tables();
    QMutexLocker lock(&t.mutex);
    return t.tables[index(table)].contains(type);
}

QList<NodeBase::NodeType> NodeFactrory::registeredTypes(Table table)
{
    Tables& t = tables();
    QList<NodeBase::NodeType> types;
    {
        QMutexLocker lock(&t.mutex);
        for (auto it = t.tables[index(table)].cbegin(); it != t.tables[index(table)].cend(); ++it)
            types.append(static_cast<NodeBase::NodeType>(it.key()));
    }
    // QHash iterates in no defined order; sorting gives callers ascending codes.
    std::sort(types.begin(), types.end());
    return types;
}

NodeBase* NodeFactrory::create(Table table, NodeBase::NodeType type)
{
    Creator creator = nullptr;
    {
        Tables& t = tables();
        QMutexLocker lock(&t.mutex);
        creator = t.tables[index(table)].value(type, nullptr);
    }
    // Runs after the lock is released: the mutex is not recursive, so a creator that builds
    // further nodes through the factory would otherwise deadlock.
    return creator ? creator() : nullptr;
}

NodeBase* NodeFactrory::CreateNode(NodeBase::NodeType type) { return create(Table::Node, type); }

NodeBase* NodeFactrory::CreateModelNode(NodeBase::NodeType type) { return create(Table::Model, type); }

NodeBase* NodeFactrory::CreatePredictionNode(NodeBase::NodeType type) { return create(Table::Prediction, type); }

NodeBase* NodeFactrory::CreateValidationNode(NodeBase::NodeType type) { return create(Table::Validation, type); }

NodeFactoryRegistrar::NodeFactoryRegistrar(NodeFactrory::Table table,
                                           std::initializer_list<NodeBase::NodeType> types,
                                           NodeFactrory::Creator creator)
{
    for (NodeBase::NodeType type : types)
        NodeFactrory::registerCreator(table, type, creator);
}

} // namespace Interfaces
} // namespace VLT
