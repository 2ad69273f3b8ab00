#pragma once
// Bases of model transfer: the transfer and update commands, the transfer model
// node, and the appliers that run a transfer model on new slave data.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModel.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

// The caller places the model to be transferred as the command's first child.
class VELTRANEQTNODES_EXPORT NodeCommandModelTransfer : public NodeCommandModel
{
    Q_OBJECT
public:
    explicit NodeCommandModelTransfer(NodeBase* parent = nullptr);
    ~NodeCommandModelTransfer() override;
};

class VELTRANEQTNODES_EXPORT NodeModelTransfer : public NodeModel
{
    Q_OBJECT
public:
    explicit NodeModelTransfer(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelTransfer() override;

    // Code of the transfer kind; the prediction and validation factories build
    // the appliers from it.
    NodeType getModelTransferType() const { return m_transferType; }

    // Builds the transfer from the calibration (master) and second (slave)
    // matrices; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third,
                             NodeMatrix* validation, NodeMatrix* prediction, const QStringList& yGUIDs,
                             const VLT_VeltraneDLL_Control_Data& control);

protected:
    NodeType m_transferType = NT_NodeModelTransfer;
};

// Each applier returns the node that holds its results (the caller owns it), or null.
class VELTRANEQTNODES_EXPORT NodePrediction_ModelTransfer : public NodePrediction
{
    Q_OBJECT
public:
    NodePrediction_ModelTransfer(const QString& name, NodeBase* parent);
    ~NodePrediction_ModelTransfer() override;

    virtual NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix,
                                   NodeCommandPredictionXY* command, const VLT_VeltraneDLL_Control_Data& control);
};

class VELTRANEQTNODES_EXPORT NodeValidation_ModelTransfer : public NodeValidation
{
    Q_OBJECT
public:
    NodeValidation_ModelTransfer(const QString& name, NodeBase* parent);
    ~NodeValidation_ModelTransfer() override;

    virtual NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yGUIDs,
                                   NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control);
};

} // namespace Interfaces
} // namespace VLT
