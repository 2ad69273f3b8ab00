#pragma once
// An MLR model applied to new samples of unknown responses: keeps the
// predicted responses and shows them as one table.

#include "core/VeltraneQTNodes_global.h"
#include "mlr/MLR.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelMLR;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelMLRPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    explicit NodeModelMLRPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelMLRPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void UpdateNodeGUID2NodePtr() override;

    // model must be an MLR model node. The command and the run control are
    // not read: the prediction reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::MLR::MLR_Prediction* getMLR_Prediction() const { return &m_prediction; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setMLR_Prediction(VLT::MLR::MLR_Prediction record, bool rebuild);
    // The model node, null while no live MLR model carries the model GUID.
    NodeModelMLR* linkedModel() const { return m_model.data(); }

protected:
    // The table's columns are the linked model's responses: -1 without it.
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelMLR> m_model;
    const VLT::MLR::MLR_Model* m_modelRecord = nullptr;
    VLT::MLR::MLR_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
