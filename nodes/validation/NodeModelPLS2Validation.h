#pragma once
// A PLS2 model checked on new samples whose responses are known: picks the
// model's responses out of the new data by title, predicts the samples with
// the model of its parent PLS2 model node, keeps the comparison record, and
// shows it per response as result tables and plots that set the new samples
// beside the model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "pls2/PLS2Records.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPLS2;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, auto>
class XYValidationSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLS2Validation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelPLS2Validation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLS2Validation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames are the titles of the reference columns among the new matrix's Y
    // titles, one per response of model (a PLS2 model node) in its order. The
    // command and the run control are not used: the validation reports no progress.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS2::PLS2_Validation* getPLS2_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the three folders go and are built anew.
    void setPLS2_Validation(VLT::PLS2::PLS2_Validation validation, bool rebuild);

    // The model node applied, null when no live PLS2 model node carries the model GUID.
    NodeModelPLS2* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, auto>
    friend class XYValidationSteps;

    QPointer<NodeModelPLS2> m_model;
    const VLT::PLS2::PLS2_Model* m_modelRecord = nullptr;
    VLT::PLS2::PLS2_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
