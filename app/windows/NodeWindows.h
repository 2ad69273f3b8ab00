#pragma once
// Which window shows a node: a table from node type codes to window factories.
// Each window class registers the codes it shows from its own source file, so
// the table holds exactly the windows that are built.

#include <QList>
#include <QtGlobal>

#include <functional>
#include <initializer_list>

class MdiChild;
namespace Qtitan { class RibbonPage; }
namespace VLT { namespace Interfaces { class NodeBase; } }

class NodeWindows
{
public:
    // Builds the window of a node; plotPage is the main window's "Plot" page
    // for windows that add their own groups to it (may be null).
    using Factory = std::function<MdiChild*(VLT::Interfaces::NodeBase* node, Qtitan::RibbonPage* plotPage)>;

    // A code keeps the factory it was first given (false for a second one).
    static bool registerWindow(std::initializer_list<qint32> types, const Factory& factory);
    static bool isRegistered(qint32 type);
    static QList<qint32> registeredTypes();
    // The new window for the node's type, or null for a null node or a type without one.
    static MdiChild* create(VLT::Interfaces::NodeBase* node, Qtitan::RibbonPage* plotPage);
};

// The factory of a window class constructed as Window(plotPage, node).
template <typename Window>
MdiChild* makeNodeWindow(VLT::Interfaces::NodeBase* node, Qtitan::RibbonPage* plotPage)
{
    return new Window(plotPage, node);
}

// Registers a factory when the program loads, e.g.
//   static const NodeWindowRegistrar reg({NodeBase::NT_NodeMatrix}, [](NodeBase* n, Qtitan::RibbonPage*) {...});
struct NodeWindowRegistrar
{
    NodeWindowRegistrar(std::initializer_list<qint32> types, const NodeWindows::Factory& factory);
};
