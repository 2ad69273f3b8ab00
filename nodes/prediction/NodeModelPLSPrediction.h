#pragma once
// Prediction of new samples with a PLS model. Not computed yet: a run answers
// -1, so the model keeps no prediction child.

#include "core/VeltraneQTNodes_global.h"
#include "prediction/NodePrediction.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelPLSPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPLSPrediction(const QString& name, NodeBase* parent);
    ~NodeModelPLSPrediction() override;
};

} // namespace Interfaces
} // namespace VLT
