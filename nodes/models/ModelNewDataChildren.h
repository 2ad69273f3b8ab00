#pragma once
// The last stage of a model run given new data: each validation or
// prediction child run on it stays under the model when it succeeded.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <memory>

namespace VLT {
namespace Interfaces {
namespace ModelNewDataChildren {

// result 0: child becomes the model's last child. Otherwise the child is
// dropped and the model reports one warning naming it and result, so that
// the model's own success does not hide the failed step.
VELTRANEQTNODES_EXPORT void keepOrDrop(NodeBase& model, std::unique_ptr<NodeBase> child, int result,
                                       int operation);

// After the model replaced its result folders: every prediction and
// validation child points its plots and tables at the model's new tables.
VELTRANEQTNODES_EXPORT void followModel(NodeBase& model);

} // namespace ModelNewDataChildren
} // namespace Interfaces
} // namespace VLT
