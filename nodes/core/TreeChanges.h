#pragma once
// Whether a tree was edited (its nodes, their names and notes, a matrix's
// data) since the flag was last cleared. The root of the tree keeps the flag,
// so a project knows whether it holds unsaved work; nodes outside a project
// only flag their own loose tree.

#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class NodeBase;

namespace TreeChanges {

// Flags the root of node's tree.
VELTRANEQTNODES_EXPORT void mark(NodeBase* node);
VELTRANEQTNODES_EXPORT bool isChanged(const NodeBase* root);
VELTRANEQTNODES_EXPORT void clear(NodeBase* root);

} // namespace TreeChanges

} // namespace Interfaces
} // namespace VLT
