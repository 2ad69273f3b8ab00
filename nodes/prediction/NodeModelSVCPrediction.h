#pragma once
// A support-vector classification model applied to new samples of unknown
// class: keeps the predicted classes and shows them as one table.

#include "core/VeltraneQTNodes_global.h"
#include "prediction/NodePrediction.h"
#include "svm/SVMRecords.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelSVC;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelSVCPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    explicit NodeModelSVCPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSVCPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // model must be an SVC model node. The command and the run control are
    // not read: the prediction takes no parameters and reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SVM::SVC_Prediction* getSVC_Prediction() const { return &m_prediction; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setSVC_Prediction(VLT::SVM::SVC_Prediction record, bool rebuild);
    // The model node, null while no live SVC model carries the model GUID.
    NodeModelSVC* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelSVC> m_model;
    const VLT::SVM::SVC_Model* m_modelRecord = nullptr;
    VLT::SVM::SVC_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
