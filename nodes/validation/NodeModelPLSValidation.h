#pragma once
// Validation of a PLS model on new samples with known responses. Not computed
// yet: a run answers -1, so the model keeps no validation child.

#include "core/VeltraneQTNodes_global.h"
#include "validation/NodeValidation.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelPLSValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    NodeModelPLSValidation(const QString& name, NodeBase* parent);
    ~NodeModelPLSValidation() override;
};

} // namespace Interfaces
} // namespace VLT
