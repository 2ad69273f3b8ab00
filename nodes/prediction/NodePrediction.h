#pragma once
// Bases of the prediction nodes, which apply a trained model to new samples of
// unknown response, and the command carriers handed to them.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/ModelCalibrationFrame.h"

#include <QString>
#include <QStringList>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeModelX;
class NodeModelXY;
class NodeModelTransfer;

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

// The name and time a prediction's description was written with.
struct NodePredictionBasicInfo
{
    QString m_sNodeName;
    QString m_sCreatedTime;
};

class VELTRANEQTNODES_EXPORT NodePrediction : public NodeBase
{
    Q_OBJECT
public:
    NodePrediction(const QString& name, NodeBase* parent);
    ~NodePrediction() override;

    // Stamps name and the current time and writes them as the description.
    void addDisplayInformationOfPredictionNode(const QString& name);
    QString getPredictionNodeAllInfo() const;
    // After a rename: only the description's "Name:" line changes.
    void setNodeNameOfPredictionNodeBasicInfo(const QString& name);
    void setPredictionNodeBasicInfo(const NodePredictionBasicInfo& info);
    NodePredictionBasicInfo getPredictionNodeBasicInfo() const { return {m_sNodeName, m_sCreatedTime}; }
    // Points the node's tables and plots at its model's tables again, after
    // the model replaced its result folders.
    void followModel() { (void)AddResultNodes(); }

protected:
    virtual int AddResultNodes() { return 0; }

    QString m_sNodeName;
    QString m_sCreatedTime;
};

// What a prediction keeps of the new matrix (every band but its data block),
// the GUID of its model and the predicted responses. Shared by the X and XY bases.
#define VLT_PREDICTION_NEW_DATA_MEMBERS                                                                      \
public:                                                                                                       \
    VLT_MODEL_FRAME_ACCESSORS(VLT_MODEL_BY_CREF)                                                              \
    const QString& get_GUID_Model() const { return m_guidModel; }                                             \
    void setGUID_Model(const QString& guid) { m_guidModel = guid; }                                           \
    const arma::Mat<double>& YPredicted() const { return m_yPredicted; }                                      \
    void setYPredicted(const arma::Mat<double>& m) { m_yPredicted = m; }                                      \
                                                                                                              \
protected:                                                                                                    \
    /* The description copy of a run: every band of matrix, no data, no class tables. */                     \
    void copyNewDataOf(const NodeMatrix& matrix);                                                             \
    ModelCalibrationFrame m_frame;                                                                            \
    QString m_guidModel;                                                                                      \
    arma::Mat<double> m_yPredicted;

class VELTRANEQTNODES_EXPORT NodePredictionX : public NodePrediction
{
    Q_OBJECT
    VLT_PREDICTION_NEW_DATA_MEMBERS
public:
    NodePredictionX(const QString& name, NodeBase* parent);
    ~NodePredictionX() override;

    NodeBase* Clone() const override;
    // The model GUID becomes that of this node's own parent.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // Predicts the new matrix with the model and builds the results under this
    // node; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX* command, const NodeModelX& model,
                             const VLT_VeltraneDLL_Control_Data& control);
    // Takes the new matrix's description for a transferred model's prediction.
    int ApplyModelTransfer2Matrix(NodeMatrix* matrix, NodeCommandPredictionX* command,
                                  const NodeModelTransfer& transfer, const VLT_VeltraneDLL_Control_Data& control);

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);
};

class VELTRANEQTNODES_EXPORT NodePredictionXY : public NodePrediction
{
    Q_OBJECT
    VLT_PREDICTION_NEW_DATA_MEMBERS
public:
    NodePredictionXY(const QString& name, NodeBase* parent);
    ~NodePredictionXY() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                             const VLT_VeltraneDLL_Control_Data& control);
    int ApplyModelTransfer2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command,
                                  const NodeModelTransfer& transfer, const VLT_VeltraneDLL_Control_Data& control);

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);
};

#undef VLT_PREDICTION_NEW_DATA_MEMBERS

} // namespace Interfaces
} // namespace VLT
