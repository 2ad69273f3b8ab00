#pragma once
// An MLR model checked on new samples whose responses are known: keeps the
// predicted responses and their errors and shows them as two tables.

#include "core/VeltraneQTNodes_global.h"
#include "mlr/MLR.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelMLR;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelMLRValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelMLRValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelMLRValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames name the new data's Y columns to compare, as many as the model
    // has responses, each among the new data's Y titles (else -1 before
    // anything changes); model must be an MLR model node.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::MLR::MLR_Validation* getMLR_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setMLR_Validation(VLT::MLR::MLR_Validation record, bool rebuild);
    NodeModelMLR* linkedModel() const { return m_model.data(); }

protected:
    // The tables need only the node itself.
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelMLR> m_model;
    const VLT::MLR::MLR_Model* m_modelRecord = nullptr;
    VLT::MLR::MLR_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
