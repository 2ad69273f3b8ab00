#pragma once
// Base of every model node.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModel : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeModel(const QString& name, NodeBase* parent = nullptr);
    ~NodeModel() override;

protected:
    // (Re)builds the model's result sub-tree; a model without results has none.
    virtual int AddResultNodes() { return -1; }
};

} // namespace Interfaces
} // namespace VLT
