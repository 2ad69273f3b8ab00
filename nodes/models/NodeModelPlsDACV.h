#pragma once
// A node of the PLS-DA family without data or behaviour of its own; it exists
// so that a project holding one reads and writes it as itself.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelPlsDACV : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeModelPlsDACV(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPlsDACV() override;
};

} // namespace Interfaces
} // namespace VLT
