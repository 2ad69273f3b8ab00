#pragma once
// Appliers of CCA and PDS transfers: new slave data is mapped into the master
// space and the transferred model's own prediction or validation node is run
// on it. The slope/bias appliers run that node on the data as it is and then
// correct its predicted responses. The TR appliers have nothing to apply and
// return none.

#include "core/VeltraneQTNodes_global.h"
#include "transfer/NodeModelTransfer.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodePrediction_CCA : public NodePrediction_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodePrediction_CCA(const QString& name, NodeBase* parent = nullptr);
    ~NodePrediction_CCA() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, NodeCommandPredictionXY* command,
                           const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeValidation_CCA : public NodeValidation_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodeValidation_CCA(const QString& name, NodeBase* parent = nullptr);
    ~NodeValidation_CCA() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                           NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodePrediction_PDS : public NodePrediction_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodePrediction_PDS(const QString& name, NodeBase* parent = nullptr);
    ~NodePrediction_PDS() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, NodeCommandPredictionXY* command,
                           const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeValidation_PDS : public NodeValidation_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodeValidation_PDS(const QString& name, NodeBase* parent = nullptr);
    ~NodeValidation_PDS() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                           NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control) override;
};

class NodeModelTransfer_SB;

class VELTRANEQTNODES_EXPORT NodePrediction_SB : public NodePrediction_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodePrediction_SB(const QString& name, NodeBase* parent = nullptr);
    ~NodePrediction_SB() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, NodeCommandPredictionXY* command,
                           const VLT_VeltraneDLL_Control_Data& control) override;
    // Replaces the record of the model's ordinary prediction node with the
    // corrected one. 0; -2 when the data have no variables or the node and
    // model are not of one supported family; otherwise the kernel's code.
    static int computePrediction(const NodeModelTransfer_SB* transfer, NodeBase* prediction, const NodeMatrix* matrix,
                                 const NodeModel* model);
};

class VELTRANEQTNODES_EXPORT NodeValidation_SB : public NodeValidation_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodeValidation_SB(const QString& name, NodeBase* parent = nullptr);
    ~NodeValidation_SB() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                           NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control) override;
    // As the prediction's, against the responses titled yTitles (in that
    // order); -2 as well when a title is not among the data's.
    static int computeValidation(const NodeModelTransfer_SB* transfer, NodeBase* validation, const NodeMatrix* matrix,
                                 const QStringList& yTitles, const NodeModel* model);
};

class VELTRANEQTNODES_EXPORT NodePrediction_TR : public NodePrediction_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodePrediction_TR(const QString& name, NodeBase* parent = nullptr);
    ~NodePrediction_TR() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, NodeCommandPredictionXY* command,
                           const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeValidation_TR : public NodeValidation_ModelTransfer
{
    Q_OBJECT
public:
    explicit NodeValidation_TR(const QString& name, NodeBase* parent = nullptr);
    ~NodeValidation_TR() override;
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                           NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
