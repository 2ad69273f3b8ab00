#pragma once
// A KNN model applied to new samples of unknown class: keeps the classes voted
// for every neighbour count and shows them with the neighbours found.

#include "core/VeltraneQTNodes_global.h"
#include "knn/KNN.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelKNN;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelKNNPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    explicit NodeModelKNNPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKNNPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // model must be a KNN model node; every neighbour count up to its K is
    // voted. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::KNN::KNN_Prediction* getKNN_Prediction() const { return &m_prediction; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setKNN_Prediction(VLT::KNN::KNN_Prediction record, bool rebuild);
    NodeModelKNN* linkedModel() const { return m_model.data(); }

protected:
    // The distance table names the model's samples: -1 without the model.
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelKNN> m_model;
    const VLT::KNN::KNN_Model* m_modelRecord = nullptr;
    VLT::KNN::KNN_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
