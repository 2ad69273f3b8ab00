/*
 * Keeps one table from node type codes to window factories and builds windows from it. Static
 * registrar objects fill it while the program loads; create() later looks up the node's type and
 * calls the factory found.
 */
#include "NodeWindows.h"

#include "MdiChild.h"
#include "MdiChild4.h"

#include "core/NodeBase.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

using VLT::Interfaces::NodeBase;

namespace {

// The table is built on first use, so registrars in other source files can run in whatever order
// the program initialises them.
QHash<qint32, NodeWindows::Factory>& table()
{
    static QHash<qint32, NodeWindows::Factory> factories;
    return factories;
}

// The plain node and the layout windows live in files of their own that other
// windows build on; they are registered here.
const NodeWindowRegistrar registerPlain({NodeBase::NT_NodeBase},
                                        [](NodeBase* node, Qtitan::RibbonPage*) { return new MdiChild(node); });
const NodeWindowRegistrar registerLayout({NodeBase::NT_NodeLayout4},
                                         [](NodeBase* node, Qtitan::RibbonPage*) { return new MdiChild4(node); });

} // namespace

bool NodeWindows::registerWindow(std::initializer_list<qint32> types, const Factory& factory)
{
    bool all = true;
    for (qint32 type : types) {
        if (table().contains(type)) {
            qWarning() << "node window already registered for type" << Qt::hex << type;
            // The other codes of the list are still registered: with A taken, {A, B} adds B and
            // returns false.
            all = false;
            continue;
        }
        table().insert(type, factory);
    }
    return all;
}

bool NodeWindows::isRegistered(qint32 type)
{
    return table().contains(type);
}

QList<qint32> NodeWindows::registeredTypes()
{
    // A hash has no stable order; sorting makes the result repeatable.
    QList<qint32> types = table().keys();
    std::sort(types.begin(), types.end());
    return types;
}

MdiChild* NodeWindows::create(NodeBase* node, Qtitan::RibbonPage* plotPage)
{
    if (node == nullptr)
        return nullptr;
    const auto it = table().constFind(node->GetNodeType());
    return it == table().constEnd() ? nullptr : (*it)(node, plotPage);
}

NodeWindowRegistrar::NodeWindowRegistrar(std::initializer_list<qint32> types, const NodeWindows::Factory& factory)
{
    // The result is dropped here, so a duplicate code shows only as the warning.
    NodeWindows::registerWindow(types, factory);
}
