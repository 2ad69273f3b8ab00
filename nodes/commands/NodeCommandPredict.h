#pragma once
// A command node type without behaviour of its own; the factory does not
// create it, so it is never read from a file and cloning one gives no node.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPredict : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandPredict(const QString& name, NodeBase* parent);
    ~NodeCommandPredict() override;
};

} // namespace Interfaces
} // namespace VLT
