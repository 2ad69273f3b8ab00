#include "validation/NodeModelPLSValidation.h"

namespace VLT {
namespace Interfaces {

NodeModelPLSValidation::NodeModelPLSValidation(const QString& name, NodeBase* parent) : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSValidation;
}

NodeModelPLSValidation::~NodeModelPLSValidation()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
