#pragma once
// A PLS model applied to new samples of unknown response: keeps the
// prediction record and shows it beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLS1NewSamples.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLS;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYPredictionSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLSPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPLSPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLSPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Predicts the new samples with model, which must be a PLS model node, with
    // all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the plots are made anew and every
    // table is pointed at the new record.
    void setPLS_Prediction(VLT::PLS1::PLS1_Prediction record, bool rebuild);
    const VLT::PLS1::PLS1_Prediction* getPLS_Prediction() const { return &m_prediction; }
    const VLT::PLS1::PLS1_Prediction* getPLSPrediction() const { return &m_prediction; }
    // The model node, null while no live PLS model carries the model GUID.
    NodeModelPLS* getPLSModel() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYPredictionSteps;

    QPointer<NodeModelPLS> m_model;
    const VLT::PLS1::PLS1_Model* m_modelRecord = nullptr;
    VLT::PLS1::PLS1_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
