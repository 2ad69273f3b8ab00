#pragma once
// A PCA-MD class model applied to new samples without known classes: keeps
// their assigned classes, class distances and place in the model, and shows
// them beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pcamd/PCAMDModel.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

template <class, class, class, auto>
class NewSampleSteps;
class NodeModelPCAMD;

class VELTRANEQTNODES_EXPORT NodeModelPCAMDPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPCAMDPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCAMDPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Classifies the new samples with model, which must be a PCA-MD model
    // node, with all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the result and plots folders are made anew.
    void setPCAMD_Prediction(VLT::PCAMD::PCAMD_Prediction record, bool rebuild);
    const VLT::PCAMD::PCAMD_Prediction* getPCAMD_Prediction() const { return &m_prediction; }
    // The model node, null while no live PCA-MD model carries the model GUID.
    NodeModelPCAMD* linkedModel() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;

    void linkModel();

    QPointer<NodeModelPCAMD> m_model;
    const VLT::PCAMD::PCAMD_Model* m_modelRecord = nullptr;
    VLT::PCAMD::PCAMD_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
