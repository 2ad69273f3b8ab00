#pragma once
// Result folder of a batch run that trains several models: an untrained model
// node whose children are the trained models.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeFoldMultModels : public NodeModel
{
    Q_OBJECT
public:
    explicit NodeFoldMultModels(NodeBase* parent = nullptr);
    ~NodeFoldMultModels() override;
};

} // namespace Interfaces
} // namespace VLT
