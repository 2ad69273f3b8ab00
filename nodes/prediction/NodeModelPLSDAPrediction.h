#pragma once
// A PLS-DA model applied to new samples of unknown class: keeps the
// prediction record and shows it beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLSDARecords.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLSDA;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYPredictionSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLSDAPrediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPLSDAPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLSDAPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Predicts the new samples with model, which must be a PLS-DA model node, with
    // all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the plots are made anew and every
    // table is pointed at the new record.
    void setPLSDA_Prediction(VLT::PLS1::PLS1_LDA_Prediction record, bool rebuild);
    const VLT::PLS1::PLS1_LDA_Prediction* getPLSDA_Prediction() const { return &m_prediction; }
    // The model node, null while no live PLS-DA model carries the model GUID.
    NodeModelPLSDA* linkedModel() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYPredictionSteps;

    QPointer<NodeModelPLSDA> m_model;
    const VLT::PLS1::PLS1_LDA* m_modelRecord = nullptr;
    VLT::PLS1::PLS1_LDA_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
