#pragma once
// A support-vector regression model applied to new samples of unknown
// response: keeps the predicted responses and shows them as one table.

#include "core/VeltraneQTNodes_global.h"
#include "prediction/NodePrediction.h"
#include "svm/SVMRecords.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelSVR;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelSVRPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    explicit NodeModelSVRPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSVRPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // model must be an SVR model node. The command and the run control are
    // not read: the prediction takes no parameters and reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SVM::SVR_Prediction* getSVR_Prediction() const { return &m_prediction; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setSVR_Prediction(VLT::SVM::SVR_Prediction record, bool rebuild);
    // The model node, null while no live SVR model carries the model GUID.
    NodeModelSVR* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelSVR> m_model;
    const VLT::SVM::SVR_Model* m_modelRecord = nullptr;
    VLT::SVM::SVR_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
