#include "validation/NodeValidation.h"

namespace VLT {
namespace Interfaces {

NodeCommandValidationX::NodeCommandValidationX(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandValidationX;
}

NodeCommandValidationX::~NodeCommandValidationX()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandValidationXY::NodeCommandValidationXY(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandValidationXY;
}

NodeCommandValidationXY::~NodeCommandValidationXY()
{
    EmitSignal_aboutToBeDeleted();
}

NodeValidation::NodeValidation(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeValidation;
}

NodeValidation::~NodeValidation()
{
    EmitSignal_aboutToBeDeleted();
}

NodeValidationX::NodeValidationX(const QString& name, NodeBase* parent) : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidationX;
}

NodeValidationX::~NodeValidationX()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeValidationX::Apply2Matrix(NodeMatrix*, NodeCommandValidationX*, const NodeModelX&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

NodeValidationXY::NodeValidationXY(const QString& name, NodeBase* parent) : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidationXY;
}

NodeValidationXY::~NodeValidationXY()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeValidationXY::Apply2Matrix(NodeMatrix*, QStringList, NodeCommandValidationXY*, const NodeModelXY&,
                                   const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

} // namespace Interfaces
} // namespace VLT
