#pragma once
// An OPLS model applied to new samples of unknown response: keeps the
// prediction record and shows it, with the orthogonal scores of the new
// samples, beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "opls/OPLSNewSamples.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelOPLS;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class OPLSNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelOPLSPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelOPLSPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelOPLSPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Predicts the new samples with model, which must be an OPLS model node,
    // with all its orthogonal components. The command and the run control are
    // not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild "Orthogonal" and the plots are made
    // anew and every table is pointed at the new record.
    void setOPLS_Prediction(VLT::PLS1::OPLS1_Prediction record, bool rebuild);
    const VLT::PLS1::OPLS1_Prediction* getOPLS_Prediction() const { return &m_prediction; }
    // The model node, null while no live OPLS model carries the model GUID.
    NodeModelOPLS* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class OPLSNewSampleSteps;

    // "Y Predicted" shows the record's cube as samples x model sizes.
    void takeCubes();

    QPointer<NodeModelOPLS> m_model;
    const VLT::PLS1::OPLS1_Model* m_modelRecord = nullptr;
    VLT::PLS1::OPLS1_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
