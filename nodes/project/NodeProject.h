#pragma once
// Root node of a project.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeProject : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeProject(const QString& name, NodeBase* parent = nullptr);
    ~NodeProject() override;

    bool closeProject() { return true; }
    bool newProject() { return true; }
    bool openProject() { return true; }
};

} // namespace Interfaces
} // namespace VLT
