#pragma once
// Top of the command hierarchy: a saved parameter set of one operation.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommand : public NodeBase
{
    Q_OBJECT
public:
    NodeCommand(const QString& name, NodeBase* parent);
    ~NodeCommand() override;

protected:
    // Gives the node its class name and tag even when a sibling already has that
    // name (SetName would keep the old one).
    void setNameAndTag(const QString& name);
};

// A model step; a bare one groups the model commands offered to the user.
class VELTRANEQTNODES_EXPORT NodeCommandModel : public NodeCommand
{
    Q_OBJECT
public:
    explicit NodeCommandModel(NodeBase* parent = nullptr);
    ~NodeCommandModel() override;
};

// A model step that needs only X.
class VELTRANEQTNODES_EXPORT NodeCommandModelX : public NodeCommandModel
{
    Q_OBJECT
public:
    explicit NodeCommandModelX(NodeBase* parent = nullptr);
    ~NodeCommandModelX() override;
};

// A model step that needs X and Y.
class VELTRANEQTNODES_EXPORT NodeCommandModelXY : public NodeCommandModel
{
    Q_OBJECT
public:
    explicit NodeCommandModelXY(NodeBase* parent = nullptr);
    ~NodeCommandModelXY() override;
};

} // namespace Interfaces
} // namespace VLT
