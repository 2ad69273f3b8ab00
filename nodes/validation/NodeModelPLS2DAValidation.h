#pragma once
// A PLS2-DA model checked on new samples whose class is known: copies the new
// data's bands, classifies the samples with the model of its parent PLS2-DA
// model node and keeps the comparison record (errors, sensitivity,
// specificity and AUC per component count and class beside the PLS results),
// and shows it per class as result tables and plots that set the new samples
// beside the model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "pls2/PLS2Records.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLS2DA;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYValidationSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLS2DAValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelPLS2DAValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLS2DAValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one class column's title, looked up among the new
    // matrix's Y titles; model must be a PLS2-DA model node. The command and
    // the run control are not used: the validation reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS2::PLS2_LDA_Validation* getPLSDA_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result folders go and are built anew.
    void setPLSDA_Validation(VLT::PLS2::PLS2_LDA_Validation validation, bool rebuild);

    // The model node applied, null when no live PLS2-DA model node carries the model GUID.
    NodeModelPLS2DA* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYValidationSteps;

    QPointer<NodeModelPLS2DA> m_model;
    const VLT::PLS2::PLS2_LDA* m_modelRecord = nullptr;
    VLT::PLS2::PLS2_LDA_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
