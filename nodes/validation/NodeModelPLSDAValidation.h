#pragma once
// A PLS-DA model checked on new samples whose class is known: copies the new
// data's bands, classifies the samples with the model of its parent PLS-DA
// model node and keeps the comparison record (errors, sensitivity,
// specificity and AUC per number of components beside the PLS results), and
// shows it as result tables and plots that set the new samples beside the
// model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLSDANewSamples.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLSDA;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYValidationSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLSDAValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelPLSDAValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLSDAValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one class column's title, looked up among the new
    // matrix's Y titles; model must be a PLS-DA model node. The command and
    // the run control are not used: the validation reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS1::PLS1_LDA_Validation* getPLSDA_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result folders go and are built anew.
    void setPLSDA_Validation(VLT::PLS1::PLS1_LDA_Validation validation, bool rebuild);

    // The model node applied and its record; both null when no live PLS-DA
    // model node carries the model GUID.
    NodeModelPLSDA* linkedModel() const;
    const VLT::PLS1::PLS1_LDA* linkedModelRecord() const;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYValidationSteps;

    QPointer<NodeModelPLSDA> m_model;
    const VLT::PLS1::PLS1_LDA* m_modelRecord = nullptr;
    VLT::PLS1::PLS1_LDA_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
