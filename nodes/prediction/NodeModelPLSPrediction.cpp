#include "prediction/NodeModelPLSPrediction.h"

namespace VLT {
namespace Interfaces {

NodeModelPLSPrediction::NodeModelPLSPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSPrediction;
}

NodeModelPLSPrediction::~NodeModelPLSPrediction()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
