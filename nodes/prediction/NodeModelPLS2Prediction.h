#pragma once
// A PLS2 model applied to new samples of unknown responses: keeps the
// prediction record and shows every response for every component count beside
// the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pls2/PLS2Records.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLS2;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYPredictionSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLS2Prediction : public NodePredictionXY
{
    Q_OBJECT
public:
    NodeModelPLS2Prediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLS2Prediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // Predicts the new samples with model, which must be a PLS2 model node,
    // with all its components. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the plots are made anew and every
    // table is pointed at the new record.
    void setPLS2_Prediction(VLT::PLS2::PLS2_Prediction record, bool rebuild);
    const VLT::PLS2::PLS2_Prediction* getPLS2_Prediction() const { return &m_prediction; }
    // The model node, null while no live PLS2 model carries the model GUID.
    NodeModelPLS2* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYPredictionSteps;

    QPointer<NodeModelPLS2> m_model;
    const VLT::PLS2::PLS2_Model* m_modelRecord = nullptr;
    VLT::PLS2::PLS2_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
