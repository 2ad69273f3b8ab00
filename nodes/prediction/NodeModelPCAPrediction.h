#pragma once
// A PCA model applied to new samples: keeps their projection onto the model
// and shows it beside the model's calibration results. A PCA model has no
// response, so nothing is predicted but the samples' place in the model.

#include "core/VeltraneQTNodes_global.h"
#include "pca/PCAModel.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

template <class, class, class, auto>
class NewSampleSteps;
class NodeModelPCA;

class VELTRANEQTNODES_EXPORT NodeModelPCAPrediction : public NodePredictionX
{
    Q_OBJECT
public:
    NodeModelPCAPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCAPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Projects the new samples onto model, which must be a PCA model node, with
    // all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX* command, const NodeModelX& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the projection; with rebuild the plots are made anew and every
    // table is pointed at the new record.
    void setPCA_Prediction(VLT::PCA::PCA_Projection record, bool rebuild);
    const VLT::PCA::PCA_Projection* getPCA_Prediction() const { return &m_prediction; }
    // The model node, null while no live PCA model carries the model GUID.
    NodeModelPCA* linkedModel() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;

    void linkModel();

    QPointer<NodeModelPCA> m_model;
    const VLT::PCA::PCA_Model* m_modelRecord = nullptr;
    VLT::PCA::PCA_Projection m_prediction;
};

} // namespace Interfaces
} // namespace VLT
