#include "prediction/NodePrediction.h"

namespace VLT {
namespace Interfaces {

NodeCommandPredictionX::NodeCommandPredictionX(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandPredictionX;
}

NodeCommandPredictionX::~NodeCommandPredictionX()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandPredictionXY::NodeCommandPredictionXY(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandPredictionXY;
}

NodeCommandPredictionXY::~NodeCommandPredictionXY()
{
    EmitSignal_aboutToBeDeleted();
}

NodePrediction::NodePrediction(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodePrediction;
}

NodePrediction::~NodePrediction()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionX::NodePredictionX(const QString& name, NodeBase* parent) : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePredictionX;
}

NodePredictionX::~NodePredictionX()
{
    EmitSignal_aboutToBeDeleted();
}

int NodePredictionX::Apply2Matrix(NodeMatrix*, NodeCommandPredictionX*, const NodeModelX&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

NodePredictionXY::NodePredictionXY(const QString& name, NodeBase* parent) : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePredictionXY;
}

NodePredictionXY::~NodePredictionXY()
{
    EmitSignal_aboutToBeDeleted();
}

int NodePredictionXY::Apply2Matrix(NodeMatrix*, NodeCommandPredictionXY*, const NodeModelXY&,
                                   const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

} // namespace Interfaces
} // namespace VLT
