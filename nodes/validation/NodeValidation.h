#pragma once
// Bases of the validation nodes, which apply a trained model to new samples of
// known response, and the command carriers handed to them.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeModelX;
class NodeModelXY;

class VELTRANEQTNODES_EXPORT NodeCommandValidationX : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationX(const QString& name, NodeBase* parent);
    ~NodeCommandValidationX() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandValidationXY : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationXY(const QString& name, NodeBase* parent);
    ~NodeCommandValidationXY() override;
};

class VELTRANEQTNODES_EXPORT NodeValidation : public NodeBase
{
    Q_OBJECT
public:
    NodeValidation(const QString& name, NodeBase* parent);
    ~NodeValidation() override;
};

class VELTRANEQTNODES_EXPORT NodeValidationX : public NodeValidation
{
    Q_OBJECT
public:
    NodeValidationX(const QString& name, NodeBase* parent);
    ~NodeValidationX() override;

    // Validates the model on the new matrix, whose responses are known, and builds
    // the results under this node; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandValidationX* command, const NodeModelX& model,
                             const VLT_VeltraneDLL_Control_Data& control);
};

class VELTRANEQTNODES_EXPORT NodeValidationXY : public NodeValidation
{
    Q_OBJECT
public:
    NodeValidationXY(const QString& name, NodeBase* parent);
    ~NodeValidationXY() override;

    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList yGUIDs, NodeCommandValidationXY* command,
                             const NodeModelXY& model,
                             const VLT_VeltraneDLL_Control_Data& control);
};

} // namespace Interfaces
} // namespace VLT
