#pragma once
// Folders that group the nodes of a matrix, a model or a batch run. A folder's
// content and name cannot be edited; it can be deleted.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

namespace VLT {
namespace Interfaces {

// A plain folder with a name of the caller's choice.
class VELTRANEQTNODES_EXPORT NodeFold : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFold(const QString& name, NodeBase* parent = nullptr);
    ~NodeFold() override;
};

// The named folders derive from NodeBase directly and name themselves.
class VELTRANEQTNODES_EXPORT NodeFoldRawDatas : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldRawDatas(NodeBase* parent = nullptr);
    ~NodeFoldRawDatas() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldColSets : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldColSets(NodeBase* parent = nullptr);
    ~NodeFoldColSets() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldRowSets : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldRowSets(NodeBase* parent = nullptr);
    ~NodeFoldRowSets() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldSubSets : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldSubSets(NodeBase* parent = nullptr);
    ~NodeFoldSubSets() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldResult : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldResult(NodeBase* parent = nullptr);
    ~NodeFoldResult() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldValidation : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldValidation(NodeBase* parent = nullptr);
    ~NodeFoldValidation() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldPlots : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldPlots(NodeBase* parent = nullptr);
    ~NodeFoldPlots() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldBatchTreatment : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldBatchTreatment(NodeBase* parent = nullptr);
    ~NodeFoldBatchTreatment() override;
};

class VELTRANEQTNODES_EXPORT NodeFoldIntermediateResult : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldIntermediateResult(NodeBase* parent = nullptr);
    ~NodeFoldIntermediateResult() override;
};

// The project's folder of the plots the user composes.
class VELTRANEQTNODES_EXPORT NodeFoldCustomPlot : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeFoldCustomPlot(NodeBase* parent = nullptr);
    ~NodeFoldCustomPlot() override;
};

} // namespace Interfaces
} // namespace VLT
