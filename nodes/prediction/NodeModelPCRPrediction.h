#pragma once
// A PCR model applied to new samples of unknown response: keeps the
// prediction record and shows it beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pcr/PCRRecords.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPCR;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYPredictionSteps;

class VELTRANEQTNODES_EXPORT NodeModelPCRPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPCRPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCRPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Predicts the new samples with model, which must be a PCR model node, with
    // all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the plots are made anew and every
    // table is pointed at the new record.
    void setPCR_Prediction(VLT::PCR1::PCR1_Prediction record, bool rebuild);
    const VLT::PCR1::PCR1_Prediction* getPCR_Prediction() const { return &m_prediction; }
    // The model node, null while no live PCR model carries the model GUID.
    NodeModelPCR* linkedModel() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYPredictionSteps;

    QPointer<NodeModelPCR> m_model;
    const VLT::PCR1::PCR1_Model* m_modelRecord = nullptr;
    VLT::PCR1::PCR1_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
