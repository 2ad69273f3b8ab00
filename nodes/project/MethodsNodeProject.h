#pragma once
// The method catalogue: a throw-away tree of command nodes, one per method a
// user may pick for a batch or edit defaults for, grouped by family. Whoever
// builds it takes m_project and deletes it; the builder owns nothing.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>

namespace VLT {
namespace Interfaces {

class NodeProject;

class VELTRANEQTNODES_EXPORT MethodsNodeProject : public QObject
{
    Q_OBJECT
public:
    // fromDefaultValues: the six stored-default models are copies of the
    // default-parameter store's own nodes instead of new nodes filled from it.
    explicit MethodsNodeProject(bool fromDefaultValues, QObject* parent = nullptr);
    ~MethodsNodeProject() override;

    void setProjectName(const QString& name);

    NodeProject* m_project = nullptr;
};

} // namespace Interfaces
} // namespace VLT
