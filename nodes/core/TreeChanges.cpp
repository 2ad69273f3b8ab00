/*
 * Stores the edited flag as a dynamic property on the topmost node, reached by climbing parent
 * links.
 */
#include "core/TreeChanges.h"

#include "core/NodeBase.h"

#include <QVariant>

namespace VLT {
namespace Interfaces {

namespace TreeChanges {

namespace {
const char* const kProperty = "veltraneTreeChanged";
}

void mark(NodeBase* node)
{
    if (!node)
        return;
    NodeBase* top = node;
    while (NodeBase* parent = top->GetParent())
        top = parent;
    top->setProperty(kProperty, true);
}

bool isChanged(const NodeBase* root)
{
    // A root never marked has no such property; the invalid QVariant converts to false.
    return root && root->property(kProperty).toBool();
}

void clear(NodeBase* root)
{
    if (root)
        root->setProperty(kProperty, false);
}

} // namespace TreeChanges

} // namespace Interfaces
} // namespace VLT
