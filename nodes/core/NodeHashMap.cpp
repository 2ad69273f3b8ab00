/*
 * Maps GUIDs to bare node pointers and never deletes a node; removing an entry only forgets it.
 * The map and its mutex are function-local statics, built on first use, and the mutex is held for
 * each access to the map.
 */
#include "NodeHashMap.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace VLT {
namespace Interfaces {

namespace {
QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}
QMap<QString, NodeBase*>& registry()
{
    static QMap<QString, NodeBase*> m_mapNodes;
    return m_mapNodes;
}
} // namespace

NodeHashMap::NodeHashMap(QObject* parent) : QObject(parent) {}

void NodeHashMap::Append(const QString& guid, NodeBase* node)
{
    if (guid.isEmpty() || !node)
        return;
    QMutexLocker lock(&registryMutex());
    registry().insert(guid, node);
}

NodeBase* NodeHashMap::FindNode(const QString& guid)
{
    QMutexLocker lock(&registryMutex());
    return registry().value(guid, nullptr);
}

void NodeHashMap::Remove(const QString& guid)
{
    QMutexLocker lock(&registryMutex());
    registry().remove(guid);
}

void NodeHashMap::Remove(const QString& guid, const NodeBase* node)
{
    QMutexLocker lock(&registryMutex());
    // If B replaced A under the same GUID, a call for A finds B here and leaves the entry alone.
    auto it = registry().find(guid);
    if (it != registry().end() && it.value() == node)
        registry().erase(it);
}

int NodeHashMap::count()
{
    QMutexLocker lock(&registryMutex());
    return registry().size();
}

} // namespace Interfaces
} // namespace VLT
