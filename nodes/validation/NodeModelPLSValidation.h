#pragma once
// A PLS model checked on new samples whose response is known: copies the new
// data's bands, predicts the samples with the model of its parent PLS model
// node, keeps the comparison record, and shows it as result tables and plots
// that set the new samples beside the model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLS1NewSamples.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLS;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYValidationSteps;
class PredictionResultTree;

class VELTRANEQTNODES_EXPORT NodeModelPLSValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelPLSValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLSValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one response title, looked up among the new matrix's
    // Y titles; model must be a PLS model node. The command and the run control
    // are not used: the validation cannot be paused and reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS1::PLS1_Validation* getPLS_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the three folders go and are built anew.
    void setPLS_Validation(VLT::PLS1::PLS1_Validation validation, bool rebuild);

    // The model node applied and its record; both null when no live PLS model
    // node carries the model GUID.
    NodeModelPLS* linkedModel() const;
    const VLT::PLS1::PLS1_Model* linkedModelRecord() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYValidationSteps;

    void addTables(const PredictionResultTree& tree, NodeBase* overview);
    void addPlots(const PredictionResultTree& tree);

    QPointer<NodeModelPLS> m_model;
    const VLT::PLS1::PLS1_Model* m_modelRecord = nullptr;
    VLT::PLS1::PLS1_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
