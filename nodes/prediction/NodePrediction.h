#pragma once
// Bases of the prediction nodes, which apply a trained model to new samples of
// unknown response, and the command carriers handed to them.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeModelX;
class NodeModelXY;

class VELTRANEQTNODES_EXPORT NodeCommandPredictionX : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandPredictionX(const QString& name, NodeBase* parent);
    ~NodeCommandPredictionX() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPredictionXY : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandPredictionXY(const QString& name, NodeBase* parent);
    ~NodeCommandPredictionXY() override;
};

class VELTRANEQTNODES_EXPORT NodePrediction : public NodeBase
{
    Q_OBJECT
public:
    NodePrediction(const QString& name, NodeBase* parent);
    ~NodePrediction() override;
};

class VELTRANEQTNODES_EXPORT NodePredictionX : public NodePrediction
{
    Q_OBJECT
public:
    NodePredictionX(const QString& name, NodeBase* parent);
    ~NodePredictionX() override;

    // Predicts the new matrix with the model and builds the results under this
    // node; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX* command, const NodeModelX& model,
                             const VLT_VeltraneDLL_Control_Data& control);
};

class VELTRANEQTNODES_EXPORT NodePredictionXY : public NodePrediction
{
    Q_OBJECT
public:
    NodePredictionXY(const QString& name, NodeBase* parent);
    ~NodePredictionXY() override;

    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                             const VLT_VeltraneDLL_Control_Data& control);
};

} // namespace Interfaces
} // namespace VLT
