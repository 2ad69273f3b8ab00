#pragma once
// Bases of model transfer: the transfer and update commands, the transfer model
// node with the run its methods share, and the appliers that run a transfer
// model on new slave data.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModel.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QStringList>

#include <armadillo>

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

    // Appends a copy of model as this node's child.
    virtual void setTransferModel(const NodeModel* model);
    // Makes the node type name the method and the transferred model's family.
    virtual void setTransferModelNodeType(NodeType modelType);

    // Builds the transfer that maps the slave's data into the master's space,
    // then validates and predicts the optional new slave sets with it. The
    // third matrix is not read. 0, or non-zero on failure; the base gives -1.
    virtual int Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix* third, NodeMatrix* validation,
                             NodeMatrix* prediction, const QStringList& yTitles,
                             const VLT_VeltraneDLL_Control_Data& control);

    // A copy carries the transfer type, the composite node type and the
    // method's record; its result tables show its own record.
    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;

    // The first child that is a model node: the transferred model, or null.
    const NodeModel* transferredModel() const;

    // Digit of a model family in the composite type, 0 for a family the
    // method does not transfer. The slope/bias and TR methods take the
    // regression families only.
    static int modelFamily(NodeType modelType, bool regressionOnly);

protected:
    // What tells the methods' runs apart.
    struct RunTexts
    {
        QString method;              // names the transient nodes and the model information
        NodeType operation;          // of the messages
        NodeType command;            // the method's command type
        QString start, end;          // first and last message
        QString parameters, validation, prediction;  // titles of the pause checks
        // A validation or prediction that cannot be built leaves the run
        // successful (with a warning) instead of failing it.
        bool appliersOptional = false;
        // A failed computation's own code is the run's result, not -1.
        bool keepComputeCode = false;
    };

    // The run the methods share: the transfer is computed with the
    // transferred model known, then applied to the optional new sets.
    int runTransfer(const RunTexts& texts, NodeMatrix* slave, NodeMatrix* master, NodeMatrix* validation,
                    NodeMatrix* prediction, const QStringList& yTitles, const VLT_VeltraneDLL_Control_Data& control);
    // Whether the run has what its method needs; by default a master with
    // data and a slave.
    virtual bool canStart(const NodeMatrix* slave, const NodeMatrix* master, const QStringList& yTitles) const;
    // Builds the record; by default computeTransfer on the two matrices.
    virtual int computeFromNodes(NodeCommandModelTransfer& command, const NodeModel& model, const NodeMatrix& slave,
                                 const NodeMatrix* master, const QStringList& yTitles);
    // Builds the record from the command and the two calibration matrices (0 on success).
    virtual int computeTransfer(NodeCommandModelTransfer& command, const arma::Mat<double>& master,
                                const arma::Mat<double>& slave);
    // Copies the method's record from a node of the same class.
    virtual void copyRecordFrom(const NodeModelTransfer&) {}
    // A matrix node with at least one sample and one variable.
    static bool holdsData(const NodeMatrix* m);
    // Sets the composite type: method code plus 0x10 times the family digit.
    void setCompositeType(NodeType method, NodeType modelType, bool regressionOnly);

    NodeType m_transferType = NT_NodeModelTransfer;
};

// An update of a model by new data. No method derives from it yet.
class VELTRANEQTNODES_EXPORT NodeModelUpdate : public NodeModel
{
    Q_OBJECT
public:
    explicit NodeModelUpdate(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelUpdate() override;

    virtual void setUpdateModel(const NodeModel* model) = 0;
    virtual int Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix* third, NodeMatrix* validation,
                             NodeMatrix* prediction, const QStringList& yTitles,
                             const VLT_VeltraneDLL_Control_Data& control);
    virtual int ModelUpdate(NodeMatrix* matrix, const NodeModel* model, const QStringList& yTitles,
                            const VLT_VeltraneDLL_Control_Data& control);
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

    virtual NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                                   NodeCommandValidationXY* command, const VLT_VeltraneDLL_Control_Data& control);
};

} // namespace Interfaces
} // namespace VLT
