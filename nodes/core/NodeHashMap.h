#pragma once
// Process-wide registry of live nodes by GUID.

#include "VeltraneQTNodes_global.h"

#include <QObject>
#include <QString>

namespace VLT {
namespace Interfaces {

class NodeBase;

// Nodes are made on the worker thread during a run while the GUI thread looks
// them up, so every access goes through one lock.
class VELTRANEQTNODES_EXPORT NodeHashMap : public QObject
{
    Q_OBJECT
public:
    explicit NodeHashMap(QObject* parent = nullptr);

    // Stores the node under the GUID, replacing an earlier entry; ignores an
    // empty GUID or a null node.
    static void Append(const QString& guid, NodeBase* node);
    static NodeBase* FindNode(const QString& guid);
    // Removes the entry of the GUID, whichever node it names.
    static void Remove(const QString& guid);
    // Removes the entry only while it still names this node, so a node that
    // goes away never unregisters a later node registered under its GUID.
    static void Remove(const QString& guid, const NodeBase* node);
    static int count();
};

} // namespace Interfaces
} // namespace VLT
