#pragma once
// A support-vector classification model checked on new samples whose class
// is known: keeps the predicted classes and their accuracy and shows them as
// result tables.

#include "core/VeltraneQTNodes_global.h"
#include "svm/SVMRecords.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelSVC;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelSVCValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelSVCValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSVCValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one class column's title among the new data's Y
    // titles (the first one equal to it); model must be an SVC model node.
    // The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SVM::SVC_Validation* getSVC_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setSVC_Validation(VLT::SVM::SVC_Validation record, bool rebuild);
    // The model node, null while no live SVC model carries the model GUID.
    NodeModelSVC* linkedModel() const { return m_model.data(); }

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelSVC> m_model;
    const VLT::SVM::SVC_Model* m_modelRecord = nullptr;
    VLT::SVM::SVC_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
