#pragma once
// An OPLS-DA model checked on new samples whose class is known: copies the
// new data's bands, predicts the samples with the model of its parent OPLS-DA
// model node, keeps the comparison record, and shows it, with the orthogonal
// scores of the new samples, beside the model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "opls/OPLSDANewSamples.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelOPLSDA;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class OPLSNewSampleSteps;
template <class, class, auto>
class XYValidationSteps;

class VELTRANEQTNODES_EXPORT NodeModelOPLSDAValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelOPLSDAValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelOPLSDAValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one response title, looked up among the new matrix's
    // Y titles; model must be an OPLS-DA model node. The command and the run
    // control are not used: the validation cannot be paused and reports no
    // progress.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS1::OPLS1_LDA_Validation* getOPLSDA_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild "Overview", "Orthogonal" and the plots
    // are built anew and the result folder is refilled in place.
    void setOPLSDA_Validation(VLT::PLS1::OPLS1_LDA_Validation validation, bool rebuild);

    // The model node applied, null when no live OPLS-DA model node carries the model GUID.
    NodeModelOPLSDA* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class OPLSNewSampleSteps;
    template <class, class, auto>
    friend class XYValidationSteps;

    // "Y Residuals", "Y Predicted" and "Y Predicted Errors" show the record's
    // cubes as samples x model sizes.
    void takeCubes();

    QPointer<NodeModelOPLSDA> m_model;
    const VLT::PLS1::OPLS1_LDA* m_modelRecord = nullptr;
    VLT::PLS1::OPLS1_LDA_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
