#include "transfer/NodeModelTransfer.h"

namespace VLT {
namespace Interfaces {

NodeCommandModelTransfer::NodeCommandModelTransfer(NodeBase* parent) : NodeCommandModel(parent)
{
    m_nNodeType = NT_NodeCommandModelTransfer;
}

NodeCommandModelTransfer::~NodeCommandModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelTransfer::NodeModelTransfer(const QString& name, NodeBase* parent) : NodeModel(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer;
}

NodeModelTransfer::~NodeModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeModelTransfer::Apply2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                    const QStringList&, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

NodePrediction_ModelTransfer::NodePrediction_ModelTransfer(const QString& name, NodeBase* parent)
    : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePrediction_ModelTransfer;
}

NodePrediction_ModelTransfer::~NodePrediction_ModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodePrediction_ModelTransfer::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, NodeCommandPredictionXY*,
                                                     const VLT_VeltraneDLL_Control_Data&)
{
    return nullptr;
}

NodeValidation_ModelTransfer::NodeValidation_ModelTransfer(const QString& name, NodeBase* parent)
    : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidation_ModelTransfer;
}

NodeValidation_ModelTransfer::~NodeValidation_ModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodeValidation_ModelTransfer::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, QStringList,
                                                     NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data&)
{
    return nullptr;
}

} // namespace Interfaces
} // namespace VLT
