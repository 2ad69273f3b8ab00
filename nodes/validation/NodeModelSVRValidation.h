#pragma once
// A support-vector regression model checked on new samples whose response is
// known: keeps the predicted responses and their errors and shows them as
// result tables and a predicted-versus-reference plot.

#include "core/VeltraneQTNodes_global.h"
#include "svm/SVMRecords.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelSVR;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelSVRValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelSVRValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSVRValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one response column's title among the new data's Y
    // titles (the first one equal to it); model must be an SVR model node.
    // The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SVM::SVR_Validation* getSVR_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setSVR_Validation(VLT::SVM::SVR_Validation record, bool rebuild);
    // The model node, null while no live SVR model carries the model GUID.
    NodeModelSVR* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelSVR> m_model;
    const VLT::SVM::SVR_Model* m_modelRecord = nullptr;
    VLT::SVM::SVR_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
